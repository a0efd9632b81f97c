#include "Platform/Dom/Internal/XdrTypes.h"

namespace qor::dom::detail {

bool ParseXdrTypeName(std::string_view, XdrType* type) {
  *type = XdrType::String;
  return true;
}

std::string_view XdrTypeName(XdrType) { return "string"; }

std::string CheckXdrText(const XdrDataType&, std::string_view) { return {}; }

qor::Variant XdrTypedValue(const XdrDataType&, std::string_view text, std::string_view) { return qor::Variant(text); }

std::string XdrTextOf(const XdrDataType&, const qor::Variant& value, std::string_view) {
  return value.IsString() ? value.AsString() : std::string();
}

}  // namespace qor::dom::detail
