#include "Platform/Forms/CheckBox.h"

#include <algorithm>

#include "Platform/Gfx/DcGuard.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Forms/FlatPaint.h"
#include "Platform/Runtime/Error.h"

namespace qor::forms {

CheckBox::CheckBox(Control& container, std::string name) : Control(container, name, "CheckBox") {}

void CheckBox::SetValue(int value) {
  if (value < vbUnchecked || value > vbGrayed) Raise(err::InvalidPropertyValue, Name() + ".Value");
  if (SetShown(value_, value)) Click.Raise();
}

void CheckBox::SetAlignment(int alignment) {
  if (alignment != vbLeftJustify && alignment != vbRightJustify) Raise(err::InvalidPropertyValue, Name() + ".Alignment");
  SetShown(alignment_, alignment);
}

void CheckBox::CopyPropertiesFrom(const CheckBox& other) {
  caption_ = other.caption_;
  value_ = other.value_;
  alignment_ = other.alignment_;
}

void CheckBox::UserClicked() { SetValue(value_ == vbChecked ? vbUnchecked : vbChecked); }

void CheckBox::AccessKeyPressed() {
  if (FocusForAccessKey()) UserClicked();
}

void CheckBox::KeyPressAction(int keyAscii) {
  if (keyAscii == 32) UserClicked();
}

void CheckBox::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  flat::Fill(dc, {0, 0, w, h}, BackColor());
  const int box = 13;
  const int top = (h - box) / 2;
  const int left = alignment_ == vbLeftJustify ? 0 : w - box;
  const gfx::Rect r{left, top, left + box, top + box};
  const bool enabled = IsEnabledInTree();
  flat::Fill(dc, r, enabled ? gfx::vbWindowBackground : gfx::vbButtonFace);
  flat::Frame(dc, r, flat::kFrame);
  if (value_ != vbUnchecked) {
    // A check mark of two strokes, grey when the value is grayed.
    gfx::Color mark = value_ == vbGrayed || !enabled ? gfx::vbGrayText : gfx::vbWindowText;
    gfx::DcGuard keep(dc);
    dc.SelectPen(gfx::Pen::Solid(mark, 2));
    dc.MoveTo(left + 3, top + 6);
    dc.LineTo(left + 5, top + 9);
    dc.LineTo(left + 10, top + 3);
  }
  gfx::Rect text = alignment_ == vbLeftJustify ? gfx::Rect{box + 4, 0, w, h} : gfx::Rect{0, 0, w - box - 4, h};
  flat::Text(dc, caption_, text, gfx::DT_VCENTER | gfx::DT_SINGLELINE, Font(), flat::CaptionColor(enabled, ForeColor()));
  // The focus shows as the dotted rectangle around the caption.
  if (HasFocus() && !caption_.empty()) {
    const gfx::Rect at = flat::CaptionBounds(dc, caption_, text, Font());
    dc.DrawFocusRect({at.Left - 1, std::max(0, at.Top - 1), std::min(w, at.Right + 1), std::min(h, at.Bottom + 1)});
  }
}

}  // namespace qor::forms
