#include "Platform/Runtime/VariantArray.h"

#include <algorithm>

#include "Platform/Runtime/Error.h"

namespace qor {

VariantArray::VariantArray(int32_t lower, int32_t upper) : VariantArray(std::vector<Bound>{{lower, upper}}) {}

VariantArray::VariantArray(std::vector<Bound> bounds) : sized_(true) {
  size_t n = bounds.empty() ? 0 : 1;
  for (const auto& b : bounds) n *= b.upper >= b.lower ? static_cast<size_t>(int64_t(b.upper) - b.lower + 1) : 0;
  SetBounds(std::move(bounds));
  items_.resize(n);
}

void VariantArray::SetBounds(std::vector<Bound> bounds) {
  if (bounds.size() == 1) return SetBound(bounds.front());
  dims_ = static_cast<int>(bounds.size());
  many_ = std::move(bounds);
}

VariantArray VariantArray::FromList(std::vector<Variant> items, int32_t lower) {
  VariantArray a;
  a.sized_ = true;
  a.SetBound({lower, lower + static_cast<int32_t>(items.size()) - 1});
  a.items_ = std::move(items);
  return a;
}

VariantArray VariantArray::OfBytes(std::string_view bytes) { return FromBytes(std::string(bytes)); }

VariantArray VariantArray::FromBytes(std::string bytes) {
  VariantArray a;
  a.sized_ = true;
  a.SetBound({0, static_cast<int32_t>(bytes.size()) - 1});
  a.bytes_ = std::move(bytes);
  a.holdsBytes_ = true;
  return a;
}

constinit const VariantArray::ByteValueTable VariantArray::kByteValues{std::make_index_sequence<256>{}};

void VariantArray::AssignOther(std::string_view bytes) {
  items_ = std::vector<Variant>();
  bytes_.assign(bytes);
  SetBound({0, static_cast<int32_t>(bytes.size()) - 1});
  sized_ = true;
  holdsBytes_ = true;
}

int32_t VariantArray::LBound(int dim) const {
  if (!sized_ || dim < 1 || dim > Dimensions()) Raise(err::SubscriptOutOfRange);
  return BoundsData()[dim - 1].lower;
}

int32_t VariantArray::UBound(int dim) const {
  if (!sized_ || dim < 1 || dim > Dimensions()) Raise(err::SubscriptOutOfRange);
  return BoundsData()[dim - 1].upper;
}

size_t VariantArray::Offset(const std::vector<int32_t>& indexes) const {
  if (!sized_ || indexes.size() != static_cast<size_t>(dims_)) Raise(err::SubscriptOutOfRange);
  const Bound* bounds = BoundsData();
  size_t offset = 0, stride = 1;
  for (size_t d = 0; d < indexes.size(); ++d) {
    const auto& b = bounds[d];
    if (indexes[d] < b.lower || indexes[d] > b.upper) Raise(err::SubscriptOutOfRange);
    offset += static_cast<size_t>(int64_t(indexes[d]) - b.lower) * stride;
    stride *= static_cast<size_t>(int64_t(b.upper) - b.lower + 1);
  }
  return offset;
}

size_t VariantArray::Offset(int32_t index) const {
  if (!sized_ || dims_ != 1) Raise(err::SubscriptOutOfRange);
  const Bound& b = one_;
  if (index < b.lower || index > b.upper) Raise(err::SubscriptOutOfRange);
  return static_cast<size_t>(int64_t(index) - b.lower);
}

std::vector<Variant>& VariantArray::Spread() {
  if (!holdsBytes_) return items_;
  std::vector<Variant> items;
  items.reserve(bytes_.size());
  for (const char c : bytes_) items.emplace_back(static_cast<uint8_t>(c));
  items_ = std::move(items);
  bytes_ = std::string();
  holdsBytes_ = false;
  return items_;
}

Variant& VariantArray::operator[](int32_t index) {
  const size_t at = Offset(index);
  return Spread()[at];
}

const Variant& VariantArray::operator[](int32_t index) const {
  const size_t at = Offset(index);
  return holdsBytes_ ? ByteValue(static_cast<uint8_t>(bytes_[at])) : items_[at];
}

Variant& VariantArray::At(const std::vector<int32_t>& indexes) {
  const size_t at = Offset(indexes);
  return Spread()[at];
}

const Variant& VariantArray::At(const std::vector<int32_t>& indexes) const {
  const size_t at = Offset(indexes);
  return holdsBytes_ ? ByteValue(static_cast<uint8_t>(bytes_[at])) : items_[at];
}

void VariantArray::Set(int32_t index, Variant value) {
  const size_t at = Offset(index);
  if (holdsBytes_) {
    if (const auto* b = std::get_if<uint8_t>(&value.storage())) {
      bytes_[at] = static_cast<char>(*b);
      return;
    }
  }
  Spread()[at] = std::move(value);
}

void VariantArray::ReDim(int32_t lower, int32_t upper, bool preserve) {
  if (!sized_ || dims_ == 0) {
    *this = VariantArray(lower, upper);
    return;
  }
  std::vector<Bound> bounds = BoundList();
  if (preserve && bounds.back().lower != lower && bounds.size() > 1) Raise(err::SubscriptOutOfRange);
  bounds.back() = {lower, upper};
  const size_t count = upper >= lower ? static_cast<size_t>(int64_t(upper) - lower + 1) : 0;
  // A byte array that keeps every element it still has stays bytes; an Empty element is no byte.
  if (holdsBytes_ && preserve && count <= bytes_.size()) {
    bytes_.resize(count);
    SetBound(bounds.front());
    return;
  }
  VariantArray next(bounds);
  if (preserve) {
    // Only the last dimension changes, so kept elements form one leading block.
    std::vector<Variant>& items = Spread();
    size_t keep = std::min(items.size(), next.items_.size());
    for (size_t i = 0; i < keep; ++i) next.items_[i] = std::move(items[i]);
  }
  *this = std::move(next);
}

}  // namespace qor
