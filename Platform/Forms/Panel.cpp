#include "Platform/Forms/Panel.h"

#include <algorithm>

#include "Platform/Forms/StatusBar.h"

namespace qor::forms {

void Panel::Changed() {
  if (owner_) owner_->Invalidate();
}

void Panel::SetText(std::string v) {
  if (text_ == v) return;
  text_ = std::move(v);
  Changed();
}

void Panel::SetWidth(double v) {
  if (v < 0) Raise(err::InvalidPropertyValue, "Panel.Width");
  width_ = std::max(v, minWidth_);
  Changed();
}

void Panel::SetMinWidth(double v) {
  if (v < 0) Raise(err::InvalidPropertyValue, "Panel.MinWidth");
  minWidth_ = v;
  if (width_ < v) width_ = v;
  Changed();
}

void Panel::SetStyle(int v) {
  if (v < sbrText || v > sbrKana) Raise(err::InvalidPropertyValue, "Panel.Style");
  if (style_ == v) return;
  style_ = v;
  Changed();
}

void Panel::SetAlignment(int v) {
  if (v < sbrLeft || v > sbrRight) Raise(err::InvalidPropertyValue, "Panel.Alignment");
  if (alignment_ == v) return;
  alignment_ = v;
  Changed();
}

void Panel::SetBevel(int v) {
  if (v < sbrNoBevel || v > sbrRaised) Raise(err::InvalidPropertyValue, "Panel.Bevel");
  if (bevel_ == v) return;
  bevel_ = v;
  Changed();
}

void Panel::SetAutoSize(int v) {
  if (v < sbrNoAutoSize || v > sbrContents) Raise(err::InvalidPropertyValue, "Panel.AutoSize");
  if (autoSize_ == v) return;
  autoSize_ = v;
  Changed();
}

void Panel::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  Changed();
}

void Panel::SetVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  Changed();
}

double Panel::Left() const { return owner_ ? owner_->PanelRect(*this).Left * kTwipsPerPixel : 0; }

Panels::Ptr Panels::Add(int index, const std::string& key, const std::string& text, int style) {
  if (style < sbrText || style > sbrKana) Raise(err::InvalidPropertyValue, "Panels.Add");
  auto panel = std::make_shared<Panel>(&owner_);
  panel->text_ = text;
  panel->style_ = style;
  Insert(index, key, panel);
  owner_.Invalidate();
  return panel;
}

void Panels::Removed(Panel& panel) {
  panel.owner_ = nullptr;
  owner_.Invalidate();
}

}  // namespace qor::forms
