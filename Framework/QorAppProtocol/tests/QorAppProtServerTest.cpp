#include "Framework/QorAppProtocol/QorAppProtServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppProtocol/QorAppProtErrors.h"
#include "Framework/QorAppProtocol/tests/ProtocolTesting.h"
#include "Framework/QorRegistry/QorRegistry.h"
#include "Platform/Net/tests/TestCertificates.h"

namespace qor {
namespace {

class QorAppProtServerTest : public test::ProtocolFixture {
 protected:
  using ClientRef = QorAppProtServer::ClientRef;

  void Record() {
    auto& e = server->Events;
    e.NewConnection.Connect([this](const ClientRef& c) { log.push_back("NewConnection " + Id(c)); });
    e.Count.Connect([this] { log.push_back("Count " + std::to_string(server->Connections().Count())); });
    e.Error.Connect([this](int32_t, const std::string& d) { log.push_back("Error " + d); });
    e.Connected.Connect([this](const ClientRef& c) { log.push_back("Connected " + Id(c)); });
    e.Disconnected.Connect([this](const ClientRef& c) { log.push_back("Disconnected " + Id(c)); });
    e.Receive.Connect([this](const ClientRef&, const Variant& d, int32_t, const std::string& tag) {
      log.push_back("Receive " + (d.IsString() ? d.AsString() : d.TypeName()) + " " + tag);
    });
    e.ClientError.Connect([this](const ClientRef&, int32_t, const std::string& d) { log.push_back("ClientError " + d); });
    e.Progress.Connect([this](const ClientRef&, int32_t a, int32_t b, int32_t c) {
      log.push_back("Progress " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    });
  }
  // A stable name for a connection in the log: its position of acceptance.
  std::string Id(const ClientRef& c) {
    for (size_t i = 0; i < ids.size(); ++i)
      if (ids[i] == c->ID()) return std::to_string(i + 1);
    ids.push_back(c->ID());
    return std::to_string(ids.size());
  }
  std::shared_ptr<QorAppProtClient> Connect(int32_t timeout = 0) {
    auto c = std::make_shared<QorAppProtClient>(loop);
    c->Connect("127.0.0.1", server->CurrentPort(), "", timeout);
    return c;
  }
  bool Logged(const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); }

  std::shared_ptr<QorAppProtServer> server = std::make_shared<QorAppProtServer>(loop);
  std::vector<std::string> log;
  std::vector<std::string> ids;
};

TEST_F(QorAppProtServerTest, PropertiesAndTheManageRule) {
  EXPECT_EQ(server->CurrentAddress(), "");
  EXPECT_EQ(server->CurrentPort(), 0);
  EXPECT_FALSE(server->IsListening());
  server->SetDataReturn(qoraprdAutomatic);
  EXPECT_EQ(server->DataReturn(), 0);
  server->SetDataReturn(qorapdrWebData);
  EXPECT_EQ(server->DataReturn(), qorapdrWebData);
  server->SetEncryption(0);
  EXPECT_EQ(server->Encryption(), 128);
  server->SetManage(true);  // while stopped: taken
  server->Listen(0);
  EXPECT_TRUE(server->IsListening());
  EXPECT_EQ(server->CurrentAddress(), "127.0.0.1");  // the configured default, loopback
  EXPECT_GT(server->CurrentPort(), 0);
  try {
    server->SetManage(false);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), qoraperrCantManage);
    EXPECT_EQ(e.Description(), "Cannot change management option while listening");
  }
  EXPECT_TRUE(server->Manage());
  server->StopListening();
  EXPECT_EQ(server->CurrentPort(), 0);
  server->SetManage(false);
  EXPECT_FALSE(server->Manage());
  EXPECT_FALSE(server->Connections().Exists("7"));
  EXPECT_NE(test::ErrorOf([&] { server->Connections().Item(Variant("7")); }), 0);
  EXPECT_NE(test::ErrorOf([&] { server->Connections().Item(Variant(int32_t{1})); }), 0);
}

TEST_F(QorAppProtServerTest, ManagedConnectionsReportFromTheTimerInOrder) {
  Record();
  server->SetManage(true);
  server->SetDataReturn(qorapdrString);
  server->Listen(0);
  auto client = Connect();
  ASSERT_TRUE(RunUntil([&] { return log.size() >= 3; }));
  EXPECT_EQ(log, (std::vector<std::string>{"NewConnection 1", "Count 1", "Connected 1"}));
  EXPECT_EQ(server->Connections().Count(), 1);
  const ClientRef held = server->Connections().Item(Variant(int32_t{1}));
  EXPECT_TRUE(server->Connections().Exists(held->ID()));
  EXPECT_EQ(server->Connections().Item(Variant(held->ID())), held);
  EXPECT_NE(held->ID(), "0");  // the accepted socket's handle

  log.clear();
  ASSERT_TRUE(RunUntil([&] { return client->IsConnected(); }));
  client->Send(Variant("one"), "a");
  client->Send(Variant("two"), "b");
  ASSERT_TRUE(RunUntil([&] { return log.size() >= 4; }));
  EXPECT_EQ(log, (std::vector<std::string>{"Progress 3 3 3", "Receive one a", "Progress 3 3 3", "Receive two b"}));

  // A handler may answer at once; the answer goes out from the timer, not the socket event.
  std::string answer;
  client->SetDataReturn(qorapdrString);
  client->Events.Receive.Connect([&](const Variant& d, int32_t, const std::string&) { answer = d.AsString(); });
  server->Events.Receive.Connect([](const ClientRef& c, const Variant& d, int32_t, const std::string&) {
    c->Send(Variant("re " + d.AsString()));
  });
  client->Send(Variant("ping"));
  ASSERT_TRUE(RunUntil([&] { return answer == "re ping"; }));

  log.clear();
  client->Disconnect();
  ASSERT_TRUE(RunUntil([&] { return log.size() >= 2; }));
  EXPECT_EQ(log, (std::vector<std::string>{"Disconnected 1", "Count 0"}));
  EXPECT_EQ(server->Connections().Count(), 0);
  EXPECT_EQ(held->ServerCallback(), nullptr);
}

TEST_F(QorAppProtServerTest, ANewConnectionOnTheHandleOfAClosedOneStaysManaged) {
  server->SetManage(true);
  server->SetDataReturn(qorapdrString);
  server->Events.Receive.Connect([](const ClientRef& c, const Variant& d, int32_t, const std::string&) {
    c->Send(Variant("re " + d.AsString()));
  });
  server->Listen(0);
  auto a = Connect();
  ASSERT_TRUE(RunUntil([&] { return server->Connections().Count() == 1; }));
  // The old connection's Disconnected is still queued when the next one comes, often on the
  // handle (and so under the ID) the old one had.
  a.reset();
  ASSERT_TRUE(RunUntil([&] { return server->QueuedEvents() > 0; }));
  auto b = Connect();
  ASSERT_TRUE(RunUntil([&] { return b->IsConnected(); }));
  RunFor(400);
  EXPECT_EQ(server->Connections().Count(), 1);
  std::string answer;
  b->SetDataReturn(qorapdrString);
  b->Events.Receive.Connect([&](const Variant& d, int32_t, const std::string&) { answer = d.AsString(); });
  b->Send(Variant("ping"));
  ASSERT_TRUE(RunUntil([&] { return answer == "re ping"; }));
}

TEST_F(QorAppProtServerTest, StopListeningCanDisconnectEveryConnection) {
  Record();
  server->SetManage(true);
  server->Listen(0);
  auto a = Connect();
  auto b = Connect();
  ASSERT_TRUE(RunUntil([&] { return server->Connections().Count() == 2; }));
  server->StopListening(true);
  EXPECT_FALSE(server->IsListening());
  ASSERT_TRUE(RunUntil([&] { return server->Connections().Count() == 0; }));
  ASSERT_TRUE(RunUntil([&] { return !a->IsConnected() && !b->IsConnected(); }));
}

TEST_F(QorAppProtServerTest, UnmanagedConnectionsReportThemselves) {
  Record();
  std::vector<ClientRef> kept;
  std::string got;
  server->SetDataReturn(qorapdrString);
  server->Events.NewConnection.Connect([&](const ClientRef& c) {
    kept.push_back(c);
    c->Events.Receive.Connect([&](const Variant& d, int32_t, const std::string&) { got = d.AsString(); });
  });
  server->Listen(0);
  auto client = Connect(2000);
  ASSERT_TRUE(RunUntil([&] { return kept.size() == 1; }));
  client->Send(Variant("direct"));
  ASSERT_TRUE(RunUntil([&] { return got == "direct"; }));
  EXPECT_EQ(server->Connections().Count(), 0);
  EXPECT_EQ(server->QueuedEvents(), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"NewConnection 1"}));
  // A connection the host does not keep is dropped and its socket aborted.
  kept.clear();
  EXPECT_EQ(test::ErrorOf([&] { client->Receive(); }), err::SocketConnectionReset);
}

TEST_F(QorAppProtServerTest, PositiveTimeOutPutsAcceptedConnectionsInBlockingMode) {
  Record();
  server->SetManage(true);
  server->SetDataReturn(qorapdrString);
  server->Listen(0, "", 2000);
  auto client = Connect();
  ASSERT_TRUE(RunUntil([&] { return server->Connections().Count() == 1 && client->IsConnected(); }));
  client->Send(Variant("held"));
  RunFor(250);
  EXPECT_FALSE(Logged("Receive held "));
  EXPECT_EQ(server->Connections().Item(Variant(int32_t{1}))->Receive().AsString(), "held");
}

TEST_F(QorAppProtServerTest, AHandlerThatKeepsFailingCannotHoldUpLaterEvents) {
  QorAppProtSettings settings;
  settings.MaxRedeliveries = 2;
  server->SetSettings(settings);
  Record();
  server->SetManage(true);
  server->SetDataReturn(qorapdrString);
  int tries = 0;
  server->Events.Receive.Connect([&](const ClientRef&, const Variant& d, int32_t, const std::string&) {
    if (d.AsString() == "poison") {
      ++tries;
      throw Error(ObjectErrorBase + 1, "the host cannot take it");
    }
  });
  server->Listen(0);
  auto client = Connect();
  ASSERT_TRUE(RunUntil([&] { return client->IsConnected(); }));
  client->Send(Variant("poison"));
  client->Send(Variant("fine"));
  ASSERT_TRUE(RunUntil([&] { return Logged("Receive fine "); }));
  EXPECT_EQ(tries, 3);  // delivered, then again twice
  int failures = 0;
  for (const auto& line : log) failures += line == "Error the host cannot take it";
  EXPECT_EQ(failures, 3);
  EXPECT_TRUE(Logged("Error Client event dropped after 3 failed deliveries"));
}

TEST_F(QorAppProtServerTest, ConnectionsBeyondTheCapAreRefused) {
  QorAppProtSettings settings;
  settings.MaxConnections = 2;
  server->SetSettings(settings);
  Record();
  server->SetManage(true);
  server->Listen(0);
  auto a = Connect();
  auto b = Connect();
  ASSERT_TRUE(RunUntil([&] { return server->Connections().Count() == 2; }));
  auto c = Connect();
  ASSERT_TRUE(RunUntil([&] { return Logged("Error Connection refused: the server already holds 2 connections"); }));
  ASSERT_TRUE(RunUntil([&] { return !c->IsConnected(); }));
  EXPECT_EQ(server->Connections().Count(), 2);
  // Once one goes, a new one is taken.
  a->Disconnect();
  ASSERT_TRUE(RunUntil([&] { return server->Connections().Count() == 1; }));
  auto d = Connect();
  ASSERT_TRUE(RunUntil([&] { return server->Connections().Count() == 2; }));
}

TEST_F(QorAppProtServerTest, AConnectionSendingTooManyBadPacketsIsClosed) {
  QorAppProtSettings settings;
  settings.MaxBadPackets = 2;
  server->SetSettings(settings);
  Record();
  server->SetManage(true);
  server->Listen(0);
  net::TcpSocket raw(loop);
  raw.SetTimeout(2000);
  raw.Connect("127.0.0.1", server->CurrentPort());
  std::string bad = Frame("x");
  bad[24] = '7';
  raw.Send(bad + bad);
  ASSERT_TRUE(RunUntil([&] { return log.size() >= 5; }));
  EXPECT_FALSE(Logged("Disconnected 1"));
  raw.Send(bad);
  ASSERT_TRUE(RunUntil([&] { return Logged("Disconnected 1"); }));
  EXPECT_TRUE(Logged("ClientError Invalid packet detected:  Unknown compression type 7"));
  EXPECT_TRUE(Logged("ClientError Connection closed after 3 invalid packets"));
}

TEST_F(QorAppProtServerTest, TlsWhenTheSettingsNameCertificates) {
  net::test::TestCertificates certs;
  ASSERT_TRUE(certs.ok);
  QorRegistry registry;
  registry.SetApplicationID("QorAppProtLib");
  registry.PutSetting("", "TLSCertificate", Variant(certs.Certificate()));
  registry.PutSetting("", "TLSKey", Variant(certs.Key()));
  registry.PutSetting("", "TLSAuthority", Variant(certs.Authority()));
  server->SetManage(true);
  server->SetDataReturn(qorapdrString);
  std::string got;
  server->Events.Receive.Connect([&](const ClientRef& c, const Variant& d, int32_t, const std::string&) {
    got = d.AsString();
    c->Send(Variant("secret received"));
  });
  server->Listen(0);
  auto client = Connect();
  std::string answer;
  client->SetDataReturn(qorapdrString);
  client->Events.Receive.Connect([&](const Variant& d, int32_t, const std::string&) { answer = d.AsString(); });
  ASSERT_TRUE(RunUntil([&] { return client->IsConnected(); }));
  client->Send(Variant("Password=xyz"));
  ASSERT_TRUE(RunUntil([&] { return answer == "secret received"; }));
  EXPECT_EQ(got, "Password=xyz");

  // A client whose settings name another authority refuses the server.
  registry.PutSetting("", "TLSAuthority", Variant(certs.OtherAuthority()));
  auto doubting = std::make_shared<QorAppProtClient>(loop);
  int32_t error = 0;
  doubting->Events.Error.Connect([&](int32_t n, const std::string&) { error = n; });
  doubting->Connect("127.0.0.1", server->CurrentPort());
  ASSERT_TRUE(RunUntil([&] { return error != 0; }));
  EXPECT_EQ(error, err::TlsCertificateRefused);
  EXPECT_FALSE(doubting->IsConnected());
}

TEST_F(QorAppProtServerTest, BadSettingsAreRefusedByName) {
  QorRegistry registry;
  registry.SetApplicationID("QorAppProtLib");
  registry.PutSetting("", "MaxConnections", Variant("many"));
  try {
    server->Listen(0);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), err::InvalidPropertyValue);
    EXPECT_NE(e.Description().find("MaxConnections"), std::string::npos);
  }
  EXPECT_FALSE(server->IsListening());
}

}  // namespace
}  // namespace qor
