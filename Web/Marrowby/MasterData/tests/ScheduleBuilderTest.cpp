#include "Web/Marrowby/MasterData/ScheduleBuilder.h"

#include <gtest/gtest.h>

#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/QorSchedule.h"
#include "Web/Marrowby/MasterData/SchedulerMod.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/MasterData/tests/MemberScheduleTesting.h"
#include "testing/QorTesting.h"

namespace qor::marrowby::test {
namespace {

Date Iso(int y, int m, int d) { return DateSerial(y, m, d); }

std::vector<std::string> Build(MemberCalendar& calendar, const std::string& member, Date start, int16_t days,
                               int32_t mode) {
  auto table = QorSchedule::NewTable();
  if (member.rfind("BU:", 0) == 0)
    SchedulerMod::BuildBusinessUnitSchedule(calendar.controller, *table, days, start, mode, member.substr(3));
  else
    SchedulerMod::BuildMemberSchedule(calendar.controller, *table, member, days, start, mode);
  return RowTexts(*table);
}

// T1 in March 2026: inactive before the 3rd and after the 28th; MID's lates until its own
// days-pattern takes over on the 16th; ROOT's nights on the 10th and 11th; its own late on
// the 20th; its own break exceptions weekly from Monday the 16th (the end date does not stop
// it) and once on the 18th; MID's weekly on Wednesdays from the 4th.
TEST(ScheduleBuilderTest, ATechniciansMonth) {
  MemberCalendar calendar({
      {"BUShift", {"MID,2005-01-01,PL,"}},
      {"UserShift", {"T1,2026-03-16,P1,"}},
      {"BUShiftException", {"ROOT,2026-03-10,2026-03-11,NITE"}},
      {"UserShiftException", {"T1,2026-03-20,2026-03-20,LATE"}},
      {"UserBreakException", {"T1,2026-03-16,10:00,15,0,7,2026-03-16,L,", "T1,2026-03-18,09:00,10,0,0,,L,"}},
      {"BUBreakException", {"MID,2026-03-04,13:00,30,0,7,,L,"}},
  });
  const auto rows = Build(calendar, "T1", Iso(2026, 3, 1), 31, UsrSched);
  ASSERT_EQ(rows.size(), 31u);
  const struct {
    int day;
    const char* row;
  } cases[] = {
      {1, "2026-03-01,X,,,,,52.25,4.5,,,0,0,0,0,0,0,0"},
      {2, "2026-03-02,X,,,,,52.25,4.5,,,0,0,0,0,0,0,0"},
      {3, "2026-03-03,1,12:00,20:00,15:00~15~5,,52.25,4.5,,,1,0,0,0,0,0,0"},
      {4, "2026-03-04,1,12:00,20:00,15:00~15~5,|13:00~30~0,52.25,4.5,,,1,0,1,0,0,0,0"},
      {10, "2026-03-10,1,22:00,06:00,,,52.25,4.5,,,0,1,0,1,0,0,0"},
      {11, "2026-03-11,1,22:00,06:00,,|13:00~30~0,52.25,4.5,,,0,1,1,1,0,0,0"},
      {15, "2026-03-15,1,12:00,20:00,15:00~15~5,,52.25,4.5,,,1,0,0,0,0,0,0"},
      {16, "2026-03-16,1,08:00,17:00,12:00~60~10,|10:00~15~0,52.25,4.5,,,0,0,0,0,0,0,0"},
      {18, "2026-03-18,1,08:00,17:00,12:00~60~10,|09:00~10~0|13:00~30~0,52.25,4.5,,,0,0,0,0,0,0,0"},
      {20, "2026-03-20,1,12:00,20:00,15:00~15~5,,52.25,4.5,,,0,0,0,1,0,0,0"},
      {21, "2026-03-21,0,,,,,52.25,4.5,,,0,0,0,0,0,0,0"},
      {23, "2026-03-23,1,08:00,17:00,12:00~60~10,|10:00~15~0,52.25,4.5,,,0,0,0,0,0,0,0"},
      {25, "2026-03-25,1,08:00,17:00,12:00~60~10,|13:00~30~0,52.25,4.5,,,0,0,1,0,0,0,0"},
      {28, "2026-03-28,0,,,,,52.25,4.5,,,0,0,0,0,0,0,0"},
      {29, "2026-03-29,X,,,,,52.25,4.5,,,0,0,0,0,0,0,0"},
  };
  for (const auto& c : cases) EXPECT_EQ(rows[c.day - 1], c.row) << "day " << c.day;
}

// The rows are read back by Val, so the position keeps its "." under a "," profile.
TEST(ScheduleBuilderTest, ThePositionIsWrittenWithAPointWhateverTheProfile) {
  ScopedRegionalSettings comma([] {
    RegionalSettings s;
    s.decimalSeparator = ",";
    return s;
  }());
  MemberCalendar calendar;
  EXPECT_EQ(Build(calendar, "T1", Iso(2026, 3, 1), 1, UsrSched).at(0), "2026-03-01,X,,,,,52.25,4.5,,,0,0,0,0,0,0,0");
}

// One day of one member: where each value comes from, by mode and by layer.
TEST(ScheduleBuilderTest, OneDayByLayerAndMode) {
  const struct {
    const char* label;
    Extra rows;
    const char* member;  // "BU:" for a business unit
    int32_t mode;
    const char* row;  // Tuesday 2026-03-10
  } cases[] = {
      {"own assignment of 2001 beats the unit's of 2005",
       {{"UserShift", {"T2,2001-01-01,PD,"}}, {"BUShift", {"ROOT,2005-01-01,PL,"}}},
       "T2", UsrSched, "2026-03-10,1,08:00,17:00,12:00~60~10,,0,0,,,0,0,0,0,0,0,0"},
      {"the latest effective assignment of the layer; a later one not yet",
       {{"UserShift", {"T2,2026-01-01,PL,", "T2,2026-02-01,PN,", "T2,2026-04-01,PD,"}}},
       "T2", UsrSched, "2026-03-10,1,22:00,06:00,,,0,0,,,0,0,0,0,0,0,0"},
      {"a unit's exception beats the member's own pattern",
       {{"UserShift", {"T2,2001-01-01,PD,"}}, {"BUShiftException", {"ROOT,2026-03-09,2026-03-12,LATE"}}},
       "T2", UsrSched, "2026-03-10,1,12:00,20:00,15:00~15~5,,0,0,,,0,1,0,1,0,0,0"},
      {"an exception naming no shift: no shift",
       {{"UserShift", {"T2,2001-01-01,PD,"}}, {"UserShiftException", {"T2,2026-03-10,2026-03-10,GONE"}}},
       "T2", UsrSched, "2026-03-10,0,,,,,0,0,,,0,0,0,0,0,0,0"},
      {"a pattern without weeks, and a pattern the data lacks: no shift",
       {{"UserShift", {"T2,2001-01-01,PX,"}}, {"BUShift", {"ROOT,2001-01-01,PZ,"}}},
       "T2", UsrSched, "2026-03-10,0,,,,,0,0,,,0,0,0,0,0,0,0"},
      {"the unit's break exception when the member has none",
       {{"UserShift", {"T2,2001-01-01,PD,"}}, {"BUBreakException", {"ROOT,2026-03-10,10:00,5,1,0,,L,"}}},
       "T2", UsrSched, "2026-03-10,1,08:00,17:00,12:00~60~10,|10:00~5~1,0,0,,,0,0,1,0,0,0,0"},
      {"a weekly exception is not listed before its date",
       {{"UserShift", {"T2,2001-01-01,PD,"}}, {"UserBreakException", {"T2,2026-03-17,10:00,5,1,7,,L,"}}},
       "T2", UsrSched, "2026-03-10,1,08:00,17:00,12:00~60~10,,0,0,,,0,0,0,0,0,0,0"},
      {"own routing model with its position",
       {{"UserShift", {"T1,2001-01-01,PD,"}}, {"UserRoutingArea", {"T1,2001-01-01,RP1,"}}},
       "T1", UsrSched, "2026-03-10,1,08:00,17:00,12:00~60~10,,51.5,-0.12,A~2|B~1,R1,0,0,0,0,0,0,0"},
      {"the unit's model without a position keeps the technician's",
       {{"UserShift", {"T1,2001-01-01,PD,"}}, {"BURoutingArea", {"MID,2001-01-01,RP2,"}}},
       "T1", UsrSched, "2026-03-10,1,08:00,17:00,12:00~60~10,,52.25,4.5,B~3|C~5,R2,0,0,0,0,1,0,0"},
      {"a unit's routing exception",
       {{"UserShift", {"T1,2001-01-01,PD,"}}, {"UserRoutingArea", {"T1,2001-01-01,RP1,"}},
        {"BURoutingAreaException", {"ROOT,2026-03-10,2026-03-10,R2,,"}}},
       "T1", UsrSched, "2026-03-10,1,08:00,17:00,12:00~60~10,,52.25,4.5,B~3|C~5,R2,0,0,0,0,0,1,1"},
      {"no shift in mode Routing: a routing-only row",
       {{"UserRoutingArea", {"T1,2001-01-01,RP1,"}}},
       "T1", Routing, "2026-03-10,0,,,,,51.5,-0.12,A~2|B~1,R1,0,0,0,0,0,0,0"},
      {"no shift in mode UsrSched: no routing values",
       {{"UserRoutingArea", {"T1,2001-01-01,RP1,"}}},
       "T1", UsrSched, "2026-03-10,0,,,,,52.25,4.5,,,0,0,0,0,0,0,0"},
      {"a unit from its own layers, then its parent's",
       {{"BUShift", {"ROOT,2001-01-01,PL,"}}, {"BUBreakException", {"MID,2026-03-10,10:00,5,1,0,,L,"}}},
       "BU:MID", BUSched, "2026-03-10,1,12:00,20:00,15:00~15~5,|10:00~5~1,0,0,,,1,0,1,0,0,0,0"},
      {"a unit in mode BURouting reports its routing origin",
       {{"BURoutingArea", {"ROOT,2001-01-01,RP1,"}}, {"BURoutingAreaException", {"MID,2026-03-10,2026-03-10,R2,,"}}},
       "BU:MID", BURouting, "2026-03-10,0,,,,,0,0,B~3|C~5,R2,0,0,0,0,0,0,1"},
      {"a unit in another mode writes the model but not its origin",
       {{"BUShift", {"MID,2001-01-01,PD,"}}, {"BURoutingArea", {"ROOT,2001-01-01,RP1,"}}},
       "BU:MID", BUSched, "2026-03-10,1,08:00,17:00,12:00~60~10,,51.5,-0.12,A~2|B~1,R1,1,0,0,0,0,0,0"},
      {"a unit the member set lacks adds no layers", {{"BUShift", {"NONE,2001-01-01,PD,"}}}, "BU:NONE", BUSched,
       "2026-03-10,0,,,,,0,0,,,0,0,0,0,0,0,0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    MemberCalendar calendar(c.rows);
    const auto rows = Build(calendar, c.member, Iso(2026, 3, 10), 1, c.mode);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], c.row);
  }
}

// Weeks rotate from the week of Saturday 31 December 1994 (count 0), floor modulo.
TEST(ScheduleBuilderTest, PatternsRotateAcrossTheEpochWithOffsets) {
  const struct {
    Date day;
    const char* offset;
    const char* start;  // WA 08:00, WB 12:00, WC 22:00
  } cases[] = {
      {Iso(1994, 12, 31), "", "08:00"},  {Iso(1995, 1, 1), "", "12:00"},    {Iso(1995, 1, 8), "", "22:00"},
      {Iso(1995, 1, 15), "", "08:00"},   {Iso(1994, 12, 24), "", "22:00"},  {Iso(1994, 12, 17), "", "12:00"},
      {Iso(1994, 12, 31), "1", "12:00"}, {Iso(1995, 1, 1), "-1", "08:00"},  {Iso(1994, 12, 24), "-4", "12:00"},
      {Iso(1994, 12, 31), "2.5", "22:00"}, {Iso(1994, 12, 31), "3.5", "12:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(modFormats::FormatIsoDate(c.day) + " offset " + c.offset);
    MemberCalendar calendar({{"UserShift", {std::string("T2,1990-01-01,P3,") + c.offset}}});
    const auto rows = Build(calendar, "T2", c.day, 1, UsrSched);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].substr(13, 5), c.start) << rows[0];
  }
}

TEST(ScheduleBuilderTest, AKeyWithoutAUserRowFailsAndAddsNothing) {
  MemberCalendar calendar;
  auto table = QorSchedule::NewTable();
  EXPECT_EQ(qor::test::ErrorOf([&] {
              SchedulerMod::BuildMemberSchedule(calendar.controller, *table, "NOBODY", 3, Iso(2026, 3, 10), UsrSched);
            }),
            qorwderrTableInvalidRow);
  EXPECT_EQ(table->Count(), 0);
}

// The derived texts are kept while the document stands and read again once it changed.
TEST(ScheduleBuilderTest, AChangedBreakDefinitionIsReadAgain) {
  MemberCalendar calendar(Extra{{"UserShift", {"T2,2001-01-01,PD,"}}});
  EXPECT_EQ(Build(calendar, "T2", Iso(2026, 3, 10), 1, UsrSched)[0].substr(25, 11), "12:00~60~10");
  calendar.store().Table("Break")->Row(1)->SetField(Variant("Duration"), "45");
  EXPECT_EQ(Build(calendar, "T2", Iso(2026, 3, 10), 1, UsrSched)[0].substr(25, 11), "12:00~45~10");
}

}  // namespace
}  // namespace qor::marrowby::test
