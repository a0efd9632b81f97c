#pragma once
// CellSurface: the drawing operations the day-cell painter uses, in twips of the day area:
// solid boxes, outline boxes whose inside takes the current fill pattern (transparent or the
// black downward hatch), the edge width in pixels, and text placed by its top-left corner
// without clipping. CanvasCellSurface draws them on a picture; tests record them.

#include <optional>
#include <string>

#include "Platform/Gfx/Color.h"

namespace qor::marrowby {

class CellSurface {
 public:
  virtual ~CellSurface() = default;
  // A box from (x, y), w by h, filled in one colour, edge included.
  virtual void SolidBox(double x, double y, double w, double h, gfx::Color color) = 0;
  // The edge of the box in the colour; its inside in the current fill pattern.
  virtual void OutlineBox(double x, double y, double w, double h, gfx::Color color) = 0;
  // The fill pattern of outline boxes: the hatch, else transparent.
  virtual void SetHatch(bool on) = 0;
  // The edge width of boxes, 1 or 2 pixels.
  virtual void SetDrawWidth(int pixels) = 0;
  // Text at (x, y) in the colour, or in the surface's foreground colour when none.
  virtual void Text(double x, double y, const std::string& text, std::optional<gfx::Color> color) = 0;
  // The height of the text in the surface's font.
  virtual double TextHeight(const std::string& text) const = 0;
};

}  // namespace qor::marrowby
