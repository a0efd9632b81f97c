#pragma once
// MapPictureBox: the map's picture box. Besides its image it paints the rubber band, an
// inverted dotted rectangle kept here, on the paint path: showing it again at the same
// place hides it, and nothing of it stays in the image.

#include <optional>
#include <string>

#include "Platform/Forms/PictureBox.h"
#include "Platform/Gfx/Geometry.h"

namespace qor::stavelin {

class MapPictureBox : public forms::PictureBox {
 public:
  MapPictureBox(forms::Control& container, std::string name) : PictureBox(container, std::move(name)) {}

  // Shows the band through the two corners (pixels), or hides it when it is shown there.
  void ToggleBand(gfx::Point a, gfx::Point b);
  const std::optional<gfx::Rect>& Band() const { return band_; }

  void Draw(const forms::PaintContext& pc) override;

 private:
  std::optional<gfx::Rect> band_;
};

}  // namespace qor::stavelin
