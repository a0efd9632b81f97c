#include "Web/Marrowby/MasterData/QorSchedule.h"

#include <gtest/gtest.h>

#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/MasterData/tests/MemberScheduleTesting.h"
#include "testing/QorTesting.h"

namespace qor::marrowby::test {
namespace {

// T2 works DAY every day; Move changes DAY's start, so a day built afterwards tells itself
// from a cached one by its start time.
class QorScheduleTest : public ::testing::Test {
 protected:
  QorScheduleTest() { schedule.Setup(&calendar.controller, UsrSched, "T2"); }

  void Move(const char* start) { calendar.store().Table("Shift")->Row(1)->SetField(Variant("StartTime"), start); }
  // Each row's date and start time.
  static std::vector<std::string> Days(QorWebTable& table) {
    std::vector<std::string> days;
    for (const std::string& row : RowTexts(table)) days.push_back(row.substr(8, 2) + " " + row.substr(13, 5));
    return days;
  }

  MemberCalendar calendar{Extra{{"UserShift", {"T2,2001-01-01,PD,"}}}};
  QorSchedule schedule;
  const Date sunday = DateSerial(2026, 3, 8);
};

TEST_F(QorScheduleTest, AWeekIsBuiltOnceAndKept) {
  auto week = schedule.ScheduleRange(sunday, 7);
  EXPECT_EQ(Days(*week), (std::vector<std::string>{"08 08:00", "09 08:00", "10 08:00", "11 08:00", "12 08:00",
                                                   "13 08:00", "14 08:00"}));
  EXPECT_EQ(schedule.CachedDays(), 7);
  Move("07:00");
  EXPECT_EQ(schedule.ScheduleRange(sunday, 7), week);  // the kept table
  // A request of another start or length in that week is not answered by the kept table.
  EXPECT_EQ(Days(*schedule.ScheduleRange(DateSerial(2026, 3, 10), 2)), (std::vector<std::string>{"10 08:00", "11 08:00"}));
  EXPECT_EQ(schedule.FindScheduleDay(DateSerial(2026, 3, 9))->Field(Variant("ShiftStartDateTime")), "08:00");
}

TEST_F(QorScheduleTest, OnlyTheMissingDaysOfARangeAreBuilt) {
  schedule.ScheduleRange(DateSerial(2026, 3, 10), 1);  // a day: cached, no range kept
  schedule.ScheduleRange(DateSerial(2026, 3, 11), 1);
  Move("07:00");
  EXPECT_EQ(Days(*schedule.ScheduleRange(DateSerial(2026, 3, 10), 1)), (std::vector<std::string>{"10 08:00"}));
  EXPECT_EQ(Days(*schedule.ScheduleRange(sunday, 7)), (std::vector<std::string>{"08 07:00", "09 07:00", "10 08:00",
                                                                                "11 08:00", "12 07:00", "13 07:00",
                                                                                "14 07:00"}));
  EXPECT_EQ(schedule.CachedDays(), 7);
}

TEST_F(QorScheduleTest, DroppingADayBuildsItAgainAlone) {
  schedule.ScheduleRange(sunday, 7);
  Move("07:00");
  schedule.DropDay(sunday);
  schedule.DropDay(DateSerial(2027, 1, 1));  // not cached: no error
  EXPECT_EQ(qor::test::ErrorOf([&] { schedule.FindScheduleDay(sunday); }), err::InvalidProcedureCall);
  EXPECT_EQ(Days(*schedule.ScheduleRange(sunday, 7)), (std::vector<std::string>{"08 07:00", "09 08:00", "10 08:00",
                                                                                "11 08:00", "12 08:00", "13 08:00",
                                                                                "14 08:00"}));
  schedule.RemoveScheduleAll();
  EXPECT_EQ(schedule.CachedDays(), 0);
  EXPECT_EQ(Days(*schedule.ScheduleRange(sunday, 7))[6], "14 07:00");
}

TEST_F(QorScheduleTest, TheDayCacheKeepsTheLatest121Days) {
  const Date first = DateSerial(2026, 1, 1);
  EXPECT_EQ(schedule.ScheduleRange(first, 121)->Count(), 121);
  EXPECT_EQ(schedule.CachedDays(), 121);
  schedule.ScheduleRange(DateSerial(2026, 6, 1), 1);  // the 122nd day: the oldest goes first
  EXPECT_EQ(schedule.CachedDays(), 121);
  EXPECT_EQ(qor::test::ErrorOf([&] { schedule.FindScheduleDay(first); }), err::InvalidProcedureCall);
  EXPECT_EQ(schedule.FindScheduleDay(DateSerial(2026, 1, 2))->Field(Variant(1)), "2026-01-02");
  // A range longer than the bound answers every day and keeps the latest.
  EXPECT_EQ(schedule.ScheduleRange(DateSerial(2027, 1, 1), 200)->Count(), 200);
  EXPECT_EQ(schedule.CachedDays(), 121);
  EXPECT_EQ(schedule.FindScheduleDay(DateSerial(2027, 7, 19))->Field(Variant(1)), "2027-07-19");
}

TEST(QorScheduleSetupTest, AScheduleWithoutSetupFails) {
  QorSchedule schedule;
  EXPECT_EQ(qor::test::ErrorOf([&] { schedule.ScheduleRange(DateSerial(2026, 3, 8), 7); }), err::ObjectVariableNotSet);
}

}  // namespace
}  // namespace qor::marrowby::test
