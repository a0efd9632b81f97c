/*
 * Keeps away_ and the loop timer in step: Failed sets the flag and starts the timer, and Probe or
 * Reset clears both. Probe runs from that timer.
 */
#include "Framework/QorAppSession/SessBusWatch.h"

#include <cstdio>

#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Error.h"

namespace qor {

SessBusWatch::SessBusWatch(EventLoop& loop, std::function<void()> probe, std::function<void(const std::string&)> log)
    : loop_(loop), probe_(std::move(probe)), log_(std::move(log)) {
  timer_ = loop_.CreateTimer(ProbeIntervalMs, [this] { Probe(); });
  loop_.SetTimerEnabled(timer_, false);
}

// The timer's callback holds this, so the timer must not outlive the object.
SessBusWatch::~SessBusWatch() { loop_.DestroyTimer(timer_); }

void SessBusWatch::SetProbeInterval(int64_t ms) { loop_.SetTimerInterval(timer_, ms); }

void SessBusWatch::Failed(const std::string& why) {
  // Later failures stop here, so the absence is timed from the first one.
  if (away_) return;
  away_ = true;
  ++absences_;
  awaySinceMs_ = Clock::TickMs();
  log_("message bus away (" + why + "): new logins are refused until it is back");
  loop_.SetTimerEnabled(timer_, true);
}

void SessBusWatch::Reset() {
  away_ = false;
  loop_.SetTimerEnabled(timer_, false);
}

void SessBusWatch::Probe() {
  if (!away_) return loop_.SetTimerEnabled(timer_, false);
  try {
    probe_();
    if (sendProbe_) sendProbe_();
  } catch (const Error&) {
    return;  // still away: the next tick asks again
  }
  // Reached only when no probe raised; 2340 ms away is logged as "2.3 s".
  away_ = false;
  loop_.SetTimerEnabled(timer_, false);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(Clock::TickMs() - awaySinceMs_) / 1000.0);
  log_(std::string("message bus back after ") + seconds + " s: logins are taken again");
}

}  // namespace qor
