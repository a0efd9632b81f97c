#include "Platform/Runtime/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace qor {

namespace {

struct ManualState {
  bool active = false;
  double now = 0;      // day-number date
  int64_t tick = 0;    // milliseconds
};

ManualState& Manual() {
  static ManualState state;
  return state;
}

// The system clock started at a given date (UseSystemFrom).
struct ShiftedState {
  bool active = false;
  double start = 0;      // day-number date at fromTick
  int64_t fromTick = 0;  // the monotonic count when it started
};

ShiftedState& Shifted() {
  static ShiftedState state;
  return state;
}

int64_t SystemTickMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

constexpr double kMsPerDay = 86400000.0;
// Days from 1899-12-30 to 1970-01-01.
constexpr double kUnixEpochSerial = 25569.0;

}  // namespace

Date Clock::Now() {
  if (Manual().active) return Date{Manual().now};
  // Counted on the monotonic clock, so a change of the wall clock does not jump the day.
  if (Shifted().active) return Date{Shifted().start + (SystemTickMs() - Shifted().fromTick) / kMsPerDay};
  using namespace std::chrono;
  auto nowPoint = system_clock::now();
  std::time_t t = system_clock::to_time_t(nowPoint);
  std::tm local{};
  localtime_r(&t, &local);
  auto ms = duration_cast<milliseconds>(nowPoint.time_since_epoch()).count() % 1000;
  // Local wall time as seconds since the epoch, then as a day number.
  double localSeconds = static_cast<double>(t + local.tm_gmtoff) + ms / 1000.0;
  return Date{kUnixEpochSerial + localSeconds / 86400.0};
}

Date Clock::Today() { return Date{std::floor(Now().serial)}; }

double Clock::SecondsSinceMidnight() {
  double serial = Now().serial;
  return (serial - std::floor(serial)) * 86400.0;
}

int64_t Clock::TickMs() {
  if (Manual().active) return Manual().tick;
  return SystemTickMs();
}

void Clock::UseManual(Date now) {
  Shifted().active = false;
  Manual() = {true, now.serial, 0};
}
void Clock::UseSystem() {
  Shifted().active = false;
  Manual().active = false;
}
void Clock::UseSystemFrom(Date start) {
  Manual().active = false;
  Shifted() = {true, start.serial, SystemTickMs()};
}
bool Clock::IsManual() { return Manual().active; }

void Clock::Advance(int64_t ms) {
  if (!Manual().active) return;
  Manual().tick += ms;
  Manual().now += ms / kMsPerDay;
}

void Clock::SetNow(Date now) { Manual().now = now.serial; }

}  // namespace qor
