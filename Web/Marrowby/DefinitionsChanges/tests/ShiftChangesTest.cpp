/*
 * Runs the real change procedures behind the shift editor's five tabs, from break types to
 * patterns, and checks prompts, stored rows, pending changes and list entries after an apply. A
 * typical test opens a tab, selects an entry or types a new one, sets mark, queues the answers and
 * then clicks Apply. The order matters: boxes are answered from the queue while the click runs,
 * and Since returns what was shown after mark. The last tests cover codes with commas and the
 * defaults put back by clearing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/UserInput.h"
#include "Web/ControlKit/ErrorDialog.h"
#include "Web/Marrowby/DefinitionsChanges/DefinitionChanges.h"
#include "Web/Marrowby/DefinitionsChanges/DefinitionRows.h"
#include "Web/Marrowby/DefinitionsViews/tests/DefinitionsTesting.h"

namespace qor::marrowby::test {
namespace {

class ShiftChangesTest : public DefinitionsTest {
 protected:
  // SetChanges comes before the tab is chosen, so that the real procedures are in place for the
  // tab change too. Tab 1 is left as Open shows it.
  FrmDefinitions& OpenShifts(int Tab) {
    FrmDefinitions& e = Open(UsrSched);
    e.SetChanges(&real);
    if (Tab != 1) ChooseTab(Tab);
    return e;
  }
  // The prompts of the boxes shown since the mark was taken.
  static size_t Mark() { return forms::Driver::Boxes().size(); }
  // Mark only returns the count, so a test stores it in mark itself; an older value would bring
  // back earlier prompts too.
  std::vector<std::string> Since() const {
    std::vector<std::string> all = Prompts();
    return {all.begin() + static_cast<std::ptrdiff_t>(mark), all.end()};
  }
  // Starts a new definition on the tab and types the code and description.
  void TypeNew(FrmDefinitions& e, int Tab, FrmDefinitions::TextBoxes& Boxes, const std::string& Code,
               const std::string& Desc) {
    // New starts the entry, so the texts have to be typed after it.
    e.cmdNew_Click(static_cast<int16_t>(Tab));
    Boxes(1).SetText(Code);
    Boxes(2).SetText(Desc);
    e.m_Edited = true;
  }

  DefinitionChanges real;
  size_t mark = 0;
};

TEST_F(ShiftChangesTest, JoinsListItemsByTextOrItemData) {
  FrmDefinitions& e = OpenShifts(3);
  forms::ListBox& list = e.lstShiftBreaks;
  // The first flag limits the result to selected items, the second takes their item data instead
  // of their text: items 0 and 2 give LUN|TEA or 3|7 below.
  EXPECT_EQ(DefinitionRows::GetListValues(list, false, false), "LUN|COF|TEA");
  list.SetItemData(0, 3);
  list.SetItemData(2, 7);
  for (int i = 0; i < list.ListCount(); ++i) list.SetSelected(i, false);
  EXPECT_EQ(DefinitionRows::GetListValues(list, true, false), "");
  list.SetSelected(0, true);
  list.SetSelected(2, true);
  EXPECT_EQ(DefinitionRows::GetListValues(list, true, false), "LUN|TEA");
  EXPECT_EQ(DefinitionRows::GetListValues(list, true, true), "3|7");
  // A field with a comma or a quote is put in quotes and its inner quotes are doubled; x needs
  // neither.
  EXPECT_EQ(DefinitionRows::Join({"A,B", "say \"hi\"", "x"}), "\"A,B\",\"say \"\"hi\"\"\",x");
}

TEST_F(ShiftChangesTest, ValidationStopsAtTheFirstFaultAndFocusesIt) {
  struct Case {
    int tab;
    std::string code, desc, third;  // third: the duration of a break
    bool emptyPattern;
    int focusField;  // the name box focused; 0: the applied weekly shifts
    std::string prompt;  // "" for the caption of the focused field
  };
  // The bar in S|1 separates codes in stored lists such as COF|TEA, so it cannot be part of a
  // code.
  const std::vector<Case> cases = {
      {1, "", "Meal", "", false, 1, ""},
      {1, "   ", "Meal", "", false, 1, ""},  // blanks only count as no code
      {1, "MX", "", "", false, 2, ""},
      {2, "BR", "Brunch", "", false, 3, ""},
      {5, "P9", "Rota", "", true, 0, "Field Weekly Shifts Applied is required."},
      {3, "S|1", "Split", "", false, 1, "special"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tab) + " '" + c.code + "'");
    FrmDefinitions& e = OpenShifts(c.tab);
    FrmDefinitions::TextBoxes& boxes = c.tab == 1   ? e.txtBreaksType
                                       : c.tab == 2 ? e.txtBreaks
                                       : c.tab == 3 ? e.txtShifts
                                                    : e.txtShiftPatterns;
    TypeNew(e, c.tab, boxes, c.code, c.desc);
    if (c.tab == 2) e.txtBreaks(3).SetText(c.third);
    if (c.tab == 5 && !c.emptyPattern) e.lstPatternBreaksApplied.AddItem("W1");
    const auto before = Rows(DefinitionChanges::ShiftTable(static_cast<int16_t>(c.tab)));
    mark = Mark();
    e.cmdApply_Click(static_cast<int16_t>(c.tab));
    ASSERT_EQ(Since().size(), 1u);
    // The "special" case has its text left uncompared; the single prompt, the focus and the
    // unchanged rows are still checked.
    if (c.prompt.empty()) {
      EXPECT_EQ(Since()[0], "Field " + boxes(c.focusField).Caption() + " is required.");
    } else if (c.prompt != "special") {
      EXPECT_EQ(Since()[0], c.prompt);
    }
    forms::Control& focus = c.focusField ? static_cast<forms::Control&>(boxes(c.focusField))
                                         : static_cast<forms::Control&>(e.lstPatternBreaksApplied);
    EXPECT_TRUE(focus.HasFocus() || (e.ActiveControl() && e.ActiveControl()->Container() == &focus));
    EXPECT_EQ(Rows(DefinitionChanges::ShiftTable(static_cast<int16_t>(c.tab))), before);
    EXPECT_TRUE(e.Changed);
  }
}

TEST_F(ShiftChangesTest, ANewShiftIsCreatedTrimmedWithItsSelectedBreaks) {
  FrmDefinitions& e = OpenShifts(3);
  TypeNew(e, 3, e.txtShifts, "  S9 ", "Late");
  for (int i = 0; i < e.lstShiftBreaks.ListCount(); ++i)
    e.lstShiftBreaks.SetSelected(i, e.lstShiftBreaks.List(i) != "LUN");
  // New leaves the check boxes as the shown shift had them.
  e.chkShiftNotAtWork.SetValue(0);
  e.chkShiftPTO.SetValue(0);
  // The times are read back rather than fixed: the row must carry whatever the two time fields
  // hold.
  const std::string start = e.FraShiftTime(1).Text(), stop = e.FraShiftTime(2).Text();
  mark = Mark();
  forms::Driver::QueueMsgBox(forms::vbYes);
  e.cmdApply_Click(3);
  ASSERT_EQ(Since().size(), 2u);
  EXPECT_EQ(Since()[0], "S9  does not exist. Would you like to create it?");
  EXPECT_EQ(Since()[1], "Record has been saved");
  EXPECT_EQ(Rows("Shift").back().substr(0, 8), "S9,Late,");
  // LUN was deselected, leaving COF|TEA, and the two cleared check boxes give the closing zeros.
  EXPECT_EQ(Rows("Shift").back(), "S9,Late," + start + "," + stop + ",COF|TEA,,0,0");
  EXPECT_EQ(Entries(e.lstTableData(3)).back(), "S9");
  EXPECT_EQ(Pending("Shift").size(), 1u);
  EXPECT_EQ(e.cmdApply(3).Caption(), "Update");
  EXPECT_FALSE(e.m_Edited);
}

TEST_F(ShiftChangesTest, AnExistingDefinitionIsReplacedOnlyAfterYes) {
  struct Case {
    int answer;
    bool written;
  };
  // No first: the document carries over to the second case.
  for (const Case& c : {Case{forms::vbNo, false}, Case{forms::vbYes, true}}) {
    SCOPED_TRACE(c.answer);
    FrmDefinitions& e = OpenShifts(4);
    e.lstTableData(4).SetListIndex(0);  // W1
    e.txtWeeklyShifts(2).SetText("Week 1");
    e.m_Edited = true;
    mark = Mark();
    forms::Driver::QueueMsgBox(c.answer);
    e.cmdApply_Click(4);
    EXPECT_EQ(Since()[0], "W1  record exists. Would you like to update it?");
    const auto rows = Rows("WeeklyShift");
    if (c.written) {
      // The replaced W1 moves behind W2: its old row is gone and the new one stands at the end.
      EXPECT_EQ(rows, (std::vector<std::string>{"W2,Week two,E1,XX,,,,,E1", "W1,Week 1,,D8,D8,,D8,D8,"}));
      EXPECT_EQ(Pending("WeeklyShift"), (std::vector<std::string>{"W1,Week 1,,D8,D8,,D8,D8,"}));
      EXPECT_EQ(Since().back(), "Record has been saved");
    } else {
      EXPECT_EQ(rows, (std::vector<std::string>{"W1,Week one,,D8,D8,,D8,D8,", "W2,Week two,E1,XX,,,,,E1"}));
      EXPECT_TRUE(Pending("WeeklyShift").empty());
      EXPECT_EQ(Since().size(), 1u);
      // Answering No also puts the stored description back in the box, besides leaving the table
      // alone.
      EXPECT_EQ(e.txtWeeklyShifts(2).Text(), "Week one");
    }
    EXPECT_FALSE(e.m_Edited);
  }
}

TEST_F(ShiftChangesTest, AChangedPatternAsksTheCriticalQuestionOnly) {
  // Cancel goes first, so the second pass still finds the rows untouched.
  for (int answer : {forms::vbCancel, forms::vbOK}) {
    SCOPED_TRACE(answer);
    FrmDefinitions& e = OpenShifts(5);
    e.lstTableData(5).SetListIndex(0);  // P1
    e.txtShiftPatterns(2).SetText("Rota 2");
    e.m_Edited = true;
    mark = Mark();
    forms::Driver::QueueMsgBox(answer);
    e.cmdApply_Click(5);
    EXPECT_EQ(Since()[0], "Update is critical! \r\n###UNKNOWN-msg-CriticalUpdateDetail###\r\nProceed?");
    EXPECT_EQ(forms::Driver::Boxes()[mark].buttons, forms::vbOKCancel + forms::vbInformation);
    if (answer == forms::vbOK) {
      EXPECT_EQ(Rows("ShiftPattern"), (std::vector<std::string>{"P2,Empty,", "P1,Rota 2,W1|W2|W1"}));
      // The first element is compared with itself, its text having been checked above; what counts
      // here is that exactly one more prompt follows.
      EXPECT_EQ(Since(), (std::vector<std::string>{Since()[0], "Record has been saved"}));
    } else {
      EXPECT_EQ(Rows("ShiftPattern"), (std::vector<std::string>{"P1,Rota,W1|W2|W1", "P2,Empty,"}));
      EXPECT_EQ(Since().size(), 1u);
      EXPECT_FALSE(e.m_Edited);
    }
  }
}

TEST_F(ShiftChangesTest, ARowTheTableCannotTakeChangesNothingAndShowsTheFailure) {
  doc->RemoveTable(Variant("BreakType"));
  // Four columns instead of three: the row built for a break type has three fields and no longer
  // fits.
  AddTable(*doc, "BreakType", "Code,Desc,PTORelated,Extra", {"MEAL,Meal,,", "PTO,Time off,1,"}, false);
  FrmDefinitions& e = OpenShifts(1);
  // A replacement: a write failing after the old row went would lose it.
  e.lstTableData(1).SetListIndex(0);
  e.txtBreaksType(2).SetText("Supper");
  e.m_Edited = true;
  mark = Mark();
  forms::Driver::QueueMsgBox(forms::vbYes);
  std::string shown;
  // The handler runs when the error dialog opens during the apply; it copies the number and text
  // and clicks the button that lets the apply continue. Any other form makes the reference cast
  // throw.
  forms::Driver::QueueForm([&](forms::Form& dialog) {
    auto& box = dynamic_cast<kit::ErrorDialog&>(dialog);
    shown = box.lblErrNum.Caption() + " " + box.lblErrStr.Text();
    forms::UserInput::Click(box.cmdCont);
  });
  e.cmdApply_Click(1);
  EXPECT_EQ(shown, std::to_string(qorwderrTableInvalidValues) +
                       " The value string contains an invalid number of fields. Table: BreakType");
  // MEAL still stands first, so its row was not taken out and added again.
  EXPECT_EQ(Rows("BreakType"), (std::vector<std::string>{"MEAL,Meal,,", "PTO,Time off,1,"}));
  EXPECT_TRUE(Pending("BreakType").empty());
  for (const auto& p : Since()) EXPECT_EQ(p.find("Record has been saved"), std::string::npos);
  EXPECT_EQ(Entries(e.lstTableData(1)), (std::vector<std::string>{"MEAL", "PTO"}));
}

TEST_F(ShiftChangesTest, ANewBreakTypeJoinsTheCollectionQuotedWhenItHoldsAComma) {
  FrmDefinitions& e = OpenShifts(1);
  TypeNew(e, 1, e.txtBreaksType, "X,Y", "Odd");
  e.chkPTOBreakType.SetValue(1);
  forms::Driver::QueueMsgBox(forms::vbYes);
  e.cmdApply_Click(1);
  EXPECT_EQ(Rows("BreakType").back(), "\"X,Y\",Odd,1");
  EXPECT_EQ(Entries(e.lstTableData(1)).back(), "\"X,Y\"");
  // Item data is the break type's position in the collection counted from 1: after MEAL and PTO
  // the new one is 3, at list index 2.
  EXPECT_EQ(e.lstTableData(1).ItemData(2), e.m_BreakTypes->Count());
  // Applied again, the listed break type keeps its one entry.
  e.txtBreaksType(1).SetText("X,Y");
  e.txtBreaksType(2).SetText("Odd again");
  e.chkPTOBreakType.SetValue(1);
  e.m_Edited = true;
  forms::Driver::QueueMsgBox(forms::vbYes);
  e.cmdApply_Click(1);
  // The typed X,Y matches the entry shown in quotes, so the list does not grow to four.
  EXPECT_EQ(Entries(e.lstTableData(1)), (std::vector<std::string>{"MEAL", "PTO", "\"X,Y\""}));
  EXPECT_EQ(Rows("BreakType").back(), "\"X,Y\",Odd again,1");
}

TEST_F(ShiftChangesTest, ClearingABreakPutsTheDefaultsBack) {
  FrmDefinitions& e = OpenShifts(2);
  // Called directly, without a click: the code is emptied while boxes 3 and 5 get 0 and 15, and -1
  // means no type is chosen.
  real.ClearFieldSched(e);
  EXPECT_EQ(e.txtBreaks(1).Text(), "");
  EXPECT_EQ(e.txtBreaks(3).Text(), "0");
  EXPECT_EQ(e.txtBreaks(5).Text(), "15");
  EXPECT_EQ(e.lstBreakTypes.ListIndex(), -1);
}

}  // namespace
}  // namespace qor::marrowby::test
