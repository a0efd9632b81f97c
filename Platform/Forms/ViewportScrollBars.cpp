#include "Platform/Forms/ViewportScrollBars.h"

#include <algorithm>

#include "Platform/Forms/PickerConstants.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Error.h"

namespace qor::forms {

ViewportScrollBars::ViewportScrollBars(PictureBox& Viewport)
    : viewport_(Viewport), horizontal_(Viewport, Viewport.Name() + "HScroll"), vertical_(Viewport, Viewport.Name() + "VScroll") {
  horizontal_.SetOrientation(cc2OrientationHorizontal);
  for (int bar : {kHorizontal, kVertical}) {
    Bar(bar).SetMin(0);
    Bar(bar).SetMax(0);
    Bar(bar).SetVisible(false);
    Bar(bar).Scroll.Connect([this, bar] { Scroll.Raise(bar); });
    Bar(bar).Change.Connect([this, bar] { Change.Raise(bar); });
  }
}

FlatScrollBar& ViewportScrollBars::Bar(int Number) {
  if (Number == kHorizontal) return horizontal_;
  if (Number == kVertical) return vertical_;
  Raise(err::InvalidPropertyValue, viewport_.Name() + ".ScrollBars");
}

void ViewportScrollBars::SetMax(int Number, int Pixels) {
  if (Pixels < 0 || Pixels > 32767) Raise(err::InvalidPropertyValue, viewport_.Name() + ".ScrollBars.Max");
  Bar(Number).SetMax(Pixels);
}

void ViewportScrollBars::SetPageSize(int Number, int Pixels) { Bar(Number).SetLargeChange(Pixels); }

void ViewportScrollBars::SetVisible(int Number, bool Shown) {
  Bar(Number).SetVisible(Shown);
  Arrange();
  if (Shown) Bar(Number).ZOrder(vbBringToFront);
}

void ViewportScrollBars::Arrange() {
  const int tx = Screen::TwipsPerPixelX();
  const int ty = Screen::TwipsPerPixelY();
  const int width = std::max(0, viewport_.InnerPixelWidth());
  const int height = std::max(0, viewport_.InnerPixelHeight());
  const int across = kThickness;
  const int verticalLength = std::max(1, height - (horizontal_.Visible() ? across : 0));
  const int horizontalLength = std::max(1, width - (vertical_.Visible() ? across : 0));
  vertical_.Move(static_cast<double>(std::max(0, width - across) * tx), 0, across * tx, verticalLength * ty);
  horizontal_.Move(0, static_cast<double>(std::max(0, height - across) * ty), horizontalLength * tx, across * ty);
}

}  // namespace qor::forms
