#pragma once
// A person's input on the live screen for the tests of windows that drop from a control (a
// combo box's list, a picker's calendar): where the page's pointer goes and what it does.

#include "Platform/Forms/Control.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/LiveScreen.h"

namespace qor::forms::test {

// The middle of a control in screen pixels.
inline gfx::Point Middle(const Control& c) {
  const Control& top = c.TopLevel();
  return {static_cast<int>(top.Left()) / kTwipsPerPixel + InputRouter::OriginX(c) + c.PixelWidth() / 2,
          static_cast<int>(top.Top()) / kTwipsPerPixel + InputRouter::OriginY(c) + c.PixelHeight() / 2};
}
// The middle of a rectangle of a top-level window's pixels, in screen pixels.
inline gfx::Point MiddleOf(const Control& window, const gfx::Rect& r) {
  return {static_cast<int>(window.Left()) / kTwipsPerPixel + (r.Left + r.Right) / 2,
          static_cast<int>(window.Top()) / kTwipsPerPixel + (r.Top + r.Bottom) / 2};
}
inline void ClickAt(gfx::Point p) {
  LiveScreen::MouseMove(0, 0, p.X, p.Y);
  LiveScreen::MouseDown(vbLeftButton, 0, p.X, p.Y);
  LiveScreen::MouseUp(vbLeftButton, 0, p.X, p.Y);
}
inline void KeyOn(int key, int shift = 0) {
  LiveScreen::KeyDown(key, shift);
  LiveScreen::KeyUp(key, shift);
}
inline void TypeOn(const char* text) {
  for (const char* c = text; *c; ++c) LiveScreen::KeyPress(static_cast<unsigned char>(*c), 0);
}
inline bool OnLiveScreen(const Control* window) {
  for (const LiveWindow& w : LiveScreen::Windows())
    if (w.Window == window) return true;
  return false;
}
inline bool OnLiveScreen(const Control& window) { return OnLiveScreen(&window); }

}  // namespace qor::forms::test
