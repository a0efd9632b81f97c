#include "Platform/Forms/ListGrid.h"

#include <cmath>
#include <numeric>
#include <utility>

#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/ImageList.h"
#include "Platform/Forms/Internal/ControlMetrics.h"
#include "Platform/Forms/Internal/ListGridRecords.h"
#include "Platform/Gfx/DcGuard.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"

namespace qor::forms {

using namespace listgrid;


ListGrid::ListGrid(Control& container, std::string name) : Control(container, name, "ListGrid") {
  SetBackColor(gfx::vbWindowBackground);
  SetForeColor(gfx::vbWindowText);
  headerHeight_ = Font().Metrics().Height + 6;
  defaultRowHeight_ = Font().Metrics().Height + 4;
}

ListGrid::~ListGrid() = default;

int ListGrid::Rows() const { return static_cast<int>(rows_.size()); }
int ListGrid::Columns() const { return static_cast<int>(columns_.size()); }

// --- checks and records -----------------------------------------------------------

// Out of the checks' way, so that they stay small enough to inline where cells are filled.
void ListGrid::RaiseBadIndex(const char* what, int index) const {
  Raise(err::InvalidPropertyArrayIndex, Name() + what + std::to_string(index) + ")");
}

size_t ListGrid::ColumnSlot(const ItemRef& column) const {
  if (!column.IsKey()) return ColumnSlot(column.Position());
  const int index = ColumnIndex(column.Key());
  if (index == 0) Raise(err::InvalidPropertyArrayIndex, Name() + ".Column(\"" + column.Key() + "\")");
  return static_cast<size_t>(index - 1);
}

// --- layout --------------------------------------------------------------------

const std::vector<int>& ListGrid::RowTops() const {
  const size_t n = rows_.size();
  rowTops_.resize(n + 1);
  for (size_t i = topsValid_; i < n; ++i) {
    const int h = rows_[i].height > 0 ? rows_[i].height : defaultRowHeight_;
    rowTops_[i + 1] = rowTops_[i] + h;
  }
  topsValid_ = n;
  return rowTops_;
}

int ListGrid::TotalRowsHeight() const { return RowTops().back(); }

int ListGrid::TotalColumnsWidth() const {
  int w = 0;
  for (const Column& c : columns_) w += c.visible ? c.width : 0;
  return w;
}

bool ListGrid::ShowsVScroll() const {
  const int h = PixelHeight() - HeaderPixels();
  if (TotalRowsHeight() > h) return true;
  // A horizontal bar takes room from the rows.
  return TotalColumnsWidth() > PixelWidth() && TotalRowsHeight() > h - kScrollBar;
}

bool ListGrid::ShowsHScroll() const {
  return TotalColumnsWidth() > PixelWidth() - (ShowsVScroll() ? kScrollBar : 0);
}

gfx::Rect ListGrid::RowsArea() const {
  const int right = PixelWidth() - (ShowsVScroll() ? kScrollBar : 0);
  const int bottom = PixelHeight() - (ShowsHScroll() ? kScrollBar : 0);
  return gfx::Rect{0, HeaderPixels(), std::max(0, right), std::max(HeaderPixels(), bottom)};
}

int ListGrid::ColumnLeft(size_t slot) const {
  int x = 0;
  for (size_t s : order_) {
    if (s == slot) return x;
    if (columns_[s].visible) x += columns_[s].width;
  }
  return x;
}

gfx::Rect ListGrid::CellRect(int row, int column) const {
  const size_t r = RowSlot(row);
  const size_t c = ColumnSlot(column);
  const auto& tops = RowTops();
  const int x = ColumnLeft(c) - horzScroll_;
  const int y = HeaderPixels() + tops[r] - vertScroll_;
  return gfx::Rect{x, y, x + (columns_[c].visible ? columns_[c].width : 0), y + tops[r + 1] - tops[r]};
}

gfx::Rect ListGrid::HeaderRect(int column) const {
  const size_t c = ColumnSlot(column);
  if (!columns_[c].visible || !header_) return gfx::Rect{};
  const int x = ColumnLeft(c) - horzScroll_;
  return gfx::Rect{x, 0, x + columns_[c].width, headerHeight_};
}

int ListGrid::RowAtPixel(int y) const {
  const gfx::Rect area = RowsArea();
  if (y < area.Top || y >= area.Bottom) return 0;
  const auto& tops = RowTops();
  const int content = y - area.Top + vertScroll_;
  if (content >= tops.back()) return 0;
  return static_cast<int>(std::upper_bound(tops.begin(), tops.end(), content) - tops.begin());
}

int ListGrid::ColumnAtPixel(int x) const {
  if (x < 0 || x >= RowsArea().Right) return 0;
  int left = -horzScroll_;
  for (size_t s : order_) {
    if (!columns_[s].visible) continue;
    if (x >= left && x < left + columns_[s].width) return static_cast<int>(s) + 1;
    left += columns_[s].width;
  }
  return 0;
}

// --- marking -------------------------------------------------------------------

void ListGrid::InvalidateCell(int row, int column) {
  if (!redraw_) return;
  const gfx::Rect r = CellRect(row, column).Intersect(RowsArea());
  if (!r.IsEmpty()) Invalidate(r);
}

void ListGrid::InvalidateRow(int row) {
  if (!redraw_) return;
  const auto& tops = RowTops();
  const size_t slot = RowSlot(row);
  const int top = HeaderPixels() + tops[slot] - vertScroll_;
  const gfx::Rect r = gfx::Rect{0, top, PixelWidth(), top + tops[slot + 1] - tops[slot]}.Intersect(RowsArea());
  if (!r.IsEmpty()) Invalidate(r);
}

void ListGrid::InvalidateRowsFrom(int row) {
  if (!redraw_) return;
  const gfx::Rect area = RowsArea();
  const int top = row > Rows() ? HeaderPixels() + TotalRowsHeight() - vertScroll_
                               : HeaderPixels() + RowTops()[static_cast<size_t>(row - 1)] - vertScroll_;
  // The scroll bars may come or go with the rows: they are outside the area, so mark them too.
  const gfx::Rect r{0, std::max(area.Top, top), PixelWidth(), PixelHeight()};
  if (!r.IsEmpty()) Invalidate(r);
}

void ListGrid::InvalidateAll() {
  if (redraw_) Invalidate();
}

void ListGrid::SetRedraw(bool on) {
  if (on == redraw_) return;
  redraw_ = on;
  if (on) {
    ClampScroll();
    Invalidate();
  }
}

void ListGrid::SetImageList(const forms::ImageList* images) {
  if (images_ == images) return;
  images_ = images;
  InvalidateAll();
}

void ListGrid::SetHeader(bool on) {
  if (header_ == on) return;
  header_ = on;
  ClampScroll();
  InvalidateAll();
}

void ListGrid::SetHeaderHeight(int px) {
  if (px < 0) Raise(err::InvalidPropertyValue, Name() + ".HeaderHeight");
  if (headerHeight_ == px) return;
  headerHeight_ = px;
  ClampScroll();
  InvalidateAll();
}

void ListGrid::SetDefaultRowHeight(int px) {
  if (px < 1) Raise(err::InvalidPropertyValue, Name() + ".DefaultRowHeight");
  if (defaultRowHeight_ == px) return;
  defaultRowHeight_ = px;
  TopsChangedFrom(0);
  ClampScroll();
  InvalidateAll();
}

void ListGrid::SetRowMode(bool on) {
  if (rowMode_ == on) return;
  rowMode_ = on;
  InvalidateAll();
}

void ListGrid::SetRowScrolling(bool on) {
  rowScrolling_ = on;
  ClampScroll();
}

void ListGrid::Resized() {
  ClampScroll();
  InvalidateAll();
}

// --- columns -------------------------------------------------------------------

int ListGrid::ColumnIndex(const std::string& key) const {
  if (key.empty()) return 0;
  for (size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].key == key) return static_cast<int>(i) + 1;
  return 0;
}

void ListGrid::AddColumn(const std::string& key, const std::string& header, int alignment, int icon, int width,
                         bool visible, bool fixedWidth, const ItemRef& keyBefore, bool includeInSelect,
                         const std::string& format, bool rowTextColumn, int sortType) {
  if (ColumnIndex(key) != 0) Raise(err::KeyAlreadyAssociated, Name() + ".AddColumn(\"" + key + "\")");
  if (width < 0) Raise(err::InvalidPropertyValue, Name() + ".AddColumn");
  const bool atEnd = keyBefore.IsKey() ? keyBefore.Key().empty() : keyBefore.Position() == 0;
  const size_t slot = atEnd ? columns_.size() : ColumnSlot(keyBefore);
  Column c;
  c.key = key;
  c.header = header;
  c.alignment = alignment;
  c.icon = icon;
  c.width = width;
  c.visible = visible;
  c.fixedWidth = fixedWidth;
  c.includeInSelect = includeInSelect;
  c.format = format;
  c.rowText = rowTextColumn;
  c.sortType = sortType;
  // The new column is shown where the one it goes before is shown (at the end without one).
  size_t pos = order_.size();
  for (size_t p = 0; p < order_.size(); ++p) {
    if (order_[p] >= slot) ++order_[p];
    if (!atEnd && order_[p] == slot + 1) pos = p;
  }
  order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(pos), slot);
  columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(slot), std::move(c));
  for (Row& r : rows_) r.cells.insert(r.cells.begin() + static_cast<std::ptrdiff_t>(slot), GridCell{});
  if (currentCol_ > static_cast<int>(slot)) ++currentCol_;
  InvalidateAll();
}

void ListGrid::RemoveColumn(const ItemRef& column) {
  const size_t slot = ColumnSlot(column);
  columns_.erase(columns_.begin() + static_cast<std::ptrdiff_t>(slot));
  order_.erase(std::find(order_.begin(), order_.end(), slot));
  for (size_t& s : order_)
    if (s > slot) --s;
  for (Row& r : rows_) r.cells.erase(r.cells.begin() + static_cast<std::ptrdiff_t>(slot));
  if (currentCol_ == static_cast<int>(slot) + 1) currentCol_ = 0;
  else if (currentCol_ > static_cast<int>(slot)) --currentCol_;
  ClampScroll();
  InvalidateAll();
}

int ListGrid::IndexColumn(int pos) const {
  if (pos < 1 || pos > Columns()) return -1;
  return static_cast<int>(order_[static_cast<size_t>(pos - 1)]) + 1;
}

int ListGrid::ColumnOrder(const ItemRef& column) const {
  const size_t slot = ColumnSlot(column);
  return static_cast<int>(std::find(order_.begin(), order_.end(), slot) - order_.begin()) + 1;
}

void ListGrid::SetColumnOrder(const ItemRef& column, int pos) {
  const size_t slot = ColumnSlot(column);
  if (pos < 1 || pos > Columns()) Raise(err::InvalidPropertyValue, Name() + ".ColumnOrder");
  const auto at = std::find(order_.begin(), order_.end(), slot);
  if (at - order_.begin() == pos - 1) return;
  order_.erase(at);
  order_.insert(order_.begin() + (pos - 1), slot);
  InvalidateAll();
}

int ListGrid::ColumnWidth(const ItemRef& column) const { return columns_[ColumnSlot(column)].width; }

void ListGrid::SetColumnWidth(const ItemRef& column, int px) {
  const size_t slot = ColumnSlot(column);
  if (px < 0) Raise(err::InvalidPropertyValue, Name() + ".ColumnWidth");
  if (columns_[slot].width == px) return;
  columns_[slot].width = px;
  ClampScroll();
  InvalidateAll();
}

bool ListGrid::ColumnVisible(const ItemRef& column) const { return columns_[ColumnSlot(column)].visible; }

void ListGrid::SetColumnVisible(const ItemRef& column, bool on) {
  Column& c = columns_[ColumnSlot(column)];
  if (c.visible == on) return;
  c.visible = on;
  ClampScroll();
  InvalidateAll();
}

bool ListGrid::ColumnSelected(const ItemRef& column) const { return columns_[ColumnSlot(column)].selected; }

void ListGrid::SetColumnSelected(const ItemRef& column, bool on) {
  const size_t slot = ColumnSlot(column);
  if (columns_[slot].selected == on) return;
  columns_[slot].selected = on;
  if (redraw_ && header_) Invalidate(HeaderRect(static_cast<int>(slot) + 1));
}

int ListGrid::ColumnSortType(const ItemRef& column) const { return columns_[ColumnSlot(column)].sortType; }

void ListGrid::SetColumnSortType(const ItemRef& column, int type) {
  const size_t slot = ColumnSlot(column);
  if (!GridSortObject::KnownType(type)) Raise(err::InvalidPropertyValue, Name() + ".ColumnSortType");
  columns_[slot].sortType = type;
}

int ListGrid::ColumnSortOrder(const ItemRef& column) const { return columns_[ColumnSlot(column)].sortOrder; }

void ListGrid::SetColumnSortOrder(const ItemRef& column, int order) {
  const size_t slot = ColumnSlot(column);
  if (order < ecgSortNone || order > ecgSortDescending) Raise(err::InvalidPropertyValue, Name() + ".ColumnSortOrder");
  if (columns_[slot].sortOrder == order) return;
  columns_[slot].sortOrder = order;
  if (redraw_ && header_) Invalidate(HeaderRect(static_cast<int>(slot) + 1));
}

std::string ListGrid::ColumnKey(int column) const { return columns_[ColumnSlot(column)].key; }
std::string ListGrid::ColumnHeader(const ItemRef& column) const { return columns_[ColumnSlot(column)].header; }
std::string ListGrid::ColumnTag(const ItemRef& column) const { return columns_[ColumnSlot(column)].tag; }
void ListGrid::SetColumnTag(const ItemRef& column, const std::string& tag) { columns_[ColumnSlot(column)].tag = tag; }
bool ListGrid::ColumnFixedWidth(const ItemRef& column) const { return columns_[ColumnSlot(column)].fixedWidth; }
std::string ListGrid::ColumnFormat(const ItemRef& column) const { return columns_[ColumnSlot(column)].format; }
bool ListGrid::ColumnIsRowText(const ItemRef& column) const { return columns_[ColumnSlot(column)].rowText; }

void ListGrid::SetColumnHeader(const ItemRef& column, const std::string& text) {
  const size_t slot = ColumnSlot(column);
  if (columns_[slot].header == text) return;
  columns_[slot].header = text;
  if (redraw_ && header_) Invalidate(HeaderRect(static_cast<int>(slot) + 1));
}

int ListGrid::IconWidth() const {
  return images_ && images_->ImageWidth() > 0 ? images_->ImageWidth() : kNoIconWidth;
}

void ListGrid::AutoWidthColumn(const ItemRef& column) {
  const size_t slot = ColumnSlot(column);
  const Column& c = columns_[slot];
  auto textWidth = [](const gfx::Font& f, const std::string& t) {
    return static_cast<int>(std::ceil(f.TextWidthExact(t)));
  };
  int w = textWidth(Font(), c.header) + 4 * kTextMargin + (c.icon >= 0 ? IconWidth() + kTextMargin : 0) +
          (c.sortOrder != ecgSortNone ? kArrowBox : 0);
  for (const Row& r : rows_) {
    const GridCell& cell = r.cells[slot];
    int cw = textWidth(cell.Font() ? *cell.Font() : Font(), cell.text) + cell.indent + 2 * kTextMargin + 2;
    if (cell.icon >= 0) cw += IconWidth() + kTextMargin;
    if (cell.extraIcon >= 0) cw += IconWidth() + kTextMargin;
    w = std::max(w, cw);
  }
  SetColumnWidth(static_cast<int>(slot) + 1, w);
}

// --- rows and cells --------------------------------------------------------------

void ListGrid::SetRows(int n) {
  if (n < 0) Raise(err::InvalidPropertyValue, Name() + ".Rows");
  const int before = Rows();
  if (n == before) return;
  if (n < before) {
    rows_.resize(static_cast<size_t>(n));
    TopsChangedFrom(static_cast<size_t>(n));
    if (currentRow_ > n) currentRow_ = 0;
    if (anchorRow_ > n) anchorRow_ = 0;
  } else {
    rows_.resize(static_cast<size_t>(n));
    for (size_t i = static_cast<size_t>(before); i < rows_.size(); ++i) rows_[i].cells.resize(columns_.size());
  }
  if (!redraw_) return;
  ClampScroll();
  InvalidateRowsFrom(std::min(before, n) + 1);
}

int ListGrid::AddRow(int before) {
  if (before == 0 || before == Rows() + 1) {
    SetRows(Rows() + 1);
    return Rows();
  }
  const size_t slot = RowSlot(before);
  Row r;
  r.cells.resize(columns_.size());
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(slot), std::move(r));
  TopsChangedFrom(slot);
  if (currentRow_ >= before) ++currentRow_;
  if (anchorRow_ >= before) ++anchorRow_;
  ClampScroll();
  InvalidateRowsFrom(before);
  return before;
}

void ListGrid::RemoveRow(int row) {
  const size_t slot = RowSlot(row);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(slot));
  TopsChangedFrom(slot);
  if (currentRow_ == row) currentRow_ = 0;
  else if (currentRow_ > row) --currentRow_;
  if (anchorRow_ == row) anchorRow_ = 0;
  else if (anchorRow_ > row) --anchorRow_;
  ClampScroll();
  InvalidateRowsFrom(row);
}

void ListGrid::Clear(bool removeColumns) {
  rows_.clear();
  selectedBound_ = 0;
  TopsChangedFrom(0);
  currentRow_ = anchorRow_ = 0;
  if (removeColumns) {
    columns_.clear();
    order_.clear();
    currentCol_ = 0;
  }
  ClampScroll();
  InvalidateAll();
}

int ListGrid::RowHeight(int row) const {
  const Row& r = rows_[RowSlot(row)];
  return r.height > 0 ? r.height : defaultRowHeight_;
}

void ListGrid::SetRowHeight(int row, int px) {
  const size_t slot = RowSlot(row);
  if (px < 1) Raise(err::InvalidPropertyValue, Name() + ".RowHeight");
  if (rows_[slot].height == px) return;
  const bool sameLook = RowHeight(row) == px;
  rows_[slot].height = px;
  if (sameLook) return;
  TopsChangedFrom(slot);
  ClampScroll();
  InvalidateRowsFrom(row);
}

const Variant& ListGrid::RowTag(int row) const { return rows_[RowSlot(row)].tag; }
void ListGrid::SetRowTag(int row, Variant tag) { rows_[RowSlot(row)].tag = std::move(tag); }

inline void ListGrid::WriteCell(GridCell& c, std::string&& text, int flags, int icon, gfx::Color back, gfx::Color fore,
                                const gfx::Font* font, int indent, int extraIcon, int32_t itemData,
                                int32_t barReference) {
  c.text = std::move(text);
  c.flags = flags;
  c.icon = icon;
  c.back = back;
  c.fore = fore;
  if (!font) {
    if (c.extra) c.extra->font.reset();
  } else if (!c.Font() || !(*c.Font() == *font)) {
    c.Extra().font = std::make_shared<const gfx::Font>(*font);
  }
  c.indent = indent;
  c.extraIcon = extraIcon;
  c.itemData = itemData;
  if (barReference != 0 || c.extra) c.Extra().barReference = barReference;
}

void ListGrid::CellDetails(int row, int column, std::string text, int flags, int icon, gfx::Color back,
                           gfx::Color fore, const gfx::Font* font, int indent, int extraIcon, int32_t itemData,
                           int32_t barReference) {
  WriteCell(Grow(row, column), std::move(text), flags, icon, back, fore, font, indent, extraIcon, itemData,
            barReference);
  InvalidateCell(row, column);
}

void ListGrid::CellTexts(int row, int column, std::span<std::string> texts, int flags) {
  if (texts.empty()) return;
  GridCell* cells = &Grow(row, column);
  const size_t fit = std::min(texts.size(), columns_.size() - ColumnSlot(column));
  // Each cell as WriteCell leaves it with CellDetails' defaults (no icon, colours, font,
  // indent, extra icon, item data or bar), the text moved straight in.
  for (size_t i = 0; i < fit; ++i) {
    GridCell& c = cells[i];
    c.text = std::move(texts[i]);
    c.flags = flags;
    c.icon = -1;
    c.back = ecgNoColor;
    c.fore = ecgNoColor;
    c.indent = 0;
    c.extraIcon = -1;
    c.itemData = 0;
    if (c.extra) {
      c.extra->font.reset();
      c.extra->barReference = 0;
    }
  }
  if (redraw_)
    for (size_t i = 0; i < fit; ++i) InvalidateCell(row, column + static_cast<int>(i));
  // The first column past the last raises as CellDetails would there.
  if (fit < texts.size()) ColumnSlot(column + static_cast<int>(fit));
}

void ListGrid::ReserveRows(int n) {
  if (n > 0) rows_.reserve(static_cast<size_t>(n));
}

const std::string& ListGrid::CellText(int row, int column) const { return At(row, column).text; }

void ListGrid::SetCellText(int row, int column, const std::string& text) {
  GridCell& c = Grow(row, column);
  if (c.text == text) return;
  c.text = text;
  InvalidateCell(row, column);
}

void ListGrid::CellRef::SetText(const std::string& text) {
  grid_.SetCellText(row_, column_, text);
  GridCell& c = grid_.At(row_, column_);
  if (c.extra) c.extra->barReference = 0;
}

const Variant& ListGrid::CellValue(int row, int column) const {
  return At(row, column).Value();
}

void ListGrid::SetCellValue(int row, int column, Variant value) {
  Grow(row, column).Extra().value = std::move(value);
}

template <typename T>
void ListGrid::SetCellField(int row, int column, T GridCell::*field, T v) {
  GridCell& c = Grow(row, column);
  if (c.*field == v) return;
  c.*field = v;
  InvalidateCell(row, column);
}

int ListGrid::CellTextAlign(int row, int column) const { return At(row, column).flags; }
void ListGrid::SetCellTextAlign(int row, int column, int flags) { SetCellField(row, column, &GridCell::flags, flags); }
int ListGrid::CellIcon(int row, int column) const { return At(row, column).icon; }
void ListGrid::SetCellIcon(int row, int column, int icon) { SetCellField(row, column, &GridCell::icon, icon); }
gfx::Color ListGrid::CellBackColor(int row, int column) const { return At(row, column).back; }
void ListGrid::SetCellBackColor(int row, int column, gfx::Color c) { SetCellField(row, column, &GridCell::back, c); }
gfx::Color ListGrid::CellForeColor(int row, int column) const { return At(row, column).fore; }
void ListGrid::SetCellForeColor(int row, int column, gfx::Color c) { SetCellField(row, column, &GridCell::fore, c); }
int ListGrid::CellIndent(int row, int column) const { return At(row, column).indent; }
void ListGrid::SetCellIndent(int row, int column, int px) { SetCellField(row, column, &GridCell::indent, px); }

int ListGrid::CellExtraIcon(int row, int column) const { return At(row, column).extraIcon; }
int32_t ListGrid::CellItemData(int row, int column) const { return At(row, column).itemData; }
void ListGrid::SetCellItemData(int row, int column, int32_t v) { Grow(row, column).itemData = v; }

const gfx::Font* ListGrid::CellFont(int row, int column) const { return At(row, column).Font(); }

void ListGrid::SetCellFont(int row, int column, const gfx::Font* font) {
  GridCell& c = Grow(row, column);
  if (font) c.Extra().font = std::make_shared<const gfx::Font>(*font);
  else if (c.extra) c.extra->font.reset();
  InvalidateCell(row, column);
}

bool ListGrid::CellSelected(int row, int column) const { return At(row, column).selected; }

void ListGrid::SetCellSelected(int row, int column, bool on) {
  GridCell& c = At(row, column);
  if (c.selected == on) return;
  c.selected = on;
  if (on) ++selectedBound_;
  else if (selectedBound_ > 0) --selectedBound_;
  InvalidateCell(row, column);
}

bool ListGrid::CellHasBar(int row, int column) const {
  if (row < 1 || row > Rows() || column < 1 || column > Columns()) return false;
  return At(row, column).BarPainted();
}

void ListGrid::CellBarRect(int row, int column, float& rightEdge, gfx::Color& color) const {
  if (row < 1 || row > Rows() || column < 1 || column > Columns()) return;
  const GridCell& c = At(row, column);
  if (!c.extra) {
    // A cell that never had a bar has recorded none.
    rightEdge = 0;
    color = 0;
    return;
  }
  rightEdge = c.extra->barRight;
  color = c.extra->barColor;
}
}  // namespace qor::forms
