#pragma once
// UndoStack: the dispatcher's pending changes to work orders. For every changed order it keeps,
// under the order's UniqueID, the state before its first pending change and the changed order
// itself. It sends nothing: discarding and committing raise events that the control answers.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Event.h"

namespace qor::stavelin {

class Workorder;
using WorkorderRef = std::shared_ptr<Workorder>;

class UndoStack {
 public:
  // Created empty (its Clear raises Cleared before anyone listens).
  UndoStack();

  // Records a change: the first earlier state of an order stays; the changed order replaces
  // any earlier one and moves to the end. Raises AddedWorkOrder every call.
  void AddWorkOrder(const WorkorderRef& earlierState, const WorkorderRef& changedOrder);
  // Raises UpdateWorkOrder with each earlier state of the order (every order when the id is
  // empty), in the order they were added, then clears those entries.
  void Reset(const std::string& uniqueID);
  // For each changed order (every order when the id is empty), in the order of its latest
  // change: BookRequest ("+" from no date, "*" otherwise) when its date changed and bookRequests
  // is set, then CommitWorkOrder; each entry is cleared right after its own commit, so a
  // handler that fails leaves only the orders not yet committed pending. A changed order
  // without its earlier state raises 5.
  void Commit(bool bookRequests, const std::string& unused, const std::string& uniqueID);
  // Drops the entries of one order (ClearedOne) or of all (when the id is empty); Cleared when
  // the stack is or becomes empty.
  void Clear(const std::string& uniqueID);
  // The state of the order before its first pending change; none when it is not pending.
  WorkorderRef EarlierState(const std::string& uniqueID) const {
    return earlier_.Exists(uniqueID) ? earlier_.Item(uniqueID) : nullptr;
  }
  // Number of pending orders.
  int32_t Size() const { return earlier_.Count(); }

  // Events, in their numbered order.
  Event<const WorkorderRef&> UpdateWorkOrder;
  Event<const WorkorderRef&, const WorkorderRef&> AddedWorkOrder;
  Event<const WorkorderRef&> CommitWorkOrder;
  Event<> Cleared;
  Event<const std::string&> ClearedOne;
  Event<const WorkorderRef&, const std::string&, const WorkorderRef&> BookRequest;

 private:
  // Removes one key from both collections (a missing key is ignored).
  void Drop(const std::string& uniqueID);

  Collection<WorkorderRef> earlier_;
  Collection<WorkorderRef> changed_;
};

}  // namespace qor::stavelin
