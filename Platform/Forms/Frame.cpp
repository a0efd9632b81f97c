#include "Platform/Forms/Frame.h"

#include <algorithm>

#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Forms/FlatPaint.h"
#include "Platform/Runtime/Error.h"

namespace qor::forms {

Frame::Frame(Control& container, std::string name) : Control(container, name, "Frame") {
  SetTabStop(false);
}

void Frame::SetBorderStyle(int style) {
  if (style != vbBSNone && style != vbFixedSingle) Raise(err::InvalidPropertyValue, Name() + ".BorderStyle");
  SetShown(borderStyle_, style);
}

void Frame::CopyPropertiesFrom(const Frame& other) {
  caption_ = other.caption_;
  borderStyle_ = other.borderStyle_;
}

void Frame::Draw(const PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  flat::Fill(dc, {0, 0, w, h}, BackColor());
  if (borderStyle_ == vbBSNone) return;
  dc.SelectFont(Font());
  const int textHeight = caption_.empty() ? 0 : dc.GetTextExtent(caption_).Height;
  // The frame line runs through the middle of the caption, which sits on the face colour.
  const int lineTop = textHeight / 2;
  flat::Edge(dc, {0, lineTop, w, h}, gfx::EDGE_ETCHED, gfx::BF_RECT);
  if (caption_.empty()) return;
  gfx::Rect text{8, 0, w - 8, textHeight};
  gfx::Rect calc = text;
  dc.DrawText(caption_, calc, gfx::DT_CALCRECT | gfx::DT_SINGLELINE);
  flat::Fill(dc, {6, 0, std::min(w - 2, calc.Right + 2), textHeight}, BackColor());
  flat::Text(dc, caption_, text, gfx::DT_SINGLELINE, Font(), flat::CaptionColor(IsEnabledInTree(), ForeColor()));
}

}  // namespace qor::forms
