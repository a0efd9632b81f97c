/*
 * Turns mouse events into clicks and paints the arrow. A press starts timRepeat, whose ticks raise
 * Click until the release stops it and raises one more. Changes of direction_ and pressed_ show
 * only through Draw, so each setter here ends in Invalidate or calls it.
 */
#include "Web/Stavelin/MapView/NavButton.h"

#include <cmath>

#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/PaintContext.h"
#include "Platform/Gfx/Brush.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Pen.h"

namespace qor::stavelin {

NavButton::NavButton(forms::Control& container, std::string name)
    : UserControl(container, std::move(name), "NavButton") {
  SetBorderStyle(forms::vbBSNone);
  timRepeat.SetEnabled(false);
  timRepeat.Tick.Connect([this] {
    Click.Raise();
    timRepeat.SetEnabled(false);
    timRepeat.SetInterval(100);
    timRepeat.SetEnabled(true);
  });
  Control::MouseDown.Connect([this](int, int, float, float) {
    pressed_ = true;
    Invalidate();
    timRepeat.SetInterval(1000);
    timRepeat.SetEnabled(true);
  });
  Control::MouseUp.Connect([this](int, int, float, float) {
    pressed_ = false;
    Invalidate();
    timRepeat.SetEnabled(false);
    Click.Raise();
  });
  SetDirection(0);
}

void NavButton::SetDirection(int32_t direction) {
  direction_ = direction;
  Move(Left(), Top(), kFaceTwips, kFaceTwips);
  Invalidate();
}

// Sets only the pressed look; the repeat timer is not started here, and the next MouseUp clears
// the look.
void NavButton::UserDoubleClicked() {
  pressed_ = true;
  Invalidate();
}

// For a face of 375 and an arrow of 150, direction 2 gives left 375 - 150 - 120 = 105 and top 187
// - 75 = 112 (whole-number halves).
gfx::Point NavButton::ArrowPosition(int32_t direction, int W, int H, int w, int h) {
  switch (direction) {
    case 0: return {W / 2 - w / 2, 120};
    case 1: return {W - w - 180, 180};
    case 2: return {W - w - 120, H / 2 - h / 2};
    case 3: return {W - w - 180, H - h - 180};
    case 4: return {W / 2 - w / 2, H - h - 120};
    case 5: return {180, H - h - 180};
    case 6: return {120, H / 2 - h / 2};
    default: return {180, 180};
  }
}

void NavButton::Draw(const forms::PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  forms::flat::Fill(dc, {0, 0, w, h}, gfx::TranslateColor(gfx::vbButtonFace));
  forms::flat::Frame(dc, {0, 0, w, h}, forms::flat::kFrame);
  // The arrow: a triangle pointing in the button's direction inside its square.
  const gfx::Point at = ArrowPosition(direction_, Width(), Height(), kArrowTwips, kArrowTwips);
  // At 15 twips to the pixel the arrow is 10 pixels wide; its middle stays fractional so that
  // rounding happens once, at the corners.
  const double s = kArrowTwips / 15.0, cx = at.X / 15.0 + s / 2, cy = at.Y / 15.0 + s / 2;
  const double angle = direction_ * 3.14159265358979 / 4;
  // With y growing downwards a positive angle turns clockwise: for direction 2 the tip (0, -5)
  // becomes (5, 0), pointing east.
  auto corner = [&](double ax, double ay) {
    // (ax, ay) for north, turned clockwise by the direction.
    const double x = ax * std::cos(angle) - ay * std::sin(angle), y = ax * std::sin(angle) + ay * std::cos(angle);
    return gfx::Point{static_cast<int>(std::lround(cx + x)), static_cast<int>(std::lround(cy + y))};
  };
  const gfx::Point tri[] = {corner(0, -s / 2), corner(s / 2, s / 2), corner(-s / 2, s / 2)};
  const gfx::Color face = pressed_ ? gfx::RGB(0, 0, 160) : gfx::RGB(64, 64, 64);
  dc.SelectPen(gfx::Pen::Solid(face));
  dc.SelectBrush(gfx::Brush::Solid(face));
  dc.Polygon(tri);
}

}  // namespace qor::stavelin
