// The stand-in servers' scripts: reply files by request name and number, queued and fixed
// replies, silence and hang-ups; what they record.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "Framework/QorAppProtocol/ProtPacket.h"
#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppProtocol/QorAppProtConstants.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Host/HostLib/StandIns/StandInLoginServer.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"
#include "testing/QorTesting.h"

namespace qor::host {
namespace {

class StandInServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Start();
    client = std::make_shared<QorAppProtClient>(loop);
    client->SetDataReturn(qorapdrString);
    client->Connect("127.0.0.1", server.Port(), "", 2000);
  }
  // Sends a request of that name and answers the reply's text and tag ("" when none came).
  std::pair<std::string, std::string> Ask(const std::string& name) {
    QorWebMessage m;
    m.SetName(name);
    m.SetVersion("1");
    client->Send(Variant(m.XML()));
    try {
      std::string tag;
      const Variant reply = client->Receive(nullptr, &tag);
      return {reply.IsEmpty() ? std::string() : ProtPacket::PayloadOf(reply), tag};
    } catch (const Error&) {
      return {};
    }
  }
  static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  EventLoop loop;
  StandInLoginServer server;
  std::shared_ptr<QorAppProtClient> client;
  qor::test::TempFolder folder;
};

TEST_F(StandInServerTest, ReplyFilesAnswerByNameAndNumber) {
  Write(folder / "ASPingRequest.xml", "every ping");
  Write(folder / "ASPingRequest.2.txt", "second ping");
  Write(folder / "ASPingRequest.3.silent", "");
  Write(folder / "ASDownloadClientRequest.bin", std::string("\x00\x01installer", 11));
  Write(folder / "ASDownloadClientRequest.sig", "signature");
  server.LoadReplies(folder.path().string());
  EXPECT_EQ(Ask("ASPingRequest").first, "every ping");
  EXPECT_EQ(Ask("ASPingRequest").first, "second ping");
  client->SetTimeOut(300);
  EXPECT_EQ(Ask("ASPingRequest").first, "");  // the third: silence
  client->SetTimeOut(2000);
  EXPECT_EQ(Ask("ASPingRequest").first, "every ping");
  client->SetDataReturn(qorapdrByteArray);
  EXPECT_EQ(Ask("ASDownloadClientRequest").first, std::string("\x00\x01installer", 11));
  std::string tag;
  EXPECT_EQ(ProtPacket::PayloadOf(client->Receive(nullptr, &tag)), "signature");
  EXPECT_EQ(tag, "Signature");
  EXPECT_EQ(server.Requests("ASPingRequest").size(), 4u);
  EXPECT_EQ(server.Requests()[0].Version, "1");
  EXPECT_EQ(qor::test::ErrorOf([&] { server.LoadReplies(folder / "none"); }), err::PathNotFound);
}

TEST_F(StandInServerTest, QueuedRepliesGoFirstAndAHangUpClosesTheConnection) {
  server.SetReply("ASPingRequest", StandInReply::Text("fixed"));
  server.QueueReply("ASPingRequest", StandInReply::Text("queued"));
  EXPECT_EQ(Ask("ASPingRequest").first, "queued");
  EXPECT_EQ(Ask("ASPingRequest").first, "fixed");
  server.QueueReply("ASPingRequest", StandInReply::Hangup());
  EXPECT_EQ(Ask("ASPingRequest").first, "");
  EXPECT_FALSE(client->IsConnected());
  // Something the server does not know is answered as unknown.
  client->Connect("127.0.0.1", server.Port(), "", 2000);
  EXPECT_NE(Ask("ASWhatever").first.find("ErrorDesc=\"Unknown request\""), std::string::npos);
  EXPECT_EQ(server.Connections(), 2);
}

}  // namespace
}  // namespace qor::host
