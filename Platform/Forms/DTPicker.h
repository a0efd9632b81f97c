#pragma once
// The date-time picker: a field showing a date and time in a format, with a button
// that drops a month calendar down, or (UpDown) a pair of arrows that step the field
// under the caret, and, with CheckBox, a check box that says whether there is a date
// at all (Value is Null while it is cleared).
//
// A person's changes (a day picked in the dropped calendar, an arrow or arrow key on a
// field, the check box) raise Change; closing the calendar raises CloseUp after the
// Change of the day picked; dropping it raises DropDown. Setting Value or CheckBox
// from code raises nothing, as the platform's messages that set the date send no
// notification. The date stays between MinDate and MaxDate.

#include <string>

#include "Platform/Forms/Control.h"
#include "Platform/Runtime/Variant.h"

namespace qor::forms {

class DTPicker : public Control {
 public:
  DTPicker(Control& container, std::string name);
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
  // Whether the calendar is dropped down.
  bool DroppedDown() const { return dropped_; }

  // A person's actions, routed as input to the picker; false when it is hidden or
  // disabled, or (PickDate) the calendar is not dropped or the day is out of bounds.
  bool ClickDropDown();                 // the drop-down button: DropDown, or CloseUp
  bool PickDate(const Variant& day);    // a day of the dropped calendar: Change, CloseUp
  bool ClickCheckBox();                 // toggles the box: Change
  bool ClickUpDown(bool up);            // one arrow on the current field: Change

  Event<> Change;
  Event<> CloseUp;
  Event<> DropDown;

  void Draw(const PaintContext& pc) override;
  bool DrawsFocus() const override { return true; }

 protected:
  DTPicker(Control& container, std::string name, std::string className);
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;
  void KeyDownAction(int keyCode, int shift) override;

 private:
  std::string PictureInEffect() const;
  // A person's new date or check state: stored, marked, Change.
  void PersonSets(Date d, bool checked);
  void Step(int delta);
  void CloseCalendar();
  int ButtonWidth() const;

  Date value_{};
  bool checked_ = true;
  bool checkBox_ = false;
  int format_ = 1;
  std::string customFormat_;
  bool upDown_ = false;
  Date min_{}, max_{};
  int field_ = 0;
  bool dropped_ = false;
  OleColor calBack_ = gfx::vbWindowBackground;
  OleColor calFore_ = gfx::vbWindowText;
  OleColor calTitleBack_ = gfx::vbActiveTitleBar;
  OleColor calTitleFore_ = gfx::vbTitleBarText;
  OleColor calTrailing_ = gfx::vbGrayText;
};

}  // namespace qor::forms
