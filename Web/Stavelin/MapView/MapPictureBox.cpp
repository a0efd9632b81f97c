#include "Web/Stavelin/MapView/MapPictureBox.h"

#include <algorithm>
#include <utility>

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

void MapPictureBox::DrawPass(MapDrawList pass) {
  if (!pass.UsesContext()) return;
  // The image's context as every pass had it: made on first use, its text settings the box's.
  gfx::DeviceContext& dc = hDC();
  if (IsVisibleOnScreen()) {
    DrawWaiting();
    pass.Draw(dc);
    return;
  }
  waiting_.push_back({dc.CurrentFont(), dc.TextColor(), dc.BkColor(), dc.BkMode(), std::move(pass)});
}

void MapPictureBox::DrawWaiting() {
  if (waiting_.empty()) return;
  const std::vector<Waiting> passes = std::exchange(waiting_, {});
  gfx::DeviceContext& dc = DrawingContext();
  for (const Waiting& w : passes) {
    dc.SelectFont(w.font);
    dc.SetTextColor(w.textColor);
    dc.SetBkColor(w.bkColor);
    dc.SetBkMode(w.bkMode);
    w.pass.Draw(dc);
  }
}

void MapPictureBox::SetBackColor(forms::OleColor c) {
  PictureBox::SetBackColor(c);
  waiting_.clear();
  ++clears_;
}

void MapPictureBox::PictureChanged() {
  // The whole image is cleared to the new picture next, whatever a resize keeps of it.
  waiting_.clear();
  ++clears_;
  PictureBox::PictureChanged();
}

void MapPictureBox::Resized() {
  // A pass drawn before the resize is clipped to the old size, and the new image keeps it.
  DrawWaiting();
  PictureBox::Resized();
}

void MapPictureBox::Painting(const gfx::Rect& area) {
  DrawWaiting();
  PictureBox::Painting(area);
}

void MapPictureBox::Draw(const forms::PaintContext& pc) {
  DrawWaiting();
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
