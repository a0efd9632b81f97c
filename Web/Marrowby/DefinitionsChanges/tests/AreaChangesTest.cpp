/*
 * Drives the definitions editor through its area tabs on a small set of tables and compares the
 * stored rows, pending change records, list boxes, list view and messages with what is expected. A
 * test opens a tab, chooses a definition or presses New, sets the fields and clicks Apply or
 * Delete. Mark comes before that click and Since returns the messages shown after it. Answers to
 * questions and dialogs are queued beforehand, because they are needed while the click is still
 * running. The tables refer to each other by code, and those references decide which changes and
 * deletions are refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/UserInput.h"
#include "Web/ControlKit/ErrorDialog.h"
#include "Web/Marrowby/DefinitionsChanges/tests/AreaChangesTesting.h"

namespace qor::marrowby::test {
namespace {

// Area definitions in the column orders the editor writes, with the exceptions and
// assignments that name some of them.
class AreaChangesTest : public AreaChangesFixture {
 protected:
  // Some definitions are in use and some are free. A1, B2 and C3 stand in RM1's code list, RM1 in
  // the week WR1, WR1 in the pattern PR1, and PR2 in a user's and a business unit's assignment.
  // Nothing names D4 or WR4, so these can be renamed, edited or deleted. Changing a reference here
  // changes the refusals the tests expect.
  AreaChangesTest() {
    AddTable(*doc, "RoutingArea", "Code,Desc,TravelTime",
             {"A1,Harbour,15", "A10,Hill,20", "B2,Bay,10", "C3,City,5", "D4,Dock,", "C,Centre,"});
    AddTable(*doc, "RoutingAreaModel", "Code,Desc,ZIP,Latitude,Longitude",
             {"RM1,Model one,2511,52.07,4.30", "RM2,Model two,,,"});
    // RM1's codes are stored as C3, A1, B2, so the code order the tests expect cannot come from
    // the table's row order.
    AddTable(*doc, "RAMList", "Model,Code,Priority", {"RM1,C3,3", "RM1,A1,1", "RM1,B2,2", "RM2,A10,1"});
    AddTable(*doc, "WeeklyRoutingArea", kWeek, {"WR1,Week,,RM1,,,,,", "WR2,Spare,,,,,,,", "WR4,Free,,,,,,,"});
    AddTable(*doc, "RoutingAreaPattern", "Code,Desc,Weekly", {"PR1,Rota,WR3|WR1", "PR2,Used,WR2"});
    // The exception holds two areas in one field, joined by "|", so B2 has to be found inside a
    // list.
    AddTable(*doc, "UserRoutingAreaException", "UID,RoutingArea,Model", {"U1,B2|X9,RMX"});
    AddTable(*doc, "BURoutingAreaException", "BUID,RoutingArea,Model", {});
    AddTable(*doc, "UserRoutingArea", "UID,EffectiveDate,Pattern", {"U1,2025-01-01,PR2"});
    AddTable(*doc, "BURoutingArea", "UID,EffectiveDate,Pattern", {"B1,2025-01-01,PR2"});
    AddTable(*doc, "MarketArea", "Code,Desc", {"M1,North"});
    AddTable(*doc, "MarketAreaModel", "Code,Desc", {"MM1,Markets"});
    AddTable(*doc, "MAMList", "Model,Code,Priority", {"MM1,M1,1"});
    AddTable(*doc, "WeeklyMarketArea", kWeek, {});
    AddTable(*doc, "MarketAreaPattern", "Code,Desc,Weekly", {});
    // Comes after all tables are added, so that the reload sees every one of them.
    Reload();
  }
};

TEST_F(AreaChangesTest, ModelApplyWritesTheModelThenItsCodeRowsAndReportsTheSave) {
  FrmDefinitions& e = OpenAt(UsrRout, 2);
  Choose(2, "RM1");
  ASSERT_EQ(areas.ModelCodes.size(), 3u);
  EXPECT_EQ(e.routCodes.lblCode(0).Caption(), "A1");
  e.txtRoutAreaModels(2).SetText("Model one, renamed");
  // Code rows are indexed from 0 in code order, A1, B2, C3, so index 1 is B2, whose priority goes
  // from 2 to 5.
  e.routCodes.txtPriority(1).SetText("5");
  e.m_Edited = true;
  Mark();
  e.cmdApply_Click(2);
  EXPECT_EQ(Since(), (std::vector<std::string>{"Record has been saved"}));
  // The model row moves to the end; the old code rows go, the new ones follow in code order.
  EXPECT_EQ(Rows("RoutingAreaModel"),
            (std::vector<std::string>{"RM2,Model two,,,", "RM1,\"Model one, renamed\",2511,52.07,4.30"}));
  EXPECT_EQ(Rows("RAMList"), (std::vector<std::string>{"RM2,A10,1", "RM1,A1,1", "RM1,B2,5", "RM1,C3,3"}));
  EXPECT_EQ(Pending("RoutingAreaModel"), (std::vector<std::string>{"RM1,\"Model one, renamed\",2511,52.07,4.30"}));
  // All three code rows are pending although only B2 changed, since Apply removes and writes the
  // whole code list of the model. Each key has one pending row, the new one, with no separate
  // entry for the removed row.
  EXPECT_EQ(Pending("RAMList"), (std::vector<std::string>{"RM1,A1,1", "RM1,B2,5", "RM1,C3,3"}));
  EXPECT_EQ(e.cmdApply(2).Caption(), "Update");
  EXPECT_TRUE(e.cmdDelete(2).Enabled());
  // The model is shown again from what was written.
  EXPECT_EQ(e.txtRoutAreaModels(2).Text(), "Model one, renamed");
  ASSERT_EQ(areas.ModelCodes.size(), 3u);
  EXPECT_EQ(areas.ModelCodes[1].Priority, "5");
  EXPECT_EQ(e.routCodes.txtPriority(1).Text(), "5");
  EXPECT_TRUE(e.Changed);
}

TEST_F(AreaChangesTest, AWriteFailingAmidTheCodeRowsPutsEverythingBack) {
  // The change buffers know every table but the code lists, so the first code row's undo
  // record fails after the model row was written.
  auto buffers = std::make_shared<QorWebData>();
  // Builds empty buffer tables with the column heads of the real ones; columns count from 1, so
  // the comma is left out before the first. RAMList stays out, which is what makes its undo record
  // fail.
  for (const auto* name : {"RoutingArea", "RoutingAreaModel"}) {
    auto table = doc->Table(Variant(std::string(name)));
    std::string head;
    for (int c = 1; c <= table->ColumnCount(); ++c) head += (c > 1 ? "," : "") + table->ColumnName(c);
    AddTable(*buffers, name, head, {});
  }
  controller->MasterData->Initialize("", buffers);
  FrmDefinitions& e = OpenAt(UsrRout, 1);
  Choose(1, "D4");
  e.txtRoutAreas(2).SetText("Dockside");
  e.m_Edited = true;
  e.cmdApply_Click(1);
  // This earlier change succeeds and leaves one pending record. The failed Apply must keep it,
  // which shows that the buffers are put back as they were and not just emptied.
  const auto areasBefore = Pending("RoutingArea");
  ASSERT_EQ(areasBefore.size(), 1u);
  ChooseTab(2);
  Choose(2, "RM1");
  const auto models = Rows("RoutingAreaModel"), lists = Rows("RAMList");
  e.txtRoutAreaModels(2).SetText("Model one, renamed");
  e.m_Edited = true;
  std::string shown;
  // The handler is queued before the click because the dialog opens inside it. It notes the error
  // number and presses the continue button so that the click can return.
  forms::Driver::QueueForm([&](forms::Form& dialog) {
    auto& box = dynamic_cast<kit::ErrorDialog&>(dialog);
    shown = box.lblErrNum.Caption();
    forms::UserInput::Click(box.cmdCont);
  });
  Mark();
  e.cmdApply_Click(2);
  // The number of the original error reaches the dialog, so putting things back neither swallows
  // nor replaces the failure.
  EXPECT_EQ(shown, std::to_string(qorwderrDataInvalidTable));
  EXPECT_TRUE(Since().empty());  // no saved notice
  EXPECT_EQ(Rows("RoutingAreaModel"), models);
  EXPECT_EQ(Rows("RAMList"), lists);
  EXPECT_EQ(Pending("RoutingArea"), areasBefore);
  EXPECT_TRUE(Pending("RoutingAreaModel").empty());
  EXPECT_EQ(Entries(e.lstTableData(2)), (std::vector<std::string>{"RM1", "RM2"}));
  ASSERT_EQ(areas.Collections.Models.size(), 2u);
  EXPECT_EQ(areas.Collections.Models[0].Desc, "Model one");
  EXPECT_EQ(areas.Collections.ListOf("RM1")->size(), 3u);
  // The field shows the stored description again, so the typed "Model one, renamed" is dropped
  // along with the failed write.
  EXPECT_EQ(e.txtRoutAreaModels(2).Text(), "Model one");
}

TEST_F(AreaChangesTest, ValidationStopsAtTheFirstFaultAndFocusesIt) {
  enum Field { Code, Desc, Priority1, Available };
  struct Case {
    DisplayMode mode;
    int tab;
    std::string code, desc, priority;  // priority: of the shown model's second code
    Field focus;
    std::string prompt;
  };
  // An empty prompt stands for the usual "is required" message, built below from the caption of
  // the field at fault. The priority cases cover an empty value, one below the range of 1 to 9 and
  // one with two digits.
  const std::vector<Case> cases = {
      {UsrRout, 1, "", "Bay", "", Code, ""},
      {UsrRout, 1, "   ", "Bay", "", Code, ""},  // blanks only count as no code
      {UsrRout, 1, "Z9", "", "", Desc, ""},
      {UsrRout, 1, "Z|9", "Bay", "", Code, "Routing Area Code can not have |,~"},
      {UsrRout, 2, "RM1", "Model one", "", Priority1, "Field B2 can have value 1-9"},
      {UsrRout, 2, "RM1", "Model one", "0", Priority1, "Field B2 can have value 1-9"},
      {UsrRout, 2, "RM1", "Model one", "12", Priority1, "Field B2 can have value 1-9"},
      {UsrRout, 4, "PR9", "Rota", "", Available, ""},
      {UsrMarket, 1, "M9", "", "", Desc, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tab) + " '" + c.code + "' '" + c.priority + "'");
    FrmDefinitions& e = OpenAt(c.mode, c.tab);
    const int16_t tab = static_cast<int16_t>(c.tab);
    FrmDefinitions::TextBoxes& boxes = c.mode == UsrMarket ? e.txtMarketArea
                                       : c.tab == 1        ? e.txtRoutAreas
                                       : c.tab == 2        ? e.txtRoutAreaModels
                                                           : e.routPatterns.txtBoxes;
    // Priorities exist only for the codes of a shown model, so the model tab starts from a stored
    // model. The other tabs start from New with empty fields.
    if (c.tab == 2) {
      Choose(2, c.code);
      e.routCodes.txtPriority(1).SetText(c.priority);
    } else {
      e.cmdNew_Click(tab);
    }
    boxes(1).SetText(c.code);
    boxes(2).SetText(c.desc);
    e.m_Edited = true;
    // For the model tab the code list is watched, since that is where a priority would be written.
    const std::string table = c.mode == UsrMarket ? "MarketArea"
                              : c.tab == 2        ? "RAMList"
                              : c.tab == 1        ? "RoutingArea"
                                                  : "RoutingAreaPattern";
    const auto before = Rows(table);
    Mark();
    e.cmdApply_Click(tab);
    // Exactly one message may appear: a second would mean that checking went on after the fault or
    // that a save was reported.
    ASSERT_EQ(Since().size(), 1u);
    // The controls have different types, so each branch is cast to the common base to give the
    // conditional expression a single type.
    forms::Control& focus = c.focus == Code        ? static_cast<forms::Control&>(boxes(1))
                            : c.focus == Desc      ? static_cast<forms::Control&>(boxes(2))
                            : c.focus == Priority1 ? static_cast<forms::Control&>(e.routCodes.txtPriority(1))
                                                   : static_cast<forms::Control&>(e.routPatterns.lstAvailable);
    std::string expected = c.prompt;
    if (expected.empty()) {
      const std::string caption = c.focus == Code   ? boxes(1).Caption()
                                  : c.focus == Desc ? boxes(2).Caption()
                                                    : e.routPatterns.lblLists(2).Caption();
      expected = "Field " + caption + " is required.";
    }
    EXPECT_EQ(Since()[0], expected);
    EXPECT_TRUE(Focused(focus));
    EXPECT_EQ(Rows(table), before);
  }
}

TEST_F(AreaChangesTest, AreasAreCreatedRenamedAndRefusedWhileInUse) {
  FrmDefinitions& e = OpenAt(UsrRout, 1);
  // Chooses an area, overwrites code and description, applies, and returns the messages of that
  // one Apply. When Chosen and Code differ, it is a rename.
  auto edit = [&](const std::string& Chosen, const std::string& Code, const std::string& Desc) {
    Choose(1, Chosen);
    e.txtRoutAreas(1).SetText(Code);
    e.txtRoutAreas(2).SetText(Desc);
    e.m_Edited = true;
    Mark();
    e.cmdApply_Click(1);
    return Since();
  };
  const auto rows = Rows("RoutingArea");
  // Renaming A1 to B2 is refused because B2 already exists, so the message carries no list of
  // users.
  EXPECT_EQ(edit("A1", "B2", "Harbour"), (std::vector<std::string>{"Can't Change  B2 .\r\n"}));
  // Only the description changes, but a code list and an exception name the area.
  EXPECT_EQ(edit("B2", "B2", "Bayside"),
            (std::vector<std::string>{
                "Can't Change  B2 .\r\nUsed By\r\nRoutingAreasByModels\r\nUserRoutingAreaException"}));
  // A1 stands in a code list but in no exception, so one user is named where B2 had two.
  EXPECT_EQ(edit("A1", "A1", "Harbours"),
            (std::vector<std::string>{"Can't Change  A1 .\r\nUsed By\r\nRoutingAreasByModels"}));
  EXPECT_EQ(Rows("RoutingArea"), rows);
  // A refused change also drops the edits, so the editor does not go on treating the fields as
  // changed.
  EXPECT_FALSE(e.m_Edited);

  // A rename of a free area: the old code leaves the list, the view and the collection.
  EXPECT_EQ(edit("D4", "D5", "Dock"), (std::vector<std::string>{"Record has been saved"}));
  EXPECT_EQ(Rows("RoutingArea").back(), "D5,Dock,");
  // The new code is added at the end of the list instead of taking D4's place, and the remaining
  // entries keep their order.
  EXPECT_EQ(Entries(e.lstTableData(1)), (std::vector<std::string>{"A1", "A10", "B2", "C3", "C", "D5"}));
  const auto keys = ViewKeys();
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "id_D4"), 0);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "id_D5"), 1);
  std::vector<std::string> collected;
  for (const auto& a : areas.Collections.Areas) collected.push_back(a.Code);
  EXPECT_EQ(std::count(collected.begin(), collected.end(), "D5"), 1);
  EXPECT_EQ(std::count(collected.begin(), collected.end(), "D4"), 0);

  // New with a code that exists replaces the row without a question; a new code asks first.
  e.cmdNew_Click(1);
  // The blanks around the code are trimmed: the row is written under C3, and the list stays at six
  // entries because C3 is already in it.
  e.txtRoutAreas(1).SetText(" C3 ");
  e.txtRoutAreas(2).SetText("Centre");
  e.txtRoutAreas(3).SetText("7");
  Mark();
  e.cmdApply_Click(1);
  EXPECT_TRUE(Since().empty());  // not edited: written again, nothing reported
  EXPECT_EQ(Rows("RoutingArea").back(), "C3,Centre,7");
  EXPECT_EQ(Entries(e.lstTableData(1)).size(), 6u);
  e.cmdNew_Click(1);
  e.txtRoutAreas(1).SetText("E5");
  e.txtRoutAreas(2).SetText("East");
  forms::Driver::QueueMsgBox(forms::vbNo);
  Mark();
  e.cmdApply_Click(1);
  EXPECT_EQ(Since(), (std::vector<std::string>{"E5  does not exist. Would you like to create it?"}));
  // The last row is still the one from the previous step, so answering No wrote nothing.
  EXPECT_EQ(Rows("RoutingArea").back(), "C3,Centre,7");
  e.cmdNew_Click(1);
  e.txtRoutAreas(1).SetText("E5");
  e.txtRoutAreas(2).SetText("East");
  forms::Driver::QueueMsgBox(forms::vbYes);
  Mark();
  e.cmdApply_Click(1);
  EXPECT_EQ(Since(), (std::vector<std::string>{"E5  does not exist. Would you like to create it?",
                                               "Record has been saved"}));
  // The travel time was never typed; 10 is the default that New puts in the field, and it is
  // stored with the row.
  EXPECT_EQ(Rows("RoutingArea").back(), "E5,East,10");
  EXPECT_EQ(e.lvTableData.ListItems().Item("id_E5")->SubItems(2), "10");
}

TEST_F(AreaChangesTest, DeletionsAreRefusedWhileUsedAndRemoveRowListAndViewItem) {
  struct Case {
    int tab;
    std::string code;
    std::string refusal;  // "" when deleted
  };
  // PR2 is named in two assignment tables and both must be listed, the user's first. D4 and WR4
  // are the free ones, and their deletion goes through.
  const std::vector<Case> cases = {
      {1, "C", "RoutingAreasByModels"},  // a code list holds C3: the substring counts
      {3, "WR1", "RoutingAreaPattern"},
      {4, "PR2", "UserRoutingArea\r\nBURoutingArea"},
      {1, "D4", ""},
      {3, "WR4", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::string table = c.tab == 1 ? "RoutingArea" : c.tab == 3 ? "WeeklyRoutingArea" : "RoutingAreaPattern";
    const auto before = Rows(table);
    const auto shown = DeleteFrom(UsrRout, c.tab, c.code);
    FrmDefinitions& e = *editor;
    const int16_t tab = static_cast<int16_t>(c.tab);
    // The confirmation is the first message and the outcome the second. The assertion ends the
    // test before either is read from a list that is too short.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "You are about to delete " + c.code + ". \r\n\r\nProceed?");
    if (!c.refusal.empty()) {
      EXPECT_EQ(shown[1], "Can't delete  " + c.code + " .\r\nUsed By\r\n" + c.refusal);
      EXPECT_EQ(Rows(table), before);
      continue;
    }
    EXPECT_EQ(shown[1], "Record has been deleted");
    EXPECT_EQ(Rows(table).size(), before.size() - 1);
    // A deletion is a change to be saved too, so it leaves one record in the change buffer though
    // the row has gone from the table.
    EXPECT_EQ(Pending(table).size(), 1u);
    const auto entries = Entries(e.lstTableData(tab));
    EXPECT_EQ(std::count(entries.begin(), entries.end(), c.code), 0);
    // After a deletion the last entry is chosen: with D4 gone, five of the six areas remain and
    // the index is 4.
    EXPECT_EQ(e.lstTableData(tab).ListIndex(), e.lstTableData(tab).ListCount() - 1);
    if (c.tab == 1) {
      EXPECT_FALSE(e.lvTableData.ListItems().Exists("id_" + c.code));
    }
  }
}

TEST_F(AreaChangesTest, AModelIsDeletedWithItsCodeRowsAndTheListKeepsItsPositions) {
  // A third model behind RM2 makes RM2's deletion move a later one, from position 3 to position 2.
  doc->Table(Variant(std::string("RoutingAreaModel")))->AddRow(Variant(std::string("RM3,Model three,,,")));
  Reload();
  FrmDefinitions& e = OpenAt(UsrRout, 2);
  Choose(2, "RM2");
  Mark();
  e.cmdDelete_Click(2);
  EXPECT_EQ(Since().back(), "Record has been deleted");
  EXPECT_EQ(Rows("RoutingAreaModel"),
            (std::vector<std::string>{"RM1,Model one,2511,52.07,4.30", "RM3,Model three,,,"}));
  EXPECT_EQ(Rows("RAMList"), (std::vector<std::string>{"RM1,C3,3", "RM1,A1,1", "RM1,B2,2"}));
  forms::ListBox& list = e.lstTableData(2);
  ASSERT_EQ(Entries(list), (std::vector<std::string>{"RM1", "RM3"}));
  // An entry's item data is its model's position in the collection, counted from 1. After the
  // deletion RM3 must carry 2 and so lead to Models[1]; a stale 3 would point past the end.
  for (int i = 0; i < list.ListCount(); ++i)
    EXPECT_EQ(areas.Collections.Models[static_cast<size_t>(list.ItemData(i) - 1)].Code, list.List(i));
  // RM1 is named by a weekly definition: refused, nothing removed.
  Choose(2, "RM1");
  Mark();
  e.cmdDelete_Click(2);
  EXPECT_EQ(Since().back(), "Can't delete  RM1 .\r\nUsed By\r\nWeeklyRoutingArea");
  // The refusal comes before the code rows are touched, so all three of RM1's are still there.
  EXPECT_EQ(Rows("RAMList").size(), 3u);
}

TEST_F(AreaChangesTest, WeeklyDefinitionsAndPatternsAskAndRefuseAsTheirKindDoes) {
  FrmDefinitions& e = OpenAt(UsrRout, 3);
  auto apply = [&](int Tab) {  // on the editor open at the time
    editor->m_Edited = true;
    Mark();
    editor->cmdApply_Click(static_cast<int16_t>(Tab));
    return Since();
  };
  // A routing weekly definition a pattern applies may not change.
  Choose(3, "WR1");
  e.routWeek.txtBoxes(2).SetText("Week one");
  EXPECT_EQ(apply(3), (std::vector<std::string>{"Can't Change  WR1 .\r\nUsed By\r\nRoutingAreaPattern"}));
  Choose(3, "WR4");
  // Days count from 1, so day 2 is the fourth field of the row, after the code, the description
  // and the first day.
  e.routWeek.cboDays(2).SetSelected(0, true);
  EXPECT_EQ(apply(3), (std::vector<std::string>{"Record has been saved"}));
  EXPECT_EQ(Rows("WeeklyRoutingArea").back(), "WR4,Free,," + e.routWeek.cboDays(2).List(0) + ",,,,,");
  // An existing pattern asks first: Cancel writes nothing, OK writes it again.
  ChooseTab(4);
  Choose(4, "PR1");
  const auto patterns = Rows("RoutingAreaPattern");
  // Cancel is queued for the first Apply only. The second has no queued answer and still saves, so
  // the question is then accepted; its text comes first and the saved notice last.
  forms::Driver::QueueMsgBox(forms::vbCancel);
  EXPECT_EQ(apply(4), (std::vector<std::string>{"Update is critical! \r\n###UNKNOWN-msg-CriticalUpdateDetail###\r\nProceed?"}));
  EXPECT_EQ(Rows("RoutingAreaPattern"), patterns);
  EXPECT_EQ(apply(4).back(), "Record has been saved");
  // The weekly codes keep their order. WR3 is kept too, although no weekly definition has that
  // code.
  EXPECT_EQ(Rows("RoutingAreaPattern").back(), "PR1,Rota,WR3|WR1");

  // The market twin saves a weekly definition whatever patterns apply, and its model rows
  // have two values.
  OpenAt(UsrMarket, 2);
  Choose(2, "MM1");
  EXPECT_EQ(apply(2).back(), "Record has been saved");
  EXPECT_EQ(Rows("MarketAreaModel"), (std::vector<std::string>{"MM1,Markets"}));
  EXPECT_EQ(Rows("MAMList"), (std::vector<std::string>{"MM1,M1,1"}));
}

TEST_F(AreaChangesTest, NewEmptiesTheTabsFieldsAndPutsTheDefaultsBack) {
  FrmDefinitions& e = OpenAt(UsrRout, 1);
  Choose(1, "A1");
  e.cmdNew_Click(1);
  // The slashes keep the three fields apart: code and description are empty and the travel time is
  // back at its default of 10.
  EXPECT_EQ(e.txtRoutAreas(1).Text() + "/" + e.txtRoutAreas(2).Text() + "/" + e.txtRoutAreas(3).Text(), "//10");
  EXPECT_TRUE(Focused(e.txtRoutAreas(1)));
  ChooseTab(2);
  Choose(2, "RM1");
  e.cmdNew_Click(2);
  EXPECT_EQ(e.txtRoutAreaModels(1).Text() + e.txtRoutAreaModels(3).Text() + e.txtRoutAreaModelsDisabled(1).Text(), "");
  EXPECT_EQ(e.routCodes.fraDetails.Caption(), e.m_DetailsCaption);
  // The shown model's codes are cleared along with the fields, so the codes of RM1 are not carried
  // into the new model.
  EXPECT_TRUE(areas.ModelCodes.empty());
  ChooseTab(4);
  Choose(4, "PR1");
  e.cmdNew_Click(4);
  EXPECT_EQ(e.routPatterns.lstApplied.ListCount(), 0);
  EXPECT_EQ(e.routPatterns.txtBoxes(1).Text(), "");
}

}  // namespace
}  // namespace qor::marrowby::test
