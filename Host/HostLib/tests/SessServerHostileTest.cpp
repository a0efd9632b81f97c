// The session server against careless and hostile clients on loopback: an answer for a client
// that hung up reaches no later connection under its socket number; left-over answers and
// messages nobody reads are taken off the bus; one flooding client does not hold up another's
// login; a request with a bad "LocaleID" is still refused with an answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

#include "Framework/QorAppSession/QorAppSessErrors.h"
#include "Framework/QorXMLMessage/QorMsgElementInfo.h"
#include "Host/HostLib/tests/SessServerTesting.h"
#include "testing/QorTesting.h"

namespace qor::host::test {
namespace {

using SessServerHostileTest = SessServerFixture;

// Counts the login requests the server puts on the bus into n.
void CountRelayedLogins(QorAppSessServer& server, int& n) {
  server.Events.XMLBusSend.Connect([&n](QorMessage& m) { n += m.RootElement()->Info()->Name() == "ASLoginRequest"; });
}

int64_t HostileNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

TEST_F(SessServerHostileTest, AnAnswerForAClientThatHungUpReachesNoLaterConnection) {
  Listen();
  int relayed = 0;
  CountRelayedLogins(*server, relayed);
  login->Bus().StopReceive();  // the login server is busy
  Peer& first = Connect();
  ASSERT_TRUE(RunUntil([&] { return server->Listener().Connections().Count() == 1; }));
  const std::string firstId = server->Listener().Connections().Item(Variant(int32_t{1}))->ID();
  first.Send("ASLoginRequest", {{"AppID", "Dispatch"}, {"LoginID", "kbrandt"}, {"Password", "secret"}});
  ASSERT_TRUE(RunUntil([&] { return relayed == 1; }));
  first.client->Disconnect();
  ASSERT_TRUE(RunUntil([&] { return server->Listener().Connections().Count() == 0; }));

  // The next connections; the system gives one of them the first one's socket number.
  std::vector<Peer*> later;
  for (int i = 0; i < 3; ++i) later.push_back(&Connect());
  ASSERT_TRUE(RunUntil([&] { return server->Listener().Connections().Count() == 3; }));
  std::set<std::string> ids;
  for (const auto& c : server->Listener().Connections()) ids.insert(c->ID());
  ASSERT_TRUE(ids.count(firstId)) << "no later connection carries socket " << firstId;

  login->Bus().StartReceive();
  ASSERT_TRUE(RunUntil([&] { return login->CountOf("ASLoginRequest") == 1; }));
  RunFor(300);
  for (const Peer* p : later) EXPECT_TRUE(p->replies.empty());
  EXPECT_EQ(server->DroppedAnswers(), 1u);

  // Each of them logs in and gets its own answer only.
  for (size_t i = 0; i < later.size(); ++i)
    later[i]->Send("ASLoginRequest", {{"AppID", "Dispatch"}, {"LoginID", "user" + std::to_string(i)}});
  ASSERT_TRUE(RunUntil([&] {
    for (const Peer* p : later)
      if (p->replies.empty()) return false;
    return true;
  }));
  RunFor(200);
  for (size_t i = 0; i < later.size(); ++i) {
    ASSERT_EQ(later[i]->replies.size(), 1u);
    EXPECT_EQ(later[i]->replies[0]->FindMessageChild("SessionInfo")->Values()->Value("LoginID"), "user" + std::to_string(i));
  }
  EXPECT_EQ(server->DroppedAnswers(), 1u);
  EXPECT_EQ(server->RequestsInFlight(), 0u);
}

// The protocol server's idle time-out closes connections that never register; a registered
// client, which sends nothing while its user is idle, keeps its session.
TEST_F(SessServerHostileTest, AnIdleRegisteredClientKeepsItsSessionWhileAnUnregisteredOneIsClosed) {
  Listen();
  Peer& user = Connect();
  LoginAndRegister(user);
  ASSERT_EQ(server->Sessions().Count(), 1);
  // From now on a connection quiet for a second is closed; set after the login, so a slow
  // machine's login is never cut short by the limit it is meant to be exempt from.
  QorAppProtSettings settings = server->Listener().Settings();
  settings.IdleTimeOut = 1;
  server->Listener().SetSettings(settings);
  Peer& idler = Connect();
  ASSERT_TRUE(RunUntil([&] { return server->Listener().Connections().Count() == 2; }));
  ASSERT_TRUE(RunUntil([&] { return idler.closed; }, 5000));
  RunFor(1500);
  EXPECT_TRUE(user.client->IsConnected());
  EXPECT_EQ(server->Sessions().Count(), 1);
}

TEST_F(SessServerHostileTest, LeftOversAreTakenOffTheBusAndANormalClientIsAnsweredAtOnce) {
  Listen();
  std::vector<std::string> lines;
  server->Events.Log.Connect([&](const std::string& line) { lines.push_back(line); });
  // A thousand messages wait for the server: answers for connections long gone, and
  // announcements of another application server, a kind nobody here reads.
  bus->StopReceive();
  constexpr int kLeftOvers = 1000;
  for (int i = 0; i < kLeftOvers; ++i) {
    QorMessage m;
    if (i % 2 == 0) {
      m.InitMessage("KGSSchemas.xml", "ASLoginResponse");
      m.RootElement()->ChildElements(Variant("TransID"))->SetValue(Variant(std::to_string(1000000 + i)));
      m.RootElement()->ChildElements(Variant("ErrorNumber"))->SetValue(Variant("0"));
    } else {
      m.InitMessage("KGSSchemas.xml", "ASBroadcastInfo");
      m.RootElement()->ChildElements(Variant("InfoState"))->SetValue(Variant("C"));
    }
    login->SendTo(m, bus->SubDirectMsgType(), bus->SubDirectSubType());
  }
  ASSERT_EQ(bus->WaitingMessages(), kLeftOvers);
  bus->StartReceive();

  Peer& peer = Connect();
  const int64_t start = HostileNowMs();
  peer.Send("ASLoginRequest", {{"AppID", "Dispatch"}, {"LoginID", "kbrandt"}, {"Password", "secret"}});
  ASSERT_TRUE(RunUntil([&] { return peer.replies.size() == 1; }));
  const int64_t took = HostileNowMs() - start;
  EXPECT_LT(took, qor::test::kAddressSanitizer ? 10000 : 3000);
  EXPECT_EQ(peer.Value(0, "ErrorNumber"), "0");
  EXPECT_EQ(bus->WaitingMessages(), 0);
  EXPECT_EQ(server->DroppedAnswers(), static_cast<uint64_t>(kLeftOvers / 2));
  // One line for each, the kind nobody reads named.
  ASSERT_EQ(lines.size(), static_cast<size_t>(kLeftOvers));
  EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("ASBroadcastInfo") != std::string::npos; }),
            lines.end());
}

TEST_F(SessServerHostileTest, OneFloodingClientDoesNotHoldUpAnothersLogin) {
  Listen();
  int relayed = 0;
  CountRelayedLogins(*server, relayed);
  Peer& user = Connect();
  // The normal time of a login here.
  int64_t start = HostileNowMs();
  user.Send("ASLoginRequest", {{"AppID", "Dispatch"}, {"LoginID", "kbrandt"}, {"Password", "secret"}});
  ASSERT_TRUE(RunUntil([&] { return user.replies.size() == 1; }));
  const int64_t normal = HostileNowMs() - start;

  // A thousand guesses at once, each refused by the login server; the user asks as soon as
  // the server has begun on them.
  Peer& flood = Connect();
  constexpr int kGuesses = 1000;
  const int before = relayed;
  for (int i = 0; i < kGuesses; ++i)
    flood.Send("ASLoginRequest", {{"AppID", "Dispatch"}, {"LoginID", ""}, {"Password", "guess" + std::to_string(i)}});
  ASSERT_TRUE(RunUntil([&] { return relayed > before; }));
  start = HostileNowMs();
  user.Send("ASLoginRequest", {{"AppID", "Dispatch"}, {"LoginID", "kbrandt"}, {"Password", "secret"}});
  ASSERT_TRUE(RunUntil([&] { return user.replies.size() == 2; }));
  const int64_t took = HostileNowMs() - start;
  EXPECT_EQ(user.Value(1, "ErrorNumber"), "0");
  EXPECT_LT(took, normal + 1500) << "normally " << normal << " ms";
  // The guesses went out two at a time, then slowed down by their failures.
  EXPECT_LE(relayed - before, 1 + server->RelayLimits().MaxInFlight);
  EXPECT_LE(server->RequestsInFlight(), static_cast<size_t>(server->RelayLimits().MaxInFlight));
  RunFor(1500);
  EXPECT_LT(flood.replies.size(), 8u);
  EXPECT_EQ(flood.replies[0]->Values()->Value("ErrorNumber"), "7721");
}

TEST_F(SessServerHostileTest, ARequestWithABadLocaleIsStillRefusedWithAnAnswer) {
  Listen();
  struct Case {
    std::string name, version;
    std::vector<std::pair<std::string, std::string>> values;
    int32_t number;
  };
  const std::vector<Case> cases = {
      {"GetWorkOrders", "1", {{"LocaleID", "en-US"}}, qoraserrLoginNoLogin},
      {"GetWorkOrders", "1", {}, qoraserrLoginNoLogin},
      {"ASProfilesUpdate", "1", {{"LocaleID", "99999999999999"}}, qoraserrLoginNoLogin},
      {"ASRegisterRequest", "2", {{"AppID", "Dispatch"}, {"SessionID", "S1"}, {"LocaleID", "1e400"}}, qoraserrLoginLoginFailed},
      {"ASRegisterRequest", "v1", {{"AppID", "Dispatch"}, {"SessionID", "S1"}, {"LocaleID", "1033"}}, qoraserrLoginLoginFailed},
      {"ASRegisterRequest", "1", {{"AppID", "Other"}, {"SessionID", "S1"}, {"LocaleID", "&HFFFF"}}, qoraserrLoginInvalidIntfVersion},
      {"ASRegisterRequest", "1", {{"AppID", "Dispatch"}, {"SessionID", ""}, {"LocaleID", "-"}}, qoraserrLoginRegisterFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + c.version + " " + (c.values.empty() ? "" : c.values.back().second));
    Peer& peer = Connect();
    peer.Send(c.name, c.values, c.version);
    ASSERT_TRUE(RunUntil([&] { return peer.closed; }));
    ASSERT_EQ(peer.replies.size(), 1u);
    EXPECT_EQ(peer.Value(0, "ErrorNum"), std::to_string(c.number));
    EXPECT_FALSE(peer.Value(0, "ErrorDesc").empty());
  }
  // A bad locale counts as English.
  EXPECT_EQ(peers.front()->Value(0, "ErrorDesc"),
            "Client has not registered.  Incoming messages will be ignored until registration has been completed.");
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace qor::host::test
