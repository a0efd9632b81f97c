#include "Framework/QorXMLMessage/Internal/MsgKeys.h"

#include <cmath>

#include "Platform/Runtime/Conversions.h"

namespace qor::MsgKeys {

bool IsPosition(const Variant& key) { return IsNumeric(key); }

std::optional<size_t> Position(const Variant& key, size_t count) {
  double position = 0;
  try {
    position = CDbl(key);
  } catch (const Error&) {
    return std::nullopt;
  }
  if (position < 1 || position > static_cast<double>(count) || position != std::floor(position)) return std::nullopt;
  return static_cast<size_t>(position) - 1;
}

}  // namespace qor::MsgKeys
