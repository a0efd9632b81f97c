// The tips of member rows and day cells: the items each holds for a user and a unit, for a
// fixture week's days in the shift and routing views (under the pointer, through the day
// column and the row), a translated template and a phrase held empty.
#include "Web/Marrowby/CalendarGrid/tests/GridTesting.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/CalendarGrid/MemberTag.h"
#include "Web/Marrowby/CalendarGrid/ToolTipGenerator.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"

namespace qor::marrowby::test {
namespace {

class ToolTipsTest : public GridTest {
 protected:
  void SetUp() override {
    Data({{"User", {UserRow("T3", "MID", "t3", "Tia", "Three", "TECH")}},
          {"UserShift", {"T1,2026-01-01,PD,"}},
          {"BUShift", {"MID,2026-01-01,PL,"}},
          {"UserShiftException", {"T1,2026-03-12,2026-03-12,", "T1,2026-03-13,2026-03-13,LATE"}},
          {"UserBreakException", {"T1,2026-03-09,10:00,15,0,,2026-03-09,L,Tea"}},
          {"UserRoutingArea", {"T1,2026-01-01,RP1,"}}});
  }
  // The tip over day d (1-7) of list row r (1-based).
  std::string TipAt(int r, int d) {
    const float day = static_cast<float>(grid.CalHeader1.WidthWeekHeader() / 7);
    return grid.CellToolTipAt(day * static_cast<float>(d - 1) + 30, static_cast<float>((r - 1) * 495 + 100));
  }
};

TEST_F(ToolTipsTest, MemberRows) {
  ToolTipGenerator rows;
  rows.Initialize(ToolTipGenerator::RowColumnSet(), nullptr);
  Scheduler user;
  user.LoginID = "jdoe";
  user.FirstName = "Ann";
  user.Role = "TECH";
  EXPECT_EQ(rows.GetToolTip(user, ""), "ID: jdoe, FN: Ann, Role: TECH");
  user.BUID = "MID";
  user.Parent = std::make_shared<Scheduler>();
  user.Parent->BUIDDesc = "Middle unit";
  user.Phone = "555";
  EXPECT_EQ(rows.GetToolTip(user, ""), "ID: jdoe, FN: Ann, BUID: Middle unit, Role: TECH, Phone: 555");
  Scheduler unit;
  unit.BUID = "MID";
  unit.BUIDDesc = "Middle unit";
  EXPECT_EQ(rows.GetToolTip(unit, ""), "ID: Middle unit");
  ToolTipGenerator none;
  none.Initialize(ToolTipGenerator::CellColumnSet(UsrSkill), nullptr);
  EXPECT_EQ(none.GetToolTip(user, "2026-03-08"), "");
}

TEST_F(ToolTipsTest, DayCellsUnderThePointer) {
  Start(UsrSched);
  struct Case {
    int row, day;
    const char* tip;
  };
  const Case cases[] = {
      {1, 1, "ID: t1, Sh: 08:00-17:00, Br: 12:00~60~10~L"},
      {1, 2, "ID: t1, Sh: 08:00-17:00, Br: 12:00~60~10~L, Br. Ex: 10:00~15"},
      {1, 5, "ID: t1, Sh.Ex: <Day Off>"},
      {1, 6, "ID: t1, Sh: 12:00-20:00, Sh.Ex: Y, Br: 15:00~15~5~L"},
      {2, 1, "ID: t3, Sh: 12:00-20:00, BUSched: Middle unit, Br: 15:00~15~5~L"},
      {3, 1, ""},  // below the last row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.day));
    EXPECT_EQ(TipAt(c.row, c.day), c.tip);
  }
  // The last twips of the day area belong to Saturday.
  const float right = static_cast<float>(grid.picSched.Width()) - 1;
  EXPECT_EQ(grid.DayAtX(right), 7);
  EXPECT_EQ(grid.DayAtX(0), 1);

  grid.SetFilterWhat(UsrRout);
  grid.DisplaySchedTips();
  grid.RedrawControl(false);
  EXPECT_EQ(TipAt(1, 1), "ID: t1, Sh: 08:00-17:00, RA.: A~2|B~1, RM.: R1");
}

TEST_F(ToolTipsTest, TranslatedTemplatesAndAnEmptyPhrase) {
  auto phrases = std::make_shared<QorWebData>();
  AddTable(*phrases, "TranslationTable", "PhraseCode,PhraseText", {"TT-ST1,Dienst %0%", "TT-T1,"}, false);
  auto translator = std::make_shared<kit::Translate>();
  translator->Initialize(*phrases);
  Start(UsrSched);
  ToolTipGenerator cells;
  cells.Initialize(ToolTipGenerator::CellColumnSet(UsrSched), translator);
  Scheduler& t1 = *grid.grFSR.RowTag(1).AsObjectOf<MemberTag>()->member;
  EXPECT_EQ(cells.GetToolTip(t1, "2026-03-08"), "###UNKNOWN-TT-T1### t1, Dienst 08:00-17:00, Br: 12:00~60~10~L");
}

}  // namespace
}  // namespace qor::marrowby::test
