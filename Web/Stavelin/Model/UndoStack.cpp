#include "Web/Stavelin/Model/UndoStack.h"

#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

UndoStack::UndoStack() { Clear(""); }

void UndoStack::AddWorkOrder(const WorkorderRef& earlierState, const WorkorderRef& changedOrder) {
  if (!TryStep([&] { earlier_.Add(earlierState, earlierState->UniqueID()); })) {
    TryStep([&] { changed_.Remove(changedOrder->UniqueID()); });
  }
  TryStep([&] { changed_.Add(changedOrder, changedOrder->UniqueID()); });
  AddedWorkOrder.Raise(earlierState, changedOrder);
}

void UndoStack::Reset(const std::string& uniqueID) {
  for (const WorkorderRef& state : earlier_) {
    if (uniqueID.empty() || uniqueID == state->UniqueID()) UpdateWorkOrder.Raise(state);
  }
  Clear(uniqueID);
}

void UndoStack::Commit(bool bookRequests, const std::string& /*unused*/, const std::string& uniqueID) {
  const Date noDate = DateSerial(9999, 1, 1);
  for (const WorkorderRef& order : changed_) {
    const std::string key = order->UniqueID();
    const WorkorderRef state = earlier_.Item(key);
    if (!uniqueID.empty() && uniqueID != key) continue;
    if (order->SchedDate() != state->SchedDate() && bookRequests) {
      BookRequest.Raise(order, state->SchedDate() == noDate ? "+" : "*", state);
    }
    CommitWorkOrder.Raise(order);
    // Each order leaves the stack once it is committed, so a handler failing on a later one
    // cannot make a retry send this one again.
    Drop(key);
  }
  Clear(uniqueID);
}

void UndoStack::Drop(const std::string& uniqueID) {
  TryStep([&] { earlier_.Remove(uniqueID); });
  TryStep([&] { changed_.Remove(uniqueID); });
}

void UndoStack::Clear(const std::string& uniqueID) {
  if (!uniqueID.empty()) {
    Drop(uniqueID);
    ClearedOne.Raise(uniqueID);
  }
  if (uniqueID.empty() || earlier_.Count() == 0) {
    earlier_ = Collection<WorkorderRef>();
    changed_ = Collection<WorkorderRef>();
    Cleared.Raise();
  }
}

}  // namespace qor::stavelin
