#pragma once
// The places of a fixed list of column names in one column set, found once per set.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Framework/QorWebData/TableWrapper.h"

namespace qor {

// Nothing kept beside the places.
struct NoFinds {};

// The 0-based places of N column names in a column set (-1 where a name is missing). Readers
// of row after row find them once per set: the rows of a load share one set, or a few where
// reads added columns, so each thread keeps the last Kept sets it met for each list of names.
// Finds is what the readers of those rows find in the set beyond the N names: kept with the
// places they share, it lasts as long as the places do.
template <size_t N, class Finds = NoFinds>
struct ColumnPlaces {
  std::shared_ptr<const TableWrapper::Columns> set;
  const char* const* names = nullptr;
  std::array<int32_t, N> pos{};
  // Changed by the readers while the places stay as found.
  [[no_unique_address]] mutable Finds finds{};

  template <size_t Kept>
  static std::shared_ptr<const ColumnPlaces> Of(std::shared_ptr<const TableWrapper::Columns> set,
                                                const char* const (&names)[N]) {
    static_assert(Kept > 0);
    thread_local std::array<std::shared_ptr<const ColumnPlaces>, Kept> kept;
    thread_local size_t next = 0;
    for (const std::shared_ptr<const ColumnPlaces>& p : kept)
      if (p && p->set == set && p->names == names) return p;
    auto places = std::make_shared<ColumnPlaces>();
    for (size_t i = 0; i < N; ++i) places->pos[i] = set->Find(names[i]);
    places->set = std::move(set);
    places->names = names;
    kept[next] = places;
    next = (next + 1) % Kept;
    return places;
  }
};

}  // namespace qor
