/*
 * Builds small in-memory tables and checks how a ModelShift turns its start, stop and break codes
 * into working intervals, and how break exceptions then cut them. Shift makes the model from one
 * definition row and the shared break table, and Exceptions turns short texts into the row list
 * that SetBreaks takes. The base intervals are ready after Initialize, while the available minutes
 * stay 0 until SetBreaks has run. The error cases check that a failure reaches the caller and that
 * a failed SetBreaks changes nothing.
 */
#include <gtest/gtest.h>

#include "Framework/QorWebData/QorWebRows.h"
#include "Platform/Runtime/Error.h"
#include "Web/Marrowby/ScheduleModel/ModelShift.h"
#include "Web/Marrowby/ScheduleModel/tests/ScheduleModelTesting.h"
#include "testing/QorTesting.h"

namespace qor::marrowby::test {
namespace {

using qor::test::ErrorOf;
using Intervals = std::vector<ModelShift::Interval>;

// Breaks named by their start and length ("12:00+60").
std::shared_ptr<QorWebTable> BreakTable() {
  return MakeTable("Break", "Code,Desc,StartTime,Duration,Variance,BreakType",
                   {"12:00+60,Lunch,12:00,60,10,L", "12:30+60,Late lunch,12:30,60,0,L", "07:30+60,Early,07:30,60,0,C",
                    "23:00+30,Night,23:00,30,0,C", "02:00+30,Small hours,02:00,30,0,C"});
}

// The breaks argument is a "|" list of codes from BreakTable, and an empty text means no breaks.
// An error in Initialize passes straight through to the caller, which the tests with ErrorOf
// depend on.
std::shared_ptr<ModelShift> Shift(const std::string& start, const std::string& stop, const std::string& breaks,
                                  const std::string& pto = "") {
  auto row = MakeTable("Shift", "Code,Desc,StartTime,StopTime,Breaks,PTORelated",
                       {"S,Shift," + start + "," + stop + "," + breaks + "," + pto})
                 ->Row(1);
  auto shift = std::make_shared<ModelShift>();
  shift->Initialize(*row, *BreakTable());
  return shift;
}

// Break-exception rows ("10:00+15"); the table lives as long as its rows are read.
struct Exceptions {
  // Each text must hold a "+": "10:00+15" becomes StartTime 10:00 and Duration 15. Without one,
  // find gives npos, npos + 1 wraps to 0, and the whole text lands in both columns.
  explicit Exceptions(const std::vector<std::string>& breaks) {
    std::vector<std::string> rows;
    for (const std::string& b : breaks) {
      const size_t plus = b.find('+');
      rows.push_back("U1,2026-03-09," + b.substr(0, plus) + "," + b.substr(plus + 1) + ",5,,2026-03-09,X");
    }
    table = MakeTable("UserBreakException",
                      "UID,ScheduleDate,StartTime,Duration,Variance,Recurrence,ScheduleDateEnd,BreakType", rows);
    for (const auto& row : table->NewEnum()) list.Add(row);
  }
  std::shared_ptr<QorWebTable> table;
  Collection<WebRowPtr> list;
};

// The working minutes Intersect should find between start and end, both counted from midnight of
// the shift's first day, so the hours after midnight of a night shift lie above 1440.
struct Window {
  int16_t start, end;
  int32_t minutes;
};

TEST(ModelShiftTest, WorkingIntervalsOfDayAndNightShifts) {
  struct Case {
    const char* name;
    const char* start;
    const char* stop;
    const char* breaks;
    std::vector<std::string> exceptions;
    Intervals base;
    int32_t baseMinutes;
    Intervals working;
    int16_t available;
    std::vector<Window> windows;
  };
  // In the last case 22:00 to 06:00 is 1320 to 1800, and the break at 02:00 falls on the next day,
  // at 120 + 1440 = 1560. The exception at 03:00 cuts 1620 to 1635, leaving 450 - 15 = 435
  // minutes. The window 1440 to 1800 keeps 120 + 30 + 165 = 315, while 0 to 600 finds nothing
  // because windows are not moved to the next day.
  const Case cases[] = {
      {"day shift, one break", "08:00", "17:00", "12:00+60", {}, {{480, 720}, {780, 1020}}, 480,
       {{480, 720}, {780, 1020}}, 480, {{700, 800, 40}}},
      {"with a break exception", "08:00", "17:00", "12:00+60", {"10:00+15"}, {{480, 720}, {780, 1020}}, 480,
       {{480, 600}, {615, 720}, {780, 1020}}, 465, {{600, 660, 45}, {0, 480, 0}, {1020, 1440, 0}, {0, 1440, 465}}},
      {"two overlapping breaks", "08:00", "17:00", "12:00+60|12:30+60", {}, {{480, 720}, {810, 1020}}, 450,
       {{480, 720}, {810, 1020}}, 450, {{720, 810, 0}}},
      {"a break begun before the start", "08:00", "17:00", "07:30+60", {}, {{510, 1020}}, 510, {{510, 1020}}, 510,
       {{480, 540, 30}}},
      {"an exception over two intervals shortens both", "08:00", "17:00", "12:00+60", {"11:00+180"},
       {{480, 720}, {780, 1020}}, 480, {{480, 660}, {840, 1020}}, 360, {{600, 900, 120}}},
      {"an exception over a whole interval removes it", "08:00", "17:00", "12:00+60", {"07:00+300"},
       {{480, 720}, {780, 1020}}, 480, {{780, 1020}}, 240, {{0, 780, 0}}},
      {"a day shift keeps an early exception's minutes", "08:00", "17:00", "", {"07:00+15"}, {{480, 1020}}, 540,
       {{480, 1020}}, 540, {}},
      {"24 hours", "00:00", "00:00", "", {}, {{0, 1440}}, 1440, {{0, 1440}}, 1440, {{600, 660, 60}}},
      {"night, a break before midnight", "22:00", "06:00", "23:00+30", {}, {{1320, 1380}, {1410, 1800}}, 450,
       {{1320, 1380}, {1410, 1800}}, 450, {{1440, 1800, 360}}},
      {"night, breaks after midnight", "22:00", "06:00", "02:00+30", {"03:00+15"}, {{1320, 1560}, {1590, 1800}}, 450,
       {{1320, 1560}, {1590, 1620}, {1635, 1800}}, 435, {{1440, 1800, 315}, {0, 600, 0}, {1300, 1330, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto shift = Shift(c.start, c.stop, c.breaks);
    EXPECT_EQ(shift->BaseIntervals(), c.base);
    EXPECT_EQ(shift->BaseMinutes(), c.baseMinutes);
    EXPECT_EQ(shift->AvailableMinutes(), 0);  // until SetBreaks
    Exceptions exceptions(c.exceptions);
    shift->SetBreaks(exceptions.list);
    EXPECT_EQ(shift->WorkingIntervals(), c.working);
    EXPECT_EQ(shift->AvailableMinutes(), c.available);
    for (const Window& w : c.windows) EXPECT_EQ(shift->Intersect(w.start, w.end), w.minutes) << w.start << "-" << w.end;
    // The next SetBreaks starts again from the base intervals; one whose break fails leaves
    // the working intervals as they were.
    shift->SetBreaks(Exceptions({}).list);
    EXPECT_EQ(shift->AvailableMinutes(), c.baseMinutes);
    EXPECT_EQ(shift->WorkingIntervals(), c.base);
    // The good break comes first and would cut the 24-hour shift and both night shifts, so a list
    // applied only halfway would show in the two checks below.
    EXPECT_EQ(ErrorOf([&] { shift->SetBreaks(Exceptions({"01:00+30", "10:00+x"}).list); }), err::TypeMismatch);
    EXPECT_EQ(shift->WorkingIntervals(), c.base);
    EXPECT_EQ(shift->AvailableMinutes(), c.baseMinutes);
  }
}

TEST(ModelShiftTest, FieldsAndBreakTexts) {
  auto shift = Shift("08:00", "17:00", "12:00+60", "1");
  EXPECT_EQ(shift->Code, "S");
  EXPECT_EQ(shift->ShiftStart, "08:00");
  EXPECT_EQ(shift->ShiftStop, "17:00");
  EXPECT_EQ(shift->IsPTORelated, 1);
  // The stored text keeps a leading "|", which BreakList drops before it appends the exceptions in
  // list order.
  EXPECT_EQ(shift->baseBreaks, "|12:00~60~10~L");
  Exceptions two({"10:00+15", "15:00+30"});
  EXPECT_EQ(shift->BreakList(two.list), "12:00~60~10~L|10:00~15~5~X|15:00~30~5~X");
  auto bare = Shift("08:00", "17:00", "");
  EXPECT_EQ(bare->IsPTORelated, 0);
  EXPECT_EQ(bare->BreakList(two.list), "10:00~15~5~X|15:00~30~5~X");
  EXPECT_EQ(bare->BreakList(Exceptions({}).list), "");
  EXPECT_FLOAT_EQ(bare->Role("2.5"), 2.5f);
}

TEST(ModelShiftTest, TheDefaultShiftHasNoWorkingTime) {
  ModelShift prototype;
  auto shift = std::dynamic_pointer_cast<ModelShift>(prototype.Clone(nullptr, nullptr, nullptr, nullptr));
  // A second Clone without rows returns the same object, so holders of the default shift share it.
  EXPECT_EQ(prototype.Clone(nullptr, nullptr, nullptr, nullptr), shift);
  // The only interval starts at 1440 and ends at 0, so it is reversed and holds no minutes.
  EXPECT_EQ(shift->BaseIntervals(), (Intervals{{1440, 0}}));
  shift->SetBreaks(Exceptions({"10:00+15"}).list);
  EXPECT_EQ(shift->AvailableMinutes(), 0);
  EXPECT_EQ(shift->Intersect(0, 1440), 0);
}

TEST(ModelShiftTest, ABadDefinitionFailsTheBuild) {
  EXPECT_EQ(ErrorOf([] { Shift("08:00", "17:00", "", "yes"); }), err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { Shift("soon", "17:00", ""); }), err::TypeMismatch);
  EXPECT_NE(ErrorOf([] { Shift("08:00", "17:00", "09:00+15"); }), 0);  // no such break
  // An exception running past the 16-bit minutes.
  auto shift = Shift("08:00", "17:00", "");
  // 10:00 is minute 600, and 600 + 32767 = 33367 is above the 16-bit limit of 32767.
  EXPECT_EQ(ErrorOf([&] { shift->SetBreaks(Exceptions({"10:00+32767"}).list); }), err::Overflow);
}

}  // namespace
}  // namespace qor::marrowby::test
