/*
 * Turns a date into a week number and that number into a position in a pattern, rounding down at
 * both steps.
 */
#include "Web/Marrowby/ScheduleModel/WeekRotation.h"

#include <cmath>

#include "Platform/Runtime/Error.h"

namespace qor::marrowby {

int64_t WeekRotation::WeekCount(Date Day) {
  // Sunday 25 December 1994 opens week 0.
  static const double kEpochSunday = std::floor(DateSerial(1994, 12, 25).serial);
  const double days = std::floor(Day.serial) - kEpochSunday;
  // 24 December 1994 lies one day before the epoch: -1/7 floors to -1, where truncation would give
  // 0.
  return static_cast<int64_t>(std::floor(days / 7.0));
}

int32_t WeekRotation::Start(int64_t Count, int32_t Weeks, int64_t Offset) {
  if (Weeks < 1) Raise(err::InvalidProcedureCall, "WeekRotation.Start");
  const int64_t r = (Count + Offset) % Weeks;
  // C++ % keeps the dividend's sign: -1 % 4 is -1, and adding 4 gives 3.
  return static_cast<int32_t>(r < 0 ? r + Weeks : r);
}

}  // namespace qor::marrowby
