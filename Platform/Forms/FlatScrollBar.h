#pragma once
// The flat scroll bar: a ScrollBar (Min, Max, Value, SmallChange, LargeChange, Change,
// Scroll, the arrow, track and thumb actions) whose Orientation is a property,
// cc2OrientationVertical (0, default) or cc2OrientationHorizontal (1), and whose
// Appearance is fsb3D (0), fsbFlat (1, default) or fsbTrack3D (2); other values are
// 380. The 3D looks draw raised arrows and thumb over the flat track.

#include <string>

#include "Platform/Forms/ScrollBar.h"

namespace qor::forms {

class FlatScrollBar : public ScrollBar {
 public:
  FlatScrollBar(Control& container, std::string name);
  std::string TypeName() const override { return "FlatScrollBar"; }

  int Orientation() const;
  void SetOrientation(int v);
  int Appearance() const { return appearance_; }
  void SetAppearance(int v);

  void Draw(const PaintContext& pc) override;

 private:
  int appearance_ = 1;
};

}  // namespace qor::forms
