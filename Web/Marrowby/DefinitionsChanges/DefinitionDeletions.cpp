// DefinitionDeletions: deletion questions, refusals, reference checks; the shift deletions.

#include "Web/Marrowby/DefinitionsChanges/DefinitionDeletions.h"

#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/CalendarWidgets/ListColl.h"
#include "Web/Marrowby/DefinitionsChanges/DefinitionChanges.h"
#include "Web/Marrowby/DefinitionsChanges/DefinitionRows.h"
#include "Web/Marrowby/DefinitionsViews/FrmDefinitions.h"

namespace qor::marrowby {

namespace {

// The line break goes before each name except the first, so the list never ends in an empty line:
// "Break", then "UserBreakException" gives "Break\r\nUserBreakException".
void AddLine(std::string& UsedBy, const std::string& Table) { UsedBy += UsedBy.empty() ? Table : "\r\n" + Table; }

// A phrase key and the default text handed to Phrase with it.
struct Caption {
  const char* key;
  const char* text;
};

// The captions' phrases joined by "," (no blank).
std::string Captions(const FrmDefinitions& e, const std::vector<Caption>& List) {
  // The comma is added only once joined has text, so two captions A and B give "A,B" and an empty
  // list gives an empty text.
  std::string joined;
  for (const Caption& c : List) joined += (joined.empty() ? "" : ",") + e.Phrase(c.key, c.text);
  return joined;
}

// The question's texts of a deletion: what is deleted and the tables that may name it.
struct Question {
  Caption first;
  std::vector<Caption> second;
};

// Kind counts from 1 and is not checked here: DeleteShift has to refuse anything outside 1 to 5
// first. The order of the entries must stay that of the shift tabs. The table is static, so the
// returned reference stays valid after the call.
const Question& QuestionOf(int16_t Kind) {
  static const Question kQuestions[] = {
      {{"frmDetails-fraBreakTypes", "BreakType"},
       {{"frmDetails-fraBreaks", "Breaks"},
        {"frmDetails-tbl-UserBreakException", "UserBreakException"},
        {"frmDetails-tbl-BUBreakException", "BusinessUnitBreakException"}}},
      {{"frmDetails-fraBreaks", "Break"}, {{"frmDetails-fraDShifts", "Shift"}}},
      {{"frmDetails-fraDShifts", "Shift"},
       {{"frmDetails-fraWShifts", "WeeklyShift"},
        {"frmDetails-tbl-UserShiftException", "UserShiftException"},
        {"frmDetails-tbl-BUShiftException", "BusinessUnitShiftException"}}},
      {{"frmDetails-fraWShifts", "WeeklyShift"},
       {{"frmDetails-fraSPatterns", "ShiftPatterns"},
        {"frmDetails-tbl-UserShift", "UserShift"},
        {"frmDetails-tbl-BUShift", "BusinessUnitShift"}}},
      {{"frmDetails-fraSPatterns", "ShiftPattern"},
       {{"frmDetails-tbl-UserShift", "UserShift"}, {"frmDetails-tbl-BUShift", "BusinessUnitShift"}}},
  };
  return kQuestions[Kind - 1];
}

// The question's texts of a quota deletion, by kind (area, group, source) and level.
const Question* QuotaQuestion(DisplayMode Mode, int16_t Level) {
  // In this table and the two below, the entries stand in level order, as the level minus one is
  // the index.
  static const Question kArea[] = {
      {{"frmDetails-fraQuotaAModels", "Quota Area Model"},
       {{"frmDetails-fraQuotaAreasByModels", "Quota Areas by Models"},
        {"frmDetails-fraQuotaWeekAreasByModels", "Weekly Quota Area by Models"},
        {"frmDetails-tbl-UserQAException", "User Quota Area Exception"},
        {"frmDetails-tbl-BUQAException", "Business Unit Quota Area Exception"}}},
      {{"frmDetails-fraWQuota", "Weekly Quota Area"},
       {{"frmDetails-fraQPatterns", "Quota Area Patterns"},
        {"frmDetails-tbl-UserQA", "User Quota Area"},
        {"frmDetails-tbl-BUQA", "BusinessUnitQuota Area"}}},
      {{"frmDetails-fraQPatterns", "Quota Area Patterns"},
       {{"frmDetails-tbl-UserQA", "User Quota Area"}, {"frmDetails-tbl-BUQA", "BusinessUnitQuota Area"}}},
  };
  static const Question kGroup[] = {
      {{"frmDetails-fraQuotaGModels", "Quota Group Model"},
       {{"frmDetails-fraQuotaGroupsByModels", "Quota Group by Model"},
        {"frmDetails-fraQuotaWeekGroupsByModels", "Weekly Quota Group by Models"},
        {"frmDetails-tbl-BUQGException", "Business Unit Quota Group Exception"}}},
      {{"frmDetails-fraWQuotaG", "Weekly Quota Group"},
       {{"frmDetails-fraQGPatterns", "Quota Group Patterns"}, {"frmDetails-tbl-BUQG", "BusinessUnitQuota Group"}}},
      {{"frmDetails-fraQGPatterns", "Quota Area Patterns"}, {{"frmDetails-tbl-BUQG", "BusinessUnitQuota Group"}}},
  };
  static const Question kSource[] = {
      {{"frmDetails-fraQuotaSModels", "Quota Source Model"},
       {{"frmDetails-fraQuotaSourceByModels", "Quota Source by Model"},
        {"frmDetails-fraQuotaWeekSourceByModels", "Weekly Quota Source by Models"},
        {"frmDetails-tbl-BUQSException", "Business Unit Quota Source Exception"}}},
      {{"frmDetails-fraWQuotaS", "Weekly Quota Source"},
       {{"frmDetails-fraQSPatterns", "Quota Source Patterns"}, {"frmDetails-tbl-BUQS", "BusinessUnitQuota Source"}}},
      {{"frmDetails-fraQSPatterns", "Quota Area Patterns"}, {{"frmDetails-tbl-BUQS", "BusinessUnitQuota Source"}}},
  };
  // The level is checked before it is used as an index; level 0 would otherwise read the entry
  // before the first.
  if (Level < 1 || Level > 3) return nullptr;
  switch (Mode) {
    // These four modes share the texts for quota areas; groups and sources have one mode each.
    case Quota:
    case UsrQuota:
    case BUquota:
    case BUSchedQuota: return &kArea[Level - 1];
    case BUSchedQuotaGroup: return &kGroup[Level - 1];
    case BUSchedQuotaSource: return &kSource[Level - 1];
    default: return nullptr;
  }
}

// Every kind other than 1 to 4 gets the shift pattern boxes, so the range must have been checked
// before. Box 1 of each set holds the code.
FrmDefinitions::TextBoxes& CodeBoxes(FrmDefinitions& e, int16_t Kind) {
  switch (Kind) {
    case 1: return e.txtBreaksType;
    case 2: return e.txtBreaks;
    case 3: return e.txtShifts;
    case 4: return e.txtWeeklyShifts;
    default: return e.txtShiftPatterns;
  }
}

}  // namespace

// False means either that the user cancelled or that the mode or level has no question, and the
// caller cannot tell the two apart. In both cases nothing may be deleted.
bool DefinitionDeletions::DisplayMsg(int16_t Level, const std::string& Item) const {
  const Question* question = QuotaQuestion(editor_.Mode, Level);
  if (!question) return false;
  return VerifyDeletion(editor_.Phrase(question->first.key, question->first.text), Captions(editor_, question->second), Item);
}

// First and Second are not shown; they only decide whether an empty line stands before the
// question. For item B1 with a caption the default text reads "You are about to delete B1. ", an
// empty line, then "Proceed?".
bool DefinitionDeletions::VerifyDeletion(const std::string& First, const std::string& Second,
                                         const std::string& Item) const {
  std::string text = editor_.Phrase("msg-aboutToDelete", "You are about to delete") + " " + Item + ". \r\n";
  if (!First.empty() || !Second.empty()) text += "\r\n";
  text += editor_.Phrase("msg-Proceed", "Proceed?");
  return forms::MsgBox(text, forms::vbOKCancel + forms::vbInformation) == forms::vbOK;
}

void DefinitionDeletions::DenyDeletion(const std::string& Text) const { editor_.ShowCantDelete(Text); }

void DefinitionDeletions::DenyUpdate(const std::string& Text, const std::string& Key) const {
  forms::MsgBox(editor_.Phrase(Key, "Can't Change ") + " " + Text, forms::vbOKOnly);
}

// For code B1 used by Break, the text handed on is "B1 .", "Used By" and "Break" on three lines.
// DenyUsedUpdate builds the same text for a refused change.
void DefinitionDeletions::DenyUsed(const std::string& Code, const std::string& UsedBy) const {
  DenyDeletion(Code + " ." + "\r\n" + editor_.Phrase("msg-UsedBy", "Used By") + "\r\n" + UsedBy);
}

void DefinitionDeletions::DenyUsedUpdate(const std::string& Code, const std::string& UsedBy) const {
  DenyUpdate(Code + " ." + "\r\n" + editor_.Phrase("msg-UsedBy", "Used By") + "\r\n" + UsedBy, "msg-CantChange");
}

// Clear is only ever set to false and UsedBy only grows, so several checks can share both. The
// caller starts with true and an empty text. A null or empty result set adds nothing, and two sets
// with rows from one table name it twice.
void DefinitionDeletions::CheckTblRef(const std::string& TableName, bool& Clear, std::string& UsedBy,
                                      const MasterDataController::SearchResult& Results) {
  for (const auto& rows : Results) {
    if (rows && rows->Count() > 0) {
      AddLine(UsedBy, TableName);
      Clear = false;
    }
  }
}

// Decides on whole items, because the search that feeds it matches parts of the text. Looking for
// "A1", a row with "A10|B2" may be among the results, but its items "A10" and "B2" both differ
// from the code, so it does not count as a reference.
void DefinitionDeletions::CheckListRef(const std::string& TableName, const std::string& Column,
                                       const std::string& Code, bool& Clear, std::string& UsedBy,
                                       const MasterDataController::SearchResult& Results) {
  for (const auto& rows : Results) {
    if (!rows) continue;
    bool found = false;
    for (const auto& row : rows->NewEnum()) {
      for (const std::string& item : Split(row->Field(Variant(Column)), "|")) found = found || item == Code;
      // One matching row is enough for the table's line, so the remaining rows of this set are
      // skipped.
      if (found) break;
    }
    if (found) {
      AddLine(UsedBy, TableName);
      Clear = false;
    }
  }
}

// Collects the references of all tables for the kind instead of stopping at the first, so that the
// refusal can name them together. Tables are searched in the order written here, which is also the
// order of the lines shown. A new table that stores a shift code needs its check here, or the code
// could be deleted while still in use.
void DefinitionDeletions::CheckShiftReferences(int16_t Kind, const std::string& Code, bool& Clear,
                                               std::string& UsedBy) const {
  const MasterDataController& store = *editor_.m_MasterData;
  // The clause searches take the code in its joined form; the plain searches and the item
  // comparison take the code itself.
  const std::string one = DefinitionRows::Join({Code});
  // A table the master data lacks holds no reference.
  auto held = [&store](const char* Table) { return store.Tables() && store.Tables()->Exists(Table); };
  // For columns that can hold several codes: a wide search first, then the exact comparison of
  // items in CheckListRef.
  auto list = [&](const char* Table, const char* Column) {
    if (held(Table))
      CheckListRef(Table, Column, Code, Clear, UsedBy, store.Search(Table, Column, Code, qorwdsoContains));
  };
  // For columns that hold a single code: the search itself decides, and any row found is a
  // reference.
  auto equal = [&](const char* Table, const char* Column) {
    if (held(Table)) CheckTblRef(Table, Clear, UsedBy, store.SearchwClause(Table, Column, one, qorwdsoEqual, qorwAND));
  };
  switch (Kind) {
    case 1:
      list("Break", "BreakType");
      equal("UserBreakException", "BreakType");
      equal("BUBreakException", "BreakType");
      break;
    case 2: list("Shift", "Breaks"); break;
    case 3: {
      equal("UserShiftException", "Model");
      equal("BUShiftException", "Model");
      // The clause needs one value for each of the seven day columns, so the code is repeated: one
      // value to start with and six more from the loop.
      std::string days = one;
      for (int i = 1; i < 7; ++i) days += "," + one;
      if (held("WeeklyShift"))
        CheckTblRef("WeeklyShift", Clear, UsedBy,
                  store.SearchwClause("WeeklyShift", "Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday", days,
                                      qorwdsoEqual, qorwOR));
      break;
    }
    case 4: list("ShiftPattern", "Weekly"); break;
    case 5:
      equal("UserShift", "Pattern");
      equal("BUShift", "Pattern");
      break;
    default: break;
  }
}

// Asks and checks first and changes data only afterwards: a cancelled question or a found
// reference returns before the list, the table or the collection is touched. The code is copied at
// the start because the code box is emptied near the end, and the same copy serves each step.
bool DefinitionDeletions::DeleteShift(int16_t Kind) {
  if (Kind < 1 || Kind > 5) return false;
  forms::ListBox& list = editor_.lstTableData(Kind);
  if (list.ListCount() == 0) return false;
  const std::string code = Trim(CodeBoxes(editor_, Kind)(1).Text());
  const Question& question = QuestionOf(Kind);
  const std::string second = Captions(editor_, question.second);
  // Does nothing on an empty list, where the count minus one would be -1.
  auto selectLast = [&list] {
    if (list.ListCount() > 0) list.SetListIndex(list.ListCount() - 1);
  };
  // Cancelling on the shift pattern tab moves the selection to the last entry; the other tabs keep
  // theirs.
  if (!VerifyDeletion(editor_.Phrase(question.first.key, question.first.text), second, code)) {
    if (Kind == 5) selectLast();
    return false;
  }
  // Has to start as true, since the checks can only turn it to false.
  bool clear = true;
  std::string usedBy;
  CheckShiftReferences(Kind, code, clear, usedBy);
  if (!clear) {
    DenyUsed(code, usedBy);
    return false;
  }
  const std::string keyText = DefinitionRows::Join({code});
  // Break types are listed by their key text, the other kinds by their code.
  const std::string entry = Kind == 1 ? keyText : code;
  // Stays -1 when the list does not show the code. The list and collection steps are then skipped,
  // but a stored row is still removed below.
  int position = -1;
  for (int i = 0; i < list.ListCount() && position < 0; ++i)
    if (list.List(i) == entry) position = i;
  int32_t collected = 0;
  if (position >= 0) {
    // The item data must be read before RemoveItem, because it goes with the entry. It is the
    // break type's place in m_BreakTypes, counted from 1, so 0 stands for no place.
    if (Kind == 1) collected = list.ItemData(position);
    list.RemoveItem(position);
  }
  DefinitionRows rows(editor_);
  // The row is looked up first, so a code that is listed but not stored loses just its list entry.
  if (editor_.m_MasterData->Find(DefinitionChanges::ShiftTable(Kind), "Code", code))
    rows.RemoveMasterRow(rows.TableOf(DefinitionChanges::ShiftTable(Kind)), "Code", keyText);
  // The place is checked against the collection's present size before it is used, so item data
  // that no longer fits removes nothing.
  if (Kind == 1 && position >= 0 && editor_.m_BreakTypes && collected >= 1 &&
      collected <= editor_.m_BreakTypes->Count()) {
    editor_.m_BreakTypes->Remove(collected);
    // Taking place 2 out of three moves the third item to place 2, so the places kept in the
    // remaining list entries have to follow. Without this step a later deletion could remove the
    // wrong break type.
    ListColl::ShiftListItemData(list, static_cast<int16_t>(collected));
  }
  // No area displays are needed here, because ClearFieldSched works on the editor alone.
  DefinitionChanges().ClearFieldSched(editor_);
  // Comes after the clearing and selects the last remaining entry, if there is one.
  selectLast();
  return true;
}

}  // namespace qor::marrowby
