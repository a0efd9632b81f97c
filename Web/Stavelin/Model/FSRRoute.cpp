// FSR as a route (IRoute): its entities in time order and in sort order, what a walk over
// them reads, inserting and removing, and the route's jeopardy.
#include "Web/Stavelin/Model/FSR.h"

#include <algorithm>

#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/Model/Break.h"
#include "Web/Stavelin/Model/Depot.h"
#include "Web/Stavelin/Model/Internal/RouteEntityAccess.h"
#include "Web/Stavelin/Model/UserStatuses.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

// --- IRoute ---------------------------------------------------------------------------------

void FSR::InitRoute(int32_t startMin, int32_t stopMin, Date schedDate) {
  ListsChanged();
  index_.Clear();
  startMin_ = startMin;
  stopMin_ = stopMin;
  schedDate_ = schedDate;
}

void FSR::OrderIndex::Add(const std::shared_ptr<Workorder>& wo, std::string_view key) {
  const detail::FoldedKey folded(key);
  // The same order under the same key again (an insertion at the end adopts twice) adds nothing.
  if (!entries_.empty() && entries_.back().order == wo && entries_.back().key == folded.view()) return;
  if (entries_.empty()) entries_.reserve(16);
  entries_.push_back(Entry{folded.str(), wo});
}

std::shared_ptr<Workorder> FSR::OrderIndex::Find(std::string_view key) const {
  const detail::FoldedKey folded(key);
  for (const Entry& entry : entries_) {
    if (entry.key == folded.view()) return entry.order;
  }
  return nullptr;
}

bool FSR::OrderIndex::Remove(std::string_view key) {
  const detail::FoldedKey folded(key);
  return std::erase_if(entries_, [&folded](const Entry& entry) { return entry.key == folded.view(); }) != 0;
}

void FSR::Own(const RouteEntityRef& e) {
  ListsChanged();
  if (e) owned_.Hold(e);
}

void FSR::Disown(const RouteEntityRef& e) {
  ListsChanged();
  owned_.LetGo(e);
}

void FSR::Holdings::Hold(const RouteEntityRef& e) {
  if (e->holder_ == this) return;
  // Only an entity held without the mark needs the search.
  if (unmarked_ != 0 && std::find(held_.begin(), held_.end(), e) != held_.end()) return;
  // Room for a day's route at once (two depots, breaks and orders).
  if (held_.capacity() == 0) held_.reserve(kRouteRoom);
  if (!e->holder_) {
    e->holder_ = this;
    e->heldAt_ = held_.size();
  } else {
    ++unmarked_;
  }
  held_.push_back(e);
}

void FSR::Holdings::LetGo(const RouteEntityRef& e) {
  size_t at = 0;
  if (e->holder_ == this) {
    at = e->heldAt_;
    e->holder_ = nullptr;
  } else {
    if (unmarked_ == 0) return;
    at = static_cast<size_t>(std::find(held_.begin(), held_.end(), e) - held_.begin());
    if (at == held_.size()) return;
    --unmarked_;
  }
  // The last entity takes the freed place.
  if (at + 1 != held_.size()) {
    held_[at] = std::move(held_.back());
    if (held_[at]->holder_ == this) held_[at]->heldAt_ = at;
  }
  held_.pop_back();
}

void FSR::Holdings::Clear() {
  // One pass: each entity loses the mark and, when this was its last holder, goes at once,
  // while its memory is at hand; the next one's memory is fetched meanwhile.
  const size_t n = held_.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + 1 < n) PrefetchEntity(held_[i + 1].get());
    RouteEntityRef& e = held_[i];
    if (e->holder_ == this) e->holder_ = nullptr;
    e.reset();
  }
  held_.clear();
  unmarked_ = 0;
}

void FSR::Holdings::Take(Holdings& other) noexcept {
  held_ = std::move(other.held_);
  unmarked_ = other.unmarked_;
  for (const RouteEntityRef& e : held_)
    if (e->holder_ == &other) e->holder_ = this;
  other.held_.clear();
  other.unmarked_ = 0;
}

FSR::Holdings& FSR::Holdings::operator=(Holdings&& other) noexcept {
  if (this != &other) {
    Clear();
    Take(other);
  }
  return *this;
}

void FSR::SortAppend(const RouteEntityRef& e) {
  ListsChanged();
  Own(e);
  if (!sortFirst_) {
    sortFirst_ = e;
    sortLast_ = e;
    e->SetSortPrev(nullptr);
    e->SetSortNext(nullptr);
    return;
  }
  sortLast_->SetSortNext(e);
  e->SetSortPrev(sortLast_);
  e->SetSortNext(nullptr);
  sortLast_ = e;
}

void FSR::SortClear() {
  ListsChanged();
  for (RouteEntityRef e = first_; e; e = e->RouteNext()) {
    e->SetSortNext(nullptr);
    e->SetSortPrev(nullptr);
  }
  sortFirst_.reset();
  sortLast_.reset();
  // Entities that were on the sort list alone are on no list now.
  std::vector<RouteEntityRef> kept;
  for (RouteEntityRef e = first_; e; e = e->RouteNext()) kept.push_back(e);
  owned_.Clear();
  for (const RouteEntityRef& e : kept) Own(e);
}

void FSR::SortInitialize() {
  SortClear();
  for (RouteEntityRef e = first_; e; e = e->RouteNext()) SortAppend(e);
}

bool FSR::InSortList(const RouteEntityRef& e) const {
  for (IRouteEntity* s = sortFirst_.get(); s; s = s->SortNextPeek()) {
    if (s == e.get()) return true;
  }
  return false;
}

void FSR::SortUnlink(const RouteEntityRef& e) {
  ListsChanged();
  RouteEntityRef prev = e->SortPrev();
  const RouteEntityRef next = e->SortNext();
  if (prev) {
    prev->SetSortNext(next);
  } else {
    sortFirst_ = next;
    if (sortFirst_) sortFirst_->SetSortPrev(nullptr);
  }
  if (next) {
    next->SetSortPrev(prev);
  } else {
    sortLast_ = prev;
    if (sortLast_) sortLast_->SetSortNext(nullptr);
  }
}

void FSR::SortRemove(const RouteEntityRef& e) {
  if (!InSortList(e)) return;
  SortUnlink(e);
  if (!Exists(e)) Disown(e);
}

void FSR::SortAdd(const RouteEntityRef& e) {
  if (InSortList(e)) SortUnlink(e);
  SortAppend(e);
}

void FSR::SortToBack(const RouteEntityRef& e) {
  if (e == sortLast_ || !InSortList(e)) return;
  SortUnlink(e);
  SortAppend(e);
}

void FSR::SortToFront(const RouteEntityRef& e) {
  ListsChanged();
  if (e == sortFirst_ || !InSortList(e)) return;
  SortUnlink(e);
  e->SetSortPrev(nullptr);
  e->SetSortNext(sortFirst_);
  sortFirst_->SetSortPrev(e);
  sortFirst_ = e;
}

void FSR::SortBreaksToFront() {
  // Bringing each break in front in route order leaves them in front in the reverse order,
  // the others in theirs: done again, it moves nothing.
  if (breaksInFront_) return;
  std::vector<RouteEntityRef> breaks;
  if (!EachQuietly([&](const RouteEntityRef& e) {
        if (e->EntityID() == reBreak) breaks.push_back(e);
      }))
    return IRoute::SortBreaksToFront();
  for (const RouteEntityRef& b : breaks) SortToFront(b);
  breaksInFront_ = true;
}

void FSR::VisitEach(Visit visit, void* context) {
  PrefetchHeld();
  AskEach([&](IRouteEntity* e) {
    visit(context, *e);
    return true;
  });
}

bool FSR::VisitQuietly(QuietVisit visit, void* context) {
  PrefetchHeld();
  const std::vector<RouteEntityRef>& held = owned_.Held();
  const IRouteEntity* prev = nullptr;
  for (IRouteEntity* e = first_.get(); e; prev = e, e = e->RouteNextPeek()) {
    if (!AnswersQuietly(*e)) return false;
    if (e->holder_ == &owned_) {
      visit(context, held[e->heldAt_]);
    } else {
      visit(context, prev ? prev->routeNext_.lock() : first_);
    }
  }
  return true;
}

void FSR::RouteUnlink(const RouteEntityRef& e) {
  ListsChanged();
  RouteEntityRef prev = e->RoutePrev();
  RouteEntityRef next = e->RouteNext();
  if (prev) {
    prev->SetRouteNext(next);
  } else {
    first_ = next;
    if (first_) first_->SetRoutePrev(nullptr);
  }
  if (next) {
    next->SetRoutePrev(prev);
  } else {
    last_ = prev;
    if (last_) last_->SetRouteNext(nullptr);
  }
}

void FSR::Remove(const RouteEntityRef& e) {
  ListsChanged();
  if (!Exists(e)) return;
  RouteUnlink(e);
  SortRemove(e);
  Disown(e);
  if (auto wo = AsWorkOrder(e)) {
    wo->AssignWorkOrder(0, "", "");
    // A key the index no longer holds leaves error 5, as removing a missing key does.
    TryStep([&] {
      if (!index_.Remove(wo->UniqueID())) Raise(err::InvalidProcedureCall);
    });
    WORemoved.Raise(wo);
  }
}

void FSR::MoveBefore(const RouteEntityRef& e, const RouteEntityRef& next) {
  if (!e || e == next || !Exists(e) || (next && !Exists(next)) || e->RouteNext() == next) return;
  RouteUnlink(e);
  if (next) return LinkBefore(e, next);
  e->SetRouteNext(nullptr);
  e->SetRoutePrev(last_);
  if (last_) {
    last_->SetRouteNext(e);
  } else {
    first_ = e;
  }
  last_ = e;
}

void FSR::SortMoveBefore(const RouteEntityRef& e, const RouteEntityRef& next) {
  if (!e || e == next || !InSortList(e) || (next && !InSortList(next)) || e->SortNext() == next) return;
  SortUnlink(e);
  if (!next) return SortAppend(e);
  const RouteEntityRef prev = next->SortPrev();
  e->SetSortPrev(prev);
  e->SetSortNext(next);
  if (prev) {
    prev->SetSortNext(e);
  } else {
    sortFirst_ = e;
  }
  next->SetSortPrev(e);
}

void FSR::AdoptEntity(const RouteEntityRef& e, bool assign) {
  if (auto wo = AsWorkOrder(e)) {
    if (assign) wo->AssignWorkOrder(uniqueID_, loginID_, buid_);
    wo->SetTipGenerator(workOrderTips_);
    // An order already indexed keeps its entry (an insertion at the end adopts twice).
    TryStep([&] {
      index_.Add(wo, wo->UniqueID());
    });
  } else if (e->EntityID() == reBreak) {
    if (auto brk = std::dynamic_pointer_cast<Break>(e)) brk->SetTipGenerator(breakTips_);
  }
}

void FSR::FinishInsert(const RouteEntityRef& e, Date date, int32_t minute, bool assign) {
  e->Reschedule(date, minute);
  SortAppend(e);
  AdoptEntity(e, assign);
}

void FSR::LinkBefore(const RouteEntityRef& e, const RouteEntityRef& next) {
  ListsChanged();
  if (next != first_ && !next) Raise(err::ObjectVariableNotSet);
  Own(e);
  if (next == first_) {
    e->SetRouteNext(first_);
    e->SetRoutePrev(nullptr);
    first_ = e;
    if (!e->RouteNext()) {
      last_ = e;
    } else {
      e->RouteNext()->SetRoutePrev(e);
    }
    return;
  }
  RouteEntityRef prev = next->RoutePrev();
  e->SetRoutePrev(prev);
  e->SetRouteNext(next);
  if (prev) prev->SetRouteNext(e);
  next->SetRoutePrev(e);
}

void FSR::InsertBefore(const RouteEntityRef& e, const RouteEntityRef& before) {
  LinkBefore(e, before);
  FinishInsert(e, e->SchedDate(), e->StartMin(), true);
}

void FSR::InsertAfter(const RouteEntityRef& e, const RouteEntityRef& after) {
  ListsChanged();
  if (after != last_ && !after) Raise(err::ObjectVariableNotSet);
  Own(e);
  if (after == last_) {
    e->SetRoutePrev(last_);
    e->SetRouteNext(nullptr);
    last_ = e;
    if (RouteEntityRef prev = e->RoutePrev()) {
      prev->SetRouteNext(e);
    } else {
      first_ = e;
    }
  } else {
    const RouteEntityRef next = after->RouteNext();
    e->SetRouteNext(next);
    e->SetRoutePrev(after);
    if (next) next->SetRoutePrev(e);
    after->SetRouteNext(e);
  }
  FinishInsert(e, e->SchedDate(), e->StartMin(), uniqueID_ != 0);
}

void FSR::InsertTime(const RouteEntityRef& e, int32_t time) {
  ListsChanged();
  if (!first_) {
    Own(e);
    first_ = e;
    last_ = e;
    e->SetRoutePrev(nullptr);
    e->SetRouteNext(nullptr);
    e->Reschedule(e->SchedDate(), time);
    SortAppend(e);
  } else {
    RouteEntityRef stop;
    IRouteEntity* before = nullptr;
    for (IRouteEntity* walk = first_.get(); walk; before = walk, walk = walk->RouteNextPeek()) {
      if (walk->EntityID() == reDepot) continue;
      if (uniqueID_ == 0 || walk->StartMin() > time) {
        stop = before ? before->routeNext_.lock() : first_;
        break;
      }
    }
    if (stop) {
      LinkBefore(e, stop);
      e->Reschedule(e->SchedDate(), time);
      SortAppend(e);
    } else {
      // Both insertions adopt the entity already (assigning it at least as this would).
      if (last_->EntityID() == reDepot) {
        InsertBefore(e, last_);
      } else {
        InsertAfter(e, last_);
      }
      e->Reschedule(e->SchedDate(), time);
      return;
    }
  }
  AdoptEntity(e, uniqueID_ != 0);
}

bool FSR::CanInsert(const RouteEntityRef& e, int32_t startMin, int32_t duration) {
  const int32_t s = startMin;
  const int32_t end = s + (duration == 0 ? e->Duration() : duration);
  PrefetchHeld();
  bool fits = true;
  AskEach([&](IRouteEntity* walk) {
    if (Workorder* wo = WorkOrderOf(walk); wo && wo->Scheduling() == 1) return true;
    const int32_t es = walk->StartMin() - walk->TravelMin();
    const int32_t de = walk->Duration();
    const int32_t ee = walk->StartMin() + de;
    fits = !(de != 0 && s <= es && end >= ee) && !(es <= s && s < ee) && !(es < end && end <= ee) &&
           !(de == 0 && s < es && end > ee);
    return fits;
  });
  return fits;
}

bool FSR::Exists(const RouteEntityRef& e) const {
  for (IRouteEntity* walk = first_.get(); walk; walk = walk->RouteNextPeek()) {
    if (walk == e.get()) return true;
  }
  return false;
}

int32_t FSR::Count() const {
  int32_t count = 0;
  for (IRouteEntity* e = first_.get(); e; e = e->RouteNextPeek()) ++count;
  return count;
}

int32_t FSR::SortCount() const {
  int32_t count = 0;
  for (IRouteEntity* e = sortFirst_.get(); e; e = e->SortNextPeek()) ++count;
  return count;
}

RouteEntityRef FSR::GetRouteEntity(int32_t index) const {
  if (index <= 0) return index == 0 ? first_ : nullptr;
  // Walks to the entity before the one asked for.
  IRouteEntity* e = first_.get();
  for (; e && index > 1; --index) e = e->RouteNextPeek();
  return e ? e->RouteNext() : nullptr;
}

RouteEntityRef FSR::GetSortEntity(int32_t index) const {
  if (index <= 0) return index == 0 ? sortFirst_ : nullptr;
  IRouteEntity* e = sortFirst_.get();
  for (; e && index > 1; --index) e = e->SortNextPeek();
  return e ? e->SortNext() : nullptr;
}

std::vector<std::string> FSR::WorkInProgress() const {
  // Read at each walk, never kept: the statuses may change between any two walks. No list held
  // means no statuses (a get would make an empty one to hold).
  std::vector<std::string> references;
  if (!statuses_) return references;
  for (const auto& status : *statuses_) {
    if (std::string_view(status->StatusCode()) == "IP") references.push_back(status->Reference());
  }
  return references;
}

int32_t FSR::GetRouteJeopardy(int16_t currentMinute, int16_t threshold, int32_t complianceType) {
  PrefetchHeld();
  const std::vector<std::string> atWork = complianceType == 0 ? WorkInProgress() : std::vector<std::string>();
  int32_t highest = 0;
  std::optional<Date> today;
  AskEach([&](IRouteEntity* e) {
    Workorder* wo = WorkOrderOf(e);
    if (wo && !atWork.empty() && wo->ReferenceIn(atWork)) return true;
    highest = std::max(highest, wo ? wo->JeopardyOn(today, currentMinute, threshold, complianceType)
                                   : e->GetJeopardy(currentMinute, threshold, complianceType));
    return true;
  });
  return highest;
}

int32_t FSR::GetProactiveJeopardy(int32_t complianceType) {
  PrefetchHeld();
  const std::vector<std::string> atWork = complianceType == 0 ? WorkInProgress() : std::vector<std::string>();
  int32_t highest = 0;
  AskEach([&](IRouteEntity* e) {
    if (Workorder* wo = WorkOrderOf(e); wo && (wo->StatusIs("UN") || wo->ReferenceIn(atWork))) return true;
    highest = std::max(highest, e->GetProactJeopardy(complianceType));
    return true;
  });
  return highest;
}

}  // namespace qor::stavelin
