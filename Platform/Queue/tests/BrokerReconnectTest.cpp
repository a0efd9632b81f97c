// The broker queue through a broker that goes away, on loopback: a relay of the test's own
// stands between the queue and the private broker, and cuts every connection (a broker
// killed: the peer resets) or holds every byte (a partition: nothing comes back). Each wait
// is bounded, a queue that lost its broker raises at once meanwhile, takes up its queue again
// by itself once the broker answers, and no message a Send returned on is lost. The relay
// can also slow the link (every byte held a while each way), which shows what a round trip
// to the broker costs a sender: one per Send on its own, one for a whole SendBatch.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Queue/Queue.h"
#include "Platform/Queue/SendBatch.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Guid.h"
#include "testing/QorQueueTesting.h"

namespace qor::queue {
namespace {

// A TCP relay from a loopback port to the broker's, on a thread of its own.
class Relay {
 public:
  // Pass: both ways; Hold: neither way; Forward: what the client sends goes on, what the
  // broker answers waits in its socket (a broker that took the messages and died before it
  // could confirm them, once the link is cut).
  enum class Mode { Pass, Hold, Forward };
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
    held_.clear();
  }
  void SetMode(Mode mode) { mode_ = mode; }
  // Holds what comes from either side that long before passing it on (0: at once).
  void SetDelayMs(int ms) { delayMs_ = ms; }

 private:
  using Clock = std::chrono::steady_clock;
  struct Held {
    Clock::time_point due;
    int to;
    std::string bytes;
  };
  // Passes on what is due, in the order it came.
  void PassDue() {
    while (!held_.empty() && held_.front().due <= Clock::now()) {
      Held& h = held_.front();
      for (auto [a, b] : pairs_)
        if (h.to == a || h.to == b) ::send(h.to, h.bytes.data(), h.bytes.size(), MSG_NOSIGNAL);
      held_.pop_front();
    }
  }
  void Run() {
    while (!stop_) {
      std::vector<pollfd> fds{{listener_, POLLIN, 0}};
      int waitMs = 20;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        PassDue();
        if (!held_.empty())
          waitMs = static_cast<int>(std::clamp<int64_t>(
              std::chrono::duration_cast<std::chrono::milliseconds>(held_.front().due - Clock::now()).count() + 1, 1, 20));
        for (auto [a, b] : pairs_) {
          if (mode_ != Mode::Hold) fds.push_back({a, POLLIN, 0});
          if (mode_ == Mode::Pass) fds.push_back({b, POLLIN, 0});
        }
      }
      if (::poll(fds.data(), fds.size(), waitMs) <= 0) continue;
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
          if (n > 0 && delayMs_ > 0) {
            held_.push_back({Clock::now() + std::chrono::milliseconds(delayMs_), to, std::string(buffer, static_cast<size_t>(n))});
            break;
          }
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
  std::atomic<int> delayMs_{0};
  std::deque<Held> held_;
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

// Sends the texts, each joining batch.
void SendJoined(Queue& q, SendBatch& batch, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    SendBatch::Joiner join(batch);
    q.Send(text, "&HOST_reader");
    EXPECT_TRUE(join.Joined()) << text;
  }
}

std::vector<std::string> Texts(const std::string& stem, int n) {
  std::vector<std::string> texts;
  for (int i = 0; i < n; ++i) texts.push_back("<" + stem + std::to_string(i) + "/>");
  return texts;
}

TEST_F(BrokerReconnectTest, BatchWaitsOneRoundTripForAllItsConfirmations) {
  auto reader = Make("SubsystemQueue", "reader");
  auto sender = Make("SubMsgQueue");
  sender->Send("<warm/>", "&HOST_reader");  // the connection is made before the link slows
  constexpr int kDelayMs = 100;  // each way: a round trip to the broker is 200 ms
  constexpr int kCount = 8;
  relay->SetDelayMs(kDelayMs);
  const auto alone = std::chrono::steady_clock::now();
  for (const std::string& text : Texts("alone", kCount)) sender->Send(text, "&HOST_reader");
  const int64_t aloneMs = Ms(alone);
  EXPECT_GE(aloneMs, kCount * 2 * kDelayMs) << "a Send returned before its confirmation could have come";

  SendBatch batch;
  const auto together = std::chrono::steady_clock::now();
  SendJoined(*sender, batch, Texts("batched", kCount));
  // A Send on its own meanwhile waits for its own confirmation, and settles the batch's
  // earlier ones that come with it.
  sender->Send("<between/>", "&HOST_reader");
  SendJoined(*sender, batch, Texts("late", 2));
  const std::vector<SendBatch::Outcome> outcomes = batch.Commit();
  const int64_t togetherMs = Ms(together);
  ASSERT_EQ(outcomes.size(), static_cast<size_t>(kCount + 2));
  for (const SendBatch::Outcome& o : outcomes) EXPECT_TRUE(o.Sent) << o.Why;
  // Two waits (the lone send's and the commit's), not one per message: well under the
  // kCount waits of the sends alone, measured in the same run on the same links (a wait per
  // message would be kCount + 3 of them).
  EXPECT_LT(togetherMs * 4, aloneMs * 3) << "alone " << aloneMs << " ms, together " << togetherMs << " ms";
  EXPECT_EQ(batch.Size(), 0u);
  relay->SetDelayMs(0);

  std::multiset<std::string> sent{"<warm/>", "<between/>"};
  for (const char* stem : {"alone", "batched"})
    for (const std::string& t : Texts(stem, kCount)) sent.insert(t);
  for (const std::string& t : Texts("late", 2)) sent.insert(t);
  EXPECT_EQ(ReadAll(*reader, sent.size(), 8000), sent);
}

TEST_F(BrokerReconnectTest, BatchTheBrokerDidNotConfirmFailsEveryMessage) {
  struct Fault {
    const char* name;
    Relay::Mode mode;
    bool cut;
    int64_t withinMs;  // the commit's bound: a wait without a confirmation, or a reset at once
  };
  // The killed broker took the messages but confirmed none before it went: a confirmation
  // that came back before the cut would rightly count as sent.
  const Fault faults[] = {{"partition", Relay::Mode::Hold, false, 5000},
                          {"broker killed", Relay::Mode::Forward, true, 3000}};
  auto reader = Make("SubsystemQueue", "reader");
  auto sender = Make("SubMsgQueue");
  std::multiset<std::string> confirmed;
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    SendBatch batch;
    ASSERT_TRUE(SendUntilTaken(*sender, "<before-" + std::string(f.name) + "/>", 10000));
    confirmed.insert("<before-" + std::string(f.name) + "/>");
    relay->SetMode(f.mode);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the relay's pass under way ends
    SendJoined(*sender, batch, Texts(f.mode == Relay::Mode::Hold ? "held" : "cut", 5));
    if (f.cut) relay->Cut();
    const auto commit = std::chrono::steady_clock::now();
    const std::vector<SendBatch::Outcome> outcomes = batch.Commit();
    EXPECT_LE(Ms(commit), f.withinMs);
    ASSERT_EQ(outcomes.size(), 5u);
    for (const SendBatch::Outcome& o : outcomes) {
      EXPECT_FALSE(o.Sent) << "reported sent without the broker's confirmation";
      EXPECT_FALSE(o.Why.empty());
    }
    relay->SetMode(Relay::Mode::Pass);
    relay->Cut();
    // The queue takes up its broker again; a batch after it is confirmed.
    ASSERT_TRUE(SendUntilTaken(*sender, "<after-" + std::string(f.name) + "/>", 10000));
    confirmed.insert("<after-" + std::string(f.name) + "/>");
    SendBatch next;
    SendJoined(*sender, next, {"<next-" + std::string(f.name) + "/>"});
    const std::vector<SendBatch::Outcome> again = next.Commit();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0].Sent) << again[0].Why;
    confirmed.insert("<next-" + std::string(f.name) + "/>");
  }
  // Every confirmed message arrives; the failed ones may arrive too (at least once), but
  // none the relay held back, since the broker never had it.
  const std::multiset<std::string> got = ReadAll(*reader, confirmed.size(), 8000);
  for (const std::string& c : confirmed) EXPECT_EQ(got.count(c), 1u) << c;
  for (const std::string& t : Texts("held", 5)) EXPECT_EQ(got.count(t), 0u) << t;
}

TEST_F(BrokerReconnectTest, PollSettlesWithoutWaitingAndFailsWhatOutlivesTheBound) {
  auto reader = Make("SubsystemQueue", "reader");
  auto sender = Make("SubMsgQueue");
  sender->Send("<warm/>", "&HOST_reader");
  constexpr int kDelayMs = 100;
  relay->SetDelayMs(kDelayMs);
  struct Case {
    const char* name;
    Relay::Mode mode;
    PendingSend::State settles;
    int64_t withinMs;
  };
  const Case cases[] = {{"slow link", Relay::Mode::Pass, PendingSend::State::Sent, 1500},
                        {"partition", Relay::Mode::Hold, PendingSend::State::Failed, 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    relay->SetMode(c.mode);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    SendBatch batch;
    std::vector<std::shared_ptr<PendingSend>> sends;
    for (const std::string& text : Texts(c.name[0] == 's' ? "polled" : "unpolled", 6)) {
      SendBatch::Joiner join(batch);
      sender->Send(text, "&HOST_reader");
      ASSERT_TRUE(join.Joined());
      sends.push_back(join.Sent());
    }
    const auto start = std::chrono::steady_clock::now();
    auto settled = [&] {
      for (const auto& s : sends)
        if (s->state == PendingSend::State::Waiting) return false;
      return true;
    };
    int64_t longestPollMs = 0;
    while (!settled() && Ms(start) < 10000) {
      const auto poll = std::chrono::steady_clock::now();
      batch.Poll();
      longestPollMs = std::max(longestPollMs, Ms(poll));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_LE(longestPollMs, 50) << "a poll waited for the broker";
    EXPECT_LE(Ms(start), c.withinMs);
    for (const auto& s : sends) EXPECT_EQ(s->state, c.settles) << s->why;
    EXPECT_EQ(batch.Size(), 0u);  // settled ones are let go
    relay->SetMode(Relay::Mode::Pass);
    relay->Cut();
    ASSERT_TRUE(SendUntilTaken(*sender, "<after/>", 10000));
  }
  relay->SetDelayMs(0);
}

}  // namespace
}  // namespace qor::queue
