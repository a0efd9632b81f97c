// `qorhost session-server`: options, and a real run on loopback that a protocol client logs
// in through and registers with while the command runs on a thread of its own.

#include "Host/HostLib/Commands/SessionServerCommand.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppProtocol/QorAppProtSettings.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebValues.h"
#include "Platform/Runtime/EventLoop.h"
#include "testing/QorFixtures.h"

namespace qor::host {
namespace {

const std::string kSchemas = std::string(QOR_SOURCE) + "/schemas";

int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  close(fd);
  return ntohs(a.sin_port);
}

TEST(SessionServerCommandTest, BadOptionsAreRefused) {
  std::ostringstream out, err;
  EXPECT_EQ(RunSessionServer({"--bogus"}, out, err), 2);
  EXPECT_NE(err.str().find("usage: qorhost session-server"), std::string::npos);
  EXPECT_EQ(RunSessionServer({"--port", "70000"}, out, err), 2);
  EXPECT_EQ(RunSessionServer({"--cert", "a.pem"}, out, err), 2);
  EXPECT_EQ(RunSessionServer({"--schemas", "/nonexistent"}, out, err), 2);
  for (const char* bad : {"0", "x"}) EXPECT_EQ(RunSessionServer({"--max-in-flight", bad}, out, err), 2) << bad;
  for (const char* bad : {"-1", "30001"}) EXPECT_EQ(RunSessionServer({"--login-delay", bad}, out, err), 2) << bad;
}

// About 3 s: the command runs for the seconds it is given, as a person would start it.
TEST(SessionServerCommandTest, AClientLogsInThroughTheRunningServer) {
  const int port = FreePort();
  std::ostringstream out, err;
  int status = -1;
  std::thread server([&] {
    status = RunSessionServer({"--port", std::to_string(port), "--plain", "--seconds", "3", "--schemas", kSchemas}, out, err);
  });

  EventLoop loop;
  std::vector<std::shared_ptr<QorWebMessage>> replies;
  auto client = std::make_shared<QorAppProtClient>(loop);
  client->SetSettings(QorAppProtSettings{});
  client->SetDataReturn(qorapdrString);
  client->Events.Receive.Connect([&](const Variant& d, int32_t, const std::string&) {
    auto m = std::make_shared<QorWebMessage>();
    m->LoadXMLString(d.AsString());
    replies.push_back(m);
  });
  bool connected = false;
  for (int attempt = 0; attempt < 40 && !connected; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    try {
      client->Connect("127.0.0.1", port, "", 1000);
      connected = client->IsConnected();
    } catch (const Error&) {
    }
  }
  ASSERT_TRUE(connected);
  client->SetTimeOut(0);
  client->Send(Variant(modASMsg::MakeRequest("ASLoginRequest", {{"AppID", "Dispatch"}, {"LoginID", "kbrandt"}})->XML()), "");
  ASSERT_TRUE(loop.RunUntil([&] { return replies.size() == 1; }, 5000));
  const std::string sessionId = replies[0]->Values()->Value("SessionID");
  client->Send(Variant(modASMsg::MakeRequest("ASRegisterRequest",
                                             {{"AppID", "Dispatch"}, {"SessionID", sessionId}, {"LocaleID", "1033"}})
                           ->XML()),
               "");
  ASSERT_TRUE(loop.RunUntil([&] { return replies.size() == 2; }, 5000));
  EXPECT_EQ(replies[1]->Values()->Value("ErrorNum"), "0");
  client->Disconnect();
  server.join();
  EXPECT_EQ(status, 0) << err.str();
  for (const std::string& line : std::vector<std::string>{"listening on 127.0.0.1:" + std::to_string(port) + " (plain TCP)\n",
                                 "to login server: ASLoginRequest\n", "from login server: ASRegistrationResponse\n",
                                 "registered " + sessionId + " (kbrandt)\n", "ended " + sessionId + "\n",
                                 "stopped; 0 sessions left\n"})
    EXPECT_NE(out.str().find(line), std::string::npos) << line << "\n" << out.str();
}

}  // namespace
}  // namespace qor::host
