#include "Platform/Forms/MonthCalendar.h"

namespace qor::forms {

MonthCalendar::MonthCalendar(Control& container, std::string name)
    : MonthView(container, std::move(name), "MonthCalendar") {}

}  // namespace qor::forms
