#include "Platform/Forms/ListGrid.h"

#include <cmath>
#include <numeric>

#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/ImageList.h"
#include "Platform/Gfx/DcGuard.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Forms/Internal/ControlMetrics.h"

namespace qor::forms {

namespace {
constexpr int kDividerReach = 3;  // pixels either side of a header divider that size the column
constexpr int kTextMargin = 2;    // pixels between a cell's edge and its icon or text
constexpr int kArrowBox = 12;     // room for the header's sort arrow
constexpr int kNoIconWidth = 16;  // an icon's room when the image list gives no size
constexpr int kMoveThreshold = 4; // pixels a header press moves before it carries the column

// The mouse buttons held, as MouseMove reports them.
int ButtonsHeld(WParam wParam) {
  return ((wParam & msg::MK_LBUTTON) ? vbLeftButton : 0) | ((wParam & msg::MK_RBUTTON) ? vbRightButton : 0) |
         ((wParam & msg::MK_MBUTTON) ? vbMiddleButton : 0);
}

const Variant& EmptyVariant() {
  static const Variant empty;
  return empty;
}
}  // namespace

struct ListGrid::Column {
  std::string key, header, format, tag;
  int alignment = 0, icon = -1, width = 64, sortType = ecgSortString, sortOrder = ecgSortNone;
  bool visible = true, fixedWidth = false, includeInSelect = true, rowText = false, selected = false;
};

struct ListGrid::GridCell {
  std::string text;
  std::unique_ptr<Variant> value;  // rarely set: kept out of the record
  std::shared_ptr<const gfx::Font> font;
  int flags = ecgDefaultCellFlags, icon = -1, extraIcon = -1, indent = 0;
  gfx::Color back = ecgNoColor, fore = ecgNoColor;
  int32_t itemData = 0;
  // The percentage bar: the reference set by CellDetails, and what its painting recorded.
  int32_t barReference = 0;
  float barRight = 0;
  gfx::Color barColor = 0;
  bool barPainted = false;
  bool selected = false;
};

struct ListGrid::Row {
  std::vector<GridCell> cells;
  Variant tag;
  int height = 0;  // 0: DefaultRowHeight
};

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

size_t ListGrid::RowSlot(int row) const {
  if (row < 1 || row > Rows()) Raise(err::InvalidPropertyArrayIndex, Name() + ".Row(" + std::to_string(row) + ")");
  return static_cast<size_t>(row - 1);
}

size_t ListGrid::ColumnSlot(const ItemRef& column) const {
  if (column.IsKey()) {
    const int index = ColumnIndex(column.Key());
    if (index == 0) Raise(err::InvalidPropertyArrayIndex, Name() + ".Column(\"" + column.Key() + "\")");
    return static_cast<size_t>(index - 1);
  }
  if (column.Position() < 1 || column.Position() > Columns())
    Raise(err::InvalidPropertyArrayIndex, Name() + ".Column(" + std::to_string(column.Position()) + ")");
  return static_cast<size_t>(column.Position() - 1);
}

ListGrid::GridCell& ListGrid::At(int row, int column) {
  const size_t r = RowSlot(row);
  return rows_[r].cells[ColumnSlot(column)];
}

const ListGrid::GridCell& ListGrid::At(int row, int column) const {
  const size_t r = RowSlot(row);
  return rows_[r].cells[ColumnSlot(column)];
}

ListGrid::GridCell& ListGrid::Grow(int row, int column) {
  const size_t c = ColumnSlot(column);
  if (row < 1) RowSlot(row);
  if (row > Rows()) SetRows(row);
  return rows_[static_cast<size_t>(row - 1)].cells[c];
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
    int cw = textWidth(cell.font ? *cell.font : Font(), cell.text) + cell.indent + 2 * kTextMargin + 2;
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

void ListGrid::CellDetails(int row, int column, const std::string& text, int flags, int icon, gfx::Color back,
                           gfx::Color fore, const gfx::Font* font, int indent, int extraIcon, int32_t itemData,
                           int32_t barReference) {
  GridCell& c = Grow(row, column);
  c.text = text;
  c.flags = flags;
  c.icon = icon;
  c.back = back;
  c.fore = fore;
  if (!font) c.font.reset();
  else if (!c.font || !(*c.font == *font)) c.font = std::make_shared<const gfx::Font>(*font);
  c.indent = indent;
  c.extraIcon = extraIcon;
  c.itemData = itemData;
  c.barReference = barReference;
  InvalidateCell(row, column);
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
  grid_.At(row_, column_).barReference = 0;
}

const Variant& ListGrid::CellValue(int row, int column) const {
  const GridCell& c = At(row, column);
  return c.value ? *c.value : EmptyVariant();
}

void ListGrid::SetCellValue(int row, int column, Variant value) {
  GridCell& c = Grow(row, column);
  if (c.value) *c.value = std::move(value);
  else c.value = std::make_unique<Variant>(std::move(value));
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

const gfx::Font* ListGrid::CellFont(int row, int column) const { return At(row, column).font.get(); }

void ListGrid::SetCellFont(int row, int column, const gfx::Font* font) {
  GridCell& c = Grow(row, column);
  c.font = font ? std::make_shared<const gfx::Font>(*font) : nullptr;
  InvalidateCell(row, column);
}

bool ListGrid::CellSelected(int row, int column) const { return At(row, column).selected; }

void ListGrid::SetCellSelected(int row, int column, bool on) {
  GridCell& c = At(row, column);
  if (c.selected == on) return;
  c.selected = on;
  InvalidateCell(row, column);
}

bool ListGrid::CellHasBar(int row, int column) const {
  if (row < 1 || row > Rows() || column < 1 || column > Columns()) return false;
  return At(row, column).barPainted;
}

void ListGrid::CellBarRect(int row, int column, float& rightEdge, gfx::Color& color) const {
  if (row < 1 || row > Rows() || column < 1 || column > Columns()) return;
  const GridCell& c = At(row, column);
  rightEdge = c.barRight;
  color = c.barColor;
}

// --- selection -----------------------------------------------------------------

void ListGrid::SelectCell(int row, int column, bool on) {
  if (!rowMode_) return SetCellSelected(row, column, on);
  for (int c = 1; c <= Columns(); ++c) SetCellSelected(row, c, on);
}

bool ListGrid::ClearSelection() {
  bool changed = false;
  for (size_t r = 0; r < rows_.size(); ++r)
    for (size_t c = 0; c < columns_.size(); ++c)
      if (rows_[r].cells[c].selected) {
        SetCellSelected(static_cast<int>(r) + 1, static_cast<int>(c) + 1, false);
        changed = true;
      }
  return changed;
}

void ListGrid::SetCurrent(int row, int column) {
  if (currentRow_ == row && currentCol_ == column) return;
  // The focus rectangle moves with the current cell.
  if (HasFocus() && currentRow_ > 0 && currentRow_ <= Rows()) InvalidateRow(currentRow_);
  currentRow_ = row;
  currentCol_ = column;
  if (HasFocus() && row > 0) InvalidateRow(row);
}

int ListGrid::SelectedRowCount() const {
  int n = 0;
  for (int r = 1; r <= Rows(); ++r) n += IsSelected(r) ? 1 : 0;
  return n;
}

bool ListGrid::IsSelected(int row) const {
  const Row& r = rows_[RowSlot(row)];
  return std::any_of(r.cells.begin(), r.cells.end(), [](const GridCell& c) { return c.selected; });
}

namespace {
// A snapshot of what SelectionChange reports a change of: the selection flags and the current cell.
struct SelectionState {
  std::vector<bool> flags;
  int row = 0, column = 0;
  bool operator==(const SelectionState&) const = default;
};
}  // namespace

void ListGrid::SetSelectedRow(int row) {
  if (row == 0) {
    ClearSelection();
    SetCurrent(0, currentCol_);
    return;
  }
  RowSlot(row);
  if (Columns() == 0) return;
  const int column = currentCol_ > 0 ? currentCol_ : IndexColumn(1);
  bool changed = currentRow_ != row || currentCol_ != column;
  if (!multiSelect_) {
    for (int r = 1; r <= Rows(); ++r)
      for (int c = 1; c <= Columns(); ++c) {
        const bool keep = r == row && (rowMode_ || c == column);
        if (!keep && At(r, c).selected) {
          SetCellSelected(r, c, false);
          changed = true;
        }
      }
  }
  for (int c = 1; c <= Columns(); ++c)
    if ((rowMode_ || c == column) && !At(row, c).selected) {
      SetCellSelected(row, c, true);
      changed = true;
    }
  SetCurrent(row, column);
  anchorRow_ = row;
  if (changed) SelectionChange.Raise(row, column);
}

void ListGrid::SetSelectedCol(int column) {
  if (column != 0) ColumnSlot(column);
  currentCol_ = column;
  if (currentRow_ > 0 && column > 0) SetSelectedRow(currentRow_);
}

void ListGrid::PersonSelects(int row, int column, int shift) {
  if (column == 0) column = currentCol_ > 0 ? currentCol_ : IndexColumn(1);
  if (column <= 0) return;
  auto state = [this] {
    SelectionState s{{}, currentRow_, currentCol_};
    for (const Row& r : rows_)
      for (const GridCell& c : r.cells) s.flags.push_back(c.selected);
    return s;
  };
  const SelectionState before = state();
  const bool wasSelected = rowMode_ ? IsSelected(row) : At(row, column).selected;
  if (multiSelect_ && (shift & vbCtrlMask)) {
    SelectCell(row, column, !wasSelected);
    anchorRow_ = row;
  } else if (multiSelect_ && (shift & vbShiftMask) && anchorRow_ > 0) {
    ClearSelection();
    for (int r = std::min(anchorRow_, row); r <= std::max(anchorRow_, row); ++r) SelectCell(r, column, true);
  } else if (toggleSelect_ && wasSelected) {
    if (!multiSelect_) ClearSelection();
    SelectCell(row, column, false);
    anchorRow_ = row;
  } else {
    ClearSelection();
    SelectCell(row, column, true);
    anchorRow_ = row;
  }
  SetCurrent(row, column);
  EnsureVisible(row, column);
  if (!(state() == before)) SelectionChange.Raise(row, column);
}

void ListGrid::MoveCurrent(int row, int column, int shift) {
  // Keys select as a plain click does; Shift extends a multiple selection, Ctrl only moves.
  if (multiSelect_ && (shift & vbCtrlMask)) {
    SetCurrent(row, column);
    EnsureVisible(row, column);
    return;
  }
  const bool toggle = toggleSelect_;
  toggleSelect_ = false;
  PersonSelects(row, column, shift & vbShiftMask);
  toggleSelect_ = toggle;
}

void ListGrid::KeyDownAction(int keyCode, int shift) {
  if (Rows() == 0 || Columns() == 0) return;
  int row = currentRow_, column = currentCol_ > 0 ? currentCol_ : IndexColumn(1);
  const int page = std::max(1, EstimatedVisibleRows() - 1);
  const int pos = ColumnOrder(column);
  auto visibleAt = [this](int p, int step) {
    for (; p >= 1 && p <= Columns(); p += step)
      if (ColumnVisible(IndexColumn(p))) return IndexColumn(p);
    return 0;
  };
  switch (keyCode) {
    case vbKeyDown: row = row + 1; break;
    case vbKeyUp: row = row <= 1 ? 1 : row - 1; break;
    case vbKeyHome: row = 1; break;
    case vbKeyEnd: row = Rows(); break;
    case vbKeyPageDown: row += page; break;
    case vbKeyPageUp: row -= page; break;
    case vbKeyLeft:
    case vbKeyRight: {
      if (rowMode_) return;
      const int next = visibleAt(pos + (keyCode == vbKeyRight ? 1 : -1), keyCode == vbKeyRight ? 1 : -1);
      if (next == 0) return;
      column = next;
      if (row == 0) row = 1;
      break;
    }
    default: return;
  }
  MoveCurrent(std::clamp(row, 1, Rows()), column, shift);
}

// --- scrolling -----------------------------------------------------------------

int ListGrid::VertScrollMax() const {
  const auto& tops = RowTops();
  const int areaHeight = RowsArea().Height();
  const int max = std::max(0, tops.back() - areaHeight);
  if (!rowScrolling_ || max == 0) return max;
  // Whole rows: the first row top from which the rest fits.
  return *std::lower_bound(tops.begin(), tops.end(), max);
}

void ListGrid::SetVertScrollValue(int px) {
  int v = std::clamp(px, 0, VertScrollMax());
  if (rowScrolling_ && v > 0) {
    const auto& tops = RowTops();
    v = *(std::upper_bound(tops.begin(), tops.end(), v) - 1);
  }
  if (v == vertScroll_) return;
  vertScroll_ = v;
  ScrollChanged(true);
}

void ListGrid::SetHorzScrollValue(int px) {
  const int max = std::max(0, TotalColumnsWidth() - RowsArea().Width());
  const int v = std::clamp(px, 0, max);
  if (v == horzScroll_) return;
  horzScroll_ = v;
  ScrollChanged(false);
}

void ListGrid::ScrollChanged(bool vertical) {
  if (redraw_) {
    // The rows area and the bar; the header too when the columns moved.
    gfx::Rect r = RowsArea();
    r = vertical ? gfx::Rect{0, r.Top, PixelWidth(), r.Bottom} : gfx::Rect{0, 0, PixelWidth(), PixelHeight()};
    Invalidate(r);
  }
  if (vertical) VertScroll.Raise();
}

void ListGrid::ClampScroll() {
  if (vertScroll_ > VertScrollMax()) SetVertScrollValue(vertScroll_);
  const int hmax = std::max(0, TotalColumnsWidth() - RowsArea().Width());
  if (horzScroll_ > hmax) SetHorzScrollValue(horzScroll_);
}

int ListGrid::RowFirstDisplayed() const {
  if (rows_.empty() || RowsArea().IsEmpty()) return 0;
  return RowAtPixel(RowsArea().Top);
}

int ListGrid::RowLastDisplayed() const {
  const gfx::Rect area = RowsArea();
  if (rows_.empty() || area.IsEmpty()) return 0;
  const int last = RowAtPixel(area.Bottom - 1);
  return last > 0 ? last : Rows();
}

int ListGrid::ColumnFirstDisplayed() const {
  int left = 0;
  for (size_t s : order_) {
    if (!columns_[s].visible) continue;
    if (left + columns_[s].width > horzScroll_) return static_cast<int>(s) + 1;
    left += columns_[s].width;
  }
  return 0;
}

int ListGrid::EstimatedVisibleRows() const {
  const int h = RowsArea().Height();
  return h <= 0 ? 0 : (h + defaultRowHeight_ - 1) / defaultRowHeight_;
}

void ListGrid::EnsureVisible(int row, int column, int toTop) {
  const size_t slot = RowSlot(row);
  const auto& tops = RowTops();
  const int top = tops[slot], bottom = tops[slot + 1];
  const int areaHeight = RowsArea().Height();
  if (toTop != 0 || top < vertScroll_) {
    SetVertScrollValue(top);
  } else if (bottom > vertScroll_ + areaHeight) {
    int v = bottom - areaHeight;
    if (rowScrolling_) v = *std::lower_bound(tops.begin(), tops.end(), v);
    SetVertScrollValue(v);
  }
  if (column <= 0) return;
  const size_t c = ColumnSlot(column);
  if (!columns_[c].visible) return;
  const int left = ColumnLeft(c), right = left + columns_[c].width;
  const int areaWidth = RowsArea().Width();
  if (left < horzScroll_) SetHorzScrollValue(left);
  else if (right > horzScroll_ + areaWidth) SetHorzScrollValue(std::min(left, right - areaWidth));
}

// --- sorting -------------------------------------------------------------------

namespace {
// One level's keys for every row, worked out once before the rows are compared.
struct LevelKeys {
  bool descending = false;
  bool numeric = false;
  std::vector<double> numbers;
  std::vector<std::string> folded;           // case-insensitive text
  std::vector<const std::string*> texts;     // case-sensitive text
  int Compare(size_t a, size_t b) const {
    if (numeric) return numbers[a] < numbers[b] ? -1 : (numbers[b] < numbers[a] ? 1 : 0);
    const std::string& x = folded.empty() ? *texts[a] : folded[a];
    const std::string& y = folded.empty() ? *texts[b] : folded[b];
    return x.compare(y);
  }
};

double DateKey(const Variant& value, const std::string& text) {
  // A cell without a value sorts by its text read as a date; what is no date comes first.
  try {
    if (!value.IsEmpty()) return CDate(value).serial;
    if (!text.empty()) return CDate(Variant(text)).serial;
  } catch (const Error&) {
  }
  return -HUGE_VAL;
}
}  // namespace

void ListGrid::Sort() {
  std::vector<LevelKeys> keys;
  const size_t n = rows_.size();
  for (const GridSortObject::Level& level : sort_.Levels()) {
    if (level.column < 1 || level.column > Columns()) continue;
    const size_t c = static_cast<size_t>(level.column - 1);
    LevelKeys k;
    k.descending = level.order == ecgSortDescending;
    k.numeric = level.type == ecgSortNumeric || level.type == ecgSortDate || level.type == ecgSortIcon;
    if (k.numeric) k.numbers.resize(n);
    else k.texts.resize(n);
    if (level.type == ecgSortString) k.folded.resize(n);
    for (size_t r = 0; r < n; ++r) {
      const GridCell& cell = rows_[r].cells[c];
      switch (level.type) {
        case ecgSortNumeric: k.numbers[r] = Val(cell.text); break;
        case ecgSortDate: k.numbers[r] = DateKey(cell.value ? *cell.value : EmptyVariant(), cell.text); break;
        case ecgSortIcon: k.numbers[r] = cell.icon; break;
        case ecgSortString: k.folded[r] = FoldCase(cell.text); break;
        default: k.texts[r] = &cell.text; break;
      }
    }
    keys.push_back(std::move(k));
  }
  if (!keys.empty() && n > 1) {
    std::vector<size_t> perm(n);
    std::iota(perm.begin(), perm.end(), size_t{0});
    std::stable_sort(perm.begin(), perm.end(), [&keys](size_t a, size_t b) {
      for (const LevelKeys& k : keys) {
        const int c = k.Compare(a, b);
        if (c != 0) return k.descending ? c > 0 : c < 0;
      }
      return false;
    });
    std::vector<Row> sorted;
    sorted.reserve(n);
    std::vector<int> newRow(n);
    for (size_t i = 0; i < n; ++i) {
      sorted.push_back(std::move(rows_[perm[i]]));
      newRow[perm[i]] = static_cast<int>(i) + 1;
    }
    rows_ = std::move(sorted);
    if (currentRow_ > 0) currentRow_ = newRow[static_cast<size_t>(currentRow_ - 1)];
    if (anchorRow_ > 0) anchorRow_ = newRow[static_cast<size_t>(anchorRow_ - 1)];
    TopsChangedFrom(0);
    InvalidateAll();
  }
  Sorted.Raise();
}

// --- the person's mouse and keys -------------------------------------------------

float ListGrid::ScaleFromPixelsY(int py) const { return static_cast<float>((py - HeaderPixels()) * kTwipsPerPixel); }

int ListGrid::PixelsFromScaleY(float y) const {
  return HeaderPixels() + static_cast<int>(std::lround(y / kTwipsPerPixel));
}

int ListGrid::DividerAt(int x) const {
  int right = -horzScroll_;
  int found = -1;
  for (size_t s : order_) {
    if (!columns_[s].visible) continue;
    right += columns_[s].width;
    if (x >= right - kDividerReach && x <= right + kDividerReach) found = static_cast<int>(s);
  }
  return found;
}

void ListGrid::HeaderPress(int x, int /*shift*/) {
  const int divider = DividerAt(x);
  pressX_ = x;
  movedHeader_ = false;
  if (divider >= 0 && !columns_[static_cast<size_t>(divider)].fixedWidth) {
    sizeColumn_ = divider;
    sizeStartWidth_ = columns_[static_cast<size_t>(divider)].width;
    return;
  }
  pressColumn_ = ColumnAtPixel(x) - 1;
}

void ListGrid::HeaderRelease(int x, int shift) {
  if (sizeColumn_ >= 0) {
    const int column = sizeColumn_ + 1;
    sizeColumn_ = -1;
    const int width = ColumnWidth(column);
    if (width == sizeStartWidth_) return;
    bool cancel = false;
    ColumnWidthChanged.Raise(column, width, cancel);
    if (cancel) SetColumnWidth(column, sizeStartWidth_);
    return;
  }
  if (pressColumn_ < 0) return;
  const int column = pressColumn_ + 1;
  pressColumn_ = -1;
  if (movedHeader_) {
    // Dropped on another header: the column takes that one's display position.
    const int target = ColumnAtPixel(std::clamp(x, 0, std::max(0, RowsArea().Right - 1)));
    if (target <= 0 || target == column) return;
    SetColumnOrder(column, ColumnOrder(target));
    ColumnOrderChanged.Raise();
    return;
  }
  if (columnSelect_) {
    if (shift & vbCtrlMask) {
      SetColumnSelected(column, !ColumnSelected(column));
    } else {
      for (int c = 1; c <= Columns(); ++c) SetColumnSelected(c, c == column);
    }
  }
  ColumnClick.Raise(column);
}

void ListGrid::ScrollBarPress(int x, int y) {
  const gfx::Rect area = RowsArea();
  if (x >= area.Right && ShowsVScroll() && y >= HeaderPixels() && y < area.Bottom) {
    const int step = defaultRowHeight_;
    if (y < area.Top + kScrollBar) SetVertScrollValue(vertScroll_ - step);
    else if (y >= area.Bottom - kScrollBar) SetVertScrollValue(vertScroll_ + step);
    else {
      const int total = std::max(1, TotalRowsHeight());
      const int track = std::max(1, area.Height() - 2 * kScrollBar);
      const int thumbTop = area.Top + kScrollBar + (track * vertScroll_) / total;
      SetVertScrollValue(vertScroll_ + (y < thumbTop ? -area.Height() : area.Height()));
    }
  } else if (y >= area.Bottom && ShowsHScroll()) {
    SetHorzScrollValue(horzScroll_ + (x < area.Width() / 2 ? -area.Width() / 2 : area.Width() / 2));
  }
}

LResult ListGrid::WindowMessage(uint32_t m, WParam wParam, LParam lParam) {
  const int px = LowWordSigned(lParam);
  const int py = HighWordSigned(lParam);
  switch (m) {
    case msg::WM_LBUTTONDOWN:
    case msg::WM_RBUTTONDOWN: {
      const LResult r = Control::WindowMessage(m, wParam, lParam);
      const bool left = m == msg::WM_LBUTTONDOWN;
      // A Validate that kept the focus elsewhere ends the press.
      if (left && !HasFocus()) return r;
      bool doDefault = true;
      MouseDown.Raise(left ? vbLeftButton : vbRightButton, ShiftOf(wParam), ScaleFromPixelsX(px),
                      ScaleFromPixelsY(py), doDefault);
      if (!doDefault || !left) return r;
      const gfx::Rect area = RowsArea();
      if (px >= area.Right || py >= area.Bottom) ScrollBarPress(px, py);
      else if (py < HeaderPixels()) HeaderPress(px, ShiftOf(wParam));
      else if (const int row = RowAtPixel(py); row > 0) PersonSelects(row, ColumnAtPixel(px), ShiftOf(wParam));
      return r;
    }
    case msg::WM_MOUSEMOVE:
      if (sizeColumn_ < 0 && pressColumn_ < 0) break;
      // A header drag: the column is sized or carried; no drag and drop starts from it.
      MouseMove.Raise(ButtonsHeld(wParam), ShiftOf(wParam), ScaleFromPixelsX(px), ScaleFromPixelsY(py));
      if (sizeColumn_ >= 0) SetColumnWidth(sizeColumn_ + 1, std::max(0, sizeStartWidth_ + px - pressX_));
      else if (std::abs(px - pressX_) >= kMoveThreshold) movedHeader_ = true;
      return 0;
    case msg::WM_LBUTTONUP:
      HeaderRelease(px, ShiftOf(wParam));
      break;
    case msg::WM_RBUTTONUP: {
      const LResult r = Control::WindowMessage(m, wParam, lParam);
      if (header_ && py >= 0 && py < headerHeight_ && px >= 0 && px < PixelWidth())
        HeaderRightClick.Raise(static_cast<float>(px * kTwipsPerPixel), static_cast<float>(py * kTwipsPerPixel));
      return r;
    }
    case msg::WM_LBUTTONDBLCLK:
      doubleX_ = px;  // UserDoubleClicked acts on the point
      doubleY_ = py;
      break;
    case msg::WM_MOUSEWHEEL: {
      const int notches = HighWordSigned(static_cast<intptr_t>(wParam)) / 120;
      SetVertScrollValue(vertScroll_ - notches * 3 * defaultRowHeight_);
      return 0;
    }
    default:
      break;
  }
  return Control::WindowMessage(m, wParam, lParam);
}

void ListGrid::UserDoubleClicked() {
  const int x = doubleX_, y = doubleY_;
  if (y < HeaderPixels()) {
    // On a divider the column fits its contents.
    const int divider = DividerAt(x);
    if (divider >= 0 && !columns_[static_cast<size_t>(divider)].fixedWidth) AutoWidthColumn(divider + 1);
    return;
  }
  const int row = RowAtPixel(y);
  if (row > 0) DblClick.Raise(row, ColumnAtPixel(x));
}

// --- drawing -------------------------------------------------------------------

void ListGrid::DrawIcon(gfx::DeviceContext& dc, int icon, int x, int y) const {
  if (!images_ || icon < 0 || icon >= images_->ListImages().Count()) return;
  if (const ListImage* image = images_->Find(icon + 1)) image->Draw(dc, x, y);
}

void ListGrid::DrawHeader(gfx::DeviceContext& dc, const gfx::Rect& invalid) {
  const gfx::Rect band{0, 0, PixelWidth(), headerHeight_};
  if (band.Intersect(invalid).IsEmpty()) return;
  flat::Fill(dc, band, gfx::vbButtonFace);
  int x = -horzScroll_;
  for (size_t s : order_) {
    const Column& c = columns_[s];
    if (!c.visible) continue;
    const gfx::Rect r{x, 0, x + c.width, headerHeight_};
    x += c.width;
    if (r.Right <= invalid.Left || r.Left >= invalid.Right || c.width == 0) continue;
    gfx::Rect inner = flat::Edge(dc, r, c.selected ? gfx::EDGE_SUNKEN : gfx::EDGE_RAISED, gfx::BF_RECT);
    if (c.selected) flat::Fill(dc, inner, gfx::vbButtonShadow);
    inner.Left += kTextMargin;
    inner.Right -= kTextMargin;
    if (c.icon >= 0 && images_) {
      const int ih = images_->ImageHeight();
      DrawIcon(dc, c.icon, inner.Left, (headerHeight_ - ih) / 2);
      inner.Left += IconWidth() + kTextMargin;
    }
    if (c.sortOrder != ecgSortNone) {
      const gfx::Rect arrow{inner.Right - kArrowBox, inner.Top, inner.Right, inner.Bottom};
      flat::Arrow(dc, arrow, c.sortOrder == ecgSortAscending ? 1 : 0, gfx::vbButtonShadow);
      inner.Right -= kArrowBox;
    }
    flat::Text(dc, c.header, inner,
               (c.alignment & (gfx::DT_CENTER | gfx::DT_RIGHT)) | gfx::DT_SINGLELINE | gfx::DT_VCENTER |
                   gfx::DT_END_ELLIPSIS,
               Font(), c.selected ? gfx::vbHighlightText : gfx::vbButtonText, true);
  }
}

void ListGrid::DrawCellDefault(gfx::DeviceContext& dc, GridCell& cell, const gfx::Rect& r, bool selected) {
  // The cell's background is its rectangle less a pixel each side (less its indent on the left).
  const gfx::Rect bg{r.Left + 1 + cell.indent, r.Top + 1, r.Right - 1, r.Bottom - 1};
  if (selected) flat::Fill(dc, bg, gfx::vbHighlight);
  else if (cell.back != ecgNoColor) flat::Fill(dc, bg, cell.back);
  const bool numeric = IsNumeric(Variant(cell.text)) && !cell.text.empty();
  if ((cell.barReference == 0 || !numeric) && cell.barPainted) {
    // A cell that no longer shows a bar forgets the one it recorded.
    cell.barPainted = false;
    cell.barRight = 0;
    cell.barColor = 0;
  }
  if (cell.barReference != 0 && numeric && cell.back != ecgNoColor) {
    // The bar: the cell's number as a share of the reference, from the left edge, ending at
    // the cell's edge at most.
    const float share = static_cast<float>(Val(cell.text) * 100.0 / cell.barReference);
    const float length = static_cast<float>(bg.Width()) * share / 100.0f;
    int right = static_cast<int>(RoundHalfEven(static_cast<double>(static_cast<float>(bg.Left + length))));
    right = std::clamp(right, bg.Left, bg.Right);
    if (right > bg.Left) flat::Fill(dc, {bg.Left, bg.Top, right, bg.Bottom}, ecgBarColor);
    cell.barPainted = true;
    cell.barRight = static_cast<float>(right);
    cell.barColor = ecgBarColor;
  }
  int x = bg.Left + kTextMargin;
  for (int icon : {cell.icon, cell.extraIcon}) {
    if (icon < 0 || !images_) continue;
    DrawIcon(dc, icon, x, r.Top + (r.Height() - images_->ImageHeight()) / 2);
    x += IconWidth() + kTextMargin;
  }
  if (cell.text.empty()) return;
  gfx::Rect text{x, bg.Top, bg.Right - kTextMargin, bg.Bottom};
  if (text.IsEmpty()) return;
  const gfx::Font& font = cell.font ? *cell.font : Font();
  if (!(dc.CurrentFont() == font)) dc.SelectFont(font);
  dc.SetTextColor(selected ? gfx::vbHighlightText : (cell.fore != ecgNoColor ? cell.fore : ForeColor()));
  dc.DrawText(cell.text, text, cell.flags | gfx::DT_NOPREFIX);
}

void ListGrid::DrawScrollBars(gfx::DeviceContext& dc) {
  const gfx::Rect area = RowsArea();
  if (ShowsVScroll()) {
    flat::VScrollBar(dc, {area.Right, area.Top, PixelWidth(), area.Bottom}, vertScroll_, area.Height(),
                     TotalRowsHeight());
  }
  if (ShowsHScroll()) {
    const gfx::Rect bar{0, area.Bottom, area.Right, PixelHeight()};
    flat::Fill(dc, bar, gfx::vbScrollBars);
    const gfx::Rect left{bar.Left, bar.Top, bar.Left + kScrollBar, bar.Bottom};
    const gfx::Rect right{bar.Right - kScrollBar, bar.Top, bar.Right, bar.Bottom};
    for (const auto& [box, dir] : {std::pair{left, 2}, std::pair{right, 3}}) {
      flat::Fill(dc, box, gfx::vbButtonFace);
      flat::Frame(dc, box, flat::kFrame);
      flat::Arrow(dc, box, dir, gfx::vbButtonText);
    }
    const int track = std::max(0, right.Left - left.Right);
    const int total = std::max(1, TotalColumnsWidth());
    const int thumb = std::max(8, track * area.Width() / total);
    const int range = std::max(1, total - area.Width());
    const int at = left.Right + (track - thumb) * horzScroll_ / range;
    const gfx::Rect t{at, bar.Top, at + thumb, bar.Bottom};
    flat::Fill(dc, t, gfx::vbButtonFace);
    flat::Frame(dc, t, flat::kFrame);
  }
  if (ShowsVScroll() && ShowsHScroll())
    flat::Fill(dc, {area.Right, area.Bottom, PixelWidth(), PixelHeight()}, gfx::vbButtonFace);
}

void ListGrid::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const gfx::Rect area = RowsArea();
  const gfx::Rect rowsInvalid = area.Intersect(pc.invalid);
  flat::Fill(dc, rowsInvalid, BackColor());
  if (header_) DrawHeader(dc, pc.invalid);
  if (!rowsInvalid.IsEmpty() && !rows_.empty()) {
    gfx::DcGuard keep(dc);
    dc.IntersectClipRect(rowsInvalid);
    dc.SelectFont(Font());
    dc.SetBkMode(gfx::TRANSPARENT);
    // The columns that meet the area, left to right.
    struct Shown {
      size_t slot;
      int left, right;
    };
    std::vector<Shown> shown;
    int x = -horzScroll_;
    for (size_t s : order_) {
      if (!columns_[s].visible) continue;
      const int right = x + columns_[s].width;
      if (right > rowsInvalid.Left && x < rowsInvalid.Right) shown.push_back({s, x, right});
      x += columns_[s].width;
    }
    const int rowsRight = x;
    const auto& tops = RowTops();
    const int offset = area.Top - vertScroll_;
    // The first row that meets the area, then down until one starts below it.
    size_t r = static_cast<size_t>(
        std::upper_bound(tops.begin(), tops.end(), rowsInvalid.Top - offset) - tops.begin() - 1);
    for (; r < rows_.size() && tops[r] + offset < rowsInvalid.Bottom; ++r) {
      const int top = tops[r] + offset, bottom = tops[r + 1] + offset;
      const int row = static_cast<int>(r) + 1;
      Row& data = rows_[r];
      const bool rowSelected =
          std::any_of(data.cells.begin(), data.cells.end(), [](const GridCell& c) { return c.selected; });
      bool skip = false;
      DrawRow.Raise(row, dc, gfx::Rect{-horzScroll_, top, rowsRight, bottom}, rowSelected, skip);
      if (skip) continue;
      for (const Shown& s : shown) {
        GridCell& cell = data.cells[s.slot];
        const gfx::Rect cellRect{s.left, top, s.right, bottom};
        bool skipCell = false;
        DrawCell.Raise(row, static_cast<int>(s.slot) + 1, dc, cellRect, cell.selected, skipCell);
        if (!skipCell) DrawCellDefault(dc, cell, cellRect, cell.selected);
      }
      if (gridLines_) {
        flat::Fill(dc, {rowsInvalid.Left, bottom - 1, std::min(rowsRight, rowsInvalid.Right), bottom}, gridLineColor_);
        for (const Shown& s : shown) flat::Fill(dc, {s.right - 1, top, s.right, bottom}, gridLineColor_);
      }
      if (HasFocus() && row == currentRow_) {
        const int column = currentCol_ > 0 ? currentCol_ : 1;
        if (rowMode_) dc.DrawFocusRect({-horzScroll_, top, rowsRight, bottom});
        else if (column <= Columns()) dc.DrawFocusRect(CellRect(row, column));
      }
    }
  }
  DrawScrollBars(dc);
}

}  // namespace qor::forms
