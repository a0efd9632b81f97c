/*
 * Tells a Variant's type from the index of the alternative it holds, and lets copies share an
 * array until MutableArray splits one off for writing.
 */
#include "Platform/Runtime/Variant.h"

#include "Platform/Runtime/Error.h"

namespace qor {

Variant::Variant(VariantArray a) : v_(std::make_shared<VariantArray>(std::move(a))) {}

int32_t Variant::VarType() const {
  // Entries stand in the order of v_'s alternatives, as do the names in TypeName; a new
  // alternative needs both.
  static constexpr int32_t codes[] = {vbEmpty,  vbNull,     vbBoolean, vbByte,   vbInteger,
                                      vbLong,   vbSingle,   vbDouble,  vbCurrency, vbDate,
                                      vbString, vbObject,   vbError,   vbArray + vbVariant};
  return codes[v_.index()];
}

std::string Variant::TypeName() const {
  static const char* names[] = {"Empty",  "Null",    "Boolean",  "Byte", "Integer",
                                "Long",   "Single",  "Double",   "Currency", "Date",
                                "String", "Object",  "Error",    "Variant()"};
  if (auto* o = std::get_if<ObjectRef>(&v_)) return *o ? (*o)->TypeName() : "Nothing";
  return names[v_.index()];
}

const VariantArray& Variant::AsArray() const { return *Get<ArrayRef>(); }

// Don't write through a kept reference once the Variant is copied: the copy shares the array and
// would change too.
VariantArray& Variant::MutableArray() {
  auto& ref = const_cast<ArrayRef&>(Get<ArrayRef>());
  // Arrays have value semantics: a copy of a Variant shares the array until one side writes.
  if (ref.use_count() > 1) ref = std::make_shared<VariantArray>(*ref);
  return *ref;
}

bool Variant::Identical(const Variant& other) const {
  // The kind counts as well as the value: Integer 1 and Long 1 differ.
  if (v_.index() != other.v_.index()) return false;
  // Compared by content, since == on v_ would only compare the array pointers.
  if (IsArray()) {
    const VariantArray& x = AsArray();
    const VariantArray& y = other.AsArray();
    if (x.HoldsBytes() && y.HoldsBytes()) return x.Bytes() == y.Bytes();
    const auto a = x.Items();
    const auto b = y.Items();
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!a[i].Identical(b[i])) return false;
    return true;
  }
  return v_ == other.v_;
}

}  // namespace qor
