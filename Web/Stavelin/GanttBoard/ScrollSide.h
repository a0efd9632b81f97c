#pragma once
// ScrollSide: the narrow strip at the left or right end of the time line with one arrow
// button; a click on it raises ArrowClick (the control moves the time window earlier or
// later). ScrollDirection 0 points left, 1 right.

#include <cstdint>

#include "Platform/Forms/UserControl.h"
#include "Platform/Runtime/Event.h"

namespace qor::stavelin {

class ScrollSide : public forms::UserControl {
 public:
  ScrollSide(forms::Control& container, std::string name);

  int32_t ScrollDirection() const { return scrollDirection_; }
  void SetScrollDirection(int32_t direction);
  int32_t ScrollOrientation() const { return scrollOrientation_; }
  void SetScrollOrientation(int32_t orientation) { scrollOrientation_ = orientation; }
  bool ShowZoom() const { return showZoom_; }
  void SetShowZoom(bool on) { showZoom_ = on; }
  int32_t ScrollSpeed() const { return scrollSpeed_; }
  void SetScrollSpeed(int32_t ms) { scrollSpeed_ = ms; }
  int32_t DelayTime() const { return delayTime_; }
  void SetDelayTime(int32_t ms) { delayTime_ = ms; }

  void Draw(const forms::PaintContext& pc) override;

  Event<> ArrowClick;
  Event<> ZoomInClick;
  Event<> ZoomOutClick;

 protected:
  // A click anywhere on the strip while enabled is a click on its arrow.
  void UserClicked() override;

 private:
  int32_t scrollDirection_ = 0;
  int32_t scrollOrientation_ = 0;
  bool showZoom_ = false;
  int32_t scrollSpeed_ = 100;
  int32_t delayTime_ = 500;
};

}  // namespace qor::stavelin
