#pragma once
// Globals: the scorecard's small shared rules: how a figure of the data message is read,
// the division the productivity rates are computed with, the profile-name check, and codes
// packed for quick comparison.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qor::pellory {

// A code of one to seven bytes packed in a word with its length, 0 for any other code: two
// such codes pack alike exactly when they are spelt alike.
inline uint64_t PackCode(std::string_view code) {
  const size_t n = code.size();
  if (n == 0 || n > 7) return 0;
  // The bytes by two loads of fixed size that overlap (the bytes they share read alike), not
  // a copy of variable length: that one is a library call whose word is read back stalled.
  const char* p = code.data();
  uint64_t word = static_cast<unsigned char>(p[0]);
  if (n >= 4) {
    uint32_t low = 0, high = 0;
    std::memcpy(&low, p, 4);
    std::memcpy(&high, p + n - 4, 4);
    word = low | static_cast<uint64_t>(high) << (8 * (n - 4));
  } else if (n >= 2) {
    uint16_t low = 0, high = 0;
    std::memcpy(&low, p, 2);
    std::memcpy(&high, p + n - 2, 2);
    word = low | static_cast<uint64_t>(high) << (8 * (n - 2));
  }
  return word | static_cast<uint64_t>(n) << 56;
}

// ReadWholeNumber of a text that is not plain digits (with an optional leading "-").
int32_t ReadOtherNumber(std::string_view text);

// A numeric column's text as a whole number: its leading number (blanks, tabs and line
// feeds ignored anywhere, "." the decimal point, 0 when there is none), rounded half to
// even; beyond the 32-bit range raises 6.
inline int32_t ReadWholeNumber(std::string_view text) {
  // An empty cell (a fill's cells before their first sum) and plain digits (the usual field)
  // read here, to the same value CLng(Val()) gives.
  if (text.empty()) return 0;
  const size_t first = !text.empty() && text.front() == '-' ? 1 : 0;
  const size_t digits = text.size() - first;
  if (digits < 1 || digits > 9) return ReadOtherNumber(text);
  int32_t value = 0;
  for (size_t i = first; i < text.size(); ++i) {
    const unsigned d = static_cast<unsigned char>(text[i]) - static_cast<unsigned>('0');
    if (d > 9) return ReadOtherNumber(text);
    value = value * 10 + static_cast<int32_t>(d);
  }
  return first ? -value : value;
}

// Raises 6 (overflow).
[[noreturn]] void RaiseOverflow();

// a + b; beyond the 32-bit range raises 6 (adding to a figure a label or a cell shows).
inline int32_t AddWhole(int32_t a, int32_t b) {
  int32_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) RaiseOverflow();
  return sum;
}

// AddWhole of each of n values to its sum in turn: all added in one go (the processor adds
// them side by side) unless one would leave the range, then one by one, raising at that one
// with those before it added.
template <size_t N>
void AddWholes(std::array<int32_t, N>& sums, const std::array<int32_t, N>& values) {
  std::array<int32_t, N> out;
  uint32_t overflow = 0;
  for (size_t i = 0; i < N; ++i) {
    const uint32_t a = static_cast<uint32_t>(sums[i]), b = static_cast<uint32_t>(values[i]), s = a + b;
    out[i] = static_cast<int32_t>(s);
    overflow |= (a ^ s) & (b ^ s);  // the sign bit: both addends' signs differ from the sum's
  }
  if ((overflow >> 31) == 0) {
    sums = out;
    return;
  }
  for (size_t i = 0; i < N; ++i) sums[i] = AddWhole(sums[i], values[i]);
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
