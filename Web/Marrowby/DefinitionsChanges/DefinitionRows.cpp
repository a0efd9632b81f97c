// DefinitionRows: writing and replacing definition rows, the questions of the Apply road.

#include "Web/Marrowby/DefinitionsChanges/DefinitionRows.h"

#include "Framework/QorUtility/QorUtility.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/ErrorTable.h"
#include "Web/Marrowby/DefinitionsViews/FrmDefinitions.h"
#include "Web/Marrowby/MasterData/CalendarErrors.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/ScheduleModel/Archetype.h"

namespace qor::marrowby {

std::string DefinitionRows::Join(const std::vector<std::string>& Values) {
  static const QorUtility utility;
  return utility.JoinFromArray(Values);
}

std::string DefinitionRows::GetListValues(const forms::ListBox& List, bool SelectedOnly, bool UseItemData) {
  std::string joined;
  // A flag rather than a test for an empty result, so that an empty first item still gets its
  // separator: the texts "" and "B" give "|B".
  bool first = true;
  for (int i = 0; i < List.ListCount(); ++i) {
    if (SelectedOnly && !List.Selected(i)) continue;
    if (!first) joined += "|";
    joined += UseItemData ? std::to_string(List.ItemData(i)) : List.List(i);
    first = false;
  }
  return joined;
}

QorWebTable& DefinitionRows::TableOf(const std::string& TableName) const {
  const MasterDataController* store = editor_.m_MasterData.get();
  // The tests run from the outside in, each one making the next call possible. A missing store, a
  // store without tables and an unknown name all end in the same error.
  if (!store || !store->Tables() || !store->Tables()->Exists(TableName)) Raise(kErrDefinitionNoTable, TableName);
  return *store->Table(TableName);
}

void DefinitionRows::CheckRow(const QorWebTable& Table, const std::string& RowText) {
  static const QorUtility utility;
  // Counts the fields after splitting the encoded line. A table of three columns such as Model,
  // Code, Priority refuses "RM1,A1", which has two.
  if (static_cast<int32_t>(utility.SplitToArray(RowText).size()) != Table.ColumnCount())
    Raise(kErrDefinitionFieldCount, Table.Name());
}

void DefinitionRows::RemoveMasterRow(QorWebTable& Table, const std::string& KeyColumns, const std::string& KeyText) {
  // Both calls get local copies, filled afresh before the second, so nothing the undo call does to
  // its arguments reaches the removal. The empty row text marks the record as a deletion. It is
  // made first, so if it fails the row is still in the table.
  std::string columns = KeyColumns, key = KeyText;
  editor_.m_MasterData->RefreshUndoStack(Table, columns, key, "");
  columns = KeyColumns;
  key = KeyText;
  Archetype::Remove(Table, columns, key);
}

void DefinitionRows::WriteRow(QorWebTable& Table, const std::string& KeyColumns, const std::string& KeyText,
                              const std::string& RowText, bool Replace) {
  // The check has to precede the removal, or a row with a wrong field count would cost the table
  // its old row. The new row is recorded only after it is appended, so a failing record leaves the
  // table already changed and the caller has to put it back.
  CheckRow(Table, RowText);
  if (Replace) RemoveMasterRow(Table, KeyColumns, KeyText);
  Archetype::Add(Table, RowText);
  std::string columns = KeyColumns, key = KeyText;
  editor_.m_MasterData->RefreshUndoStack(Table, columns, key, RowText);
}

bool DefinitionRows::AskCreate(const std::string& Code) const {
  return forms::MsgBox(Code + " " + editor_.m_MsgCreateRecord, forms::vbYesNo) == forms::vbYes;
}

bool DefinitionRows::AskOverwrite(const std::string& Code) const {
  return forms::MsgBox(Code + " " + editor_.m_MsgOverwriteRecord, forms::vbYesNo) == forms::vbYes;
}

bool DefinitionRows::AskCriticalUpdate() const {
  const std::string text = editor_.Phrase("msg-CriticalUpdate", "Update is critical!") + " \r\n" +
                           editor_.Phrase("msg-CriticalUpdateDetail", "") + "\r\n" +
                           editor_.Phrase("msg-Proceed", "Proceed?");
  return forms::MsgBox(text, forms::vbOKCancel + forms::vbInformation) == forms::vbOK;
}

void DefinitionRows::Refused(int16_t Index) const {
  // The flag is dropped before the click, so the definition is shown again with no edits pending.
  editor_.m_Edited = false;
  if (editor_.lstTableData(Index).ListCount() > 0) {
    editor_.lstTableData_Click(Index);
  } else {
    editor_.SetCurrentDate();
  }
}

bool DefinitionRows::Settle(int16_t Index, bool AlwaysChoose) const {
  forms::ListBox& list = editor_.lstTableData(Index);
  if (list.ListIndex() < 0 && list.ListCount() > 0 && (AlwaysChoose || editor_.m_Edited)) {
    // Choosing the first entry fires its click, so the flag is lowered meanwhile and then put
    // back. Without that, the value returned below would not tell whether the fields were edited
    // before the call.
    const bool edited = editor_.m_Edited;
    editor_.m_Edited = false;
    list.SetListIndex(0);
    editor_.m_Edited = edited;
  }
  const bool saved = editor_.m_Edited;
  editor_.m_Edited = false;
  return saved;
}

void DefinitionRows::AddList(std::vector<std::string>& Values, const std::string& TableName,
                             const std::string& KeyColumns) {
  QorWebTable& table = TableOf(TableName);
  const std::string rowText = Join(Values);
  CheckRow(table, rowText);
  // The full row must be joined before this cut. {"RM1", "B2", "5"} first gives the row RM1,B2,5
  // and then the key RM1,B2, which decides whether a row is replaced.
  Values.resize(2);
  const std::string keyText = Join(Values);
  const auto found = editor_.m_MasterData->SearchwClause(TableName, KeyColumns, keyText, 0, 0);
  const bool exists = found.Count() > 0 && found.Item(1) && found.Item(1)->Count() > 0;
  WriteRow(table, KeyColumns, keyText, rowText, exists);
}

void DefinitionRows::AddKeyed(int16_t Index, std::vector<std::string>& Values, const std::string& TableName,
                              const std::string& KeyColumns, const std::string& KeyValue, bool NoCreateQuestion) {
  QorWebTable& table = TableOf(TableName);
  const std::string rowText = Join(Values);
  const bool exists = editor_.m_MasterData->Find(TableName, KeyColumns, KeyValue) != nullptr;
  Values.assign(1, KeyValue);
  const std::string keyText = Join(Values);
  // The question comes up only for a code that is not in the table and only when the caller has
  // not waived it. On refusal nothing is written, but Values has already been cut to the key.
  if (!exists && !NoCreateQuestion && !AskCreate(KeyValue)) {
    Refused(Index);
    return;
  }
  WriteRow(table, KeyColumns, keyText, rowText, exists);
  forms::ListBox& list = editor_.lstTableData(Index);
  bool listed = false;
  editor_.ExistsInList(list, KeyValue, listed);
  if (!listed) {
    list.AddItem(KeyValue);
    // Marking the fields edited makes a later Settle return true for a new code, even if the user
    // changed no field.
    editor_.m_Edited = true;
  }
}

}  // namespace qor::marrowby
