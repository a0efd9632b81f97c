#pragma once
// Helpers of the close-out configuration's sources: the leading number of a master text, the
// position-or-key test of the lists, a field that may be missing.

#include <cstdint>
#include <string>

#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Variant.h"

namespace qor::stavelin::closeout {

// The number a master text begins with (blanks ignored, 0 when none), rounded half to even:
// "ORDER", "SIZE", the edit lengths and the rule orders. Beyond 32 bits raises 6 (the row
// that holds it is then passed over).
inline int32_t WholeOf(const std::string& text) { return CLng(Val(text)); }

// Whether a list's index names a position: a number, or a text that reads as one (digits with
// a sign, a point, an exponent, blanks around); anything else is a key.
inline bool NamesPosition(const Variant& index) { return !index.IsEmpty() && IsNumeric(index); }

// The position a list's index names, rounded as the platform rounds; 0 (no position) when it
// is beyond 32 bits.
inline int32_t PositionOf(const Variant& index) {
  int32_t at = 0;
  TryStep([&] { at = CLng(index); });
  return at;
}

// A row's field of a column, "" when the row cannot supply it.
inline std::string FieldOf(QorWebRow& row, const char* column) {
  std::string value;
  TryStep([&] { value = row.Field(Variant(column)); });
  return value;
}

}  // namespace qor::stavelin::closeout
