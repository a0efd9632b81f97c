#include "Web/Marrowby/CalendarGrid/CanvasCellSurface.h"

#include "Platform/Gfx/Canvas.h"
#include "Platform/Gfx/Constants.h"

namespace qor::marrowby {

CanvasCellSurface::CanvasCellSurface(gfx::Canvas& Picture) : picture_(Picture) {
  picture_.SetFillColor(gfx::Color{0});
}

void CanvasCellSurface::SolidBox(double x, double y, double w, double h, gfx::Color color) {
  picture_.Line(x, y, w, h, color, gfx::Canvas::LineKind::FilledBox, false, true);
}

void CanvasCellSurface::OutlineBox(double x, double y, double w, double h, gfx::Color color) {
  picture_.Line(x, y, w, h, color, gfx::Canvas::LineKind::Box, false, true);
}

void CanvasCellSurface::SetHatch(bool on) {
  picture_.SetFillStyle(on ? gfx::vbDownwardDiagonal : gfx::vbFSTransparent);
}

void CanvasCellSurface::SetDrawWidth(int pixels) { picture_.SetDrawWidth(pixels); }

void CanvasCellSurface::Text(double x, double y, const std::string& text, std::optional<gfx::Color> color) {
  const gfx::Color before = picture_.ForeColor();
  if (color) picture_.SetForeColor(*color);
  picture_.SetCurrentX(x);
  picture_.SetCurrentY(y);
  picture_.Print(text, false);
  if (color) picture_.SetForeColor(before);
}

double CanvasCellSurface::TextHeight(const std::string& text) const {
  if (text.find_first_of("\r\n") != std::string::npos) return picture_.TextHeight(text);
  if (lineHeight_ < 0) lineHeight_ = picture_.TextHeight(text);
  return lineHeight_;
}

}  // namespace qor::marrowby
