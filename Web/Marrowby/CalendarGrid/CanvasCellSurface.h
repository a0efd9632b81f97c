#pragma once
// CanvasCellSurface: the painter's operations on a drawing surface (the day area's picture),
// through its drawing methods: boxes by Line with B and BF, the fill pattern by FillStyle
// with a black FillColor, text by Print at CurrentX and CurrentY. The canvas's foreground
// colour is put back after coloured text.

#include "Web/Marrowby/CalendarGrid/CellSurface.h"

namespace qor::gfx {
class Canvas;
}  // namespace qor::gfx

namespace qor::marrowby {

class CanvasCellSurface : public CellSurface {
 public:
  // Sets the canvas's fill colour to black.
  explicit CanvasCellSurface(gfx::Canvas& Picture);
  void SolidBox(double x, double y, double w, double h, gfx::Color color) override;
  void OutlineBox(double x, double y, double w, double h, gfx::Color color) override;
  void SetHatch(bool on) override;
  void SetDrawWidth(int pixels) override;
  void Text(double x, double y, const std::string& text, std::optional<gfx::Color> color) override;
  double TextHeight(const std::string& text) const override;

 private:
  gfx::Canvas& picture_;
  // The height of one line in the canvas's font, asked once: the painter changes no font.
  mutable double lineHeight_ = -1;
};

}  // namespace qor::marrowby
