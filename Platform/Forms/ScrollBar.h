#pragma once
// What the horizontal and vertical scroll bars share: Min, Max, Value, SmallChange and
// LargeChange (16-bit), Change when Value changes (by code or by a person) and Scroll
// while a person drags the thumb. Min may be greater than Max (the bar then runs the
// other way). A press on an arrow moves by SmallChange, on the track by LargeChange,
// toward the press, as far as the end of the range.
// Through the input routing, as the platform's scroll bar takes the mouse:
//   - a left press on an arrow or the track steps at once; held down, it steps again
//     kRepeatDelayMs after the press and then every kRepeatIntervalMs, while the pointer
//     stays on the pressed arrow (an arrow pauses while the pointer is off it) or on the
//     track beyond the thumb (the track stops once the thumb reaches the pointer);
//   - a left press on the thumb grabs it: each move that brings the thumb to another
//     value sets Value and raises Scroll; the release raises Change once when the value
//     differs from the one at the press. The second press of a double click is a press.
// The repeat runs on the event loop's timers (the manual clock in tests).

#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/Control.h"

namespace qor {
class QorTimer;
}  // namespace qor

namespace qor::forms {

class ScrollBar : public Control {
 public:
  static constexpr int kRepeatDelayMs = 200;
  static constexpr int kRepeatIntervalMs = 50;
  ~ScrollBar() override;

  int Min() const { return min_; }
  // -32768..32767, else 380. A Value outside the new range moves to its end (Change).
  void SetMin(int v);
  int Max() const { return max_; }
  void SetMax(int v);
  int Value() const { return value_; }
  // Between Min and Max, else 380; raises Change when it changed.
  void SetValue(int v);
  // 1..32767, else 380.
  int SmallChange() const { return smallChange_; }
  void SetSmallChange(int v);
  int LargeChange() const { return largeChange_; }
  void SetLargeChange(int v);

  // A person's actions: a press on the arrow (or the track) toward Max (forward) or
  // toward Min; the thumb dragged through values (Scroll at each, Change once at the
  // release when the value moved). False when the bar is hidden or disabled.
  bool ClickArrow(bool forward);
  bool ClickTrack(bool forward);
  bool DragThumb(const std::vector<int>& values);
  // Where the thumb stands, in pixels of the bar, when the bar shows value (clamped to the
  // range): what a person aims at to drag it there. Empty when the track has no room.
  gfx::Rect ThumbRect(int value) const;

  void CopyPropertiesFrom(const ScrollBar& other);

  Event<> Change;
  Event<> Scroll;

  void Draw(const PaintContext& pc) override;

 protected:
  ScrollBar(Control& container, std::string name, std::string className, bool vertical);
  // Turns the bar to run along the other axis (a flat scroll bar's Orientation).
  void SetVertical(bool vertical) { SetShown(vertical_, vertical); }
  bool Vertical() const { return vertical_; }
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;
  void KeyDownAction(int keyCode, int shift) override;
  void UserClicked() override {}

 private:
  int Clamp(int v) const;
  void Step(int delta);
  // Length of the bar along its axis and its thickness, in pixels.
  int Along() const;
  int Across() const;
  // Thumb position and length along the axis, at the value shown or at another.
  void Thumb(int& start, int& length) const { Thumb(value_, start, length); }
  void Thumb(int value, int& start, int& length) const;
  // What a point along the axis is on.
  enum class Part { None, ArrowBack, ArrowForward, TrackBack, TrackForward, Thumb };
  Part PartAt(int along) const;
  // The mouse through the routing: press, move, release (positions along the axis).
  void Press(int along);
  void DragTo(int along);
  void Release();
  void RepeatTick();

  Part pressed_ = Part::None;
  int pointer_ = 0;        // where the pointer is along the axis while a part is held
  bool pointerOn_ = true;  // whether it is across the bar too
  int grab_ = 0;           // the pointer's distance from the thumb's start at the grab
  int grabValue_ = 0;      // the value at the grab
  std::unique_ptr<QorTimer> repeat_;

  bool vertical_;
  int min_ = 0;
  int max_ = 32767;
  int value_ = 0;
  int smallChange_ = 1;
  int largeChange_ = 1;
};

}  // namespace qor::forms
