#include "Platform/Runtime/Variant.h"

#include "Platform/Runtime/Error.h"

namespace qor {

Variant::Variant(VariantArray a) : v_(std::make_shared<VariantArray>(std::move(a))) {}


int32_t Variant::VarType() const {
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

VariantArray& Variant::MutableArray() {
  auto& ref = const_cast<ArrayRef&>(Get<ArrayRef>());
  // Arrays have value semantics: a copy of a Variant shares the array until one side writes.
  if (ref.use_count() > 1) ref = std::make_shared<VariantArray>(*ref);
  return *ref;
}

bool Variant::Identical(const Variant& other) const {
  if (v_.index() != other.v_.index()) return false;
  if (IsArray()) {
    const auto& a = AsArray().Items();
    const auto& b = other.AsArray().Items();
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!a[i].Identical(b[i])) return false;
    return true;
  }
  return v_ == other.v_;
}

VariantArray::VariantArray(int32_t lower, int32_t upper) : VariantArray(std::vector<Bound>{{lower, upper}}) {}

VariantArray::VariantArray(std::vector<Bound> bounds) : bounds_(std::move(bounds)), sized_(true) {
  size_t n = bounds_.empty() ? 0 : 1;
  for (const auto& b : bounds_) n *= b.upper >= b.lower ? static_cast<size_t>(int64_t(b.upper) - b.lower + 1) : 0;
  items_.resize(n);
}

VariantArray VariantArray::FromList(std::vector<Variant> items, int32_t lower) {
  VariantArray a;
  a.sized_ = true;
  a.bounds_ = {{lower, lower + static_cast<int32_t>(items.size()) - 1}};
  a.items_ = std::move(items);
  return a;
}

VariantArray VariantArray::OfBytes(std::string_view bytes) {
  VariantArray a(0, static_cast<int32_t>(bytes.size()) - 1);
  for (size_t i = 0; i < bytes.size(); ++i) a.items_[i] = Variant(static_cast<uint8_t>(bytes[i]));
  return a;
}

int32_t VariantArray::LBound(int dim) const {
  if (!sized_ || dim < 1 || dim > Dimensions()) Raise(err::SubscriptOutOfRange);
  return bounds_[dim - 1].lower;
}

int32_t VariantArray::UBound(int dim) const {
  if (!sized_ || dim < 1 || dim > Dimensions()) Raise(err::SubscriptOutOfRange);
  return bounds_[dim - 1].upper;
}

size_t VariantArray::Offset(const std::vector<int32_t>& indexes) const {
  if (!sized_ || indexes.size() != bounds_.size()) Raise(err::SubscriptOutOfRange);
  size_t offset = 0, stride = 1;
  for (size_t d = 0; d < bounds_.size(); ++d) {
    const auto& b = bounds_[d];
    if (indexes[d] < b.lower || indexes[d] > b.upper) Raise(err::SubscriptOutOfRange);
    offset += static_cast<size_t>(int64_t(indexes[d]) - b.lower) * stride;
    stride *= static_cast<size_t>(int64_t(b.upper) - b.lower + 1);
  }
  return offset;
}

Variant& VariantArray::operator[](int32_t index) { return items_[Offset({index})]; }
const Variant& VariantArray::operator[](int32_t index) const { return items_[Offset({index})]; }
Variant& VariantArray::At(const std::vector<int32_t>& indexes) { return items_[Offset(indexes)]; }

void VariantArray::ReDim(int32_t lower, int32_t upper, bool preserve) {
  if (!sized_ || bounds_.empty()) {
    *this = VariantArray(lower, upper);
    return;
  }
  std::vector<Bound> bounds = bounds_;
  if (preserve && bounds.back().lower != lower && bounds.size() > 1) Raise(err::SubscriptOutOfRange);
  bounds.back() = {lower, upper};
  VariantArray next(bounds);
  if (preserve) {
    // Only the last dimension changes, so kept elements form one leading block.
    size_t keep = std::min(items_.size(), next.items_.size());
    for (size_t i = 0; i < keep; ++i) next.items_[i] = std::move(items_[i]);
  }
  *this = std::move(next);
}

}  // namespace qor
