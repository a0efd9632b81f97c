#include "Platform/Forms/ScrollBar.h"

#include <algorithm>
#include <utility>

#include "Platform/Forms/ControlConstants.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Forms/FlatPaint.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/QorTimer.h"

namespace qor::forms {

namespace {
bool Is16Bit(int v) { return v >= -32768 && v <= 32767; }
}  // namespace

ScrollBar::ScrollBar(Control& container, std::string name, std::string className, bool vertical)
    : Control(container, std::move(name), std::move(className)), vertical_(vertical) {}

ScrollBar::~ScrollBar() = default;

int ScrollBar::Clamp(int v) const { return std::clamp(v, std::min(min_, max_), std::max(min_, max_)); }

void ScrollBar::SetMin(int v) {
  if (!Is16Bit(v)) Raise(err::InvalidPropertyValue, Name() + ".Min");
  SetShown(min_, v);  // the thumb stands where the value is in the range
  SetValue(Clamp(value_));
}

void ScrollBar::SetMax(int v) {
  if (!Is16Bit(v)) Raise(err::InvalidPropertyValue, Name() + ".Max");
  SetShown(max_, v);
  SetValue(Clamp(value_));
}

void ScrollBar::SetValue(int v) {
  if (v != Clamp(v)) Raise(err::InvalidPropertyValue, Name() + ".Value");
  if (SetShown(value_, v)) Change.Raise();
}

void ScrollBar::SetSmallChange(int v) {
  if (v < 1 || v > 32767) Raise(err::InvalidPropertyValue, Name() + ".SmallChange");
  smallChange_ = v;
}

void ScrollBar::SetLargeChange(int v) {
  if (v < 1 || v > 32767) Raise(err::InvalidPropertyValue, Name() + ".LargeChange");
  largeChange_ = v;
}

void ScrollBar::Step(int delta) {
  const int direction = max_ >= min_ ? 1 : -1;
  SetValue(Clamp(value_ + direction * delta));
}

bool ScrollBar::ClickArrow(bool forward) {
  if (!IsVisibleOnScreen() || !IsEnabledInTree()) return false;
  Step(forward ? smallChange_ : -smallChange_);
  return true;
}

bool ScrollBar::ClickTrack(bool forward) {
  if (!IsVisibleOnScreen() || !IsEnabledInTree()) return false;
  Step(forward ? largeChange_ : -largeChange_);
  return true;
}

bool ScrollBar::DragThumb(const std::vector<int>& values) {
  if (!IsVisibleOnScreen() || !IsEnabledInTree()) return false;
  const int before = value_;
  for (int v : values) {
    SetShown(value_, Clamp(v));
    Scroll.Raise();
  }
  if (value_ != before) Change.Raise();
  return true;
}

void ScrollBar::CopyPropertiesFrom(const ScrollBar& other) {
  min_ = other.min_;
  max_ = other.max_;
  value_ = other.value_;
  smallChange_ = other.smallChange_;
  largeChange_ = other.largeChange_;
}

void ScrollBar::KeyDownAction(int keyCode, int /*shift*/) {
  switch (keyCode) {
    case vbKeyRight: case vbKeyDown: Step(smallChange_); return;
    case vbKeyLeft: case vbKeyUp: Step(-smallChange_); return;
    case vbKeyPageDown: Step(largeChange_); return;
    case vbKeyPageUp: Step(-largeChange_); return;
    case vbKeyHome: SetValue(min_); return;
    case vbKeyEnd: SetValue(max_); return;
    default: return;
  }
}

int ScrollBar::Along() const { return vertical_ ? PixelHeight() : PixelWidth(); }
int ScrollBar::Across() const { return vertical_ ? PixelWidth() : PixelHeight(); }

void ScrollBar::Thumb(int value, int& start, int& length) const {
  const int arrow = std::min(Across(), Along() / 2);
  const int track = std::max(0, Along() - 2 * arrow);
  length = std::min(track, Across());
  const int range = std::abs(max_ - min_);
  const int pos = range == 0 ? 0 : (track - length) * std::abs(Clamp(value) - min_) / range;
  start = arrow + pos;
}

gfx::Rect ScrollBar::ThumbRect(int value) const {
  int start = 0, length = 0;
  Thumb(value, start, length);
  if (length <= 0) return {};
  return vertical_ ? gfx::Rect{0, start, PixelWidth(), start + length} : gfx::Rect{start, 0, start + length, PixelHeight()};
}

ScrollBar::Part ScrollBar::PartAt(int p) const {
  const int arrow = std::min(Across(), Along() / 2);
  int start = 0, length = 0;
  Thumb(start, length);
  if (p < arrow) return Part::ArrowBack;
  if (p >= Along() - arrow) return Part::ArrowForward;
  if (p < start) return Part::TrackBack;
  if (p >= start + length) return Part::TrackForward;
  return Part::Thumb;
}

void ScrollBar::Press(int p) {
  pressed_ = PartAt(p);
  pointer_ = p;
  pointerOn_ = true;
  switch (pressed_) {
    case Part::ArrowBack: case Part::ArrowForward: ClickArrow(pressed_ == Part::ArrowForward); break;
    case Part::TrackBack: case Part::TrackForward: ClickTrack(pressed_ == Part::TrackForward); break;
    case Part::Thumb: {
      int start = 0, length = 0;
      Thumb(start, length);
      grab_ = p - start;
      grabValue_ = value_;
      return;
    }
    case Part::None: return;
  }
  if (!repeat_) {
    repeat_ = std::make_unique<QorTimer>();
    repeat_->Tick.Connect([this] { RepeatTick(); });
  }
  repeat_->SetInterval(kRepeatDelayMs);
  repeat_->SetEnabled(true);
}

void ScrollBar::RepeatTick() {
  repeat_->SetInterval(kRepeatIntervalMs);
  if (!pointerOn_ || !IsVisibleOnScreen() || !IsEnabledInTree()) return;
  const Part under = PartAt(pointer_);
  if (pressed_ == Part::ArrowBack || pressed_ == Part::ArrowForward) {
    if (under == pressed_) ClickArrow(pressed_ == Part::ArrowForward);
    return;
  }
  // The track steps while the thumb has not reached the pointer.
  if (under == pressed_) ClickTrack(pressed_ == Part::TrackForward);
}

void ScrollBar::DragTo(int p) {
  if (pressed_ != Part::Thumb) return;
  const int arrow = std::min(Across(), Along() / 2);
  int start = 0, length = 0;
  Thumb(start, length);
  const int room = std::max(0, Along() - 2 * arrow) - length;
  const int range = std::abs(max_ - min_);
  if (room <= 0 || range == 0) return;
  // The thumb's start follows the pointer; the value is the nearest one to that place.
  const int at = std::clamp(p - grab_ - arrow, 0, room);
  const int offset = (2 * at * range + room) / (2 * room);
  const int v = Clamp(min_ + (max_ >= min_ ? offset : -offset));
  if (SetShown(value_, v)) Scroll.Raise();
}

void ScrollBar::Release() {
  const Part was = std::exchange(pressed_, Part::None);
  if (repeat_) repeat_->SetEnabled(false);
  if (was == Part::Thumb && value_ != grabValue_) Change.Raise();
}

LResult ScrollBar::WindowMessage(uint32_t m, WParam wParam, LParam lParam) {
  const int along = vertical_ ? HighWordSigned(lParam) : LowWordSigned(lParam);
  const int across = vertical_ ? LowWordSigned(lParam) : HighWordSigned(lParam);
  switch (m) {
    case msg::WM_LBUTTONDOWN:
    case msg::WM_LBUTTONDBLCLK: {
      const LResult r = Control::WindowMessage(msg::WM_LBUTTONDOWN, wParam, lParam);
      if (CanReceiveFocus() && !HasFocus()) return r;  // a Validate kept the focus elsewhere
      Press(along);
      return r;
    }
    case msg::WM_MOUSEMOVE:
      if (pressed_ != Part::None) {
        pointer_ = along;
        pointerOn_ = across >= 0 && across < Across();
        DragTo(along);
      }
      return Control::WindowMessage(m, wParam, lParam);
    case msg::WM_LBUTTONUP:
      Release();
      return Control::WindowMessage(m, wParam, lParam);
    default:
      return Control::WindowMessage(m, wParam, lParam);
  }
}

void ScrollBar::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  flat::Fill(dc, {0, 0, w, h}, gfx::vbScrollBars);
  const int arrow = std::min(Across(), Along() / 2);
  auto box = [&](int from, int length) {
    return vertical_ ? gfx::Rect{0, from, w, from + length} : gfx::Rect{from, 0, from + length, h};
  };
  const bool enabled = IsEnabledInTree();
  const gfx::Color arrowColor = enabled ? gfx::vbButtonText : gfx::vbGrayText;
  const gfx::Rect first = box(0, arrow), last = box(Along() - arrow, arrow);
  for (const auto& r : {first, last}) {
    flat::Fill(dc, r, gfx::vbButtonFace);
    flat::Frame(dc, r, flat::kFrame);
  }
  flat::Arrow(dc, first, vertical_ ? 1 : 2, arrowColor);
  flat::Arrow(dc, last, vertical_ ? 0 : 3, arrowColor);
  int start = 0, length = 0;
  Thumb(start, length);
  if (length <= 0 || !enabled) return;
  const gfx::Rect thumb = box(start, length);
  flat::Fill(dc, thumb, gfx::vbButtonFace);
  flat::Frame(dc, thumb, flat::kFrame);
}

}  // namespace qor::forms
