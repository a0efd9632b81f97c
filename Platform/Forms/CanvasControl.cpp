#include "Platform/Forms/CanvasControl.h"

#include <algorithm>

#include "Platform/Gfx/DcGuard.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Gfx/Twips.h"
#include "Platform/Runtime/Error.h"

namespace qor::forms {

CanvasControl::CanvasControl(Control& container, std::string name, std::string className)
    : Control(container, std::move(name), std::move(className)), gfx::Canvas(gfx::PixelsPerInch) {}

CanvasControl::CanvasControl(std::nullptr_t, std::string name, std::string className)
    : Control(nullptr, std::move(name), std::move(className)), gfx::Canvas(gfx::PixelsPerInch) {}

CanvasControl::~CanvasControl() = default;

void CanvasControl::SetForeColor(OleColor c) {
  gfx::Canvas::SetForeColor(c);  // an invalid colour raises before anything changes
  Control::SetForeColor(c);
}

void CanvasControl::SetBackColor(OleColor c) {
  gfx::Canvas::SetBackColor(c);
  Control::SetBackColor(c);
  if (image_) Cls();
  Invalidate();
}

void CanvasControl::SetPicture(gfx::Picture picture) {
  picture_ = std::move(picture);
  PictureChanged();
  if (image_) Clear(*dc_, gfx::Rect{0, 0, image_->Width(), image_->Height()});
  Invalidate();
}

gfx::Picture CanvasControl::Image() const {
  if (image_) return gfx::Picture::FromSurface(*image_);
  gfx::Surface blank(DeviceWidth(), DeviceHeight());
  gfx::DeviceContext dc(blank);
  const_cast<CanvasControl*>(this)->Clear(dc, gfx::Rect{0, 0, blank.Width(), blank.Height()});
  return gfx::Picture::FromSurface(blank);
}

int CanvasControl::DeviceWidth() const { return std::max(1, ClientRect().Width()); }
int CanvasControl::DeviceHeight() const { return std::max(1, ClientRect().Height()); }

gfx::DeviceContext& CanvasControl::DrawingContext() {
  if (!image_) {
    image_ = std::make_unique<gfx::Surface>(DeviceWidth(), DeviceHeight(), gfx::TranslateColor(BackColor()));
    dc_ = std::make_unique<gfx::DeviceContext>(*image_);
    Clear(*dc_, gfx::Rect{0, 0, image_->Width(), image_->Height()});
  }
  return *dc_;
}

void CanvasControl::Clear(gfx::DeviceContext& dc, const gfx::Rect& area) {
  gfx::Canvas::Clear(dc, area);
  if (picture_.IsEmpty()) return;
  gfx::DcGuard keep(dc);
  dc.IntersectClipRect(area);
  dc.DrawPicture(picture_, 0, 0, picture_.WidthPixels(), picture_.HeightPixels());
}

void CanvasControl::Drawn() {
  const gfx::Rect client = ClientRect();
  Damage(DrawnArea().Intersect(gfx::Rect{0, 0, client.Width(), client.Height()}).Offset(client.Left, client.Top));
}

void CanvasControl::ResizeImage() {
  if (!image_) return;
  if (image_->Width() == DeviceWidth() && image_->Height() == DeviceHeight()) return;
  auto next = std::make_unique<gfx::Surface>(DeviceWidth(), DeviceHeight(), gfx::TranslateColor(BackColor()));
  auto dc = std::make_unique<gfx::DeviceContext>(*next);
  Clear(*dc, gfx::Rect{0, 0, next->Width(), next->Height()});
  if (autoRedraw_) dc->BitBlt(0, 0, image_->Width(), image_->Height(), *image_, 0, 0);
  dc_ = std::move(dc);
  image_ = std::move(next);
}

void CanvasControl::Painting(const gfx::Rect& area) {
  if (autoRedraw_) return;  // the image persists
  if (!image_ && Paint.Empty()) return;  // nothing drawn, nothing to draw: the background shows
  const gfx::Rect client = ClientRect();
  const gfx::Rect part = area.Offset(-client.Left, -client.Top);
  gfx::DeviceContext& dc = DrawingContext();
  gfx::DcGuard keep(dc);
  dc.IntersectClipRect(part);
  Clear(dc, part);
  Paint.Raise();
}

void CanvasControl::DrawImage(const PaintContext& pc) {
  const gfx::Rect& c = pc.client;
  if (image_) {
    pc.dc.BitBlt(c.Left, c.Top, c.Width(), c.Height(), *image_, 0, 0);
    return;
  }
  gfx::DcGuard keep(pc.dc);
  const gfx::Point origin = pc.dc.Origin();
  pc.dc.SetOrigin(origin.X + c.Left, origin.Y + c.Top);
  pc.dc.IntersectClipRect(gfx::Rect{0, 0, c.Width(), c.Height()});
  Clear(pc.dc, gfx::Rect{0, 0, c.Width(), c.Height()});
}

float CanvasControl::ScaleFromPixelsX(int px) const {
  return static_cast<float>(XFromTwips(px * static_cast<double>(kTwipsPerPixel)));
}

float CanvasControl::ScaleFromPixelsY(int py) const {
  return static_cast<float>(YFromTwips(py * static_cast<double>(kTwipsPerPixel)));
}

}  // namespace qor::forms
