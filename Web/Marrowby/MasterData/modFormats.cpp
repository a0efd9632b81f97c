#include "Web/Marrowby/MasterData/modFormats.h"

#include <cstdio>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/modTimeLine.h"

namespace qor::marrowby::modFormats {
namespace {

Date AddDays(Date Day, int32_t Days) { return Date{Day.serial + Days}; }

// The minute boundaries crossed from Stored to the context's now; nullopt when Stored is
// not a time-out text.
bool MinutesSince(const std::string& Stored, const kit::ControlContext& Context, int64_t& Minutes) {
  Date stored;
  if (!ReadTimeOutText(Stored, stored)) return false;
  Minutes = DateDiff("n", stored, Context.Now());
  return true;
}

}  // namespace

std::string ReplacePipeWithComma(const std::string& Text) { return Replace(Text, "|", ","); }

Date WeekStartDate(Date Day) { return AddDays(Day, -(Weekday(Day) - 1)); }

Date WeekEndDate(Date Day) { return AddDays(Day, 7 - Weekday(Day)); }

int16_t DayOfMonth(Date Day) { return static_cast<int16_t>(qor::Day(Day)); }

bool ReadIsoDate(const std::string& Text, Date& Day) {
  if (Text.size() != 10 || Text[4] != '-' || Text[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (Text[i] < '0' || Text[i] > '9') return false;
  Day = DateSerial(std::stoi(Text.substr(0, 4)), std::stoi(Text.substr(5, 2)), std::stoi(Text.substr(8, 2)));
  return true;
}

bool ActiveOn(const std::string& Day, const std::string& Activation, const std::string& Deactivation) {
  return Day >= Activation && (Deactivation.empty() || Day <= Deactivation);
}

std::string FormatIsoDate(Date Day) { return Format(Variant(Day), "yyyy-mm-dd"); }

std::string WeekdayIsoDate(Date Day, int16_t N) { return FormatIsoDate(AddDays(Day, N - Weekday(Day))); }

std::string TimeOutText(Date When) {
  char date[16];
  std::snprintf(date, sizeof date, "%02d/%02d/%04d", static_cast<int>(Month(When)), static_cast<int>(qor::Day(When)),
                static_cast<int>(Year(When)));
  return std::string(date) + " " + LongTimeText(When);
}

bool ReadTimeOutText(const std::string& Text, Date& When) {
  int month = 0, day = 0, year = 0, used = 0;
  if (std::sscanf(Text.c_str(), "%2d/%2d/%4d%n", &month, &day, &year, &used) != 3 || used != 10) return false;
  if (Text.size() <= 11 || Text[10] != ' ') return false;
  Date time;
  if (!TryParseDate(std::string_view(Text).substr(11), time) || time.serial >= 1 || time.serial < 0) return false;
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 100) return false;
  const Date date = DateSerial(year, month, day);
  if (Month(date) != month) return false;  // 02/30 is not a date
  When = Date{date.serial + time.serial};
  return true;
}

bool IsSessionTimedOut(const std::string& Stored, const std::string& TimeOut, const kit::ControlContext& Context) {
  const double limit = CDbl(Variant(TimeOut));
  int64_t minutes = 0;
  if (!MinutesSince(Stored, Context, minutes)) return true;
  return limit < static_cast<double>(minutes);
}

bool IsOverFiveMinutes(const std::string& Stored, const kit::ControlContext& Context) {
  int64_t minutes = 0;
  if (!MinutesSince(Stored, Context, minutes)) return true;
  return minutes > 5;
}

std::string EscapeUri(const std::string& Text) { return kit::modTimeLine::EscapeUri(Text); }

std::string EscapeUriComponent(const std::string& Text) { return kit::modTimeLine::EscapeUriComponent(Text); }

int32_t TimeToMinutes(const std::string& Text) { return kit::modTimeLine::TimeToMinutes(Text); }

int64_t WholeNumber(const std::string& Text) { return static_cast<int64_t>(RoundHalfEven(Val(Text))); }

std::string PointDecimal(std::string NumberText) {
  const std::string& separator = RegionalSettings::Current().decimalSeparator;
  if (separator != ".")
    if (const size_t at = NumberText.find(separator); at != std::string::npos)
      NumberText.replace(at, separator.size(), ".");
  return NumberText;
}

int16_t ToTwoDigitInt(const std::string& Text) {
  if (!IsNumeric(Variant(Text))) Raise(err::TypeMismatch, "modFormats.ToTwoDigitInt");
  return CInt(Variant(Format(Variant(Text), "00")));
}

}  // namespace qor::marrowby::modFormats
