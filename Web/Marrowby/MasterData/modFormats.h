#pragma once
// modFormats: the date, time and text helpers the calendar's views share. Weeks run from
// Sunday (weekday 1) to Saturday (7). Stateless; the time-out tests read the time from the
// control's context.

#include <cstdint>
#include <string>

#include "Platform/Runtime/Variant.h"

namespace qor::kit {
class ControlContext;
}  // namespace qor::kit

namespace qor::marrowby::modFormats {

// The text with every "|" replaced by ",".
std::string ReplacePipeWithComma(const std::string& Text);
// The Sunday and the Saturday of the date's week.
Date WeekStartDate(Date Day);
Date WeekEndDate(Date Day);
// The day of the month.
int16_t DayOfMonth(Date Day);
// The date as "yyyy-mm-dd".
std::string FormatIsoDate(Date Day);
// Reads a "yyyy-mm-dd" text; false (Day unchanged) when it is not one.
bool ReadIsoDate(const std::string& Text, Date& Day);
// Whether a member is active on Day: from its activation date on, through its deactivation
// date when it has one (all three "yyyy-mm-dd", compared as texts).
bool ActiveOn(const std::string& Day, const std::string& Activation, const std::string& Deactivation);
// The date of weekday N (1 Sunday .. 7 Saturday) of the date's week as "yyyy-mm-dd".
std::string WeekdayIsoDate(Date Day, int16_t N);

// A time-out text: "mm/dd/yyyy" (the separators are always "/"), a blank and the time in
// the regional profile's long time form.
std::string TimeOutText(Date When);
// Reads a time-out text; false (When unchanged) when it is not one.
bool ReadTimeOutText(const std::string& Text, Date& When);
// True when Stored cannot be read, or when more minute boundaries than the number TimeOut
// passed from Stored to the context's now. A TimeOut that is not a number raises 13.
bool IsSessionTimedOut(const std::string& Stored, const std::string& TimeOut, const kit::ControlContext& Context);
// True when Stored cannot be read, or when more than 5 minute boundaries passed since it.
bool IsOverFiveMinutes(const std::string& Stored, const kit::ControlContext& Context);

// Whole-URI escaping (kit::modTimeLine::EscapeUri): the reserved characters pass, so it is
// unsafe for a value put into a URI; EscapeUriComponent escapes a value.
std::string EscapeUri(const std::string& Text);
std::string EscapeUriComponent(const std::string& Text);
// Minutes from midnight of a time text (seconds dropped); -1 when it is not a date or time.
int32_t TimeToMinutes(const std::string& Text);
// The text formatted "00" and read as a number ("8" and "08" give 8); not a number raises 13.
int16_t ToTwoDigitInt(const std::string& Text);

// The number at a text's start ("." decimals whatever the profile, as Val reads), rounded
// halves to even: the tables' counts, offsets and recurrences.
int64_t WholeNumber(const std::string& Text);
// A number text of the regional profile (DoubleToText, SingleToText) with "." as its decimal
// separator, for the lists and rows that are read back by Val.
std::string PointDecimal(std::string NumberText);

}  // namespace qor::marrowby::modFormats
