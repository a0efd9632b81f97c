#include "Web/Marrowby/MasterData/QorUser.h"

#include <gtest/gtest.h>

#include "Platform/Runtime/Conversions.h"
#include "Web/Marrowby/CapacityPlanning/UserSearch.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/MasterData/tests/MemberScheduleTesting.h"
#include "testing/QorTesting.h"

namespace qor::marrowby::test {
namespace {

using qor::test::ErrorOf;

// T2 works TWO (08:00 to 17:00 with breaks at 09:00 and 12:00) every day and has a break
// exception on Monday 2026-03-09; T1 has assignments of its own.
const Extra kRecords = {
    {"Break", {"BA,Tea,09:00,15,0,L,", "BB,Lunch,12:00,30,5,L,"}},
    {"Shift", {"TWO,Two breaks,08:00,17:00,BA|BB,"}},
    {"WeeklyShift", {"WT,Two,TWO,TWO,TWO,TWO,TWO,TWO,TWO"}},
    {"ShiftPattern", {"PT,Two,WT"}},
    {"UserShift", {"T2,2001-01-01,PT,", "T1,2026-03-01,PD,1"}},
    {"UserShiftException", {"T1,2026-03-05,2026-03-06,LATE"}},
    {"UserBreakException", {"T2,2026-03-09,23:50,20,0,0,,L,", "T1,2026-03-10,10:00,5,0,0,,L,"}},
    {"BUShift", {"MID,2001-01-01,PL,"}},
};

std::shared_ptr<QorWebRow> RowOf(QorWebTable& table, const std::string& uid) {
  auto row = table.AddRow();
  row->SetField(Variant("UID"), uid);
  return row;
}

class QorUserTest : public ::testing::Test {
 protected:
  QorUserTest() {
    users = QorSchedule::NewTable();  // any table with a "UID" column serves as the member's row
    users->InitializeNew("User", "UID");
    tech.Initialize(calendar.controller, *RowOf(*users, "T2"));
  }
  ConfigGlobals& globals() { return calendar.globals; }

  MemberCalendar calendar{kRecords};
  std::shared_ptr<QorWebTable> users;
  QorUser tech;
  const Date monday = DateSerial(2026, 3, 9);
};

TEST_F(QorUserTest, ADayLoadsIntoTheFields) {
  tech.GetSchedules(DateSerial(2026, 3, 8), 7);
  tech.FindDaySchedule(monday);
  EXPECT_EQ(tech.ShiftTime, "08:00-17:00");
  EXPECT_EQ(tech.BreakList, "09:00-09:15,12:00-12:30");
  EXPECT_EQ(tech.BreakExceptionList, "23:50-00:10");  // past midnight
  EXPECT_FALSE(tech.IsBUShift || tech.IsShiftException || tech.IsBUShiftException);
  EXPECT_EQ(ErrorOf([&] { tech.FindDaySchedule(DateSerial(2026, 4, 1)); }), err::InvalidProcedureCall);
  EXPECT_EQ(tech.GetSchedule(DateSerial(2026, 4, 1))->Field(Variant("AtWork")), "1");
}

TEST_F(QorUserTest, TheScheduleIsEmptiedByName) {
  tech.GetSchedules(DateSerial(2026, 3, 8), 7);
  com::IDispatch* byName = &tech;
  EXPECT_EQ(CStr(com::CallByName(byName, "UID")), "T2");
  com::CallByName(byName, "RefreshSchedCol", {Variant(monday)});
  EXPECT_EQ(ErrorOf([&] { tech.FindDaySchedule(monday); }), err::InvalidProcedureCall);
  tech.FindDaySchedule(DateSerial(2026, 3, 10));
  com::CallByName(byName, "refreshschedcolall");  // letter case ignored
  EXPECT_EQ(ErrorOf([&] { tech.FindDaySchedule(DateSerial(2026, 3, 10)); }), err::InvalidProcedureCall);
  std::string source;
  EXPECT_EQ(ErrorOf([&] { com::CallByName(byName, "Repaint"); }, nullptr, &source), err::ObjectDoesNotSupport);
  EXPECT_EQ(source, "QorUser.Repaint");
  EXPECT_EQ(ErrorOf([&] { com::CallByName(byName, "RefreshSchedCol"); }), err::ArgumentNotOptional);
  EXPECT_EQ(ErrorOf([&] { com::CallByName(nullptr, "RefreshSchedColAll"); }), err::ObjectVariableNotSet);
}

TEST_F(QorUserTest, TwoRecordsInTurnKeepTheirOwnAssignments) {
  QorUser other;
  other.Initialize(calendar.controller, *RowOf(*users, "T1"));
  other.ScheduleCollection(UsrSched, "T1");
  auto keys = [](std::vector<cTableColumns> list) {
    std::vector<std::string> k;
    for (size_t i = 1; i < list.size(); ++i) k.push_back(list[i].Key());
    return k;
  };
  EXPECT_EQ(keys(globals().ShiftPatternRows), (std::vector<std::string>{"T1~2026-03-01"}));
  EXPECT_EQ(keys(globals().ShiftExceptionRows), (std::vector<std::string>{"T1~2026-03-05"}));
  EXPECT_EQ(keys(globals().BreakExceptionRows), (std::vector<std::string>{"T1~2026-03-10~10:00"}));
  tech.ScheduleCollection(UsrSched, "T2");
  EXPECT_EQ(keys(globals().ShiftPatternRows), (std::vector<std::string>{"T2~2001-01-01"}));
  EXPECT_EQ(keys(globals().ShiftExceptionRows), std::vector<std::string>());
  EXPECT_EQ(keys(globals().BreakExceptionRows), (std::vector<std::string>{"T2~2026-03-09~23:50"}));
  other.ScheduleCollection(BUSched, "MID");
  EXPECT_EQ(keys(globals().ShiftPatternRows), (std::vector<std::string>{"MID~2001-01-01"}));
  // Each member's days are its own.
  EXPECT_EQ(other.GetSchedules(DateSerial(2026, 3, 5), 1)->Row(1)->Field(Variant("ShiftStartDateTime")), "12:00");
  EXPECT_EQ(tech.GetSchedules(DateSerial(2026, 3, 5), 1)->Row(1)->Field(Variant("ShiftStartDateTime")), "08:00");
}

TEST_F(QorUserTest, BuildScheduleByMode) {
  const struct {
    int32_t mode;
    int16_t days, defaultDays;
    int rows;  // -1: no table
  } cases[] = {
      {UsrSched, 3, 0, 3}, {Routing, 2, 0, 2}, {BUSched, 0, 0, 7}, {BURouting, 0, 4, 4},
      {BUSchedRout, 2, 4, 2}, {UsrProf, 3, 0, -1}, {Quota, 3, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    globals().ScheduleDays = c.defaultDays;
    tech.BuildSchedule(c.mode, monday, c.days, "MID");
    if (c.rows < 0) {
      EXPECT_EQ(tech.msg(), nullptr);
      continue;
    }
    ASSERT_NE(tech.msg(), nullptr);
    EXPECT_EQ(tech.msg()->Count(), c.rows);
  }
  tech.BuildSchedule(BUSched, monday, 1, "MID");
  EXPECT_EQ(tech.msg()->Row(1)->Field(Variant("ShiftStartDateTime")), "12:00");  // MID's lates
}

TEST_F(QorUserTest, NeedsScheduleUntilMarkedToday) {
  EXPECT_TRUE(tech.needsSchedule());
  tech.SetneedsSchedule(false);
  EXPECT_FALSE(tech.needsSchedule());
  globals().Context().SetClock([] { return Date{DateSerial(2026, 3, 10).serial + 0.25}; });
  EXPECT_TRUE(tech.needsSchedule());
  tech.SetneedsSchedule(false);
  tech.SetneedsSchedule(true);
  EXPECT_TRUE(tech.needsSchedule());
  EXPECT_EQ(tech.SMSCount(), -1);
  EXPECT_EQ(ErrorOf([&] { tech.sms(0); }), err::SubscriptOutOfRange);
}

TEST_F(QorUserTest, TheWeeksQuotaDatesArePlanned) {
  MemberSet technicians;
  technicians.Initialize(0, calendar.controller.UserArchetypes);
  technicians.Load(true);
  technicians.LinkTheTree(*calendar.controller.BUMembers);
  QorUser member;
  member.Initialize(*calendar.controller.CapacitySearch, technicians.item("T2"));
  EXPECT_EQ(member.UID, "T2");
  ASSERT_EQ(member.QuotaDates.Count(), 7);
  EXPECT_EQ(member.QuotaDates.Item(1)->Day, "2026-03-09");
  EXPECT_EQ(member.QuotaDates.Item(7)->Day, "2026-03-15");
  for (const auto& date : member.QuotaDates) EXPECT_TRUE(date->Replan && date->Planned);
  member.ReplanAdHocDates();  // marked dates are unmarked
  for (const auto& date : member.QuotaDates) EXPECT_FALSE(date->Replan);
  member.ReplanAdHocDates();  // unmarked ones are planned
  // TWO is 540 minutes less 15 and 30 of breaks; Monday's exception at 23:50 lies outside.
  EXPECT_EQ(member.QuotaDates.Item(2)->AvailableMinutes, 495);
  EXPECT_EQ(member.Load("2026-03-10"), member.QuotaDates.Item(2));
  EXPECT_EQ(member.Load("2030-01-01")->AvailableMinutes, 495);
  EXPECT_EQ(member.QuotaDates.Count(), 8);
  technicians.Terminate();
}

}  // namespace
}  // namespace qor::marrowby::test
