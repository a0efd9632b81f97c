#include "Web/Marrowby/MasterData/MasterDataController.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"

namespace qor::marrowby {
namespace {

// The position of an assignment table among the member indexes; -1 for another table.
int MemberIndexOf(const std::string& TableName) {
  for (size_t i = 0; i < MasterDataController::kMemberTables.size(); ++i)
    if (MasterDataController::kMemberTables[i] == TableName) return static_cast<int>(i);
  return -1;
}

}  // namespace

MasterDataController::MasterDataController(std::shared_ptr<kit::ControlContext> Context)
    : context_(std::move(Context)), master_(std::make_shared<QorWebData>()) {
  if (!context_) Raise(err::ObjectVariableNotSet, "MasterDataController");
}

std::shared_ptr<QorWebTable> MasterDataController::Table(const std::string& TableName) const {
  auto found = master_->Table(Variant(TableName));
  if (const auto* kept = views_.Find(TableName); kept && (*kept)->GetElement() == found->GetElement()) return *kept;
  views_.SetItem(TableName, found);
  return found;
}

MasterDataController::SearchResult MasterDataController::Search(const std::string& TableName, const std::string& Column,
                                                                const std::string& Value, int32_t Operator) const {
  SearchResult result;
  result.Add(Table(TableName)->Find(Column, Value, Operator));
  return result;
}

MasterDataController::SearchResult MasterDataController::SearchwClause(const std::string& TableName,
                                                                       const std::string& Columns,
                                                                       const std::string& Values, int32_t Operator,
                                                                       int32_t Between) const {
  SearchResult result;
  result.Add(Table(TableName)->FindwClause(Columns, Values, Operator, Between));
  return result;
}

MasterDataController::RowPtr MasterDataController::Find(const std::string& TableName, const std::string& Column,
                                                        const std::string& Value, const Variant& /*Ignored*/) const {
  auto found = Table(TableName)->Find(Column, Value, qorwdsoEqual);
  return found->Count() > 0 ? found->Row(1) : nullptr;
}

void MasterDataController::Add(const std::string& TableName, const std::string& RowValues) {
  auto row = Table(TableName)->AddRow(Variant(RowValues));
  IndexMember(TableName, row);
}

void MasterDataController::IndexMember(const std::string& TableName, const RowPtr& Row) {
  const int index = MemberIndexOf(TableName);
  if (index < 0) return;
  // The table change stands whatever happens here: a row without "UID" is only not indexed.
  try {
    const std::string member = Row->Field(Variant("UID"));
    Collection<RowList>& members = members_[static_cast<size_t>(index)];
    if (!members.Exists(member)) members.Add(RowList(), member);
    members.Item(member).Add(Row);
  } catch (const Error& e) {
    context_->Trace().Write("MasterDataController: " + TableName + " row not indexed: " + e.Description());
  }
}

void MasterDataController::Remove(const std::string& TableName, std::string& KeyColumns, std::string& KeyValues) {
  auto table = Table(TableName);
  if (InStr(KeyValues, "~") > 0) {
    KeyColumns = Replace(KeyColumns, "~", ",");
    KeyValues = Replace(KeyValues, "~", ",");
  }
  auto found = table->FindwClause(KeyColumns, KeyValues, qorwdsoEqual, qorwAND);
  if (found->Count() == 0) return;
  const RowPtr row = found->Row(1);
  const std::string text = row->RawText();
  std::string member;
  const int index = MemberIndexOf(TableName);
  if (index >= 0 && table->Exists("UID")) member = row->Field(Variant("UID"));
  table->RemoveRow(row->Index());
  UnindexMember(TableName, member, text);
}

void MasterDataController::UnindexMember(const std::string& TableName, const std::string& Member,
                                         const std::string& RowText) {
  const int index = MemberIndexOf(TableName);
  if (index < 0) return;
  Collection<RowList>& members = members_[static_cast<size_t>(index)];
  if (!members.Exists(Member)) return;
  RowList& rows = members.Item(Member);
  for (int32_t i = rows.Count(); i >= 1; --i) {
    if (rows.Item(i)->RawText() == RowText) {
      rows.Remove(i);
      break;
    }
  }
}

void MasterDataController::Record(const std::string& TableName, const RowPtr& OldRow, const RowPtr& NewRow) {
  if (auto buffer = undo_.item(TableName)) {
    buffer->AddQorWebRow(OldRow, NewRow);
  } else {
    undo_.Add(TableName, OldRow, NewRow);
  }
}

void MasterDataController::AddToUndoStack(QorWebTable& Table, const RowPtr& Row) { Record(Table.Name(), Row, Row); }

void MasterDataController::RemoveFromUndoStack(QorWebTable& Table, const RowPtr& Row) {
  if (!Row) return;
  Record(Table.Name(), Row, nullptr);
}

void MasterDataController::RefreshUndoStack(QorWebTable& Table, std::string& KeyColumns, std::string& KeyValues,
                                            const std::string& RowValues) {
  if (InStr(KeyColumns, "~") > 0 || InStr(KeyValues, "~") > 0) {
    KeyColumns = Replace(KeyColumns, "~", ",");
    KeyValues = Replace(KeyValues, "~", ",");
  }
  auto found = Table.FindwClause(KeyColumns, KeyValues, qorwdsoEqual, qorwAND);
  if (found->Count() == 0) return;
  const RowPtr row = found->Row(1);
  row->SetTag(Variant(KeyValues));
  RowPtr changed;
  if (!RowValues.empty()) {
    auto again = Table.FindwClause(KeyColumns, KeyValues, qorwdsoEqual, qorwAND);
    changed = again->Count() > 0 ? again->Row(1) : Table.AddRow(Variant(RowValues));
    changed->SetTag(Variant(KeyValues));
  }
  Record(Table.Name(), row, changed);
}

bool MasterDataController::LoadMasterData(std::shared_ptr<QorWebData> Master) {
  if (!Master) Raise(err::ObjectVariableNotSet, "MasterDataController.LoadMasterData");
  master_ = std::move(Master);
  views_.RemoveAll();
  // The indexes describe the loaded document, so that a member loaded with it is found.
  users_ = {};
  for (auto& index : members_) index = {};
  if (master_->Exists("User")) {
    auto users = master_->Table(Variant("User"));
    if (users->Exists("UID"))
      for (const RowPtr& row : users->NewEnum()) users_.TryAdd(row, row->Field(Variant("UID")));
  }
  for (std::string_view name : kMemberTables) {
    const std::string table(name);
    if (!master_->Exists(table)) continue;
    auto rows = master_->Table(Variant(table));
    if (!rows->Exists("UID")) continue;
    for (const RowPtr& row : rows->NewEnum()) IndexMember(table, row);
  }
  return loaded_;
}

MasterDataController::RowPtr MasterDataController::FindUser(const std::string& MemberID) const {
  const RowPtr* row = users_.Lookup(MemberID);
  return row ? *row : nullptr;
}

MasterDataController::RowList MasterDataController::Members(size_t Index, const std::string& MemberID) const {
  const RowList* rows = members_[Index].Lookup(MemberID);
  return rows ? *rows : RowList();
}

void MasterDataController::Initialize(const std::string& /*BusinessUnits*/,
                                      std::shared_ptr<QorWebData> ControllerDocument) {
  undo_ = cUndoTables();
  undo_.Initialize(std::move(ControllerDocument));
}

std::shared_ptr<codelist> MasterDataController::CodeIndicies(const std::string& TableName) {
  if (const auto* held = codeIndexes_.Lookup(TableName)) return *held;
  auto list = std::make_shared<codelist>();
  list->Initialize(TableName);
  codeIndexes_.Add(list, TableName);
  if (master_->Exists(TableName)) list->Load(*Table(TableName));
  return list;
}

}  // namespace qor::marrowby
