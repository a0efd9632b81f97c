#pragma once
// The column sets a row copy moves to as its reads add columns, found again by their names.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "Framework/QorWebData/TableWrapper.h"

namespace qor::stavelin {

// The places of the set an order's copy moves to when a read adds a column its set lacks,
// kept by the names of the set it left and the name added. Every reload's answers come with
// new sets that hold the names of the last ones, so the first orders' reads of the columns the
// host leaves out would otherwise make each added set anew from its head. The set added to a
// head that reads back as its names depends on that head and the name alone (the table's
// auto-create makes it from the two), so a set found here is what the copy would make: the same
// names in the same order. Sets whose head does not read back are not kept.
template <class Places>
class AddedColumnSets {
 public:
  // The places kept for `from` with `name` added; nullptr when none are.
  static std::shared_ptr<const Places> Find(const TableWrapper::Columns& from, std::string_view name) {
    if (!from.rawHeadReadsBack) return nullptr;
    for (const Entry& e : State().entries)
      if (e.added && e.name == name && e.rawHead == from.rawHead) return e.added;
    return nullptr;
  }

  // Keeps the places of the set `from` moved to when `name` was added to it.
  static void Keep(const TableWrapper::Columns& from, std::string_view name, std::shared_ptr<const Places> added) {
    if (!from.rawHeadReadsBack || !added) return;
    Kept& kept = State();
    kept.entries[kept.next] = Entry{from.rawHead, std::string(name), std::move(added)};
    kept.next = (kept.next + 1) % kept.entries.size();
  }

 private:
  struct Entry {
    std::string rawHead, name;
    std::shared_ptr<const Places> added;
  };
  // A load's answers leave out a few columns each (some twenty names in all).
  struct Kept {
    std::array<Entry, 32> entries;
    size_t next = 0;
  };
  static Kept& State() {
    // Per thread: kept by the answer's own head text, so boards share only speed, and a board's
    // own handed to each order made every order larger and the reload 3% slower.
    thread_local Kept kept;
    return kept;
  }
};

}  // namespace qor::stavelin
