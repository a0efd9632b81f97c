// Frames per second through the protocol's client and server on loopback, beside a raw TCP
// echo of the same frame bytes in the same run. Both run on one thread: the protocol with a
// non-blocking QorAppProtClient and an accepted connection of a QorAppProtServer that sends
// every packet back from its Receive event; the reference with two bare non-blocking sockets
// under poll, the echo side writing back what each read brings (one send a read), the client
// side checking every byte that came back against the frames it sent and sending as many new
// frames as whole ones came back, together in one send (as the protocol's sends from a Receive
// handler leave together). Both sides count the frames and bytes that came back intact; a run
// whose two sides disagree prints its goals MISSED. Each side keeps a window of frames in flight:
//   (a) one frame at a time (each frame's round trip counts), payloads handed over as text;
//   (b) 32 frames in flight, as text;
//   (c) 32 frames in flight, as byte arrays (the default hand-over).
//   (d) 10, 100 and 1,000 clients at once (--crowd=N sets the largest count, 1000), each with
//       one frame in flight, sending its share of the round's frames and reading each answer,
//       against as many raw socket pairs echoing under one poll; printed with the time per
//       frame at each count (goal: the largest count's no more than twice the 10 clients').
// The ratio is the protocol's frames per second over the raw echo's (goal: at least 0.8), from
// rounds in which the two take turns, the fastest of each counting (--rounds=N, 30 by default);
// --frames=N sets the frames per round (20000); --only=LETTERS runs only the goals it names
// (--only=bc: (b) and (c)). Every address is on loopback, and every wait is bounded: a round
// that stalls ends the run with a message.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppProtocol/QorAppProtServer.h"
#include "bench/AlternatingRounds.h"
#include "bench/Goal.h"

namespace {

using namespace qor;

int gFrames = 20000;
int gRounds = 30;
int gCrowd = 1000;
const std::string kPayload(100, 'p');
// What the protocol's clients send, kept as the raw side keeps its frame.
const Variant kPayloadValue(kPayload);

[[noreturn]] void Die(const char* what) {
  std::fprintf(stderr, "bench_protocol: %s\n", what);
  std::exit(1);
}

// What came back to a side's client ends in one round: whole frames, their bytes on the wire,
// and whether every one was the frame sent.
struct Returned {
  int frames = 0;
  int64_t bytes = 0;
  bool intact = true;
  bool operator==(const Returned&) const = default;
};

// Counts a payload the protocol handed back (its frame's bytes on the wire) and checks it: a
// text as a text, a byte array held as bytes by its bytes (as the raw side compares what came
// back), and element by element as Byte Variants when it holds Variants, and for the first
// frame of each round whatever it holds (so the elements' reading is checked too).
void Count(Returned& r, const Variant& data, int32_t type, const std::string& tag) {
  size_t size = 0;
  if (type == qoraprdString) {
    size = data.AsString().size();
    if (data.AsString() != kPayload) r.intact = false;
  } else if (const VariantArray& array = data.AsArray(); array.HoldsBytes() && r.frames > 0) {
    size = array.Count();
    if (array.Bytes() != kPayload) r.intact = false;
  } else {
    const auto& items = array.Items();
    size = items.size();
    if (size != kPayload.size()) r.intact = false;
    for (size_t i = 0; i < items.size() && r.intact; ++i) {
      const auto* b = std::get_if<uint8_t>(&items[i].storage());
      if (!b || *b != static_cast<uint8_t>(kPayload[i])) r.intact = false;
    }
  }
  ++r.frames;
  r.bytes += static_cast<int64_t>(size + tag.size()) + ProtPacket::kOverhead;
}

// Counts bytes that came back to a raw client end and checks them against the frame it sends
// over and over; at is where in a frame the first of them belongs. Answers how many frames
// they completed.
int CountEcho(Returned& r, const std::string& frame, const char* p, size_t n, size_t& at) {
  int whole = 0;
  r.bytes += static_cast<int64_t>(n);
  while (n > 0) {
    const size_t k = std::min(n, frame.size() - at);
    if (std::memcmp(p, frame.data() + at, k) != 0) r.intact = false;
    p += k, n -= k, at += k;
    if (at == frame.size()) at = 0, ++whole;
  }
  r.frames += whole;
  return whole;
}

// Both sides' results of every round agree; a disagreement is kept for the goal's verdict.
struct Agreement {
  Returned work, reference;
  bool same = true;
  void Check() {
    if (!(work == reference) || !work.intact || work.frames == 0) same = false;
  }
};

// ---- the protocol -------------------------------------------------------------------------

struct Protocol {
  EventLoop loop;
  QorAppProtServer server{loop};
  std::shared_ptr<QorAppProtClient> accepted;
  std::shared_ptr<QorAppProtClient> client = std::make_shared<QorAppProtClient>(loop);
  int sent = 0, frames = 0;
  Returned back;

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
    client->Events.Receive.Connect([this](const Variant& d, int32_t type, const std::string& tag) {
      Count(back, d, type, tag);
      if (sent < frames) Send();
    });
    server.Listen(0, "127.0.0.1");
    client->Connect("127.0.0.1", server.CurrentPort());
    if (!loop.RunUntil([this] { return client->IsConnected() && accepted && accepted->IsConnected(); }, 5000))
      Die("the protocol client did not connect");
  }
  void Send() {
    ++sent;
    client->Send(kPayloadValue);
  }
  void Run(int window) {
    sent = 0;
    back = {};
    frames = gFrames;
    for (int i = 0; i < window && sent < frames; ++i) Send();
    if (!loop.RunUntil([this] { return back.frames == frames; }, 60000)) Die("the protocol lost frames");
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

// A socket listening on a loopback port of the system's choosing.
int Listener(int backlog) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener, backlog) != 0)
    Die("no listening socket");
  return listener;
}

// Sockets that connect to a listening loopback socket (accepted one by one, so that the
// backlog never overflows), as non-blocking pairs without delay.
void Connect(int listener, int& client, int& accepted) {
  sockaddr_in a{};
  socklen_t length = sizeof a;
  if (::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length) != 0) Die("no listening address");
  client = ::socket(AF_INET, SOCK_STREAM, 0);
  if (client < 0 || ::connect(client, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) Die("no raw connection");
  accepted = ::accept(listener, nullptr, nullptr);
  if (accepted < 0) Die("no raw connection accepted");
  for (int fd : {client, accepted}) {
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
}

struct RawEcho {
  int client = -1, echo = -1;
  std::string frame = ProtPacket::Frame(Variant(kPayload), "", 0, 0);
  std::string burst;  // as many frames as a window holds, for one send
  std::string buffer = std::string(64 * 1024, '\0');
  Returned back;

  RawEcho() {
    const int listener = Listener(1);
    Connect(listener, client, echo);
    ::close(listener);
  }
  static void SendAll(int fd, const char* p, size_t n) {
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
  // Sends the next count frames in one send.
  void SendFrames(int count) {
    for (size_t need = static_cast<size_t>(count) * frame.size(); burst.size() < need;) burst += frame;
    SendAll(client, burst.data(), static_cast<size_t>(count) * frame.size());
  }
  void Run(int window) {
    int sent = std::min(window, gFrames);
    size_t at = 0;
    back = {};
    SendFrames(sent);
    while (back.frames < gFrames) {
      pollfd fds[2] = {{client, POLLIN, 0}, {echo, POLLIN, 0}};
      if (::poll(fds, 2, 5000) <= 0) Die("the raw echo stalled");
      if (fds[1].revents & POLLIN) {
        const ssize_t n = ::recv(echo, buffer.data(), buffer.size(), 0);
        if (n > 0) SendAll(echo, buffer.data(), static_cast<size_t>(n));
      }
      if (fds[0].revents & POLLIN) {
        const ssize_t n = ::recv(client, buffer.data(), buffer.size(), 0);
        if (n <= 0) continue;
        const int more = std::min(CountEcho(back, frame, buffer.data(), static_cast<size_t>(n), at), gFrames - sent);
        if (more > 0) SendFrames(more), sent += more;
      }
    }
  }
};

RawEcho& Raw() {
  static RawEcho r;
  return r;
}

// ---- many clients at once ------------------------------------------------------------------

// The frames each of n clients sends in a round: the round's frames shared out, one at least.
int Share(int n) { return std::max(1, gFrames / n); }

// n protocol clients of one server, all on one event loop.
struct ProtocolCrowd {
  EventLoop loop;
  QorAppProtServer server{loop};
  std::vector<std::shared_ptr<QorAppProtClient>> accepted, clients;
  std::vector<int> sent;
  int share = 1;
  Returned back;

  explicit ProtocolCrowd(int n) : sent(static_cast<size_t>(n)) {
    QorAppProtSettings settings;
    settings.MaxConnections = n + 10;
    server.SetSettings(settings);
    server.SetDataReturn(qorapdrString);
    server.Events.NewConnection.Connect([this](const std::shared_ptr<QorAppProtClient>& c) {
      accepted.push_back(c);
      QorAppProtClient* raw = c.get();
      c->Events.Receive.Connect([raw](const Variant& d, int32_t, const std::string& tag) { raw->Send(d, tag); });
    });
    server.Listen(0, "127.0.0.1");
    for (int i = 0; i < n; ++i) {
      auto c = std::make_shared<QorAppProtClient>(loop);
      c->SetSettings(settings);
      c->SetDataReturn(qorapdrString);
      QorAppProtClient* raw = c.get();
      c->Events.Receive.Connect([this, raw, i](const Variant& d, int32_t type, const std::string& tag) {
        Count(back, d, type, tag);
        if (sent[static_cast<size_t>(i)] < share) ++sent[static_cast<size_t>(i)], raw->Send(kPayloadValue);
      });
      c->Connect("127.0.0.1", server.CurrentPort());
      clients.push_back(std::move(c));
    }
    if (!loop.RunUntil([this, n] {
          if (static_cast<int>(accepted.size()) < n) return false;
          for (const auto& c : clients)
            if (!c->IsConnected()) return false;
          return true;
        }, 30000))
      Die("the protocol's clients did not all connect");
  }
  void Run() {
    share = Share(static_cast<int>(clients.size()));
    back = {};
    for (size_t i = 0; i < clients.size(); ++i) sent[i] = 1, clients[i]->Send(kPayloadValue);
    const int frames = share * static_cast<int>(clients.size());
    if (!loop.RunUntil([this, frames] { return back.frames == frames; }, 60000))
      Die("the protocol's clients lost frames");
  }
};

// n raw socket pairs under one poll: the echo ends write back what they read, the client ends
// check what came back and send the next frame for each whole one.
struct RawCrowd {
  std::vector<pollfd> fds;  // client, echo, client, echo, ...
  std::vector<int> sent;
  std::vector<size_t> partial;
  Returned back;
  std::string frame = ProtPacket::Frame(Variant(kPayload), "", 0, 0);
  std::string buffer = std::string(64 * 1024, '\0');

  explicit RawCrowd(int n) : sent(static_cast<size_t>(n)), partial(static_cast<size_t>(n)) {
    const int listener = Listener(16);
    for (int i = 0; i < n; ++i) {
      int client = -1, echo = -1;
      Connect(listener, client, echo);
      fds.push_back({client, POLLIN, 0});
      fds.push_back({echo, POLLIN, 0});
    }
    ::close(listener);
  }
  ~RawCrowd() {
    for (const pollfd& p : fds) ::close(p.fd);
  }
  void Run() {
    const int share = Share(static_cast<int>(sent.size()));
    const int frames = share * static_cast<int>(sent.size());
    back = {};
    for (size_t i = 0; i < sent.size(); ++i) {
      sent[i] = 1, partial[i] = 0;
      RawEcho::SendAll(fds[2 * i].fd, frame.data(), frame.size());
    }
    while (back.frames < frames) {
      if (::poll(fds.data(), fds.size(), 5000) <= 0) Die("the raw crowd stalled");
      for (size_t k = 0; k < fds.size(); ++k) {
        if (!(fds[k].revents & POLLIN)) continue;
        const ssize_t n = ::recv(fds[k].fd, buffer.data(), buffer.size(), 0);
        if (n <= 0) continue;
        if (k % 2 == 1) {
          RawEcho::SendAll(fds[k].fd, buffer.data(), static_cast<size_t>(n));
          continue;
        }
        const size_t i = k / 2;
        const int more = std::min(CountEcho(back, frame, buffer.data(), static_cast<size_t>(n), partial[i]), share - sent[i]);
        for (int j = 0; j < more; ++j) ++sent[i], RawEcho::SendAll(fds[k].fd, frame.data(), frame.size());
      }
    }
  }
};

// Room for two descriptors a client (its end and the server's) and some to spare.
void RaiseDescriptorLimit(int clients) {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  const rlim_t want = static_cast<rlim_t>(4 * clients + 200);
  if (files.rlim_cur < want) {
    files.rlim_cur = std::min(files.rlim_max, want);
    setrlimit(RLIMIT_NOFILE, &files);
  }
}

// The crowds' ratios and times per frame, each count's two sides in alternating rounds.
void RunCrowds() {
  RaiseDescriptorLimit(gCrowd);
  std::vector<int> counts;
  for (int n : {10, 100, 1000})
    if (n < gCrowd) counts.push_back(n);
  counts.push_back(gCrowd);
  double first = 0, last = 0;
  for (int n : counts) {
    auto protocol = std::make_unique<ProtocolCrowd>(n);
    auto raw = std::make_unique<RawCrowd>(n);
    Agreement agreement;
    const bench::Paired best = bench::PairedRounds(
        bench::Side{.run = [&] { protocol->Run(); }, .finish = [&] { agreement.work = protocol->back; }},
        bench::Side{.run = [&] { raw->Run(); }, .finish = [&] { agreement.reference = raw->back, agreement.Check(); }},
        gRounds);
    const double frames = static_cast<double>(Share(n)) * n;
    const double ratio = best.reference / best.work;
    const double perFrame = best.work / frames * 1e6;
    if (first == 0) first = perFrame;
    last = perFrame;
    char what[64], detail[64];
    std::snprintf(what, sizeof what, "(d) %d clients, %d frames each", n, Share(n));
    std::snprintf(detail, sizeof detail, "%.2f us / %.2f us a frame", perFrame, best.reference / frames * 1e6);
    // The goal is the full crowd's; the smaller crowds show how the share moves towards it.
    if (n == gCrowd)
      bench::Goal(what, ratio, bench::Relation::AtLeast, 0.8, agreement.same, detail);
    else
      std::printf("%s: %.2f (%s)%s\n", what, ratio, detail, agreement.same ? "" : " MISSED: the sides' frames differ");
  }
  const double growth = last / first;
  bench::Goal("(d) time per frame at " + std::to_string(counts.back()) + " clients over " +
                  std::to_string(counts.front()) + " clients'",
              growth, bench::Relation::AtMost, 2);
}

// ---- rounds -------------------------------------------------------------------------------

using bench::Side;

Side ProtocolSide(Protocol& (*p)(), int window, Agreement* agreement = nullptr) {
  return Side{.run = [p, window] { p().Run(window); },
              .finish = [p, agreement] {
                if (agreement) agreement->work = p().back;
              }};
}
Side RawSide(int window, Agreement* agreement = nullptr) {
  return Side{.run = [window] { Raw().Run(window); },
              .finish = [agreement] {
                if (agreement) agreement->reference = Raw().back, agreement->Check();
              }};
}

void Counted(benchmark::State& state, const Side& side) {
  bench::RunSide(state, side);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(gFrames) * state.iterations(),
                                                  benchmark::Counter::kIsRate);
}

void ProtocolPingPong(benchmark::State& state) { Counted(state, ProtocolSide(TextProtocol, 1)); }
void RawEchoPingPong(benchmark::State& state) { Counted(state, RawSide(1)); }
void ProtocolWindow32(benchmark::State& state) { Counted(state, ProtocolSide(TextProtocol, 32)); }
void ProtocolWindow32Bytes(benchmark::State& state) { Counted(state, ProtocolSide(BytesProtocol, 32)); }
void RawEchoWindow32(benchmark::State& state) { Counted(state, RawSide(32)); }

BENCHMARK(ProtocolPingPong)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(RawEchoPingPong)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(ProtocolWindow32)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(ProtocolWindow32Bytes)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(RawEchoWindow32)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The goals --only names ("abcd" when it is not given), taken out of the arguments.
std::string TakeOnly(int& argc, char** argv) {
  std::string only = "abcd";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--only=", 7) != 0) continue;
    only = argv[i] + 7;
    std::memmove(argv + i, argv + i + 1, sizeof(char*) * static_cast<size_t>(argc - i));
    --argc, --i;
  }
  return only;
}

}  // namespace

int main(int argc, char** argv) {
  bench::TakeNumberOptions(argc, argv, {{"--frames=", &gFrames}, {"--rounds=", &gRounds}, {"--crowd=", &gCrowd}});
  const std::string only = TakeOnly(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  struct Goal {
    char letter;
    const char* what;
    Protocol& (*protocol)();
    int window;
  };
  const Goal goals[] = {
      {'a', "(a) one frame at a time, text", TextProtocol, 1},
      {'b', "(b) 32 frames in flight, text", TextProtocol, 32},
      {'c', "(c) 32 frames in flight, byte arrays", BytesProtocol, 32},
  };
  std::printf("%d frames of %zu payload bytes (%zu on the wire) per round; frames per second of the protocol over "
              "the raw echo's, fastest of %d alternating rounds\n",
              gFrames, kPayload.size(), kPayload.size() + 49, gRounds);
  for (const auto& g : goals) {
    if (only.find(g.letter) == std::string::npos) continue;
    Agreement agreement;
    const bench::Paired best = bench::PairedRounds(ProtocolSide(g.protocol, g.window, &agreement),
                                                   RawSide(g.window, &agreement), gRounds);
    const double ratio = best.reference / best.work;
    bench::Goal(g.what, ratio, bench::Relation::AtLeast, 0.8, agreement.same,
                bench::Milliseconds(best.work, best.reference));
  }
  if (only.find('d') != std::string::npos) RunCrowds();
  benchmark::Shutdown();
  return 0;
}
