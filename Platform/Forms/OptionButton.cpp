#include "Platform/Forms/OptionButton.h"

#include <algorithm>
#include <vector>

#include "Platform/Gfx/DcGuard.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Forms/FlatPaint.h"
#include "Platform/Runtime/Error.h"

namespace qor::forms {

OptionButton::OptionButton(Control& container, std::string name) : Control(container, name, "OptionButton") {}

void OptionButton::SetValue(bool value) {
  if (!value) {
    SetShown(value_, false);
    return;
  }
  if (Control* group = Container()) {
    for (Control* c : group->Controls())
      if (auto* o = dynamic_cast<OptionButton*>(c); o && o != this) o->SetShown(o->value_, false);
  }
  if (SetShown(value_, true)) Click.Raise();
}

void OptionButton::SetAlignment(int alignment) {
  if (alignment != vbLeftJustify && alignment != vbRightJustify) Raise(err::InvalidPropertyValue, Name() + ".Alignment");
  SetShown(alignment_, alignment);
}

void OptionButton::CopyPropertiesFrom(const OptionButton& other) {
  caption_ = other.caption_;
  alignment_ = other.alignment_;
}

void OptionButton::KeyPressAction(int keyAscii) {
  if (keyAscii == 32) SetValue(true);
}

void OptionButton::AccessKeyPressed() {
  if (FocusForAccessKey()) SetValue(true);
}

namespace {

// The option buttons sharing the container of one, in tab order.
std::vector<OptionButton*> GroupOf(const OptionButton& button) {
  std::vector<OptionButton*> group;
  const Control* container = button.Container();
  if (!container) return group;
  // Only the buttons are asked their TabIndex: an image or a line beside them has none.
  for (Control* c : container->Controls())
    if (auto* o = dynamic_cast<OptionButton*>(c)) group.push_back(o);
  std::stable_sort(group.begin(), group.end(),
                   [](const OptionButton* a, const OptionButton* b) { return a->TabIndex() < b->TabIndex(); });
  return group;
}

}  // namespace

bool OptionButton::InTabWalk() const {
  if (value_) return true;
  for (const OptionButton* o : GroupOf(*this))
    if (o != this && o->value_ && o->TabStop() && o->Focusable()) return false;
  return true;
}

void OptionButton::KeyDownAction(int keyCode, int /*shift*/) {
  const bool back = keyCode == vbKeyUp || keyCode == vbKeyLeft;
  if (!back && keyCode != vbKeyDown && keyCode != vbKeyRight) return;
  const auto group = GroupOf(*this);
  const int n = static_cast<int>(group.size());
  const int at = static_cast<int>(std::find(group.begin(), group.end(), this) - group.begin());
  for (int step = 1; step < n; ++step) {
    OptionButton* next = group[static_cast<size_t>(((at + (back ? -step : step)) % n + n) % n)];
    if (!next->Focusable()) continue;
    if (next->SetFocus()) next->SetValue(true);
    return;
  }
}

void OptionButton::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  flat::Fill(dc, {0, 0, w, h}, BackColor());
  const int d = 12;
  const int top = (h - d) / 2;
  const int left = alignment_ == vbLeftJustify ? 0 : w - d;
  const bool enabled = IsEnabledInTree();
  {
    gfx::DcGuard keep(dc);
    dc.SelectPen(gfx::Pen::Solid(flat::kFrame));
    dc.SelectBrush(gfx::Brush::Solid(enabled ? gfx::vbWindowBackground : gfx::vbButtonFace));
    dc.Ellipse({left, top, left + d, top + d});
    if (value_) {
      gfx::Color dot = enabled ? gfx::vbWindowText : gfx::vbGrayText;
      dc.SelectPen(gfx::Pen::Solid(dot));
      dc.SelectBrush(gfx::Brush::Solid(dot));
      dc.Ellipse({left + 3, top + 3, left + d - 3, top + d - 3});
    }
  }
  gfx::Rect text = alignment_ == vbLeftJustify ? gfx::Rect{d + 4, 0, w, h} : gfx::Rect{0, 0, w - d - 4, h};
  flat::Text(dc, caption_, text, gfx::DT_VCENTER | gfx::DT_SINGLELINE, Font(), flat::CaptionColor(enabled, ForeColor()));
  // The focus shows as the dotted rectangle around the caption.
  if (HasFocus() && !caption_.empty()) {
    const gfx::Rect at = flat::CaptionBounds(dc, caption_, text, Font());
    dc.DrawFocusRect({at.Left - 1, std::max(0, at.Top - 1), std::min(w, at.Right + 1), std::min(h, at.Bottom + 1)});
  }
}

}  // namespace qor::forms
