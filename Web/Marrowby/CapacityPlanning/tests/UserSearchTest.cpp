#include "Web/Marrowby/CapacityPlanning/UserSearch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/Forms/Driver.h"
#include "Web/Marrowby/CapacityPlanning/tests/CapacityTesting.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "testing/HeadlessUi.h"
#include "testing/QorTesting.h"

namespace qor::marrowby::test {
namespace {

using qor::test::ErrorOf;

// A slot record as one line: its key, then per unit the planned minutes of the group
// positions and of the source positions ("ROOT 0,171,114/0,214,71").
std::string Line(const std::string& Key, const cRptDetails& Slot) {
  std::string line = Key;
  for (const auto& [unit, groups] : *Slot.InfosG()) {
    line += " " + unit + " ";
    for (const auto& [g, record] : *groups) line += (g ? "," : "") + record->PlanMins;
    line += "/";
    for (const auto& [s, record] : *Slot.InfosS()->Item(unit)) line += (s ? "," : "") + record->PlanMins;
  }
  return line;
}

const cRptDetails& SlotOf(const UserSearch& Run, const std::string& Key) {
  const cRptDetails::Ptr* slot = Run.DetailList().Find(Key);
  if (!slot) throw std::runtime_error("no record " + Key);
  return **slot;
}

std::vector<std::string> Lines(const UserSearch& Run) {
  std::vector<std::string> lines;
  for (const auto& [key, slot] : Run.DetailList()) lines.push_back(Line(key, *slot));
  return lines;
}

struct Event {
  std::string Phase, Area, Day;
  bool operator==(const Event&) const = default;
};

class UserSearchTest : public ::testing::Test {
 protected:
  // Runs the areas; the handler records each event and cancels at event number StopAt.
  void Run(const std::vector<std::string>& Areas, const std::string& Start, int16_t Days, int StopAt = 0) {
    events.clear();
    run.Status.Connect([&, StopAt](std::string& phase, std::string& area, std::string& spare1, std::string& day,
                                   std::string& spare2, std::string& spare3, bool& cancel) {
      EXPECT_TRUE(spare1.empty() && spare2.empty() && spare3.empty() && !cancel);
      events.push_back({phase, area, day});
      if (StopAt > 0 && static_cast<int>(events.size()) >= StopAt) cancel = true;  // Stop stays pressed
    });
    run.Initialize(calendar->controller, "ROOT|MID");
    run.InitializeQuota(&calendar->controller, Areas, Start, Days);
  }

  qor::test::HeadlessUi ui;
  std::unique_ptr<CapacityCalendar> calendar = std::make_unique<CapacityCalendar>();
  UserSearch run;
  std::vector<Event> events;
};

TEST_F(UserSearchTest, PlannedMinutesPerAreaDateSlotUnitGroupAndSource) {
  Run({"A1", "A2"}, "2026-03-09", 2);
  // A1 (ROOT's area, share 1): T2's 285 minutes 12-17 share 0.6/0.4 and 0.75/0.25 (213.75
  // rounds to 214). A2 (MID's, overbooking 120): T1's 240 minutes give 288; G1 at 50 %
  // proficiency gets 0.3 of it (86.4), the sources 0.7 x 288 = 202 (151.5 and 50.5 round to
  // even). The evening slot ends at 00:00, minute 0, and so holds nothing.
  const std::vector<std::string> day = {
      "A1~D~AM # 0,0,0/0,0,0 ROOT 0,0,0/0,0,0",   "A1~D~PM # 0,0,0/0,0,0 ROOT 0,171,114/0,214,71",
      "A1~D~EV # 0,0,0/0,0,0 ROOT 0,0,0/0,0,0",   "A2~D~AM # 0,0,0/0,0,0 MID 0,86,115/0,152,50",
      "A2~D~PM # 0,0,0/0,0,0 MID 0,86,115/0,152,50", "A2~D~EV # 0,0,0/0,0,0 MID 0,0,0/0,0,0"};
  std::vector<std::string> expected;
  for (const char* area : {"A1~", "A2~"})
    for (const char* date : {"2026-03-09", "2026-03-10"})
      for (const std::string& line : day)
        if (line.rfind(area, 0) == 0) expected.push_back(std::string(area) + date + line.substr(4));
  EXPECT_EQ(Lines(run), expected);
  const cRptDetails& slot = SlotOf(run, "A1~2026-03-09~PM");
  EXPECT_EQ(slot.QAdesc(), "North");
  EXPECT_EQ(slot.tsStartTime() + "-" + slot.tsEndTime(), "12:00-17:00");
  EXPECT_EQ(slot.InfosG()->Item("ROOT")->Item(1)->QC, "G1");
  EXPECT_EQ(slot.InfosS()->Item("ROOT")->Item(0)->QC, "@");
  EXPECT_EQ(run.AreaList().Item("A1")->travelTime, 15);
  EXPECT_TRUE(run.AreaList().Item("A1")->discrete);
  EXPECT_FLOAT_EQ(run.AreaList().Item("A2")->Overbooking(), 1.2f);
}

TEST_F(UserSearchTest, CalcEventsComeAreaByAreaPerDateAndStopEndsTheRunBetweenSteps) {
  Run({"A1", "A2"}, "2026-03-09", 2);
  const std::vector<Event> all = {{"calc", "A1", ""},
                                  {"calc", "A2", ""},
                                  {"calc", "A1 North", "2026-03-09"},
                                  {"calc", "A2 South", "2026-03-09"},
                                  {"calc", "A1 North", "2026-03-10"},
                                  {"calc", "A2 South", "2026-03-10"}};
  EXPECT_EQ(events, all);
  const std::vector<std::string> done = Lines(run);
  struct Case {
    int stopAt;
    size_t events;
    size_t areas;
  } cases[] = {
      {1, 1, 0},  // while loading: no area, so Replan raises nothing and writes an empty set
      {2, 3, 1},  // the second area is not loaded; the first computing event ends the run
      {3, 3, 2},  // before the first date is computed
      {6, 6, 2},  // before the last step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stopAt);
    run.Status = {};
    Run({"A1", "A2"}, "2026-03-09", 2);
    run.Status = {};
    Run({"A1", "A2"}, "2026-03-09", 2, c.stopAt);
    EXPECT_EQ(events.size(), c.events);
    EXPECT_EQ(run.AreaList().Count(), static_cast<int32_t>(c.areas));
    // A stopped run keeps the records of the run before; one with nothing loaded writes none.
    EXPECT_EQ(Lines(run), c.areas == 0 ? std::vector<std::string>{} : done);
  }
}

TEST_F(UserSearchTest, TheDeepestUnitReceivesTheMinutes) {
  const std::string assign = "UID,EffectiveDate,Pattern,RotationOffset";
  struct Case {
    const char* name;
    Tables changes;
    const char* unit;
  } cases[] = {
      {"own shift (depth 3) over the root's groups", {}, "MID"},
      {"the root's shift ties with the root's groups and goes first",
       {{"UserShift", {assign, {"T2,2026-01-01,PL,"}}}, {"BUShift", {assign, {"ROOT,2026-01-01,PD,"}}}}, "ROOT"},
      {"the middle unit's groups are deeper than the root's shift",
       {{"UserShift", {assign, {"T2,2026-01-01,PL,"}}},
        {"BUShift", {assign, {"ROOT,2026-01-01,PD,"}}},
        {"BUQuotaGroup", {assign, {"ROOT,2026-01-01,PG1,", "MID,2026-01-01,PG1,"}}}},
       "MID"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calendar = std::make_unique<CapacityCalendar>(c.changes);
    run = UserSearch();
    Run({"A2"}, "2026-03-09", 1);
    const auto& units = SlotOf(run, "A2~2026-03-09~AM").InfosG();
    EXPECT_EQ(units->Keys(), (std::vector<std::string>{"#", c.unit}));
  }
}

TEST_F(UserSearchTest, EachDateOfARunPlansAsARunOfThatDateAlone) {
  // T1 works LATE on 03-10 only and leaves after 03-11, T2 is off on 03-11: what one date
  // read of a technician must not reach the next date's plans.
  const Tables changes = {
      {"UserShiftException",
       {"UID,ScheduleDateStart,ScheduleDateEnd,Model", {"T1,2026-03-10,2026-03-10,LATE", "T2,2026-03-11,2026-03-11,OFF"}}},
      {"User",
       {kMemberUserHead,
        {"T1,MID,t1,Tia,One,TECH,K1,K2,,,,,2026-03-03,2026-03-11,MCA,,,",
         "T2,ROOT,t2,Tom,Two,LEAD,K1,,,,,,1990-01-01,,MCA,,,"}}}};
  calendar = std::make_unique<CapacityCalendar>(changes);
  Run({"A1", "A2"}, "2026-03-09", 4);
  const std::vector<std::string> whole = Lines(run);
  std::vector<std::string> alone;
  for (const char* day : {"2026-03-09", "2026-03-10", "2026-03-11", "2026-03-12"}) {
    calendar = std::make_unique<CapacityCalendar>(changes);
    run = UserSearch();
    Run({"A1", "A2"}, day, 1);
    for (const std::string& line : Lines(run)) alone.push_back(line);
  }
  std::sort(alone.begin(), alone.end());
  std::vector<std::string> sorted = whole;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, alone);
  // T1's DAY shift on 03-09, nothing of it in the morning of 03-10 (LATE starts at noon).
  EXPECT_NE(std::find(whole.begin(), whole.end(), "A2~2026-03-09~AM # 0,0,0/0,0,0 MID 0,86,115/0,152,50"), whole.end());
  EXPECT_NE(std::find(whole.begin(), whole.end(), "A2~2026-03-10~AM # 0,0,0/0,0,0 MID 0,0,0/0,0,0"), whole.end());
}

TEST_F(UserSearchTest, TheRunSkipsWhatItCannotUseAndFailsWithoutTheQuotaModels) {
  // An area listed twice is taken once; one without a row loads nothing; 0 days write nothing.
  Run({"A1", "A9", "A1"}, "2026-03-09", 1);
  EXPECT_EQ(run.AreaList().Count(), 1);
  EXPECT_EQ(run.DetailList().Count(), 3);
  Run({"A1"}, "2026-03-09", 0);
  EXPECT_EQ(run.DetailList().Count(), 0);
  EXPECT_EQ(run.GetQuotaSlotTemplate("XX"), nullptr);
  run.GetQuotaSlotTemplate("XX");
  EXPECT_EQ(run.UnknownTimeSlots(), std::vector<std::string>{"XX"});

  // A member whose shift cannot be built is reported and the others still count.
  calendar = std::make_unique<CapacityCalendar>(
      Tables{{"UserQuotaProficiency", {"UID,QuotaGroup,Proficiency", {"T1,G9,50"}}}});
  run = UserSearch();
  forms::Driver::OnMsgBox([](const forms::BoxRecord&) { return 1; });
  Run({"A1", "A2"}, "2026-03-09", 1);
  ASSERT_EQ(forms::Driver::Boxes().size(), 1u);  // T1 counts only in A2
  EXPECT_EQ(forms::Driver::Boxes()[0].prompt.rfind("Error in AddUserMinutes: ", 0), 0u);
  EXPECT_EQ(Line("", SlotOf(run, "A1~2026-03-09~PM")), " # 0,0,0/0,0,0 ROOT 0,171,114/0,214,71");

  calendar = std::make_unique<CapacityCalendar>(Tables{}, "SS");
  run = UserSearch();
  EXPECT_EQ(ErrorOf([&] { Run({"A1"}, "2026-03-09", 1); }), err::ObjectVariableNotSet);
}

TEST_F(UserSearchTest, TheMemberSearchAndTheFilterLists) {
  UserSearch search;
  search.Initialize(calendar->controller, "ROOT|MID|ROOT");
  EXPECT_EQ(search.BusinessUnits(), (std::vector<std::string>{"ROOT", "MID"}));
  EXPECT_EQ(search.Count(), 2);  // T2 under ROOT, T1 under MID
  std::vector<std::string> names, values;
  search.GetFilterParms("B1|B2|B3", names, values);
  EXPECT_EQ(names, std::vector<std::string>{"BUID,BUID,BUID"});
  EXPECT_EQ(values, std::vector<std::string>{"B1,B2,B3"});
  calendar->controller.FilterKey1 = "K1|K2";
  search.GetFilterParms("B1", names, values);
  EXPECT_EQ(names, (std::vector<std::string>{"BUID", "", "UserKey1,UserKey1"}));
  EXPECT_EQ(values, (std::vector<std::string>{"B1", "", "K1,K2"}));
}

}  // namespace
}  // namespace qor::marrowby::test
