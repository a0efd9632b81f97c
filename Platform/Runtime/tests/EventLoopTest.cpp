#include "Platform/Runtime/EventLoop.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Error.h"

namespace qor {
namespace {

// A fresh loop on the manual clock, standing at tick 0.
class EventLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::UseManual(Date{45000.5}); }
  void TearDown() override { Clock::UseSystem(); }

  // A timer that logs "name@tick" each time it ticks.
  EventLoop::TimerId LogTimer(const std::string& name, int64_t interval, bool enabled = true) {
    return loop.CreateTimer(interval, [this, name] { log.push_back(name + "@" + std::to_string(Clock::TickMs())); },
                            enabled);
  }

  EventLoop loop;
  std::vector<std::string> log;
};

struct AdvanceCase {
  const char* name;
  std::vector<int64_t> steps;  // AdvanceTime calls, 100 ms in all
};

class EventLoopAdvanceTest : public EventLoopTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(EventLoopAdvanceTest, TimersTickAtTheirDueTimesInTimeOrder) {
  LogTimer("A", 30);
  LogTimer("B", 50);
  LogTimer("C", 20);
  for (int64_t step : GetParam().steps) loop.AdvanceTime(step);
  // Timers due together tick in the order they were scheduled (A at 30 before C at 40).
  EXPECT_EQ(log, (std::vector<std::string>{"C@20", "A@30", "C@40", "B@50", "A@60", "C@60", "C@80", "A@90", "B@100",
                                           "C@100"}));
  EXPECT_EQ(Clock::TickMs(), 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, EventLoopAdvanceTest,
                         ::testing::Values(AdvanceCase{"OneStep", {100}}, AdvanceCase{"UnevenSteps", {55, 0, 5, 40}},
                                           AdvanceCase{"ExactDueTimes", {20, 10, 10, 10, 10, 20, 10, 10}},
                                           AdvanceCase{"MillisecondSteps", std::vector<int64_t>(100, 1)}),
                         [](const auto& info) { return std::string(info.param.name); });

// A script of changes to one 100 ms timer, and the ticks seen up to 500 ms.
struct TimerScriptCase {
  const char* name;
  bool enabled;     // when created at 0
  int64_t interval;  // when created
  struct Step {
    int64_t at;
    char op;  // 'E' enable, 'D' disable, 'I' set interval to value
    int64_t value;
  };
  std::vector<Step> steps;
  std::vector<std::string> ticks;
};

class EventLoopTimerScriptTest : public EventLoopTest, public ::testing::WithParamInterface<TimerScriptCase> {};

TEST_P(EventLoopTimerScriptTest, FollowsThePlatformTimerRules) {
  const auto& c = GetParam();
  auto id = LogTimer("T", c.interval, c.enabled);
  for (const auto& step : c.steps) {
    loop.AdvanceTime(step.at - Clock::TickMs());
    if (step.op == 'E') loop.SetTimerEnabled(id, true);
    if (step.op == 'D') loop.SetTimerEnabled(id, false);
    if (step.op == 'I') loop.SetTimerInterval(id, step.value);
  }
  loop.AdvanceTime(500 - Clock::TickMs());
  EXPECT_EQ(log, c.ticks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventLoopTimerScriptTest,
    ::testing::Values(
        TimerScriptCase{"Runs", true, 100, {}, {"T@100", "T@200", "T@300", "T@400", "T@500"}},
        TimerScriptCase{"ZeroIntervalNeverTicks", true, 0, {}, {}},
        TimerScriptCase{"CreatedDisabled", false, 100, {}, {}},
        TimerScriptCase{"EnabledLaterCountsFromThen", false, 100, {{250, 'E', 0}}, {"T@350", "T@450"}},
        TimerScriptCase{"EnablingAgainChangesNothing", true, 100, {{50, 'E', 0}}, {"T@100", "T@200", "T@300", "T@400", "T@500"}},
        TimerScriptCase{"DisableEnableRestarts", true, 100, {{150, 'D', 0}, {170, 'E', 0}}, {"T@100", "T@270", "T@370", "T@470"}},
        TimerScriptCase{"IntervalChangeRestarts", true, 100, {{50, 'I', 150}}, {"T@200", "T@350", "T@500"}},
        TimerScriptCase{"SameIntervalRestartsToo", true, 100, {{150, 'I', 100}}, {"T@100", "T@250", "T@350", "T@450"}},
        TimerScriptCase{"ZeroIntervalStopsThenResumes", true, 100, {{150, 'I', 0}, {300, 'I', 100}}, {"T@100", "T@400", "T@500"}},
        TimerScriptCase{"IntervalWhileDisabledDoesNotStart", false, 100, {{100, 'I', 50}}, {}},
        TimerScriptCase{"IntervalGivenToZeroTimer", true, 0, {{120, 'I', 200}}, {"T@320"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventLoopTest, TimerStatesAndBadArguments) {
  auto id = LogTimer("T", 0, true);
  EXPECT_TRUE(loop.TimerEnabled(id));  // enabled, yet an interval of 0 never ticks
  EXPECT_EQ(loop.TimerInterval(id), 0);
  auto expectError5 = [](auto&& call) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), err::InvalidProcedureCall);
    }
  };
  expectError5([&] { loop.SetTimerInterval(id, -1); });
  expectError5([&] { loop.CreateTimer(-5, [] {}); });
  expectError5([&] { loop.SetTimerEnabled(id + 100, true); });
  expectError5([&] { loop.AdvanceTime(-1); });
  EXPECT_EQ(loop.TimerInterval(id), 0);  // the refused change left it as it was
  loop.DestroyTimer(id);
  EXPECT_FALSE(loop.HasTimer(id));
  EXPECT_EQ(loop.TimerCount(), 0u);
  Clock::UseSystem();
  expectError5([&] { loop.AdvanceTime(10); });
}

TEST_F(EventLoopTest, BusyLoopDoesNotCatchUpMissedTicks) {
  LogTimer("T", 100);
  Clock::Advance(350);  // the loop was busy elsewhere for 3.5 intervals
  loop.DoEvents();
  loop.AdvanceTime(150);
  EXPECT_EQ(log, (std::vector<std::string>{"T@350", "T@450"}));
}

TEST_F(EventLoopTest, TicksRunCountsEveryTickAsItStartsAndNothingElse) {
  LogTimer("T", 100);
  loop.CreateTimer(250, [] { Raise(err::InvalidProcedureCall, "tick"); }, true);
  loop.Post([&] { log.push_back("posted"); });
  loop.DoEvents();
  EXPECT_EQ(loop.TicksRun(), 0u);
  // T at 100 and 200; the failing timer at 250 is counted though its handler raised.
  EXPECT_THROW(loop.AdvanceTime(300), Error);
  EXPECT_EQ(loop.TicksRun(), 3u);
  loop.AdvanceTime(50);  // T at 300 (the failed pass left it due)
  EXPECT_EQ(loop.TicksRun(), 4u);
}

TEST_F(EventLoopTest, TimerHandlersMayStopOrDestroyTimers) {
  EventLoop::TimerId once = 0, victim = 0;
  once = loop.CreateTimer(10, [&] { log.push_back("once"); loop.SetTimerEnabled(once, false); }, true);
  // Due at the same time as the victim and scheduled first: destroys itself and the victim.
  EventLoop::TimerId killer = 0;
  killer = loop.CreateTimer(30, [&] { log.push_back("killer"); loop.DestroyTimer(victim); loop.DestroyTimer(killer); }, true);
  victim = LogTimer("victim", 30);
  loop.AdvanceTime(100);
  EXPECT_EQ(log, (std::vector<std::string>{"once", "killer"}));
  EXPECT_EQ(loop.TimerCount(), 1u);
}

TEST_F(EventLoopTest, PostedWorkRunsInOrderOnePassAtATimeBeforeTimers) {
  LogTimer("timer", 0);
  auto t = LogTimer("due", 10);
  loop.AdvanceTime(5);
  loop.Post([&] {
    log.push_back("A");
    loop.Post([&] { log.push_back("C"); });  // posted during the pass: runs in the next one
  });
  loop.Post([&] { log.push_back("B"); });
  Clock::Advance(5);  // the timer is due, but a pass runs posted work first
  EXPECT_TRUE(loop.DoEvents());
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "due@10"}));
  EXPECT_EQ(loop.PendingCount(), 1u);
  EXPECT_TRUE(loop.DoEvents());
  EXPECT_FALSE(loop.DoEvents());
  EXPECT_EQ(log.back(), "C");
  loop.DestroyTimer(t);
}

TEST_F(EventLoopTest, DoEventsInsideAHandlerRunsTheRestOnceAndDoesNotReenterTheTimer) {
  int depth = 0, maxDepth = 0;
  loop.CreateTimer(10, [&] {
    maxDepth = std::max(maxDepth, ++depth);
    log.push_back("slow@" + std::to_string(Clock::TickMs()));
    if (log.size() == 1) {
      Clock::Advance(25);  // the first tick takes long enough to be due again while it runs
      loop.DoEvents();
    }
    --depth;
  }, true);
  LogTimer("other", 30);
  loop.Post([&] {
    log.push_back("A");
    loop.DoEvents();  // runs B now
    log.push_back("A-end");
  });
  loop.Post([&] { log.push_back("B"); });
  loop.DoEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "A-end"}));
  log.clear();
  EXPECT_EQ(depth, 0);
  loop.AdvanceTime(10);
  // The slow tick lets events run at 35: the other timer ticks inside it, the slow
  // one does not start again until it has returned.
  EXPECT_EQ(maxDepth, 1);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "slow@10");
  EXPECT_EQ(log[1], "other@35");
  EXPECT_EQ(log[2], "slow@35");
}

// Timers due together: the first one's tick lets events run, and the other, due and not
// running, ticks inside it, as it would in a pass of its own; later passes tick neither early.
TEST_F(EventLoopTest, ATimerDueWithAnotherTicksInsideTheOthersNestedPass) {
  loop.CreateTimer(10, [&] {
    log.push_back("first@" + std::to_string(Clock::TickMs()));
    loop.DoEvents();
    log.push_back("first-end");
  }, true);
  LogTimer("second", 10);
  loop.AdvanceTime(10);
  EXPECT_EQ(log, (std::vector<std::string>{"first@10", "second@10", "first-end"}));
  log.clear();
  loop.AdvanceTime(9);
  EXPECT_TRUE(log.empty());
  loop.AdvanceTime(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first@20", "second@20", "first-end"}));
}

TEST_F(EventLoopTest, HandlerErrorsReachTheCallerAndTheLoopGoesOn) {
  int ticks = 0;
  loop.CreateTimer(100, [&] {
    if (++ticks == 1) throw Error(err::DivisionByZero);
  }, true);
  try {
    loop.AdvanceTime(150);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), err::DivisionByZero);
  }
  EXPECT_EQ(Clock::TickMs(), 100);  // stopped where the handler failed
  loop.AdvanceTime(100);
  EXPECT_EQ(ticks, 2);  // rescheduled before it failed: next tick at 200
  EXPECT_EQ(Clock::TickMs(), 200);
}

struct RunUntilCase {
  const char* name;
  int64_t timerMs;   // a timer that makes the condition hold (0: none)
  int64_t timeoutMs;
  bool expected;
  int64_t clockAfter;
};

class EventLoopRunUntilTest : public EventLoopTest, public ::testing::WithParamInterface<RunUntilCase> {};

TEST_P(EventLoopRunUntilTest, MovesTheManualClockInsteadOfWaiting) {
  const auto& c = GetParam();
  bool done = false;
  int other = 0;
  loop.CreateTimer(70, [&] { ++other; }, true);
  if (c.timerMs) loop.CreateTimer(c.timerMs, [&] { done = true; }, true);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(loop.RunUntil([&] { return done; }, c.timeoutMs), c.expected);
  EXPECT_EQ(Clock::TickMs(), c.clockAfter);
  EXPECT_EQ(other, c.clockAfter / 70);  // everything due on the way ran
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

INSTANTIATE_TEST_SUITE_P(Cases, EventLoopRunUntilTest,
                         ::testing::Values(RunUntilCase{"NoTimeout", 500, -1, true, 500},
                                           RunUntilCase{"BeforeTimeout", 500, 600, true, 500},
                                           RunUntilCase{"OnTheTimeout", 500, 500, true, 500},
                                           RunUntilCase{"TimesOut", 800, 300, false, 300},
                                           RunUntilCase{"OnlyTimeout", 0, 1000, false, 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventLoopTest, RunUntilWithNothingLeftFailsInsteadOfHanging) {
  loop.Post([&] { log.push_back("posted"); });
  try {
    loop.RunUntil([] { return false; });
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), err::InvalidProcedureCall);
    EXPECT_NE(e.Description().find("nothing left to run"), std::string::npos);
  }
  EXPECT_EQ(log, std::vector<std::string>{"posted"});
  EXPECT_FALSE(loop.Running());
}

TEST_F(EventLoopTest, WaitTellsHowTheRunEndedAndLetsHandlersErrorsThrough) {
  using R = EventLoop::WaitResult;
  struct Case {
    const char* name;
    std::function<void()> setUp;
    int64_t timeoutMs;
    R expected;
  };
  bool done = false;
  const Case cases[] = {
      {"Done", [&] { loop.Post([&] { done = true; }); }, -1, R::Done},
      {"TimedOut", [] {}, 200, R::TimedOut},
      {"Quit", [&] { loop.Post([&] { loop.Quit(); }); }, -1, R::Quit},
      {"Stuck", [&] { loop.Post([] {}); }, -1, R::Stuck},
  };
  for (const Case& c : cases) {
    done = false;
    c.setUp();
    EXPECT_EQ(loop.Wait([&] { return done; }, c.timeoutMs), c.expected) << c.name;
  }
  // A handler's own error 5 is the handler's, not the loop's answer.
  loop.Post([] { Raise(err::InvalidProcedureCall, "handler"); });
  try {
    loop.Wait([] { return false; });
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Source(), "handler");
  }
}

TEST_F(EventLoopTest, QuitEndsNestedRunsAndIsSpentAfterwards) {
  bool innerEnded = false;
  loop.CreateTimer(100, [&] { loop.Quit(); }, true);
  loop.Post([&] {
    // A nested run, as a modal dialog makes; Quit ends it and the run around it.
    EXPECT_FALSE(loop.RunUntil([] { return false; }));
    innerEnded = true;
  });
  EXPECT_FALSE(loop.RunUntil([] { return false; }));
  EXPECT_TRUE(innerEnded);
  EXPECT_EQ(Clock::TickMs(), 100);
  bool flag = false;
  loop.Post([&] { flag = true; });
  EXPECT_TRUE(loop.RunUntil([&] { return flag; }));  // the quit does not linger
}

TEST_F(EventLoopTest, EachThreadHasItsCurrentLoop) {
  EXPECT_EQ(&EventLoop::Current(), &loop);
  {
    EventLoop inner;
    EXPECT_EQ(&EventLoop::Current(), &inner);
  }
  EXPECT_EQ(&EventLoop::Current(), &loop);
  EventLoop* other = nullptr;
  std::thread([&] { other = &EventLoop::Current(); }).join();
  EXPECT_NE(other, &loop);
}

TEST_F(EventLoopTest, DescriptorWatchesReportReadiness) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  std::vector<unsigned> seen;
  auto watch = loop.WatchFd(fds[0], EventLoop::FdReadable, [&](unsigned found) {
    seen.push_back(found);
    char c;
    ASSERT_EQ(::read(fds[0], &c, 1), 1);
  });
  EXPECT_FALSE(loop.DoEvents());
  ASSERT_EQ(::write(fds[1], "xy", 2), 2);
  EXPECT_TRUE(loop.DoEvents());
  loop.SetWatchEvents(watch, EventLoop::FdNone);  // paused: the second byte waits
  EXPECT_FALSE(loop.DoEvents());
  loop.SetWatchEvents(watch, EventLoop::FdReadable);
  EXPECT_TRUE(loop.DoEvents());
  ::close(fds[1]);  // hang-up
  loop.Unwatch(watch);
  EXPECT_FALSE(loop.DoEvents());
  EXPECT_EQ(seen, (std::vector<unsigned>{EventLoop::FdReadable, EventLoop::FdReadable}));
  ::close(fds[0]);
}

// Watches taken and given up while a pass runs its callbacks: a watch removed by an earlier
// callback is not called, a new watch in its place is not handed the old one's readiness, and
// the old id names nothing any more (the new watch answers to its own).
TEST_F(EventLoopTest, WatchesChangedByCallbacksDuringAPass) {
  int a[2], b[2], c[2];
  ASSERT_EQ(::pipe(a), 0);
  ASSERT_EQ(::pipe(b), 0);
  ASSERT_EQ(::pipe(c), 0);
  std::vector<std::string> seen;
  EventLoop::WatchId second = 0, third = 0;
  const auto first = loop.WatchFd(a[0], EventLoop::FdReadable, [&](unsigned) {
    seen.push_back("a");
    loop.Unwatch(second);
    third = loop.WatchFd(c[0], EventLoop::FdReadable, [&](unsigned) { seen.push_back("c"); });
  });
  second = loop.WatchFd(b[0], EventLoop::FdReadable, [&](unsigned) { seen.push_back("b"); });
  ASSERT_EQ(::write(a[1], "x", 1), 1);
  ASSERT_EQ(::write(b[1], "x", 1), 1);
  EXPECT_TRUE(loop.DoEvents());
  EXPECT_EQ(seen, std::vector<std::string>{"a"});
  loop.Unwatch(first);
  loop.Unwatch(second);  // gone already: ignored, the new watch stays
  EXPECT_THROW(loop.SetWatchEvents(second, EventLoop::FdReadable), Error);
  EXPECT_FALSE(loop.DoEvents());  // c has nothing yet
  ASSERT_EQ(::write(c[1], "x", 1), 1);
  EXPECT_TRUE(loop.DoEvents());
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "c"}));
  loop.Unwatch(third);
  for (int fd : {a[0], a[1], b[0], b[1], c[0], c[1]}) ::close(fd);
}

// A callback that lets events run starts a nested pass over the same descriptors: the nested
// pass calls the watches it finds ready, and the outer pass then goes on through the list its
// own poll found, whole and in order (its watches are called again, with nothing left to read).
TEST_F(EventLoopTest, ANestedPassLeavesTheOuterPassItsOwnReadyList) {
  int a[2], b[2], c[2];
  for (int* p : {a, b, c}) ASSERT_EQ(::pipe2(p, O_NONBLOCK), 0);
  std::vector<std::string> seen;
  auto reader = [&](const char* name, int fd) {
    return [&, name, fd](unsigned) {
      char byte;
      seen.push_back(std::string(name) + (::read(fd, &byte, 1) == 1 ? "" : "-"));
    };
  };
  int depth = 0;
  const auto first = loop.WatchFd(a[0], EventLoop::FdReadable, [&](unsigned) {
    char byte;
    seen.push_back(::read(a[0], &byte, 1) == 1 ? "a" : "a-");
    ++depth;
    if (depth == 1) loop.DoEvents();
    --depth;
  });
  const auto second = loop.WatchFd(b[0], EventLoop::FdReadable, reader("b", b[0]));
  const auto third = loop.WatchFd(c[0], EventLoop::FdReadable, reader("c", c[0]));
  for (int* p : {a, b, c}) ASSERT_EQ(::write(p[1], "x", 1), 1);
  EXPECT_TRUE(loop.DoEvents());
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "b-", "c-"}));
  for (auto w : {first, second, third}) loop.Unwatch(w);
  for (int fd : {a[0], a[1], b[0], b[1], c[0], c[1]}) ::close(fd);
}

TEST(EventLoopRealClockTest, WaitsForTimersAndWorkPostedFromOtherThreads) {
  EventLoop loop;
  int ticks = 0;
  bool posted = false;
  loop.CreateTimer(20, [&] { ++ticks; }, true);
  std::thread poster([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    loop.Post([&] { posted = true; });
  });
  auto start = Clock::TickMs();
  bool ok = loop.RunUntil([&] { return posted; }, 5000);
  poster.join();
  EXPECT_TRUE(ok);
  EXPECT_GE(ticks, 1);
  EXPECT_LT(Clock::TickMs() - start, 4000);
  EXPECT_FALSE(loop.RunUntil([] { return false; }, 30));  // a time-out on the real clock
}

}  // namespace
}  // namespace qor
