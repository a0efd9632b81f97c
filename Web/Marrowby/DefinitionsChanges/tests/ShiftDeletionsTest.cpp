/*
 * Checks how shift definitions are deleted: the question, the search for tables that still use the
 * code, then refusal or removal. Some tests call DefinitionDeletions directly for prompts and
 * reference checks; the others click Delete in the editor with the real procedures set. The
 * constructor adds references that make deletions fail, and mark splits off the prompts of the
 * step under test. Removal is followed through the table, the list, the break type collection and
 * the pending changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Web/Marrowby/DefinitionsChanges/DefinitionChanges.h"
#include "Web/Marrowby/DefinitionsChanges/DefinitionDeletions.h"
#include "Web/Marrowby/DefinitionsViews/tests/DefinitionsTesting.h"

namespace qor::marrowby::test {
namespace {

class ShiftDeletionsTest : public DefinitionsTest {
 protected:
  // The added rows put D8 and P2 in use. E1X starts with E1 but is another code, and after the
  // change to LUN no break names MEAL, which can then be deleted.
  ShiftDeletionsTest() {
    AddTable(*doc, "BUShiftException", "UID,ScheduleDateStart,Model", {"B1,2026-01-05,D8"}, false);
    AddTable(*doc, "UserShiftException", "UID,ScheduleDateStart,Model", {"U1,2026-01-05,E1X"}, false);
    AddTable(*doc, "BUShift", "UID,EffectiveDate,Pattern", {"B1,2026-01-01,P2"}, false);
    // LUN names a break type that merely starts with MEAL.
    doc->Table(Variant("Break"))->Row(1)->SetField(Variant("BreakType"), "MEALS|X");
  }
  FrmDefinitions& OpenShifts(int Tab) {
    FrmDefinitions& e = Open(UsrSched);
    e.SetChanges(&real);
    if (Tab != 1) ChooseTab(Tab);
    return e;
  }
  std::vector<std::string> Since() const {
    std::vector<std::string> all = Prompts();
    return {all.begin() + static_cast<std::ptrdiff_t>(mark), all.end()};
  }
  int Count(const char* Table) { return doc->Table(Variant(Table))->Count(); }

  DefinitionChanges real;
  size_t mark = 0;
};

TEST_F(ShiftDeletionsTest, QuestionsAndRefusalsReadAsTheUserSeesThem) {
  FrmDefinitions& e = Open(UsrSched);
  DefinitionDeletions d(e);
  struct Case {
    std::string first, second;
    int answer;
    std::string prompt;
  };
  // With both table names empty a single line break precedes Proceed; one name, in either place,
  // is enough for the blank line.
  const std::vector<Case> cases = {
      {"", "", forms::vbOK, "You are about to delete SH1. \r\nProceed?"},
      {"Shift", "", forms::vbCancel, "You are about to delete SH1. \r\n\r\nProceed?"},
      {"", "UserShift", forms::vbOK, "You are about to delete SH1. \r\n\r\nProceed?"},
  };
  for (const Case& c : cases) {
    mark = Prompts().size();
    forms::Driver::QueueMsgBox(c.answer);
    EXPECT_EQ(d.VerifyDeletion(c.first, c.second, "SH1"), c.answer == forms::vbOK);
    EXPECT_EQ(Since(), (std::vector<std::string>{c.prompt}));
  }
  mark = Prompts().size();
  d.DenyUsed("A1", "UserShift\r\nBUShift");
  d.DenyUpdate("A1", "msg-CantChange");
  EXPECT_EQ(Since(), (std::vector<std::string>{"Can't delete  A1 .\r\nUsed By\r\nUserShift\r\nBUShift", "Can't Change  A1"}));
}

TEST_F(ShiftDeletionsTest, AQuotaDeletionIsAskedOnlyForAQuotaModeAndLevel) {
  struct Case {
    DisplayMode mode;
    int16_t level;
    bool asked;
  };
  // Mode and level both have to fit: UsrPlant fails by its mode, level 4 of BUSchedQuotaGroup by
  // its level.
  for (const Case& c : {Case{BUSchedQuota, 1, true}, Case{BUSchedQuotaSource, 3, true}, Case{UsrPlant, 1, false},
                        Case{BUSchedQuotaGroup, 4, false}}) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.level));
    FrmDefinitions& e = Open(c.mode);
    mark = Prompts().size();
    // When nothing is asked the result is false, so the caller is told not to go on. No answer is
    // queued for the cases that are asked, and they return true.
    EXPECT_EQ(DefinitionDeletions(e).DisplayMsg(c.level, "Q1"), c.asked);
    EXPECT_EQ(Since(), c.asked ? std::vector<std::string>{"You are about to delete Q1. \r\n\r\nProceed?"}
                               : std::vector<std::string>{});
  }
}

TEST_F(ShiftDeletionsTest, ChecksAddOneLinePerResultSetThatRefers) {
  auto rows = [](const std::vector<std::string>& lists) {
    auto table = std::make_shared<QorWebData>();
    AddTable(*table, "T", "Code,List", {}, false);
    for (size_t i = 0; i < lists.size(); ++i)
      table->Table(Variant("T"))->AddRow(Variant("R" + std::to_string(i) + "," + lists[i]));
    MasterDataController::SearchResult result;
    // Each code is R and a number, so this search returns all rows given to the helper.
    result.Add(table->Table(Variant("T"))->Find("Code", "R", qorwdsoContains));
    return result;
  };
  // Both variables carry over from check to check, so usedBy collects the table names line by
  // line.
  bool clear = true;
  std::string usedBy;
  DefinitionDeletions::CheckTblRef("Empty", clear, usedBy, MasterDataController::SearchResult());
  EXPECT_TRUE(clear);
  DefinitionDeletions::CheckTblRef("Five", clear, usedBy, rows({"a", "b", "c", "d", "e"}));
  // ABC|X contains AB as text but not as an item, so it adds nothing; in the next check X|AB and
  // AB both match and still add one line.
  DefinitionDeletions::CheckListRef("Inside", "List", "AB", clear, usedBy, rows({"ABC|X"}));
  EXPECT_EQ(usedBy, "Five");
  DefinitionDeletions::CheckListRef("Item", "List", "AB", clear, usedBy, rows({"ABC", "Y", "X|AB", "AB"}));
  EXPECT_EQ(usedBy, "Five\r\nItem");
  EXPECT_FALSE(clear);
}

TEST_F(ShiftDeletionsTest, ADefinitionInUseIsRefusedWithItsTablesInCheckOrder) {
  struct Case {
    int tab, entry;
    std::string usedBy;
    const char* table;
  };
  // The entry numbers are list positions from 0. COF is found inside D8's list of breaks and W2
  // inside P1's W1|W2|W1, as items and not as whole fields.
  const std::vector<Case> cases = {
      {3, 0, "BUShiftException\r\nWeeklyShift", "Shift"},  // D8
      {1, 1, "Break", "BreakType"},                        // PTO, named by TEA
      {2, 1, "Shift", "Break"},                            // COF, in D8's breaks
      {4, 1, "ShiftPattern", "WeeklyShift"},               // W2, in P1
      {5, 1, "BUShift", "ShiftPattern"},                   // P2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    FrmDefinitions& e = OpenShifts(c.tab);
    e.lstTableData(c.tab).SetListIndex(c.entry);
    const std::string code = e.lstTableData(c.tab).List(c.entry);
    const int before = Count(c.table), listed = e.lstTableData(c.tab).ListCount();
    mark = Prompts().size();
    forms::Driver::QueueMsgBox(forms::vbOK);
    e.cmdDelete_Click(static_cast<int16_t>(c.tab));
    ASSERT_EQ(Since().size(), 2u);
    EXPECT_EQ(Since()[1], "Can't delete  " + code + " .\r\nUsed By\r\n" + c.usedBy);
    EXPECT_EQ(Count(c.table), before);
    EXPECT_EQ(e.lstTableData(c.tab).ListCount(), listed);
  }
}

TEST_F(ShiftDeletionsTest, AnUnusedBreakTypeGoesWithItsUndoRecordAndTheItemDataFollow) {
  FrmDefinitions& e = OpenShifts(1);
  e.lstTableData(1).SetListIndex(0);  // MEAL
  mark = Prompts().size();
  forms::Driver::QueueMsgBox(forms::vbOK);
  e.cmdDelete_Click(1);
  EXPECT_EQ(Since().back(), "Record has been deleted");
  EXPECT_EQ(Entries(e.lstTableData(1)), (std::vector<std::string>{"PTO"}));
  // PTO was second in the collection; with MEAL gone its item data drops from 2 to 1 and keeps
  // pointing at it.
  EXPECT_EQ(e.lstTableData(1).ItemData(0), 1);
  EXPECT_EQ(e.m_BreakTypes->Count(), 1);
  EXPECT_EQ(Count("BreakType"), 1);
  auto changes = controller->MasterData->UpdateMasterTable();
  ASSERT_TRUE(changes);
  // The deletion itself is the one pending record for this table.
  EXPECT_EQ(changes->Table(Variant("BreakType"))->Count(), 1);
  EXPECT_EQ(e.lstTableData(1).ListIndex(), 0);
}

TEST_F(ShiftDeletionsTest, TheCodeBoxDecidesWhichDefinitionAndEntryGo) {
  FrmDefinitions& e = OpenShifts(3);
  e.lstTableData(3).SetListIndex(1);  // E1 selected ...
  e.txtShifts(1).SetText(" N1 ");     // ... while the code box names N1
  forms::Driver::QueueMsgBox(forms::vbOK);
  e.cmdDelete_Click(3);
  // N1 goes although E1 was selected, and the blanks around the typed code are ignored.
  EXPECT_EQ(Entries(e.lstTableData(3)), (std::vector<std::string>{"D8", "E1"}));
  EXPECT_EQ(Count("Shift"), 2);
  EXPECT_FALSE(controller->MasterData->Find("Shift", "Code", "N1"));
}

TEST_F(ShiftDeletionsTest, CancelKeepsEverythingAndAPatternListShowsItsLastEntry) {
  for (int tab : {3, 5}) {
    SCOPED_TRACE(tab);
    FrmDefinitions& e = OpenShifts(tab);
    e.lstTableData(tab).SetListIndex(0);
    const int before = e.lstTableData(tab).ListCount();
    forms::Driver::QueueMsgBox(forms::vbCancel);
    e.cmdDelete_Click(static_cast<int16_t>(tab));
    EXPECT_EQ(e.lstTableData(tab).ListCount(), before);
    // With P1 and P2 listed, cancelling moves the selection from 0 to 1 on tab 5; the shift list
    // keeps 0.
    EXPECT_EQ(e.lstTableData(tab).ListIndex(), tab == 5 ? before - 1 : 0);
    // No result here means that no changes are pending.
    EXPECT_FALSE(controller->MasterData->UpdateMasterTable());
  }
}

}  // namespace
}  // namespace qor::marrowby::test
