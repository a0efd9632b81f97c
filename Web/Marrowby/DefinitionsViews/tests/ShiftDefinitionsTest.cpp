#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Web/Marrowby/DefinitionsViews/tests/DefinitionsTesting.h"

namespace qor::marrowby::test {
namespace {

class ShiftDefinitionsTest : public DefinitionsTest {
 protected:
  static std::vector<std::string> Chosen(const forms::ListBox& list) {
    std::vector<std::string> chosen;
    for (int i = 0; i < list.ListCount(); ++i)
      if (list.Selected(i)) chosen.push_back(list.List(i));
    return chosen;
  }
};

TEST_F(ShiftDefinitionsTest, EachTabListsAndShowsItsDefinitions) {
  FrmDefinitions& e = Open(UsrSched);
  // Tab 1 shows its first break type at once.
  EXPECT_EQ(Entries(e.lstTableData(1)), (std::vector<std::string>{"MEAL", "PTO"}));
  EXPECT_EQ(e.txtBreaksType(2).Text(), "Meal");
  EXPECT_EQ(e.chkPTOBreakType.Value(), 0);
  EXPECT_TRUE(e.txtBreaksType(1).Locked());
  e.lstTableData(1).SetListIndex(1);
  EXPECT_EQ(e.chkPTOBreakType.Value(), 1);

  ChooseTab(2);
  EXPECT_EQ(Entries(e.lstBreakTypes), (std::vector<std::string>{"", "MEAL", "PTO"}));
  EXPECT_EQ(e.txtBreaks(3).Text(), "30");
  EXPECT_EQ(e.FraBreakStart.Text(), "12:00");
  EXPECT_EQ(e.lstBreakTypes.ListIndex(), 1);
  EXPECT_EQ(e.m_ShownListIndex, 1);
  e.lstTableData(2).SetListIndex(1);  // a break without a type: the empty entry
  EXPECT_EQ(e.m_ShownListIndex, 0);
  EXPECT_EQ(e.txtBreaks(5).Text(), "10");
  EXPECT_FALSE(e.m_Edited);
  // A type the list lacks shows no choice; a break whose row has gone shows nothing new.
  doc->Table("Break")->Row(3)->SetField(Variant("BreakType"), "ZZZ");
  e.lstTableData(2).SetListIndex(2);
  EXPECT_EQ(e.lstBreakTypes.ListIndex(), -1);
  EXPECT_EQ(e.m_ShownListIndex, -1);
  e.lstTableData(2).SetListIndex(0);
  doc->Table("Break")->RemoveRow(3);
  e.lstTableData(2).SetListIndex(2);
  EXPECT_EQ(e.txtBreaks(1).Text(), "LUN");
  doc->Table("Break")->AddRow(Variant("TEA,Tea,15:00,15,10,PTO"));
  e.lstBreakTypes.SetListIndex(2);
  bool cancel = false;
  e.lstBreakTypes.Validate.Raise(cancel);
  EXPECT_TRUE(e.m_Edited);

  struct ShiftCase {
    int entry;
    std::vector<std::string> breaks;
    std::string role;
    int pto, notAtWork;
  };
  const ShiftCase shifts[] = {{0, {"LUN", "COF"}, "TECH", 0, 1}, {1, {}, "", 1, 0}, {2, {"LUN"}, "LEAD", 0, 0}};
  ChooseTab(3);
  EXPECT_EQ(Entries(e.lstShiftRole), (std::vector<std::string>{"", "TECH", "LEAD"}));
  for (const ShiftCase& c : shifts) {
    SCOPED_TRACE(c.entry);
    e.lstTableData(3).SetListIndex(c.entry);
    EXPECT_EQ(Chosen(e.lstShiftBreaks), c.breaks);
    EXPECT_EQ(e.lstShiftRole.Text(), c.role);
    EXPECT_EQ(e.m_ShownListIndex, e.lstShiftRole.ListIndex());
    EXPECT_EQ(e.chkShiftPTO.Value(), c.pto);
    EXPECT_EQ(e.chkShiftNotAtWork.Value(), c.notAtWork);
  }
  EXPECT_EQ(e.FraShiftTime(2).Text(), "06:00");

  ChooseTab(4);
  for (int d = 1; d <= 7; ++d) EXPECT_EQ(Entries(e.cboWeeklyShifts(d)), (std::vector<std::string>{"", "D8", "E1", "N1"}));
  EXPECT_EQ(e.m_WeeklyShown, (std::vector<std::string>{"0", "1", "1", "0", "1", "1", "0"}));
  e.lstTableData(4).SetListIndex(1);  // a day naming no shift is left without a choice
  EXPECT_EQ(e.m_WeeklyShown, (std::vector<std::string>{"2", "-1", "0", "0", "0", "0", "2"}));
  e.cboWeeklyShifts.Item(3).Validate.Raise(cancel);
  EXPECT_FALSE(e.m_Edited);
  e.cboWeeklyShifts.Item(3).SetListIndex(1);
  e.cboWeeklyShifts.Item(3).Validate.Raise(cancel);
  EXPECT_TRUE(e.m_Edited);

  ChooseTab(5);
  EXPECT_EQ(Entries(e.lstPatternBreaks), (std::vector<std::string>{"W1", "W2"}));
  EXPECT_EQ(Entries(e.lstPatternBreaksApplied), (std::vector<std::string>{"W1", "W2", "W1"}));
  e.lstTableData(5).SetListIndex(1);
  EXPECT_EQ(e.txtShiftPatterns(2).Text(), "Empty");
  EXPECT_EQ(e.lstPatternBreaksApplied.ListCount(), 0);
  // Back on a tab: its list is filled again, once.
  ChooseTab(3);
  EXPECT_EQ(e.lstTableData(3).ListCount(), 3);
  EXPECT_EQ(e.lstShiftBreaks.ListCount(), 3);
}

TEST_F(ShiftDefinitionsTest, BreakTypesAreReadOnce) {
  FrmDefinitions& e = Open(UsrSched);
  ASSERT_EQ(e.m_BreakTypes->Count(), 2);
  doc->Table("BreakType")->AddRow(Variant("TRN,Training,"));
  ChooseTab(2);
  ChooseTab(1);
  EXPECT_EQ(Entries(e.lstTableData(1)), (std::vector<std::string>{"MEAL", "PTO"}));
  // An empty table is read again at every call.
  doc->Table("BreakType")->RemoveRow(3);
  e.m_BreakTypes->Clear();
  e.PopulateBreakTypeColl("NoSuchTable");
  EXPECT_EQ(e.m_BreakTypes->Count(), 0);
  e.PopulateBreakTypeColl("BreakType");
  EXPECT_EQ(e.m_BreakTypes->Count(), 2);
}

TEST_F(ShiftDefinitionsTest, HelpersAndClearing) {
  FrmDefinitions& e = Open(UsrSched);
  forms::ListBox& list = e.lstShiftBreaks;
  bool found = true;
  e.ExistsInList(list, "", found);
  EXPECT_FALSE(found);
  e.ExistsInList(list, "lun", found);
  EXPECT_FALSE(found);
  ChooseTab(3);
  e.ExistsInList(list, "LUN", found);
  EXPECT_TRUE(found);

  // Selecting by text or by item data.
  list.SetItemData(0, 3);
  list.SetItemData(1, 12);
  e.UnselectListBreaks(list);
  e.SelectListBox(list, {"12"}, true);
  EXPECT_EQ(Chosen(list), (std::vector<std::string>{"COF"}));
  e.SelectListBox(list, {"TEA", ""}, false);
  EXPECT_EQ(Chosen(list), (std::vector<std::string>{"COF", "TEA"}));

  // Tab 5's applied list is kept while hidden.
  e.lstPatternBreaksApplied.AddItem("W9");
  e.lstPatternBreaksApplied.SetVisible(false);
  e.CleanTableShiftPattern();
  EXPECT_EQ(e.lstPatternBreaksApplied.ListCount(), 1);
  EXPECT_EQ(e.lstPatternBreaks.ListCount(), 0);
  // Tab 1 and 2 clear only when the selected tab's list holds entries.
  e.txtBreaks(1).SetText("keep");
  e.EmptyList(e.lstTableData(3));
  e.CleanList(2);
  EXPECT_EQ(e.txtBreaks(1).Text(), "keep");

  // Routing tab 2: both code lists emptied, even with member 1 empty already.
  Open(UsrRout);
  ChooseTab(2);
  editor->routCodes.lvCodes(2).ListItems().Add(0, "", "R1");
  editor->CleanList(2);
  EXPECT_EQ(editor->routCodes.lvCodes(1).ListItems().Count(), 0);
  EXPECT_EQ(editor->routCodes.lvCodes(2).ListItems().Count(), 0);
  EXPECT_EQ(areas.calls.back(), "Hide 1");
}

TEST_F(ShiftDefinitionsTest, KeyFiltersAndLeavingTheBoxes) {
  FrmDefinitions& e = Open(BUSchedQuota);
  struct Case {
    int key, proportion, priority;
  };
  const Case keys[] = {{'5', '5', '5'}, {'0', '0', 1}, {'a', 0, 1}, {8, 8, 8}, {' ', 0, 1}};
  for (const Case& c : keys) {
    SCOPED_TRACE(c.key);
    int proportion = c.key, priority = c.key;
    e.m_ProportionEdited = false;
    e.txtProportion_KeyPress(0, proportion);
    EXPECT_EQ(proportion, c.proportion);
    EXPECT_TRUE(e.m_ProportionEdited);
    e.txtPriority_KeyPress(CodeFamily::Routing, 0, priority);
    EXPECT_EQ(priority, c.priority);
  }
  // The quota priority marks the definition; a replaced key inserts nothing.
  forms::TextBox& box = e.quotaCodes.txtPriority(0);
  box.SetVisible(true);
  e.quotaCodes.picRpt.SetVisible(true);
  e.m_Edited = false;
  forms::UserInput::Click(box);
  forms::UserInput::Type("0", &e);
  EXPECT_EQ(box.Text(), "");
  EXPECT_TRUE(e.m_Edited);
  bool cancel = false;
  e.txtPriority_Validate(CodeFamily::Quota, 0, cancel);
  EXPECT_EQ(box.Text(), "1");
  EXPECT_FALSE(cancel);
  box.SetText("7");
  e.txtPriority_Validate(CodeFamily::Quota, 0, cancel);
  EXPECT_EQ(box.Text(), "7");
}

TEST_F(ShiftDefinitionsTest, ProportionsGivePercentages) {
  struct Case {
    std::vector<std::string> proportions;
    std::vector<std::string> percents;
    double bar;  // of the last row, the one left
  };
  const Case cases[] = {
      {{"1", "1", "1"}, {"33.33", "33.33", "33.33"}, 33.33},
      {{"1", "3"}, {"25", "75"}, 75},
      {{"9"}, {"100"}, 100},
      {{"0", ""}, {"0", "0"}, 0},
      {{"2", "-4"}, {"100", "0"}, 0},
      {{"1", " 12 "}, {"7.69", "92.31"}, 92.31},
      {{"2", "99999999999"}, {"100", "0"}, 0},
  };
  FrmDefinitions& e = Open(BUSchedQuota);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.proportions.size());
    e.m_Proportions.clear();
    bool cancel = false;
    for (size_t r = 0; r < c.proportions.size(); ++r) {
      e.quotaCodes.txtProportion(static_cast<int>(r)).SetText(c.proportions[r]);
      e.m_ProportionEdited = true;
      e.txtProportion_Validate(static_cast<int16_t>(r), cancel);
    }
    std::vector<std::string> shown;
    for (size_t r = 0; r < c.percents.size(); ++r) shown.push_back(e.quotaCodes.txtPercent(static_cast<int>(r)).Text());
    EXPECT_EQ(shown, c.percents);
    EXPECT_NEAR(e.quotaCodes.barCode(static_cast<int>(c.proportions.size() - 1)).Value(), c.bar, 0.01);
    EXPECT_FALSE(e.m_ProportionEdited);
  }
  EXPECT_EQ(e.quotaCodes.txtProportion(1).Text(), "0");  // out of range counts as 0
  // Without a key press since the last recalculation nothing changes.
  e.quotaCodes.txtProportion(0).SetText("5");
  bool cancel = false;
  e.txtProportion_Validate(0, cancel);
  EXPECT_EQ(e.m_Proportions[0], 2);
  // Shown with the regional decimal separator.
  RegionalSettings spanish = RegionalSettings::Current();
  spanish.decimalSeparator = ",";
  spanish.groupSeparator = ".";
  const ScopedRegionalSettings regional(spanish);
  e.m_Proportions.assign(3, 1);
  e.quotaCodes.txtProportion(0).SetText("1");
  e.m_ProportionEdited = true;
  e.txtProportion_Validate(0, cancel);
  EXPECT_EQ(e.quotaCodes.txtPercent(2).Text(), "33,33");
}

TEST_F(ShiftDefinitionsTest, AutoEditableLocksTheTabsCodeBox) {
  struct Case {
    DisplayMode mode;
    int16_t tab;
    const char* box;  // nullptr: nothing locked
  };
  const Case cases[] = {{UsrSched, 4, "txtWeeklyShifts"}, {BUSched, 5, "txtShiftPatterns"},
                        {BURouting, 2, "txtRoutAreaModels"}, {BUSchedQuotaSource, 3, "txtQPatterns"},
                        {UsrPlant, 5, "txtPlantAreaPatterns"}, {BUSchedMarket, 3, "txtWeeklyModelM"},
                        {UsrRout, 5, nullptr}, {UsrProf, 1, nullptr}};
  FrmDefinitions& e = Open(UsrProf);
  auto lockedBoxes = [&] {
    std::vector<std::string> locked;
    for (FrmDefinitions::TextBoxes* boxes : e.EditedBoxes())
      if ((*boxes)(1).Locked()) locked.push_back(boxes->Name());
    if (e.txtWeeklyShifts(1).Locked()) locked.push_back("txtWeeklyShifts");
    return locked;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    e.AutoEditable(c.mode, c.tab, true);
    EXPECT_EQ(lockedBoxes(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    e.AutoEditable(c.mode, c.tab, false);
    EXPECT_TRUE(lockedBoxes().empty());
  }
}

TEST_F(ShiftDefinitionsTest, KeyDownMarksEditedExceptInWeeklyShiftBoxes) {
  FrmDefinitions& e = Open(UsrSched);
  struct Case {
    kit::ConfigTextBox* box;
    bool edited;
  };
  const Case cases[] = {{&e.txtBreaks(2), true}, {&e.txtShiftPatterns(1), true}, {&e.routPatterns.txtBoxes(2), true},
                        {&e.txtWeeklyShifts(1), false}};
  for (const Case& c : cases) {
    e.m_Edited = false;
    int16_t key = 37, shift = 0;  // an arrow key
    c.box->KeyDown.Raise(key, shift);
    EXPECT_EQ(e.m_Edited, c.edited) << c.box->Name();
  }
  e.m_Edited = false;
  int16_t key = 38, shift = 0;
  e.FraShiftTime(1).KeyDown.Raise(key, shift);
  EXPECT_TRUE(e.m_Edited);
  e.m_Edited = false;
  e.lstShiftBreaks.MouseDown.Raise(2, 0, 0.0f, 0.0f);
  EXPECT_TRUE(e.m_Edited);
}

TEST_F(ShiftDefinitionsTest, CheckSpecialCharsRefusesBarAndTilde) {
  FrmDefinitions& e = Open(UsrSched);
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {{"", true}, {"A-1", true}, {"A,1", true}, {"A|1", false}, {"~", false}, {"|~|", false}};
  for (const Case& c : cases) {
    const size_t boxes = forms::Driver::Boxes().size();
    EXPECT_EQ(e.CheckSpecialChars("Shift Code", c.text), c.ok) << c.text;
    EXPECT_EQ(forms::Driver::Boxes().size(), boxes + (c.ok ? 0 : 1)) << c.text;
  }
  EXPECT_EQ(forms::Driver::Boxes().back().prompt, "Shift Code can not have |,~");
  e.CheckSpecialChars("", "a|b");
  EXPECT_EQ(forms::Driver::Boxes().back().prompt, " can not have |,~");
}

}  // namespace
}  // namespace qor::marrowby::test
