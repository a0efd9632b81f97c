// FlexGrid's input: what lies under a point, a person's press, the wheel and the keys, through
// the one input routing.
#include "Platform/Forms/FlexGrid.h"

#include <algorithm>
#include <cmath>

#include "Platform/Forms/Internal/ControlMetrics.h"

namespace qor::forms {

// --- the mouse and keys ------------------------------------------------------------------

bool FlexGrid::CellAt(float x, float y, int& row, int& col) const {
  const int px = static_cast<int>(std::floor(x / kTwipsPerPixel));
  const int py = static_cast<int>(std::floor(y / kTwipsPerPixel));
  const gfx::Rect a = CellArea();
  if (!a.Contains(px, py)) return false;
  row = col = -1;
  for (int r = 0; r < Rows(); ++r) {
    if (r >= fixedRows_ && r < topRow_) r = topRow_;
    if (r >= Rows()) break;
    const int top = RowY(r);
    if (top == kHidden) break;
    if (py >= top && py < top + RowPixels(r)) {
      row = r;
      break;
    }
  }
  for (int c = 0; c < Cols(); ++c) {
    if (c >= fixedCols_ && c < leftCol_) c = leftCol_;
    if (c >= Cols()) break;
    const int left = ColX(c);
    if (left == kHidden) break;
    if (px >= left && px < left + ColPixels(c)) {
      col = c;
      break;
    }
  }
  return row >= 0 && col >= 0;
}

bool FlexGrid::CellCentre(int row, int col, float& x, float& y) const {
  const gfx::Rect r = BlockRect({row, col, row, col});
  if (r.IsEmpty()) return false;
  x = static_cast<float>((r.Left + r.Right) / 2 * kTwipsPerPixel);
  y = static_cast<float>((r.Top + r.Bottom) / 2 * kTwipsPerPixel);
  return true;
}

void FlexGrid::PersonPressed(int px, int py, int shift, bool moving) {
  const gfx::Rect a = CellArea();
  // The scroll bars: arrows by one row or column, the track's halves by a page (rows)
  // or a column.
  if (!moving && ShowsVScroll() && px >= a.Right && py < a.Bottom) {
    const int shown = std::max(1, static_cast<int>(ShownScrollingRows().size()) - 1);
    if (py < a.Top + kScrollBar) ScrollTo(topRow_ - 1, leftCol_);
    else if (py >= a.Bottom - kScrollBar) ScrollTo(topRow_ + 1, leftCol_);
    else ScrollTo(topRow_ + (py < (a.Top + a.Bottom) / 2 ? -shown : shown), leftCol_);
    return;
  }
  if (!moving && ShowsHScroll() && py >= a.Bottom && px < a.Right) {
    if (px < a.Left + kScrollBar) ScrollTo(topRow_, leftCol_ - 1);
    else if (px >= a.Right - kScrollBar) ScrollTo(topRow_, leftCol_ + 1);
    else ScrollTo(topRow_, leftCol_ + (px < (a.Left + a.Right) / 2 ? -1 : 1));
    return;
  }
  int r = 0, c = 0;
  if (!CellAt(static_cast<float>(px * kTwipsPerPixel), static_cast<float>(py * kTwipsPerPixel), r, c)) return;
  const bool hasRows = Rows() > fixedRows_, hasCols = Cols() > fixedCols_;
  if (!hasRows || !hasCols) return;
  if (moving) {
    if (!selecting_) return;
    MoveTo(row_, col_, std::max(r, fixedRows_), std::max(c, fixedCols_));
    EnsureVisible(rowSel_, colSel_);
    return;
  }
  const bool fixedRow = r < fixedRows_, fixedCol = c < fixedCols_;
  if (fixedRow || fixedCol) {
    if (!allowBigSelection_) return;
    if (fixedRow && fixedCol) MoveTo(fixedRows_, fixedCols_, Rows() - 1, Cols() - 1);
    else if (fixedRow) MoveTo(fixedRows_, c, Rows() - 1, c);
    else MoveTo(r, fixedCols_, r, Cols() - 1);
    return;
  }
  selecting_ = true;
  if (shift & vbShiftMask) MoveTo(row_, col_, r, c);
  else MoveTo(r, c, r, c);
  EnsureVisible(r, c);
}

LResult FlexGrid::WindowMessage(uint32_t m, WParam wParam, LParam lParam) {
  if (m >= msg::WM_MOUSEMOVE && m <= msg::WM_MBUTTONDBLCLK) {
    const int px = LowWordSigned(lParam), py = HighWordSigned(lParam);
    int r = -1, c = -1;
    if (!CellAt(static_cast<float>(px * kTwipsPerPixel), static_cast<float>(py * kTwipsPerPixel), r, c)) r = c = -1;
    mouseRow_ = r;
    mouseCol_ = c;
  }
  switch (m) {
    case msg::WM_LBUTTONDOWN: {
      const LResult res = Control::WindowMessage(m, wParam, lParam);
      if (CanReceiveFocus() && !HasFocus()) return res;
      PersonPressed(LowWordSigned(lParam), HighWordSigned(lParam), ShiftOf(wParam), false);
      return res;
    }
    case msg::WM_MOUSEMOVE: {
      if (wParam & msg::MK_LBUTTON) PersonPressed(LowWordSigned(lParam), HighWordSigned(lParam), 0, true);
      return Control::WindowMessage(m, wParam, lParam);
    }
    case msg::WM_LBUTTONUP:
      selecting_ = false;
      return Control::WindowMessage(m, wParam, lParam);
    case msg::WM_MOUSEWHEEL: {
      // Three shown rows a notch (the platform's wheel setting), a notch away from the person
      // up; the current cell stays where it is.
      const int notches = HighWordSigned(static_cast<LParam>(wParam)) / msg::WHEEL_DELTA;
      const int step = notches > 0 ? -1 : 1;
      int top = topRow_;
      for (int n = 0; n < 3 * std::abs(notches) && top + step >= fixedRows_ && top + step < Rows();)
        if (RowPixels(top += step) > 0) ++n;
      ScrollTo(top, leftCol_);
      return 0;
    }
    default:
      return Control::WindowMessage(m, wParam, lParam);
  }
}

void FlexGrid::KeyDownAction(int keyCode, int shift) {
  if (Rows() <= fixedRows_ || Cols() <= fixedCols_) return;
  const bool extend = (shift & vbShiftMask) != 0;
  int r = extend ? rowSel_ : row_, c = extend ? colSel_ : col_;
  int page = 0;
  for (int r : ShownScrollingRows()) page += RowPixels(r) > 0 ? 1 : 0;
  switch (keyCode) {
    case vbKeyUp: --r; break;
    case vbKeyDown: ++r; break;
    case vbKeyLeft: --c; break;
    case vbKeyRight: ++c; break;
    case vbKeyHome: (shift & vbCtrlMask) ? (r = fixedRows_) : (c = fixedCols_); break;
    case vbKeyEnd: (shift & vbCtrlMask) ? (r = Rows() - 1) : (c = Cols() - 1); break;
    case vbKeyPageUp: r -= std::max(1, page - 1); break;
    case vbKeyPageDown: r += std::max(1, page - 1); break;
    default: return;
  }
  r = std::clamp(r, fixedRows_, Rows() - 1);
  c = std::clamp(c, fixedCols_, Cols() - 1);
  if (extend) MoveTo(row_, col_, r, c);
  else MoveTo(r, c, r, c);
  EnsureVisible(r, c);
}

}  // namespace qor::forms
