#include "Platform/Forms/DateTimePicker.h"

#include "Platform/Forms/PickerConstants.h"
#include "Platform/Runtime/Error.h"

namespace qor::forms {

DateTimePicker::DateTimePicker(Control& container, std::string name)
    : DTPicker(container, std::move(name), "DateTimePicker") {}

int DateTimePicker::DateFormat() const {
  switch (Format()) {
    case dtpLongDate: return dtpfLongDate;
    case dtpCustom: return dtpfCustom;
    case dtpTime: return dtpfTime;
    default: return dtpfShortDate;
  }
}

void DateTimePicker::SetDateFormat(int v) {
  switch (v) {
    case dtpfShortDate: return SetFormat(dtpShortDate);
    case dtpfLongDate: return SetFormat(dtpLongDate);
    case dtpfCustom: return SetFormat(dtpCustom);
    case dtpfTime: return SetFormat(dtpTime);
    default: Raise(err::InvalidPropertyValue, Name() + ".DateFormat");
  }
}

}  // namespace qor::forms
