// Frames per second through the protocol's client and server on loopback, beside a raw TCP
// echo of the same frame bytes in the same run. Both run on one thread: the protocol with a
// non-blocking QorAppProtClient and an accepted connection of a QorAppProtServer that sends
// every packet back from its Receive event; the reference with two bare non-blocking sockets
// under poll, the echo side writing back what each read brings, the client side sending one
// frame (one send) for each frame that came back. Each side keeps a window of frames in flight:
//   (a) one frame at a time (each frame's round trip counts), payloads handed over as text;
//   (b) 32 frames in flight, as text;
//   (c) 32 frames in flight, as byte arrays (the default hand-over).
// The ratio is the protocol's frames per second over the raw echo's (goal: at least 0.8), from
// rounds in which the two take turns, the fastest of each counting (--rounds=N, 30 by default);
// --frames=N sets the frames per round (20000).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppProtocol/QorAppProtServer.h"
#include "bench/AlternatingRounds.h"

namespace {

using namespace qor;

int gFrames = 20000;
int gRounds = 30;
const std::string kPayload(100, 'p');

[[noreturn]] void Die(const char* what) {
  std::fprintf(stderr, "bench_protocol: %s\n", what);
  std::exit(1);
}

// ---- the protocol -------------------------------------------------------------------------

struct Protocol {
  EventLoop loop;
  QorAppProtServer server{loop};
  std::shared_ptr<QorAppProtClient> accepted;
  std::shared_ptr<QorAppProtClient> client = std::make_shared<QorAppProtClient>(loop);
  int sent = 0, got = 0, frames = 0;
  bool wrong = false;

  explicit Protocol(int32_t dataReturn) {
    QorAppProtSettings settings;
    server.SetSettings(settings);
    client->SetSettings(settings);
    server.SetDataReturn(dataReturn);
    client->SetDataReturn(dataReturn);
    server.Events.NewConnection.Connect([this](const std::shared_ptr<QorAppProtClient>& c) {
      accepted = c;
      QorAppProtClient* raw = c.get();
      c->Events.Receive.Connect([raw](const Variant& d, int32_t, const std::string& tag) { raw->Send(d, tag); });
    });
    client->Events.Receive.Connect([this](const Variant& d, int32_t type, const std::string&) {
      if (type == qoraprdString ? d.AsString() != kPayload : d.AsArray().Count() != kPayload.size()) wrong = true;
      ++got;
      if (sent < frames) Send();
    });
    server.Listen(0, "127.0.0.1");
    client->Connect("127.0.0.1", server.CurrentPort());
    if (!loop.RunUntil([this] { return client->IsConnected() && accepted && accepted->IsConnected(); }, 5000))
      Die("the protocol client did not connect");
  }
  void Send() {
    ++sent;
    client->Send(Variant(kPayload));
  }
  void Run(int window) {
    sent = got = 0;
    frames = gFrames;
    for (int i = 0; i < window && sent < frames; ++i) Send();
    if (!loop.RunUntil([this] { return got == frames; }, 60000)) Die("the protocol lost frames");
    if (wrong) Die("the protocol gave other payloads back");
  }
};

Protocol& TextProtocol() {
  static Protocol p(qorapdrString);
  return p;
}
Protocol& BytesProtocol() {
  static Protocol p(qorapdrByteArray);
  return p;
}

// ---- the raw echo -------------------------------------------------------------------------

struct RawEcho {
  int client = -1, echo = -1;
  std::string frame = ProtPacket::Frame(Variant(kPayload), "", 0, 0);
  std::string buffer = std::string(64 * 1024, '\0');

  RawEcho() {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length) != 0)
      Die("no listening socket");
    client = ::socket(AF_INET, SOCK_STREAM, 0);
    if (::connect(client, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) Die("no raw connection");
    echo = ::accept(listener, nullptr, nullptr);
    ::close(listener);
    for (int fd : {client, echo}) {
      int one = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
  }
  void SendAll(int fd, const char* p, size_t n) {
    while (n > 0) {
      const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
      if (w > 0) {
        p += w, n -= static_cast<size_t>(w);
      } else {
        pollfd out{fd, POLLOUT, 0};
        ::poll(&out, 1, 1000);
      }
    }
  }
  void Run(int window) {
    int sent = 0, got = 0;
    size_t partial = 0;
    for (; sent < window && sent < gFrames; ++sent) SendAll(client, frame.data(), frame.size());
    while (got < gFrames) {
      pollfd fds[2] = {{client, POLLIN, 0}, {echo, POLLIN, 0}};
      if (::poll(fds, 2, 5000) <= 0) Die("the raw echo stalled");
      if (fds[1].revents & POLLIN) {
        const ssize_t n = ::recv(echo, buffer.data(), buffer.size(), 0);
        if (n > 0) SendAll(echo, buffer.data(), static_cast<size_t>(n));
      }
      if (fds[0].revents & POLLIN) {
        const ssize_t n = ::recv(client, buffer.data(), buffer.size(), 0);
        if (n <= 0) continue;
        partial += static_cast<size_t>(n);
        for (; partial >= frame.size(); partial -= frame.size()) {
          ++got;
          if (sent < gFrames) {
            SendAll(client, frame.data(), frame.size());
            ++sent;
          }
        }
      }
    }
  }
};

RawEcho& Raw() {
  static RawEcho r;
  return r;
}

// ---- rounds -------------------------------------------------------------------------------

using bench::Side;

Side ProtocolSide(Protocol& (*p)(), int window) { return Side{.run = [p, window] { p().Run(window); }}; }
Side RawSide(int window) { return Side{.run = [window] { Raw().Run(window); }}; }

void Counted(benchmark::State& state, const Side& side) {
  bench::RunSide(state, side);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(gFrames) * state.iterations(),
                                                  benchmark::Counter::kIsRate);
}

void ProtocolPingPong(benchmark::State& state) { Counted(state, ProtocolSide(TextProtocol, 1)); }
void RawEchoPingPong(benchmark::State& state) { Counted(state, RawSide(1)); }
void ProtocolWindow32(benchmark::State& state) { Counted(state, ProtocolSide(TextProtocol, 32)); }
void RawEchoWindow32(benchmark::State& state) { Counted(state, RawSide(32)); }

BENCHMARK(ProtocolPingPong)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(RawEchoPingPong)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(ProtocolWindow32)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(RawEchoWindow32)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  bench::TakeNumberOptions(argc, argv, {{"--frames=", &gFrames}, {"--rounds=", &gRounds}});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  struct Goal {
    const char* what;
    Side work, reference;
  };
  const Goal goals[] = {
      {"(a) one frame at a time, text", ProtocolSide(TextProtocol, 1), RawSide(1)},
      {"(b) 32 frames in flight, text", ProtocolSide(TextProtocol, 32), RawSide(32)},
      {"(c) 32 frames in flight, byte arrays", ProtocolSide(BytesProtocol, 32), RawSide(32)},
  };
  std::printf("%d frames of %zu payload bytes (%zu on the wire) per round; frames per second of the protocol over "
              "the raw echo's, fastest of %d alternating rounds\n",
              gFrames, kPayload.size(), kPayload.size() + 49, gRounds);
  for (const auto& g : goals) {
    const bench::Paired best = bench::PairedRounds(g.work, g.reference, gRounds);
    const double ratio = best.reference / best.work;
    std::printf("%-40s %6.2f (goal: at least 0.8; %.1f ms / %.1f ms)%s\n", g.what, ratio, best.work * 1e3,
                best.reference * 1e3, ratio >= 0.8 ? "" : "  MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
