// The server under load on loopback: 1,000 clients connected at once, each sending 100 frames
// and getting each back; among them slow readers, and beside them peers that lie about
// lengths, peers that vanish in the middle of a frame and peers that announce a large frame
// and stop. Every good client gets every frame back in order, the bad peers are reported
// and let go, and the heap stays within a bound while it runs.

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppProtocol/QorAppProtErrors.h"
#include "Framework/QorAppProtocol/QorAppProtServer.h"
#include "Framework/QorAppProtocol/tests/ProtocolTesting.h"
#include "Platform/Net/TcpSocket.h"

namespace qor {
namespace {

constexpr int kClients = 1000;
constexpr int kFrames = 100;
constexpr int kSlowEvery = 10;  // every tenth client reads only after the others are done
constexpr int kLiars = 20;
constexpr int kVanishers = 20;
constexpr int kStallers = 20;

size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

std::string PayloadOf(int client, int frame) {
  std::string p = std::to_string(client) + ":" + std::to_string(frame) + ":";
  p.resize(80, 'x');
  return p;
}

class LoadTest : public test::ProtocolFixture {};

TEST_F(LoadTest, ThousandClientsGetEveryFrameBackWhileBadPeersComeAndGo) {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  if (files.rlim_cur < 2 * kClients + 200) {
    files.rlim_cur = std::min<rlim_t>(files.rlim_max, 2 * kClients + 200);
    setrlimit(RLIMIT_NOFILE, &files);
    getrlimit(RLIMIT_NOFILE, &files);
  }
  if (files.rlim_cur < 2 * kClients + 200) GTEST_SKIP() << "not enough descriptors for the load";

  QorAppProtSettings settings;
  settings.MaxConnections = kClients + kLiars + kVanishers + kStallers + 10;
  settings.MaxBadPackets = 4;

  // The server answers every packet with the same payload, from the connection's own event.
  QorAppProtServer server(loop);
  server.SetSettings(settings);
  server.SetDataReturn(qorapdrString);
  std::vector<std::shared_ptr<QorAppProtClient>> connections;
  int badPacketErrors = 0, closedForBadPackets = 0, gone = 0;
  server.Events.NewConnection.Connect([&](const std::shared_ptr<QorAppProtClient>& c) {
    connections.push_back(c);
    QorAppProtClient* raw = c.get();
    c->Events.Receive.Connect([raw](const Variant& d, int32_t, const std::string& tag) { raw->Send(d, tag); });
    c->Events.Error.Connect([&](int32_t n, const std::string&) {
      badPacketErrors += n == qoraperrBadPacket;
      closedForBadPackets += n == qoraperrTooManyBadPackets;
    });
    c->Events.Disconnected.Connect([&] { ++gone; });
  });
  server.Listen(0);
  const int32_t port = server.CurrentPort();

  struct Good {
    std::shared_ptr<QorAppProtClient> client;
    int received = 0;
    bool inOrder = true;
  };
  std::vector<Good> good(kClients);
  int done = 0, fastDone = 0;
  const int fast = kClients - kClients / kSlowEvery;
  for (int i = 0; i < kClients; ++i) {
    auto& g = good[i];
    g.client = std::make_shared<QorAppProtClient>(loop);
    g.client->SetSettings(settings);
    g.client->SetDataReturn(qorapdrString);
    const bool slow = i % kSlowEvery == 0;
    QorAppProtClient* c = g.client.get();
    c->Events.Connected.Connect([c, i, slow] {
      if (slow) c->SetPaused(true);
      for (int k = 0; k < kFrames; ++k) c->Send(Variant(PayloadOf(i, k)), "t");
    });
    c->Events.Receive.Connect([&, i, slow](const Variant& d, int32_t, const std::string& tag) {
      if (d.AsString() != PayloadOf(i, g.received) || tag != "t") g.inOrder = false;
      if (++g.received == kFrames) {
        ++done;
        if (!slow) ++fastDone;
      }
    });
    c->Connect("127.0.0.1", port);
  }

  // The bad peers: lying lengths, frames cut off by a vanishing peer, large frames announced
  // and never sent.
  std::vector<std::unique_ptr<net::TcpSocket>> bad;
  const std::string frame = Frame(std::string(500, 'b'));
  std::string lie = frame.substr(0, 33) + "7FFFFFF0" + std::string(2000, 'j');
  std::string lies;
  for (int k = 0; k < 6; ++k) lies += lie;
  std::string stall = frame.substr(0, 33) + "00A00000" + std::string(1000, 's');  // 10 MB announced
  for (int i = 0; i < kLiars + kVanishers + kStallers; ++i) {
    auto s = std::make_unique<net::TcpSocket>(loop);
    net::TcpSocket* p = s.get();
    const std::string bytes = i < kLiars ? lies : i < kLiars + kVanishers ? frame.substr(0, 300) : stall;
    const bool vanish = i >= kLiars && i < kLiars + kVanishers;
    p->Events.State.Connect([p, bytes, vanish](int32_t state) {
      if (state != net::sckConnected) return;
      p->Send(bytes);
      if (vanish) p->Abort();
    });
    p->Events.Receive.Connect([p] { p->Read(0); });
    p->Connect("127.0.0.1", port);
    bad.push_back(std::move(s));
  }

  const size_t heapBefore = HeapInUse();
  size_t heapPeak = heapBefore;
  const auto sampler = loop.CreateTimer(5, [&] { heapPeak = std::max(heapPeak, HeapInUse()); }, true);
  ASSERT_TRUE(loop.RunUntil([&] { return fastDone == fast; }, 30000)) << fastDone << " of " << fast;
  // The slow readers start reading only now: what waited for them is all there.
  for (int i = 0; i < kClients; i += kSlowEvery) good[i].client->SetPaused(false);
  ASSERT_TRUE(loop.RunUntil([&] { return done == kClients; }, 30000)) << done << " of " << kClients;
  ASSERT_TRUE(loop.RunUntil([&] { return closedForBadPackets == kLiars && gone >= kLiars + kVanishers; }, 30000))
      << closedForBadPackets << " liars closed, " << gone << " gone";
  loop.DestroyTimer(sampler);
  RecordProperty("HeapGrowthBytes", std::to_string(heapPeak - std::min(heapPeak, heapBefore)));

  for (int i = 0; i < kClients; ++i) EXPECT_TRUE(good[i].inOrder) << i;
  EXPECT_GE(badPacketErrors, kLiars * 5);
  // The stallers are still waiting for their 10 MB, each holding what it sent and no more.
  EXPECT_LT(heapPeak - std::min(heapPeak, heapBefore), size_t{160} << 20) << "heap grew by " << (heapPeak - heapBefore);
  for (int i = kLiars + kVanishers; i < kLiars + kVanishers + kStallers; ++i)
    EXPECT_EQ(bad[i]->State(), net::sckConnected);
}

}  // namespace
}  // namespace qor
