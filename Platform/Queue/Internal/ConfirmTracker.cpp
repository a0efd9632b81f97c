#include "Platform/Queue/Internal/ConfirmTracker.h"

namespace qor::queue {

void ConfirmTracker::Published(std::shared_ptr<PendingSend> pending, int64_t nowMs) {
  if (held_.empty()) progressMs_ = nowMs;
  held_[++lastTag_] = std::move(pending);
}

void ConfirmTracker::Settle(uint64_t tag, bool multiple, bool sent, int64_t nowMs) {
  const std::string why = sent ? std::string() : std::string("publish refused by the broker");
  const size_t before = held_.size();
  if (!multiple) {
    const auto it = held_.find(tag);
    if (it != held_.end()) {
      it->second->Settle(sent, why);
      held_.erase(it);
    }
  } else {
    while (!held_.empty() && held_.begin()->first <= tag) {
      held_.begin()->second->Settle(sent, why);
      held_.erase(held_.begin());
    }
  }
  if (held_.size() < before) progressMs_ = nowMs;
}

void ConfirmTracker::FailAll(const std::string& why) {
  std::map<uint64_t, std::shared_ptr<PendingSend>> held;
  held.swap(held_);
  lastTag_ = 0;
  // Settling may run code that publishes again (on a fresh connection): nothing of the old
  // numbering is left by then.
  for (auto& [tag, pending] : held) pending->Settle(false, why);
}

}  // namespace qor::queue
