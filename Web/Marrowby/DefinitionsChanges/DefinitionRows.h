#pragma once
// DefinitionRows: the row mechanics every definition kind shares when the definitions
// editor applies a change. A definition is never changed field by field: its row is
// replaced (the old row recorded as deleted and removed, the new row appended at the end of
// its table and recorded). Before the first write the row is checked against its table (the
// table exists, the row has the table's field count), so a refused row leaves the tables and
// the undo buffers as they were. Also: the list-box joining, the questions and the
// model-list, weekly and pattern writers.

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Forms/ListBox.h"

namespace qor {
class QorWebTable;
}  // namespace qor

namespace qor::marrowby {

class FrmDefinitions;

class DefinitionRows {
 public:
  explicit DefinitionRows(FrmDefinitions& Editor) : editor_(Editor) {}

  // The values as one field-encoded line.
  static std::string Join(const std::vector<std::string>& Values);
  // The items' texts (or item data as decimal numbers) joined by "|", the selected ones only
  // when SelectedOnly; "" when none takes part.
  static std::string GetListValues(const forms::ListBox& List, bool SelectedOnly, bool UseItemData);

  // The store's table of that name; calErrDefinitionNoTable when it has none.
  QorWebTable& TableOf(const std::string& TableName) const;
  // Refuses (calErrDefinitionFieldCount, naming the table) a row whose field count is not
  // the table's.
  static void CheckRow(const QorWebTable& Table, const std::string& RowText);
  // Records the row of the key as deleted, then removes it.
  void RemoveMasterRow(QorWebTable& Table, const std::string& KeyColumns, const std::string& KeyText);
  // Checks the row, removes the old row when Replace, appends the row and records it.
  void WriteRow(QorWebTable& Table, const std::string& KeyColumns, const std::string& KeyText,
                const std::string& RowText, bool Replace);

  // The questions; true for Yes (OK).
  bool AskCreate(const std::string& Code) const;
  bool AskOverwrite(const std::string& Code) const;
  bool AskCriticalUpdate() const;
  // A refused creation or update: the edits are dropped and the tab's selected definition is
  // shown again (the fields cleared when the list is empty).
  void Refused(int16_t Index) const;
  // The end of an Apply: with no entry of the tab's list chosen, the first is (always, or
  // only when the fields were edited), the edited flag kept; true when the fields were
  // edited, which they no longer are.
  bool Settle(int16_t Index, bool AlwaysChoose) const;

  // A model-list row keyed by its first two values; an existing row is replaced. Values
  // keeps its first two elements afterwards.
  void AddList(std::vector<std::string>& Values, const std::string& TableName, const std::string& KeyColumns);
  // A weekly or pattern row keyed by KeyValue: replaced without a question when it exists,
  // else created after the create question (unless NoCreateQuestion); a new code joins the
  // tab's list and marks the fields edited. Values keeps one element (the key) afterwards.
  void AddKeyed(int16_t Index, std::vector<std::string>& Values, const std::string& TableName,
                const std::string& KeyColumns, const std::string& KeyValue, bool NoCreateQuestion);

 private:
  FrmDefinitions& editor_;
};

}  // namespace qor::marrowby
