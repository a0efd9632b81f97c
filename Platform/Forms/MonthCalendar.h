#pragma once
// The month calendar the calendar's dialogs place (a control of another maker on the
// platform): a MonthView under the names those dialogs use. `Min` and `Max` are the
// earliest and latest days (MinDate, MaxDate), `Value` the picked day, set as a date
// or as a date text ("yyyy-mm-dd", "m/d/yyyy"); DateClick reports the day a person
// picked, Click and GotFocus come as on every control. `DisplayStyle` is a number the
// dialogs set (6) and read back; it changes nothing drawn.

#include <string>

#include "Platform/Forms/MonthView.h"

namespace qor::forms {

class MonthCalendar : public MonthView {
 public:
  MonthCalendar(Control& container, std::string name);
  std::string TypeName() const override { return "MonthCalendar"; }

  Date Min() const { return MinDate(); }
  void SetMin(const Variant& v) { SetMinDate(v); }
  Date Max() const { return MaxDate(); }
  void SetMax(const Variant& v) { SetMaxDate(v); }
  int DisplayStyle() const { return displayStyle_; }
  void SetDisplayStyle(int v) { displayStyle_ = v; }

 private:
  int displayStyle_ = 0;
};

}  // namespace qor::forms
