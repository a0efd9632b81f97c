#include "Web/Pellory/Model/Globals.h"

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Variant.h"

namespace qor::pellory {

int32_t ReadWholeNumber(std::string_view text) {
  // Plain digits (the usual field) read directly, to the same value CLng(Val()) gives.
  const size_t first = !text.empty() && text.front() == '-' ? 1 : 0;
  const size_t digits = text.size() - first;
  if (digits >= 1 && digits <= 9) {
    int32_t value = 0;
    size_t i = first;
    for (; i < text.size(); ++i) {
      const unsigned d = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
      if (d > 9) break;
      value = value * 10 + static_cast<int32_t>(d);
    }
    if (i == text.size()) return first ? -value : value;
  }
  return CLng(Val(text));
}

void RaiseOverflow() { Raise(err::Overflow); }

float SafeDivide(const int32_t& Numerator, const int32_t& Denominator) {
  if (Denominator == 0) return 0.0f;
  return CSng(Round(static_cast<double>(Numerator) / static_cast<double>(Denominator), 2));
}

std::string RateText(float rate) { return CStr(Variant(rate)); }

bool CheckRestricted(const std::string& Name) {
  static constexpr std::string_view kRefused = "/\\:*?<>\"|&',";
  for (char c : Name)
    if (kRefused.find(c) != std::string_view::npos) return false;
  return true;
}

}  // namespace qor::pellory
