#include "Web/Stavelin/Model/ModelText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Platform/Runtime/Conversions.h"

namespace qor::stavelin::ModelText {

std::string_view InvariantNumber(double value, char (&buffer)[kInvariantNumberSize]) {
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec == std::errc()) return {buffer, result.ptr};
  const std::string text = DoubleToText(value);
  const size_t size = std::min(text.size(), sizeof buffer);
  text.copy(buffer, size);
  return {buffer, size};
}

std::string InvariantNumber(double value) {
  char buffer[kInvariantNumberSize];
  return std::string(InvariantNumber(value, buffer));
}

namespace {

// Whether text is a plain decimal of at most 15 significant digits ("-41.0712"; no leading
// zero, no trailing zero after the point, no negative zero). Such a text names exactly one
// double, and as no other text of 15 digits or fewer names that double, it is the double's
// shortest text. digitsFrom is where its digits start (after a minus).
bool IsShortPlain(std::string_view text, size_t& digitsFrom) {
  if (text.size() > 17) return false;
  size_t i = text.starts_with('-') ? 1 : 0;
  digitsFrom = i;
  size_t significant = 0;
  bool nonZero = false, point = false, plain = i < text.size();
  for (; i < text.size() && plain; ++i) {
    const char c = text[i];
    if (c == '.') {
      plain = !point && i > digitsFrom && i + 1 < text.size();
      point = true;
    } else if (c >= '0' && c <= '9') {
      nonZero |= c != '0';
      if (nonZero) ++significant;
    } else {
      plain = false;
    }
  }
  const bool leadingZero = text.size() > digitsFrom + 1 && text[digitsFrom] == '0' && text[digitsFrom + 1] != '.';
  const bool trailingZero = point && text.back() == '0';
  return plain && !leadingZero && !trailingZero && significant <= 15 && (nonZero || digitsFrom == 0);
}

}  // namespace

std::string_view InvariantNumberOver(std::string_view text, double value, bool read,
                                     char (&buffer)[kInvariantNumberSize]) {
  // A short plain decimal is the number's invariant text when it reads as the number (Val reads
  // it as the judgement does: a text the number was read from is one); anything else is
  // written out and compared.
  size_t digitsFrom = 0;
  if (IsShortPlain(text, digitsFrom)) {
    if (read) return {};
    double number = 0;
    const auto [end, ec] = std::from_chars(text.data() + digitsFrom, text.data() + text.size(), number);
    if (ec == std::errc() && end == text.data() + text.size())
      return (digitsFrom ? -number : number) == value && std::signbit(value) == (digitsFrom != 0)
                 ? std::string_view()
                 : InvariantNumber(value, buffer);
  }
  const std::string_view invariant = InvariantNumber(value, buffer);
  return invariant == text ? std::string_view() : invariant;
}

bool IsInvariantNumber(std::string_view text, double value) {
  char buffer[kInvariantNumberSize];
  return InvariantNumberOver(text, value, false, buffer).empty();
}

bool IsInvariantNumberRead(std::string_view text, double value) {
  char buffer[kInvariantNumberSize];
  return InvariantNumberOver(text, value, true, buffer).empty();
}

double ReadNumber(std::string_view text, bool& invariant) {
  double value = 0;
  if (TryPlainDecimal(text, value)) {
    // The form is plain (a sign, up to 15 digits, at most one point): what IsShortPlain asks
    // beyond that shows at the ends.
    const size_t from = text[0] == '-' ? 1 : 0;
    const bool point = text.find('.') != std::string_view::npos;
    const bool leadingZero = text.size() > from + 1 && text[from] == '0' && text[from + 1] != '.';
    invariant = text[0] != '+' && text[from] != '.' && text.back() != '.' && !leadingZero &&
                !(point && text.back() == '0') && (value != 0 || from == 0);
    return value;
  }
  size_t digitsFrom = 0;
  invariant = IsShortPlain(text, digitsFrom);
  return Val(text);
}

std::string WholeNumber(int64_t value) { return std::to_string(value); }

std::string_view WholeNumber(int64_t value, char (&buffer)[kWholeNumberSize]) {
  return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr};
}

bool TryPlainWhole(std::string_view text, int32_t& value) {
  if (text.empty() || text.size() > 9) return false;
  int32_t read = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    read = read * 10 + (c - '0');
  }
  value = read;
  return true;
}

bool TryWholeNumberText(std::string_view text, int32_t& value) {
  return (text.size() == 1 || (!text.empty() && text[0] != '0')) && TryPlainWhole(text, value);
}

int32_t StrictLong(std::string_view text) {
  // Plain digits read the same under every regional setting; the common case skips the
  // regional parser.
  int32_t value = 0;
  if (TryPlainWhole(text, value)) return value;
  return CLng(Variant(text));
}

int32_t LenientLong(std::string_view text) {
  // Up to nine plain digits read as their number through Val too, which CLng keeps.
  int32_t value = 0;
  if (TryPlainWhole(text, value)) return value;
  return CLng(Val(text));
}

}  // namespace qor::stavelin::ModelText
