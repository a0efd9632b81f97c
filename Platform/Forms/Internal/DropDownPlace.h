#pragma once
// Where a window dropped from a control (a combo box's list, a picker's calendar) stands on
// the screen: its top-left corner in screen pixels, under the control, or above it when the
// screen's bottom edge is too near; moved left as far as it takes to stay on the screen. And
// how the control, which holds the mouse while the window is open, hands the mouse on to it.

#include <algorithm>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/Screen.h"

namespace qor::forms {

inline gfx::Point DropDownPlace(const Control& anchor, int width, int height) {
  const Control& top = anchor.TopLevel();
  const gfx::Rect at = anchor.ScreenPixelRect();
  const int left = static_cast<int>(top.Left()) / kTwipsPerPixel + at.Left;
  const int anchorTop = static_cast<int>(top.Top()) / kTwipsPerPixel + at.Top;
  int y = anchorTop + at.Height();
  if (y + height > Screen::Height() / Screen::TwipsPerPixelY() && anchorTop - height >= 0) y = anchorTop - height;
  const int x = std::max(0, std::min(left, Screen::Width() / Screen::TwipsPerPixelX() - width));
  return {x, y};
}

// What to add to a point of the anchor's inner pixels to have it in the dropped window's: the
// anchor holds the mouse for the window it dropped and hands it on in the window's pixels.
inline gfx::Point DropDownOffset(const Control& anchor, const Control& dropped) {
  const Control& top = anchor.TopLevel();
  return {static_cast<int>(top.Left()) / kTwipsPerPixel + InputRouter::OriginX(anchor) -
              static_cast<int>(dropped.Left()) / kTwipsPerPixel,
          static_cast<int>(top.Top()) / kTwipsPerPixel + InputRouter::OriginY(anchor) -
              static_cast<int>(dropped.Top()) / kTwipsPerPixel};
}

// A press outside the dropped window (message m of a mouse button, with the Shift mask) closes it (close) and then
// goes on to what is under the point, where the pointer is; one on the anchor only closes it.
template <class Close>
void PressOutsideDropDown(const Control& anchor, const Control& dropped, uint32_t m, int shift, Close close) {
  Control* window = InputRouter::PointerWindow();
  const gfx::Point point = InputRouter::PointerPosition();
  const bool onAnchor = window && InputRouter::ControlAt(*window, point.X, point.Y) == &anchor;
  close();
  if (!window || window == &dropped || onAnchor) return;
  const int button = m == msg::WM_RBUTTONDOWN ? vbRightButton : m == msg::WM_MBUTTONDOWN ? vbMiddleButton : vbLeftButton;
  InputRouter::MouseDown(*window, button, shift, point.X, point.Y);
}

}  // namespace qor::forms
