#include "Platform/Forms/TextBox.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Platform/Gfx/DcGuard.h"

#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/Internal/ControlMetrics.h"
#include "Platform/Runtime/Utf8.h"
#include "Platform/Runtime/Error.h"

namespace qor::forms {

TextBox::TextBox(Control& container, std::string name) : Control(container, name, "TextBox") {
  SetBackColor(gfx::vbWindowBackground);
  SetForeColor(gfx::vbWindowText);
}

void TextBox::Edited(bool changed) {
  if (!changed) return;
  Invalidate();
  Change.Raise();
}

void TextBox::SetText(std::string text) { Edited(edit_.Set(std::move(text), maxLength_)); }

void TextBox::SetMaxLength(int length) {
  if (length < 0) Raise(err::InvalidPropertyValue, Name() + ".MaxLength");
  maxLength_ = length;
}

void TextBox::SetScrollBars(int bars) {
  if (bars < 0 || bars > 3) Raise(err::InvalidPropertyValue, Name() + ".ScrollBars");
  SetShown(scrollBars_, bars);
}

void TextBox::SetPasswordChar(std::string c) {
  if (utf8::Count(c) > 1) Raise(err::InvalidPropertyValue, Name() + ".PasswordChar");
  SetShown(passwordChar_, std::move(c));
}

void TextBox::SetAlignment(int alignment) {
  if (alignment < vbLeftJustify || alignment > vbCenter) Raise(err::InvalidPropertyValue, Name() + ".Alignment");
  SetShown(alignment_, alignment);
}

void TextBox::SelectionMoved(std::pair<int, int> before) {
  if (HasFocus() && before != std::pair{edit_.SelStart(), edit_.SelLength()}) Invalidate();
}

void TextBox::SetSelStart(int start) {
  if (start < 0) Raise(err::InvalidPropertyValue, Name() + ".SelStart");
  const std::pair before{edit_.SelStart(), edit_.SelLength()};
  edit_.SetSelStart(start);
  SelectionMoved(before);
}

void TextBox::SetSelLength(int length) {
  if (length < 0) Raise(err::InvalidPropertyValue, Name() + ".SelLength");
  const std::pair before{edit_.SelStart(), edit_.SelLength()};
  edit_.SetSelLength(length);
  SelectionMoved(before);
}

void TextBox::SetSelText(const std::string& text) { Edited(edit_.Replace(text)); }

void TextBox::KeyPressAction(int keyAscii) {
  const std::pair before{edit_.SelStart(), edit_.SelLength()};
  const bool hidden = !multiLine_ && !passwordChar_.empty();
  if (auto changed = edit_.ClipboardKey(keyAscii, !locked_, !hidden, multiLine_, maxLength_)) {
    Edited(*changed);
    SelectionMoved(before);
    return;
  }
  if (locked_) return;
  Edited(edit_.Type(keyAscii, multiLine_, maxLength_));
  SelectionMoved(before);
}

void TextBox::KeyDownAction(int keyCode, int shift) {
  if (const int clip = EditText::ClipboardKeyOf(keyCode, shift)) return KeyPressAction(clip);
  const std::pair before{edit_.SelStart(), edit_.SelLength()};
  if (multiLine_ && (keyCode == vbKeyUp || keyCode == vbKeyDown)) edit_.MoveLine(keyCode == vbKeyUp ? -1 : 1, shift);
  else Edited(edit_.Key(keyCode, shift, !locked_));
  SelectionMoved(before);
}

void TextBox::CopyPropertiesFrom(const TextBox& other) {
  edit_.Set(other.Text());
  maxLength_ = other.maxLength_;
  locked_ = other.locked_;
  multiLine_ = other.multiLine_;
  scrollBars_ = other.scrollBars_;
  passwordChar_ = other.passwordChar_;
  alignment_ = other.alignment_;
}

void TextBox::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  const bool enabled = IsEnabledInTree();
  flat::Fill(dc, {0, 0, w, h}, BackColor());
  // A single sunken line: shadow above and left, highlight below and right.
  flat::Edge(dc, {0, 0, w, h}, gfx::BDR_SUNKENOUTER, gfx::BF_RECT);
  gfx::Rect inner{3, 2, w - 3, h - 2};
  if (multiLine_ && (scrollBars_ & 2)) {
    // A plain vertical scroll bar strip on the right, inside the edge.
    flat::Fill(dc, {w - 1 - kScrollBar, 1, w - 1, h - 1}, gfx::vbScrollBars);
    inner.Right = w - 1 - kScrollBar - 2;
  }
  std::string shown = Text();
  if (!multiLine_ && !passwordChar_.empty()) {
    shown.clear();
    for (int i = 0, n = edit_.Length(); i < n; ++i) shown += passwordChar_;
  }
  int format = multiLine_ ? gfx::DT_WORDBREAK : gfx::DT_SINGLELINE;
  if (alignment_ == vbRightJustify) format |= gfx::DT_RIGHT;
  if (alignment_ == vbCenter) format |= gfx::DT_CENTER;
  flat::Text(dc, shown, inner, format, Font(), enabled ? ForeColor() : gfx::vbGrayText, true);
  if (!HasFocus() || multiLine_) return;
  // Where character i of the shown text starts, in pixels: screen text advances by whole
  // pixels, so the measure is the screen one.
  const gfx::Font& font = Font();
  const double full = font.TextWidth(shown);
  const double x0 = alignment_ == vbRightJustify ? inner.Right - full
                    : alignment_ == vbCenter     ? inner.Left + (inner.Width() - full) / 2
                                                 : inner.Left;
  auto xAt = [&](int i) {
    return static_cast<int>(std::lround(x0 + font.TextWidth(std::string_view(shown).substr(0, EditText::ByteAt(shown, i)))));
  };
  const int lineH = std::min(font.Metrics().Height, inner.Height());
  if (edit_.SelLength() > 0) {
    const gfx::Rect sel{xAt(edit_.SelStart()), inner.Top, xAt(edit_.SelStart() + edit_.SelLength()), inner.Top + lineH};
    flat::Fill(dc, sel, gfx::vbHighlight);
    gfx::DcGuard keep(dc);
    dc.IntersectClipRect(sel);
    flat::Text(dc, shown, inner, format, font, gfx::vbHighlightText, true);
  }
  const int caret = xAt(edit_.SelStart());
  dc.InvertRect({caret, inner.Top, caret + 1, inner.Top + lineH});
}

}  // namespace qor::forms
