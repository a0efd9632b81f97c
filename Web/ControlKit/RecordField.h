#pragma once
// RecordField: one field of a control's request record, as the control declares it once in
// its table of fields (name, type, order): Field<&Record::Member>("Member"). From the table
// come the record's by-name access and its list of filled fields (RecordTable).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "Platform/Runtime/Variant.h"

namespace qor::kit {

// The types a record's field may have.
enum class FieldType { Text, Flag, Integer, Long, Double, Any };

// A field's value as text: empty while it holds its initial value; a flag as "True", an
// object as its class name in brackets ("(Nothing)" for none).
std::string FieldText(const std::string& value);
std::string FieldText(bool value);
std::string FieldText(int16_t value);
std::string FieldText(int32_t value);
std::string FieldText(double value);
std::string FieldText(const Variant& value);

// A text read into a field of each type ("True" or a number for a flag, the leading number
// for the numbers, the text itself for Any). Error 13 when a number field gets no number.
void FieldFromText(std::string& field, const std::string& text);
void FieldFromText(bool& field, const std::string& text);
void FieldFromText(int16_t& field, const std::string& text);
void FieldFromText(int32_t& field, const std::string& text);
void FieldFromText(double& field, const std::string& text);
void FieldFromText(Variant& field, const std::string& text);
// A Variant holding a byte array (0-based) of the bytes; empty bytes give the empty Variant.
Variant ByteArrayOf(const std::string& bytes);

template <class T>
constexpr FieldType FieldTypeOf() {
  if constexpr (std::is_same_v<T, std::string>) return FieldType::Text;
  else if constexpr (std::is_same_v<T, bool>) return FieldType::Flag;
  else if constexpr (std::is_same_v<T, int16_t>) return FieldType::Integer;
  else if constexpr (std::is_same_v<T, int32_t>) return FieldType::Long;
  else if constexpr (std::is_same_v<T, double>) return FieldType::Double;
  else {
    static_assert(std::is_same_v<T, Variant>, "a record field is a text, flag, number or Variant");
    return FieldType::Any;
  }
}

template <class Record>
struct RecordField {
  std::string_view Name;
  FieldType Type;
  size_t Size;   // of the member, for the check that the table covers the record
  size_t Align;
  std::string (*Text)(const Record&);
  void (*SetText)(Record&, const std::string&);
  const void* (*Address)(const Record&);  // where the member lives, for the order check
};

namespace detail {
template <auto Member>
struct MemberOf;
template <class Record, class T, T Record::*Member>
struct MemberOf<Member> {
  using RecordType = Record;
  using Type = T;
};
}  // namespace detail

// The table row of the member Member, named name (spelled as the member).
template <auto Member>
constexpr RecordField<typename detail::MemberOf<Member>::RecordType> Field(std::string_view name) {
  using R = typename detail::MemberOf<Member>::RecordType;
  using T = typename detail::MemberOf<Member>::Type;
  return {name,
          FieldTypeOf<T>(),
          sizeof(T),
          alignof(T),
          [](const R& r) { return FieldText(r.*Member); },
          [](R& r, const std::string& text) { FieldFromText(r.*Member, text); },
          [](const R& r) -> const void* { return &(r.*Member); }};
}

// Whether the fields, laid out one after another, make up the whole record: a field left out
// of the table (or one too many) changes the size.
template <class Record>
constexpr bool CoversRecord(std::span<const RecordField<Record>> fields) {
  size_t at = 0;
  for (const auto& f : fields) at = (at + f.Align - 1) / f.Align * f.Align + f.Size;
  at = (at + alignof(Record) - 1) / alignof(Record) * alignof(Record);
  return at == sizeof(Record);
}

}  // namespace qor::kit
