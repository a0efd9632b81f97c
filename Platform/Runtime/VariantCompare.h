#pragma once
// Comparison of two Variants under the platform's relational rules, as sorting and
// searching need them:
//  - numbers (Byte .. Currency), Booleans (True = -1) and dates compare as numbers;
//  - texts compare by code point (binary) or, in text mode, by code point of the
//    case-blind letters exactly as StrComp does (ASCII, Latin-1, Latin Extended-A,
//    Greek, Cyrillic), without allocating;
//  - a number (Boolean, date) orders before any text;
//  - Empty counts as 0 against a number, as "" against a text; two Empty are equal;
//  - Null on either side gives no answer (NoAnswer; Equal answers false);
//  - Error values, objects and arrays cannot be compared and raise 13.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

// Outcome of a comparison; NoAnswer when Null (or a NaN) takes part.
enum class VariantOrder : int8_t { Less = -1, Equal = 0, Greater = 1, NoAnswer = 2 };

class VariantCompare {
 public:
  explicit VariantCompare(CompareMethod method = vbBinaryCompare) : method_(method) {}

  // Compares a with b under this object's compare method; raises as Compare does.
  VariantOrder operator()(const Variant& a, const Variant& b) const { return Compare(a, b, method_); }
  CompareMethod Method() const { return method_; }

  // a against b under the rules above; raises 13 for Error values, objects and arrays.
  static VariantOrder Compare(const Variant& a, const Variant& b, CompareMethod method = vbBinaryCompare);
  // True when a equals b under the same rules; false when Null takes part; raises as Compare.
  static bool Equal(const Variant& a, const Variant& b, CompareMethod method = vbBinaryCompare);
  // -1, 0 or 1 for two texts under a compare method, the same answer as StrComp; a
  // byte that is not valid UTF-8 sorts after every character. Never allocates or raises.
  static int32_t CompareText(std::string_view a, std::string_view b, CompareMethod method) noexcept;
  // The 0-based positions of the texts in ascending order under a compare method, texts that
  // compare equal in their present order: the order a stable sort by CompareText gives. In
  // text mode each text's ASCII letters are folded once, and two texts of ASCII alone then
  // compare byte by byte.
  static std::vector<size_t> StableOrder(const std::vector<std::string_view>& texts, CompareMethod method);

 private:
  CompareMethod method_;
};

}  // namespace qor
