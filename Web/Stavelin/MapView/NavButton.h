#pragma once
// NavButton: an arrow button for one of eight compass directions (0 north, then clockwise
// to 7 north-west) that repeats while held: Click once after 1000 ms, then every 100 ms,
// and once more on release. Its face and arrow are drawn; the arrow sits 120 twips from the
// edge for the four main directions and 180 for the diagonals.

#include <cstdint>
#include <string>

#include "Platform/Forms/Timer.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Gfx/Geometry.h"

namespace qor::stavelin {

class NavButton : public forms::UserControl {
 public:
  static constexpr int kFaceTwips = 375;
  static constexpr int kArrowTwips = 150;

  NavButton(forms::Control& container, std::string name);

  int32_t Direction() const { return direction_; }
  void SetDirection(int32_t direction);
  bool Pressed() const { return pressed_; }
  // The arrow's left and top in twips for a control of W by H and an arrow of w by h.
  static gfx::Point ArrowPosition(int32_t direction, int W, int H, int w, int h);

  forms::Timer timRepeat{*this, "timRepeat"};

  void Draw(const forms::PaintContext& pc) override;

 protected:
  void UserClicked() override {}
  void UserDoubleClicked() override;

 private:
  int32_t direction_ = 0;
  bool pressed_ = false;
};

}  // namespace qor::stavelin
