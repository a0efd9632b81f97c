#include "Host/HostLib/LiveSession/LiveTurns.h"

#include <exception>
#include <utility>

#include "Platform/Runtime/EventLoop.h"

namespace qor::host {

LiveTurns::LiveTurns(std::function<void()> send, std::function<size_t()> ownPosts, std::function<int()> personWaits)
    : send_(std::move(send)), ownPosts_(std::move(ownPosts)), personWaits_(std::move(personWaits)) {}

LiveTurns::Handling::Handling(LiveTurns& turns) : turns_(turns), errors_(std::uncaught_exceptions()) {
  ++turns_.input_;
  turns_.handling_.push_back(turns_.personWaits_());
}

LiveTurns::Handling::~Handling() noexcept(false) {
  turns_.handling_.pop_back();
  // The error's own way out tells the loop's owner, who calls AfterError.
  if (std::uncaught_exceptions() == errors_) turns_.Handled();
}

void LiveTurns::Handled() {
  // Posted after what the handling posted: the screen's notice (and its turn) comes first
  // when there is one.
  waits_ = kMostWaits;
  PostWait();
}

void LiveTurns::AfterError() { Handled(); }

bool LiveTurns::Changed() {
  const bool handling = InHandling();
  if (turned_ < input_ && (handling || WorkWaits())) {
    // Its Handled posts the wait; a wait for the person has none to come until it ends.
    if (!handling) {
      if (!posted_) waits_ = kMostWaits;
      PostWait();
    }
    return false;
  }
  Turn();
  return true;
}

void LiveTurns::PostWait() {
  if (posted_) return;  // one wait at a time: two would each find the other waiting
  posted_ = true;
  EventLoop::Current().Post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired()) return;
    posted_ = false;
    WhenDone();
  });
}

void LiveTurns::WhenDone() {
  if (turned_ >= input_ || InHandling()) return;  // its Handled posts the next wait
  if (waits_ > 0 && WorkWaits()) {
    --waits_;
    return PostWait();
  }
  Turn();
}

// Whether the innermost input being handled is still at it, rather than waiting for the person
// (in a modal window it opened, in the drag loop).
bool LiveTurns::InHandling() const { return !handling_.empty() && personWaits_() <= handling_.back(); }

bool LiveTurns::WorkWaits() const {
  return EventLoop::Current().PendingCount() > ownPosts_() + (posted_ ? 1u : 0u);
}

void LiveTurns::Turn() {
  turned_ = input_;
  send_();
}

}  // namespace qor::host
