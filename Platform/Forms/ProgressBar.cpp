#include "Platform/Forms/ProgressBar.h"

#include <algorithm>

#include "Platform/Forms/FlatPaint.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Error.h"

namespace qor::forms {

ProgressBar::ProgressBar(Control& container, std::string name) : Control(container, std::move(name), "ProgressBar") {
  MoveTwips({}, {}, 2400, 300);
}

void ProgressBar::SetMin(double v) {
  if (v >= max_) Raise(err::InvalidPropertyValue, Name() + ".Min");
  min_ = v;
  if (value_ < v) value_ = v;
  Invalidate();
}

void ProgressBar::SetMax(double v) {
  if (v <= min_) Raise(err::InvalidPropertyValue, Name() + ".Max");
  max_ = v;
  if (value_ > v) value_ = v;
  Invalidate();
}

void ProgressBar::SetValue(double v) {
  if (v < min_ || v > max_) Raise(err::InvalidPropertyValue, Name() + ".Value");
  SetShown(value_, v);
}

void ProgressBar::SetOrientation(int v) {
  if (v != ccOrientationHorizontal && v != ccOrientationVertical) Raise(err::InvalidPropertyValue, Name() + ".Orientation");
  SetShown(orientation_, v);
}

void ProgressBar::SetScrolling(int v) {
  if (v != ccScrollingStandard && v != ccScrollingSmooth) Raise(err::InvalidPropertyValue, Name() + ".Scrolling");
  SetShown(scrolling_, v);
}

void ProgressBar::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  flat::Fill(dc, {0, 0, w, h}, BackColor());
  const gfx::Rect inner = flat::Edge(dc, {0, 0, w, h}, gfx::BDR_SUNKENOUTER, gfx::BF_RECT);
  const gfx::Rect area{inner.Left + 1, inner.Top + 1, inner.Right - 1, inner.Bottom - 1};
  const bool across = orientation_ == ccOrientationHorizontal;
  const int length = across ? area.Width() : area.Height();
  const int filled = static_cast<int>(length * (value_ - min_) / (max_ - min_));
  if (filled <= 0) return;
  if (scrolling_ == ccScrollingSmooth) {
    flat::Fill(dc, across ? gfx::Rect{area.Left, area.Top, area.Left + filled, area.Bottom}
                          : gfx::Rect{area.Left, area.Bottom - filled, area.Right, area.Bottom},
               gfx::vbHighlight);
    return;
  }
  // Blocks two thirds as long as the bar is thick, with a gap of two pixels; the last
  // block is drawn whole once any of it is reached.
  const int thick = across ? area.Height() : area.Width();
  const int block = std::max(2, thick * 2 / 3), step = block + 2;
  for (int at = 0; at < filled; at += step) {
    const int end = std::min(at + block, length);
    flat::Fill(dc, across ? gfx::Rect{area.Left + at, area.Top, area.Left + end, area.Bottom}
                          : gfx::Rect{area.Left, area.Bottom - end, area.Right, area.Bottom - at},
               gfx::vbHighlight);
  }
}

}  // namespace qor::forms
