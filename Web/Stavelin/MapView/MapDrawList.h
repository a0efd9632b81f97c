#pragma once
// MapDrawList: the device-context calls of one drawing pass over the map, kept as values and
// made later, in order, on a device context. The map records every pass: a pass over a map
// on screen is drawn at once; one over a hidden map waits in its picture box until the
// picture is shown (MapPictureBox), or is dropped when the picture is cleared first. What is
// kept is what the calls draw (positions, pens, brushes, regions), never the model, so a
// pass drawn late draws what it would have drawn at its own time.
//
// Each recording call stands for the calls the map's drawing makes for it, and Draw makes
// exactly those: the same calls in the same order give the same pixels.

#include <cstdint>
#include <utility>
#include <vector>

#include "Platform/Gfx/Brush.h"
#include "Platform/Gfx/Geometry.h"
#include "Platform/Gfx/Pen.h"
#include "Platform/Gfx/Region.h"

namespace qor::gfx {
class DeviceContext;
}  // namespace qor::gfx

namespace qor::stavelin {

class MapDrawList {
 public:
  // previous = SelectPen(pen): the pen of the calls up to the matching RestorePen.
  void SelectPen(const gfx::Pen& pen);
  // SelectPen(previous) of the latest SelectPen not yet restored.
  void RestorePen();
  // previous = SelectBrush(brush); Ellipse(r); SelectBrush(previous). The brush is kept once
  // per object handed in, so it must stay as it is while the list is recorded (a table's
  // brush, handed in for every job, is copied once).
  void Ellipse(const gfx::Brush& brush, const gfx::Rect& r);
  // MoveTo(a); LineTo(b).
  void Line(gfx::Point a, gfx::Point b);
  // FillRegion(region, *fill) when there is a fill, then FrameRegion(region, frame, w, w).
  void Marker(gfx::Region region, const gfx::Brush* fill, const gfx::Brush& frame, int w);

  // The pass asks for the device context without drawing on it yet (which makes the image).
  void Touch() { touched_ = true; }

  // Makes the calls on dc in the order they were recorded.
  void Draw(gfx::DeviceContext& dc) const;
  // Whether the pass asked for the device context at all: a pass that did not leaves the
  // picture as it is, without an image made for it.
  bool UsesContext() const { return touched_ || !ops_.empty(); }

 private:
  enum class Kind : uint8_t { SelectPen, RestorePen, Ellipse, Line, Marker };
  struct Op {
    Kind kind;
    int32_t width = 0;  // of a marker's frame
    uint32_t index = 0;  // pen, brush or marker
    gfx::Rect rect{};    // an ellipse's box; a line's ends as (Left, Top) - (Right, Bottom)
  };
  struct MarkerOp {
    gfx::Region region;
    bool filled = false;
    gfx::Brush fill, frame;
  };
  uint32_t BrushIndex(const gfx::Brush& brush);

  std::vector<Op> ops_;
  std::vector<gfx::Pen> pens_;
  std::vector<gfx::Brush> brushes_;
  // The brush objects handed in so far with their index in brushes_.
  std::vector<std::pair<const gfx::Brush*, uint32_t>> brushSources_;
  std::vector<MarkerOp> markers_;
  bool touched_ = false;
};

}  // namespace qor::stavelin
