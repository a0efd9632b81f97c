#pragma once
// The data types of XDR (internal): their names, the check of a text against a type, typed
// values as Variants and the canonical text of a value.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Runtime/Variant.h"

namespace qor::dom::detail {

enum class XdrType : std::uint8_t {
  None, String, Number, Int, Float, Fixed14_4, Boolean, Date, DateTime, DateTimeTz, Time, TimeTz,
  I1, I2, I4, I8, UI1, UI2, UI4, UI8, R4, R8, Uuid, Uri, Char, BinBase64, BinHex, Enumeration,
  Id, Idref, Idrefs, Entity, Entities, Nmtoken, Nmtokens, Notation,
};

struct XdrDataType {
  XdrType type = XdrType::None;
  std::vector<std::string> values;  // enumeration, notation: the allowed values
  std::int64_t minLength = -1;      // characters of text types, bytes of binary types; -1 none
  std::int64_t maxLength = -1;
};

// The type of a name ("i4", "bin.base64"); false when XDR has no such type.
bool ParseXdrTypeName(std::string_view name, XdrType* type);
// The name of a type ("" for None).
std::string_view XdrTypeName(XdrType type);

// "" when text is a value of the type (facets included); else why not, in a few words.
std::string CheckXdrText(const XdrDataType& type, std::string_view text);
// The typed value of a text that CheckXdrText accepts (see XdrNode.h for the kinds).
// Throws err::ValueInvalid with a reason naming what when it does not.
qor::Variant XdrTypedValue(const XdrDataType& type, std::string_view text, std::string_view what);
// The canonical text of a value for the type; throws err::ValueInvalid naming what.
std::string XdrTextOf(const XdrDataType& type, const qor::Variant& value, std::string_view what);

}  // namespace qor::dom::detail
