#pragma once
// The up-down control: two arrows that step a Value between Min and Max by Increment,
// and a buddy text box that shows the value when SyncBuddy is set. A person's press on
// an arrow (or the Up and Down keys) raises UpClick or DownClick, then Change when the
// value moved; at an end the value stays, or with Wrap goes round to the other end.
// Setting Value from code raises Change when it differs. Min may exceed Max (the up
// arrow then counts down). Values are 32-bit; Increment 1 or more, else 380.

#include <string>

#include "Platform/Forms/Control.h"

namespace qor::forms {

class TextBox;

class UpDown : public Control {
 public:
  UpDown(Control& container, std::string name);
  std::string TypeName() const override { return "UpDown"; }

  int Min() const { return min_; }
  void SetMin(int v);
  int Max() const { return max_; }
  void SetMax(int v);
  // Outside the range is 380.
  int Value() const { return value_; }
  void SetValue(int v);
  int Increment() const { return increment_; }
  void SetIncrement(int v);
  bool Wrap() const { return wrap_; }
  void SetWrap(bool v) { wrap_ = v; }
  // cc2OrientationVertical (0, default: up above down) or cc2OrientationHorizontal
  // (1: the "up" arrow on the right); else 380.
  int Orientation() const { return orientation_; }
  void SetOrientation(int v);
  // The text box that shows the value (nullptr: none); the control does not own it.
  TextBox* BuddyControl() const { return buddy_; }
  void SetBuddyControl(TextBox* buddy);
  // Whether Value is written into the buddy's Text whenever it changes (default true).
  bool SyncBuddy() const { return syncBuddy_; }
  void SetSyncBuddy(bool v);

  // A person's press on an arrow, routed as mouse input; false when hidden or disabled.
  bool ClickUp();
  bool ClickDown();

  Event<> Change;
  Event<> UpClick;
  Event<> DownClick;

  void Draw(const PaintContext& pc) override;

 protected:
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;
  void KeyDownAction(int keyCode, int shift) override;
  void UserClicked() override {}

 private:
  void Step(bool up);
  void Sync();
  bool ClickHalf(bool up);

  int min_ = 0, max_ = 10, value_ = 0, increment_ = 1;
  bool wrap_ = false;
  int orientation_ = 0;
  TextBox* buddy_ = nullptr;
  bool syncBuddy_ = true;
};

}  // namespace qor::forms
