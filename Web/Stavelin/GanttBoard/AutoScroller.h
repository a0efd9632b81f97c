#pragma once
// AutoScroller: scrolls a picture's content while a mouse button is held, or something is
// dragged, near one of its edges. It watches the picture's mouse moves and drag-overs; while
// the pointer rests in an edge zone it raises the scroll events at a rate that grows towards
// the edge, and its owner moves the content. It scrolls nothing itself.
//
// Factors per axis (GetScrollFactors): within ZoneWidth of the left (top) edge -(x / zone),
// from 0 at the edge to -1 at the zone's inner border; within it of the right (bottom) edge
// |size - x| / zone, from 1 at the border to 0 at the edge; 0 elsewhere; a negative
// coordinate counts as 0. The first tick comes InitialDelay after the button went down; a
// tick outside the zones waits InitialDelay again; one in a zone raises ScrollUp or
// ScrollDown, then ScrollLeft or ScrollRight, and waits |fx + fy| / 2 x RepeatDelay ms
// (halves to even). No wait, the first one included, is less than kLeastInterval: factors
// that cancel in a corner, a point right at an edge or a setting of 0 would otherwise give a
// timer that never fires. A tick that finds the pointer
// off the picture (InputRouter::ControlUnderPointer) stops; so does a move without buttons.
//
// The zones lie at the edges of the picture's scrolling area (SetArea), the whole picture
// unless the owner names a part of it: a picture that shows its content beside other things
// (a list, a scroll bar) names the content's rectangle, and the factors are measured from
// its edges.

#include <cstdint>
#include <vector>

#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/QorTimer.h"

namespace qor::forms {
class Control;
}  // namespace qor::forms

namespace qor::stavelin {

class AutoScroller {
 public:
  static constexpr int32_t kLeastInterval = 10;

  // The timer is made here and does not run.
  AutoScroller();
  ~AutoScroller();
  AutoScroller(const AutoScroller&) = delete;
  AutoScroller& operator=(const AutoScroller&) = delete;

  // Watches Pic (its mouse moves and drag-overs, in its own units) with edge zones of
  // ZoneWidth (twips) and the two delays (ms); called again, it takes the new values (and
  // the new picture).
  void Initialize(forms::Control& Pic, float ZoneWidth, int32_t InitialDelay, int32_t RepeatDelay);

  // The part of the picture that scrolls, in the picture's units; a width or height of 0
  // (the default) is the whole picture.
  void SetArea(float Left, float Top, float Width, float Height);
  // The factors at (x, y) of the picture, -1..1 each (see above).
  void GetScrollFactors(float x, float y, float& fx, float& fy) const;
  // A button is down over the picture, and the timer's state.
  bool Tracking() const { return mTracking; }
  bool Running() const { return DragTim.Enabled(); }
  int64_t Interval() const { return DragTim.Interval(); }

  Event<> ScrollUp;
  Event<> ScrollDown;
  Event<> ScrollLeft;
  Event<> ScrollRight;

 private:
  void TrackMouse(int button, float x, float y);
  void DragTim_Tick();

  forms::Control* mvarPic = nullptr;
  std::vector<ScopedConnection> picEvents_;
  QorTimer DragTim;
  bool mTracking = false;
  float mZoneWidth = 0;
  int32_t mInitialDelay = 0;
  int32_t mRepeatDelay = 0;
  float mLastX = 0, mLastY = 0;
  float areaLeft_ = 0, areaTop_ = 0, areaWidth_ = 0, areaHeight_ = 0;
};

}  // namespace qor::stavelin
