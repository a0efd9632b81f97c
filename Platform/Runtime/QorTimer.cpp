#include "Platform/Runtime/QorTimer.h"

namespace qor {

QorTimer::QorTimer() : loop_(EventLoop::Current()) {
  id_ = loop_.CreateTimer(0, [this] { Tick.Raise(); });
}

QorTimer::~QorTimer() { loop_.DestroyTimer(id_); }

void QorTimer::SetInterval(int64_t ms) {
  interval_ = ms < 0 ? 0 : ms;
  loop_.SetTimerInterval(id_, interval_);
}

void QorTimer::SetEnabled(bool on) {
  enabled_ = on;
  loop_.SetTimerEnabled(id_, on);
}

}  // namespace qor
