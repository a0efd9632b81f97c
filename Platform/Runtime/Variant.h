#pragma once
// The platform's Variant: one value of any of the runtime's kinds, with the type tests
// the libraries use. Conversions between kinds live in Conversions.h, comparisons in
// VariantCompare.h, date arithmetic in DateTime.h.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Platform/Runtime/Error.h"

namespace qor {

// Type codes as the platform's VarType answers them.
enum VbVarType : int32_t {
  vbEmpty = 0,
  vbNull = 1,
  vbInteger = 2,
  vbLong = 3,
  vbSingle = 4,
  vbDouble = 5,
  vbCurrency = 6,
  vbDate = 7,
  vbString = 8,
  vbObject = 9,
  vbError = 10,
  vbBoolean = 11,
  vbVariant = 12,
  vbByte = 17,
  vbArray = 8192,
};

// Fixed-point money: the value times 10,000 in 64 bits.
struct Currency {
  int64_t scaled = 0;
  auto operator<=>(const Currency&) const = default;
};

// A day-number date: whole days since 1899-12-30, the time of day as the fraction.
struct Date {
  double serial = 0;
  auto operator<=>(const Date&) const = default;
};

// Base of every object a Variant can refer to.
class Object {
 public:
  virtual ~Object() = default;
  // The class name the platform's TypeName answers for a reference to this object.
  virtual std::string TypeName() const { return "Object"; }
};
using ObjectRef = std::shared_ptr<Object>;

// The scode of the "missing argument" marker (an Error value).
inline constexpr int32_t kParamNotFound = static_cast<int32_t>(0x80020004u);

class VariantArray;

class Variant {
 public:
  struct NullTag { bool operator==(const NullTag&) const = default; };
  struct ErrorCode { int32_t scode = 0; bool operator==(const ErrorCode&) const = default; };
  using ArrayRef = std::shared_ptr<VariantArray>;
  // Alternatives in this order; index() of the storage names the kind.
  using Storage = std::variant<std::monostate, NullTag, bool, uint8_t, int16_t, int32_t, float,
                               double, Currency, Date, std::string, ObjectRef, ErrorCode, ArrayRef>;

  Variant() = default;                                  // Empty
  Variant(bool v) : v_(v) {}                            // Boolean
  constexpr Variant(uint8_t v) : v_(v) {}               // Byte
  Variant(int16_t v) : v_(v) {}                         // Integer
  Variant(int32_t v) : v_(v) {}                         // Long
  Variant(float v) : v_(v) {}                           // Single
  Variant(double v) : v_(v) {}                          // Double
  Variant(Currency v) : v_(v) {}                        // Currency
  Variant(Date v) : v_(v) {}                            // Date
  Variant(const char* v) : v_(std::string(v)) {}        // String
  Variant(std::string v) : v_(std::move(v)) {}          // String
  Variant(std::string_view v) : v_(std::string(v)) {}   // String
  Variant(ObjectRef v) : v_(std::move(v)) {}            // object reference (nullptr is Nothing)
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
  Variant(std::shared_ptr<T> v) : v_(ObjectRef(std::move(v))) {}
  Variant(VariantArray a);                              // array (copied in)
  Variant(std::nullptr_t) : v_(ObjectRef()) {}          // Nothing

  static Variant Null() { Variant v; v.v_ = NullTag{}; return v; }
  // The marker an omitted optional argument holds (an Error value, IsMissing answers true).
  static Variant Missing() { return Error(kParamNotFound); }
  static Variant Error(int32_t scode) { Variant v; v.v_ = ErrorCode{scode}; return v; }

  // VarType: the kind's code; arrays answer vbArray + vbVariant.
  int32_t VarType() const;
  // TypeName: "Empty", "Null", "Boolean", "Byte", "Integer", "Long", "Single", "Double",
  // "Currency", "Date", "String", "Error", "Nothing", the object's own name, "Variant()".
  std::string TypeName() const;

  bool IsEmpty() const { return v_.index() == 0; }
  bool IsNull() const { return std::holds_alternative<NullTag>(v_); }
  bool IsMissing() const { return IsError() && std::get<ErrorCode>(v_).scode == kParamNotFound; }
  bool IsError() const { return std::holds_alternative<ErrorCode>(v_); }
  bool IsString() const { return std::holds_alternative<std::string>(v_); }
  bool IsBoolean() const { return std::holds_alternative<bool>(v_); }
  bool IsDateValue() const { return std::holds_alternative<Date>(v_); }
  bool IsArray() const { return std::holds_alternative<ArrayRef>(v_); }
  // An object reference, Nothing included (the platform's IsObject).
  bool IsObject() const { return std::holds_alternative<ObjectRef>(v_); }
  bool IsNothing() const { return IsObject() && !std::get<ObjectRef>(v_); }
  // Holds a number and its type is not text: Byte, Integer, Long, Single, Double, Currency.
  bool IsNumberValue() const {
    return std::holds_alternative<uint8_t>(v_) || std::holds_alternative<int16_t>(v_) ||
           std::holds_alternative<int32_t>(v_) || std::holds_alternative<float>(v_) ||
           std::holds_alternative<double>(v_) || std::holds_alternative<Currency>(v_);
  }

  // Direct reads of the stored kind; any other kind raises 13 (type mismatch).
  bool AsBool() const { return Get<bool>(); }
  int32_t AsLong() const { return Get<int32_t>(); }
  double AsDouble() const { return Get<double>(); }
  const std::string& AsString() const { return Get<std::string>(); }
  Date AsDate() const { return Get<Date>(); }
  Currency AsCurrency() const { return Get<Currency>(); }
  int32_t AsErrorCode() const { return Get<ErrorCode>().scode; }
  // The object referred to (nullptr for Nothing); any other kind raises 13.
  const ObjectRef& AsObject() const { return Get<ObjectRef>(); }
  // The referred object as T, or nullptr when it is Nothing or of another class.
  template <class T>
  std::shared_ptr<T> AsObjectOf() const {
    auto* o = std::get_if<ObjectRef>(&v_);
    return o ? std::dynamic_pointer_cast<T>(*o) : nullptr;
  }
  // The array held; any other kind raises 13. MutableArray copies a shared array first.
  const VariantArray& AsArray() const;
  VariantArray& MutableArray();
  // The text held, to be written in place (its storage reused); any other kind raises 13.
  std::string& MutableString() { return const_cast<std::string&>(Get<std::string>()); }

  const Storage& storage() const { return v_; }

  // Same kind and same stored value (texts exactly); no conversion. For tests and maps.
  bool Identical(const Variant& other) const;

 private:
  template <class T>
  const T& Get() const {
    if (auto* p = std::get_if<T>(&v_)) return *p;
    Raise(err::TypeMismatch);
  }

  Storage v_;
};

}  // namespace qor

// The array kind's class needs Variant whole, so it follows it.
#include "Platform/Runtime/VariantArray.h"
