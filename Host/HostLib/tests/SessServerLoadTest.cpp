// The session server under load on loopback: 500 clients log in through it, register and
// leave, up to 100 of them at once. Every client gets both answers, every session is added
// and removed exactly once, nothing stays pending, and the second half of the run leaves the
// heap where the first half left it (nothing grows per session).

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "Host/HostLib/tests/SessServerTesting.h"
#include "testing/QorTesting.h"

namespace qor::host::test {
namespace {

constexpr int kSessions = 500;
constexpr int kAtOnce = 100;
// The bound on the whole run, not a speed goal (the time is printed): the address sanitizer's
// build runs several times slower, and a loaded machine with two processors several times
// slower again.
constexpr double kSeconds = qor::test::kAddressSanitizer ? 300 : 120;

size_t HeapInUse() {
  malloc_trim(0);
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

class SessServerLoadTest : public SessServerFixture {
 protected:
  struct Client {
    std::shared_ptr<QorAppProtClient> conn;
    int step = 0;  // 0 logging in, 1 registering, 2 done
    bool ok = true;
  };

  // Runs count clients through login, registration and leaving, at most kAtOnce at a time;
  // false when they do not all finish within the time.
  bool RunClients(int count, int first) {
    std::vector<std::unique_ptr<Client>> clients;
    int started = 0, finished = 0;
    std::function<void()> startNext = [&] {
      if (started == count) return;
      const int i = first + started++;
      auto owned = std::make_unique<Client>();
      Client& c = *owned;
      clients.push_back(std::move(owned));
      c.conn = std::make_shared<QorAppProtClient>(loop);
      c.conn->SetDataReturn(qorapdrString);
      QorAppProtClient* raw = c.conn.get();
      c.conn->Events.Connected.Connect([raw, i] {
        auto request = modASMsg::MakeRequest("ASLoginRequest", {{"AppID", "Dispatch"}, {"LoginID", "user" + std::to_string(i)}});
        raw->Send(Variant(request->XML()), "");
      });
      c.conn->Events.Receive.Connect([&c, raw](const Variant& d, int32_t, const std::string&) {
        QorWebMessage reply;
        reply.LoadXMLString(d.AsString());
        if (c.step == 0) {
          c.ok = c.ok && reply.Name() == "ASLoginResponse" && reply.Values()->Value("ErrorNumber") == "0";
          auto request = modASMsg::MakeRequest(
              "ASRegisterRequest",
              {{"AppID", "Dispatch"}, {"SessionID", reply.Values()->Value("SessionID")}, {"LocaleID", "1033"}});
          c.step = 1;
          raw->Send(Variant(request->XML()), "");
        } else if (c.step == 1) {
          c.ok = c.ok && reply.Name() == "ASRegisterResponse" && reply.Values()->Value("ErrorNum") == "0";
          c.step = 2;
          raw->Disconnect();
        }
      });
      c.conn->Events.Disconnected.Connect([&] {
        ++finished;
        loop.Post([&] { startNext(); });
      });
      c.conn->Connect("127.0.0.1", server->Listener().CurrentPort());
    };
    for (int i = 0; i < kAtOnce; ++i) startNext();
    const bool done = RunUntil([&] { return finished == count && ended == first + count; }, static_cast<int64_t>(kSeconds * 1000));
    for (const auto& c : clients) ok += c->ok && c->step == 2;
    clients.clear();
    RunUntil([&] { return server->Listener().Connections().Count() == 0; }, 5000);
    return done;
  }

  int ok = 0, ended = 0;
};

TEST_F(SessServerLoadTest, FiveHundredSessionsLogInAndOutConcurrently) {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  if (files.rlim_cur < 2 * kAtOnce + 100) GTEST_SKIP() << "not enough descriptors for the load";
  login->SetKeepMessages(false);
  Listen();
  int connected = 0, errors = 0;
  size_t peak = 0;
  server->Events.Connected.Connect([&](const QorAppSessServer::SessionRef&) { ++connected; });
  server->Events.Disconnected.Connect([&](const QorAppSessServer::SessionRef&) { ++ended; });
  server->Events.Error.Connect([&](int32_t, const std::string&) { ++errors; });
  server->Events.Count.Connect([&] { peak = std::max<size_t>(peak, server->Sessions().Count()); });

  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(RunClients(kSessions / 2, 0)) << connected << " connected, " << ended << " ended";
  const size_t heapHalf = HeapInUse();
  ASSERT_TRUE(RunClients(kSessions / 2, kSessions / 2)) << connected << " connected, " << ended << " ended";
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const size_t heapEnd = HeapInUse();

  EXPECT_EQ(ok, kSessions);
  EXPECT_EQ(connected, kSessions);
  EXPECT_EQ(ended, kSessions);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(server->Sessions().Count(), 0);
  EXPECT_EQ(server->PendingRegistrations(), 0u);
  EXPECT_EQ(server->Listener().Connections().Count(), 0);
  EXPECT_LE(peak, static_cast<size_t>(kAtOnce));
  EXPECT_LT(seconds, kSeconds);
  EXPECT_LT(heapEnd, heapHalf + 1024u * 1024) << heapHalf << " -> " << heapEnd;
  std::printf("%d sessions in and out, %d at once: %.2f s, peak %zu sessions; heap %zu -> %zu bytes\n", kSessions,
              kAtOnce, seconds, peak, heapHalf, heapEnd);
}

}  // namespace
}  // namespace qor::host::test
