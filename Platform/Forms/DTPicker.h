#pragma once
// The date-time picker: a field showing a date and time in a format, with a button
// that drops a month calendar down, or (UpDown) a pair of arrows that step the field
// under the caret, and, with CheckBox, a check box that says whether there is a date
// at all (Value is Null while it is cleared).
//
// A person's changes (a day picked in the dropped calendar, an arrow or arrow key on a
// field, digits typed into a field, the check box) raise Change; closing the calendar
// raises CloseUp after the Change of the day picked; dropping it raises DropDown. Setting
// Value or CheckBox from code raises nothing, as the platform's messages that set the date
// send no notification. The date stays between MinDate and MaxDate.
//
// The dropped calendar is a window of its own (DropDownCalendar) under the picker. It drops
// on a press on the button, F4 or Alt+Down; a click on a day picks it, the arrow keys move
// the day in it, PageUp and PageDown turn its month, Enter picks the day it shows and Escape
// closes it (as do F4, Alt+Up, a press outside it, and the focus going elsewhere).
//
// The keys on a field: Left and Right choose the field (as does a character that is no
// digit: a separator typed goes on to the next field), Up and Down step it, digits type it
// (datefield::TypeDigit: "15" on the day is the 15th, two digits of a year the platform's
// two-digit year; a full field goes on to the next one), A and P choose the time's half.

#include <memory>
#include <string>

#include "Platform/Forms/Control.h"
#include "Platform/Runtime/Variant.h"

namespace qor::forms {

class DropDownCalendar;

class DTPicker : public Control {
 public:
  DTPicker(Control& container, std::string name);
  ~DTPicker() override;
  std::string TypeName() const override { return "DTPicker"; }

  // The date and time, or Null when CheckBox is set and the box is cleared. Setting
  // Null clears the box (error 380 without CheckBox); setting a date, or a text CDate
  // reads, sets the box; a date outside MinDate..MaxDate is 380, what is not a date 13.
  Variant Value() const;
  void SetValue(const Variant& v);
  // Whether the check box is shown (default false); turning it off sets it again.
  bool CheckBox() const { return checkBox_; }
  void SetCheckBox(bool v);
  // dtpLongDate, dtpShortDate (default), dtpTime or dtpCustom; else 380.
  int Format() const { return format_; }
  void SetFormat(int v);
  // The picture of dtpCustom (DateFieldFormat.h); empty shows the short date.
  const std::string& CustomFormat() const { return customFormat_; }
  void SetCustomFormat(std::string v);
  // Arrows instead of the drop-down button (default false).
  bool UpDown() const { return upDown_; }
  void SetUpDown(bool v) { SetShown(upDown_, v); }
  // The earliest and latest days (default 1601-01-01 and 9999-12-31); a bound past the
  // other is 380; a date outside the new bounds moves inside them.
  Date MinDate() const { return min_; }
  void SetMinDate(const Variant& v);
  Date MaxDate() const { return max_; }
  void SetMaxDate(const Variant& v);
  // The text shown: the date in the format in effect.
  std::string Text() const;
  // The colours of the dropped calendar.
  OleColor CalendarBackColor() const { return calBack_; }
  void SetCalendarBackColor(OleColor c) { calBack_ = c; }
  OleColor CalendarForeColor() const { return calFore_; }
  void SetCalendarForeColor(OleColor c) { calFore_ = c; }
  OleColor CalendarTitleBackColor() const { return calTitleBack_; }
  void SetCalendarTitleBackColor(OleColor c) { calTitleBack_ = c; }
  OleColor CalendarTitleForeColor() const { return calTitleFore_; }
  void SetCalendarTitleForeColor(OleColor c) { calTitleFore_ = c; }
  OleColor CalendarTrailingForeColor() const { return calTrailing_; }
  void SetCalendarTrailingForeColor(OleColor c) { calTrailing_ = c; }

  // Which field of the format the arrows step (0 the first).
  int CurrentField() const { return field_; }
  // Whether the calendar is dropped down, and its window while it is (nullptr otherwise).
  bool DroppedDown() const { return dropped_; }
  DropDownCalendar* DroppedCalendar() const;

  // A person's actions, routed as input to the picker; false when it is hidden or
  // disabled, or (PickDate) the calendar is not dropped or the day is out of bounds.
  bool ClickDropDown();                 // the drop-down button: DropDown, or CloseUp
  // A click on the day in the dropped calendar, its month turned to first by the title's
  // arrows: Change, CloseUp.
  bool PickDate(const Variant& day);
  bool ClickCheckBox();                 // toggles the box: Change
  bool ClickUpDown(bool up);            // one arrow on the current field: Change
  // The drop-down button (or the pair of arrows in up-down mode), in the picker's pixels.
  gfx::Rect ButtonRect() const;

  Event<> Change;
  Event<> CloseUp;
  Event<> DropDown;

  void Draw(const PaintContext& pc) override;
  bool DrawsFocus() const override { return true; }
  // Enter and Escape are the open calendar's.
  bool WantsReturn() const override { return dropped_; }
  bool WantsEscape() const override { return dropped_; }
  void SetVisible(bool v) override;
  void SetEnabled(bool v) override;

 protected:
  DTPicker(Control& container, std::string name, std::string className);
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;
  void KeyDownAction(int keyCode, int shift) override;
  void KeyPressAction(int keyAscii) override;

 private:
  friend class DropDownCalendar;
  std::string PictureInEffect() const;
  // A person's new date or check state: stored, marked, Change.
  void PersonSets(Date d, bool checked);
  // A person's new date, stopped at a bound.
  void PersonSetsWithin(Date d);
  void Step(int delta);
  void TypeDigit(char digit);
  void MoveToField(int field);
  void OpenCalendar();
  void CloseCalendar();
  // A day the person chose in the dropped calendar: Change, then CloseUp.
  void PickFromCalendar(Date day);
  int ButtonWidth() const;

  Date value_{};
  bool checked_ = true;
  bool checkBox_ = false;
  int format_ = 1;
  std::string customFormat_;
  bool upDown_ = false;
  Date min_{}, max_{};
  int field_ = 0;
  std::string typed_;      // the digits typed into the current field so far
  bool advanced_ = false;  // the field before filled itself, and the picker went on
  bool dropped_ = false;
  std::unique_ptr<DropDownCalendar> calendar_;
  OleColor calBack_ = gfx::vbWindowBackground;
  OleColor calFore_ = gfx::vbWindowText;
  OleColor calTitleBack_ = gfx::vbActiveTitleBar;
  OleColor calTitleFore_ = gfx::vbTitleBarText;
  OleColor calTrailing_ = gfx::vbGrayText;
};

}  // namespace qor::forms
