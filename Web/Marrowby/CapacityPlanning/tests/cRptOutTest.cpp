#include "Web/Marrowby/CapacityPlanning/cRptOut.h"

#include <gtest/gtest.h>

#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Font.h"
#include "Platform/Gfx/Surface.h"
#include "Web/Marrowby/CapacityPlanning/tests/CapacityTesting.h"
#include "testing/HeadlessUi.h"

namespace qor::marrowby::test {
namespace {

// The report data as lines "date/outer/inner/code/slot=minutes".
std::vector<std::string> Lines(const ReportData& Data) {
  std::vector<std::string> lines;
  for (const auto& [date, outer] : Data)
    for (const auto& [o, inner] : *outer)
      for (const auto& [i, codes] : *inner)
        for (const auto& [code, slots] : *codes)
          for (const auto& [slot, row] : *slots)
            lines.push_back(date + "/" + o + "/" + i + "/" + code + "/" + slot + "=" + row->PlanMins);
  return lines;
}

class cRptOutTest : public ::testing::Test {
 protected:
  cRptOutTest() {
    run.Initialize(calendar.controller, "ROOT|MID");
    run.InitializeQuota(&calendar.controller, {"A1", "A2"}, "2026-03-09", 2);
  }
  struct Selection {
    std::string ts = "AM|PM", bu = "ROOT|MID", codes = "G1|G2";
  };
  // The rows of a grouping, with the writes cancelled from event StopAt on.
  std::vector<std::string> Group(int32_t GroupBy, int32_t ReportBy, const Selection& S, int StopAt = 0) {
    run.Status = {};
    int events = 0;
    run.Status.Connect([&](std::string& phase, std::string&, std::string&, std::string&, std::string&, std::string&,
                           bool& cancel) {
      EXPECT_EQ(phase, "write");
      cancel = StopAt > 0 && ++events >= StopAt;
    });
    data = ReportData();
    dates.clear();
    rows = 0;
    run.GetData(GroupBy, ReportBy, S.ts, "Morning|Afternoon", "A1|A2", "North|South", S.bu, "Root unit|Middle unit",
                S.codes, "First|Second", "2026-03-09", 2, dates, data, rows, nullptr, nullptr);
    return Lines(data);
  }

  qor::test::HeadlessUi ui;
  CapacityCalendar calendar;
  UserSearch run;
  ReportData data;
  std::vector<std::string> dates;
  int32_t rows = 0;
};

TEST_F(cRptOutTest, TheSelectedRowsNestByDateAndEitherGrouping) {
  std::vector<std::string> byArea, byUnit;
  for (const char* day : {"2026-03-09", "2026-03-10"}) {
    const std::string d = day;
    for (const char* line : {"/A1/ROOT/G1/PM=171", "/A1/ROOT/G2/PM=114", "/A2/MID/G1/AM=86", "/A2/MID/G1/PM=86",
                             "/A2/MID/G2/AM=115", "/A2/MID/G2/PM=115"})
      byArea.push_back(d + line);
    for (const char* line : {"/ROOT/A1/G1/PM=171", "/ROOT/A1/G2/PM=114", "/MID/A2/G1/AM=86", "/MID/A2/G1/PM=86",
                             "/MID/A2/G2/AM=115", "/MID/A2/G2/PM=115"})
      byUnit.push_back(d + line);
  }
  struct Case {
    const char* name;
    int32_t groupBy, reportBy;
    Selection selection;
    std::vector<std::string> lines;
    int32_t maxPlan;
  } cases[] = {
      {"by capacity area", 2, 1, {}, byArea, 171},
      {"by business unit", 1, 1, {}, byUnit, 171},
      {"capacity slots, one selected", 2, 2, {"AM|PM", "ROOT|MID", "S2"},
       {"2026-03-09/A1/ROOT/S2/PM=71", "2026-03-09/A2/MID/S2/AM=50", "2026-03-09/A2/MID/S2/PM=50",
        "2026-03-10/A1/ROOT/S2/PM=71", "2026-03-10/A2/MID/S2/AM=50", "2026-03-10/A2/MID/S2/PM=50"},
       71},
      {"one slot and one unit", 2, 1, {"PM", "MID", "G2|G1"},
       {"2026-03-09/A2/MID/G1/PM=86", "2026-03-09/A2/MID/G2/PM=115", "2026-03-10/A2/MID/G1/PM=86",
        "2026-03-10/A2/MID/G2/PM=115"},
       115},
      {"nothing selected survives", 2, 1, {"EV", "ROOT|MID", "G1"}, {}, 0},
      {"an unknown grouping", 3, 1, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Group(c.groupBy, c.reportBy, c.selection), c.lines);
    EXPECT_EQ(rows, static_cast<int32_t>(c.lines.size()));
    EXPECT_EQ(run.maxPlanMins, c.maxPlan);
    const std::vector<std::string> both = {"2026-03-09", "2026-03-10"};
    EXPECT_EQ(dates, c.lines.empty() ? std::vector<std::string>() : both);
  }
  // A row carries its slot's fields and the selection's descriptions.
  Group(2, 1, {});
  const cRptDetails& row = *data.Item("2026-03-09")->Item("A2")->Item("MID")->Item("G2")->Item("AM");
  EXPECT_EQ(row.QAdesc() + "|" + row.BUdesc() + "|" + row.QCdesc() + "|" + row.TSdesc() + "|" + row.tsStartTime(),
            "South|Middle unit|Second|Morning|08:00");
}

TEST_F(cRptOutTest, StopKeepsWhatWasGatheredAndNoLimitRowsStayWithoutRaisingTheLargest) {
  EXPECT_EQ(Group(2, 1, {}, 1), std::vector<std::string>{});
  EXPECT_EQ(rows, 0);
  // The first two slot records are A1's AM (all 0) and PM: stopping at the third keeps PM's.
  EXPECT_EQ(Group(2, 1, {}, 3), (std::vector<std::string>{"2026-03-09/A1/ROOT/G1/PM=171", "2026-03-09/A1/ROOT/G2/PM=114"}));
  EXPECT_EQ(dates, std::vector<std::string>{"2026-03-09"});

  (*run.DetailList().Find("A1~2026-03-10~PM"))->InfosG()->Item("ROOT")->Item(1)->PlanMins = "-1";
  (*run.DetailList().Find("A2~2026-03-10~AM"))->InfosG()->Item("MID")->Item(2)->PlanMins = "900";
  (*run.DetailList().Find("A1~2026-03-09~PM"))->InfosG()->Item("ROOT")->Item(1)->PlanMins = "-1";
  const auto lines = Group(2, 1, {});
  EXPECT_EQ(lines[0], "2026-03-09/A1/ROOT/G1/PM=-1");
  EXPECT_EQ(run.maxPlanMins, 900);
}

TEST_F(cRptOutTest, TheWidestDescriptionIsMeasuredInTheFont) {
  gfx::Surface surface(50, 20);
  gfx::DeviceContext dc(surface);
  const gfx::Font font("Arial", 8);
  const int32_t narrow = cRptOut::GetWidestItem(&dc, &font, {"ab"});
  const int32_t wide = cRptOut::GetWidestItem(&dc, &font, {"ab", "abcdefgh", "abc"});
  EXPECT_GT(narrow, 0);
  EXPECT_GT(wide, 3 * narrow);
  EXPECT_EQ(cRptOut::GetWidestItem(nullptr, &font, {"ab"}), 0);
}

}  // namespace
}  // namespace qor::marrowby::test
