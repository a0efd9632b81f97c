#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Runtime/Error.h"
#include "Platform/System/DocumentOpener.h"
#include "testing/QorTesting.h"

namespace qor::sys {
namespace {

using test::ErrorOf;

// PATH holds only the folder given while it stands, so the desktop's opener is the test's own.
class DocumentOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", folder_.path().c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    DocumentOpener::Set(nullptr);
    DocumentOpener::SetKeeper(nullptr);
  }
  // An xdg-open in the folder that writes its arguments to a file beside it.
  std::string FakeDesktop() {
    const std::string script = folder_ / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.out\"\n";
    ::chmod(script.c_str(), 0700);
    return script + ".out";
  }
  static std::string ReadWhenWritten(const std::string& file) {
    for (int i = 0; i < 300 && !std::filesystem::exists(file); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    return text;
  }

  test::TempFolder folder_;
  std::string oldPath_;
};

TEST_F(DocumentOpenerTest, TheDesktopOpensTheFileWithXdgOpenFromPath) {
  const std::string out = FakeDesktop();
  DocumentOpener::Open("/tmp/a page; $(touch x).htm");
  EXPECT_EQ(ReadWhenWritten(out), "/tmp/a page; $(touch x).htm|");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "x"));
}

TEST_F(DocumentOpenerTest, AHostsOpenerTakesTheDesktopsPlaceUntilItIsPutBack) {
  const std::string out = FakeDesktop();
  std::vector<std::string> opened;
  const DocumentOpener::Opener before = DocumentOpener::Set([&](const std::string& file) { opened.push_back(file); });
  EXPECT_FALSE(before) << "the desktop's opener is none of the host's";
  DocumentOpener::Open("/tmp/one.htm");
  DocumentOpener::Open("/tmp/two.htm");
  EXPECT_EQ(opened, (std::vector<std::string>{"/tmp/one.htm", "/tmp/two.htm"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(out)) << "the desktop was not asked";

  EXPECT_TRUE(DocumentOpener::Set(before)) << "Set answers the host's opener it replaced";
  DocumentOpener::Open("/tmp/three.htm");
  EXPECT_EQ(ReadWhenWritten(out), "/tmp/three.htm|");
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(DocumentOpenerTest, ADesktopWithoutXdgOpenRaisesFileNotFound) {
  EXPECT_EQ(ErrorOf([] { DocumentOpener::Open("/tmp/page.htm"); }), err::FileNotFound);
}

TEST_F(DocumentOpenerTest, AHostsOpenersErrorReachesTheCaller) {
  DocumentOpener::Set([](const std::string&) { Raise(err::PathFileAccessError, "test", "cannot offer it"); });
  EXPECT_EQ(ErrorOf([] { DocumentOpener::Open("/tmp/page.htm"); }), err::PathFileAccessError);
}

TEST_F(DocumentOpenerTest, SavedFilesReachTheKeeperOnlyWhileOneIsSetAndNeverTheDesktop) {
  const std::string out = FakeDesktop();
  DocumentOpener::Saved("/tmp/before.csv");  // a desktop: nothing more to do
  std::vector<std::string> kept;
  EXPECT_FALSE(DocumentOpener::SetKeeper([&](const std::string& file) { kept.push_back(file); }));
  DocumentOpener::Saved("/tmp/north.csv");
  EXPECT_TRUE(DocumentOpener::SetKeeper(nullptr));
  DocumentOpener::Saved("/tmp/after.csv");
  EXPECT_EQ(kept, (std::vector<std::string>{"/tmp/north.csv"}));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(out)) << "a saved file is not opened";
}

}  // namespace
}  // namespace qor::sys
