#include "Platform/Forms/FlatPaint.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "Platform/Gfx/DcGuard.h"
#include "Platform/Gfx/DeviceContext.h"

namespace qor::forms::flat {

void Fill(gfx::DeviceContext& dc, const gfx::Rect& r, gfx::Color color) {
  if (r.IsEmpty()) return;
  dc.FillRect(r, gfx::Brush::Solid(color));
}

void Frame(gfx::DeviceContext& dc, const gfx::Rect& r, gfx::Color color, int thickness) {
  gfx::Rect inner = r;
  for (int i = 0; i < thickness && !inner.IsEmpty(); ++i) {
    dc.FrameRect(inner, gfx::Brush::Solid(color));
    inner = {inner.Left + 1, inner.Top + 1, inner.Right - 1, inner.Bottom - 1};
  }
}

void Text(gfx::DeviceContext& dc, const std::string& text, gfx::Rect r, int format, const gfx::Font& font,
          gfx::Color color, bool noPrefix) {
  if (text.empty() || r.IsEmpty()) return;
  gfx::DcGuard keep(dc);
  dc.SelectFont(font);
  dc.SetTextColor(color);
  dc.SetBkMode(gfx::TRANSPARENT);
  dc.DrawText(text, r, format | (noPrefix ? gfx::DT_NOPREFIX : 0));
}

gfx::Rect Edge(gfx::DeviceContext& dc, gfx::Rect r, int edge, int flags) {
  dc.DrawEdge(r, edge, flags | gfx::BF_ADJUST);
  return r;
}

gfx::Rect CaptionBounds(gfx::DeviceContext& dc, const std::string& text, const gfx::Rect& r, const gfx::Font& font) {
  if (text.empty()) return gfx::Rect{};
  gfx::DcGuard keep(dc);
  dc.SelectFont(font);
  gfx::Rect calc = r;
  dc.DrawText(text, calc, gfx::DT_CALCRECT | gfx::DT_SINGLELINE);
  const int top = r.Top + (r.Height() - calc.Height()) / 2;
  return gfx::Rect{r.Left, top, std::min(r.Right, calc.Right), top + calc.Height()};
}

void Arrow(gfx::DeviceContext& dc, const gfx::Rect& r, int dir, gfx::Color color) {
  const int cx = (r.Left + r.Right) / 2;
  const int cy = (r.Top + r.Bottom) / 2;
  const int s = 3;
  std::vector<gfx::Point> pts;
  switch (dir) {
    case 0: pts = {{cx - s, cy - 1}, {cx + s, cy - 1}, {cx, cy + s - 1}}; break;
    case 1: pts = {{cx - s, cy + 1}, {cx + s, cy + 1}, {cx, cy - s + 1}}; break;
    case 2: pts = {{cx + 1, cy - s}, {cx + 1, cy + s}, {cx - s + 1, cy}}; break;
    default: pts = {{cx - 1, cy - s}, {cx - 1, cy + s}, {cx + s - 1, cy}}; break;
  }
  gfx::DcGuard keep(dc);
  dc.SelectPen(gfx::Pen::Solid(color));
  dc.SelectBrush(gfx::Brush::Solid(color));
  dc.Polygon(pts);
}

void VScrollBar(gfx::DeviceContext& dc, const gfx::Rect& bar, int first, int shown, int count) {
  const int arrow = bar.Width();
  Fill(dc, bar, gfx::vbScrollBars);
  const gfx::Rect up{bar.Left, bar.Top, bar.Right, bar.Top + arrow};
  const gfx::Rect down{bar.Left, bar.Bottom - arrow, bar.Right, bar.Bottom};
  for (const auto& r : {up, down}) {
    Fill(dc, r, gfx::vbButtonFace);
    Frame(dc, r, kFrame);
  }
  Arrow(dc, up, 1, gfx::vbButtonText);
  Arrow(dc, down, 0, gfx::vbButtonText);
  const gfx::Rect t = ScrollThumb(bar, arrow, first, shown, count, true);
  Fill(dc, t, gfx::vbButtonFace);
  Frame(dc, t, kFrame);
}

namespace {
// A bar's track along its axis: where it starts and its length.
std::pair<int, int> Track(const gfx::Rect& bar, int arrow, bool vertical) {
  const int start = (vertical ? bar.Top : bar.Left) + arrow;
  return {start, std::max(0, (vertical ? bar.Bottom : bar.Right) - arrow - start)};
}
int ThumbLength(int track, int shown, int count) { return std::max(8, track * shown / std::max(1, count)); }
}  // namespace

gfx::Rect ScrollThumb(const gfx::Rect& bar, int arrow, int first, int shown, int count, bool vertical) {
  const auto [start, track] = Track(bar, arrow, vertical);
  const int range = std::max(1, count - shown);
  const int thumb = ThumbLength(track, shown, count);
  const int at = start + (track - thumb) * first / range;
  return vertical ? gfx::Rect{bar.Left, at, bar.Right, at + thumb} : gfx::Rect{at, bar.Top, at + thumb, bar.Bottom};
}

int ScrollFirstAt(const gfx::Rect& bar, int arrow, int at, int shown, int count, bool vertical) {
  const auto [start, track] = Track(bar, arrow, vertical);
  const int range = std::max(0, count - shown);
  const int room = track - ThumbLength(track, shown, count);
  if (room <= 0 || range == 0) return 0;
  const int64_t offset = std::clamp(at - start, 0, room);
  return static_cast<int>((2 * offset * range + room) / (2 * room));
}

gfx::Color CaptionColor(bool enabled, gfx::Color foreColor) { return enabled ? foreColor : gfx::vbGrayText; }

}  // namespace qor::forms::flat
