#pragma once
// ConfirmTracker: the messages a broker connection published in confirm mode and the broker
// has not settled yet, by their publish numbers on the channel (the broker's delivery tags:
// 1 for the first publish after confirm mode began, one more for each after it). The broker
// settles one tag, or every tag up to one at once (multiple); a connection that goes fails
// every message still held.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Platform/Queue/SendBatch.h"

namespace qor::queue {

class ConfirmTracker {
 public:
  // Confirm mode began on a fresh channel: numbering starts again (nothing may be held).
  void Restart() { lastTag_ = 0; }
  // A message was published: it takes the next number.
  void Published(std::shared_ptr<PendingSend> pending, int64_t nowMs);
  // The broker confirmed (sent) or refused tag, and every earlier one when multiple.
  void Settle(uint64_t tag, bool multiple, bool sent, int64_t nowMs);
  // Every message held fails with why; numbering starts again.
  void FailAll(const std::string& why);

  bool Empty() const { return held_.empty(); }
  size_t Size() const { return held_.size(); }
  // The oldest message held (nullptr when none).
  const PendingSend* Oldest() const { return held_.empty() ? nullptr : held_.begin()->second.get(); }
  // When the broker last settled one, or when the first of those held was published.
  int64_t ProgressMs() const { return progressMs_; }

 private:
  uint64_t lastTag_ = 0;
  std::map<uint64_t, std::shared_ptr<PendingSend>> held_;
  int64_t progressMs_ = 0;
};

}  // namespace qor::queue
