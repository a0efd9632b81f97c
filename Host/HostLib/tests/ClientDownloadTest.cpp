// The client download: the installer comes over the login server's connection with its
// detached signature, goes to a fresh file of the client's own download folder, may start only
// when the publisher signed it and the connection was TLS, and is deleted at the next login
// only when it is the file the client recorded.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppProtocol/QorAppProtConstants.h"
#include "Framework/QorAppSession/SessClientDownload.h"
#include "Framework/QorAppSession/frmDownload.h"
#include "Host/HostLib/tests/SessionTesting.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Runtime/Clock.h"

namespace qor::host::test {
namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ClientDownloadTest : public SessionRoadFixture {
 protected:
  void SetUp() override {
    SessionRoadFixture::SetUp();
    kgs = std::make_shared<QorAppProtClient>(loop);
    kgs->SetDataReturn(qorapdrString);
    kgs->Connect("127.0.0.1", world->Login.Port(), "", 3000);
    // The window has no buttons: it ends when the download does.
    forms::Driver::OnForm("frmDownload", [](forms::Form&) {});
  }
  bool Download(std::string& path, std::string& signature, bool& tryAgain) {
    SessClientDownload target(world->Config());
    return frmDownload::DownloadClient(*kgs, path, signature, tryAgain, target);
  }
  std::shared_ptr<QorAppProtClient> kgs;
};

TEST_F(ClientDownloadTest, TheInstallerGoesToAFreshFileOfTheDownloadFolder) {
  world->OfferInstaller(true);
  std::string path, signature;
  bool tryAgain = false;
  ASSERT_TRUE(Download(path, signature, tryAgain));
  SessClientDownload target(world->Config());
  EXPECT_EQ(fs::path(path).parent_path(), fs::path(target.Folder()));
  EXPECT_EQ(fs::path(path).filename().string().rfind("BKH", 0), 0u);
  EXPECT_EQ(fs::path(path).extension(), ".exe");
  EXPECT_EQ(Read(path), world->Installer());
  EXPECT_EQ(signature.size(), 64u);
  struct stat st {};
  ASSERT_EQ(::stat(target.Folder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // The connection is as it was.
  EXPECT_EQ(kgs->TimeOut(), 3000);
  EXPECT_EQ(kgs->DataReturn(), qorapdrString);
  EXPECT_EQ(world->Login.Requests("ASDownloadClientRequest").size(), 1u);
  EXPECT_TRUE(world->Login.Requests("ASDownloadClientRequest")[0].Values.empty());

  // Only the publisher's signature over a TLS connection lets it start.
  EXPECT_EQ(target.Refusal(path, signature, true), "");
  EXPECT_EQ(target.Refusal(path, signature, false), "the connection to the login server is not secure");
  std::string other = signature;
  other[0] ^= 1;
  EXPECT_EQ(target.Refusal(path, other, true), "the signature does not match the publisher key");
  world->Config().SetProperty(SessClientDownload::kPublisherKey, "");
  EXPECT_EQ(target.Refusal(path, signature, true), "no publisher key is set");

  // A second download never reuses the file.
  std::string second;
  ASSERT_TRUE(Download(second, signature, tryAgain));
  EXPECT_NE(second, path);
}

TEST_F(ClientDownloadTest, AFailedDownloadAsksWhetherToLogInAgain) {
  // No installer: the server's error reply gives the reason.
  forms::Driver::QueueMsgBox(forms::vbYes);
  std::string path = "unchanged", signature;
  bool tryAgain = false;
  EXPECT_FALSE(Download(path, signature, tryAgain));
  EXPECT_TRUE(tryAgain);
  EXPECT_EQ(path, "unchanged");
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         "An error occurred while downloading: No client is available.  Would you like to try to login again?"}));

  // Nothing more within 15 seconds: the watchdog ends it (on a manual clock, at once).
  world->Login.SetReply("ASDownloadClientRequest", StandInReply::Nothing());
  forms::Driver::QueueMsgBox(forms::vbNo);
  forms::Driver::SetModalTimeoutMs(20000);
  Clock::UseManual(Clock::Now());
  const bool ok = Download(path, signature, tryAgain);
  Clock::UseSystem();
  EXPECT_FALSE(ok);
  EXPECT_FALSE(tryAgain);
  EXPECT_EQ(Boxes().back(), "An error occurred while downloading: The process timed-out.  Would you like to try to login again?");
  EXPECT_EQ(kgs->TimeOut(), 3000);
}

TEST_F(ClientDownloadTest, OnlyTheRecordedFileInTheFolderIsDeleted) {
  SessClientDownload target(world->Config());
  const std::string installer = target.Save("installer bytes");
  target.Record(installer);
  // A hand-edited key naming another file deletes nothing.
  const std::string elsewhere = world->Folder() + "/precious.txt";
  std::ofstream(elsewhere) << "keep me";
  world->Config().SetProperty(SessClientDownload::kLastClient, elsewhere);
  EXPECT_FALSE(target.DeleteRecorded());
  EXPECT_TRUE(fs::exists(elsewhere));
  EXPECT_EQ(world->Config().Property(SessClientDownload::kLastClient), "");

  // A file of the folder that changed since it was recorded stays too.
  target.Record(installer);
  std::ofstream(installer, std::ios::app) << "changed";
  EXPECT_FALSE(target.DeleteRecorded());
  EXPECT_TRUE(fs::exists(installer));

  // The recorded file goes, and the keys are emptied.
  target.Record(installer);
  EXPECT_TRUE(target.DeleteRecorded());
  EXPECT_FALSE(fs::exists(installer));
  EXPECT_EQ(world->Config().Property(SessClientDownload::kLastClient), "");
  EXPECT_EQ(world->Config().Property(SessClientDownload::kLastClientDigest), "");
}

}  // namespace
}  // namespace qor::host::test
