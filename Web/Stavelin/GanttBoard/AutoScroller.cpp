/*
 * Turns the last mouse position over a watched picture into timed scroll events. Initialize hooks
 * the picture's move and drag events to TrackMouse, which keeps the position and starts the timer.
 * DragTim_Tick then works from that kept position, so scrolling goes on while the pointer rests.
 * GetScrollFactors gives both the direction and the wait before the next tick.
 */
#include "Web/Stavelin/GanttBoard/AutoScroller.h"

#include <algorithm>
#include <cmath>

#include "Platform/Forms/Control.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Runtime/Conversions.h"

namespace qor::stavelin {

namespace {

// One axis: negative towards the near edge's zone, positive in the far one.
float Factor(float at, float size, float zone) {
  at = std::max(at, 0.0F);
  if (zone <= 0) return 0;
  // With a zone of 500, a point at 100 gives -0.2. This test comes before the far one, so where
  // the zones of a narrow area overlap the near edge wins.
  if (at <= zone) return -(at / zone);
  if (at >= size - zone) return std::abs(size - at) / zone;
  return 0;
}

// A timer interval of 0 would never fire: every wait is at least the least one.
int64_t Wait(double ms) { return std::max<int64_t>(AutoScroller::kLeastInterval, static_cast<int64_t>(ms)); }

}  // namespace

AutoScroller::AutoScroller() { DragTim.Tick.Connect([this] { DragTim_Tick(); }); }

AutoScroller::~AutoScroller() { DragTim.SetEnabled(false); }

void AutoScroller::Initialize(forms::Control& Pic, float ZoneWidth, int32_t InitialDelay, int32_t RepeatDelay) {
  if (mvarPic != &Pic) {
    // The old picture's connections go first, or its moves would still reach TrackMouse. For the
    // same picture they are kept and just the settings change.
    picEvents_.clear();
    mvarPic = &Pic;
    picEvents_.emplace_back(
        Pic.MouseMove.Connect([this](int button, int, float x, float y) { TrackMouse(button, x, y); }));
    picEvents_.emplace_back(Pic.OLEDragOver.Connect(
        [this](forms::DataObject&, int32_t&, int button, int, float x, float y, int) { TrackMouse(button, x, y); }));
  }
  mZoneWidth = ZoneWidth;
  mInitialDelay = InitialDelay;
  mRepeatDelay = RepeatDelay;
}

void AutoScroller::SetArea(float Left, float Top, float Width, float Height) {
  areaLeft_ = Left;
  areaTop_ = Top;
  areaWidth_ = std::max(Width, 0.0F);
  areaHeight_ = std::max(Height, 0.0F);
}

void AutoScroller::GetScrollFactors(float x, float y, float& fx, float& fy) const {
  fx = fy = 0;
  if (!mvarPic) return;
  const bool whole = areaWidth_ <= 0 || areaHeight_ <= 0;
  const float width = whole ? static_cast<float>(mvarPic->Width()) : areaWidth_;
  const float height = whole ? static_cast<float>(mvarPic->Height()) : areaHeight_;
  if (!whole) {
    x -= areaLeft_;
    y -= areaTop_;
  }
  fx = Factor(x, width, mZoneWidth);
  fy = Factor(y, height, mZoneWidth);
}

void AutoScroller::TrackMouse(int button, float x, float y) {
  if (button != 0) {
    mTracking = true;
    mLastX = x;
    mLastY = y;
    // Further moves with the button down leave a running timer alone; restarting it here would put
    // off the tick as long as the mouse moves.
    if (!DragTim.Enabled()) {
      DragTim.SetInterval(Wait(mInitialDelay));
      DragTim.SetEnabled(true);
    }
    return;
  }
  if (DragTim.Enabled()) DragTim.SetEnabled(false);
  mTracking = false;
  mLastX = mLastY = 0;
}

void AutoScroller::DragTim_Tick() {
  // Scrolling ends when the pointer leaves the picture.
  if (!mvarPic || forms::InputRouter::ControlUnderPointer() != mvarPic) {
    // The kept position stays, and the next move with a button down starts the timer again with
    // the initial delay.
    DragTim.SetEnabled(false);
    return;
  }
  float fx = 0, fy = 0;
  GetScrollFactors(mLastX, mLastY, fx, fy);
  if (fy < 0) ScrollUp.Raise();
  else if (fy > 0) ScrollDown.Raise();
  if (fx < 0) ScrollLeft.Raise();
  else if (fx > 0) ScrollRight.Raise();
  DragTim.SetEnabled(false);
  // With a repeat delay of 500, factors of -0.5 and 0 wait 125 ms; -0.5 and 0.5 cancel to 0, which
  // Wait lifts to 10.
  if (fx == 0 && fy == 0) DragTim.SetInterval(Wait(mInitialDelay));
  else DragTim.SetInterval(Wait(RoundHalfEven(std::abs(fx + fy) / 2.0 * mRepeatDelay)));
  DragTim.SetEnabled(true);
}

}  // namespace qor::stavelin
