#include "Platform/Runtime/EventLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <tuple>
#include <vector>

#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Error.h"

namespace qor {

namespace {

thread_local EventLoop* tCurrent = nullptr;
thread_local std::unique_ptr<EventLoop> tDefault;

// How long the manual clock lets outside input (descriptors, other threads) arrive in
// real time when nothing else could ever end a run, before the run is declared stuck.
constexpr int64_t kManualIdleLimitMs = 10000;
constexpr int kManualIdleSliceMs = 100;
// AdvanceTime gives up on work that keeps re-posting itself at one instant.
constexpr int kSettleLimit = 1000000;
// A watch id is its serial number above its slot's index.
constexpr int kSlotBits = 32;
constexpr uint64_t kSlotMask = (uint64_t{1} << kSlotBits) - 1;


int PollTimeout(int64_t ms) {
  if (ms < 0) return -1;
  return static_cast<int>(std::min<int64_t>(ms, INT_MAX));
}

}  // namespace

EventLoop::EventLoop() : previous_(tCurrent) {
  wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wakeFd_ < 0) Raise(err::OutOfMemory, "EventLoop", "The event loop could not create its wake-up descriptor");
  pollFds_.push_back({wakeFd_, POLLIN, 0});
  tCurrent = this;
}

EventLoop::~EventLoop() {
  if (tCurrent == this) tCurrent = previous_;
  ::close(wakeFd_);
}

EventLoop& EventLoop::Current() {
  if (tCurrent) return *tCurrent;
  tDefault = std::make_unique<EventLoop>();
  return *tDefault;
}

// --- posted work -------------------------------------------------------------

void EventLoop::Post(std::function<void()> work) {
  if (!work) return;
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(work));
    postedCount_.store(posted_.size(), std::memory_order_release);
  }
  Wake();
}

size_t EventLoop::PendingCount() const {
  std::lock_guard<std::mutex> lock(postMutex_);
  return posted_.size();
}

void EventLoop::Wake() {
  uint64_t one = 1;
  // A full counter already means "wake up"; nothing else can go wrong here.
  [[maybe_unused]] auto n = ::write(wakeFd_, &one, sizeof one);
}

void EventLoop::DrainWake() {
  uint64_t count = 0;
  [[maybe_unused]] auto n = ::read(wakeFd_, &count, sizeof count);
}

bool EventLoop::RunPosted() {
  // Work posted after this look (from another thread) runs in the next pass: its wake-up keeps
  // the loop from waiting before then.
  if (postedCount_.load(std::memory_order_acquire) == 0) return false;
  size_t n = PendingCount();
  bool ran = false;
  // Only what was there when the pass began: work that posts more work must not keep
  // one pass going for ever.
  for (size_t i = 0; i < n; ++i) {
    std::function<void()> work;
    {
      std::lock_guard<std::mutex> lock(postMutex_);
      if (posted_.empty()) break;  // a nested pass ran the rest
      work = std::move(posted_.front());
      posted_.pop_front();
      postedCount_.store(posted_.size(), std::memory_order_release);
    }
    ran = true;
    work();
  }
  return ran;
}

// --- timers ------------------------------------------------------------------

EventLoop::Timer& EventLoop::TimerRef(TimerId id, const char* what) {
  auto it = timers_.find(id);
  if (it == timers_.end()) Raise(err::InvalidProcedureCall, "EventLoop", std::string(what) + ": no such timer");
  return it->second;
}

const EventLoop::Timer& EventLoop::TimerRef(TimerId id, const char* what) const {
  auto it = timers_.find(id);
  if (it == timers_.end()) Raise(err::InvalidProcedureCall, "EventLoop", std::string(what) + ": no such timer");
  return it->second;
}

void EventLoop::Schedule(Timer& t, int64_t now) {
  t.dueMs = now + t.intervalMs;
  t.seq = nextSeq_++;
  earliestDue_ = std::min(earliestDue_, t.dueMs);
}

EventLoop::TimerId EventLoop::CreateTimer(int64_t intervalMs, std::function<void()> tick, bool enabled) {
  if (intervalMs < 0) Raise(err::InvalidProcedureCall, "EventLoop", "CreateTimer: the interval is negative");
  TimerId id = nextTimer_++;
  Timer& t = timers_[id];
  t.intervalMs = intervalMs;
  t.tick = std::move(tick);
  t.enabled = enabled;
  if (Scheduled(t)) Schedule(t, Clock::TickMs());
  return id;
}

void EventLoop::DestroyTimer(TimerId id) { timers_.erase(id); }

void EventLoop::SetTimerEnabled(TimerId id, bool enabled) {
  Timer& t = TimerRef(id, "SetTimerEnabled");
  if (t.enabled == enabled) return;
  t.enabled = enabled;
  if (Scheduled(t)) Schedule(t, Clock::TickMs());
}

void EventLoop::SetTimerInterval(TimerId id, int64_t intervalMs) {
  Timer& t = TimerRef(id, "SetTimerInterval");
  if (intervalMs < 0) Raise(err::InvalidProcedureCall, "EventLoop", "SetTimerInterval: the interval is negative");
  t.intervalMs = intervalMs;
  if (Scheduled(t)) Schedule(t, Clock::TickMs());
}

bool EventLoop::TimerEnabled(TimerId id) const { return TimerRef(id, "TimerEnabled").enabled; }
int64_t EventLoop::TimerInterval(TimerId id) const { return TimerRef(id, "TimerInterval").intervalMs; }
bool EventLoop::HasTimer(TimerId id) const { return timers_.count(id) != 0; }
size_t EventLoop::TimerCount() const { return timers_.size(); }

bool EventLoop::NextDue(TimerId& id, int64_t& due) const {
  bool found = false;
  uint64_t seq = 0;
  for (const auto& [tid, t] : timers_) {
    if (!Scheduled(t) || t.running) continue;
    if (!found || std::tie(t.dueMs, t.seq) < std::tie(due, seq)) {
      found = true;
      id = tid;
      due = t.dueMs;
      seq = t.seq;
    }
  }
  return found;
}

bool EventLoop::FireTimer(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return false;
  Timer& t = it->second;
  // The next tick counts from now, not from the missed due time: no catching up.
  Schedule(t, Clock::TickMs());
  if (!t.tick) return true;
  t.running = true;
  // The handler may destroy its own timer; keep the callable alive and look the
  // timer up again afterwards.
  auto tick = t.tick;
  struct Done {
    EventLoop* loop;
    TimerId id;
    ~Done() {
      auto again = loop->timers_.find(id);
      if (again != loop->timers_.end()) again->second.running = false;
    }
  } done{this, id};
  ticksRun_.fetch_add(1, std::memory_order_relaxed);
  tick();
  return true;
}

bool EventLoop::RunDueTimers() {
  // Every counting timer is due at earliestDue_ or later (each scheduling lowers it), so before
  // then none is due; with none counting there is no clock to read.
  if (earliestDue_ == INT64_MAX) return false;
  const int64_t now = Clock::TickMs();
  if (now < earliestDue_) return false;
  std::vector<std::tuple<int64_t, uint64_t, TimerId>> due;
  // The bound is taken afresh over every counting timer, those about to tick and those whose
  // tick is running included (their rescheduling lowers it again).
  int64_t earliest = INT64_MAX;
  for (const auto& [id, t] : timers_) {
    if (!Scheduled(t)) continue;
    earliest = std::min(earliest, t.dueMs);
    if (!t.running && t.dueMs <= now) due.emplace_back(t.dueMs, t.seq, id);
  }
  earliestDue_ = earliest;
  std::sort(due.begin(), due.end());
  bool ran = false;
  for (const auto& [dueMs, seq, id] : due) {
    auto it = timers_.find(id);
    // An earlier handler may have removed, stopped or rescheduled this timer.
    if (it == timers_.end() || !Scheduled(it->second) || it->second.running || it->second.seq != seq) continue;
    ran = FireTimer(id) || ran;
  }
  return ran;
}

// --- descriptor watches ------------------------------------------------------

EventLoop::WatchId EventLoop::WatchFd(int fd, unsigned events, std::function<void(unsigned)> callback) {
  if (fd < 0) Raise(err::InvalidProcedureCall, "EventLoop", "WatchFd: the descriptor is not valid");
  size_t slot = watches_.size();
  while (!freeSlots_.empty()) {
    const size_t free = freeSlots_.back();
    freeSlots_.pop_back();
    if (free < watches_.size()) {
      slot = free;
      break;
    }
  }
  if (slot == watches_.size()) {
    watches_.emplace_back();
    pollFds_.push_back({-1, 0, 0});
  }
  const WatchId id = (nextWatch_++ << kSlotBits) | slot;
  Watch& w = watches_[slot];
  w.id = id;
  w.fd = fd;
  w.callback = std::move(callback);
  SetPollEvents(slot, events);
  return id;
}

EventLoop::Watch* EventLoop::FindWatch(WatchId id) {
  const size_t slot = static_cast<size_t>(id & kSlotMask);
  if (id == 0 || slot >= watches_.size() || watches_[slot].id != id) return nullptr;
  return &watches_[slot];
}

void EventLoop::SetPollEvents(size_t slot, unsigned events) {
  Watch& w = watches_[slot];
  events &= FdReadable | FdWritable;
  activeWatches_ += (events != FdNone) - (w.events != FdNone);
  w.events = events;
  // poll passes over a negative descriptor: a paused watch hears nothing, not even a hang-up.
  pollfd& p = pollFds_[slot + 1];
  p.fd = events == FdNone ? -1 : w.fd;
  p.events = static_cast<short>(((events & FdReadable) ? POLLIN : 0) | ((events & FdWritable) ? POLLOUT : 0));
  p.revents = 0;
}

void EventLoop::SetWatchEvents(WatchId id, unsigned events) {
  Watch* w = FindWatch(id);
  if (!w) Raise(err::InvalidProcedureCall, "EventLoop", "SetWatchEvents: no such watch");
  SetPollEvents(static_cast<size_t>(id & kSlotMask), events);
}

void EventLoop::Unwatch(WatchId id) {
  Watch* w = FindWatch(id);
  if (!w) return;
  const size_t slot = static_cast<size_t>(id & kSlotMask);
  SetPollEvents(slot, FdNone);
  *w = Watch{};
  freeSlots_.push_back(slot);
  // Free slots at the end leave the list, so poll reads no more than the watches need.
  while (!watches_.empty() && watches_.back().id == 0) {
    watches_.pop_back();
    pollFds_.pop_back();
  }
}

bool EventLoop::RunWatches(int timeoutMs) {
  // A poll that does not wait asks the watches only: the wake-up descriptor would tell it
  // nothing that the pass does not read from postedCount_ and quit_ itself. It stays set, and
  // the next poll that waits returns at once and takes it, before the loop looks for work again.
  const bool waits = timeoutMs != 0;
  if (!waits && !ActiveWatches()) return false;
  const size_t first = waits ? 0 : 1;
  int n = ::poll(pollFds_.data() + first, pollFds_.size() - first, timeoutMs);
  if (n <= 0) return false;  // time-out, or interrupted by a signal: the caller loops
  if (waits && pollFds_[0].revents) {
    DrainWake();
    --n;
  }
  if (n == 0) return false;
  // What this poll found, taken before any callback runs: a callback may change the list (or
  // let a nested pass poll it again). The list is the loop's kept one, taken out while this
  // pass uses it (a nested pass finds none and makes its own) and put back after it, whatever
  // the callbacks do, so a pass costs no allocation.
  struct Kept {
    EventLoop* loop;
    std::vector<Ready> list;
    ~Kept() {
      if (list.capacity() >= loop->readyBuffer_.capacity()) loop->readyBuffer_ = std::move(list);
    }
  } kept{this, std::move(readyBuffer_)};
  std::vector<Ready>& ready = kept.list;
  ready.clear();
  ready.reserve(static_cast<size_t>(n));
  for (size_t i = 1; i < pollFds_.size() && static_cast<int>(ready.size()) < n; ++i)
    if (pollFds_[i].revents) ready.push_back({watches_[i - 1].id, pollFds_[i].revents});
  bool ran = false;
  for (const Ready& r : ready) {
    // An earlier callback may have removed or changed this watch.
    const Watch* w = FindWatch(r.id);
    if (!w) continue;
    unsigned found = FdNone;
    if (r.revents & POLLIN) found |= FdReadable;
    if (r.revents & POLLOUT) found |= FdWritable;
    if (r.revents & (POLLERR | POLLHUP | POLLNVAL)) found |= FdError;
    found &= w->events | FdError;
    if (found == FdNone || !w->callback) continue;
    const auto callback = w->callback;
    ran = true;
    callback(found);
  }
  return ran;
}

// --- running -----------------------------------------------------------------

bool EventLoop::Pass(int waitMs) {
  bool ran = RunPosted();
  ran = RunWatches(ran ? 0 : waitMs) || ran;
  ran = RunDueTimers() || ran;
  return ran;
}

bool EventLoop::DoEvents() { return Pass(0); }

EventLoop::WaitResult EventLoop::Wait(const std::function<bool()>& pred, int64_t timeoutMs) {
  struct Depth {
    EventLoop* loop;
    explicit Depth(EventLoop* l) : loop(l) { ++loop->depth_; }
    // The quit request ends every nested run; it is spent once the outermost has ended.
    ~Depth() {
      if (--loop->depth_ == 0) loop->quit_ = false;
    }
  } depth(this);

  const bool hasDeadline = timeoutMs >= 0;
  const int64_t deadline = hasDeadline ? Clock::TickMs() + timeoutMs : 0;
  int64_t manualIdleMs = 0;
  for (;;) {
    if (quit_) return WaitResult::Quit;
    if (pred && pred()) return WaitResult::Done;
    if (DoEvents()) {
      manualIdleMs = 0;
      continue;
    }
    if (quit_) return WaitResult::Quit;
    if (pred && pred()) return WaitResult::Done;

    int64_t now = Clock::TickMs();
    if (hasDeadline && now >= deadline) return WaitResult::TimedOut;
    TimerId id = 0;
    int64_t due = 0;
    bool timer = NextDue(id, due);

    if (Clock::IsManual()) {
      if (timer && (!hasDeadline || due <= deadline)) {
        Clock::Advance(std::max<int64_t>(due - now, 0));
      } else if (hasDeadline) {
        Clock::Advance(deadline - now);
      } else if (PendingCount() == 0 && !ActiveWatches()) {
        return WaitResult::Stuck;
      } else {
        // Only outside input can help now: give it a little real time, then give up.
        if (manualIdleMs >= kManualIdleLimitMs) return WaitResult::Stuck;
        RunWatches(kManualIdleSliceMs);
        manualIdleMs += kManualIdleSliceMs;
      }
      continue;
    }

    int64_t wait = -1;
    if (timer) wait = std::max<int64_t>(due - now, 0);
    if (hasDeadline) wait = wait < 0 ? deadline - now : std::min(wait, deadline - now);
    // A watch callback that ran here counts as this iteration's work.
    RunWatches(PollTimeout(wait));
  }
}

bool EventLoop::RunUntil(const std::function<bool()>& pred, int64_t timeoutMs) {
  switch (Wait(pred, timeoutMs)) {
    case WaitResult::Done: return true;
    case WaitResult::Stuck:
      Raise(err::InvalidProcedureCall, "EventLoop",
            "RunUntil: nothing left to run under the manual clock (no work, timer or outside input) and the condition does not hold");
    default: return false;
  }
}

void EventLoop::Run() { RunUntil(nullptr, -1); }

void EventLoop::Quit() {
  quit_ = true;
  Wake();
}

void EventLoop::AdvanceTime(int64_t ms) {
  if (!Clock::IsManual()) Raise(err::InvalidProcedureCall, "EventLoop", "AdvanceTime: the clock is not manual");
  if (ms < 0) Raise(err::InvalidProcedureCall, "EventLoop", "AdvanceTime: the time is negative");
  const int64_t target = Clock::TickMs() + ms;

  // Runs everything runnable at the current instant: posted work and due timers
  // (descriptors get their look in each pass but do not keep the instant open).
  auto settle = [this] {
    for (int i = 0; i < kSettleLimit; ++i) {
      DoEvents();
      TimerId id = 0;
      int64_t due = 0;
      bool timerDue = NextDue(id, due) && due <= Clock::TickMs();
      if (PendingCount() == 0 && !timerDue) return;
    }
    Raise(err::InvalidProcedureCall, "EventLoop", "AdvanceTime: posted work keeps posting more at one instant");
  };

  for (;;) {
    settle();
    TimerId id = 0;
    int64_t due = 0;
    if (!NextDue(id, due) || due > target) break;
    Clock::Advance(due - Clock::TickMs());
  }
  if (Clock::TickMs() < target) {
    Clock::Advance(target - Clock::TickMs());
    settle();
  }
}

}  // namespace qor
