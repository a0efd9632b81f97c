#pragma once
// The fields of a date-time picker's display format, which is written in the regional
// picture notation (FormatPicture in Platform/Runtime/DateTime.h: d dd ddd dddd,
// M MM MMM MMMM, y yy yyyy, h hh H HH, m mm, s ss, t tt, 'quoted' literals): the runs
// a person steps with the arrows in up-down mode, in order.

#include <string>
#include <vector>

#include "Platform/Runtime/Variant.h"

namespace qor::forms::datefield {

// What a run of letters stands for; weekday names are shown but not stepped.
enum class Kind { Day, Month, Year, Hour, Minute, Second, AmPm };

// The steppable fields of format, in order (literals and weekday names left out).
std::vector<Kind> Fields(const std::string& format);
// d with one field stepped by delta, rolling over within that field as the picker's
// arrows do (day 31 up is day 1 of the same month, minute 59 up is minute 0 of the same
// hour; the designator moves the time by 12 hours within the day).
Date Step(Date d, Kind kind, int delta);

}  // namespace qor::forms::datefield
