#include "Web/Stavelin/GanttBoard/ScrollSide.h"

#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/PaintContext.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/DeviceContext.h"

namespace qor::stavelin {

ScrollSide::ScrollSide(forms::Control& container, std::string name)
    : UserControl(container, std::move(name), "ScrollSide") {
  SetBackColor(gfx::vbButtonFace);
}

void ScrollSide::SetScrollDirection(int32_t direction) {
  scrollDirection_ = direction;
  PropertyChanged("ScrollDirection");
  Invalidate();
}

void ScrollSide::UserClicked() {
  Click.Raise();
  if (Enabled()) ArrowClick.Raise();
}

void ScrollSide::Draw(const forms::PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  forms::flat::Fill(dc, {0, 0, w, h}, gfx::TranslateColor(BackColor()));
  const gfx::Rect inner = forms::flat::Edge(dc, {0, 0, w, h}, gfx::EDGE_RAISED, gfx::BF_RECT);
  const gfx::Color ink = Enabled() ? gfx::RGB(0, 0, 0) : gfx::TranslateColor(gfx::vbGrayText);
  forms::flat::Arrow(dc, inner, scrollDirection_ == 0 ? 2 : 3, ink);
}

}  // namespace qor::stavelin
