#pragma once
// The event loop of a thread (its "user-interface thread"): posted work, timers and
// file-descriptor watches, all run on that thread. Window messages, form timers and
// sockets are built on it.
//
// Each pass of the loop runs, in this order: the work posted before the pass began
// (first posted, first run), the ready file descriptors, then every timer that is
// due (earliest due first). Letting pending events run (DoEvents) is one pass that
// does not wait; RunUntil waits for work, a ready descriptor or the next timer.
//
// Timers follow the platform's timer rules: an interval of 0 never ticks; changing
// the interval of an enabled timer starts its count again; a timer that missed
// ticks (the loop was busy) ticks once and counts its next interval from then; a
// timer does not tick again while its own tick handler is still running (a handler
// that lets events run is not re-entered by its own timer).
//
// Under the manual clock (Clock::UseManual) nothing waits in real time: AdvanceTime
// moves the clock and runs every timer due on the way, at its due time, and RunUntil
// moves the clock to the next due timer instead of sleeping.
//
// Handlers' exceptions propagate out of the DoEvents, RunUntil or AdvanceTime call
// that ran them; the loop stays usable (the work item is gone, the timer rescheduled).
//
// Everything except Post is for the loop's own thread.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

struct pollfd;

namespace qor {

class EventLoop {
 public:
  using TimerId = uint64_t;
  using WatchId = uint64_t;

  // What a descriptor watch waits for and what it found (a bit set).
  enum FdEvents : unsigned {
    FdNone = 0,
    FdReadable = 1,
    FdWritable = 2,
    FdError = 4,     // error or hang-up; always reported, never needs asking for
  };

  // Creates a loop and makes it the calling thread's current loop until it is
  // destroyed (the loop it replaced becomes current again). Tests make one per case.
  EventLoop();
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // The calling thread's current loop; a thread without one gets its own on first use.
  static EventLoop& Current();

  // --- posted work -------------------------------------------------------------
  // Queues work to run later on the loop, after work posted before it. Safe from any
  // thread (wakes a waiting loop); empty work is ignored.
  void Post(std::function<void()> work);
  // Number of posted items not yet run.
  size_t PendingCount() const;

  // --- timers ------------------------------------------------------------------
  // Creates a timer that calls tick every intervalMs milliseconds while enabled; it
  // starts disabled unless enabled is true. A negative interval raises 5.
  TimerId CreateTimer(int64_t intervalMs, std::function<void()> tick, bool enabled = false);
  // Removes a timer (also from inside its own tick); unknown ids are ignored.
  void DestroyTimer(TimerId id);
  // Enables (counting a full interval from now) or disables a timer; enabling an
  // enabled timer changes nothing. Unknown id raises 5.
  void SetTimerEnabled(TimerId id, bool enabled);
  // Sets the interval; an enabled timer starts counting again from now; 0 stops it
  // ticking while it stays enabled. Negative interval or unknown id raises 5.
  void SetTimerInterval(TimerId id, int64_t intervalMs);
  // Whether the timer is enabled (true with interval 0 too). Unknown id raises 5.
  bool TimerEnabled(TimerId id) const;
  // The timer's interval in ms. Unknown id raises 5.
  int64_t TimerInterval(TimerId id) const;
  // Whether the id names a live timer.
  bool HasTimer(TimerId id) const;
  // Number of live timers (enabled or not).
  size_t TimerCount() const;
  // The ticks this loop's timers have run so far, counted as each tick starts. Any thread may
  // read it: a measurement tells what a timer drew from what an input drew.
  uint64_t TicksRun() const { return ticksRun_.load(std::memory_order_relaxed); }

  // --- descriptor watches ------------------------------------------------------
  // Calls callback(found) on the loop when fd is ready for any of events (or on error
  // or hang-up). The caller keeps owning fd and must Unwatch before closing it. A
  // negative fd raises 5.
  WatchId WatchFd(int fd, unsigned events, std::function<void(unsigned found)> callback);
  // Changes what a watch waits for (FdNone pauses it). Unknown id raises 5.
  void SetWatchEvents(WatchId id, unsigned events);
  // Removes a watch (also from inside its callback); unknown ids are ignored.
  void Unwatch(WatchId id);

  // --- running -----------------------------------------------------------------
  // One pass without waiting (the platform's DoEvents); may be called from any handler
  // running on this loop. Answers true when anything ran.
  bool DoEvents();
  // Runs the loop, waiting as needed, until pred() holds (true), timeoutMs passes
  // (false; a negative timeout never ends) or Quit is called (false). pred is checked
  // before every pass. Under the manual clock the time-out counts manual time, and
  // with nothing to run the clock moves to the next due timer (or to the time-out);
  // when nothing could ever make pred hold (no work, no timer, no watch, no time-out)
  // it raises 5 instead of hanging.
  bool RunUntil(const std::function<bool()>& pred, int64_t timeoutMs = -1);
  // How a Wait ended.
  enum class WaitResult {
    Done,      // pred() held
    TimedOut,  // timeoutMs passed
    Quit,      // Quit was called
    Stuck,     // under the manual clock nothing could ever make pred hold
  };
  // Runs the loop as RunUntil does but answers how it ended instead of raising when it
  // is stuck, so a caller tells "nothing left to run" from a handler's own error (which
  // still propagates).
  WaitResult Wait(const std::function<bool()>& pred, int64_t timeoutMs = -1);
  // Runs until Quit (RunUntil with a condition that never holds and no time-out).
  void Run();
  // Ends every Run/RunUntil running on this loop (nested ones too, innermost first);
  // called when none is running, the next one ends at once.
  void Quit();
  // True while a Run/RunUntil of this loop is running on the stack.
  bool Running() const { return depth_ > 0; }

  // Moves the manual clock on by ms, running on the way everything the loop would run:
  // posted work, then each due timer at its due time (a timer due several times ticks
  // each time, interleaved with the others in time order). Raises 5 when the clock is
  // not manual or ms is negative.
  void AdvanceTime(int64_t ms);

 private:
  struct Timer {
    int64_t intervalMs = 0;
    bool enabled = false;
    bool running = false;      // its tick handler is on the stack
    int64_t dueMs = 0;         // valid while enabled and intervalMs > 0
    uint64_t seq = 0;          // when it was scheduled; orders timers due together
    std::function<void()> tick;
  };
  // A watch holds one slot of the descriptor list that poll reads (pollFds_[slot + 1]); the
  // list is kept between passes and changed in place, so a pass costs no walk over the watches
  // and a change of what a watch waits for costs no search. Its id carries its slot.
  struct Watch {
    WatchId id = 0;  // 0: a free slot
    int fd = -1;
    unsigned events = FdNone;
    // Held in the list itself: a pass calls a copy of it (a callback that removes its own
    // watch runs on to its end), which for a small callback such as a socket's costs no
    // allocation and reaches no memory outside the list.
    std::function<void(unsigned)> callback;
  };

  // What one poll found ready, taken before any callback runs.
  struct Ready {
    WatchId id;
    short revents;
  };

  void Schedule(Timer& t, int64_t now);
  bool Scheduled(const Timer& t) const { return t.enabled && t.intervalMs > 0; }
  // Earliest due timer that is not running; false when none.
  bool NextDue(TimerId& id, int64_t& due) const;
  bool RunPosted();
  bool RunWatches(int timeoutMs);
  bool ActiveWatches() const { return activeWatches_ > 0; }
  Watch* FindWatch(WatchId id);
  void SetPollEvents(size_t slot, unsigned events);
  bool RunDueTimers();
  bool FireTimer(TimerId id);
  bool Pass(int waitMs);
  void Wake();
  void DrainWake();
  Timer& TimerRef(TimerId id, const char* what);
  const Timer& TimerRef(TimerId id, const char* what) const;

  mutable std::mutex postMutex_;
  std::deque<std::function<void()>> posted_;
  // posted_.size(), written under postMutex_: a pass with nothing posted takes no lock.
  std::atomic<size_t> postedCount_{0};
  std::map<TimerId, Timer> timers_;
  std::atomic<uint64_t> ticksRun_{0};
  // At or before the due time of every counting timer (INT64_MAX: none counts): a pass before
  // it looks at no timer, and with none counting reads no clock.
  int64_t earliestDue_ = INT64_MAX;
  // The list of ready watches a pass fills, kept for the next pass (a nested pass makes its own).
  std::vector<Ready> readyBuffer_;
  std::vector<Watch> watches_;
  std::vector<pollfd> pollFds_;    // [0] the wake-up descriptor, then one per watch slot
  std::vector<size_t> freeSlots_;  // may name slots past the end (trimmed), skipped when taken
  size_t activeWatches_ = 0;       // watches waiting for anything
  TimerId nextTimer_ = 1;
  uint64_t nextWatch_ = 1;
  uint64_t nextSeq_ = 1;
  int wakeFd_ = -1;
  int depth_ = 0;
  bool quit_ = false;
  EventLoop* previous_ = nullptr;
};

}  // namespace qor
