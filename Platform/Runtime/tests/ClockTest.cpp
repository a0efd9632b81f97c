#include "Platform/Runtime/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "Platform/Runtime/DateTime.h"

namespace qor {
namespace {

constexpr double kMsPerDay = 86400000.0;

Date SampleDay() { return Date{DateSerial(2025, 3, 18).serial + TimeSerial(10, 30, 0).serial}; }

struct ClockTest : ::testing::Test {
  void TearDown() override { Clock::UseSystem(); }
};

TEST_F(ClockTest, SystemFromAStartRunsOnInRealTimeFromIt) {
  const int64_t tickBefore = Clock::TickMs();
  Clock::UseSystemFrom(SampleDay());
  EXPECT_FALSE(Clock::IsManual());
  const double first = Clock::Now().serial;
  EXPECT_GE(first, SampleDay().serial);
  EXPECT_LT((first - SampleDay().serial) * kMsPerDay, 1000);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const double later = Clock::Now().serial;
  EXPECT_GE((later - first) * kMsPerDay, 25);  // it runs, it does not stand
  EXPECT_EQ(Clock::Today().serial, DateSerial(2025, 3, 18).serial);
  // Timers keep counting the system's monotonic milliseconds.
  EXPECT_GE(Clock::TickMs(), tickBefore + 30);
  EXPECT_LT(Clock::TickMs() - tickBefore, 60000);
}

TEST_F(ClockTest, UseSystemAndUseManualEndTheStartedClock) {
  const Date manual{45000.25};
  struct Case {
    const char* name;
    void (*end)();
    bool manual;
  };
  const Case cases[] = {
      {"UseSystem", [] { Clock::UseSystem(); }, false},
      {"UseManual", [] { Clock::UseManual(Date{45000.25}); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clock::UseSystemFrom(SampleDay());
    c.end();
    EXPECT_EQ(Clock::IsManual(), c.manual);
    if (c.manual) {
      EXPECT_EQ(Clock::Now().serial, manual.serial);
    } else {
      // The wall clock again, not the sample day's.
      EXPECT_GT(std::abs(Clock::Now().serial - SampleDay().serial) * kMsPerDay, 60000);
    }
  }
  // The manual clock left for the started one does not come back.
  Clock::UseManual(manual);
  Clock::UseSystemFrom(SampleDay());
  EXPECT_FALSE(Clock::IsManual());
  Clock::Advance(86400000);  // no effect on a system clock
  EXPECT_LT((Clock::Now().serial - SampleDay().serial) * kMsPerDay, 1000);
}

}  // namespace
}  // namespace qor
