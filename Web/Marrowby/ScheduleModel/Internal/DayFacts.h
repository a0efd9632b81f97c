#pragma once
// DayFacts: what the pattern steps read of a date (the date, its weekday with 0 Sunday, its
// week count), kept for "yyyy-mm-dd" dates by the date's packed key (DayCache.h) in a small
// table, so the members of a kind read each of the few weeks of dates asked once. A date
// whose reading fails is not kept: asking it again fails again.

#include <array>
#include <cstddef>
#include <cstdint>

#include "Platform/Runtime/DateTime.h"
#include "Web/Marrowby/ScheduleModel/Internal/DayCache.h"

namespace qor::marrowby::internal {

struct DayFacts {
  int64_t Key = -1;  // packed keys are never negative
  Date Day{0};
  int32_t Weekday = 0;
  int64_t Week = 0;
};

class DayFactsTable {
 public:
  // The facts of the date of that key; Read() gives them for a date not kept (and for any
  // text that is no "yyyy-mm-dd" date, which is never kept).
  template <class R>
  DayFacts Of(const DayKey& Key, R&& Read) {
    if (!Key.Packed) return Read();
    DayFacts& slot = kept_[static_cast<size_t>(Key.Value % static_cast<int64_t>(kSlots))];
    if (slot.Key != Key.Value) {
      slot = Read();
      slot.Key = Key.Value;
    }
    return slot;
  }

 private:
  static constexpr size_t kSlots = 64;
  std::array<DayFacts, kSlots> kept_{};
};

}  // namespace qor::marrowby::internal
