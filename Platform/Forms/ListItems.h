#pragma once
// The entries of a list box or the list of a combo box: texts with their item data
// (a 32-bit number per entry, 0 when added), kept in insertion order or, when sorted,
// in the order the platform's sorted lists keep (letter case ignored; an entry equal to
// others goes after them).

#include <cstdint>
#include <string>
#include <vector>

namespace qor::forms {

class ListItems {
 public:
  struct Entry {
    std::string text;
    int32_t itemData = 0;
    bool selected = false;  // multi-select lists only
  };

  // Adds text at index, or (index < 0) at the end, or at its sorted place when sorted.
  // Answers the position it took. An index beyond Count() raises 5 (the caller checks).
  int Add(const std::string& text, int index, bool sorted);
  // Removes the entry at index; outside 0..Count()-1 raises 5.
  void Remove(int index);
  void Clear() { entries_.clear(); }
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }

  // The entry at a valid index (the caller checks).
  Entry& At(int index) { return entries_[static_cast<size_t>(index)]; }
  const Entry& At(int index) const { return entries_[static_cast<size_t>(index)]; }

  // The first entry after start (start -1: from the top) whose text begins with prefix
  // (exact: equals it), letter case ignored, going on from the top after the last entry;
  // -1 when none. An empty prefix matches every entry.
  int Find(const std::string& text, int start, bool exact) const;

  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace qor::forms
