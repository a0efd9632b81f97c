#pragma once
// The runtime's array of Variants: any bounds per dimension, or never sized. Elements are
// stored with the first index varying fastest, as the platform lays them out.
//
// A byte array (OfBytes, FromBytes) keeps its elements as bytes, one byte each, and reads
// them as Byte Variants through the same members; it reports the same bounds, count, type
// and elements as an array holding one Byte Variant an element. What cannot be served from
// bytes turns the array into Variants first, with the same elements: a reference to an
// element for writing (operator[], At, the writable Items), which may be given any value, a
// ReDim that adds Empty elements, and Set of a value that is not a Byte. Every caller sees the
// same array either way; only HoldsBytes and Bytes tell the forms apart.
//
// Included by Variant.h, after Variant; include either.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Runtime/Variant.h"

namespace qor {

class VariantArray {
 public:
  struct Bound { int32_t lower; int32_t upper; };

  // The elements in storage order, read only, whichever form holds them. The view and its
  // iterators stay valid until the array is written or destroyed, as references would.
  class ItemsView {
   public:
    class Iterator {
     public:
      using iterator_category = std::random_access_iterator_tag;
      using value_type = Variant;
      using difference_type = std::ptrdiff_t;
      using pointer = const Variant*;
      using reference = const Variant&;

      Iterator() = default;
      const Variant& operator*() const { return bytes_ ? ByteValue(bytes_[at_]) : items_[at_]; }
      const Variant* operator->() const { return &**this; }
      const Variant& operator[](difference_type n) const { return *(*this + n); }
      Iterator& operator++() { return ++at_, *this; }
      Iterator operator++(int) { Iterator was = *this; ++at_; return was; }
      Iterator& operator--() { return --at_, *this; }
      Iterator operator--(int) { Iterator was = *this; --at_; return was; }
      Iterator& operator+=(difference_type n) { return at_ = static_cast<size_t>(static_cast<difference_type>(at_) + n), *this; }
      Iterator& operator-=(difference_type n) { return *this += -n; }
      friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
      friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
      friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
      friend difference_type operator-(const Iterator& a, const Iterator& b) {
        return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
      }
      friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }
      friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.at_ <=> b.at_; }

     private:
      friend class ItemsView;
      Iterator(const Variant* items, const unsigned char* bytes, size_t at) : items_(items), bytes_(bytes), at_(at) {}
      const Variant* items_ = nullptr;
      const unsigned char* bytes_ = nullptr;
      size_t at_ = 0;
    };

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The element at a position in storage order (no check, as a vector's operator[]).
    const Variant& operator[](size_t i) const { return bytes_ ? ByteValue(bytes_[i]) : items_[i]; }
    const Variant& front() const { return (*this)[0]; }
    const Variant& back() const { return (*this)[size_ - 1]; }
    Iterator begin() const { return Iterator(items_, bytes_, 0); }
    Iterator end() const { return Iterator(items_, bytes_, size_); }

   private:
    friend class VariantArray;
    ItemsView(const Variant* items, const unsigned char* bytes, size_t size) : items_(items), bytes_(bytes), size_(size) {}
    const Variant* items_;
    const unsigned char* bytes_;  // set for the byte form
    size_t size_;
  };

  VariantArray() = default;                                 // never sized
  VariantArray(int32_t lower, int32_t upper);               // one dimension; upper < lower is empty
  explicit VariantArray(std::vector<Bound> bounds);         // several dimensions
  // A one-dimensional array of the items, the first at position lower.
  static VariantArray FromList(std::vector<Variant> items, int32_t lower = 0);
  // A byte array of the platform's form: one Byte element per byte, from index 0 (no bytes:
  // sized to no elements). Held as bytes.
  static VariantArray OfBytes(std::string_view bytes);
  // OfBytes of a text's bytes, taking the text's storage instead of copying it.
  static VariantArray FromBytes(std::string bytes);

  // Makes this array what OfBytes(bytes) makes, its storage reused for them.
  void AssignBytes(std::string_view bytes) {
    // As many bytes as a one-dimensional byte array holds (a stream of payloads of one size,
    // each written over the last) are copied in here; anything else takes AssignOther.
    if (holdsBytes_ && dims_ == 1 && bytes.size() == bytes_.size() && items_.capacity() == 0) {
      if (!bytes.empty()) std::memmove(bytes_.data(), bytes.data(), bytes.size());
      one_ = {0, static_cast<int32_t>(bytes.size()) - 1};
      sized_ = true;
      return;
    }
    AssignOther(bytes);
  }

  // The Byte Variant of a byte value: one shared value for each of the 256.
  static const Variant& ByteValue(uint8_t byte) { return kByteValues.values[byte]; }

  // True once the array has been sized (even to no elements).
  bool IsSized() const { return sized_; }
  int Dimensions() const { return dims_; }
  // Bounds of dimension dim (1-based); never sized or no such dimension raises 9.
  int32_t LBound(int dim = 1) const;
  int32_t UBound(int dim = 1) const;
  // Number of elements in all.
  size_t Count() const { return holdsBytes_ ? bytes_.size() : items_.size(); }

  // True while the elements are held as bytes (each is then a Byte value); an array of Byte
  // Variants made otherwise answers false though its elements are the same.
  bool HoldsBytes() const { return holdsBytes_; }
  // The elements as bytes while HoldsBytes; empty otherwise.
  std::string_view Bytes() const { return holdsBytes_ ? std::string_view(bytes_) : std::string_view(); }

  // Element at a position of a one-dimensional array; outside the bounds raises 9. The
  // writable one holds the array as Variants first.
  Variant& operator[](int32_t index);
  const Variant& operator[](int32_t index) const;
  // Element at one index per dimension; wrong count or outside the bounds raises 9.
  Variant& At(const std::vector<int32_t>& indexes);
  const Variant& At(const std::vector<int32_t>& indexes) const;
  // Stores value at a position of a one-dimensional array (outside the bounds raises 9, the
  // array unchanged); a Byte into a byte array stays a byte.
  void Set(int32_t index, Variant value);

  // ReDim of the last dimension (Preserve keeps the elements that still fit; without it
  // every element is Empty). A never-sized array becomes one-dimensional.
  void ReDim(int32_t lower, int32_t upper, bool preserve);

  // All elements in storage order. The writable one holds the array as Variants first.
  ItemsView Items() const {
    return holdsBytes_ ? ItemsView(nullptr, reinterpret_cast<const unsigned char*>(bytes_.data()), bytes_.size())
                       : ItemsView(items_.data(), nullptr, items_.size());
  }
  std::vector<Variant>& Items() { return Spread(); }

 private:
  size_t Offset(const std::vector<int32_t>& indexes) const;
  size_t Offset(int32_t index) const;
  // Made before any code runs (no guard on a read) and destroyed after every static made
  // at run time, so any other static may read byte arrays while it lives.
  struct ByteValueTable {
    template <size_t... B>
    constexpr explicit ByteValueTable(std::index_sequence<B...>) : values{Variant(static_cast<uint8_t>(B))...} {}
    Variant values[256];
  };
  static const ByteValueTable kByteValues;
  // AssignBytes of any other bytes or array.
  void AssignOther(std::string_view bytes);
  // Turns the byte form into one Variant an element (no change to the elements).
  std::vector<Variant>& Spread();

  // The bounds: a one-dimensional array (most) keeps its pair here, any other its list in
  // many_, so that making one takes no block for them.
  const Bound* BoundsData() const { return dims_ == 1 ? &one_ : many_.data(); }
  std::vector<Bound> BoundList() const { return {BoundsData(), BoundsData() + dims_}; }
  void SetBounds(std::vector<Bound> bounds);
  void SetBound(Bound bound) { one_ = bound, many_.clear(), dims_ = 1; }

  Bound one_{0, -1};
  std::vector<Bound> many_;
  int dims_ = 0;
  std::vector<Variant> items_;  // the elements, unless holdsBytes_
  std::string bytes_;           // the elements while holdsBytes_
  bool sized_ = false;
  bool holdsBytes_ = false;
};

}  // namespace qor
