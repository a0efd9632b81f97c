#pragma once
// Globals: the scorecard's small shared rules: how a figure of the data message is read,
// the division the productivity rates are computed with, and the profile-name check.

#include <cstdint>
#include <string>
#include <string_view>

namespace qor::pellory {

// A numeric column's text as a whole number: its leading number (blanks, tabs and line
// feeds ignored anywhere, "." the decimal point, 0 when there is none), rounded half to
// even; beyond the 32-bit range raises 6.
int32_t ReadWholeNumber(std::string_view text);

// Raises 6 (overflow).
[[noreturn]] void RaiseOverflow();

// a + b; beyond the 32-bit range raises 6 (adding to a figure a label or a cell shows).
inline int32_t AddWhole(int32_t a, int32_t b) {
  int32_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) RaiseOverflow();
  return sum;
}

// Numerator / Denominator in double precision rounded half to even to two decimals, as a
// single; 0 when Denominator is 0.
float SafeDivide(const int32_t& Numerator, const int32_t& Denominator);

// A rate as the labels and grids show it: the shortest text, with the decimal separator of
// the regional settings (2.33, 0.5, 0).
std::string RateText(float rate);

// False when Name holds one of / \ : * ? < > " | & ' , (tested from the first character);
// true otherwise, also for the empty name.
bool CheckRestricted(const std::string& Name);

}  // namespace qor::pellory
