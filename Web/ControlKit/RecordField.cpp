#include "Web/ControlKit/RecordField.h"

#include <cstdio>

#include "Platform/Runtime/Conversions.h"

namespace qor::kit {

std::string FieldText(const std::string& value) { return value; }
std::string FieldText(bool value) { return value ? "True" : ""; }
std::string FieldText(int16_t value) { return value != 0 ? std::to_string(value) : std::string(); }
std::string FieldText(int32_t value) { return value != 0 ? std::to_string(value) : std::string(); }

std::string FieldText(double value) {
  if (value == 0) return {};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  return buf;
}

std::string FieldText(const Variant& value) {
  if (value.IsEmpty()) return {};
  if (value.IsObject()) return value.IsNothing() ? std::string("(Nothing)") : "(" + value.AsObject()->TypeName() + ")";
  return CStr(value);
}

void FieldFromText(std::string& field, const std::string& text) { field = text; }
void FieldFromText(bool& field, const std::string& text) { field = !text.empty() && CBool(Variant(text)); }
void FieldFromText(int16_t& field, const std::string& text) { field = text.empty() ? 0 : CInt(Variant(text)); }
void FieldFromText(int32_t& field, const std::string& text) { field = text.empty() ? 0 : CLng(Variant(text)); }
void FieldFromText(double& field, const std::string& text) { field = text.empty() ? 0 : CDbl(Variant(text)); }
void FieldFromText(Variant& field, const std::string& text) { field = text.empty() ? Variant() : Variant(text); }

Variant ByteArrayOf(const std::string& bytes) {
  if (bytes.empty()) return Variant();
  return Variant(VariantArray::OfBytes(bytes));
}

}  // namespace qor::kit
