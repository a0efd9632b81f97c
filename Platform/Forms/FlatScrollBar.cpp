#include "Platform/Forms/FlatScrollBar.h"

#include <algorithm>

#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/PickerConstants.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Error.h"

namespace qor::forms {

FlatScrollBar::FlatScrollBar(Control& container, std::string name)
    : ScrollBar(container, std::move(name), "FlatScrollBar", true) {
  MoveTwips({}, {}, 255, 1215);
}

int FlatScrollBar::Orientation() const { return Vertical() ? cc2OrientationVertical : cc2OrientationHorizontal; }

void FlatScrollBar::SetOrientation(int v) {
  if (v != cc2OrientationVertical && v != cc2OrientationHorizontal) Raise(err::InvalidPropertyValue, Name() + ".Orientation");
  SetVertical(v == cc2OrientationVertical);
}

void FlatScrollBar::SetAppearance(int v) {
  if (v < fsb3D || v > fsbTrack3D) Raise(err::InvalidPropertyValue, Name() + ".Appearance");
  SetShown(appearance_, v);
}

void FlatScrollBar::Draw(const PaintContext& pc) {
  ScrollBar::Draw(pc);
  if (appearance_ == fsbFlat) return;
  // The 3D looks: the arrow boxes stand raised.
  const int w = PixelWidth(), h = PixelHeight();
  const int across = Vertical() ? w : h, along = Vertical() ? h : w;
  const int arrow = std::min(across, along / 2);
  const gfx::Rect first = Vertical() ? gfx::Rect{0, 0, w, arrow} : gfx::Rect{0, 0, arrow, h};
  const gfx::Rect last = Vertical() ? gfx::Rect{0, h - arrow, w, h} : gfx::Rect{w - arrow, 0, w, h};
  for (gfx::Rect r : {first, last}) flat::Edge(pc.dc, r, gfx::EDGE_RAISED, gfx::BF_RECT);
}

}  // namespace qor::forms
