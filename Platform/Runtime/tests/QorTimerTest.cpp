#include <gtest/gtest.h>

#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/QorTimer.h"

namespace qor {
namespace {

class QorTimerTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::UseManual(Date{45000.5}); }
  void TearDown() override { Clock::UseSystem(); }
};

TEST_F(QorTimerTest, TicksEveryIntervalWhileEnabledWithoutTheFormTimersCap) {
  EventLoop loop;
  QorTimer timer;
  int ticks = 0;
  timer.Tick.Connect([&] { ++ticks; });
  timer.SetInterval(600000);  // ten minutes, beyond a form timer's 65535 ms
  loop.AdvanceTime(600000);
  EXPECT_EQ(ticks, 0);  // starts disabled
  timer.SetEnabled(true);
  loop.AdvanceTime(599999);
  EXPECT_EQ(ticks, 0);
  loop.AdvanceTime(1);
  EXPECT_EQ(ticks, 1);
  loop.AdvanceTime(300000);
  timer.SetEnabled(false);  // off and on again counts a whole interval afresh
  timer.SetEnabled(true);
  loop.AdvanceTime(599999);
  EXPECT_EQ(ticks, 1);
  loop.AdvanceTime(1);
  EXPECT_EQ(ticks, 2);
  timer.SetInterval(-5);  // below 0 is kept as 0, which never ticks
  EXPECT_EQ(timer.Interval(), 0);
  loop.AdvanceTime(10000000);
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(timer.Enabled());
}

}  // namespace
}  // namespace qor
