#include "Web/Stavelin/Model/ModelText.h"

#include <charconv>

#include "Platform/Runtime/Conversions.h"

namespace qor::stavelin::ModelText {

std::string InvariantNumber(double value) {
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return DoubleToText(value);
  return std::string(buffer, result.ptr);
}

std::string WholeNumber(int64_t value) { return std::to_string(value); }

int32_t StrictLong(std::string_view text) {
  // Plain digits read the same under every regional setting; the common case skips the
  // regional parser.
  if (!text.empty() && text.size() <= 9) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && end == text.data() + text.size() && text[0] != '-') return value;
  }
  return CLng(Variant(text));
}

int32_t LenientLong(std::string_view text) { return CLng(Val(text)); }

}  // namespace qor::stavelin::ModelText
