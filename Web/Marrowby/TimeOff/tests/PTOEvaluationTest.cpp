// The evaluation of a request against its unit's policy: the policy a unit inherits, the
// minutes a request takes on a day less breaks, and the figures of a request on the fixture's
// schedules (TimeOffSchedules).
#include "Web/Marrowby/TimeOff/tests/TimeOffTesting.h"

namespace qor::marrowby::test {
namespace {

const Extra& kSchedules = TimeOffSchedules();

TimeOffTables Tables(std::vector<std::string> requests, std::vector<std::string> policies) {
  return {.requests = std::move(requests),
          .policies = std::move(policies),
          .users = {TechRow("T3", "MID"), TechRow("T4", "MID"), TechRow("T5", "MID"),
                    TechRow("T6", "MID", "1", "2026-03-12")}};
}

TEST_F(TimeOffTest, AUnitInheritsTheNearestAncestorsPolicy) {
  Load(Tables({}, {"ROOT,Root,25,3,1,0"}));
  EXPECT_EQ(ctl.FindPTOPolicyBUID("MID", shared), "ROOT");
  EXPECT_EQ(ctl.FindPTOPolicyBUID("ROOT", shared), "ROOT");
  EXPECT_TRUE(Boxes().empty());
  Load(Tables({}, {}));
  EXPECT_EQ(ctl.FindPTOPolicyBUID("MID", shared), "#");
  EXPECT_EQ(ctl.FindPTOPolicyBUID("NOWHERE", shared), "");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].rfind("Error in FindPTOPolicyBUID ", 0), 0u) << Boxes()[0];
}

TEST_F(TimeOffTest, MinutesOfADayLessBreaks) {
  auto row = [](std::string type, std::string from, std::string to) {
    auto table = std::make_shared<QorWebTable>();
    table->InitializeNew("UserPTORequest", kRequestHead);
    return table->AddRow(Variant("T1,2026-03-01,09:00," + type + ",2026-03-10,2026-03-10," + from + "," + to + ",,RE,,,"));
  };
  cRowData day;
  day.ModelShiftCode = "DAY", day.ModelShiftStart = "08:00", day.ModelShiftStop = "17:00";
  day.Breaks = "10:00~30~0~L|07:00~15~0~L";
  cRowData night = day;
  night.ModelShiftStart = "22:00", night.ModelShiftStop = "06:00", night.Breaks = "02:00~30~0~L";
  cRowData off;
  struct Case {
    const cRowData* day;
    std::string type, from, to;
    double minutes;
  } cases[] = {
      {&day, "S", "", "", 510},                 // 540 less the break after the start, not the one before
      {&night, "S", "", "", 450},               // overnight: the break past midnight counts
      {&day, "B", "08:00", "12:00", 210},       // the whole break inside
      {&day, "B", "10:00", "10:30", 30},        // exactly the break: not reduced
      {&day, "B", "10:05", "10:20", 15},        // within the break: not reduced
      {&day, "B", "09:00", "10:15", 60},        // ends inside the break
      {&day, "B", "10:15", "11:00", 30},        // starts inside the break
      {&day, "B", "10:00", "11:00", 30},        // starts with the break
      {&off, "S", "", "", 0},
      {&off, "B", "08:00", "12:00", 0},
      {&day, "X", "08:00", "12:00", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PTOController::GetPTOMinutes(*c.day, *row(c.type, c.from, c.to)), c.minutes) << c.type << c.from << c.to;
}

// Three working days and a Sunday: 2026-03-08 (Sunday) to 2026-03-11.
constexpr const char* kShiftRequest = "T1,2026-03-03,09:00,S,2026-03-08,2026-03-11,,,DAY,RE,PN,,30";

TEST_F(TimeOffTest, RequestedHoursByTypeWithAndWithoutBreaks) {
  struct Case {
    std::string request, ignoreBreaks;
    double hours;
  } cases[] = {
      {kShiftRequest, "0", 27},  // three full shift spans
      {kShiftRequest, "1", 24},  // less the lunch
      {"T5,2026-03-03,09:00,B,2026-03-10,2026-03-10,08:00,12:00,L,RE,,,", "1", 3.5},
      {"T5,2026-03-03,09:00,B,2026-03-10,2026-03-10,08:00,12:00,L,RE,,,", "0", 4},
      {"T1,2026-03-03,09:00,B,2026-03-08,2026-03-08,08:00,12:00,L,RE,,,", "0", 0},  // no shift that Sunday
      {"T1,2026-03-03,09:00,S,2026-03-11,2026-03-10,,,DAY,RE,,,", "0", 0},          // ends before it starts
  };
  for (const Case& c : cases) {
    Load(Tables({c.request}, {"MID,Mid,0,0,0," + c.ignoreBreaks}), kSchedules);
    const std::string uid = c.request.substr(0, 2);
    ctl.FindPolicyValues(*Member(uid), "2026-03-03", "09:00", shared, PTODaysOff(), "AP", "");
    EXPECT_DOUBLE_EQ(ctl.RequestedHours, c.hours) << c.request << " " << c.ignoreBreaks;
  }
}

TEST_F(TimeOffTest, AdvanceNoticeAtTheBoundaryAndAValueThatIsNoNumber) {
  Load(Tables({"T1,2026-03-03,09:00,S,2026-03-10,2026-03-10,,,DAY,RE,,,", "T1,2026-03-04,09:00,S,2026-03-10,2026-03-10,,,DAY,RE,,,"},
              {"MID,Mid,0,7,0,0"}),
       kSchedules);
  ctl.FindPolicyValues(*Member("T1"), "2026-03-03", "09:00", shared, PTODaysOff(), "AP", "");
  EXPECT_TRUE(ctl.AdvanceDaysMet);
  ctl.FindPolicyValues(*Member("T1"), "2026-03-04", "09:00", shared, PTODaysOff(), "AP", "");
  EXPECT_FALSE(ctl.AdvanceDaysMet);
  ctl.PTOPolicy->Row(1)->SetField(Variant("AdvanceDays"), "soon");
  ctl.FindPolicyValues(*Member("T1"), "2026-03-03", "09:00", shared, PTODaysOff(), "AP", "");
  EXPECT_TRUE(ctl.AdvanceDaysMet);  // 7 stays in force
  ctl.FindPolicyValues(*Member("T1"), "2026-03-04", "09:00", shared, PTODaysOff(), "AP", "");
  EXPECT_FALSE(ctl.AdvanceDaysMet);
  EXPECT_THROW(ctl.FindPolicyValues(*Member("T1"), "2026-03-05", "09:00", shared, PTODaysOff(), "AP", ""), Error);
}

TEST_F(TimeOffTest, BalanceAfterTheDecision) {
  struct Case {
    std::string subStatus, decision;
    double hours;
  } cases[] = {
      {"", "AP", 40 - 27}, {"", "DE", 40},      {"", "WD", 40},      {"CF", "WD", 40 + 30}, {"CF", "AP", 40},
      {"CF", "DE", 40},    {"PN", "AP", 40 - 27}, {"PN", "DE", 40 + 27}, {"PN", "WD", 40 + 27},
  };
  Load(Tables({kShiftRequest}, {"MID,Mid,0,0,0,0"}), kSchedules);
  for (const Case& c : cases) {
    ctl.FindPolicyValues(*Member("T1"), "2026-03-03", "09:00", shared, PTODaysOff(), c.decision, c.subStatus);
    EXPECT_DOUBLE_EQ(ctl.AvailableHours, c.hours) << c.subStatus << "/" << c.decision;
  }
}

TEST_F(TimeOffTest, FewestAtWorkRoundsHalvesToEven) {
  // MID's technicians active on 2026-03-10: T1, T3, T4, T5 and those added here.
  struct Case {
    int more;
    std::string percent;
    double minAtWork;
  } cases[] = {{6, "25", 8}, {2, "25", 4}, {0, "0", 4}, {0, "100", 0}};
  for (const Case& c : cases) {
    TimeOffTables t = Tables({"T1,2026-03-03,09:00,B,2026-03-10,2026-03-10,08:00,09:00,L,RE,,,"}, {"ROOT,Root," + c.percent + ",0,0,0"});
    for (int i = 0; i < c.more; ++i) t.users.push_back(TechRow("X" + std::to_string(i), "MID"));
    t.users.push_back(TechRow("Y1", "MID", "1", "2026-03-11"));      // not yet active
    t.users.push_back(TechRow("Y2", "ROOT"));                       // another unit
    Load(t, kSchedules);
    ctl.FindPolicyValues(*Member("T1"), "2026-03-03", "09:00", shared, PTODaysOff(), "AP", "");
    EXPECT_EQ(ctl.MinAtWork, c.minAtWork) << c.more << " " << c.percent;
  }
}

TEST_F(TimeOffTest, AtWorkPerDayWithDaysOffAndTheDecision) {
  // 2026-03-08 is a Sunday: only T5 works; 03-09 to 03-11 T1, T3, T4, T5; T6 joins on 03-12.
  const std::vector<std::string> requests = {kShiftRequest,
                                             "T1,2026-03-03,10:00,B,2026-03-09,2026-03-09,08:00,09:00,L,RE,,,"};
  Load(Tables(requests, {"MID,Mid,0,0,0,0"}), kSchedules);
  PTODaysOff daysOff;
  daysOff.Add("T3,2026-03-10", {"T3", "2026-03-10", ""});
  daysOff.Add("T6,2026-03-09", {"T6", "2026-03-09", ""});  // not active yet: not counted at all
  using Days = std::vector<std::pair<std::string, double>>;
  struct Case {
    std::string time, decision, subStatus;
    Days want;
  } cases[] = {
      {"09:00", "AP", "", {{"2026-03-08", 1}, {"2026-03-09", 3}, {"2026-03-10", 2}, {"2026-03-11", 3}}},
      {"09:00", "AP", "PN", {{"2026-03-08", 1}, {"2026-03-09", 3}, {"2026-03-10", 3}, {"2026-03-11", 3}}},
      {"09:00", "DE", "", {{"2026-03-08", 1}, {"2026-03-09", 4}, {"2026-03-10", 3}, {"2026-03-11", 4}}},
      {"10:00", "AP", "", {{"2026-03-09", 4}}},  // a break-type request does not take its technician off
  };
  for (const Case& c : cases) {
    ctl.FindPolicyValues(*Member("T1"), "2026-03-03", c.time, shared, daysOff, c.decision, c.subStatus);
    EXPECT_EQ(ctl.AtWorkByDate, c.want) << c.time << c.decision << c.subStatus;
  }
  EXPECT_EQ(ctl.CurrentShift->ModelShiftCode, "DAY");  // the last day evaluated
}

TEST_F(TimeOffTest, BalanceAndFewestAtWorkFollowRowsChangedBetweenEvaluations) {
  // The same controller and document evaluated again after the balance and the units of two
  // technicians changed: what the last evaluation read must not stand in for the rows.
  Load(Tables({kShiftRequest}, {"ROOT,Root,50,0,0,0"}), kSchedules);
  auto evaluate = [&] {
    ctl.FindPolicyValues(*Member("T1"), "2026-03-03", "09:00", shared, PTODaysOff(), "DE", "");
    return std::pair{ctl.AvailableHours, ctl.MinAtWork};
  };
  EXPECT_EQ(evaluate(), std::pair(40.0, 2.0));  // T1, T3, T4, T5 active in MID on 03-08
  ctl.UserPTOCopy->Row(1)->SetField(Variant("AvailablePTO"), "12.5");
  const auto users = document->Table(Variant("User"));
  for (int32_t r = 1; r <= users->Count(); ++r)
    if (const auto row = users->Row(r); row->Field(Variant("UID")) == "T3" || row->Field(Variant("UID")) == "T4")
      row->SetField(Variant("BUID"), "ROOT");
  EXPECT_EQ(evaluate(), std::pair(12.5, 1.0));
  ctl.UserPTOCopy->RemoveRow(1);
  EXPECT_EQ(evaluate().first, 0.0);  // no balance row: none left
}

TEST_F(TimeOffTest, ActiveCountByUnitAndDates) {
  Load(Tables({}, {}), kSchedules);
  struct Case {
    std::string unit, day;
    int16_t count;
  } cases[] = {{"MID", "2026-03-10", 4}, {"MID", "2026-03-12", 5}, {"MID", "2026-03-02", 3}, {"MID", "2026-03-29", 4},
               {"ROOT", "2026-03-10", 1}};
  for (const Case& c : cases) EXPECT_EQ(ctl.GetActiveUserCount(*shared.UserTree(), c.unit, c.day), c.count) << c.unit << c.day;
}

}  // namespace
}  // namespace qor::marrowby::test
