#include "Web/Stavelin/GanttBoard/PoolRowTexts.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <utility>

#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Platform/Runtime/Variant.h"
#include "Web/ControlKit/modTimeLine.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {

bool Blank(const std::string& format) { return format.find_first_not_of(' ') == std::string::npos; }

}  // namespace

PoolRowTexts::PoolRowTexts(const std::string& dateFormat, const std::string& dateTimeFormat,
                           std::function<std::string(const std::string&, const std::string&)> phrase)
    : dateFormat_(dateFormat), dateTimeFormat_(dateTimeFormat), phrase_(std::move(phrase)) {}

const std::string& PoolRowTexts::SchedDate(const Date& date) {
  if (const auto at = schedDates_.find(date.serial); at != schedDates_.end()) return at->second;
  std::string text;
  if (date.serial != 0) text = Blank(dateFormat_) ? DateToText(date) : Format(Variant(date), dateFormat_);
  return schedDates_.emplace(date.serial, std::move(text)).first->second;
}

const std::string& PoolRowTexts::DateTime(const std::string& field) {
  if (const auto at = dateTimes_.find(field); at != dateTimes_.end()) return at->second;
  // Worked out before it is kept: a field that is no date raises at every row, as it did.
  std::string text = GantScheds::RegionalText(Workorder::RegionalDateTimeText(field), dateTimeFormat_);
  return dateTimes_.emplace(field, std::move(text)).first->second;
}

const std::string& PoolRowTexts::SlotTime(int32_t minutes) {
  if (const auto at = slotTimes_.find(minutes); at != slotTimes_.end()) return at->second;
  std::string text = kit::modTimeLine::MinutesToHHMM(minutes);
  return slotTimes_.emplace(minutes, std::move(text)).first->second;
}

const std::string& PoolRowTexts::Rework(const std::string& flag) {
  if (flag == "1") {
    if (!reworkYes_) reworkYes_ = phrase_("ReworkFlag" + flag, flag);
    return *reworkYes_;
  }
  if (!reworkNo_) reworkNo_ = phrase_("ReworkFlag0", "No");
  return *reworkNo_;
}

namespace {

// Fixed-point digits with the regional decimal separator for the point.
std::string WithSeparator(std::string_view digits) {
  const std::string& separator = RegionalSettings::Current().decimalSeparator;
  if (separator == ".") return std::string(digits);
  std::string text;
  text.reserve(digits.size() + separator.size());
  for (const char c : digits)
    if (c == '.') text += separator;
    else text += c;
  return text;
}

// From 1E-04 up to 1E+15 the general text is fixed-point. There a value whose shortest text
// that reads back has 15 significant digits or fewer rounds to just those digits at 15 (any
// other text of 15 digits lies further off than half the value's spacing), so the shortest
// fixed-point text is the general text, made without its rounding.
bool InFixedRange(double value) {
  const double magnitude = std::fabs(value);
  return magnitude >= 1e-4 && magnitude < 1e15;
}

// The general text of a value in the fixed range from its shortest fixed-point text.
std::string FromShortest(double value, std::string_view shortest) {
  int significant = 0;
  for (const char c : shortest)
    if (c >= '1' && c <= '9') ++significant;
    else if (c == '0' && significant > 0) ++significant;
  return significant <= 15 ? WithSeparator(shortest) : Format(Variant(value));
}

}  // namespace

std::string PoolRowTexts::Number(double value, std::string_view invariant) {
  // The invariant text is the value's shortest fixed-point text (an order's load writes one of
  // up to 17 digits).
  if (invariant.empty() || !InFixedRange(value)) return Number(value);
  return FromShortest(value, invariant);
}

std::string PoolRowTexts::Number(double value) {
  if (InFixedRange(value)) {
    char digits[40];
    const auto [end, failed] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    if (failed == std::errc()) return FromShortest(value, std::string_view(digits, static_cast<size_t>(end - digits)));
  }
  return Format(Variant(value));
}

}  // namespace qor::stavelin
