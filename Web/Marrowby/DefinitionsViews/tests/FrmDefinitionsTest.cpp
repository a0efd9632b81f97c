#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/UserInput.h"
#include "Web/ControlKit/ErrorDialog.h"
#include "Web/Marrowby/DefinitionsViews/tests/DefinitionsTesting.h"

namespace qor::marrowby::test {
namespace {

class FrmDefinitionsTest : public DefinitionsTest {
 protected:
  std::vector<std::string> TabTexts(bool keys) const {
    std::vector<std::string> texts;
    for (int i = 1; i <= editor->TabSched.Tabs().Count(); ++i) {
      const auto tab = editor->TabSched.Tabs()(i);
      EXPECT_EQ(tab->ToolTipText(), tab->Caption());
      texts.push_back(keys ? tab->Key() : tab->Caption());
    }
    return texts;
  }
};

TEST_F(FrmDefinitionsTest, EachModeBuildsItsTabs) {
  struct Case {
    DisplayMode mode;
    std::vector<std::string> captions, keys;
  };
  const Case cases[] = {
      {BUSched,
       {"Break Types", "Breaks", "Daily Shifts", "Weekly Shifts", "Shift Patterns"},
       {"BreakType", "Break", "DailyShifts", "WeeklyShifts", "ShiftPatterns"}},
      {UsrPlant,
       {"Plant Types", "Plant Areas", "Plant Areas Models", "Weekly Plant Areas by Models", "Plant Area Patterns"},
       {"PlantAreaType", "PlantArea", "PlantAreaModel", "WeeklyPlantArea", "PlantAreaPattern"}},
      {BUSchedQuotaGroup,
       {"Quota Group Model", "Weekly Quota Group Models", "Quota Group Pattern"},
       {"QuotaGroupModel", "WeeklyQuotaGroup", "QuotaGroupPattern"}},
      {UsrMarket,
       {"Market Areas", "Market Areas Models", "Weekly Market Areas by Models", "Market Area Patterns"},
       {"MarketArea", "MarketAreaModel", "WeeklyMarketArea", "MarketAreaPattern"}},
      {UsrProf, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Open(c.mode);
    EXPECT_EQ(TabTexts(false), c.captions);
    EXPECT_EQ(TabTexts(true), c.keys);
  }
}

TEST_F(FrmDefinitionsTest, FramesAndFieldRulesFollowTheMode) {
  FrmDefinitions& e = Open(UsrSched);
  EXPECT_TRUE(e.fraTabOne(1).Visible());
  EXPECT_FALSE(e.fraTabOne(2).Visible());
  EXPECT_EQ(e.fraTabOne(1).Top(), 600);
  EXPECT_EQ(e.fraTabTwo(1).Top(), 340);
  EXPECT_EQ(e.txtBreaksType(1).MaxLength(), 10);
  EXPECT_EQ(e.txtBreaksType(2).MaxLength(), 30);
  EXPECT_EQ(e.txtShiftPatterns(1).MaxLength(), 10);
  EXPECT_TRUE(e.txtBreaks(3).IsNumber());
  EXPECT_TRUE(e.txtBreaks(5).IsNumber());
  EXPECT_FALSE(e.txtBreaks(1).IsNumber());
  EXPECT_FALSE(e.lvTableData.Visible());
  EXPECT_TRUE(e.fraShiftPatterns.Visible());

  Open(UsrRout);
  EXPECT_TRUE(editor->fraTabOne(2).Visible());
  EXPECT_FALSE(editor->fraTabOne(1).Visible());
  EXPECT_TRUE(editor->txtRoutAreas(3).IsNumber());
  EXPECT_EQ(editor->txtRoutAreas(3).Text(), "10");
  EXPECT_TRUE(editor->lvTableData.Visible());
  EXPECT_FALSE(editor->fraShiftPatterns.Visible());
  EXPECT_TRUE(editor->fraTabFive(1).Visible());

  Open(BUSchedPlant);
  EXPECT_EQ(editor->txtPlantArea(1).MaxLength(), 20);
  EXPECT_TRUE(editor->fraTabFive(4).Visible());
  EXPECT_FALSE(editor->fraTabFive(1).Visible());
  EXPECT_EQ(editor->lstTableData(2).Height(), 4740);

  Open(UsrMarket);
  EXPECT_EQ(editor->lstTableData(2).Height(), 3180);

  Open(BUSchedQuotaSource);
  EXPECT_FALSE(editor->quotaCodes.lblPriority.Visible());
  EXPECT_EQ(editor->fraTabTwo(3).Left(), 3390);
  Open(BUSchedQuota);
  EXPECT_TRUE(editor->quotaCodes.lblPriority.Visible());

  // The code bars' viewport: the quota kinds attach once, the others at every call.
  struct Attach {
    DisplayMode mode;
    int afterLoad, afterTwoMore;
  };
  for (const Attach& a : {Attach{BUSchedQuotaGroup, 1, 1}, Attach{UsrPlant, 1, 3}, Attach{UsrSched, 0, 0}}) {
    Open(a.mode);
    EXPECT_EQ(editor->m_ScrollAttachments, a.afterLoad) << a.mode;
    editor->PrepareModelLists();
    editor->PrepareModelLists();
    EXPECT_EQ(editor->m_ScrollAttachments, a.afterTwoMore) << a.mode;
  }
  EXPECT_EQ(editor->m_ScrollViewport, nullptr);
}

TEST_F(FrmDefinitionsTest, TextsComeFromThePhrasesOrTheirDefaults) {
  FrmDefinitions& e = Open(UsrSched);
  EXPECT_EQ(e.Caption(), "Shift Definitions");
  EXPECT_EQ(e.fraTableData(1).Caption(), "List Of Break Types");
  ChooseTab(2);
  EXPECT_EQ(e.fraTableData(2).Caption(), "List Of Breaks");
  EXPECT_EQ(e.txtBreaks(5).Caption(), "Break Variance");
  EXPECT_EQ(e.FraShiftTime(2).Caption(), "Shift Stop Time");
  EXPECT_EQ(e.lbl24HourBreak.Caption(), "24Hour Format");
  EXPECT_EQ(e.m_MsgCreateRecord, " does not exist. Would you like to create it?");
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(e.cmdNew(i).Caption(), "New");
  EXPECT_EQ(e.marketPatterns.cmdPattern(15).ToolTipText(), "Add All");
  EXPECT_EQ(e.plantPatterns.cmdMove(10).ToolTipText(), "Move Down");
  EXPECT_TRUE(e.m_DetailsCaption.empty());

  Open(BUSchedRout);
  EXPECT_EQ(editor->Caption(), "Route Definitions");
  EXPECT_EQ(editor->routCodes.fraDetails.Caption(), "Code Details for Model");
  EXPECT_EQ(editor->m_DetailsCaption, "Code Details for Model");
  EXPECT_EQ(editor->quotaWeek.lblDays[1]->Caption(), "Model for Monday");

  // Spanish: the phrases, the copies of the phrases, and a phrase held empty.
  const auto spanish = kit::test::MakeTranslate({{"frmDetails-Captions", "Definiciones de turnos"},
                                                 {"frmDetails-fraBreaks", "Pausas"},
                                                 {"ListOf", "Lista de"},
                                                 {"Add", "Añadir"},
                                                 {"frmDetails-RoutMon", "Modelo del lunes"},
                                                 {"frmDetails-TTip-Add", "Añadir"},
                                                 {"frmDetails-BreakCode", ""}});
  Open(BUSched, spanish);
  EXPECT_EQ(editor->Caption(), "Definiciones de turnos");
  ChooseTab(2);
  EXPECT_EQ(editor->fraTableData(2).Caption(), "Lista de Pausas");
  EXPECT_EQ(editor->TabSched.Tabs()(2)->ToolTipText(), "Pausas");
  EXPECT_EQ(editor->quotaWeek.lblDays[1]->Caption(), "Modelo del lunes");
  EXPECT_EQ(editor->txtBreaks(1).Caption(), "###UNKNOWN-frmDetails-BreakCode###");
  for (int n : {1, 5, 9, 13, 17})
    EXPECT_EQ((n == 1 ? editor->shiftPatterns : n == 5 ? editor->routPatterns : n == 9 ? editor->quotaPatterns
               : n == 13 ? editor->marketPatterns : editor->plantPatterns).cmdPattern(n).ToolTipText(), "Añadir");
  EXPECT_EQ(editor->cmdApply(4).Caption(), "Añadir");

  Open(UsrProf);
  EXPECT_TRUE(editor->m_DetailsCaption.empty());
  EXPECT_EQ(editor->cmdClose(3).Caption(), "Close");
}

TEST_F(FrmDefinitionsTest, OnlySCMayChange) {
  struct Case {
    const char* privileges;  // nullptr: no privileges given at all
    bool allowed;
  };
  const Case cases[] = {{"SC", true}, {"SC|SCV", true}, {"sc", true}, {"SCV", false}, {"", false},
                        {"SCX|XSC", false}, {nullptr, false}};
  const std::string viewOnly = "Please contact System Administrator for privileges to Add/Edit/Delete schedule.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.privileges ? c.privileges : "none");
    globals.SetPrivileges(c.privileges ? ConfigGlobals::PrivilegesOf(c.privileges) : nullptr);
    FrmDefinitions& e = Open(UsrSched);
    const size_t shown = forms::Driver::Boxes().size();
    changes.calls.clear();
    e.cmdApply_Click(1);
    e.cmdNew_Click(1);
    e.cmdDelete_Click(1);
    EXPECT_EQ(e.Changed, c.allowed);
    if (c.allowed) {
      EXPECT_EQ(changes.calls, (std::vector<std::string>{"AddShift 1", "ClearFieldSched 1", "Delete 1"}));
    } else {
      EXPECT_TRUE(changes.calls.empty());
      const std::vector<std::string> prompts = Prompts();
      EXPECT_EQ(std::vector<std::string>(prompts.begin() + static_cast<std::ptrdiff_t>(shown), prompts.end()),
                (std::vector<std::string>(3, viewOnly)));
    }
  }
}

TEST_F(FrmDefinitionsTest, TimeOutClosesBeforeAnyAction) {
  FrmDefinitions& e = Open(UsrSched);
  timedOut = true;
  e.cmdApply_Click(1);
  EXPECT_FALSE(e.Loaded());
  EXPECT_FALSE(e.Changed);
  for (auto press : {&FrmDefinitions::cmdNew_Click, &FrmDefinitions::cmdDelete_Click}) {
    Open(UsrSched);
    ((*editor).*press)(1);
    EXPECT_FALSE(editor->Loaded());
  }
  EXPECT_TRUE(changes.calls.empty());
  // Close asks and closes whatever the answer.
  timedOut = false;
  Open(UsrSched);
  timeOutQuestions = 0;
  EXPECT_TRUE(forms::UserInput::Click(editor->cmdClose(1)));
  EXPECT_EQ(timeOutQuestions, 1);
  EXPECT_FALSE(editor->Loaded());
}

TEST_F(FrmDefinitionsTest, ApplyReportsOnlyTheShiftSaves) {
  FrmDefinitions& e = Open(UsrSched);
  ChooseTab(2);
  e.cmdNew_Click(2);
  EXPECT_EQ(e.cmdApply(2).Caption(), "Add");
  EXPECT_FALSE(e.cmdDelete(2).Enabled());
  e.cmdApply_Click(2);
  EXPECT_EQ(Prompts().back(), "Record has been saved");
  EXPECT_EQ(e.cmdApply(2).Caption(), "Update");
  EXPECT_TRUE(e.cmdDelete(2).Enabled());

  // An adder that stores nothing leaves the buttons; Changed is set all the same.
  changes.answer = false;
  Open(BUquota);
  const size_t boxes = forms::Driver::Boxes().size();
  editor->cmdApply_Click(1);
  EXPECT_TRUE(editor->Changed);
  EXPECT_EQ(changes.calls.back(), "AddQuota 1");
  EXPECT_EQ(forms::Driver::Boxes().size(), boxes);
}

TEST_F(FrmDefinitionsTest, SaveChangesAsksOnceAndTakesTheAnswer) {
  FrmDefinitions& e = Open(UsrSched);
  ChooseTab(3);
  ASSERT_EQ(e.txtShifts(1).Text(), "D8");
  EXPECT_EQ(e.cmdApply(3).Caption(), "Update");
  EXPECT_FALSE(e.m_Edited);
  forms::UserInput::Click(e.txtShifts(2).txtTextBox);
  forms::UserInput::Type("x", &e);
  EXPECT_TRUE(e.m_Edited);

  // No: the newly chosen shift is shown, the question asked once.
  const size_t before = forms::Driver::Boxes().size();
  e.lstTableData(3).SetListIndex(1);
  EXPECT_EQ(forms::Driver::Boxes().size(), before + 1);
  EXPECT_EQ(Prompts().back(), "Would you like to save recent changes?");
  EXPECT_EQ(e.txtShifts(1).Text(), "E1");
  EXPECT_TRUE(changes.calls.empty());

  // Yes: Apply on the fields as they stood, then the chosen one.
  forms::UserInput::Click(e.txtShifts(2).txtTextBox);
  forms::UserInput::Type("y", &e);
  forms::Driver::QueueMsgBox(forms::vbYes);
  e.lstTableData(3).SetListIndex(2);
  EXPECT_EQ(changes.calls, (std::vector<std::string>{"AddShift 3 E1/yEvening"}));
  EXPECT_EQ(e.txtShifts(1).Text(), "N1");

  // New with edits asks instead of clearing; without edits it clears.
  forms::UserInput::Click(e.txtShifts(2).txtTextBox);
  forms::UserInput::Type("z", &e);
  e.cmdNew_Click(3);
  EXPECT_EQ(e.txtShifts(1).Text(), "N1");
  EXPECT_EQ(e.cmdApply(3).Caption(), "Update");
  EXPECT_FALSE(e.txtShifts(1).Locked());
  e.cmdNew_Click(3);
  EXPECT_EQ(changes.calls.back(), "ClearFieldSched 3");
  EXPECT_EQ(e.cmdApply(3).Caption(), "Add");

  // A tab switch drops the edits without a question.
  forms::UserInput::Click(e.txtShifts(2).txtTextBox);
  forms::UserInput::Type("w", &e);
  const size_t asked = forms::Driver::Boxes().size();
  ChooseTab(4);
  EXPECT_FALSE(e.m_Edited);
  EXPECT_EQ(forms::Driver::Boxes().size(), asked);
}

TEST_F(FrmDefinitionsTest, MoveOrdersTheAppliedList) {
  struct Case {
    int16_t button;
    std::vector<int> selected;
    std::vector<std::string> order;
    std::vector<int> selectedAfter;
  };
  const Case cases[] = {
      {1, {0, 2}, {"a", "c", "b", "d", "e", "f"}, {1}},
      {1, {2, 3}, {"a", "c", "d", "b", "e", "f"}, {1, 2}},
      {2, {1, 2}, {"a", "d", "b", "c", "e", "f"}, {2, 3}},
      {2, {3, 5}, {"a", "b", "c", "e", "d", "f"}, {4}},
      {7, {1}, {"a", "b", "c", "d", "e", "f"}, {1}},
  };
  FrmDefinitions& e = Open(UsrSched);
  forms::ListBox& applied = e.lstPatternBreaksApplied;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    e.EmptyList(applied);
    for (const char* t : {"a", "b", "c", "d", "e", "f"}) applied.AddItem(t);
    for (int i : c.selected) applied.SetSelected(i, true);
    e.m_Edited = false;
    e.cmdMove_Click(c.button);
    EXPECT_EQ(Entries(applied), c.order);
    std::vector<int> selected;
    for (int i = 0; i < applied.ListCount(); ++i)
      if (applied.Selected(i)) selected.push_back(i);
    EXPECT_EQ(selected, c.selectedAfter);
    EXPECT_TRUE(e.m_Edited);
  }
  e.EmptyList(applied);
  e.m_Edited = false;
  e.cmdMove_Click(1);
  EXPECT_FALSE(e.m_Edited);
}

TEST_F(FrmDefinitionsTest, PatternButtonsFillTheAppliedList) {
  FrmDefinitions& e = Open(UsrSched);
  ChooseTab(5);
  forms::ListBox& available = e.lstPatternBreaks;
  forms::ListBox& applied = e.lstPatternBreaksApplied;
  e.EmptyList(applied);
  ASSERT_EQ(Entries(available), (std::vector<std::string>{"W1", "W2"}));
  e.m_Edited = false;
  e.cmdPattern_Click(3);  // add all
  EXPECT_TRUE(e.m_Edited);
  e.cmdPattern_Click(3);
  EXPECT_EQ(Entries(applied), (std::vector<std::string>{"W1", "W2", "W1", "W2"}));
  e.cmdPattern_Click(4);  // remove all
  EXPECT_EQ(applied.ListCount(), 0);

  available.SetSelected(1, true);
  e.cmdPattern_Click(1);  // appended, the last current
  e.cmdPattern_Click(1);
  EXPECT_EQ(Entries(applied), (std::vector<std::string>{"W2", "W2"}));
  EXPECT_EQ(applied.ListIndex(), 1);
  // With an applied entry selected the copies go after the current one, selected alone.
  available.SetSelected(0, true);
  applied.SetSelected(0, true);
  e.cmdPattern_Click(1);
  EXPECT_EQ(applied.ListCount(), 4);
  EXPECT_EQ(applied.SelCount(), 2);
  applied.SetSelected(0, true);
  e.cmdPattern_Click(2);  // remove the selected
  EXPECT_EQ(applied.ListCount(), 1);
  EXPECT_EQ(applied.SelCount(), 0);
  // The routing buttons work on the routing lists.
  Open(UsrRout);
  editor->routPatterns.lstAvailable.AddItem("R1");
  editor->cmdPattern_Click(7);
  EXPECT_EQ(Entries(editor->routPatterns.lstApplied), (std::vector<std::string>{"R1"}));
}

TEST_F(FrmDefinitionsTest, UncheckingCodesLeavesTheModelEdited) {
  Open(UsrRout);
  for (CodeFamily family : {CodeFamily::Quota, CodeFamily::Routing}) {
    CodePanel& panel = *editor->CodesOf(family);
    panel.lblCount.SetCaption("3/40");
    for (const char* code : {"A", "B", "C"}) panel.lvCodes(1).ListItems().Add(0, "", code);
    panel.lvCodes(2).ListItems().Add(0, "", "B");
    panel.lvCodes(1).ListItems()(1)->SetChecked(true);
    panel.lvCodes(1).ListItems()(3)->SetChecked(true);
    editor->lstTableData(1).AddItem("M1");
    areas.calls.clear();
    editor->cmdCodesUncheck_Click(family);
    const std::string f = std::to_string(static_cast<int>(family));
    EXPECT_EQ(areas.calls, (std::vector<std::string>{"Checked " + f + ":C", "Checked " + f + ":A"}));
    EXPECT_EQ(panel.lvCodes(2).ListItems().Count(), 0);
    EXPECT_EQ(panel.lblCount.Caption(), family == CodeFamily::Quota ? "3/40" : "0/40");
    EXPECT_TRUE(editor->m_Edited);
    // Nothing checked: no handler, and the clearing itself resets the mark.
    editor->ClearCodeChecks(family);
    EXPECT_EQ(areas.calls.size(), 2u);
    EXPECT_FALSE(editor->m_Edited);
    editor->EmptyList(editor->lstTableData(1));
  }
  editor->routCodes.chkCodes.Click.Raise();
  EXPECT_EQ(areas.calls.back(), "Only 1");
  // An empty definition list: the details are hidden instead.
  areas.calls.clear();
  editor->UncheckCodes(CodeFamily::Market, 2);
  EXPECT_EQ(areas.calls, (std::vector<std::string>{"Hide 3"}));
}

TEST_F(FrmDefinitionsTest, AFailureIsReportedAndTheWindowStays) {
  FrmDefinitions& e = Open(UsrSched);
  e.SetChanges(nullptr);
  std::string shown;
  forms::Driver::QueueForm([&](forms::Form& dialog) {
    shown = dynamic_cast<kit::ErrorDialog&>(dialog).lblErrLoc.Caption();
    forms::UserInput::Click(dynamic_cast<kit::ErrorDialog&>(dialog).cmdCont);
  });
  e.cmdNew_Click(1);
  EXPECT_EQ(shown, "FrmDefinitions.cmdNew_Click");
  EXPECT_TRUE(e.Loaded());
}

}  // namespace
}  // namespace qor::marrowby::test
