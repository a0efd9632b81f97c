#pragma once
// ObjectBatch<T, N>: objects of one type made one after another in groups of N (the row
// objects of one enumeration of a table), each handed out as a shared_ptr of its own. A group
// is one allocation and shares one count among its objects: making an object costs no
// allocation, letting it go one decrement, and a group is destroyed, with every object made
// in it, when the last of them goes. An object kept alone keeps the others of its group (at
// most N - 1) alive with it.
//
// A group may carry one side object of its own (Side): made with the group, destroyed after
// every object of it, so an object made in the group may keep a plain pointer to it (room the
// objects of a group share).
//
// The batch itself is used by one thread at a time; its objects may be kept and dropped
// anywhere, as any shared_ptr. They are not known to enable_shared_from_this.

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace qor {

// The side object of a batch whose groups carry none.
struct NoBatchSide {};

template <class T, size_t N, class Side = NoBatchSide>
class ObjectBatch {
  static_assert(N > 0);

 public:
  ObjectBatch() = default;
  ObjectBatch(const ObjectBatch&) = delete;
  ObjectBatch& operator=(const ObjectBatch&) = delete;

  template <class... Args>
  std::shared_ptr<T> Make(Args&&... args) {
    NextSide();
    T* object = ::new (group_->Slot(group_->made)) T(std::forward<Args>(args)...);
    ++group_->made;
    // Shares the group's count and points at the object.
    return std::shared_ptr<T>(group_, object);
  }

  // The side object of the group the next Make puts its object in.
  Side& NextSide() {
    if (!group_ || group_->made == N) group_ = std::make_shared<Group>();
    return group_->side;
  }

 private:
  struct Group {
    Group() {}  // the slots stay unwritten until used
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
    ~Group() {
      for (size_t i = made; i-- > 0;) std::launder(reinterpret_cast<T*>(Slot(i)))->~T();
    }
    void* Slot(size_t i) { return storage + i * sizeof(T); }
    [[no_unique_address]] Side side;  // ends after the objects, which the body above ends
    alignas(T) unsigned char storage[N * sizeof(T)];
    size_t made = 0;
  };
  std::shared_ptr<Group> group_;  // the group objects are made in now
};

}  // namespace qor
