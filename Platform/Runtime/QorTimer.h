#pragma once
// A timer for code without windows: an interval in milliseconds, an enabled flag and a Tick event raised
// on the thread's event loop once per interval while enabled.

#include <cstdint>

#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor {

class QorTimer {
 public:
  QorTimer();
  ~QorTimer();
  QorTimer(const QorTimer&) = delete;
  QorTimer& operator=(const QorTimer&) = delete;

  int64_t Interval() const { return interval_; }
  void SetInterval(int64_t ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);

  Event<> Tick;

 private:
  EventLoop& loop_;
  EventLoop::TimerId id_ = 0;
  int64_t interval_ = 0;
  bool enabled_ = false;
};

}  // namespace qor
