/*
 * Holds the less frequent or heavier parts of the scorecard's number rules, such as the fallback
 * of ReadWholeNumber and the raise behind AddWhole, beside the rate and name rules.
 */
#include "Web/Pellory/Model/Globals.h"

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Variant.h"

namespace qor::pellory {

int32_t ReadOtherNumber(std::string_view text) { return CLng(Val(text)); }

void RaiseOverflow() { Raise(err::Overflow); }

float SafeDivide(const int32_t& Numerator, const int32_t& Denominator) {
  if (Denominator == 0) return 0.0f;
  // The casts keep the fraction: 7 by 3 gives 2.33, and 1 by 8, exactly 0.125, rounds to the even
  // 0.12.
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
