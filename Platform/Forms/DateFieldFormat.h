#pragma once
// The fields of a date-time picker's display format, which is written in the regional
// picture notation (FormatPicture in Platform/Runtime/DateTime.h: d dd ddd dddd,
// M MM MMM MMMM, y yy yyyy, h hh H HH, m mm, s ss, t tt, 'quoted' literals): the runs
// a person steps with the arrows in up-down mode, in order.

#include <optional>
#include <string>
#include <vector>

#include "Platform/Runtime/Variant.h"

namespace qor::forms::datefield {

// What a run of letters stands for; weekday names are shown but not stepped.
enum class Kind { Day, Month, Year, Hour, Minute, Second, AmPm };

// One field: what it stands for, the letters of its run ("yyyy" 4), and whether its hour
// counts 1 to 12 (h, hh) rather than 0 to 23 (H, HH).
struct Field {
  Kind kind;
  int letters = 1;
  bool twelveHour = false;
};

// The steppable fields of format, in order (literals and weekday names left out).
std::vector<Field> Fields(const std::string& format);
// d with one field stepped by delta, rolling over within that field as the picker's
// arrows do (day 31 up is day 1 of the same month, minute 59 up is minute 0 of the same
// hour; the designator moves the time by 12 hours within the day).
Date Step(Date d, Kind kind, int delta);

// A digit typed into a field, as a desktop picker takes it: it follows the digits typed into
// the field just before (typed, which it updates) while they still make a value of the
// field, and starts afresh otherwise ("1", "5" is day 15; "4", "5" on a day is 4, then 5). A
// year of one or two digits is the platform's two-digit year (27 is 2027, 64 is 1964), of
// four the year itself; three digits make no year yet. What it answers: the date with the
// field set (nullopt while the digits make no value: a day "0", a year of three digits; a day
// past the end of its month stands at its last day), and whether the field is full, no digit
// being able to follow (typed is then empty and the picker goes on to the next field).
struct TypedDigit {
  std::optional<Date> date;
  bool full = false;
};
TypedDigit TypeDigit(Date d, const Field& field, std::string& typed, char digit);

}  // namespace qor::forms::datefield
