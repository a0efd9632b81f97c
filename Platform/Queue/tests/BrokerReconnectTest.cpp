// The broker queue through a broker that goes away, on loopback: a relay of the test's own
// stands between the queue and the private broker, and cuts every connection (a broker
// killed: the peer resets) or holds every byte (a partition: nothing comes back). Each wait
// is bounded, a queue that lost its broker raises at once meanwhile, takes up its queue again
// by itself once the broker answers, and no message a Send returned on is lost.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "Platform/Queue/Queue.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Guid.h"
#include "testing/QorQueueTesting.h"

namespace qor::queue {
namespace {

// A TCP relay from a loopback port to the broker's, on a thread of its own.
class Relay {
 public:
  enum class Mode { Pass, Hold };
  explicit Relay(int target) : target_(target) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listener_, 16);
    socklen_t length = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &length);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~Relay() {
    stop_ = true;
    thread_.join();
    for (auto [a, b] : pairs_) ::close(a), ::close(b);
    ::close(listener_);
  }
  int Port() const { return port_; }
  // Every connection so far reset, as a killed broker's are.
  void Cut() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto [a, b] : pairs_) {
      linger l{1, 0};
      ::setsockopt(a, SOL_SOCKET, SO_LINGER, &l, sizeof l);
      ::close(a), ::close(b);
    }
    pairs_.clear();
  }
  void SetMode(Mode mode) { mode_ = mode; }

 private:
  void Run() {
    while (!stop_) {
      std::vector<pollfd> fds{{listener_, POLLIN, 0}};
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (mode_ == Mode::Pass)
          for (auto [a, b] : pairs_) fds.push_back({a, POLLIN, 0}), fds.push_back({b, POLLIN, 0});
      }
      if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      if (fds[0].revents & POLLIN) Accept();
      for (size_t i = 1; i < fds.size(); ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        for (size_t p = 0; p < pairs_.size(); ++p) {
          auto [a, b] = pairs_[p];
          if (fds[i].fd != a && fds[i].fd != b) continue;
          char buffer[65536];
          const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
          const int to = fds[i].fd == a ? b : a;
          if (n <= 0 || ::send(to, buffer, static_cast<size_t>(n), MSG_NOSIGNAL) != n) {
            ::close(a), ::close(b);
            pairs_.erase(pairs_.begin() + static_cast<long>(p));
          }
          break;
        }
      }
    }
  }
  void Accept() {
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    const int broker = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(target_));
    if (::connect(broker, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      ::close(client), ::close(broker);
      return;
    }
    pairs_.push_back({client, broker});
  }

  int target_, port_ = 0, listener_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<Mode> mode_{Mode::Pass};
  std::mutex mutex_;
  std::vector<std::pair<int, int>> pairs_;
  std::thread thread_;
};

class BrokerReconnectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QOR_SKIP_WITHOUT_BROKER(std::string("amqp"));
    relay = std::make_unique<Relay>(std::atoi(test::BrokerPort().c_str()));
    imp = "QorXMLQueueLib.QorAmqpImp;host=127.0.0.1;port=" + std::to_string(relay->Port()) + ";prefix=r" +
          NewGuidText().substr(0, 8);
  }
  std::unique_ptr<Queue> Make(const std::string& name, const std::string& session = {}) {
    auto q = std::make_unique<Queue>();
    q->SetImplementation(imp);
    q->SetQueueName(name);
    if (!session.empty()) q->SetSubQueueID(session);
    return q;
  }
  static int64_t Ms(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count();
  }
  // Sends text, repeating while the broker is away (at most limitMs); false when no Send
  // returned in that time. Each Send that raised must have raised 57 and quickly.
  static bool SendUntilTaken(Queue& q, const std::string& text, int64_t limitMs) {
    const auto start = std::chrono::steady_clock::now();
    while (Ms(start) < limitMs) {
      const auto attempt = std::chrono::steady_clock::now();
      try {
        q.Send(text, "&HOST_reader");
        return true;
      } catch (const Error& e) {
        EXPECT_EQ(e.Number(), err::DeviceIOError) << e.Description();
        EXPECT_LE(Ms(attempt), 5000) << "a Send waited on a broker that is away";
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // What the reader takes within limitMs, or until it has `expected` and a little longer
  // (for anything that would come twice).
  static std::multiset<std::string> ReadAll(Queue& q, size_t expected, int64_t limitMs) {
    std::multiset<std::string> got;
    const auto start = std::chrono::steady_clock::now();
    std::string text, sender, cls;
    std::optional<std::chrono::steady_clock::time_point> complete;
    while (Ms(start) < limitMs && (!complete || Ms(*complete) < 500)) {
      if (!complete && got.size() >= expected) complete = std::chrono::steady_clock::now();
      try {
        while (q.GetNextMessageText(text, sender, cls)) {
          got.insert(text);
          q.DisposeLastMessage(true);
        }
      } catch (const Error&) {
        // away: looked at again below
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return got;
  }

  std::unique_ptr<Relay> relay;
  std::string imp;
};

TEST_F(BrokerReconnectTest, EveryReturnedSendArrivesThroughCutsAndPartitions) {
  // What the broker does to the link, and for how long.
  struct Fault {
    const char* name;
    Relay::Mode mode;
    bool cut;
  };
  const Fault faults[] = {{"broker killed", Relay::Mode::Pass, true}, {"partition", Relay::Mode::Hold, false}};
  auto reader = Make("SubsystemQueue", "reader");
  auto sender = Make("SubMsgQueue");
  std::multiset<std::string> sent;
  int n = 0;
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    for (int i = 0; i < 3; ++i) {
      const std::string text = "<m" + std::to_string(++n) + "/>";
      ASSERT_TRUE(SendUntilTaken(*sender, text, 5000));
      sent.insert(text);
    }
    relay->SetMode(f.mode);
    if (f.cut) relay->Cut();
    // While it lasts, every Send and every look raises 57 within the bound, or (a Send that
    // raced the fault) returns: then its message must arrive too.
    const auto during = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) {
      const std::string text = "<a" + std::to_string(++n) + "/>";
      const auto attempt = std::chrono::steady_clock::now();
      try {
        sender->Send(text, "&HOST_reader");
        sent.insert(text);
      } catch (const Error& e) {
        EXPECT_EQ(e.Number(), err::DeviceIOError);
      }
      // At most two bounded waits: the confirmation, then the one retry's connect.
      EXPECT_LE(Ms(attempt), 5000);
    }
    std::string text, from, cls;
    const auto look = std::chrono::steady_clock::now();
    try {
      reader->MessageCount(3);
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), err::DeviceIOError);
    }
    EXPECT_LE(Ms(look), 3000);
    EXPECT_LE(Ms(during), 15000);
    relay->SetMode(Relay::Mode::Pass);
    relay->Cut();  // what was held is gone, as after a partition's TCP gave up
    // Back by itself, with no call but the usual ones.
    for (int i = 0; i < 3; ++i) {
      const std::string text = "<b" + std::to_string(++n) + "/>";
      ASSERT_TRUE(SendUntilTaken(*sender, text, 10000));
      sent.insert(text);
    }
  }
  const std::multiset<std::string> got = ReadAll(*reader, sent.size(), 8000);
  for (const std::string& s : sent) EXPECT_TRUE(got.count(s)) << s << " was sent and never arrived";
  for (const std::string& g : got) EXPECT_EQ(got.count(g), 1u) << g << " arrived twice with nothing cut meanwhile";
}

TEST_F(BrokerReconnectTest, HeldDeliveryComesAgainAfterTheLinkIsCutAndRemovedOneDoesNot) {
  auto reader = Make("SubsystemQueue", "holder");
  auto sender = Make("SubMsgQueue");
  sender->Send("<removed/>", "&HOST_holder");
  sender->Send("<held/>", "&HOST_holder");
  std::string text, from, cls;
  ASSERT_TRUE(reader->GetNextMessageText(text, from, cls));
  EXPECT_EQ(text, "<removed/>");
  reader->DisposeLastMessage(true);
  ASSERT_TRUE(reader->GetNextMessageText(text, from, cls));
  EXPECT_EQ(text, "<held/>");
  // An acknowledgement has no answer: a request on the same channel, answered after it, is
  // how the reader knows the removal reached the broker before the link goes.
  reader->MessageCount(3);
  relay->Cut();
  // The held one went with the connection: its removal fails (57) or finds nothing to do,
  // and either way the broker offers it again.
  try {
    reader->DisposeLastMessage(true);
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), err::DeviceIOError);
  }
  const std::multiset<std::string> got = ReadAll(*reader, 1, 5000);
  EXPECT_EQ(got, (std::multiset<std::string>{"<held/>"}));
}

}  // namespace
}  // namespace qor::queue
