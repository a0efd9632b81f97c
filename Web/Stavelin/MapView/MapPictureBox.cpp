#include "Web/Stavelin/MapView/MapPictureBox.h"

#include <algorithm>

#include "Platform/Forms/PaintContext.h"
#include "Platform/Gfx/Brush.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Pen.h"

namespace qor::stavelin {

void MapPictureBox::ToggleBand(gfx::Point a, gfx::Point b) {
  const gfx::Rect r{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X) + 1, std::max(a.Y, b.Y) + 1};
  if (band_ && *band_ == r)
    band_.reset();
  else
    band_ = r;
  Invalidate();
}

void MapPictureBox::Draw(const forms::PaintContext& pc) {
  PictureBox::Draw(pc);
  if (!band_) return;
  gfx::DeviceContext& dc = pc.dc;
  const int saved = dc.Save();
  dc.SetROP2(gfx::R2_NOT);
  dc.SelectBrush(gfx::Brush::Hollow());
  dc.SelectPen(gfx::Pen::Styled(gfx::PS_DOT, gfx::RGB(0, 0, 0)));
  dc.Rectangle(*band_);
  dc.Restore(saved);
}

}  // namespace qor::stavelin
