#pragma once
// LiveTurns: when the turn that answers a page's input goes (docs/LivePage.md). A turn tells
// the pages how many of their messages the host has handled, and a page that settles on it
// must find every window that input opened. So the turn goes once the input's handling has
// returned and the work it set off is done: while other work waits on the loop (a window that
// closes a post later, a dialog's unload), it waits behind it, a bounded number of times, so
// that a loop that never empties still gets its turns. A handling that lets events run (a
// control's DoEvents) sends no turn from inside: its windows are not all there yet. One that
// waits for the person (a modal window it opened, the drag loop) sends its turn from that
// wait, once the work that waits is done.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qor::host {

class LiveTurns {
 public:
  // How many times a turn waits behind other work at most.
  static constexpr int kMostWaits = 64;

  // send sends a turn (Input() is then the count it reports); ownPosts answers how many of the
  // loop's posted works are the caller's own, none of any input's (a posted flush of messages);
  // personWaits how many loops wait for the person now, one inside the other
  // (forms::Driver::PersonWaits).
  LiveTurns(std::function<void()> send, std::function<size_t()> ownPosts, std::function<int()> personWaits);
  LiveTurns(const LiveTurns&) = delete;
  LiveTurns& operator=(const LiveTurns&) = delete;

  // The handling of one page's message, from its arrival until it returns: the turn goes once
  // it has returned and the work it posted is done. A handling that an error ends leaves its
  // turn to AfterError.
  class Handling {
   public:
    explicit Handling(LiveTurns& turns);
    ~Handling() noexcept(false);
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

   private:
    LiveTurns& turns_;
    int errors_;  // the errors in flight at its start
  };
  // An error of the loop ended handlings: the turn goes once the work that waits is done.
  void AfterError();
  // The screen changed: the turn goes now, with the change (true), unless an input is still
  // in its handling or its work still waits (false: the turn goes once it is done; the change
  // itself is the caller's to send on).
  bool Changed();
  // The messages handled so far.
  int64_t Input() const { return input_; }

 private:
  void Handled();
  void PostWait();
  void WhenDone();
  bool InHandling() const;
  bool WorkWaits() const;
  void Turn();

  std::function<void()> send_;
  std::function<size_t()> ownPosts_;
  std::function<int()> personWaits_;
  int64_t input_ = 0;
  int64_t turned_ = 0;    // input_ at the last turn sent
  std::vector<int> handling_;  // the inputs in their handling, innermost last: the person's waits then
  int waits_ = 0;         // the waits left to the turn
  bool posted_ = false;   // a WhenDone waits on the loop
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qor::host
