// FrmDefinitions: the shift definitions: the break types of tab 1, the lists of tabs 2 to
// 5 with their choice lists, and the display of the definition chosen on each tab. Tables
// are read whole through the store, in table order; nothing is sorted.

#include <string>
#include <vector>

#include "Framework/QorUtility/QorUtility.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ListComboFullView.h"
#include "Web/Marrowby/DefinitionsViews/FrmDefinitions.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/Module1.h"

namespace qor::marrowby {

namespace {

// The column of every row of the table, appended to the list.
template <class List>
void AddColumn(List& Target, MasterDataController& Store, const std::string& Table, const std::string& Column) {
  const auto table = Store.Table(Table);
  for (const auto& row : table->NewEnum()) Target.AddItem(row->Field(Variant(Column)));
}

// A check box from a flag text: "0" or empty unchecks it, else the text's whole number.
void SetFlag(forms::CheckBox& Box, const std::string& Flag) {
  Box.SetValue(Flag.empty() || Flag == "0" ? 0 : CInt(Variant(Flag)));
}

// The first entry equal to Text becomes current. A text the combo lacks leaves it without a
// choice, so the previous definition's choice is not shown (and stored) with this one.
void ChooseEqual(forms::ComboBox& Combo, const std::string& Text) {
  for (int i = 0; i < Combo.ListCount(); ++i) {
    if (Combo.List(i) == Text) {
      Combo.SetListIndex(i);
      return;
    }
  }
  Combo.SetListIndex(-1);
}

constexpr const char* kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

}  // namespace

// --- break types -----------------------------------------------------------------------------

void FrmDefinitions::PopulateBreakTypeColl(const std::string& TableName) {
  // A table that cannot be read leaves the collection empty; the next call tries again.
  TryStep([&] {
    if (!m_BreakTypes) m_BreakTypes = std::make_shared<ListColl::Codes>();
  });
  TryStep([&] {
    if (m_BreakTypes->Count() == 0)
      *m_BreakTypes = ListColl::LoadCodeCollection(*m_MasterData, TableName);
  });
  Err().Clear();
}

void FrmDefinitions::FillBreakTypeList() {
  if (m_BreakTypes) ListColl::FillListFromCollection(*m_BreakTypes, lstTableData(1));
}

// --- the lists of tabs 2 to 5 --------------------------------------------------------------

void FrmDefinitions::FillBreakList() {
  AddColumn(lstTableData(2), *m_MasterData, "Break", "Code");
  lstBreakTypes.AddItem("");
  const QorUtility utility;
  if (!m_BreakTypes) return;
  for (int32_t i = 1; i <= m_BreakTypes->Count(); ++i)
    lstBreakTypes.AddItem(utility.SplitToArray(m_BreakTypes->Item(i))[0]);
}

void FrmDefinitions::FillShiftList() {
  AddColumn(lstTableData(3), *m_MasterData, "Shift", "Code");
  AddColumn(lstShiftBreaks, *m_MasterData, "Break", "Code");
  FillList(lstShiftRole, "Role", "RoleCode");
}

void FrmDefinitions::FillWeeklyShiftList() {
  AddColumn(lstTableData(4), *m_MasterData, "WeeklyShift", "Code");
  for (forms::ComboBox* day : cboWeeklyShifts.Elements()) {
    day->AddItem("");
    AddColumn(*day, *m_MasterData, "Shift", "Code");
    kit::ListComboFullView::SetComboDropDownWidth(*day, false);
  }
}

void FrmDefinitions::FillShiftPatternList() {
  AddColumn(lstTableData(5), *m_MasterData, "ShiftPattern", "Code");
  AddColumn(lstPatternBreaks, *m_MasterData, "WeeklyShift", "Code");
}

void FrmDefinitions::FillList(forms::ComboBox& Combo, const std::string& TableName, const std::string& Column) {
  Combo.AddItem("");
  AddColumn(Combo, *m_MasterData, TableName, Column);
  kit::ListComboFullView::SetComboDropDownWidth(Combo, false);
}

void FrmDefinitions::SelectListBox(forms::ListBox& List, const std::vector<std::string>& Values, bool ByItemData) {
  for (int i = 0; i < List.ListCount(); ++i) {
    const std::string text = ByItemData ? std::to_string(List.ItemData(i)) : List.List(i);
    for (const std::string& value : Values) {
      if (text == value) List.SetSelected(i, true);
    }
  }
}

// --- showing the chosen definition -----------------------------------------------------------

namespace {

// The first row of the table whose "code" is the list's current text; none when the row has
// gone (the display then shows nothing).
std::shared_ptr<QorWebRow> ChosenRow(MasterDataController& Store, const std::string& Table, const forms::ListBox& List) {
  const auto rows = Store.Table(Table)->Find("code", List.List(List.ListIndex()));
  return rows->Count() > 0 ? rows->Row(1) : nullptr;
}

}  // namespace

void FrmDefinitions::FillBreakTypeData() {
  const auto row = ChosenRow(*m_MasterData, "BreakType", lstTableData(1));
  if (!row) return;
  txtBreaksType(1).SetText(row->Field(Variant("code")));
  if (row->RawText().empty()) return;
  txtBreaksType(2).SetText(row->Field(Variant("desc")));
  SetFlag(chkPTOBreakType, row->Field(Variant("PTORelated")));
}

void FrmDefinitions::FillBreaksData() {
  const auto row = ChosenRow(*m_MasterData, "Break", lstTableData(2));
  if (!row) return;
  txtBreaks(1).SetText(row->Field(Variant("code")));
  if (row->RawText().empty()) return;
  txtBreaks(2).SetText(row->Field(Variant("desc")));
  txtBreaks(3).SetText(row->Field(Variant("duration")));
  txtBreaks(5).SetText(row->Field(Variant("variance")));
  FraBreakStart.SetText(row->Field(Variant("starttime")));
  ChooseEqual(lstBreakTypes, row->Field(Variant("BreakType")));
  m_ShownListIndex = lstBreakTypes.ListIndex();
}

void FrmDefinitions::FillShiftsData() {
  const auto row = ChosenRow(*m_MasterData, "Shift", lstTableData(3));
  if (!row) return;
  txtShifts(1).SetText(row->Field(Variant("code")));
  if (row->RawText().empty()) return;
  txtShifts(2).SetText(row->Field(Variant("desc")));
  FraShiftTime(1).SetText(row->Field(Variant("starttime")));
  FraShiftTime(2).SetText(row->Field(Variant("stoptime")));
  UnselectListBreaks(lstShiftBreaks);
  SelectListBox(lstShiftBreaks, Split(row->Field(Variant("Breaks")), "|"), false);
  ChooseEqual(lstShiftRole, row->Field(Variant("Role")));
  SetFlag(chkShiftPTO, row->Field(Variant("PTORelated")));
  SetFlag(chkShiftNotAtWork, row->Field(Variant("NotAtWork")));
  m_ShownListIndex = lstShiftRole.ListIndex();
}

void FrmDefinitions::FillWeeklyShiftData() {
  const auto row = ChosenRow(*m_MasterData, "WeeklyShift", lstTableData(4));
  if (!row) return;
  txtWeeklyShifts(1).SetText(row->Field(Variant("code")));
  if (row->RawText().empty()) return;
  txtWeeklyShifts(2).SetText(row->Field(Variant("desc")));
  m_WeeklyShown.assign(WeeklyPage<forms::ComboBox>::kDays, "");
  for (int d = 1; d <= WeeklyPage<forms::ComboBox>::kDays; ++d) {
    forms::ComboBox& day = cboWeeklyShifts(d);
    day.SetListIndex(Module1::FindListIndex(day, row->Field(Variant(kWeekdays[d - 1]))));
    m_WeeklyShown[static_cast<size_t>(d - 1)] = std::to_string(day.ListIndex());
  }
}

void FrmDefinitions::FillPattern() {
  UnselectListBreaks(lstPatternBreaks);
  EmptyList(lstPatternBreaksApplied);
  const auto rows = m_MasterData->Table("ShiftPattern")->Find("code", lstTableData(5).List(lstTableData(5).ListIndex()));
  for (const auto& row : rows->NewEnum()) {
    txtShiftPatterns(1).SetText(row->Field(Variant("code")));
    txtShiftPatterns(2).SetText(row->Field(Variant("desc")));
    const std::string weekly = row->Field(Variant("weekly"));
    if (weekly.empty()) continue;
    for (const std::string& week : Split(weekly, "|")) lstPatternBreaksApplied.AddItem(week);
  }
}

}  // namespace qor::marrowby
