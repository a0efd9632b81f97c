#pragma once
// PickerFormat: the date-time picker's custom format (its picture notation, DateFieldFormat.h:
// "MM" the month, "mm" the minute, "tt" the designator, 'quoted' literals) that shows what a
// regional pattern means. The host's "RegionalFormats" rows write their patterns in the
// notation of the Format function, which reads them another way: letters in either case,
// "m"/"mm" the month unless they follow an hour ("hh:mm"), "n"/"nn" the minute, "h"/"hh" a
// 12-hour hour only when the pattern has a designator ("AM/PM", "a/p", "ampm"), else 24-hour.
// Handing such a pattern to the picker unchanged shows minutes for months ("00/07/2025").
//
// Converted as Format reads it: d dd ddd dddd; ddddd and dddddd the profile's short and long
// date; m mm (the minute right after an hour) mmm mmmm; yy yyyy; h hh (H HH without a
// designator); n nn; s ss; ttttt the profile's long time; "AM/PM" and "ampm" become "tt",
// "a/p" "t" (the picker writes the profile's designators, in their case). A "\" is dropped
// and the character after it, like a "quoted" text, shown as it stands (quoted where the
// picker would read it as a field). What has no picker field (y the day of the year, w ww,
// q, c) stays as its letters. Separators stand as they are.

#include <string>
#include <string_view>

namespace qor::kit {

std::string PickerFormat(std::string_view Pattern);

}  // namespace qor::kit
