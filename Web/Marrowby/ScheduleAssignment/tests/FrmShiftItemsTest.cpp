/*
 * Checks what the schedule editor passes to its item dialog when a row is added or double-clicked,
 * and how the editor reacts afterwards. The fixture stores one or two rows per table, and the test
 * dialog records its calls as text in dialog.calls. Small helpers assemble the expected sequences,
 * so the order of calls counts as much as their arguments. The two gesture helpers empty the
 * record first, which limits a comparison to that one gesture. Further tests cover the changed
 * flag, an absent dialog and the calendar following a clicked row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Forms/UserInput.h"
#include "Web/ControlKit/ErrorDialog.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/ScheduleAssignment/tests/FrmShiftTesting.h"

namespace qor::marrowby::test {
namespace {

using forms::UserInput;
using Calls = std::vector<std::string>;

// The calls that hand one member to the dialog for a list.
Calls MemberCalls(const std::string& uid, int list, int mode, bool units = false) {
  // For T1 and list 2 this gives eight calls: the five here, then SetScheduleItem(2), FormMode and
  // FormMember(0). With units set, SetUsers comes in between; its 2 is fixed, so the flag fits
  // only sets of two business units.
  Calls calls = {"SetUser(" + uid + ")", "BUID()", "SetTranslate(set)", "Controller(set)", "Owner(editor)"};
  if (units) calls.push_back("SetUsers(2)");
  // The explicit std::string on the last entry is needed: a braced list in a range-for must deduce
  // a single element type, and the two concatenations already yield std::string.
  for (const std::string& c : {"SetScheduleItem(" + std::to_string(list) + ")", "FormMode(" + std::to_string(mode) + ")",
                               std::string("FormMember(0)")})
    calls.push_back(c);
  return calls;
}

Calls Join(std::initializer_list<Calls> parts) {
  Calls all;
  for (const Calls& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Day-first dates: a shown date parsed back month-first would name another day.
class FrmShiftItemsTest : public FrmShiftFixture {
 protected:
  FrmShiftItemsTest() {
    // T2 gets a pattern and nothing else, and T3 gets no row at all, so T3 can serve as the member
    // with empty lists.
    tree.Rows("UserShift", {"T1,2026-01-05,P1,2", "T2,2026-01-05,P1,2"});
    tree.Rows("UserShiftException", {"T1,2026-03-01,2026-03-02,"});
    tree.Rows("UserBreakException", {"T1,2026-03-10,10:00,15,5,7,,L,Tea"});
    tree.Rows("UserRoutingAreaException", {"T1,2026-03-03,2026-03-04,R1,A,2"});
    tree.Rows("UserQuotaProficiency", {"T1,G1,80"});
    tree.Rows("UserSkill", {"T1,EL,80,1"});
    tree.Rows("UserSkillException", {"T1,2026-04-01,2026-04-09,EL,GAS,60,2"});
    LoadTree();
    // Under this format 2026-01-05 is shown as 05/01/2026; a handler reading the cell month-first
    // would hand over 1 May.
    globals.SetCalendarFormats("dd/mm/yyyy", "hh:mm");
  }
  // Double-clicks the first row of a list (none when it has none).
  void DoubleClick(FrmShift& e, int list) {
    forms::ListView& rows = e.lvShift(list);
    // The selection is made before the record is cleared, so nothing it might trigger is compared.
    // For an empty list the handler still runs, which the test of the add fallback depends on.
    if (rows.ListItems().Count() > 0) rows.SetSelectedItem(rows.ListItems()(1));
    dialog.calls.clear();
    int16_t index = static_cast<int16_t>(list);
    e.lvShift_DblClick(index);
  }
  void Add(FrmShift& e, int button) {
    dialog.calls.clear();
    UserInput::Click(e.cmdAdd(button));
  }
  // The state Add puts the dialog in before any member is handed over. The date is the one the
  // calendar holds while no row has been clicked.
  const Calls kReset = {"SetShift()", "SetDate(2026-03-10)", "SetRotationOffset(0)", "SetBreakException()",
                        "SetException()"};
};

// The reset happens once and Show() comes once at the end; only the member calls repeat. Add shows
// the dialog without an owner argument, whereas a double-click expects Show(editor).
TEST_F(FrmShiftItemsTest, AddResetsTheDialogAndHandsOverEachMemberInOrder) {
  FrmShift& e = Open(UsrSched, {"T1"});
  ChooseTab(2);
  Add(e, 2);
  EXPECT_EQ(dialog.calls, Join({kReset, MemberCalls("T1", 2, UsrSched), {"Show()"}}));
  // Several technicians: one hand-over each, in the set's order, one showing.
  FrmShift& f = Open(UsrSched, {"T2", "T1"});
  // T2 is opened ahead of T1 on purpose: a hand-over in sorted order would fail here.
  Add(f, 1);
  EXPECT_EQ(dialog.calls, Join({kReset, MemberCalls("T2", 1, UsrSched), MemberCalls("T1", 1, UsrSched), {"Show()"}}));
  // The business-unit schedule modes hand over the whole set with each member.
  FrmShift& g = Open(BUSched, {"MID", "ROOT"});
  Add(g, 1);
  EXPECT_EQ(dialog.calls, Join({kReset, MemberCalls("MID", 1, BUSched, true), MemberCalls("ROOT", 1, BUSched, true),
                                {"Show()"}}));
  // The proficiency mode hands over no skills on Add.
  FrmShift& h = Open(UsrProf, {"T1"});
  Add(h, 3);
  EXPECT_EQ(dialog.calls, Join({kReset, MemberCalls("T1", 3, UsrProf), {"Show()"}}));
}

// Both item records are cleared first, so an exception or break from an earlier showing cannot
// linger beside the new row's values.
TEST_F(FrmShiftItemsTest, ADoubleClickHandsOverTheRowsStoredValues) {
  struct Case {
    int32_t mode;
    int tab, list;
    Calls before;  // the calls before the member hand-over
  };
  const Calls clear = {"SetBreakException()", "SetException()"};
  // The first case traces the stored row T1,2026-01-05,P1,2 into shift P1, its date and offset 2.
  // "(row)" only says that a record was passed; the fields are checked after the loop. The
  // exception stored without a shift gives the empty SetShift().
  const Case cases[] = {
      {UsrSched, 1, 1, Join({clear, {"SetShift(P1)", "SetDate(2026-01-05)", "SetRotationOffset(2)"}})},
      {UsrSched, 2, 2, Join({clear, {"SetShift()", "SetException(row)"}})},
      {UsrSched, 3, 3, Join({clear, {"SetDate(2026-03-10)", "SetBreakException(row)"}})},
      {UsrRout, 2, 2, Join({clear, {"SetShift(R1)", "SetException(row)"}})},
      // Outside the shift modes the third list hands over a blank shift.
      {UsrProf, 1, 3, Join({clear, {"SetDate(2026-03-10)", "SetShift( )", "SetSkills(row)"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " list " + std::to_string(c.list));
    FrmShift& e = Open(c.mode, {"T1"});
    if (c.tab != 1) ChooseTab(c.tab);
    DoubleClick(e, c.list);
    EXPECT_EQ(dialog.calls, Join({c.before, MemberCalls("T1", c.list, c.mode), {"Show(editor)"}}));
  }
  // The records, in stored dates whatever the shown format.
  FrmShift& e = Open(UsrRout, {"T1"});
  ChooseTab(2);
  DoubleClick(e, 2);
  ASSERT_TRUE(dialog.exception);
  EXPECT_EQ(dialog.exception->RAM_Model, "R1");
  EXPECT_EQ(dialog.exception->RAM_Area, "A");
  EXPECT_EQ(dialog.exception->Priority, 2);
  EXPECT_EQ(dialog.exception->US_ScheduleDateStart, "2026-03-03");
  // The list shows this end date as 04/03/2026, so getting 2026-03-04 back proves that the value
  // does not come from a month-first reading of the cell.
  EXPECT_EQ(dialog.exception->US_ScheduleDateEnd, "2026-03-04");
  FrmShift& f = Open(UsrSched, {"T1"});
  ChooseTab(3);
  DoubleClick(f, 3);
  ASSERT_TRUE(dialog.breakException);
  const cTableColumns& b = *dialog.breakException;
  EXPECT_EQ((Calls{b.UB_ScheduleDate, b.UB_StartTime, b.UB_Duration, b.UB_Variance, b.UB_Recurrence, b.UB_BreakType}),
            (Calls{"2026-03-10", "10:00", "15", "5", "7", "L"}));
  // The stored row has an empty field between recurrence 7 and type L, and that field arrives here
  // as an empty string.
  EXPECT_EQ(b.UB_RecurEndDate, "");  // no end date
  FrmShift& g = Open(UsrProf, {"T1"});
  DoubleClick(g, 3);
  ASSERT_TRUE(dialog.skills);
  EXPECT_EQ(dialog.skills->Sk_Code, "G1");
  EXPECT_EQ(dialog.skills->Sk_Prof, "80");
}

TEST_F(FrmShiftItemsTest, AnEmptyListOrNoSelectionActsAsAnAdd) {
  // T3 has no patterns and no breaks; T1's list with no row selected counts as empty.
  FrmShift& e = Open(UsrSched, {"T3"});
  DoubleClick(e, 1);
  // The slice skips the two clearing calls. In this fallback the date precedes the shift, the
  // reverse of the order used for a stored pattern.
  EXPECT_EQ(Calls(dialog.calls.begin() + 2, dialog.calls.begin() + 5),
            (Calls{"SetDate(2026-03-10)", "SetShift()", "SetRotationOffset(0)"}));
  ChooseTab(3);
  DoubleClick(e, 3);
  EXPECT_EQ(Calls(dialog.calls.begin() + 2, dialog.calls.begin() + 4), (Calls{"SetDate(2026-03-10)", "SetShift( )"}));
  FrmShift& f = Open(UsrSched, {"T1"});
  f.lvShift(1).SetSelectedItem(nullptr);
  dialog.calls.clear();
  int16_t one = 1;
  f.lvShift_DblClick(one);
  // Index 3 tells the two paths apart: with a row selected, the call there would be
  // SetDate(2026-01-05).
  EXPECT_EQ(dialog.calls[3], "SetShift()");
  f.lvShift_Click(1);  // no row: the calendar stays
  EXPECT_EQ(modFormats::FormatIsoDate(f.Cal.Value()), "2026-03-10");
}

// Both skill tabs use list 3, but the dialog must be told which kind of item it edits: 3 for a
// skill, 2 for a skill exception. Unlike the proficiency mode, Add passes the selected row here.
TEST_F(FrmShiftItemsTest, TheSkillPagesHandOverTheirRowAsTheSecondItemClass) {
  FrmShift& e = Open(UsrSkill, {"T1"});
  e.lvShift(3).SetSelectedItem(e.lvShift(3).ListItems()(1));
  Add(e, 3);
  ASSERT_TRUE(dialog.skills);
  EXPECT_EQ((Calls{dialog.skills->Sk_Code, dialog.skills->Sk_Prof, dialog.skills->Sk_Priority}),
            (Calls{"EL", "80", "1"}));
  EXPECT_NE(std::find(dialog.calls.begin(), dialog.calls.end(), "SetScheduleItem(3)"), dialog.calls.end());
  ChooseTab(2);
  e.lvShift(3).SetSelectedItem(e.lvShift(3).ListItems()(1));
  Add(e, 3);
  EXPECT_NE(std::find(dialog.calls.begin(), dialog.calls.end(), "SetScheduleItem(2)"), dialog.calls.end());
  EXPECT_EQ(dialog.skills->Sk_Code, "2026-04-01");
  DoubleClick(e, 3);
  EXPECT_NE(std::find(dialog.calls.begin(), dialog.calls.end(), "SetScheduleItem(2)"), dialog.calls.end());
  const cTableColumns& s = *dialog.skills;
  EXPECT_EQ((Calls{s.Sk_StartDate, s.Sk_EndDate, s.Sk_RCode, s.Sk_ACode, s.Sk_Prof, s.Sk_Priority}),
            (Calls{"2026-04-01", "2026-04-09", "EL", "GAS", "60", "2"}));
}

TEST_F(FrmShiftItemsTest, AnAppliedItemMarksTheScheduleChangedExceptForSkills) {
  struct Case {
    int32_t mode;
    bool saved, changed;
  };
  for (const Case& c : {Case{UsrSched, false, false}, Case{UsrSched, true, true}, Case{UsrSkill, true, false}}) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.saved ? " saved" : ""));
    FrmShift& e = Open(c.mode, {"T1"});
    dialog.saved = c.saved;
    Add(e, c.mode == UsrSkill ? 3 : 1);
    EXPECT_EQ(e.ScheduleChanged, c.changed);
    // Once changed it stays so.
    dialog.saved = false;
    // The second showing ends unsaved, so it would expose a flag that is overwritten with the
    // latest result instead of being kept.
    DoubleClick(e, c.mode == UsrSkill ? 3 : 1);
    EXPECT_EQ(e.ScheduleChanged, c.changed);
  }
}

TEST_F(FrmShiftItemsTest, WithoutADialogAddAndChangeReportTheFailure) {
  FrmShift& e = Open(UsrSched, {"T1"});
  e.ItemDialog(nullptr);
  std::vector<std::string> shown;
  // One handler is queued for each expected error box, ahead of the clicks that raise them. Each
  // handler records the texts and presses the continue button.
  for (int i = 0; i < 2; ++i)
    forms::Driver::QueueForm([&](forms::Form& form) {
      auto& box = dynamic_cast<kit::ErrorDialog&>(form);
      shown.push_back(box.lblErrLoc.Caption() + " " + box.lblErrStr.Text());
      UserInput::Click(box.cmdCont);
    });
  UserInput::Click(e.cmdAdd(1));
  e.lvShift(1).SetSelectedItem(e.lvShift(1).ListItems()(1));
  UserInput::DblClick(e.lvShift(1));
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "FrmShift.cmdAdd_Click The schedule item dialog is not available to Add.",
                       "FrmShift.lvShift_DblClick The schedule item dialog is not available to change."}));
  EXPECT_TRUE(e.Loaded());
}

TEST_F(FrmShiftItemsTest, AClickMovesThePagesCalendarToTheRowsDate) {
  FrmShift& e = Open(UsrSched, {"T1"});
  // The row has to be selected first, because the click handler takes the date from the selected
  // row and leaves the calendar alone when there is none.
  e.lvShift(1).SetSelectedItem(e.lvShift(1).ListItems()(1));
  e.lvShift_Click(1);
  EXPECT_EQ(modFormats::FormatIsoDate(e.Cal.Value()), "2026-01-05");
  EXPECT_EQ(modFormats::FormatIsoDate(e.EditDate()), "2026-01-05");
  // The break list moves its calendar only in the shift modes.
  ChooseTab(3);
  e.lvShift(3).SetSelectedItem(e.lvShift(3).ListItems()(1));
  e.lvShift_Click(3);
  EXPECT_EQ(modFormats::FormatIsoDate(e.calBreakException.Value()), "2026-03-10");
  FrmShift& f = Open(UsrProf, {"T1"});
  f.lvShift(3).SetSelectedItem(f.lvShift(3).ListItems()(1));
  f.lvShift_Click(3);
  // A proficiency row starts with a quota group, not a date, so the edit date stays where it was
  // on opening.
  EXPECT_EQ(modFormats::FormatIsoDate(f.EditDate()), "2026-03-10");
}

}  // namespace
}  // namespace qor::marrowby::test
