#pragma once
// The session server's tests: a settings folder of the test's own with the project's schemas
// and an embedded bus queue, the application server's bus client, the stand-in login server
// on the bus, a session server listening on loopback, and protocol clients that record what
// the server answers them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppSession/QorAppSessServer.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Framework/QorRegistry/QorRegistry.h"
#include "Framework/QorStatistics/QorStatistics.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebValues.h"
#include "Framework/QorXMLBusClient/QorSubSystemClient.h"
#include "Framework/QorXMLBusClient/modQorXMLClient.h"
#include "Framework/QorXMLMessage/QorMessage.h"
#include "Framework/QorXMLMessage/QorMsgElement.h"
#include "Host/HostLib/StandIns/StandInBusLoginServer.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/System/UserName.h"
#include "testing/QorFixtures.h"
#include "testing/TempSettings.h"

namespace qor::host::test {

// One session client's connection and what came back on it.
struct Peer {
  std::shared_ptr<QorAppProtClient> client;
  std::vector<std::shared_ptr<QorWebMessage>> replies;
  bool closed = false;

  void Send(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values,
            const std::string& version = "1") {
    auto request = modASMsg::MakeRequest(name, values);
    request->SetVersion(version);
    client->Send(Variant(request->XML()), "");
  }
  std::string Value(size_t reply, const std::string& name) const { return replies.at(reply)->Values()->Value(name); }
};

class SessServerFixture : public ::testing::Test {
 protected:
  static void Put(const std::string& app, const std::string& name, const std::string& value) {
    QorRegistry reg;
    reg.SetApplicationID(app);
    reg.PutSetting("", name, Variant(value));
  }
  static std::string Me() { return sys::UserName(); }

  void SetUp() override {
    setenv("LC_ALL", "en_US.UTF-8", 1);
    Put("QorXMLMessageLib", "SchemaPath", std::string(QOR_SCHEMAS));
    Put(modQorXMLClient::kTitle, "QueueImp", "QorXMLQueueLib.QorFileImp;folder=" + (folder / "queues"));
    bus = std::make_shared<QorSubSystemClient>();
    bus->Connect("AppServer", "ENT", "1", "", true);
    login = std::make_unique<StandInBusLoginServer>("ENT");
    RunFor(150);  // the bus learns the stand-in's subscription from its next information message
    server = std::make_unique<QorAppSessServer>(loop);
    server->SetTrustedSender(Me());
    server->Events.Count.Connect([this] { log.push_back("Count " + std::to_string(server->Sessions().Count())); });
    server->Events.Connected.Connect([this](const QorAppSessServer::SessionRef& s) { log.push_back("Connected " + s->SessionID()); });
    server->Events.Disconnected.Connect([this](const QorAppSessServer::SessionRef& s) { log.push_back("Disconnected " + s->SessionID()); });
    server->Events.Error.Connect([this](int32_t n, const std::string& d) { log.push_back("Error " + std::to_string(n) + " " + d); });
    QorAppInfo app;
    app.Path = folder / "app";
    server->Initialize("Dispatch", &app, bus, std::make_shared<QorStatistics>(), Variant("3.0|3.1"));
  }
  void TearDown() override {
    peers.clear();
    server.reset();
    login.reset();
    bus.reset();
  }

  void Listen() { server->Listen(0, "127.0.0.1"); }
  Peer& Connect() {
    auto peer = std::make_unique<Peer>();
    peer->client = std::make_shared<QorAppProtClient>(loop);
    Peer* p = peer.get();
    p->client->Events.Receive.Connect([p](const Variant& d, int32_t, const std::string&) {
      auto m = std::make_shared<QorWebMessage>();
      m->LoadXMLString(d.AsString());
      p->replies.push_back(m);
    });
    p->client->Events.Disconnected.Connect([p] { p->closed = true; });
    p->client->SetDataReturn(qorapdrString);
    p->client->Connect("127.0.0.1", server->Listener().CurrentPort());
    peers.push_back(std::move(peer));
    EXPECT_TRUE(RunUntil([p] { return p->client->IsConnected(); }));
    return *p;
  }
  bool RunUntil(const std::function<bool()>& pred, int64_t ms = 10000) { return loop.RunUntil(pred, ms); }
  void RunFor(int64_t ms) { loop.RunUntil([] { return false; }, ms); }

  // Logs in through the server and registers the session the login gave out.
  std::string LoginAndRegister(Peer& peer, const std::string& loginId = "kbrandt") {
    const size_t before = peer.replies.size();
    peer.Send("ASLoginRequest", {{"AppID", "Dispatch"}, {"LoginID", loginId}, {"Password", "secret"}});
    EXPECT_TRUE(RunUntil([&] { return peer.replies.size() > before; }));
    const std::string sessionId = peer.Value(before, "SessionID");
    peer.Send("ASRegisterRequest", {{"AppID", "Dispatch"}, {"SessionID", sessionId}, {"LocaleID", "1033"}});
    EXPECT_TRUE(RunUntil([&] { return peer.replies.size() > before + 1; }));
    return sessionId;
  }

  // A child's text of a bus message along a path ("" when missing).
  static std::string Text(QorMessage& msg, const std::vector<std::string>& path) {
    std::shared_ptr<QorMsgElement> e = msg.RootElement();
    for (const std::string& name : path) {
      if (!e->Exists(name)) return {};
      e = e->ChildElements(Variant(name));
    }
    return e->TextValue();
  }
  // The SessionIDs listed in a broadcast.
  static std::vector<std::string> Listed(QorMessage& msg) {
    std::vector<std::string> ids;
    auto info = msg.RootElement()->ChildElements(Variant("ApplicationInfos/ApplicationInfo"));
    if (!info->Exists("Sessions")) return ids;
    for (const auto& s : info->ChildElements(Variant("Sessions"))->NewEnum())
      ids.push_back(s->ChildElements(Variant("SessionID"))->TextValue());
    return ids;
  }

  qor::test::TempSettings folder;
  EventLoop loop;
  std::shared_ptr<QorSubSystemClient> bus;
  std::unique_ptr<StandInBusLoginServer> login;
  std::unique_ptr<QorAppSessServer> server;
  std::vector<std::unique_ptr<Peer>> peers;
  std::vector<std::string> log;
};

}  // namespace qor::host::test
