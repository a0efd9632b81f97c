#pragma once
// EntryList: an unkeyed list of shared entries in the order they were added, at 1-based 16-bit
// positions, with the keyed collection's errors (a position outside the entries raises 9). The
// technician's statuses and position tracks are such lists.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Conversions.h"

namespace qor::stavelin {

template <class T>
class EntryList : public Object {
 public:
  using Ref = std::shared_ptr<T>;

  // The entry at a 1-based position; outside the entries raises 9.
  Ref item(int16_t index) const { return entries_.Item(index); }
  Ref Item(int16_t index) const { return item(index); }
  // Empties the list.
  void Clear() { entries_ = Collection<Ref>(); }
  int32_t Count() const { return entries_.Count(); }
  // Removes the entry at a 1-based position; outside raises 9.
  void Remove(int16_t index) { entries_.Remove(index); }
  // The entries in the order they were added.
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  // --- library-internal ---------------------------------------------------------------
  // Makes room for n entries in all; changes no entry.
  void Reserve(size_t n) { entries_.Reserve(n); }
  // Appends the entry without key and answers it.
  Ref Add(Ref entry) {
    entries_.Add(entry);
    return entry;
  }

 private:
  Collection<Ref> entries_;
};

}  // namespace qor::stavelin
