// The stand-in login server's sessions: a session the session server ends (its client left,
// the "E" announcement) is forgotten, and however many logins come, it knows at most its
// bound, the oldest forgotten first.

#include <gtest/gtest.h>

#include "Host/HostLib/tests/SessServerTesting.h"

namespace qor::host::test {
namespace {

class StandInBusLoginServerTest : public SessServerFixture {
 protected:
  void SetUp() override {
    SessServerFixture::SetUp();
    Listen();
  }
};

TEST_F(StandInBusLoginServerTest, SessionEndsWhenItsClientLeaves) {
  Peer& leaving = Connect();
  Peer& staying = Connect();
  const std::string gone = LoginAndRegister(leaving, "kbrandt");
  const std::string kept = LoginAndRegister(staying, "amorel");
  ASSERT_TRUE(login->HasSession(gone));
  ASSERT_TRUE(login->HasSession(kept));
  leaving.client->Disconnect();
  ASSERT_TRUE(RunUntil([&] { return !login->HasSession(gone); }, 5000)) << "the ended session is still known";
  EXPECT_TRUE(login->HasSession(kept));
  EXPECT_EQ(login->SessionCount(), 1u);
}

TEST_F(StandInBusLoginServerTest, KnowsAtMostItsBoundOldestForgottenFirst) {
  login->SetMaxSessions(3);
  for (int i = 1; i <= 5; ++i) login->AddSession("S-" + std::to_string(i), "user" + std::to_string(i));
  EXPECT_EQ(login->SessionCount(), 3u);
  EXPECT_FALSE(login->HasSession("S-1"));
  EXPECT_FALSE(login->HasSession("S-2"));
  EXPECT_TRUE(login->HasSession("S-5"));
  // Logins through the server count against the same bound.
  Peer& peer = Connect();
  for (const char* user : {"kbrandt", "amorel"}) {
    const std::string id = LoginAndRegister(peer, user);
    EXPECT_TRUE(login->HasSession(id));
    peer.client->Disconnect();
    peer.client->Connect("127.0.0.1", server->Listener().CurrentPort());
    ASSERT_TRUE(RunUntil([&] { return peer.client->IsConnected(); }));
  }
  EXPECT_LE(login->SessionCount(), 3u);
  login->SetMaxSessions(1);
  EXPECT_EQ(login->SessionCount(), 1u);
}

}  // namespace
}  // namespace qor::host::test
