#pragma once
// The dispatch board's regional date formats: the date format and the date-and-time
// format (the date format, a blank and the time format) that the control keeps from the
// host's table "RegionalFormats" for all of its code. Both are empty until the control
// has received them; Format with an empty pattern gives the general date text. Kept per
// thread, the thread the control runs on.

#include <string>

namespace qor::stavelin {

const std::string& RegionalDateFormat();
const std::string& RegionalDateTimeFormat();
// Keeps dateFormat and dateFormat + " " + timeFormat.
void SetRegionalFormats(const std::string& dateFormat, const std::string& timeFormat);
// Forgets both (empty again).
void ClearRegionalFormats();

}  // namespace qor::stavelin
