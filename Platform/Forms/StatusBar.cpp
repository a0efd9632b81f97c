#include "Platform/Forms/StatusBar.h"

#include <algorithm>

#include "Platform/Forms/FlatPaint.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Format.h"

namespace qor::forms {

StatusBar::StatusBar(Control& container, std::string name) : Control(container, std::move(name), "StatusBar") {
  MoveTwips({}, {}, 4800, 20 * kTwipsPerPixel);
  panels_.Add();
}

StatusBar::~StatusBar() {
  for (const auto& panel : panels_) panel->owner_ = nullptr;
}

void StatusBar::SetStyle(int v) {
  if (v != sbrNormal && v != sbrSimple) Raise(err::InvalidPropertyValue, Name() + ".Style");
  SetShown(style_, v);
}

std::string StatusBar::ShownText(const Panel& panel) const {
  switch (panel.style_) {
    case sbrCaps: return "CAPS";
    case sbrNum: return "NUM";
    case sbrIns: return "INS";
    case sbrScrl: return "SCRL";
    case sbrKana: return "KANA";
    case sbrTime: return Format(Variant(Clock::Now()), "Short Time");
    case sbrDate: return Format(Variant(Clock::Now()), "Short Date");
    default: return panel.text_;
  }
}

int StatusBar::PanelWidthPixels(const Panel& panel) const {
  const int own = static_cast<int>(std::max(panel.width_, panel.minWidth_)) / kTwipsPerPixel;
  if (panel.autoSize_ == sbrContents)
    return std::max(static_cast<int>(panel.minWidth_) / kTwipsPerPixel, Font().TextWidth(ShownText(panel)) + 12);
  if (panel.autoSize_ != sbrSpring) return own;
  // Springs share what the other panels leave of the bar.
  int fixed = 0, springs = 0, shown = 0;
  for (const auto& p : panels_) {
    if (!p->visible_) continue;
    ++shown;
    if (p->autoSize_ == sbrSpring) ++springs;
    else fixed += PanelWidthPixels(*p);
  }
  const int gaps = 2 * std::max(0, shown - 1);
  const int share = springs ? (PixelWidth() - fixed - gaps) / springs : 0;
  return std::max(static_cast<int>(panel.minWidth_) / kTwipsPerPixel, share);
}

gfx::Rect StatusBar::PanelRect(const Panel& panel) const {
  if (panel.owner_ != this || !panel.visible_ || style_ == sbrSimple) return {};
  int x = 0;
  for (const auto& p : panels_) {
    if (!p->visible_) continue;
    const int w = PanelWidthPixels(*p);
    if (p.get() == &panel) return {x, 2, x + w, PixelHeight()};
    x += w + 2;
  }
  return {};
}

LResult StatusBar::WindowMessage(uint32_t m, WParam wParam, LParam lParam) {
  if (m == msg::WM_LBUTTONDOWN || m == msg::WM_LBUTTONDBLCLK) {
    const int px = LowWordSigned(lParam), py = HighWordSigned(lParam);
    pressed_.reset();
    for (const auto& p : panels_) {
      const gfx::Rect r = PanelRect(*p);
      if (!r.IsEmpty() && px >= r.Left && px < r.Right && py >= r.Top && py < r.Bottom) pressed_ = p;
    }
  }
  return Control::WindowMessage(m, wParam, lParam);
}

void StatusBar::UserClicked() {
  Click.Raise();
  if (auto p = pressed_.lock(); p && p->owner_ == this) PanelClick.Raise(*p);
}

void StatusBar::UserDoubleClicked() {
  DblClick.Raise();
  if (auto p = pressed_.lock(); p && p->owner_ == this) PanelDblClick.Raise(*p);
}

void StatusBar::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  flat::Fill(dc, {0, 0, w, h}, BackColor());
  const bool enabled = IsEnabledInTree();
  if (style_ == sbrSimple) {
    flat::Text(dc, simpleText_, {4, 2, w - 4, h}, gfx::DT_SINGLELINE | gfx::DT_VCENTER, Font(),
               flat::CaptionColor(enabled, ForeColor()), true);
    return;
  }
  for (const auto& p : panels_) {
    const gfx::Rect r = PanelRect(*p);
    if (r.IsEmpty()) continue;
    if (p->bevel_ == sbrInset) flat::Edge(dc, r, gfx::BDR_SUNKENOUTER, gfx::BF_RECT);
    else if (p->bevel_ == sbrRaised) flat::Edge(dc, r, gfx::BDR_RAISEDINNER, gfx::BF_RECT);
    const int align = p->alignment_ == sbrCenter ? gfx::DT_CENTER : p->alignment_ == sbrRight ? gfx::DT_RIGHT : gfx::DT_LEFT;
    // Key panels are greyed, as when their key is off.
    const bool key = p->style_ >= sbrCaps && p->style_ <= sbrScrl;
    flat::Text(dc, ShownText(*p), {r.Left + 3, r.Top, r.Right - 3, r.Bottom},
               gfx::DT_SINGLELINE | gfx::DT_VCENTER | gfx::DT_END_ELLIPSIS | align, Font(),
               flat::CaptionColor(enabled && p->enabled_ && !key, ForeColor()), true);
  }
}

}  // namespace qor::forms
