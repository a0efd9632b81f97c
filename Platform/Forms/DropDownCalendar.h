#pragma once
// The month calendar a date-time picker drops: a borderless top-level window of the screen
// below the picker (above it when it would pass the screen's bottom edge, moved left to stay
// inside its right edge), a MonthView with the picker's bounds and calendar colours on the
// picker's day. The picker opens and closes it; while it is open the picker holds the mouse
// capture and hands the mouse to this window (PickerMouse), as a combo box's dropped list
// takes it, so it stays reachable behind a modal dialog:
//   - a press on a day selects it and the release over it picks it (the picker's Change,
//     then CloseUp); the title's arrows and the wheel turn the month;
//   - a press outside closes it and then goes on to what is under the point (one on the
//     picker itself only closes it); input that came in at another window is outside,
//     whatever the calendar covers of it on the screen;
//   - the keys stay the picker's (Key): the arrows move the day, PageUp and PageDown turn the
//     month; keys reaching this window go to the picker.

#include "Platform/Forms/MonthView.h"

namespace qor::forms {

class DTPicker;

class DropDownCalendar : public MonthView {
 public:
  explicit DropDownCalendar(DTPicker& picker);
  ~DropDownCalendar() override;

  std::string TypeName() const override { return "DropDownCalendar"; }

  // Takes the picker's day, bounds, colours and font and stands under the picker.
  void Open();
  // A mouse message the picker took while the calendar is open, the point in the picker's
  // inner pixels.
  void PickerMouse(uint32_t msg, WParam wParam, LParam lParam);
  // A key the picker took while the calendar is open: arrows and PageUp/PageDown.
  void Key(int keyCode) { KeyDownAction(keyCode, 0); }

  bool CanReceiveFocus() const override { return false; }
  bool HasTabIndex() const override { return false; }

 protected:
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;

 private:
  void Place();

  DTPicker& picker_;
};

}  // namespace qor::forms
