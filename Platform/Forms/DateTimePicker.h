#pragma once
// The date-time picker the calendar's dialogs and the work-order entry place (a control
// of another maker on the platform): a DTPicker whose `DateFormat` numbers its styles
// dtpfShortDate 0, dtpfLongDate 1, dtpfCustom 2 (the style in which CustomFormat
// applies) and dtpfTime 3; other values are 380. CloseUp is its date-chosen
// notification; Change, Value (Null for no date with CheckBox), MinDate, MaxDate,
// CustomFormat and the calendar colours are the DTPicker's.

#include <string>

#include "Platform/Forms/DTPicker.h"

namespace qor::forms {

class DateTimePicker : public DTPicker {
 public:
  DateTimePicker(Control& container, std::string name);
  std::string TypeName() const override { return "DateTimePicker"; }

  int DateFormat() const;
  void SetDateFormat(int v);
};

}  // namespace qor::forms
