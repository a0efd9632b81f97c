#include "Platform/Forms/TabStrip.h"

#include <algorithm>

#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/ImageList.h"
#include "Platform/Gfx/DcGuard.h"
#include "Platform/Gfx/DeviceContext.h"

namespace qor::forms {

TabStrip::TabStrip(Control& container, std::string name) : Control(container, std::move(name), "TabStrip") {
  MoveTwips({}, {}, 3600, 2400);
}

TabStrip::~TabStrip() {
  for (const auto& tab : tabs_) tab->owner_ = nullptr;
}

void TabStrip::SetSelectedItem(const std::shared_ptr<Tab>& tab) {
  if (!tab || tab->owner_ != this) Raise(err::InvalidPropertyValue, Name() + ".SelectedItem");
  if (selected_.lock() != tab) {
    selected_ = tab;
    Invalidate();
  }
  Click.Raise();
}

void TabStrip::SetStyle(int v) {
  if (v != tabTabs && v != tabButtons) Raise(err::InvalidPropertyValue, Name() + ".Style");
  SetShown(style_, v);
}

int TabStrip::TabHeight() const {
  int h = Font().Metrics().Height + 7;
  if (images_) h = std::max(h, images_->ImageHeight() + 6);
  return h;
}

gfx::Rect TabStrip::TabRect(const Tab& tab) const {
  if (tab.owner_ != this) return {};
  int x = 2;
  for (const auto& t : tabs_) {
    int w = Font().TextWidth(t->caption_) + 12;
    if (images_) w += images_->ImageWidth() + 3;
    if (t.get() == &tab) return {x, 2, x + w, 2 + TabHeight()};
    x += w + (style_ == tabButtons ? 3 : 0);
  }
  return {};
}

gfx::Rect TabStrip::ClientPixels() const {
  const int top = 2 + TabHeight() + 2;
  return {4, top, std::max(4, PixelWidth() - 4), std::max(top, PixelHeight() - 4)};
}

double TabStrip::UnitsX() const { return PixelWidth() > 0 ? Width() / (PixelWidth() * kTwipsPerPixel) : 1; }
double TabStrip::UnitsY() const { return PixelHeight() > 0 ? Height() / (PixelHeight() * kTwipsPerPixel) : 1; }

double TabStrip::ClientLeft() const { return Left() + ClientPixels().Left * kTwipsPerPixel * UnitsX(); }
double TabStrip::ClientTop() const { return Top() + ClientPixels().Top * kTwipsPerPixel * UnitsY(); }
double TabStrip::ClientWidth() const { return ClientPixels().Width() * kTwipsPerPixel * UnitsX(); }
double TabStrip::ClientHeight() const { return ClientPixels().Height() * kTwipsPerPixel * UnitsY(); }

void TabStrip::PersonChose(const std::shared_ptr<Tab>& tab) {
  if (selected_.lock() != tab) {
    bool cancel = false;
    BeforeClick.Raise(cancel);
    if (cancel || tab->owner_ != this) return;
    selected_ = tab;
    Invalidate();
  }
  Click.Raise();
}

LResult TabStrip::WindowMessage(uint32_t m, WParam wParam, LParam lParam) {
  if (m != msg::WM_LBUTTONDOWN) return Control::WindowMessage(m, wParam, lParam);
  const LResult r = Control::WindowMessage(m, wParam, lParam);
  if (!HasFocus()) return r;
  const int px = LowWordSigned(lParam), py = HighWordSigned(lParam);
  for (const auto& tab : tabs_) {
    const gfx::Rect t = TabRect(*tab);
    if (px >= t.Left && px < t.Right && py >= t.Top && py < t.Bottom) {
      PersonChose(tab);
      break;
    }
  }
  return r;
}

void TabStrip::KeyDownAction(int keyCode, int /*shift*/) {
  auto current = selected_.lock();
  if (!current || (keyCode != vbKeyLeft && keyCode != vbKeyRight)) return;
  const int next = current->Index() + (keyCode == vbKeyRight ? 1 : -1);
  if (next >= 1 && next <= tabs_.Count()) PersonChose(tabs_.Item(next));
}

void TabStrip::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  flat::Fill(dc, {0, 0, w, h}, BackColor());
  const int tabBottom = 2 + TabHeight();
  if (style_ == tabTabs) flat::Edge(dc, {0, tabBottom, w, h}, gfx::EDGE_RAISED, gfx::BF_RECT | gfx::BF_SOFT);
  const auto selected = selected_.lock();
  const bool enabled = IsEnabledInTree();
  for (const auto& tab : tabs_) {
    gfx::Rect t = TabRect(*tab);
    const bool on = tab == selected;
    if (style_ == tabButtons) {
      flat::Edge(dc, t, on ? gfx::EDGE_SUNKEN : gfx::EDGE_RAISED, gfx::BF_RECT | gfx::BF_SOFT);
    } else {
      // The selected tab stands two pixels out and joins the client area below it.
      if (on) t = {t.Left - 2, t.Top - 2, t.Right + 2, t.Bottom + 1};
      flat::Fill(dc, t, BackColor());
      flat::Edge(dc, t, gfx::EDGE_RAISED, gfx::BF_LEFT | gfx::BF_TOP | gfx::BF_RIGHT | gfx::BF_SOFT);
    }
    int x = t.Left + 6;
    if (images_) {
      const ListImage* image = nullptr;
      try {
        image = images_->Find(tab->image_);
      } catch (const Error&) {
        image = nullptr;
      }
      if (image) image->Draw(dc, x, t.Top + (t.Height() - images_->ImageHeight()) / 2);
      x += images_->ImageWidth() + 3;
    }
    const gfx::Rect text{x, t.Top, t.Right - 4, t.Bottom};
    flat::Text(dc, tab->caption_, text, gfx::DT_SINGLELINE | gfx::DT_VCENTER, Font(),
               flat::CaptionColor(enabled, ForeColor()));
    if (on && HasFocus()) dc.DrawFocusRect({text.Left - 2, t.Top + 3, text.Right, t.Bottom - 2});
  }
}

}  // namespace qor::forms
