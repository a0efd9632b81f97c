#pragma once
// Date arithmetic on day-number dates: parts, serials, add and difference with the
// platform's boundary counting, week numbers, and reading dates from text.
//
// A serial's whole part counts days from 1899-12-30; its fraction is the time of day.
// Before day 0 the fraction still counts forward from midnight: -1.25 is 1899-12-29
// 06:00 (the whole part gives the day, the absolute fraction the time).

#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Runtime/Variant.h"

namespace qor {

// First day of the week as the platform numbers it (0 means the regional one: Sunday).
enum VbDayOfWeek : int32_t {
  vbUseSystemDayOfWeek = 0,
  vbSunday = 1,
  vbMonday = 2,
  vbTuesday = 3,
  vbWednesday = 4,
  vbThursday = 5,
  vbFriday = 6,
  vbSaturday = 7,
};

// Which week is week 1 (0 means the regional rule: the week holding 1 January).
enum VbFirstWeekOfYear : int32_t {
  vbUseSystem = 0,
  vbFirstJan1 = 1,
  vbFirstFourDays = 2,
  vbFirstFullWeek = 3,
};

// Smallest and largest dates the platform holds: 100-01-01 and 9999-12-31 23:59:59.
inline constexpr double kMinDateSerial = -657434.0;
inline constexpr double kMaxDateSerial = 2958465.99998843;

// The date of year/month/day. Months and days outside their range roll over as the
// platform does (month 13 is January of the next year, day 0 the last day of the
// month before); years 0..29 mean 2000..2029 and 30..99 mean 1930..1999. A result
// outside 100..9999 raises 5.
Date DateSerial(int32_t year, int32_t month, int32_t day);
// The time hour:minute:second as a date with day 0; values roll over (minute 90 is
// 1:30). A negative total gives a negative serial as the platform does. Raises 5 when
// the result is outside the date range.
Date TimeSerial(int32_t hour, int32_t minute, int32_t second);

// Parts of a date. Times are rounded to the nearest second first, as the platform does.
// Every function taking a Date raises 5 for a serial outside the date range.
int32_t Year(Date d);
int32_t Month(Date d);
int32_t Day(Date d);
int32_t Hour(Date d);
int32_t Minute(Date d);
int32_t Second(Date d);
// Day of the week, 1 for firstDayOfWeek (Sunday by default) up to 7; a first day
// outside 0..7 raises 5.
int32_t Weekday(Date d, int32_t firstDayOfWeek = vbSunday);
// Day of the year, 1 for 1 January.
int32_t DayOfYear(Date d);
// Week of the year under the given first day of week and first-week rule; with the
// defaults, week 1 is the week holding 1 January. Arguments out of range raise 5.
int32_t WeekOfYear(Date d, int32_t firstDayOfWeek = vbSunday, int32_t firstWeekOfYear = vbFirstJan1);

// The date part only (time dropped) and the time part only (date 0).
Date DatePartOnly(Date d);
Date TimePartOnly(Date d);

// Adds number intervals to d: "yyyy" years, "q" quarters, "m" months, "y"/"d"/"w"
// days, "ww" weeks, "h" hours, "n" minutes, "s" seconds (letter case ignored). Month
// steps keep the day, clamped to the month's end (Jan 31 + 1 month = Feb 28/29). The
// number is rounded to a whole count (halves to even, as the platform's Long). An
// unknown interval raises 5; a result outside the date range raises 5.
Date DateAdd(std::string_view interval, double number, Date d);
// Number of interval boundaries between d1 and d2 (negative when d2 is earlier):
// "yyyy" year ends, "q" quarter ends, "m" month ends, "d"/"y" midnights, "w" whole
// weeks, "ww" week starts (firstDayOfWeek), "h"/"n"/"s" hour, minute, second marks.
// An unknown interval raises 5.
int64_t DateDiff(std::string_view interval, Date d1, Date d2, int32_t firstDayOfWeek = vbSunday,
                 int32_t firstWeekOfYear = vbFirstJan1);
// One part of d: "yyyy", "q", "m", "y" (day of year), "d", "w" (weekday), "ww" (week of
// year), "h", "n", "s". An unknown interval raises 5.
int32_t DatePart(std::string_view interval, Date d, int32_t firstDayOfWeek = vbSunday,
                 int32_t firstWeekOfYear = vbFirstJan1);

// Reads a date and/or time from text as the platform does: "yyyy-mm-dd",
// "yyyy-mm-dd hh:mm[:ss]", "yyyy-mm-ddThh:mm:ss", the regional short date (its order
// of day, month and year; month names allowed), times "h[:mm[:ss]]" with an optional
// AM/PM. Answers false (out untouched) when the text is not a date.
bool TryParseDate(std::string_view text, Date& out);
// The date part of the text (a time in it is dropped); not a date raises 13.
Date DateValue(std::string_view text);
// The time part of the text (the date in it is dropped); not a date or time raises 13.
Date TimeValue(std::string_view text);
// True for a Date value and for a text that reads as a date; false for anything else.
bool IsDate(const Variant& v);

// The general date text: the regional short date, plus the regional long time when
// there is a time part; date part 0 gives the time only, midnight the date only.
std::string DateToText(Date d);

// d in a picture of the regional notation (d dd ddd dddd, M MM MMM MMMM, y yy yyyy,
// h hh H HH, m mm, s ss, t tt; 'quoted' text literal; '' one quote; anything else as
// it stands), with the profile's names and designators.
std::string FormatPicture(Date d, std::string_view picture);
// Text of one date part in the regional profile's pictures: the short date, the long
// date, the long time ("h:mm:ss tt" style).
std::string ShortDateText(Date d);
std::string LongDateText(Date d);
std::string LongTimeText(Date d);

// Name of month 1..12 and weekday 1..7 (Sunday first) from the regional profile, full
// or abbreviated; out of range raises 5.
std::string MonthName(int32_t month, bool abbreviate = false);
std::string WeekdayName(int32_t weekday, bool abbreviate = false, int32_t firstDayOfWeek = vbSunday);

}  // namespace qor
