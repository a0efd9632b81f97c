#include "Platform/Forms/UpDown.h"

#include <algorithm>

#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/PickerConstants.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Error.h"

namespace qor::forms {

UpDown::UpDown(Control& container, std::string name) : Control(container, std::move(name), "UpDown") {
  MoveTwips({}, {}, 255, 495);
}

void UpDown::SetMin(int v) {
  min_ = v;
  value_ = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
  Sync();
}

void UpDown::SetMax(int v) {
  max_ = v;
  value_ = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
  Sync();
}

void UpDown::SetValue(int v) {
  if (v < std::min(min_, max_) || v > std::max(min_, max_)) Raise(err::InvalidPropertyValue, Name() + ".Value");
  if (v == value_) return;
  value_ = v;
  Sync();
  Change.Raise();
}

void UpDown::SetIncrement(int v) {
  if (v < 1) Raise(err::InvalidPropertyValue, Name() + ".Increment");
  increment_ = v;
}

void UpDown::SetOrientation(int v) {
  if (v != cc2OrientationVertical && v != cc2OrientationHorizontal) Raise(err::InvalidPropertyValue, Name() + ".Orientation");
  SetShown(orientation_, v);
}

void UpDown::SetBuddyControl(TextBox* buddy) {
  buddy_ = buddy;
  Sync();
}

void UpDown::SetSyncBuddy(bool v) {
  syncBuddy_ = v;
  Sync();
}

void UpDown::Sync() {
  if (buddy_ && syncBuddy_) buddy_->SetText(std::to_string(value_));
}

void UpDown::Step(bool up) {
  (up ? UpClick : DownClick).Raise();
  const int direction = (max_ >= min_) == up ? 1 : -1;
  const int64_t next = static_cast<int64_t>(value_) + static_cast<int64_t>(direction) * increment_;
  const int low = std::min(min_, max_), high = std::max(min_, max_);
  int v = value_;
  if (next >= low && next <= high) v = static_cast<int>(next);
  else if (wrap_) v = next > high ? low : high;
  else v = next > high ? high : low;
  SetValue(v);
}

LResult UpDown::WindowMessage(uint32_t m, WParam wParam, LParam lParam) {
  if (m != msg::WM_LBUTTONDOWN) return Control::WindowMessage(m, wParam, lParam);
  const LResult r = Control::WindowMessage(m, wParam, lParam);
  if (!HasFocus()) return r;
  const int x = LowWordSigned(lParam), y = HighWordSigned(lParam);
  Step(orientation_ == cc2OrientationVertical ? y < PixelHeight() / 2 : x >= PixelWidth() / 2);
  return r;
}

void UpDown::KeyDownAction(int keyCode, int /*shift*/) {
  if (keyCode == vbKeyUp || keyCode == vbKeyRight) Step(true);
  else if (keyCode == vbKeyDown || keyCode == vbKeyLeft) Step(false);
}

bool UpDown::ClickHalf(bool up) {
  const int w = PixelWidth(), h = PixelHeight();
  int x = w / 2, y = h / 2;
  if (orientation_ == cc2OrientationVertical) y = up ? h / 4 : h * 3 / 4;
  else x = up ? w * 3 / 4 : w / 4;
  return UserInput::ClickAt(*this, static_cast<float>(x * kTwipsPerPixel), static_cast<float>(y * kTwipsPerPixel));
}

bool UpDown::ClickUp() { return ClickHalf(true); }
bool UpDown::ClickDown() { return ClickHalf(false); }

void UpDown::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  const bool vertical = orientation_ == cc2OrientationVertical;
  const gfx::Rect up = vertical ? gfx::Rect{0, 0, w, h / 2} : gfx::Rect{w / 2, 0, w, h};
  const gfx::Rect down = vertical ? gfx::Rect{0, h / 2, w, h} : gfx::Rect{0, 0, w / 2, h};
  const gfx::Color arrow = IsEnabledInTree() ? gfx::vbButtonText : gfx::vbGrayText;
  for (const gfx::Rect& r : {up, down}) {
    flat::Fill(dc, r, gfx::vbButtonFace);
    flat::Frame(dc, r, flat::kFrame);
  }
  flat::Arrow(dc, up, vertical ? 1 : 3, arrow);
  flat::Arrow(dc, down, vertical ? 0 : 2, arrow);
}

}  // namespace qor::forms
