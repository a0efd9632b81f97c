#include "Host/Live/SessionFront.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <netinet/in.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Host/Live/tests/LiveClient.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/EventLoop.h"
#include "testing/QorTesting.h"
#include "testing/ScopedEnv.h"

namespace qor::live::test {
namespace {

namespace fs = std::filesystem;

// What a session's worker listens with, played by the test: it answers every request on the
// session's socket with "ok", or keeps it unanswered (a worker that was stopped).
class FakeWorker {
 public:
  FakeWorker(const std::string& path, bool answers) : answers_(answers) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un at{};
    at.sun_family = AF_UNIX;
    path.copy(at.sun_path, sizeof at.sun_path - 1);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    EXPECT_EQ(::listen(fd_, 16), 0);
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeWorker() {
    stop_ = true;
    thread_.join();
    for (int c : held_) ::close(c);
    ::close(fd_);
  }
  int Requests() const { return requests_; }

 private:
  void Serve() {
    // Bounded by the test's life: every turn waits at most 20 ms.
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) != 1) continue;
      const int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      ++requests_;
      std::string head;
      char buf[4096];
      for (int turn = 0; turn < 100 && head.find("\r\n\r\n") == std::string::npos; ++turn) {
        pollfd q{c, POLLIN, 0};
        if (::poll(&q, 1, 20) != 1) continue;
        const ssize_t n = ::read(c, buf, sizeof buf);
        if (n <= 0) break;
        head.append(buf, static_cast<size_t>(n));
      }
      if (!answers_) {
        held_.push_back(c);
        continue;
      }
      const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
      EXPECT_EQ(::write(c, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
      ::close(c);
    }
  }

  bool answers_;
  int fd_ = -1;
  std::vector<int> held_;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

// A front in a temporary folder of the test's own (TMPDIR), on a thread of its own; its
// workers are shell scripts, and the test plays their sockets where it needs them.
class SessionFrontTest : public ::testing::Test {
 protected:
  SessionFrontTest() { Clock::UseSystem(); }
  ~SessionFrontTest() override {
    if (front) {
      front->Stop();
      runner.join();
    }
    front.reset();
    workers.clear();
  }

  // Starts a front whose workers run script (in their folder, FOLDER in the script), answered
  // by a FakeWorker on their socket when listen says so.
  void Start(SessionFront::Options options, const std::string& script, bool listen = false, bool answers = true) {
    options.Worker = [this, script, listen, answers](int, const std::string& folder) {
      if (listen) workers.push_back(std::make_unique<FakeWorker>(SessionFront::Socket(folder), answers));
      return std::vector<std::string>{"/bin/sh", "-c", "FOLDER='" + folder + "'; " + script};
    };
    front = std::make_unique<SessionFront>(std::move(options), said);
    runner = std::thread([this] { front->Run(); });
  }
  std::string Entry() const {
    const std::string url = front->Url();
    return url.substr(url.find("/?token="));
  }
  LiveClient Client() { return LiveClient(loop, front->Port()); }
  // A GET of target; answers its status and, for a redirect, the session's token.
  int Get(const std::string& target, std::string* token = nullptr, std::string* body = nullptr) {
    LiveClient client = Client();
    const HttpResponse r = client.Get(target);
    if (token) {
      const std::string location(r[http::field::location]);
      *token = location.substr(location.find('=') + 1);
    }
    if (body) *body = r.body();
    return r.result_int();
  }
  // Asks /ended until the session ended (five seconds at most); its reason, or "".
  std::string EndedReason(const std::string& token) {
    for (int turn = 0; turn < 250; ++turn) {
      std::string body;
      if (Get("/ended?token=" + token, nullptr, &body) == 200) return body;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "";
  }

  qor::test::TempFolder temp;
  // Put back after the destructor has stopped the front, before temp goes.
  qor::test::ScopedEnv tmpdir{"TMPDIR", temp.path().string()};
  EventLoop loop;
  std::ostringstream said;  // read once the front stopped
  std::vector<std::unique_ptr<FakeWorker>> workers;
  std::unique_ptr<SessionFront> front;
  std::thread runner;
};

constexpr const char* kReady = "echo ready >&3; exec sleep 30";

// An entry request whose browser never goes on to the session's address keeps its place only
// for the join time; a session a page joined goes on.
TEST_F(SessionFrontTest, ASessionNoPageJoinsEndsAndFreesItsPlace) {
  SessionFront::Options options;
  options.MaxSessions = 1;
  options.JoinTime = std::chrono::milliseconds(300);
  Start(std::move(options), kReady);
  std::string first;
  ASSERT_EQ(Get(Entry(), &first), 303);
  EXPECT_EQ(Get(Entry()), 503);  // its place is taken while it stands
  EXPECT_EQ(EndedReason(first), "{\"reason\":\"no page joined it within 300 ms\",\"entry\":\"" + Entry() + "\"}");
  std::string second;
  ASSERT_EQ(Get(Entry(), &second), 303);
  // A page's socket joins it (the worker here is a script, so the pass itself fails).
  LiveClient page = Client();
  HttpResponse refused;
  page.Open("/live?token=" + second, "http://127.0.0.1:" + std::to_string(front->Port()), &refused);
  EXPECT_EQ(refused.result_int(), 502);
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_EQ(Get("/ended?token=" + second), 404);  // it goes on
  front->Stop();
  runner.join();
  front.reset();
  EXPECT_NE(said.str().find("session 1: ended (no page joined it within 300 ms)"), std::string::npos) << said.str();
  EXPECT_NE(said.str().find("session 2: ended (its worker was killed (signal 15 SIGTERM))"), std::string::npos) << said.str();
}

// A connection to the front on loopback, spoken by hand, every wait bounded.
class RawConnection {
 public:
  explicit RawConnection(uint16_t port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  }
  ~RawConnection() { ::close(fd_); }
  void Send(const std::string& text) { EXPECT_EQ(::write(fd_, text.data(), text.size()), static_cast<ssize_t>(text.size())); }
  // What the front sends until it closes the connection (five seconds at most).
  std::string ReadAll() {
    std::string text;
    char buf[4096];
    for (int turn = 0; turn < 250; ++turn) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) != 1) continue;
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n <= 0) break;
      text.append(buf, static_cast<size_t>(n));
    }
    return text;
  }

 private:
  int fd_ = -1;
};

// Connections that show the front nothing cannot take its descriptors: past the bound the
// oldest of them is told 503 and closed, and the newest, a session's request, is served.
TEST_F(SessionFrontTest, ConnectionsThatShowNoTokenAreBoundedAndTheOldestToldTheFrontIsBusy) {
  SessionFront::Options options;
  options.MaxWaiting = 4;
  Start(std::move(options), kReady, true);
  EXPECT_EQ(front->MaxWaiting(), 4);
  std::string token;
  ASSERT_EQ(Get(Entry(), &token), 303);
  std::vector<std::unique_ptr<RawConnection>> idle;
  for (int i = 0; i < 4; ++i) {
    idle.push_back(std::make_unique<RawConnection>(front->Port()));
    // The front takes each in before the next comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  RawConnection late(front->Port());
  const std::string busy = idle[0]->ReadAll();
  EXPECT_EQ(busy.substr(0, busy.find("\r\n")), "HTTP/1.1 503 Service Unavailable");
  EXPECT_NE(busy.find("the server is busy: too many connections wait to be served. Try again later."), std::string::npos);
  late.Send("GET /?token=" + token + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(front->Port()) + "\r\n\r\n");
  const std::string served = late.ReadAll();
  EXPECT_EQ(served.substr(0, served.find("\r\n")), "HTTP/1.1 200 OK");
  EXPECT_EQ(served.substr(served.size() - 2), "ok");
}

// A worker that takes no request (stopped, say) has its requests answered in time by the front.
TEST_F(SessionFrontTest, ARequestAWorkerDoesNotAnswerIsAnswered504InTime) {
  SessionFront::Options options;
  options.AnswerTime = std::chrono::milliseconds(300);
  Start(std::move(options), kReady, true, false);
  std::string token;
  ASSERT_EQ(Get(Entry(), &token), 303);
  const auto before = std::chrono::steady_clock::now();
  std::string body;
  EXPECT_EQ(Get("/render/1.png?token=" + token, nullptr, &body), 504);
  EXPECT_EQ(body, "the session's worker did not answer in time\n");
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(4));
  EXPECT_EQ(workers.at(0)->Requests(), 1);
}

// What a worker says of its end is its session's reason even when the signal of its end comes
// first (here its last line comes from a process it started, a moment after it ended).
TEST_F(SessionFrontTest, AWorkersLastWordIsItsReasonWhateverComesFirst) {
  Start({}, "(sleep 0.3; echo 'ended it ran out of memory' >&3) & echo ready >&3; sleep 0.1; exit 3");
  std::string token;
  ASSERT_EQ(Get(Entry(), &token), 303);
  EXPECT_EQ(EndedReason(token), "{\"reason\":\"it ran out of memory\",\"entry\":\"" + Entry() + "\"}");
}

// One person cannot take the front's descriptors either: a session's connections passed at
// once are bounded, and one more is told so.
TEST_F(SessionFrontTest, ASessionsConnectionsAtOnceAreBounded) {
  Start({}, kReady, true, false);
  std::string token;
  ASSERT_EQ(Get(Entry(), &token), 303);
  const std::string request = "GET /?token=" + token + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(front->Port()) + "\r\n\r\n";
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 16; ++i) {
    held.push_back(std::make_unique<RawConnection>(front->Port()));
    held.back()->Send(request);
  }
  for (int turn = 0; turn < 250 && workers.at(0)->Requests() < 16; ++turn)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(workers.at(0)->Requests(), 16);
  RawConnection one(front->Port());
  one.Send(request);
  const std::string refused = one.ReadAll();
  EXPECT_EQ(refused.substr(0, refused.find("\r\n")), "HTTP/1.1 503 Service Unavailable");
  EXPECT_NE(refused.find("too many connections of this session at once (at most 16)"), std::string::npos);
  EXPECT_EQ(workers.at(0)->Requests(), 16);
}

// The worker reads its token and the entry address on descriptor 4; neither is in its
// environment, which any process of the user may read. Its address space has the ceiling.
TEST_F(SessionFrontTest, AWorkerIsHandedItsTokenOnADescriptorAndStartsUnderItsCeiling) {
  SessionFront::Options options;
  options.WorkerMemory = 300ull << 20;
  Start(std::move(options),
        "read t <&4; read e <&4; echo \"$t $e\" > \"$FOLDER/handed\"; "
        "tr '\\0' '\\n' </proc/$$/environ | grep -c \"QOR_SESSION\\|$t\" > \"$FOLDER/environ\"; "
        "ulimit -v > \"$FOLDER/limit\"; " + std::string(kReady));
  std::string token;
  ASSERT_EQ(Get(Entry(), &token), 303);
  fs::path session;
  for (const auto& e : fs::recursive_directory_iterator(temp.path()))
    if (e.path().filename() == "handed") session = e.path().parent_path();
  ASSERT_FALSE(session.empty());
  const auto read = [&](const char* name) {
    std::ifstream in(session / name);
    std::string line;
    std::getline(in, line);
    return line;
  };
  EXPECT_EQ(read("handed"), token + " " + Entry());
  EXPECT_EQ(read("environ"), "0");
  EXPECT_EQ(read("limit"), std::to_string(300 << 10));
}

// A front that starts removes the folders (and sockets) of fronts that were killed, and nothing
// else: not a live front's, not one whose front is still making it, not a link's or what it
// leads to, not a folder it did not make.
TEST_F(SessionFrontTest, RemovesTheFoldersOfFrontsNoLongerRunningOnly) {
  const auto make = [&](const std::string& name, const char* lock) {
    fs::create_directories(temp.path() / name / "session-1");
    std::ofstream(temp.path() / name / "session-1" / "live.sock") << "";
    if (lock) std::ofstream(temp.path() / name / "front.lock") << lock;
  };
  make("qorhost-serve-killed", "4242\n");
  make("qorhost-serve-alive", "4243\n");
  make("qorhost-serve-making", "");
  make("qorhost-serve-older", nullptr);
  make("elsewhere", "4244\n");
  fs::create_symlink(temp.path() / "elsewhere", temp.path() / "qorhost-serve-link");
  // A live front holds its lock.
  const int held = ::open((temp.path() / "qorhost-serve-alive" / "front.lock").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

  Start({}, kReady);
  EXPECT_FALSE(fs::exists(temp.path() / "qorhost-serve-killed"));
  for (const char* kept : {"qorhost-serve-alive", "qorhost-serve-making", "qorhost-serve-older", "elsewhere"})
    EXPECT_TRUE(fs::exists(temp.path() / kept / "session-1" / "live.sock")) << kept;
  EXPECT_TRUE(fs::is_symlink(temp.path() / "qorhost-serve-link"));
  ::close(held);

  // The front's own folder is claimed: another front leaves it while it runs.
  SessionFront::Options other;
  other.Worker = [](int, const std::string&) { return std::vector<std::string>{"/bin/true"}; };
  std::ostringstream otherSaid;
  SessionFront second(std::move(other), otherSaid);
  EXPECT_NE(otherSaid.str().find("qorhost-serve-alive, left by a front that no longer runs"), std::string::npos)
      << otherSaid.str();
  int fronts = 0;
  for (const auto& e : fs::directory_iterator(temp.path()))
    if (fs::exists(e.path() / "front.lock") && !fs::is_symlink(e.path()) && e.path().filename() != "elsewhere" &&
        e.path().filename() != "qorhost-serve-making")
      ++fronts;
  EXPECT_EQ(fronts, 2);  // the two that run
}

// The front takes as many descriptors as the system lets it, and bounds the waiting connections
// by what is left once the live sessions' are kept.
TEST_F(SessionFrontTest, RaisesItsDescriptorLimitToTheHardOne) {
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
  rlimit lowered = before;
  lowered.rlim_cur = std::min<rlim_t>(before.rlim_max, 600);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
  Start({}, kReady);
  rlimit now{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &now), 0);
  EXPECT_EQ(now.rlim_cur, before.rlim_max);
  const long room = (static_cast<long>(std::min<rlim_t>(now.rlim_cur, 1 << 20)) - 64 - 8 * 33) / 2;
  EXPECT_EQ(front->MaxWaiting(), std::clamp<long>(room, 16, 1024));
  ::setrlimit(RLIMIT_NOFILE, &before);
}

}  // namespace
}  // namespace qor::live::test
