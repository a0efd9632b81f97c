#include "Platform/Queue/SendBatch.h"

#include <algorithm>

#include "Platform/Runtime/Error.h"

namespace qor::queue {
namespace {

thread_local SendBatch::Joiner* joining = nullptr;

}  // namespace

SendBatch::Joiner::Joiner(SendBatch& batch) : batch_(batch), previous_(joining) { joining = this; }

SendBatch::Joiner::~Joiner() {
  joining = previous_;
  if (batch_.taker_ == this) batch_.taker_ = nullptr;
}

SendBatch* SendBatch::TakeJoining() {
  Joiner* joiner = joining;
  joining = nullptr;
  if (!joiner) return nullptr;
  joiner->batch_.taker_ = joiner;
  return &joiner->batch_;
}

void SendBatch::Add(std::shared_ptr<PendingSend> send) {
  if (taker_) {
    taker_->sent_ = send;
    taker_ = nullptr;
  }
  sends_.push_back(std::move(send));
}

void SendBatch::Poll() {
  std::vector<const void*> polled;
  for (const std::shared_ptr<PendingSend>& send : sends_) {
    if (send->state != PendingSend::State::Waiting || !send->poll) continue;
    if (std::find(polled.begin(), polled.end(), send->owner) != polled.end()) continue;
    polled.push_back(send->owner);
    const std::function<void()> poll = send->poll;
    try {
      poll();
    } catch (const Error&) {
      // The connection failed: the implementation failed each of its messages with the reason.
    }
  }
  for (const std::shared_ptr<PendingSend>& send : sends_)
    if (send->state == PendingSend::State::Waiting && !send->poll && !send->settle)
      send->Settle(false, "not confirmed by the broker");
  std::erase_if(sends_, [](const std::shared_ptr<PendingSend>& s) { return s->state != PendingSend::State::Waiting; });
}

size_t SendBatch::Waiting() const {
  size_t n = 0;
  for (const std::shared_ptr<PendingSend>& send : sends_) n += send->state == PendingSend::State::Waiting;
  return n;
}

SendBatch::~SendBatch() {
  if (!sends_.empty()) Commit();
}

std::vector<SendBatch::Outcome> SendBatch::Commit() {
  std::vector<std::shared_ptr<PendingSend>> sends;
  sends.swap(sends_);
  for (const std::shared_ptr<PendingSend>& send : sends) {
    if (send->state != PendingSend::State::Waiting || !send->settle) continue;
    // One wait settles everything its connection holds; a copy, since settling clears it.
    const std::function<void()> settle = send->settle;
    try {
      settle();
    } catch (const Error&) {
      // The connection failed: the implementation failed each of its messages with the reason.
    }
  }
  std::vector<Outcome> outcomes;
  outcomes.reserve(sends.size());
  for (const std::shared_ptr<PendingSend>& send : sends) {
    if (send->state == PendingSend::State::Waiting) send->Settle(false, "not confirmed by the broker");
    outcomes.push_back({send->state == PendingSend::State::Sent, send->why});
  }
  return outcomes;
}

}  // namespace qor::queue
