// SRQDetail: the member list's arrangement (column order, widths, visibility, sort keys,
// scroll position and the splitter's share) kept in one row of the "GantSchedConfig" table,
// saved after each change the person makes and put back after every fill of the list.
// Each field is applied on its own: a damaged one loses only its own setting.
#include <cstdlib>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/CalendarGrid/SRQDetail.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"

namespace qor::marrowby {
namespace {

// Turns the state of grFSR and the splitter ratio into text fields of one table row and applies
// them again. SaveLayout writes one entry per column or sort level, joined by "|", and
// RestoreLayout splits the texts and sets the grid entry by entry. Both reach the row through
// LayoutRow, which uses the profile's table once BindLayoutProfile has been called and a table of
// its own before that. restoringLayout_ keeps the two apart while a restore is running.
constexpr const char* kLayoutTable = "GantSchedConfig";

// A whole number, or nothing when the text is not one.
bool ToInt(const std::string& Text, int& Value) {
  // strtol stops at the end of an empty text and yields 0, which would pass the test below, so an
  // empty text is refused first. "12" is taken, "12a" is not.
  if (Text.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(Text.c_str(), &end, 10);
  if (*end != '\0') return false;
  Value = static_cast<int>(v);
  return true;
}

// The ratio written with "." whatever the locale; read back with "." or ",".
std::string RatioText(float Ratio) {
  // to_string writes six decimals, and the trailing zeros go first, then a bare point: 0.25 passes
  // from "0.250000" to "0.25", and 1 from "1.000000" through "1." to "1".
  std::string text = std::to_string(Ratio);
  for (char& c : text)
    if (c == ',') c = '.';
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Ratio is set only on success, so the caller's value survives a text that is empty or has
// something after the number. "0,25" and "0.25" both give 0.25.
bool ReadRatio(std::string Text, float& Ratio) {
  for (char& c : Text)
    if (c == ',') c = '.';
  if (Text.empty()) return false;
  // strtod follows the C locale, which the suite never changes.
  char* end = nullptr;
  const double v = std::strtod(Text.c_str(), &end);
  if (*end != '\0') return false;
  Ratio = static_cast<float>(v);
  return true;
}

// The leading whole number of a text (0 when it has none).
int LeadingNumber(const std::string& Text) { return static_cast<int>(std::strtol(Text.c_str(), nullptr, 10)); }

}  // namespace

std::shared_ptr<QorWebTable> SRQDetail::LayoutTable() {
  // Made on first use, so that saving and restoring also work when no profile was bound.
  if (!layoutTable_) {
    layoutTable_ = std::make_shared<QorWebTable>();
    layoutTable_->InitializeNew(kLayoutTable, "");
    layoutTable_->SetAutoCreate(true);
  }
  return layoutTable_;
}

void SRQDetail::BindLayoutProfile(const std::shared_ptr<QorWebData>& Profile, int32_t& Row) {
  // A table already in the profile is reused, which keeps the settings stored there. Anything
  // saved earlier in the control's own table is not carried over.
  std::shared_ptr<QorWebTable> table =
      Profile->Exists(kLayoutTable) ? Profile->Table(Variant(kLayoutTable)) : Profile->AddTable(kLayoutTable, "");
  table->SetAutoCreate(true);
  layoutTable_ = std::move(table);
  // Rows count from 1. A 0 becomes 1 and is written back, so the caller learns which row is in
  // use.
  if (Row == 0) Row = 1;
  layoutRow_ = Row;
}

std::shared_ptr<QorWebRow> SRQDetail::LayoutRow() {
  const std::shared_ptr<QorWebTable> table = LayoutTable();
  while (table->Count() < layoutRow_) table->AddRow();
  return table->Row(layoutRow_);
}

void SRQDetail::SaveLayout() {
  // Setting orders and widths during a restore can raise the column events that lead here, and a
  // half-restored arrangement would then overwrite the stored one.
  if (restoringLayout_) return;
  std::string order, width, visible;
  TryStep([&] {
    for (int c = 1; c <= grFSR.Columns(); ++c) {
      // The entries follow the column index, not the place on screen: entry 2 of each text belongs
      // to column 2 wherever it is shown.
      order += std::to_string(grFSR.ColumnOrder(c)) + "|";
      width += std::to_string(grFSR.ColumnWidth(c)) + "|";
      visible += ConfigGlobals::BoolToStr(grFSR.ColumnVisible(c)) + "|";
    }
  });
  for (std::string* text : {&order, &width, &visible})
    if (!text->empty()) text->pop_back();
  std::string sortColumn, sortOrder, sortType;
  TryStep([&] {
    const forms::GridSortObject& keys = grFSR.SortObject();
    for (int k = 1; k <= keys.Count(); ++k) {
      sortColumn += std::to_string(keys.SortColumn(k)) + "|";
      sortOrder += std::to_string(keys.SortOrder(k)) + "|";
      sortType += std::to_string(keys.SortType(k)) + "|";
    }
  });
  if (!sortColumn.empty())
    for (std::string* text : {&sortColumn, &sortOrder, &sortType}) text->pop_back();
  std::shared_ptr<QorWebRow> row;
  // Without a row there is nowhere to write, so the save is given up quietly.
  if (!TryStep([&] { row = LayoutRow(); })) return;
  const std::pair<const char*, std::string> fields[] = {
      {"StretchRatio", RatioText(stretchRatio_)},
      {"ColOrder", order},
      {"ColWidth", width},
      {"ColVis", visible},
      {"SortColumn", sortColumn},
      {"SortOrder", sortOrder},
      {"SortType", sortType},
      {"VertScroll", std::to_string(grFSR.VertScrollValue())}};
  for (const auto& field : fields) TryStep([&] { row->SetField(Variant(field.first), field.second); });
}

void SRQDetail::RestoreLayout() {
  std::shared_ptr<QorWebRow> row;
  if (!TryStep([&] { row = LayoutRow(); })) return;
  // A field that cannot be read comes back empty, the same as one never saved.
  auto read = [&](const char* name) {
    std::string value;
    TryStep([&] { value = row->Field(Variant(name)); });
    return value;
  };
  const std::string order = read("ColOrder"), width = read("ColWidth"), visible = read("ColVis"),
                    sortColumn = read("SortColumn"), sortOrder = read("SortOrder"), sortType = read("SortType");
  float ratio = 0;
  // Only the value is set here. The splitter takes its new place with the next Resize.
  if (ReadRatio(read("StretchRatio"), ratio)) stretchRatio_ = ratio;

  grFSR.SetRedraw(false);
  restoringLayout_ = true;
  // The saved orders drive the loop below. If there are none, widths and visibility are left alone
  // too, and the sort further down is skipped.
  const std::vector<std::string> orders = order.empty() ? std::vector<std::string>{} : Split(order, "|");
  const std::vector<std::string> widths = Split(width, "|"), flags = Split(visible, "|");
  for (size_t i = 0; i < orders.size(); ++i) {
    const int column = static_cast<int>(i) + 1;
    int value = 0;
    if (ToInt(orders[i], value)) TryStep([&] { grFSR.SetColumnOrder(column, value); });
    // A shorter or damaged width text costs only the columns it fails for, which keep the width
    // they have.
    if (i < widths.size() && ToInt(widths[i], value)) TryStep([&] { grFSR.SetColumnWidth(column, value); });
    if (i < flags.size() && !visible.empty())
      TryStep([&] { grFSR.SetColumnVisible(column, ConfigGlobals::StrToBool(flags[i])); });
  }
  if (!sortColumn.empty()) {
    const std::vector<std::string> columns = Split(sortColumn, "|"), orderList = Split(sortOrder, "|"),
                                   types = Split(sortType, "|");
    forms::GridSortObject& keys = grFSR.SortObject();
    // The unsigned index is tested before it is lowered, so the loop ends properly after level 1.
    // Three saved keys are set as levels 3, 2, 1.
    for (size_t i = columns.size(); i-- > 0;) {
      const int level = static_cast<int>(i) + 1;
      int value = 0;
      if (ToInt(columns[i], value)) TryStep([&] { keys.SetSortColumn(level, static_cast<int16_t>(value)); });
      if (i < orderList.size() && ToInt(orderList[i], value)) TryStep([&] { keys.SetSortOrder(level, value); });
      // A sort type the grid does not know gives the level the default (text) sort.
      if (i < types.size() && ToInt(types[i], value))
        TryStep([&] { keys.SetSortType(level, forms::GridSortObject::KnownType(value) ? value : forms::GridSortObject::Level{}.type); });
    }
  }
  if (!orders.empty()) TryStep([&] { grFSR.Sort(); });
  // The scroll position follows the sort, when the rows have their final order. An empty field
  // reads as 0, the top.
  TryStep([&] { grFSR.SetVertScrollValue(LeadingNumber(read("VertScroll"))); });
  // Cleared after the last change to the grid, so that changes made by the user are saved again.
  restoringLayout_ = false;
  grFSR.SetRedraw(true);
}

}  // namespace qor::marrowby
