#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/ScheduleAssignment/tests/FrmShiftTesting.h"

namespace qor::marrowby::test {
namespace {

// T1 and T2 share some rows and not others; T1 alone has rows that cannot all be listed.
class FrmShiftListsTest : public FrmShiftFixture {
 protected:
  FrmShiftListsTest() {
    tree.Rows("UserShift", {"T1,2026-01-05,P1,2", "T1,2025-12-01,P1,0", "T2,2026-01-05,P1,2", "T2,2025-12-01,P1,1"});
    tree.Rows("UserShiftException", {"T1,2026-03-05,2026-03-06,DAY", "T1,2026-03-01,2026-03-02,", "T2,2026-03-01,2026-03-02,",
                                     "T1,2026-03-20,2026-03-21,\"A,B\"", "T2,2026-03-20,2026-03-21,\"A,B\""});
    // Two breaks of one day and time: the second cannot be keyed.
    tree.Rows("UserBreakException",
              {"T1,2026-03-10,10:00,15,0,,2026-03-10,L,Tea", "T1,2026-03-10,10:00,30,0,,,L,Again",
               "T1,2026-03-11,09:00,15,0,,,L,Later", "T2,2026-03-10,10:00,15,0,,2026-03-10,L,Tea",
               "T2,2026-03-10,10:00,30,0,,,L,Again", "T2,2026-03-11,09:00,15,0,,,L,Later"});
    tree.Rows("UserRoutingAreaException",
              {"T1,2026-03-01,2026-03-02,,,", "T1,2026-03-03,2026-03-04,R1,,2", "T1,2026-03-05,2026-03-06,,A,"});
    tree.Rows("UserPlantAreaException", {"T1,2026-03-01,2026-03-02,,PA1,1", "T1,2026-03-03,2026-03-04,PM1,,"});
    tree.Rows("UserQuotaProficiency", {"T1,G2,50", "T1,G1,80", "T1,G1,90"});
    tree.Rows("UserSkill", {"T1,GAS,50,2", "T1,E~L,1,1", "T1,EL,80,1", "T1,XX,10,3", "T2,EL,80,1", "T2,GAS,60,2"});
    tree.Rows("UserSkillException", {"T1,2026-04-01,2026-04-09,,GAS,60,2", "T1,2026-04-01,2026-04-02,EL,,,"});
    LoadTree();
    globals.SetCalendarFormats("mm/dd/yyyy", "hh:mm");
  }

  // Each row as "key: text | sub-item 1 | ...".
  static std::vector<std::string> Rows(forms::ListView& list) {
    std::vector<std::string> rows;
    for (int i = 1; i <= list.ListItems().Count(); ++i) {
      const auto item = list.ListItems()(i);
      std::string row = item->Key() + ": " + item->Text();
      for (int c = 1; c < list.ColumnHeaders().Count(); ++c) row += " | " + item->SubItems(c);
      rows.push_back(row);
    }
    return rows;
  }
  static std::vector<std::string> Columns(forms::ListView& list) {
    std::vector<std::string> columns;
    for (int i = 1; i <= list.ColumnHeaders().Count(); ++i) {
      const auto column = list.ColumnHeaders()(i);
      columns.push_back(column->Key() + ":" + column->Text());
    }
    return columns;
  }
  static std::vector<double> Widths(forms::ListView& list) {
    std::vector<double> widths;
    for (int i = 1; i <= list.ColumnHeaders().Count(); ++i) widths.push_back(list.ColumnHeaders()(i)->Width());
    return widths;
  }
};

TEST_F(FrmShiftListsTest, EachListHasItsColumnsAndWidths) {
  struct Case {
    int32_t mode;
    int tab, list;
    std::vector<std::string> columns;
    std::vector<double> widths;
  };
  const Case cases[] = {
      {UsrSched, 1, 1, {"Date:Effective Date", "Pattern:Pattern", "Rotation:Rotation Offset"}, {1400, 2555, 1400}},
      {UsrSched, 2, 2, {"DateStart:Date Start", "DateEnd:Date End", "Shift:Shift"}, {1400, 1400, 2555}},
      {UsrSched, 3, 3,
       {"Date:Schedule Date", "StartTime:Start Time", "Duration:Duration", "Variance:Variance", "Recurrence:Recurrence",
        "EndDate:Schedule Date End", "BreakType:BreakType"},
       {1023.571, 733.571, 693.571, 693.571, 733.571, 1023.571, 693.571}},
      {UsrQuota, 2, 2, {"DateStart:Date Start", "DateEnd:Date End", "RAM:Quota Area Model"}, {1400, 1400, 2555}},
      {UsrRout, 2, 2,
       {"DateStart:Date Start", "DateEnd:Date End", "RAM:Routing Area Model", "RA:Area", "Priority:Priority"},
       {1000, 1000, 1200, 1833, 500}},
      {UsrMarket, 2, 2,
       {"DateStart:Date Start", "DateEnd:Date End", "MAM:Market Area Model", "MA:Area", "Priority:Priority"},
       {1000, 1000, 1200, 1833, 500}},
      {UsrProf, 1, 3, {"QuotaGroup:Quota Group", "QProf:Quota Proficiency"}, {2707.5, 2617.5}},
      {UsrSkill, 1, 3,
       {"SkillCode:Skill Code", "SkillDesc:Skill Desc", "SkillLevel:Skill Level", "Priority:Skill Priority"},
       {2125, 2125, 2125, 2035}},
      {UsrSkill, 2, 3,
       {"DateStart:Date Start", "DateEnd:Date End", "RemovedSkills:Removed Skill List", "AddedSkills:Added Skill List",
        "SkillLevel:Skill Level", "SkillPriority:Skill Priority"},
       {1200, 1200, 1800, 1800, 1000, 1433.333}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " tab " + std::to_string(c.tab));
    FrmShift& e = Open(c.mode, {"T1"});
    if (c.tab != 1) ChooseTab(c.tab);
    forms::ListView& list = e.lvShift(c.list);
    EXPECT_EQ(Columns(list), c.columns);
    const std::vector<double> widths = Widths(list);
    ASSERT_EQ(widths.size(), c.widths.size());
    for (size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], c.widths[i], 0.01) << i;
  }
}

TEST_F(FrmShiftListsTest, OneMembersRowsCarryKeysMarksAndStoredOrder) {
  struct Case {
    int32_t mode;
    int tab, list;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      // In stored order, though the month-first text of January sorts before December.
      {UsrSched, 1, 1, {"T1~2025-12-01: 12/01/2025 | P1 | 0", "T1~2026-01-05: 01/05/2026 | P1 | 2"}},
      {UsrSched, 2, 2,
       {"T1~2026-03-01: 03/01/2026 | 03/02/2026 | <Day Off>", "T1~2026-03-05: 03/05/2026 | 03/06/2026 | DAY",
        "T1~2026-03-20: 03/20/2026 | 03/21/2026 | A,B"}},
      // The second break of the day and time ends the fill: the later day is not listed.
      {UsrSched, 3, 3, {"T1~2026-03-10~10:00: 03/10/2026 | 10:00 | 15 | 0 |  | 03/10/2026 | L"}},
      // Routing: a day off has neither model nor area; plant: each empty cell is a day off.
      {UsrRout, 2, 2,
       {"T1~2026-03-01: 03/01/2026 | 03/02/2026 | <Day Off> | <Day Off> | 0",
        "T1~2026-03-03: 03/03/2026 | 03/04/2026 | R1 |  | 2", "T1~2026-03-05: 03/05/2026 | 03/06/2026 |  | A | 0"}},
      {UsrPlant, 2, 2,
       {"T1~2026-03-01: 03/01/2026 | 03/02/2026 | <Day Off> | PA1 | 1",
        "T1~2026-03-03: 03/03/2026 | 03/04/2026 | PM1 | <Day Off> | 0"}},
      // A quota group twice: the later row is left out and the list completes.
      {UsrProf, 1, 3, {"T1~G1: G1 | 80", "T1~G2: G2 | 50"}},
      // A code holding "~" cannot be keyed; an unknown code has no description.
      {UsrSkill, 1, 3, {"T1~EL: EL | Electrics | 80 | 1", "T1~GAS: GAS | Gas | 50 | 2", "T1~XX: XX |  | 10 | 3"}},
      // Two exceptions starting on one day are two rows.
      {UsrSkill, 2, 3,
       {"T1~2026-04-01~2026-04-02: 04/01/2026 | 04/02/2026 | EL |  |  | ",
        "T1~2026-04-01~2026-04-09: 04/01/2026 | 04/09/2026 |  | GAS | 60 | 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " tab " + std::to_string(c.tab));
    FrmShift& e = Open(c.mode, {"T1"});
    if (c.tab != 1) ChooseTab(c.tab);
    EXPECT_EQ(Rows(e.lvShift(c.list)), c.rows);
  }
  // The area cells carry their own text as tool tip, an empty one too.
  FrmShift& e = Open(UsrRout, {"T1"});
  ChooseTab(2);
  const auto row = e.lvShift(2).ListItems()("T1~2026-03-03");
  EXPECT_EQ(row->ListSubItems()(2)->ToolTipText(), "R1");
  EXPECT_EQ(row->ListSubItems()(3)->ToolTipText(), "");
  EXPECT_EQ(row->ListSubItems()(1)->ToolTipText(), "");
}

TEST_F(FrmShiftListsTest, SeveralMembersListOnlyTheRowsEveryOneHas) {
  struct Case {
    int32_t mode;
    int tab, list;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {UsrSched, 1, 1, {"T1|T2~2026-01-05: 01/05/2026 | P1 | 2"}},
      // A model holding a comma stays one field.
      {UsrSched, 2, 2,
       {"T1|T2~2026-03-01: 03/01/2026 | 03/02/2026 | <Day Off>", "T1|T2~2026-03-20: 03/20/2026 | 03/21/2026 | A,B"}},
      // The second break of the day and time is left out, the fill goes on.
      {UsrSched, 3, 3,
       {"T1|T2~2026-03-10~10:00: 03/10/2026 | 10:00 | 15 | 0 |  | 03/10/2026 | L",
        "T1|T2~2026-03-11~09:00: 03/11/2026 | 09:00 | 15 | 0 |  |  | L"}},
      // A skill held at another level is not shared.
      {UsrSkill, 1, 3, {"T1|T2~EL: EL | Electrics | 80 | 1"}},
      {UsrSkill, 2, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " tab " + std::to_string(c.tab));
    FrmShift& e = Open(c.mode, {"T1", "T2"});
    if (c.tab != 1) ChooseTab(c.tab);
    EXPECT_EQ(Rows(e.lvShift(c.list)), c.rows);
  }
  // No member at all: the columns and no row.
  FrmShift& e = Open(UsrSched, {});
  EXPECT_EQ(e.lvShift(1).ColumnHeaders().Count(), 3);
  EXPECT_EQ(e.lvShift(1).ListItems().Count(), 0);
}

TEST_F(FrmShiftListsTest, TheLookUpsFollowTheModeAndTheCommonRowsCountEveryMember) {
  struct Case {
    int32_t mode;
    int patterns, exceptions, extras;
  };
  // T1's rows of each look-up; the routing modes without patterns, the skills in the routing kind.
  const Case cases[] = {{UsrSched, 2, 3, 3}, {Routing, 0, 3, 0}, {UsrRout, 0, 3, 0}, {UsrProf, 0, 0, 3},
                        {UsrSkill, 0, 2, 4}, {UsrPlant, 0, 2, 0}, {Quota, 0, 0, 0},     {17, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    FrmShift& e = Open(UsrSched, {"T1"});
    e.FormMode(c.mode);
    FrmShift::RowList rows;
    e.GetPatternRows(rows);
    EXPECT_EQ(rows.Count(), c.patterns);
    e.GetExceptionRows(rows);
    EXPECT_EQ(rows.Count(), c.exceptions);
    e.GetExtraRows(rows);
    EXPECT_EQ(rows.Count(), c.extras);
  }
  // Three members where two share a row: it is not common. One member keeps every row once.
  FrmShift& e = Open(UsrSched, {"T1", "T2", "T3"});
  FrmShift::RowList rows;
  e.GetPatternRows(rows);
  EXPECT_EQ(rows.Count(), 4);
  EXPECT_TRUE(FrmShift::GetCommonRows(rows, 3).empty());
  EXPECT_EQ(FrmShift::GetCommonRows(rows, 2).size(), 1u);
  EXPECT_EQ(FrmShift::GetCommonRows(rows, 1).size(), 2u);
  // A row one member holds twice is not shared with a member who lacks it.
  tree.store.Add("UserShift", "T1,2025-12-01,P1,0");
  e.GetPatternRows(rows);
  EXPECT_EQ(rows.Count(), 5);
  EXPECT_EQ(FrmShift::GetCommonRows(rows, 2).size(), 1u);
}

}  // namespace
}  // namespace qor::marrowby::test
