#pragma once
// MapPictureBox: the map's picture box. Besides its image it paints the rubber band, an
// inverted dotted rectangle kept here, on the paint path: showing it again at the same
// place hides it, and nothing of it stays in the image.
//
// The map's drawing passes come here as lists of calls (MapDrawList). A pass over a box on
// screen is drawn into the image at once. A pass over a hidden box (the map behind the
// Gantt view) waits: it is drawn, with the text settings the image had at its time, before
// anything else reads, paints, resizes or draws on the image, so the image is then what it
// would have been; a clear of the image first (a new Picture or BackColor) drops it undrawn.
// A board that reloads behind its Gantt view so draws none of the map's passes that the
// reload's own clears drop.

#include <optional>
#include <string>
#include <vector>

#include "Platform/Forms/PictureBox.h"
#include "Platform/Gfx/Font.h"
#include "Platform/Gfx/Geometry.h"
#include "Web/Stavelin/MapView/MapDrawList.h"

namespace qor::stavelin {

class MapPictureBox : public forms::PictureBox {
 public:
  MapPictureBox(forms::Control& container, std::string name) : PictureBox(container, std::move(name)) {}

  // Shows the band through the two corners (pixels), or hides it when it is shown there.
  void ToggleBand(gfx::Point a, gfx::Point b);
  const std::optional<gfx::Rect>& Band() const { return band_; }

  // One pass of the map's drawing: drawn now (after the passes waiting) while the box is on
  // screen, else kept until the image is next used.
  void DrawPass(MapDrawList pass);
  // The passes kept undrawn (0 while the box is on screen).
  size_t WaitingPasses() const { return waiting_.size(); }
  // How many times the image was cleared (a new Picture or BackColor) so far.
  size_t Clears() const { return clears_; }

  void Draw(const forms::PaintContext& pc) override;
  // The image is cleared: what waits is dropped.
  void SetBackColor(forms::OleColor c) override;

 protected:
  void Painting(const gfx::Rect& area) override;
  void Resized() override;
  void PictureChanged() override;

 private:
  // A pass with the settings hDC gave the image's context when it came.
  struct Waiting {
    gfx::Font font;
    gfx::Color textColor = 0, bkColor = 0;
    int bkMode = 0;
    MapDrawList pass;
  };
  // Draws the waiting passes into the image, oldest first.
  void DrawWaiting();

  std::optional<gfx::Rect> band_;
  std::vector<Waiting> waiting_;
  size_t clears_ = 0;
};

}  // namespace qor::stavelin
