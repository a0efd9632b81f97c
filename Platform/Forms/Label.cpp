#include "Platform/Forms/Label.h"

#include <algorithm>

#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Forms/FlatPaint.h"
#include "Platform/Runtime/Error.h"

namespace qor::forms {

Label::Label(Control& container, std::string name) : Control(container, name, "Label") {
  SetTabStop(false);
}

void Label::SetCaption(std::string caption) {
  if (!SetShown(caption_, std::move(caption))) return;
  Fit();
  Change.Raise();
}

void Label::SetAlignment(int alignment) {
  if (alignment < vbLeftJustify || alignment > vbCenter) Raise(err::InvalidPropertyValue, Name() + ".Alignment");
  SetShown(alignment_, alignment);
}

void Label::SetAutoSize(bool on) {
  autoSize_ = on;
  Fit();
}

void Label::SetWordWrap(bool on) {
  wordWrap_ = on;
  Fit();
}

void Label::SetBackStyle(int style) {
  if (style != vbTransparent && style != vbOpaque) Raise(err::InvalidPropertyValue, Name() + ".BackStyle");
  SetShown(backStyle_, style);
}

void Label::SetBorderStyle(int style) {
  if (style != vbBSNone && style != vbFixedSingle) Raise(err::InvalidPropertyValue, Name() + ".BorderStyle");
  SetShown(borderStyle_, style);
}

void Label::CopyPropertiesFrom(const Label& other) {
  caption_ = other.caption_;
  alignment_ = other.alignment_;
  autoSize_ = other.autoSize_;
  wordWrap_ = other.wordWrap_;
  backStyle_ = other.backStyle_;
  borderStyle_ = other.borderStyle_;
  useMnemonic_ = other.useMnemonic_;
}

void Label::Fit() {
  if (!autoSize_) return;
  gfx::Surface scratch(1, 1);
  gfx::DeviceContext dc(scratch);
  dc.SelectFont(Font());
  const int border = borderStyle_ == vbFixedSingle ? 2 : 0;
  gfx::Rect r{0, 0, wordWrap_ ? std::max(1, PixelWidth() - border) : 32767, 0};
  int format = gfx::DT_CALCRECT | (wordWrap_ ? gfx::DT_WORDBREAK : 0) | (useMnemonic_ ? 0 : gfx::DT_NOPREFIX);
  dc.DrawText(caption_.empty() ? " " : caption_, r, format);
  const int w = wordWrap_ ? Width() : (r.Width() + border) * kTwipsPerPixel;
  MoveTwips({}, {}, w, (r.Height() + border) * kTwipsPerPixel);
}

void Label::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const gfx::Rect all{0, 0, PixelWidth(), PixelHeight()};
  if (backStyle_ == vbOpaque) flat::Fill(dc, all, BackColor());
  gfx::Rect text = all;
  if (borderStyle_ == vbFixedSingle) {
    flat::Frame(dc, all, gfx::vbWindowFrame);
    text = {1, 1, all.Right - 1, all.Bottom - 1};
  }
  int format = gfx::DT_WORDBREAK;
  if (alignment_ == vbRightJustify) format |= gfx::DT_RIGHT;
  if (alignment_ == vbCenter) format |= gfx::DT_CENTER;
  flat::Text(dc, caption_, text, format, Font(), flat::CaptionColor(Enabled(), ForeColor()), !useMnemonic_);
}

}  // namespace qor::forms
