#pragma once
// WeekRotation: which week of a pattern applies on a date. The week count of a date is the
// number of Sunday-based weeks from the week holding 31 December 1994 (Sunday 25 to
// Saturday 31 December 1994 count 0, Sunday 1 January 1995 starts week 1; earlier weeks
// count negative). A pattern of n weeks takes the count plus the member's rotation offset
// modulo n, always into 0 to n - 1: dates before the epoch and negative offsets get their
// week like any other (floor modulo). The archetype's pattern grid and the row sets use
// this one rule.

#include <cstdint>

#include "Platform/Runtime/DateTime.h"

namespace qor::marrowby {

class WeekRotation {
 public:
  // The week count of the date.
  static int64_t WeekCount(Date Day);
  // (Count + Offset) mod Weeks in 0 to Weeks - 1; Weeks below 1 raises 5.
  static int32_t Start(int64_t Count, int32_t Weeks, int64_t Offset = 0);
  // Start of the date's week count with the offset.
  static int32_t WeekIndex(Date Day, int32_t Weeks, int64_t Offset = 0) {
    return Start(WeekCount(Day), Weeks, Offset);
  }
};

}  // namespace qor::marrowby
