// FlexGrid's layout: where each row and column stands in the window, what of them shows, and
// how the grid scrolls to show a cell.
#include "Platform/Forms/FlexGrid.h"

#include <algorithm>

#include "Platform/Forms/Internal/ControlMetrics.h"

namespace qor::forms {

// --- geometry ----------------------------------------------------------------------------

bool FlexGrid::ShowsVScroll() const {
  if (!(scrollBars_ & flexScrollBarVertical)) return false;
  int total = 0;
  const int room = PixelHeight() - 2 * kBorder;
  for (int r = 0; r < Rows() && total <= room; ++r) total += RowPixels(r);
  if (total > room) return true;
  // A horizontal bar takes room from the rows.
  if (!(scrollBars_ & flexScrollBarHorizontal)) return false;
  int width = 0;
  for (int c = 0; c < Cols(); ++c) width += ColPixels(c);
  return width > PixelWidth() - 2 * kBorder && total > room - kScrollBar;
}

bool FlexGrid::ShowsHScroll() const {
  if (!(scrollBars_ & flexScrollBarHorizontal)) return false;
  int width = 0;
  for (int c = 0; c < Cols(); ++c) width += ColPixels(c);
  return width > PixelWidth() - 2 * kBorder - (ShowsVScroll() ? kScrollBar : 0);
}

gfx::Rect FlexGrid::CellArea() const {
  return {kBorder, kBorder, std::max(kBorder, PixelWidth() - kBorder - (ShowsVScroll() ? kScrollBar : 0)),
          std::max(kBorder, PixelHeight() - kBorder - (ShowsHScroll() ? kScrollBar : 0))};
}

int FlexGrid::ColX(int col) const {
  const gfx::Rect a = CellArea();
  int x = a.Left;
  if (col < fixedCols_) {
    for (int c = 0; c < col; ++c) x += ColPixels(c);
    return x;
  }
  if (col < leftCol_) return kHidden;
  for (int c = 0; c < fixedCols_; ++c) x += ColPixels(c);
  for (int c = leftCol_; c < col; ++c) {
    x += ColPixels(c);
    if (x >= a.Right) return kHidden;
  }
  return x < a.Right ? x : kHidden;
}

int FlexGrid::RowY(int row) const {
  const gfx::Rect a = CellArea();
  int y = a.Top;
  if (row < fixedRows_) {
    for (int r = 0; r < row; ++r) y += RowPixels(r);
    return y;
  }
  if (row < topRow_) return kHidden;
  for (int r = 0; r < fixedRows_; ++r) y += RowPixels(r);
  for (int r = topRow_; r < row; ++r) {
    y += RowPixels(r);
    if (y >= a.Bottom) return kHidden;
  }
  return y < a.Bottom ? y : kHidden;
}

std::vector<int> FlexGrid::ShownScrollingRows() const {
  const gfx::Rect a = CellArea();
  int y = a.Top;
  for (int r = 0; r < fixedRows_; ++r) y += RowPixels(r);
  std::vector<int> out;
  for (int r = topRow_; r < Rows() && y < a.Bottom; ++r) {
    out.push_back(r);
    y += RowPixels(r);
  }
  return out;
}

std::vector<int> FlexGrid::ShownScrollingCols() const {
  const gfx::Rect a = CellArea();
  int x = a.Left;
  for (int c = 0; c < fixedCols_; ++c) x += ColPixels(c);
  std::vector<int> out;
  for (int c = leftCol_; c < Cols() && x < a.Right; ++c) {
    out.push_back(c);
    x += ColPixels(c);
  }
  return out;
}

gfx::Rect FlexGrid::BlockRect(const Range& b) const {
  if (b.row1 < 0 || b.col1 < 0 || b.row2 >= Rows() || b.col2 >= Cols()) return {};
  const gfx::Rect a = CellArea();
  gfx::Rect out{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int c = b.col1; c <= b.col2; ++c) {
    const int x = ColX(c);
    if (x == kHidden) {
      if (c >= leftCol_) break;
      continue;
    }
    out.Left = std::min(out.Left, x);
    out.Right = std::max(out.Right, std::min(a.Right, x + ColPixels(c)));
  }
  for (int r = b.row1; r <= b.row2; ++r) {
    if (r >= fixedRows_ && r < topRow_) r = topRow_;
    if (r > b.row2) break;
    const int y = RowY(r);
    if (y == kHidden) break;
    out.Top = std::min(out.Top, y);
    out.Bottom = std::max(out.Bottom, std::min(a.Bottom, y + RowPixels(r)));
  }
  return out.IsEmpty() ? gfx::Rect{} : out;
}

int FlexGrid::ColPos(int col) const {
  CheckColIndex(col, "ColPos");
  const int x = ColX(col);
  return x == kHidden ? 0 : (x - kBorder) * kTwipsPerPixel;
}

int FlexGrid::RowPos(int row) const {
  CheckRowIndex(row, "RowPos");
  const int y = RowY(row);
  return y == kHidden ? 0 : (y - kBorder) * kTwipsPerPixel;
}

bool FlexGrid::RowIsVisible(int row) const {
  CheckRowIndex(row, "RowIsVisible");
  return RowY(row) != kHidden && RowPixels(row) > 0;
}

bool FlexGrid::ColIsVisible(int col) const {
  CheckColIndex(col, "ColIsVisible");
  return ColX(col) != kHidden && ColPixels(col) > 0;
}

// --- scrolling -------------------------------------------------------------------------

int FlexGrid::MaxTopRow() const {
  const gfx::Rect a = CellArea();
  int room = a.Height();
  for (int r = 0; r < fixedRows_; ++r) room -= RowPixels(r);
  int top = Rows();
  while (top > fixedRows_ && room - RowPixels(top - 1) >= 0) room -= RowPixels(--top);
  return std::max(fixedRows_, std::min(top, Rows() - 1));
}

int FlexGrid::MaxLeftCol() const {
  const gfx::Rect a = CellArea();
  int room = a.Width();
  for (int c = 0; c < fixedCols_; ++c) room -= ColPixels(c);
  int left = Cols();
  while (left > fixedCols_ && room - ColPixels(left - 1) >= 0) room -= ColPixels(--left);
  return std::max(fixedCols_, std::min(left, Cols() - 1));
}

void FlexGrid::ClampScroll() {
  // With drawing off the scroll range waits until drawing is switched on, so building a grid
  // row by row does not measure every row each time; the top row and left column only stay
  // inside the grid meanwhile.
  if (!redraw_) {
    rowsPending_ = true;
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, Rows() - 1));
    leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, Cols() - 1));
    return;
  }
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, MaxTopRow()));
  leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, MaxLeftCol()));
}

void FlexGrid::ScrollTo(int top, int left) {
  top = std::clamp(top, fixedRows_, std::max(fixedRows_, MaxTopRow()));
  left = std::clamp(left, fixedCols_, std::max(fixedCols_, MaxLeftCol()));
  if (top == topRow_ && left == leftCol_) return;
  topRow_ = top;
  leftCol_ = left;
  MarkAll();
  Scroll.Raise();
}

void FlexGrid::SetTopRow(int row) {
  CheckRow(row, "TopRow");
  ScrollTo(row, leftCol_);
}

void FlexGrid::SetLeftCol(int col) {
  CheckCol(col, "LeftCol");
  ScrollTo(topRow_, col);
}

void FlexGrid::EnsureVisible(int row, int col) {
  const gfx::Rect a = CellArea();
  int top = topRow_, left = leftCol_;
  if (row >= fixedRows_ && row < Rows()) {
    const int y = RowY(row);
    if (row < top) {
      top = row;
    } else if (y == kHidden || y + RowPixels(row) > a.Bottom) {
      // The highest top that still shows the whole row at the bottom.
      int room = a.Height() - RowPixels(row);
      for (int r = 0; r < fixedRows_; ++r) room -= RowPixels(r);
      top = row;
      while (top - 1 >= fixedRows_ && room - RowPixels(top - 1) >= 0) room -= RowPixels(--top);
    }
  }
  if (col >= fixedCols_ && col < Cols()) {
    const int x = ColX(col);
    if (col < left) {
      left = col;
    } else if (x == kHidden || x + ColPixels(col) > a.Right) {
      int room = a.Width() - ColPixels(col);
      for (int c = 0; c < fixedCols_; ++c) room -= ColPixels(c);
      left = col;
      while (left - 1 >= fixedCols_ && room - ColPixels(left - 1) >= 0) room -= ColPixels(--left);
    }
  }
  ScrollTo(top, left);
}

}  // namespace qor::forms
