// DefinitionChanges: Apply of the shift definitions, the clearing of the entry fields and the
// area kinds handed to AreaChanges.

#include "Web/Marrowby/DefinitionsChanges/DefinitionChanges.h"

#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/ErrorTable.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/CalendarWidgets/ListColl.h"
#include "Web/Marrowby/DefinitionsChanges/AreaChanges.h"
#include "Web/Marrowby/DefinitionsChanges/DefinitionDeletions.h"
#include "Web/Marrowby/DefinitionsChanges/DefinitionRollback.h"
#include "Web/Marrowby/DefinitionsChanges/DefinitionRows.h"
#include "Web/Marrowby/DefinitionsViews/FrmDefinitions.h"
#include "Web/Marrowby/MasterData/CalendarErrors.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"

namespace qor::marrowby {

namespace {

// The name boxes of a shift tab and how many of them (from the first) must be filled.
struct ShiftFields {
  // Points at the editor's own boxes, which it does not own; null for a tab that is no shift tab.
  FrmDefinitions::TextBoxes* boxes;
  int required;
};

// The required count differs by tab: a break needs its first three boxes, the other kinds only
// code and description. The null default is what ValidateShift takes as nothing to check.
ShiftFields FieldsOf(FrmDefinitions& e, int16_t Tab) {
  switch (Tab) {
    case 1: return {&e.txtBreaksType, 2};
    case 2: return {&e.txtBreaks, 3};
    case 3: return {&e.txtShifts, 2};
    case 4: return {&e.txtWeeklyShifts, 2};
    case 5: return {&e.txtShiftPatterns, 2};
    default: return {nullptr, 0};
  }
}

// Any value other than 1 is stored as "0".
std::string Flag(const forms::CheckBox& Box) { return Box.Value() == 1 ? "1" : "0"; }

}  // namespace

// Tabs count from 1, so tab 3 reads kTables[2], "Shift". Any other number gives an empty text
// rather than null, which can still be turned into a std::string.
const char* DefinitionChanges::ShiftTable(int16_t Tab) {
  static const char* const kTables[] = {"BreakType", "Break", "Shift", "WeeklyShift", "ShiftPattern"};
  return Tab >= 1 && Tab <= 5 ? kTables[Tab - 1] : "";
}

// Reads the fields and changes no data. A tab outside 1 to 5 passes here, so AddShift tests the
// range itself before it relies on this result.
bool DefinitionChanges::ValidateShift(FrmDefinitions& e, int16_t Tab) {
  const ShiftFields fields = FieldsOf(e, Tab);
  if (!fields.boxes) return true;
  const std::string field = e.Phrase("msg-Field", "Field"), required = e.Phrase("msg-Required", "is required.");
  auto refuse = [&](const std::string& Caption, forms::Control& Focus) {
    forms::MsgBox(field + " " + Caption + " " + required, forms::vbOKOnly);
    Focus.SetFocus();
    return false;
  };
  // The boxes count from 1. For a break, boxes 1 to 3 are checked, while box 5 and the break type
  // may stay empty.
  for (int i = 1; i <= fields.required; ++i) {
    kit::ConfigTextBox& box = (*fields.boxes)(i);
    // The code is stored trimmed, so a code of blanks is as empty as no code.
    const std::string text = i == 1 ? Trim(box.Text()) : box.Text();
    if (text.empty()) return refuse(box.Caption(), box);
  }
  // The applied list is not one of the text boxes, so the loop above cannot cover it.
  if (Tab == 5 && e.lstPatternBreaksApplied.ListCount() == 0)
    return refuse(e.shiftPatterns.lblLists(2).Caption(), e.lstPatternBreaksApplied);
  kit::ConfigTextBox& code = (*fields.boxes)(1);
  if (!e.CheckSpecialChars(code.Caption(), code.Text())) {
    code.SetFocus();
    return false;
  }
  return true;
}

// The values are matched to the table's columns by position, so an added or moved value must
// follow the column order. The code comes first for each kind, because AddShift takes values[0] as
// the key. An unknown tab gives no values at all, and values[0] must then not be read.
std::vector<std::string> DefinitionChanges::ShiftValues(FrmDefinitions& e, int16_t Tab) {
  switch (Tab) {
    case 1: return {Trim(e.txtBreaksType(1).Text()), e.txtBreaksType(2).Text(), Flag(e.chkPTOBreakType)};
    case 2:
      return {Trim(e.txtBreaks(1).Text()), e.txtBreaks(2).Text(),  e.txtBreaks(3).Text(),
              e.FraBreakStart.Text(),      e.txtBreaks(5).Text(),  e.lstBreakTypes.Text()};
    case 3:
      return {Trim(e.txtShifts(1).Text()),
              e.txtShifts(2).Text(),
              e.FraShiftTime(1).Text(),
              e.FraShiftTime(2).Text(),
              DefinitionRows::GetListValues(e.lstShiftBreaks, true, false),
              e.lstShiftRole.Text(),
              Flag(e.chkShiftNotAtWork),
              Flag(e.chkShiftPTO)};
    case 4: {
      std::vector<std::string> values{Trim(e.txtWeeklyShifts(1).Text()), e.txtWeeklyShifts(2).Text()};
      // Code, description and seven days make nine values; a day without a choice still takes its
      // place, so the later days keep their columns.
      for (int day = 1; day <= 7; ++day) values.push_back(e.cboWeeklyShifts(day).Text());
      return values;
    }
    case 5:
      return {Trim(e.txtShiftPatterns(1).Text()), e.txtShiftPatterns(2).Text(),
              DefinitionRows::GetListValues(e.lstPatternBreaksApplied, false, false)};
    default: return {};
  }
}

// Works in a fixed order: fields, questions, row, list entry, then Settle. The returns before
// WriteRow leave the table untouched, and the list gets its new entry only after the row was
// written.
bool DefinitionChanges::AddShift(FrmDefinitions& e, int16_t Tab) {
  if (Tab < 1 || Tab > 5 || !ValidateShift(e, Tab)) return false;
  DefinitionRows rows(e);
  forms::ListBox& list = e.lstTableData(Tab);
  const std::vector<std::string> values = ShiftValues(e, Tab);
  const std::string& code = values[0];
  const std::string keyText = DefinitionRows::Join({code});
  // Break types are listed by their key text, the other kinds by their code.
  bool listed = false;
  // Whether the list shows the code and whether the table holds its row are found separately:
  // listed decides about adding an entry, exists below decides about the question and the kind of
  // write.
  e.ExistsInList(list, Tab == 1 ? keyText : code, listed);
  // A listed shift pattern has a question of its own. On a refusal the edit mark is dropped, an
  // entry is selected if none was, and the click handler is run for the tab.
  if (Tab == 5 && listed && !rows.AskCriticalUpdate()) {
    e.m_Edited = false;
    if (list.ListIndex() < 0 && list.ListCount() > 0) list.SetListIndex(0);
    e.lstTableData_Click(Tab);
    return false;
  }
  const std::string table = ShiftTable(Tab);
  QorWebTable& target = rows.TableOf(table);
  const std::string rowText = DefinitionRows::Join(values);
  // Checked before any question: a row the table cannot take is refused without a change.
  DefinitionRows::CheckRow(target, rowText);
  const bool exists = e.m_MasterData->Find(table, "Code", code) != nullptr;
  // A new code asks for creation and an existing one for overwriting. Tab 5 gets no overwrite
  // question here, since a listed pattern was already asked about above.
  if (!exists ? !rows.AskCreate(code) : Tab != 5 && !rows.AskOverwrite(code)) {
    rows.Refused(Tab);
    return false;
  }
  rows.WriteRow(target, "Code", keyText, rowText, exists);
  if (Tab == 1 && e.m_BreakTypes) {
    // The collection takes the row before the list entry is added, because AddListItemIndexed
    // works from the key and the collection. DeleteShift later reads the item's place in the
    // collection from the entry's item data.
    ListColl::PutCollectionItem(*e.m_BreakTypes, list, keyText, rowText);
    if (!listed) ListColl::AddListItemIndexed(list, keyText, *e.m_BreakTypes);
  } else if (!listed) {
    list.AddItem(code);
  }
  const bool saved = rows.Settle(Tab, true);
  // Runs whatever Settle returned; the caller still gets Settle's result.
  e.lstTableData_Click(Tab);
  return saved;
}

// Goes by the editor's selected tab, not by a tab handed in, so a caller such as DeleteShift
// clears the fields of the tab that is selected at that moment.
void DefinitionChanges::ClearFieldSched(FrmDefinitions& e) {
  // Empties boxes 1 to Last, both ends included.
  auto empty = [](FrmDefinitions::TextBoxes& Boxes, int Last) {
    for (int i = 1; i <= Last; ++i) Boxes(i).SetText("");
  };
  switch (e.SelectedTab()) {
    case 1: empty(e.txtBreaksType, 2); break;
    case 2:
      empty(e.txtBreaks, 2);
      // Boxes 3 and 5 get starting values instead of being emptied. The "0" also lets a new break
      // pass the required check of box 3.
      e.txtBreaks(3).SetText("0");
      e.txtBreaks(5).SetText("15");
      e.FraBreakStart.Reset();
      e.txtBreaks(1).SetFocus();
      e.lstBreakTypes.SetListIndex(-1);
      e.lstShiftRole.SetListIndex(-1);
      break;
    case 3:
      empty(e.txtShifts, 2);
      e.FraShiftTime(1).Reset();
      e.FraShiftTime(2).Reset();
      e.UnselectListBreaks(e.lstShiftBreaks);
      e.lstShiftRole.SetListIndex(-1);
      break;
    case 4:
      empty(e.txtWeeklyShifts, 2);
      // An index of -1 leaves the day without a choice.
      for (int day = 1; day <= 7; ++day) e.cboWeeklyShifts(day).SetListIndex(-1);
      break;
    case 5:
      e.UnselectListBreaks(e.lstPatternBreaks);
      // With the applied list emptied, ValidateShift refuses the new pattern until at least one
      // entry has been applied.
      e.EmptyList(e.lstPatternBreaksApplied);
      empty(e.txtShiftPatterns, 2);
      break;
    default: break;
  }
}

// The one way for area changes to run inside the rollback. Change names the AreaChanges method,
// which is called on an object made inside the guarded call, while Guard gets the tab and the
// tables of the editor's group so that it can restore them. Route a new kind of area change
// through here as well, or a failing write could leave half of it behind.
bool DefinitionChanges::ChangeArea(FrmDefinitions& e, int16_t Tab, bool (AreaChanges::*Change)(int16_t)) {
  return DefinitionRollback::Guard(e, areas_, Tab, AreaChanges::TablesOf(e.Group()),
                                   [&] { return (AreaChanges(e, areas_).*Change)(Tab); });
}

// The four area kinds share one path; what tells them apart is the group the editor reports, not
// the method called.
bool DefinitionChanges::AddRouting(FrmDefinitions& e, int16_t Tab) { return ChangeArea(e, Tab, &AreaChanges::Apply); }
bool DefinitionChanges::AddQuota(FrmDefinitions& e, int16_t Tab) { return ChangeArea(e, Tab, &AreaChanges::Apply); }
bool DefinitionChanges::AddPlant(FrmDefinitions& e, int16_t Tab) { return ChangeArea(e, Tab, &AreaChanges::Apply); }
bool DefinitionChanges::AddMarket(FrmDefinitions& e, int16_t Tab) { return ChangeArea(e, Tab, &AreaChanges::Apply); }

// Shift deletions go straight to DefinitionDeletions, outside the rollback that guards the area
// deletions.
bool DefinitionChanges::DeleteDefinition(FrmDefinitions& e, int16_t Tab) {
  if (e.Group() == DefinitionGroup::Shifts) return DefinitionDeletions(e).DeleteShift(Tab);
  return ChangeArea(e, Tab, &AreaChanges::Delete);
}

// Runs outside the rollback, and the tab is ignored: only the code counts.
bool DefinitionChanges::VerifyModelDeletion(FrmDefinitions& e, int16_t, const std::string& Code) {
  return AreaChanges(e, areas_).VerifyModelDeletion(Code);
}

bool DefinitionChanges::DeleteModelCodes(FrmDefinitions& e, const std::string& Code) {
  // Changed is set only after Guard has returned, so an exception that leaves Guard also leaves
  // the flag as it was.
  DefinitionRollback::Guard(e, areas_, e.SelectedTab(), AreaChanges::TablesOf(e.Group()),
                            [&] { AreaChanges(e, areas_).RemoveModelCodes(Code); });
  e.Changed = true;
  return true;
}

bool DefinitionChanges::DeleteModel(FrmDefinitions& e, int16_t Tab) {
  return ChangeArea(e, Tab, &AreaChanges::DeleteModel);
}

// The four clearers also share one path, and they run without the rollback.
void DefinitionChanges::ClearFieldRout(FrmDefinitions& e) { AreaChanges(e, areas_).ClearFields(); }
void DefinitionChanges::ClearFieldQuota(FrmDefinitions& e) { AreaChanges(e, areas_).ClearFields(); }
void DefinitionChanges::ClearFieldPlant(FrmDefinitions& e) { AreaChanges(e, areas_).ClearFields(); }
void DefinitionChanges::ClearFieldMarket(FrmDefinitions& e) { AreaChanges(e, areas_).ClearFields(); }

}  // namespace qor::marrowby
