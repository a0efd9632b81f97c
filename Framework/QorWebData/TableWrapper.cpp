#include "Framework/QorWebData/TableWrapper.h"

#include <utility>
#include <vector>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Dom/Document.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/KeptRing.h"
#include "Framework/QorUtility/FieldCodec.h"
#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Framework/QorWebData/QorWebRow.h"

namespace qor {

namespace {

bool IsElementNamed(const dom::Node& n, std::string_view name) {
  return n.Type() == dom::NodeType::Element && n.NodeName() == name;
}

// The first element child of that exact name; null when none.
dom::Node FirstChildNamed(const dom::Node& parent, std::string_view name) {
  for (dom::Node c = parent.FirstChild(); c; c = c.NextSibling())
    if (IsElementNamed(c, name)) return c;
  return {};
}

// A new column set decoded from a head text. A repeated name (any case) raises 457.
std::shared_ptr<const TableWrapper::Columns> DecodeColumns(const std::string& headText) {
  auto set = std::make_shared<TableWrapper::Columns>();
  FieldCodec::SplitInto(headText, set->head);
  set->lookup.reserve(set->head.size());
  for (size_t i = 0; i < set->head.size(); ++i) {
    if (i) set->rawHead.push_back(',');
    set->rawHead.append(set->head[i]);
    detail::FoldedKey key(set->head[i]);
    if (!set->lookup.emplace(key.str(), i).second) Raise(err::KeyAlreadyAssociated);
    if (set->head[i].find_first_of(",\"") != std::string::npos) set->rawHeadReadsBack = false;
  }
  set->StartGuesses();
  const bool oneEmpty = set->head.size() == 1 && set->head[0].empty();
  set->headCount = oneEmpty ? 0 : static_cast<int32_t>(set->head.size());
  return set;
}

// The column set of a head text. Sets never change once made, so tables with the same head
// share one: a model that makes a one-row table per row of a large answer (and adds the same
// columns to each) decodes each head once instead of once per table. The last few heads of
// the thread are kept.
using ColumnSetRef = std::shared_ptr<const TableWrapper::Columns>;
// The last few column sets a thread made.
template <class Key>
using KeptColumns = KeptRing<Key, ColumnSetRef, 16>;

ColumnSetRef MakeColumns(const std::string& headText) {
  thread_local KeptColumns<std::string> kept;
  return kept.Get([&](const std::string& head) { return head.size() == headText.size() && head == headText; },
                  [&] { return KeptColumns<std::string>::Kept{headText, DecodeColumns(headText)}; });
}

}  // namespace

std::string TableWrapper::Columns::HeadLine() const { return rawHeadReadsBack ? rawHead : FieldCodec::Join(head); }

std::shared_ptr<const TableWrapper::Columns> TableWrapper::ColumnsOf(const std::string& headText) {
  return MakeColumns(headText);
}

std::shared_ptr<const TableWrapper::Columns> TableWrapper::ColumnsWith(const std::shared_ptr<const Columns>& columns,
                                                                      std::string_view name) {
  // Copies of rows mostly add the same few names to the same head.
  using Key = std::pair<ColumnSetRef, std::string>;
  thread_local KeptColumns<Key> kept;
  return kept.Get([&](const Key& key) { return key.first == columns && key.second == name; },
                  [&] {
                    return KeptColumns<Key>::Kept{{columns, std::string(name)},
                                                  ColumnsOf(columns->rawHead + "," + std::string(name))};
                  });
}

int32_t TableWrapper::Columns::Search(std::string_view name) const {
  // The name as written (the usual spelling): a short head is scanned, a long one's index
  // searched.
  if (head.size() <= kScanned) {
    for (size_t i = 0; i < head.size(); ++i)
      if (SameName(head[i], name)) {
        hint.store(static_cast<uint32_t>(i), std::memory_order_relaxed);
        return static_cast<int32_t>(i);
      }
  } else {
    for (size_t at = SlotOf(name); slots[at] != 0; at = (at + 1) & (slots.size() - 1)) {
      const uint32_t i = slots[at] - 1;
      if (SameName(head[i], name)) {
        hint.store(i, std::memory_order_relaxed);
        return static_cast<int32_t>(i);
      }
    }
  }
  detail::FoldedKey key(name);
  auto it = lookup.find(key.view());
  return it == lookup.end() ? -1 : static_cast<int32_t>(it->second);
}

void TableWrapper::RequireElement() const {
  if (!table_) Raise(err::ObjectVariableNotSet);
}

void TableWrapper::RequireRows() const {
  if (!rows_) Raise(kWebDataErrors, qorwderrTableInvalidXML);
}

void TableWrapper::SetName(const std::string& name) {
  RequireElement();
  nameNode_.SetText(name);
  name_ = nameNode_.Text();
}

std::string TableWrapper::Head(int32_t index) const {
  if (index < 1 || index > columns_->headCount) return {};
  return columns_->head[static_cast<size_t>(index - 1)];
}

void TableWrapper::NewTable(const std::string& tableName, const std::string& columnNames) {
  dom::Document doc;
  dom::Node table = doc.CreateElement("WebTable");
  dom::Node head = doc.CreateElement("Head");
  dom::Node rows = doc.CreateElement("Rows");
  dom::Node name = doc.CreateElement("Name");
  head.SetText(columnNames);
  name.SetText(tableName);
  table.AppendChild(name);
  table.AppendChild(head);
  table.AppendChild(rows);
  SetTable(table);
}

void TableWrapper::SetTable(const dom::Node& table) {
  if (!table) Raise(err::ObjectVariableNotSet);
  dom::Node head = FirstChildNamed(table, "Head");
  dom::Node name = FirstChildNamed(table, "Name");
  dom::Node rows = FirstChildNamed(table, "Rows");
  if (!head || !name || !rows) Raise(err::ObjectVariableNotSet);
  // A state bound again reads its head afresh, so the rows it handed out bind again too.
  auto columns = table_ ? DecodeColumns(head.Text()) : MakeColumns(head.Text());
  // Nothing has changed until here, so a failed binding leaves the state as it was.
  table_ = table;
  headNode_ = head;
  nameNode_ = name;
  rows_ = rows;
  columns_ = std::move(columns);
  name_ = name.Text();
  // One walk counts the rows and keeps them for positions.
  rowCache_ = dom::ElementList(rows_, "Row");
  rowCount_ = static_cast<int32_t>(rowCache_.Size());
}

void TableWrapper::CloneTable(const TableWrapper& other) {
  other.RequireElement();
  SetTable(other.table_.CloneNode(true));
  autoCreate_ = other.autoCreate_;
  rowCount_ = other.rowCount_;
}

void TableWrapper::GenerateHead() {
  RequireElement();
  columns_ = DecodeColumns(headNode_.Text());
}

void TableWrapper::AddColumn(const std::string& colName) {
  RequireElement();
  std::string headText = headNode_.Text();
  // The name is encoded, so a comma or a quote in it cannot split it into several columns.
  std::string encoded;
  FieldCodec::AppendField(encoded, colName);
  auto columns = MakeColumns(headText.empty() ? encoded : headText + "," + encoded);
  if (headText.empty()) {
    headNode_.SetText(encoded);
  } else {
    headNode_.SetText(headText + "," + encoded);
    // Only "Row" elements get the new field; white space between rows stays as it is.
    // Handles first: a row holding elements would change the structure as its text is set.
    std::vector<dom::Node> rows;
    const dom::ElementList& list = RowNodes();
    rows.reserve(list.Size());
    for (size_t i = 0; i < list.Size(); ++i) rows.push_back(list.At(i));
    for (const dom::Node& row : rows) row.SetText(row.Text() + ",");
  }
  columns_ = std::move(columns);
  ColumnAdded.Raise(colName);
}

void TableWrapper::RefreshRows() {
  RequireElement();
  if (!rowCache_.IsCurrent()) rowCache_ = dom::ElementList(rows_, "Row");
}

dom::Node TableWrapper::RowAt(int32_t position) {
  RefreshRows();
  if (position < 1 || static_cast<size_t>(position) > rowCache_.Size()) return {};
  return rowCache_.At(static_cast<size_t>(position - 1));
}

const dom::ElementList& TableWrapper::RowNodes() {
  RefreshRows();
  return rowCache_;
}

void TableWrapper::AppendElement(const dom::Node& element) {
  // Through the row list while it is current, which keeps it current; otherwise it is taken
  // again when next needed, and appending does not walk the rows first.
  if (rowCache_.IsCurrent()) rowCache_.Append(element);
  else rows_.AppendChild(element);
}

dom::Node TableWrapper::AppendRow(const std::string& text) {
  dom::Node row = rows_.OwnerDocument().CreateElement("Row");
  row.SetText(text);
  AppendElement(row);
  ++rowCount_;
  return row;
}

dom::Node TableWrapper::AddRow(const Variant& columnValues) {
  RequireRows();
  const int32_t headCount = columns_->headCount;
  if (columnValues.IsMissing()) return AppendRow(std::string(headCount > 0 ? headCount - 1 : 0, ','));
  std::vector<std::string> values;
  if (columnValues.IsArray()) {
    const VariantArray& array = columnValues.AsArray();
    values.reserve(array.Count());
    for (const Variant& v : array.Items()) values.push_back(CStr(v));
  } else if (auto row = columnValues.AsObjectOf<QorWebRow>()) {
    FieldCodec::SplitInto(row->RawText(), values);
  } else {
    FieldCodec::SplitInto(CStr(columnValues), values);
  }
  if (static_cast<int64_t>(values.size()) - 1 != static_cast<int64_t>(headCount) - 1)
    Raise(kWebDataErrors, qorwderrTableInvalidValues);
  return AppendRow(FieldCodec::Join(values));
}

dom::Node TableWrapper::AddRowQuick(const std::optional<std::string>& columnValues) {
  RequireRows();
  const int32_t headCount = columns_->headCount;
  if (!columnValues) return AppendRow(std::string(headCount > 0 ? headCount - 1 : 0, ','));
  return AppendRow(*columnValues);
}

void TableWrapper::AddRowsQuick(std::span<const std::string_view> texts) {
  RequireRows();
  RefreshRows();
  rowCache_.AppendTextElements(texts);
  rowCount_ += static_cast<int32_t>(texts.size());
}

dom::Node TableWrapper::InsertRow(const dom::Node& rowNode) {
  RequireElement();
  if (!rowNode) Raise(err::ObjectVariableNotSet);
  dom::Node copy = rowNode.CloneNode(true);
  AppendElement(copy);
  // Only "Row" elements are rows; anything else appended is not counted.
  if (IsElementNamed(copy, "Row")) ++rowCount_;
  return copy;
}

void TableWrapper::RemoveRow(int32_t index) {
  RefreshRows();
  if (index < 0 || static_cast<size_t>(index) >= rowCache_.Size()) Raise(kWebDataErrors, qorwderrTableInvalidRow);
  rowCache_.Remove(static_cast<size_t>(index));
  --rowCount_;
}

void TableWrapper::Reorder(const std::vector<size_t>& order) {
  RefreshRows();
  // As appending every row in order: the other children stay first, the rows follow them.
  rowCache_.Reorder(order);
}

}  // namespace qor
