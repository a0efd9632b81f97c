#pragma once
// What the horizontal and vertical scroll bars share: Min, Max, Value, SmallChange and
// LargeChange (16-bit), Change when Value changes (by code or by a person) and Scroll
// while a person drags the thumb. Min may be greater than Max (the bar then runs the
// other way). A press on an arrow moves by SmallChange, on the track by LargeChange,
// toward the press, as far as the end of the range.

#include <string>
#include <vector>

#include "Platform/Forms/Control.h"

namespace qor::forms {

class ScrollBar : public Control {
 public:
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
  // Thumb position and length along the axis.
  void Thumb(int& start, int& length) const;

  bool vertical_;
  int min_ = 0;
  int max_ = 32767;
  int value_ = 0;
  int smallChange_ = 1;
  int largeChange_ = 1;
};

}  // namespace qor::forms
