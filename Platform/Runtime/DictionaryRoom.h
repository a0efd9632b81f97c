#pragma once
// DictionaryRoom: the room many dictionaries take their pairs' arrays from, and the allocator
// a dictionary reaches it through.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace qor {

// Room for the pairs of many dictionaries made and let go together (the code records of a
// report's date, say): one allocation for all of them instead of one each. A dictionary given
// room (Dictionary::Reserve with a room) takes its pairs' array from it, holds the room while
// it lives, and takes an array of its own from the heap when it grows past what it reserved
// or the room is used up. Room is never handed out twice and never given back before the
// last dictionary holding it is gone.
class DictionaryRoom {
 public:
  explicit DictionaryRoom(size_t Bytes) : block_(std::make_unique_for_overwrite<std::byte[]>(Bytes)), size_(Bytes) {}
  DictionaryRoom(const DictionaryRoom&) = delete;
  DictionaryRoom& operator=(const DictionaryRoom&) = delete;

  // Bytes bytes at Align, or nullptr when they do not fit in what is left.
  void* Take(size_t Bytes, size_t Align) noexcept {
    const size_t at = (used_ + Align - 1) / Align * Align;
    if (at > size_ || Bytes > size_ - at) return nullptr;
    used_ = at + Bytes;
    return block_.get() + at;
  }
  bool Holds(const void* Place) const noexcept {
    const auto* p = static_cast<const std::byte*>(Place);
    return p >= block_.get() && p < block_.get() + size_;
  }
  size_t Used() const noexcept { return used_; }
  size_t Size() const noexcept { return size_; }

 private:
  std::unique_ptr<std::byte[]> block_;
  size_t size_;
  size_t used_ = 0;
};

namespace detail {

// The allocator of a dictionary's pairs: the heap, or a room the dictionary holds. A copy of
// a dictionary takes the heap; a dictionary moved keeps its room with its pairs.
template <class T>
class RoomAllocator {
 public:
  using value_type = T;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;
  using is_always_equal = std::false_type;

  RoomAllocator() noexcept = default;
  explicit RoomAllocator(std::shared_ptr<DictionaryRoom> Room) noexcept : room_(std::move(Room)) {}
  template <class U>
  RoomAllocator(const RoomAllocator<U>& Other) noexcept : room_(Other.room_) {}

  T* allocate(size_t n) {
    if (room_)
      if (void* p = room_->Take(n * sizeof(T), alignof(T))) return static_cast<T*>(p);
    return std::allocator<T>{}.allocate(n);
  }
  void deallocate(T* p, size_t n) noexcept {
    if (room_ && room_->Holds(p)) return;  // the room's bytes go with the room
    std::allocator<T>{}.deallocate(p, n);
  }
  RoomAllocator select_on_container_copy_construction() const noexcept { return RoomAllocator(); }
  friend bool operator==(const RoomAllocator& a, const RoomAllocator& b) noexcept { return a.room_ == b.room_; }

 private:
  template <class U>
  friend class RoomAllocator;
  std::shared_ptr<DictionaryRoom> room_;
};

}  // namespace detail

}  // namespace qor
