#include "Framework/QorWebData/QorWebTable.h"

#include "Platform/Runtime/Conversions.h"
#include "Platform/Dom/Document.h"
#include "Platform/Runtime/Error.h"
#include "Framework/QorUtility/FieldCodec.h"
#include "Platform/Runtime/Like.h"
#include "Platform/Runtime/ObjectBatch.h"
#include "Framework/QorUtility/QorSort.h"
#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/TextFile.h"
#include "Framework/QorWebData/Internal/WebDataFiles.h"

namespace qor {

namespace {

// A field against a search value by one of the operators 0 to 6; texts compare by code
// point, the field on the left. Other operators match nothing.
bool Compares(const std::string& field, const std::string& value, int32_t op) {
  switch (op) {
    case qorwdsoEqual: return field == value;
    case qorwdsoNotEqual: return field != value;
    case qorwdsoGreaterThan: return field > value;
    case qorwdsoLessThan: return field < value;
    case qorwdsoGreaterThanOrEqual: return field >= value;
    case qorwdsoLessThanOrEqual: return field <= value;
    case qorwdsoLike: return Like(field, value, vbBinaryCompare);
    default: return false;
  }
}

// The "|"-separated items of a field hold exactly the value; an empty field holds no item.
bool HoldsItem(const std::string& field, const std::string& value) {
  if (field.empty()) return false;
  for (const std::string& item : Split(field, "|"))
    if (item == value) return true;
  return false;
}

}  // namespace

QorWebTable::QorWebTable() : wrapper_(std::make_shared<TableWrapper>()) {}

std::shared_ptr<QorWebRow> QorWebTable::MakeRow(const dom::Node& element, int32_t index) const {
  auto row = std::make_shared<QorWebRow>();
  row->BindRow(element, wrapper_, index);
  return row;
}

void QorWebTable::BindElement(const dom::Node& table) {
  auto state = std::make_shared<TableWrapper>();
  state->SetTable(table);
  wrapper_ = std::move(state);
}

void QorWebTable::LoadDocument(const dom::Document& document) {
  dom::Node root = document.DocumentElement();
  if (!root || root.LocalName() != "WebTable") Raise(kWebDataErrors, qorwderrTableInvalidXML);
  BindElement(root);
}

void QorWebTable::LoadXMLFile(const std::string& filePath) { LoadDocument(LoadedDocument(filePath, false)); }

void QorWebTable::LoadXMLString(const std::string& xml) { LoadDocument(LoadedDocument(xml, true)); }

void QorWebTable::InitializeNew(const std::string& tableName, const std::string& columnNames) {
  auto state = std::make_shared<TableWrapper>();
  state->NewTable(tableName, columnNames);
  wrapper_ = std::move(state);
}

bool QorWebTable::Exists(const std::string& columnName) const { return wrapper_->ColumnSet()->Find(columnName) >= 0; }

std::string QorWebTable::XML() const {
  if (!GetElement()) Raise(err::ObjectVariableNotSet);
  return GetElement().Xml();
}

Variant QorWebTable::SaveXML(const std::string& filePath) {
  if (!GetElement()) Raise(err::ObjectVariableNotSet);
  dom::Document doc;
  doc.AppendChild(GetElement());
  doc.Save(filePath);
  return Variant();
}

void QorWebTable::SaveCSV(const std::string& filePath) {
  if (!GetElement()) Raise(err::ObjectVariableNotSet);
  const std::string path = filePath.find('.') == std::string::npos ? filePath + ".csv" : filePath;
  TextFile::Writer out(path);
  std::string scratch;
  out.WriteLine(wrapper_->HeadNode().TextView(scratch));
  wrapper_->RowNodes().VisitTexts([&](size_t, std::string_view text) { out.WriteLine(text); });
  out.Close();
}

std::shared_ptr<QorWebRow> QorWebTable::Row(int32_t index) {
  dom::Node row = wrapper_->RowAt(index);
  if (!row) Raise(kWebDataErrors, qorwderrTableInvalidRow);
  return MakeRow(row, index);
}

void QorWebTable::RemoveRow(int32_t index) {
  dom::Node element = wrapper_->RowAt(index);
  if (!element) Raise(kWebDataErrors, qorwderrTableInvalidRow);
  auto row = MakeRow(element, index);
  wrapper_->RemoveRow(index - 1);
  RowRemoved.Raise(row);
}

std::shared_ptr<QorWebRow> QorWebTable::AddRow(const Variant& columnValues) {
  dom::Node element = wrapper_->AddRow(columnValues);
  auto row = MakeRow(element, wrapper_->RowCount());
  RowAdded.Raise(row);
  return row;
}

std::shared_ptr<QorWebRow> QorWebTable::InsertRow(const std::shared_ptr<QorWebRow>& row) {
  if (!row) Raise(err::ObjectVariableNotSet);
  dom::Node copy = wrapper_->InsertRow(row->GetElement());
  auto added = MakeRow(copy, wrapper_->RowCount());
  RowAdded.Raise(added);
  return added;
}

void QorWebTable::InsertRowQuick(const std::shared_ptr<QorWebRow>& row) {
  if (!row) Raise(err::ObjectVariableNotSet);
  wrapper_->InsertRow(row->GetElement());
}

void QorWebTable::AddRowQuick(const std::optional<std::string>& columnValues) { wrapper_->AddRowQuick(columnValues); }

void QorWebTable::RemoveWebRow(const std::shared_ptr<QorWebRow>& removedRow, int32_t index) {
  if (!removedRow) Raise(err::ObjectVariableNotSet);
  if (!wrapper_->RowAt(index)) Raise(kWebDataErrors, qorwderrTableInvalidRow);
  removedRow->SetIndex(index);
  // The element at that position, whatever row was passed, removed through the row list.
  wrapper_->RemoveRow(index - 1);
  RowRemoved.Raise(removedRow);
}

std::shared_ptr<QorWebRow> QorWebTable::GetSingleRow(int32_t index) {
  dom::Node element = wrapper_->RowAt(index);
  if (!element) Raise(kWebDataErrors, qorwderrTableInvalidRow);
  auto state = std::make_shared<TableWrapper>();
  // The encoded head, so that a column name holding a comma stays one column.
  state->NewTable(wrapper_->Name(), FieldCodec::Join(wrapper_->ColumnSet()->head));
  dom::Node copy = state->InsertRow(element);
  auto row = std::make_shared<QorWebRow>();
  row->BindRow(copy, state, 0);
  return row;
}

std::shared_ptr<QorWebTable> QorWebTable::Clone() const {
  auto table = std::make_shared<QorWebTable>();
  table->wrapper_->CloneTable(*wrapper_);
  return table;
}

const Collection<std::shared_ptr<QorWebRow>>& QorWebTable::NewEnum() {
  Collection<std::shared_ptr<QorWebRow>> rows;
  // Binding reads only texts, so the cached positions stay valid throughout.
  const dom::ElementList& elements = wrapper_->RowNodes();
  rows.Reserve(elements.Size());
  // The rows are made in groups and their copies cut from shared chunks: no allocation each,
  // and a group or chunk goes with the last row or copy in it (a work order keeps its row's
  // copy long after the row). A row kept alone keeps 31 others and their copies' chunks.
  ObjectBatch<QorWebRow, 32> made;
  BlockArena blocks;
  // Every row element is in the table's document, which nothing changes meanwhile: one
  // reading of its stamp serves all the rows.
  const uint64_t stamp = wrapper_->TableNode().ChangeStamp();
  elements.VisitElements([&](size_t i, dom::Node&& element, std::string_view text) {
    std::shared_ptr<QorWebRow> row = made.Make();
    row->BindRow(std::move(element), wrapper_, stamp, static_cast<int32_t>(i + 1), text, &blocks);
    rows.Add(std::move(row));
  });
  rows_ = std::move(rows);
  return rows_;
}

// --- searches -----------------------------------------------------------------------------

std::shared_ptr<QorWebRows> QorWebTable::FindFields(const std::string& searchColumn, const std::string& searchValue,
                                                    int32_t searchOperator, bool tableIndexes) {
  const int32_t column = wrapper_->ColumnSet()->Find(searchColumn);
  if (column < 0) Raise(err::InvalidProcedureCall);
  const size_t pos = static_cast<size_t>(column);
  std::vector<std::pair<dom::Node, int32_t>> found;
  std::vector<std::string> fields;
  const dom::ElementList& elements = wrapper_->RowNodes();
  elements.VisitTexts([&](size_t i, std::string_view text) {
    FieldCodec::SplitInto(text, fields);
    if (pos >= fields.size()) Raise(err::SubscriptOutOfRange);
    const bool match = searchOperator == qorwdsoContains ? fields[pos].find(searchValue) != std::string::npos
                                                         : Compares(fields[pos], searchValue, searchOperator);
    if (match) found.emplace_back(elements.At(i), static_cast<int32_t>(i + 1));
  });
  // Row objects are made only once the whole search has succeeded.
  auto result = std::make_shared<QorWebRows>();
  for (size_t k = 0; k < found.size(); ++k)
    result->Append(MakeRow(found[k].first, tableIndexes ? found[k].second : static_cast<int32_t>(k + 1)));
  return result;
}

std::shared_ptr<QorWebRows> QorWebTable::Find(const std::string& searchColumn, const std::string& searchValue,
                                              int32_t searchOperator) {
  return FindFields(searchColumn, searchValue, searchOperator, false);
}

std::shared_ptr<QorWebRows> QorWebTable::FindwithIndex(const std::string& searchColumn, const std::string& searchValue,
                                                       int32_t searchOperator) {
  return FindFields(searchColumn, searchValue, searchOperator, true);
}

std::shared_ptr<QorWebRows> QorWebTable::FindwClause(const std::string& searchColumn, const std::string& searchValue,
                                                     int32_t searchOperator, int32_t searchOperatorBtwExprsn) {
  const std::vector<std::string> columns = Split(searchColumn, ",");
  const std::vector<std::string> values = FieldCodec::Split(searchValue);
  const bool any = searchOperatorBtwExprsn == qorwOR;
  auto result = std::make_shared<QorWebRows>();
  // Positions are read afresh each time: reading a field may add a column (auto-create).
  const int32_t count = static_cast<int32_t>(wrapper_->RowNodes().Size());
  if (count > 0 && values.size() < columns.size()) Raise(err::SubscriptOutOfRange);
  for (int32_t i = 1; i <= count; ++i) {
    auto row = MakeRow(wrapper_->RowAt(i), i);
    bool match = !any;
    for (size_t j = 0; j < columns.size(); ++j) {
      bool hit;
      // Contains reads the field named by the whole column list and looks for the whole value
      // among its "|" items: callers pass it one column. With several names that is the column
      // whose name holds the commas (or one added by that name under auto-create), not each
      // name in turn, and every name's test gives the same answer.
      if (searchOperator == qorwdsoContains) hit = HoldsItem(row->Field(Variant(searchColumn)), searchValue);
      else hit = Compares(row->Field(Variant(columns[j])), values[j], searchOperator);
      if (any && hit) {
        match = true;
        break;
      }
      if (!any && !hit) {
        match = false;
        break;
      }
    }
    if (match) result->Append(row);
  }
  return result;
}

std::shared_ptr<QorWebRows> QorWebTable::FindUsers(const std::vector<std::string>& filterColumns,
                                                   const std::vector<std::string>& filterValues) {
  struct Group {
    std::vector<std::string> columns;
    std::vector<std::string> values;
  };
  std::vector<Group> groups;
  groups.reserve(filterColumns.size());
  for (size_t g = 0; g < filterColumns.size(); ++g) {
    if (g >= filterValues.size()) Raise(err::SubscriptOutOfRange);
    groups.push_back({Split(filterColumns[g], ","), FieldCodec::Split(filterValues[g])});
  }
  auto result = std::make_shared<QorWebRows>();
  if (groups.empty()) return result;
  const int32_t count = static_cast<int32_t>(wrapper_->RowNodes().Size());
  for (int32_t i = 1; i <= count; ++i) {
    auto row = MakeRow(wrapper_->RowAt(i), i);
    bool match = true;
    for (const Group& group : groups) {
      // A group without columns is never satisfied.
      bool satisfied = false;
      for (size_t c = 0; c < group.columns.size() && !satisfied; ++c) {
        if (c >= group.values.size()) Raise(err::SubscriptOutOfRange);
        satisfied = row->Field(Variant(group.columns[c])) == group.values[c];
      }
      if (!satisfied) {
        match = false;
        break;
      }
    }
    if (match) result->Append(row);
  }
  return result;
}

// --- sort ---------------------------------------------------------------------------------

void QorWebTable::Sort(const std::string& columns, int32_t direction) {
  if (wrapper_->RowNodes().Empty()) return;
  // Each sort column's position, found (or added under auto-create) before anything changes,
  // so a column that is not there leaves the table as it was.
  const std::vector<std::string> names = Split(columns, ",");
  std::vector<size_t> positions;
  positions.reserve(names.size());
  for (const std::string& name : names) {
    int32_t pos = wrapper_->ColumnSet()->Find(name);
    if (pos < 0 && !name.empty() && wrapper_->AutoCreate()) {
      wrapper_->AddColumn(name);
      pos = wrapper_->ColumnSet()->Find(name);
    }
    if (pos < 0) Raise(kWebDataErrors, qorwderrTableInvalidColumn);
    positions.push_back(static_cast<size_t>(pos));
  }

  // Keys "f1_f2_": a field a row does not have reads as empty, as Field reads it. The keys
  // are texts compared by code, so the sorter's quick sort runs over them directly, kept end
  // to end in one buffer.
  const dom::ElementList& elements = wrapper_->RowNodes();
  std::string keyText;
  keyText.reserve(elements.Size() * (8 + 8 * positions.size()));  // a guess: short fields
  std::vector<size_t> keyEnds;
  keyEnds.reserve(elements.Size());
  elements.VisitTexts([&](size_t, std::string_view text) {
    FieldCodec::AppendDecodedFields(text, positions, '_', keyText);
    keyEnds.push_back(keyText.size());
  });
  std::vector<std::string_view> keys;
  keys.reserve(elements.Size());
  for (size_t i = 0, from = 0; i < keyEnds.size(); from = keyEnds[i++])
    keys.push_back(std::string_view(keyText).substr(from, keyEnds[i] - from));

  // A failure of the sorter or of the reordering is not reported; the table stays as it was
  // when the sorter fails.
  try {
    const std::vector<size_t> order = QorSort::QuickSortTextOrder(keys, direction == qorwdsdAscending);
    // Rows already in order are left where they stand.
    bool moved = false;
    for (size_t i = 0; i < order.size() && !moved; ++i) moved = order[i] != i;
    if (moved) wrapper_->Reorder(order);
  } catch (const Error&) {
  }
}

// --- CSV ----------------------------------------------------------------------------------

void QorWebTable::LoadCSV(const std::string& filePath, const std::string& tableName, const std::string& header) {
  dom::Document doc;
  dom::Node table = doc.CreateElement("WebTable");
  dom::Node name = doc.CreateElement("Name");
  name.SetText(tableName.empty() ? WebDataFiles::TableNameFromPath(filePath) : tableName);
  const TextFile::Block text = TextFile::ReadAllTextBlock(filePath);
  const std::vector<std::string_view> lines = TextFile::SplitLines(text.View());
  // The head comes from the first line unless given; reading the head of an empty file is
  // reading past its end.
  if (header.empty() && lines.empty()) Raise(err::InputPastEndOfFile);
  dom::Node head = doc.CreateElement("Head");
  head.SetText(header.empty() ? lines.front() : std::string_view(header));
  dom::Node rows = doc.CreateElement("Rows");
  table.AppendChild(name);
  table.AppendChild(head);
  table.AppendChild(rows);
  // Bound while the rows are still empty, then all rows in one step: no second walk over
  // them, no handle per row made twice. The table changes only when everything succeeded.
  auto state = std::make_shared<TableWrapper>();
  state->SetTable(table);
  state->AddRowsQuick(std::span<const std::string_view>(lines).subspan(header.empty() ? 1 : 0));
  wrapper_ = std::move(state);
}

}  // namespace qor
