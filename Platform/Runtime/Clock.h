#pragma once
// The injectable clock: the current local date and time and the milliseconds since
// start that timers count. Production reads the system clock; tests pin a time or
// switch to a manual clock that only moves when told.

#include <cstdint>

#include "Platform/Runtime/Variant.h"

namespace qor {

class Clock {
 public:
  // The current local date and time as a day-number date (the platform's Now).
  static Date Now();
  // Today's date without a time (the platform's Date).
  static Date Today();
  // Seconds since midnight, with fractions (the platform's Timer).
  static double SecondsSinceMidnight();
  // Milliseconds of a monotonic count; what timers and time-outs measure.
  static int64_t TickMs();

  // Switches to the manual clock, standing at the given date and time. Now and TickMs
  // then only move through Advance and SetNow.
  static void UseManual(Date now);
  // Back to the system clock.
  static void UseSystem();
  // The system clock, but Now starts at start and runs on in real time from the call (a
  // live session playing a sample day); TickMs stays the system's monotonic count and
  // IsManual false. UseSystem and UseManual end it.
  static void UseSystemFrom(Date start);
  static bool IsManual();
  // Moves the manual clock on by ms milliseconds (both Now and TickMs); no effect on
  // the system clock. The event loop's AdvanceTime uses this and fires due timers.
  static void Advance(int64_t ms);
  // Sets the manual clock's date and time without moving TickMs.
  static void SetNow(Date now);
};

}  // namespace qor
