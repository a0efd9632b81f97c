#include "Platform/Runtime/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Runtime/Error.h"

namespace qor {
namespace {

TEST(EventTest, HandlersRunInConnectionOrderAndByReferenceArgumentsReachTheRaiser) {
  Event<int&, bool&, const std::string&> ev;
  std::string log;
  ev.Connect([&](int& n, bool&, const std::string& s) { log += "A" + s; n += 1; });
  ev.Connect([&](int& n, bool& cancel, const std::string&) { log += "B" + std::to_string(n); cancel = true; n *= 10; });
  ev.Connect([&](int& n, bool& cancel, const std::string&) { log += cancel ? "C!" : "C"; n += 2; });
  int n = 1;
  bool cancel = false;
  ev.Raise(n, cancel, "x");
  EXPECT_EQ(log, "AxB2C!");
  EXPECT_EQ(n, 22);
  EXPECT_TRUE(cancel);
  EXPECT_EQ(ev.Count(), 3u);
}

// Three handlers A, B, C; while the first raise runs, B changes the connections.
// The second raise shows what stayed connected.
struct DuringRaiseCase {
  const char* name;
  char target;  // whom B disconnects ('A', 'B', 'C'), or '+' to connect D, '*' to disconnect all
  const char* firstRaise;
  const char* secondRaise;
};

class EventDuringRaiseTest : public ::testing::TestWithParam<DuringRaiseCase> {};

TEST_P(EventDuringRaiseTest, ChangesTakeEffectSafely) {
  const auto& c = GetParam();
  Event<> ev;
  std::string log;
  Connection a, b, cc;
  bool first = true;
  a = ev.Connect([&] { log += 'A'; });
  b = ev.Connect([&] {
    log += 'B';
    if (!first) return;
    first = false;
    switch (c.target) {
      case 'A': EXPECT_TRUE(ev.Disconnect(a)); break;
      case 'B': EXPECT_TRUE(b.Disconnect()); break;
      case 'C': EXPECT_TRUE(ev.Disconnect(cc)); break;
      case '+': ev.Connect([&] { log += 'D'; }); break;
      case '*': ev.DisconnectAll(); break;
    }
  });
  cc = ev.Connect([&] { log += 'C'; });
  ev.Raise();
  EXPECT_EQ(log, c.firstRaise);
  log.clear();
  ev.Raise();
  EXPECT_EQ(log, c.secondRaise);
}

INSTANTIATE_TEST_SUITE_P(Cases, EventDuringRaiseTest,
                         ::testing::Values(DuringRaiseCase{"EarlierOne", 'A', "ABC", "BC"},
                                           DuringRaiseCase{"Itself", 'B', "ABC", "AC"},
                                           DuringRaiseCase{"LaterOne", 'C', "AB", "AB"},
                                           DuringRaiseCase{"ConnectNew", '+', "ABC", "ABCD"},
                                           DuringRaiseCase{"All", '*', "AB", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EventTest, ThrowingHandlerEndsTheRaiseAndReachesTheRaiser) {
  Event<int> ev;
  std::string log;
  ev.Connect([&](int) { log += 'A'; });
  ev.Connect([&](int n) {
    log += 'B';
    if (n == 1) throw Error(err::TypeMismatch);
  });
  ev.Connect([&](int) { log += 'C'; });
  try {
    ev.Raise(1);
    FAIL() << "no error reached the raiser";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), err::TypeMismatch);
  }
  EXPECT_EQ(log, "AB");
  ev.Raise(2);  // still usable, nobody was disconnected
  EXPECT_EQ(log, "ABABC");
}

TEST(EventTest, HandlerMayDestroyTheEventItIsRaisedFrom) {
  auto ev = std::make_unique<Event<>>();
  int later = 0;
  std::string text = "kept alive";  // captured by value: must survive the handler's own destruction
  ev->Connect([&ev, text] {
    ev.reset();
    EXPECT_EQ(text, "kept alive");
  });
  ev->Connect([&] { ++later; });
  ev->Raise();
  EXPECT_EQ(ev, nullptr);
  EXPECT_EQ(later, 0);  // the destroyed event's other handlers are not called

  // A sole handler is raised without a copy of the list: it is kept alive the same way.
  ev = std::make_unique<Event<>>();
  ev->Connect([&ev, text] {
    ev.reset();
    EXPECT_EQ(text, "kept alive");
  });
  ev->Raise();
  EXPECT_EQ(ev, nullptr);
}

// A sole handler is raised without a shared reference of its own: whatever way it leaves its
// event while it runs (raised again inside itself, throwing), it runs to its end and goes after.
TEST(EventTest, ASoleHandlerMayLeaveItsEventWhileItRuns) {
  enum How { kItsHandle, kTheEvent, kAllOfThem, kAfterARaiseInside, kThenThrows };
  for (const How how : {kItsHandle, kTheEvent, kAllOfThem, kAfterARaiseInside, kThenThrows}) {
    SCOPED_TRACE(how);
    Event<int> ev;
    Connection self;
    std::string log;
    const std::string text = "kept alive";  // captured by value: must survive the disconnection
    self = ev.Connect([&, text](int depth) {
      log += std::to_string(depth);
      if (how == kAfterARaiseInside && depth == 0) ev.Raise(1);
      if (depth > 0) return;
      if (how == kItsHandle || how == kAfterARaiseInside || how == kThenThrows) {
        EXPECT_TRUE(self.Disconnect());
      }
      if (how == kTheEvent) {
        EXPECT_TRUE(ev.Disconnect(self));
      }
      if (how == kAllOfThem) ev.DisconnectAll();
      EXPECT_EQ(text, "kept alive");
      log += text;
      if (how == kThenThrows) throw Error(err::TypeMismatch);
    });
    if (how == kThenThrows)
      EXPECT_THROW(ev.Raise(0), Error);
    else
      ev.Raise(0);
    EXPECT_EQ(log, how == kAfterARaiseInside ? "01kept alive" : "0kept alive");
    EXPECT_EQ(ev.Count(), 0u);
    ev.Raise(0);  // nobody is left to call
    EXPECT_EQ(log, how == kAfterARaiseInside ? "01kept alive" : "0kept alive");
  }
}

TEST(EventTest, ConnectionHandlesOutliveTheirEvent) {
  Connection kept;
  int calls = 0;
  {
    Event<> ev;
    kept = ev.Connect([&] { ++calls; });
    EXPECT_TRUE(kept.Connected());
    {
      ScopedConnection scoped = ev.Connect([&] { calls += 10; });
      ev.Raise();
    }
    ev.Raise();  // the scoped handler is gone
    EXPECT_EQ(calls, 12);
    Event<> other;
    EXPECT_FALSE(other.Disconnect(kept));  // a handle of another event
    EXPECT_EQ(ev.Count(), 1u);
    EXPECT_TRUE(ev.Connect(nullptr).Id() == 0);
    EXPECT_EQ(ev.Count(), 1u);
  }
  EXPECT_FALSE(kept.Connected());
  EXPECT_FALSE(kept.Disconnect());
}

// A moved event takes its handlers along, the sole one too: handles made before the move
// act on the event moved to, and the moved-from and moved-over events hear nothing more.
TEST(EventTest, MovedEventsKeepTheirHandlersAndHandles) {
  std::string log;
  auto ev = std::make_unique<Event<>>();
  Connection a = ev->Connect([&] { log += 'A'; });
  Event<> moved(std::move(*ev));
  ev->Raise();
  moved.Raise();
  Connection b = moved.Connect([&] { log += 'B'; });
  EXPECT_TRUE(a.Disconnect());  // one handler left: raised as the sole one
  moved.Raise();
  Event<> target;
  target.Connect([&] { log += 'X'; });
  target = std::move(moved);  // X is disconnected, B moves over
  target.Raise();
  moved.Raise();
  EXPECT_EQ(log, "ABB");
  ev.reset();  // the first event's old place is gone: the handle still acts on the moved one
  EXPECT_TRUE(b.Disconnect());
  target.Raise();
  EXPECT_EQ(log, "ABB");
  EXPECT_EQ(target.Count(), 0u);
}

}  // namespace
}  // namespace qor
