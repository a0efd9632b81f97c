#include "Platform/Forms/ListGrid.h"

#include <bit>
#include <cmath>
#include <deque>
#include <numeric>
#include <string_view>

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

namespace {
// The mouse buttons held, as MouseMove reports them.
int ButtonsHeld(WParam wParam) {
  return ((wParam & msg::MK_LBUTTON) ? vbLeftButton : 0) | ((wParam & msg::MK_RBUTTON) ? vbRightButton : 0) |
         ((wParam & msg::MK_MBUTTON) ? vbMiddleButton : 0);
}
}  // namespace

// --- selection -----------------------------------------------------------------

void ListGrid::SelectCell(int row, int column, bool on) {
  if (!rowMode_) return SetCellSelected(row, column, on);
  for (int c = 1; c <= Columns(); ++c) SetCellSelected(row, c, on);
}

bool ListGrid::ClearSelection() {
  bool changed = false;
  if (selectedBound_ == 0) return changed;
  for (size_t r = 0; r < rows_.size(); ++r)
    for (size_t c = 0; c < columns_.size(); ++c)
      if (rows_[r].cells[c].selected) {
        SetCellSelected(static_cast<int>(r) + 1, static_cast<int>(c) + 1, false);
        changed = true;
      }
  selectedBound_ = 0;  // every cell is let go now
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
  if (!multiSelect_ && selectedBound_ > 0) {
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
// The sort's keys, worked out once before the rows are compared: for every row, one 64-bit
// word per level whose unsigned order is the level's order (descending levels inverted), so
// that most comparisons are a word or two from one place. A text level's word holds its
// first 7 bytes and its length (8 for "8 or more"); words that tie with a length of 8 are
// told apart by the whole texts, which the level keeps.
class SortKeys {
 public:
  SortKeys(size_t rows, size_t levels) : levels_(levels), words_(rows * levels), texts_(levels) {}

  void SetNumber(size_t row, size_t level, double number, bool descending) {
    // -0 and 0 are the same number, so they must be the same word; a negative number's bits
    // run the wrong way and are inverted, a positive one's go above every negative one.
    const uint64_t bits = std::bit_cast<uint64_t>(number + 0.0);
    const uint64_t word = (bits >> 63) ? ~bits : bits | (uint64_t{1} << 63);
    words_[row * levels_ + level] = descending ? ~word : word;
  }

  // text must outlive the keys.
  void SetText(size_t row, size_t level, std::string_view text, bool descending) {
    uint64_t word = 0;
    const size_t n = std::min<size_t>(text.size(), 7);
    for (size_t i = 0; i < n; ++i) word |= uint64_t{static_cast<unsigned char>(text[i])} << (56 - 8 * i);
    word |= std::min<size_t>(text.size(), 8);
    words_[row * levels_ + level] = descending ? ~word : word;
    Level& l = texts_[level];
    if (l.texts.empty()) {
      l.texts.resize(words_.size() / levels_);
      l.descending = descending;
    }
    l.texts[row] = text;
  }

  // Whether row a goes before row b.
  bool Before(uint32_t a, uint32_t b) const {
    const uint64_t* x = &words_[a * levels_];
    const uint64_t* y = &words_[b * levels_];
    for (size_t l = 0; l < levels_; ++l) {
      if (x[l] != y[l]) return x[l] < y[l];
      if ((x[l] & 0xFF) != (texts_[l].descending ? 0xF7 : 8) || texts_[l].texts.empty()) continue;
      const int c = texts_[l].texts[a].compare(texts_[l].texts[b]);
      if (c != 0) return texts_[l].descending ? c > 0 : c < 0;
    }
    return false;
  }

 private:
  struct Level {
    std::vector<std::string_view> texts;  // empty for a number level
    bool descending = false;
  };
  size_t levels_;
  std::vector<uint64_t> words_;  // row-major: row * levels_ + level
  std::vector<Level> texts_;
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
  struct Used {
    size_t slot;
    int type;
    bool descending;
  };
  std::vector<Used> levels;
  for (const GridSortObject::Level& level : sort_.Levels())
    if (level.column >= 1 && level.column <= Columns())
      levels.push_back({static_cast<size_t>(level.column - 1), level.type, level.order == ecgSortDescending});
  const size_t n = rows_.size();
  if (!levels.empty() && n > 1) {
    SortKeys keys(n, levels.size());
    std::deque<std::string> folded;  // case-ignoring keys of texts not folded already; they stay put
    // Row by row, so that each row's cells are fetched once for all the levels.
    for (size_t r = 0; r < n; ++r) {
      const std::vector<GridCell>& cells = rows_[r].cells;
      for (size_t l = 0; l < levels.size(); ++l) {
        const Used& level = levels[l];
        const GridCell& cell = cells[level.slot];
        switch (level.type) {
          case ecgSortNumeric: keys.SetNumber(r, l, Val(cell.text), level.descending); break;
          case ecgSortDate: keys.SetNumber(r, l, DateKey(cell.Value(), cell.text), level.descending); break;
          case ecgSortIcon: keys.SetNumber(r, l, cell.icon, level.descending); break;
          case ecgSortString:
            if (IsFolded(cell.text)) {
              keys.SetText(r, l, cell.text, level.descending);
            } else {
              folded.push_back(FoldCase(cell.text));
              keys.SetText(r, l, folded.back(), level.descending);
            }
            break;
          default: keys.SetText(r, l, cell.text, level.descending); break;
        }
      }
    }
    std::vector<uint32_t> perm(n);
    std::iota(perm.begin(), perm.end(), uint32_t{0});
    std::stable_sort(perm.begin(), perm.end(), [&keys](uint32_t a, uint32_t b) { return keys.Before(a, b); });
    std::vector<int> newRow(n);
    for (size_t i = 0; i < n; ++i) newRow[perm[i]] = static_cast<int>(i) + 1;
    // Each row moves once, along the cycles of the permutation, with no second table of rows.
    for (size_t i = 0; i < n; ++i) {
      if (perm[i] == i) continue;
      Row held = std::move(rows_[i]);
      size_t j = i;
      for (size_t from = perm[j]; from != i; from = perm[j]) {
        rows_[j] = std::move(rows_[from]);
        perm[j] = static_cast<uint32_t>(j);
        j = from;
      }
      rows_[j] = std::move(held);
      perm[j] = static_cast<uint32_t>(j);
    }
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

gfx::Rect ListGrid::ScrollBarRect(bool vertical) const {
  const gfx::Rect area = RowsArea();
  if (vertical) return ShowsVScroll() ? gfx::Rect{area.Right, area.Top, PixelWidth(), area.Bottom} : gfx::Rect{};
  return ShowsHScroll() ? gfx::Rect{0, area.Bottom, area.Right, PixelHeight()} : gfx::Rect{};
}

gfx::Rect ListGrid::ThumbRect(bool vertical, int value) const {
  const gfx::Rect bar = ScrollBarRect(vertical), area = RowsArea();
  if (bar.IsEmpty()) return {};
  return vertical ? flat::ScrollThumb(bar, kScrollBar, value, area.Height(), TotalRowsHeight(), true)
                  : flat::ScrollThumb(bar, kScrollBar, value, area.Width(), TotalColumnsWidth(), false);
}

void ListGrid::StepRows(int delta) {
  if (!rowScrolling_) return SetVertScrollValue(vertScroll_ + delta * defaultRowHeight_);
  // A row at a time: the value stands at a row's top, which a step of the default height
  // would not leave when the rows are taller.
  const auto& tops = RowTops();
  const auto at = std::upper_bound(tops.begin(), tops.end(), vertScroll_) - 1;
  const auto to = std::clamp<std::ptrdiff_t>(at - tops.begin() + delta, 0, static_cast<std::ptrdiff_t>(tops.size()) - 1);
  SetVertScrollValue(tops[static_cast<size_t>(to)]);
}

void ListGrid::ScrollBarPress(int x, int y) {
  const gfx::Rect area = RowsArea();
  for (const bool vertical : {true, false}) {
    const gfx::Rect bar = ScrollBarRect(vertical), thumb = ThumbRect(vertical, vertical ? vertScroll_ : horzScroll_);
    if (!bar.Contains(x, y)) continue;
    if (thumb.Contains(x, y)) {
      thumbVertical_ = vertical;
      thumbGrab_ = vertical ? y - thumb.Top : x - thumb.Left;
    } else if (!vertical) {
      SetHorzScrollValue(horzScroll_ + (x < area.Width() / 2 ? -area.Width() / 2 : area.Width() / 2));
    } else if (y < bar.Top + kScrollBar || y >= bar.Bottom - kScrollBar) {
      StepRows(y < bar.Top + kScrollBar ? -1 : 1);
    } else {
      SetVertScrollValue(vertScroll_ + (y < thumb.Top ? -area.Height() : area.Height()));
    }
    return;
  }
}

void ListGrid::ThumbDrag(int x, int y) {
  // The thumb's start follows the pointer; the value is the nearest one to that place.
  const gfx::Rect area = RowsArea();
  if (thumbVertical_) {
    SetVertScrollValue(flat::ScrollFirstAt(ScrollBarRect(true), kScrollBar, y - thumbGrab_, area.Height(),
                                           TotalRowsHeight(), true));
  } else {
    SetHorzScrollValue(flat::ScrollFirstAt(ScrollBarRect(false), kScrollBar, x - thumbGrab_, area.Width(),
                                           TotalColumnsWidth(), false));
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
      thumbGrab_ = -1;
      if (px >= area.Right || py >= area.Bottom) ScrollBarPress(px, py);
      else if (py < HeaderPixels()) HeaderPress(px, ShiftOf(wParam));
      else if (const int row = RowAtPixel(py); row > 0) PersonSelects(row, ColumnAtPixel(px), ShiftOf(wParam));
      return r;
    }
    case msg::WM_MOUSEMOVE:
      if (thumbGrab_ >= 0 && (wParam & msg::MK_LBUTTON)) {
        // A thumb drag: the grid scrolls; no drag and drop starts from it.
        MouseMove.Raise(ButtonsHeld(wParam), ShiftOf(wParam), ScaleFromPixelsX(px), ScaleFromPixelsY(py));
        ThumbDrag(px, py);
        return 0;
      }
      if (sizeColumn_ < 0 && pressColumn_ < 0) break;
      // A header drag: the column is sized or carried; no drag and drop starts from it.
      MouseMove.Raise(ButtonsHeld(wParam), ShiftOf(wParam), ScaleFromPixelsX(px), ScaleFromPixelsY(py));
      if (sizeColumn_ >= 0) SetColumnWidth(sizeColumn_ + 1, std::max(0, sizeStartWidth_ + px - pressX_));
      else if (std::abs(px - pressX_) >= kMoveThreshold) movedHeader_ = true;
      return 0;
    case msg::WM_LBUTTONUP:
      thumbGrab_ = -1;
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
      const int notches = HighWordSigned(static_cast<intptr_t>(wParam)) / msg::WHEEL_DELTA;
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
}  // namespace qor::forms
