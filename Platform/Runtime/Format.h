#pragma once
// The platform's Format: a value as text under a pattern of number, date or text
// placeholders, or under a named format, with the regional separators and names.
// Numbers round half away from zero here (unlike the half-to-even of the whole-number
// conversions).

#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

// Tri-state arguments of FormatNumber and FormatPercent.
enum VbTriState : int32_t { vbUseDefault = -2, vbTrue = -1, vbFalse = 0 };

// The value as text under pattern.
// - Empty pattern: the general form (numbers with up to 15 significant digits, 7 for
//   Single; dates as DateToText; Boolean "True"/"False"; Empty and Null "").
// - Named formats (letter case ignored): "General Number", "Currency", "Fixed",
//   "Standard", "Percent", "Scientific", "Yes/No", "True/False", "On/Off",
//   "General Date", "Long Date", "Medium Date", "Short Date", "Long Time",
//   "Medium Time", "Short Time".
// - Number patterns: 0 # . , % E+ E- e+ e-, literal text, \x and "quoted" literals, up
//   to four sections split by ";" (positive; negative; zero; Null).
// - Date patterns: d dd ddd dddd ddddd dddddd w ww m mm mmm mmmm q y yy yyyy h hh n nn
//   s ss ttttt c AM/PM am/pm A/P a/p AMPM, ":" and "/" as the regional separators; "m"
//   and "mm" right after an hour are the minute. Letter case of the letters is ignored.
// - Text patterns: @ & < > !, two sections (text; empty text or Null).
// The first section with placeholders makes the pattern a number, date or text
// pattern; the other sections are read as that kind, so words in them are literals.
// A text value is formatted as the number or date it reads as; a text that is neither
// comes back unchanged. A number under a date pattern is read as a day-number date, a
// date under a number pattern as its serial. Never raises for a pattern; a value that
// is an object or an array raises 13; a date out of range raises 5.
std::string Format(const Variant& value, std::string_view pattern = {}, int32_t firstDayOfWeek = vbSunday,
                   int32_t firstWeekOfYear = vbFirstJan1);
// Whether a date pattern holds a designator ("AM/PM", "a/p", "ampm", any case) outside its
// "quoted" texts and escapes, which makes its hours count 12.
bool DatePatternHasDesignator(std::string_view pattern);

// The number with the regional separators and grouping: numDigits after the decimal
// separator (-1: the regional count), a leading 0 before the separator, negative in
// parentheses, grouping, each vbUseDefault for the regional choice. A value that is
// not a number raises 13.
std::string FormatNumber(const Variant& value, int32_t numDigitsAfterDecimal = -1,
                         int32_t includeLeadingDigit = vbUseDefault, int32_t useParensForNegativeNumbers = vbUseDefault,
                         int32_t groupDigits = vbUseDefault);
// As FormatNumber of the value times 100, followed by "%".
std::string FormatPercent(const Variant& value, int32_t numDigitsAfterDecimal = -1,
                          int32_t includeLeadingDigit = vbUseDefault, int32_t useParensForNegativeNumbers = vbUseDefault,
                          int32_t groupDigits = vbUseDefault);

}  // namespace qor
