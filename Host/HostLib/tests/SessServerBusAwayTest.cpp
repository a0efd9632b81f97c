// The session server while its message bus is away: it says so in its log, answers every
// request that needs the login server at once with qoraserrLoginNoLogin (never silence),
// keeps the connection, and takes requests again by itself once the bus answers. The bus is
// made to fail the way its receiving queue reports a lost broker (ReceivedError).

#include <gtest/gtest.h>

#include "Framework/QorAppSession/QorAppSessErrors.h"
#include "Host/HostLib/tests/SessServerTesting.h"

namespace qor::host::test {
namespace {

class SessServerBusAwayTest : public SessServerFixture {
 protected:
  void SetUp() override {
    SessServerFixture::SetUp();
    server->Events.Log.Connect([this](const std::string& line) { lines.push_back(line); });
    Listen();
  }
  // The bus client's receiving queue lost its broker.
  void BusFails() { bus->ReceivedError.Raise(57, "AMQP broker away: Connection refused", "SubsystemQueue."); }
  size_t Count(const std::string& start) const {
    size_t n = 0;
    for (const std::string& l : lines) n += l.rfind(start, 0) == 0;
    return n;
  }
  std::vector<std::string> lines;
};

TEST_F(SessServerBusAwayTest, RefusesAtOnceWhileAwayAndLogsBothWays) {
  struct Case {
    const char* request;
    std::vector<std::pair<std::string, std::string>> values;
    const char* answer;
    const char* numberField;
  };
  const Case cases[] = {
      {"ASLoginRequest", {{"AppID", "Dispatch"}, {"LoginID", "kbrandt"}}, "ASLoginResponse", "ErrorNumber"},
      {"ASValidateClientRequest", {{"AppID", "Dispatch"}, {"IntfVersion", "3.0"}}, "ASValidateClientResponse",
       "ErrorNumber"},
      {"ASRegisterRequest", {{"AppID", "Dispatch"}, {"SessionID", "S9"}, {"LocaleID", "1033"}}, "ASRegisterResponse",
       "ErrorNum"},
  };
  // The watch asks the embedded bus, which always answers, only when the test says: a busy
  // machine may take longer over the requests below than the watch's interval.
  server->SetBusProbeInterval(3600000);
  BusFails();
  BusFails();  // one line for one absence, however often the queue reports it
  ASSERT_TRUE(server->BusAway());
  EXPECT_EQ(Count("message bus away"), 1u);
  const auto requests = [&] {
    return login->CountOf("ASLoginRequest") + login->CountOf("ASValidateClientRequest") +
           login->CountOf("RequestASRegistration");
  };
  const int32_t sentBefore = requests();
  Peer& peer = Connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    const size_t before = peer.replies.size();
    peer.Send(c.request, c.values);
    ASSERT_TRUE(RunUntil([&] { return peer.replies.size() > before; }, 2000));
    EXPECT_EQ(peer.replies[before]->Name(), c.answer);
    EXPECT_EQ(peer.Value(before, c.numberField), std::to_string(qoraserrLoginNoLogin));
    EXPECT_EQ(peer.Value(before, "ErrorDesc"),
              "Did not receive a reply from the login server: the message bus is not available.");
    EXPECT_FALSE(peer.closed);  // the client may ask again later on the same connection
  }
  EXPECT_EQ(server->RefusedForBus(), std::size(cases));
  EXPECT_EQ(server->RequestsInFlight(), 0u);
  EXPECT_EQ(server->PendingRegistrations(), 0u);
  // The embedded bus answers its count: the watch finds it back by itself.
  server->SetBusProbeInterval(SessBusWatch::ProbeIntervalMs);
  ASSERT_TRUE(RunUntil([&] { return !server->BusAway(); }, 10000));
  EXPECT_EQ(Count("message bus back"), 1u);
  EXPECT_EQ(requests(), sentBefore);  // nothing went out while away
  const std::string sessionId = LoginAndRegister(peer);
  EXPECT_FALSE(sessionId.empty());
  EXPECT_EQ(server->Sessions().Count(), 1);
  EXPECT_EQ(server->BusAbsences(), 1u);
}

}  // namespace
}  // namespace qor::host::test
