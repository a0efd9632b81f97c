// The route timing and the search of the optimiser; the break placement is in Optimizer.cpp.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/modTimeLine.h"
#include "Web/Stavelin/MapView/Optimizer.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/IRoute.h"
#include "Web/Stavelin/Model/UserStatus.h"
#include "Web/Stavelin/Model/UserStatuses.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {

// A sum or product that must fit 32 bits.
int32_t Fit32(int64_t value) {
  // Callers widen an operand to 64 bits before they add or multiply; otherwise the overflow would
  // have happened before this test could see it.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    Raise(err::Overflow);
  return static_cast<int32_t>(value);
}

// Rounded to a whole number that fits 32 bits (halves to even).
int32_t Round32(double value) {
  const double r = std::nearbyint(value);
  // The negated test also catches a NaN, for which both comparisons are false, before the cast
  // would be undefined.
  if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max())) Raise(err::Overflow);
  return static_cast<int32_t>(r);
}

Workorder* AsOrder(IRouteEntity& e) { return e.EntityID() == reWorkOrder ? dynamic_cast<Workorder*>(&e) : nullptr; }

// The route as it stood: its chain and display order and every entity's times, to put back
// when an optimisation fails half-way.
class SavedRoute {
 public:
  // Holds references, so an entity taken out of the route stays alive until it is put back, and
  // copies the times, which an optimisation overwrites in place.
  explicit SavedRoute(IRoute& route) {
    // Room for both chains first (each count a walk of pointers): no copy moves as they fill.
    if (const int32_t count = route.Count(); count > 0) entities_.reserve(static_cast<size_t>(count));
    if (const int32_t count = route.SortCount(); count > 0) sorted_.reserve(static_cast<size_t>(count));
    for (RouteEntityRef e = route.First(); e; e = e->RouteNext())
      entities_.push_back({e, e->SchedDate(), e->StartMin(), e->TravelMin(), e->LastLagMin(), e->LastTardyMin()});
    for (RouteEntityRef e = route.SortFirst(); e; e = e->SortNext()) sorted_.push_back(e);
  }
  // Works in three steps: the chain is rebuilt, then the display order, then the times. The times
  // come last so that nothing done by the inserting can alter them.
  void Restore(IRoute& route) const {
    for (RouteEntityRef e = route.First(); e;) {
      RouteEntityRef next = e->RouteNext();
      route.Remove(e);
      e = std::move(next);
    }
    route.SortClear();
    RouteEntityRef prev;
    for (const Entity& s : entities_) {
      // An entity may still carry links from the failed attempt, so both are cut before it is
      // chained again.
      s.e->SetRouteNext(nullptr);
      s.e->SetRoutePrev(nullptr);
      if (prev)
        route.InsertAfter(s.e, prev);
      else
        route.InsertTime(s.e, s.start);
      prev = s.e;
    }
    // Cleared a second time, so that the list holds exactly the saved display order whatever the
    // inserts above added to it.
    route.SortClear();
    for (const RouteEntityRef& e : sorted_) route.SortAdd(e);
    for (const Entity& s : entities_) {
      if (s.e->StartMin() != s.start || s.e->SchedDate().serial != s.date.serial) s.e->Reschedule(s.date, s.start);
      s.e->SetTravelMin(s.travel);
      s.e->SetLastLagMin(s.lag);
      s.e->SetLastTardyMin(s.tardy);
    }
  }

 private:
  struct Entity {
    RouteEntityRef e;
    Date date;
    int32_t start, travel, lag, tardy;
  };
  std::vector<Entity> entities_;
  std::vector<RouteEntityRef> sorted_;
};

}  // namespace

// The clock holds the start of the entity last timed, and step is what leads from there to the
// next start. Travel, waiting and lateness are written to the entities even with KeepTimes. An
// empty route is an error.
RouteTimes Optimizer::ComputeTimes(IRoute& Route, bool FinalTiming, bool KeepTimes) {
  const RouteEntityRef first = Route.First();
  if (!first) Raise(err::ObjectVariableNotSet);
  RouteTimes t;
  int32_t clock = first->StartMin();
  // A start of 0 counts as not set: the route's own start is taken and written to the first
  // entity.
  if (clock == 0) {
    clock = Route.StartMin();
    first->Reschedule(first->SchedDate(), clock);
  }
  // The day goes on after the active job: a job at 600 lasting 90 minutes moves a clock of 480 to
  // 690. An end at or past midnight (1440) leaves the clock alone.
  if (activeJob_) {
    const int32_t end = Fit32(int64_t{activeJob_->StartMin()} + activeJob_->Duration());
    if (clock < end && end < 1440) clock = end;
    first->Reschedule(first->SchedDate(), clock);
  }
  // Distance is measured from the last entity with a location, working time from the entity
  // directly before. So after a break without a location the drive still counts from the order
  // ahead of it. Skipped jobs become neither.
  IRouteEntity* lastLocated = first.get();
  IRouteEntity* previous = first.get();
  for (RouteEntityRef e = first->RouteNext(); e; e = e->RouteNext()) {
    Workorder* order = AsOrder(*e);
    // Completed and cancelled jobs take no time of the day.
    if (order && (order->StatusIs("JC") || order->StatusIs("XO"))) continue;
    int32_t step;
    const bool located = e->HasLocation();
    if (located) {
      const double dx = lastLocated->CoordX() - e->CoordX(), dy = lastLocated->CoordY() - e->CoordY();
      const double miles = std::nearbyint(std::sqrt(dx * dx + dy * dy));
      // Tested before the narrowing to 16 bits, and negated so that a NaN fails too.
      if (!(miles <= 32767)) Raise(err::Overflow);
      const auto distance = static_cast<int16_t>(miles);
      if (mph_ == 0) Raise(err::DivisionByZero);
      // At 30 miles per hour the divisor is 0.5 miles a minute, so 10 miles take 20 minutes.
      // Shorter drives are raised to the minimum travel.
      int32_t travel = Round32(distance / (mph_ / 60.0));
      if (travel < minTravel_) travel = minTravel_;
      step = Fit32(int64_t{previous->Duration()} + travel);
      t.Distance += distance;
      e->SetTravelMin(travel);
    } else {
      step = previous->Duration();
      e->SetTravelMin(0);
    }
    e->SetLastLagMin(0);
    e->SetLastTardyMin(0);
    // Clock 480, 60 minutes of work and 20 of travel give arrival 560. A slot opening at 600
    // records 40 minutes of waiting and stretches the step from 80 to 120, so the entity starts at
    // 600.
    const int32_t arrival = Fit32(int64_t{clock} + step);
    const int32_t slotStart = e->SlotStart(), slotEnd = e->SlotEnd();
    if (arrival < slotStart) {
      e->SetLastLagMin(slotStart - arrival);
      t.Waiting = Fit32(int64_t{t.Waiting} + (slotStart - arrival));
      step = Fit32(int64_t{slotStart} - clock);
    } else if (arrival > slotEnd) {
      e->SetLastTardyMin(arrival - slotEnd);
      t.Late = Fit32(int64_t{t.Late} + (arrival - slotEnd));
      // If the slot of that example ended at 540, lateness would be 20 either way, but the final
      // timing starts the entity at 540. Its travel is cut to what fits between the previous
      // entity's end and the slot end, though not below the minimum.
      if (FinalTiming) {
        step = Fit32(int64_t{slotEnd} - clock);
        int32_t fits = Fit32(int64_t{slotEnd} - previous->StartMin() - previous->Duration());
        e->SetTravelMin(fits < minTravel_ ? minTravel_ : fits);
      }
    }
    clock = Fit32(int64_t{clock} + step);
    t.Elapsed = Fit32(int64_t{t.Elapsed} + step);
    // The end depot's slot is its own start: moved to a late arrival it would lengthen the day
    // for every later timing, so it stays where it is and the lateness counts.
    if (!KeepTimes && clock != e->StartMin() && !(order && order->Scheduling() == 1) && e->EntityID() != reDepot)
      e->Reschedule(e->SchedDate(), clock);
    if (located) lastLocated = e.get();
    previous = e.get();
  }
  // Waiting and elapsed time do not enter the cost: 120 miles and 10 late minutes cost 120 + 450 =
  // 570.
  const int32_t lateCost = Fit32(int64_t{45} * t.Late);
  t.Cost = Round32(static_cast<double>(t.Distance + static_cast<float>(lateCost)));
  return t;
}

// Takes the fixed orders out, searches over what is left, times the result, places the breaks and
// puts the fixed orders back. OK turns true only as the last step, and Changed is empty after a
// failure.
void Optimizer::FullOptimize(IRoute& Route, bool /*Restrict*/, std::vector<std::shared_ptr<Workorder>>& Changed,
                             bool& OK) {
  Changed.clear();
  OK = false;
  // Saved before the event is raised, so an error raised by a handler also puts the route back.
  const SavedRoute saved(Route);
  try {
    bool moveStart = false;
    int32_t minute = 0;
    // A handler can set the flag and a minute to start the first entity at that minute for this
    // run; its former start is put back near the end.
    Optimizing.Raise(moveStart, minute);
    const RouteEntityRef first = Route.First();
    const bool moved = first && moveStart;
    const int32_t depotStart = first ? first->StartMin() : 0;
    if (moved) first->Reschedule(first->SchedDate(), minute);
    WorkOrders changes, fixed;
    RemoveFixedOrders(Route, changes, fixed);
    // A clone takes its start from the order's row; the copy keeps the start the order has.
    WorkOrders copies;
    // Copied once the fixed orders are out, so only orders that the search may move are compared
    // later.
    for (RouteEntityRef e = Route.First(); e; e = e->RouteNext())
      if (Workorder* order = AsOrder(*e)) copies.Add(order->CloneWorkorder())->Reschedule(order->SchedDate(), order->StartMin());
    // Passes repeat until one keeps no move, since a move kept late in a pass can make an earlier
    // pair worth trying again.
    while (OptimizePass(Route, true)) {
    }
    // The breaks are placed after this timing because their gaps are read from the starts and
    // travel it writes; timing afterwards would move the breaks again.
    ComputeTimes(Route, true, false);
    PlaceBreaks(Route);
    Route.SortInitialize();
    // Only the orders whose start moved are listed.
    for (RouteEntityRef e = Route.First(); e; e = e->RouteNext()) {
      Workorder* order = AsOrder(*e);
      if (!order) continue;
      const std::string id = order->UniqueID();
      if (copies.Exists(id) && copies.item(id)->StartMin() == order->StartMin()) copies.Remove(id);
    }
    for (const auto& copy : copies) changes.Add(copy);
    // The fixed orders were not part of the timing, so each returns by the start it already holds.
    for (const auto& order : fixed) Route.InsertTime(order, order->StartMin());
    if (moved) first->Reschedule(first->SchedDate(), depotStart);
    for (const auto& order : changes) Changed.push_back(order);
    OK = true;
  } catch (const Error&) {
    // Left set, it would make a later ComputeTimes start the day after this run's job.
    activeJob_.reset();
    saved.Restore(Route);
    Changed.clear();
    throw;
  }
}

// PlaceBreaks takes every break out before it puts the first one back, so a failure between would
// leave breaks missing without the saved copy.
void Optimizer::CheckBreaks(IRoute& Route, bool& /*Flag*/) {
  const SavedRoute saved(Route);
  try {
    PlaceBreaks(Route);
  } catch (const Error&) {
    saved.Restore(Route);
    throw;
  }
}

// Moves the orders that must keep their place from the route into fixed, and settles activeJob_,
// from which ComputeTimes starts the day. The named order found here is also put in changes, ahead
// of the copies added later.
void Optimizer::RemoveFixedOrders(IRoute& route, WorkOrders& changes, WorkOrders& fixed) {
  activeJob_.reset();
  // The technician's last status tells the order he is on his way to or working on.
  std::shared_ptr<UserStatus> status;
  // The statuses count from 1, so the last is item(Count). Without an FSR or any status, no order
  // is named.
  if (auto* fsr = dynamic_cast<FSR*>(&route)) {
    if (auto statuses = fsr->UserStatuses(); statuses && statuses->Count() > 0)
      status = statuses->item(static_cast<int16_t>(statuses->Count()));
  }
  // An order in progress by its own status (en route or started) is where the technician is,
  // whether or not his status names it: it stays, and the day goes on after it.
  std::shared_ptr<Workorder> inProgress;
  for (RouteEntityRef e = route.First(); e;) {
    // Read before the order can be removed, as removal may cut its links.
    RouteEntityRef next = e->RouteNext();
    if (auto order = e->EntityID() == reWorkOrder ? std::dynamic_pointer_cast<Workorder>(e) : nullptr) {
      // An SMSID of A and a WorkOrderID of 17 match the reference A-17.
      const bool named = status && status->Reference() == order->SMSID() + "-" + order->WorkOrderID();
      if (order->Scheduling() == 1) {
        fixed.Add(order);
        route.Remove(e);
      } else if (!named && order->StatusIs("IP")) {
        // The latest end wins: 630 + 45 = 675 beats 600 + 60 = 660. On a tie the order earlier in
        // the route stays.
        if (!inProgress || order->StartMin() + order->Duration() > inProgress->StartMin() + inProgress->Duration())
          inProgress = order;
        fixed.Add(order);
        route.Remove(e);
      } else if (named) {
        changes.Add(order);
        // The order's start follows the status time. With code EN its travel is added, so 600 and
        // 25 minutes give 625; a sum reaching midnight leaves the start unchanged.
        const int32_t at = kit::modTimeLine::TimeToMinutes(status->StartTime());
        if (status->StatusCode() != "EN")
          order->Reschedule(order->SchedDate(), at);
        else if (int64_t{at} + order->TravelMin() < 1440)
          order->Reschedule(order->SchedDate(), at + order->TravelMin());
        activeJob_ = order;
        fixed.Add(order);
        route.Remove(e);
      }
    }
    e = std::move(next);
  }
  if (!activeJob_) activeJob_ = inProgress;
}

// The cost to beat is worked out afresh for each pass, because the moves are judged against
// bestCost_ and report through improved_.
bool Optimizer::OptimizePass(IRoute& route, bool allMoves) {
  bestCost_ = ComputeTimes(route, false, false).Cost;
  improved_ = false;
  if (allMoves) {
    for (int32_t kind = 1; kind <= 4; ++kind) TryAllPairs(kind, route);
  } else {
    TryAllPairs(2, route);
    TryAllPairs(3, route);
  }
  return improved_;
}

// Offers each pair with a ahead of b and skips depots, so these are never the entities moved. Kind
// 2 puts b directly before a, kind 4 puts a directly before b. Reversing and swapping may replace
// a and b, so that the walk goes on from the same places in the chain.
void Optimizer::TryAllPairs(int32_t kind, IRoute& route) {
  for (RouteEntityRef a = route.First(); a; a = a->RouteNext()) {
    if (a->EntityID() == reDepot) continue;
    for (RouteEntityRef b = a->RouteNext(); b; b = b->RouteNext()) {
      if (b->EntityID() == reDepot) continue;
      switch (kind) {
        case 1: TryReverse(a, b, route); break;
        case 2: TryMove(a, b, route); break;
        case 3: TrySwap(a, b, route); break;
        default: TryMove(b, a, route); break;
      }
    }
  }
}

// Expects the move to be made already and times the whole route with it. An equal cost is refused,
// so moves of equal worth cannot alternate for ever. After a refusal the caller restores only the
// order; the starts written by the trial stay until the next timing.
bool Optimizer::AcceptIfCheaper(IRoute& route) {
  const int32_t cost = ComputeTimes(route, false, false).Cost;
  if (cost >= bestCost_) return false;
  bestCost_ = cost;
  improved_ = true;
  return true;
}

void Optimizer::TryReverse(RouteEntityRef& First, RouteEntityRef& Last, IRoute& Route) {
  // Stretches of two and three are the swaps' work.
  const RouteEntityRef next = First->RouteNext();
  if (Last == next || (next && Last == next->RouteNext())) return;
  const RouteEntityRef before = First->RoutePrev(), after = Last->RouteNext();
  if (!before || !after) return;
  ReverseSegment(before, after);
  if (AcceptIfCheaper(Route)) {
    First = before->RouteNext();
    Last = after->RoutePrev();
  } else {
    // Reversing the same stretch again restores the former order.
    ReverseSegment(before, after);
  }
}

// Both places are remembered by their outer neighbours, so adjacent entities work too: in A B C D,
// swapping B and C puts C after A and B before D.
void Optimizer::TrySwap(RouteEntityRef& First, RouteEntityRef& Second, IRoute& Route) {
  const RouteEntityRef before = First->RoutePrev(), after = Second->RouteNext();
  Route.Remove(First);
  Route.Remove(Second);
  Route.InsertAfter(Second, before);
  Route.InsertBefore(First, after);
  if (AcceptIfCheaper(Route)) {
    std::swap(First, Second);
    return;
  }
  Route.Remove(First);
  Route.Remove(Second);
  Route.InsertAfter(First, before);
  Route.InsertBefore(Second, after);
}

void Optimizer::TryMove(const RouteEntityRef& Anchor, const RouteEntityRef& Entity, IRoute& Route) {
  const RouteEntityRef after = Entity->RouteNext(), before = Anchor->RoutePrev();
  // The entity already stands directly before the anchor, so the move would change nothing.
  if (Entity == before) return;
  Route.Remove(Entity);
  Route.InsertAfter(Entity, before);
  if (AcceptIfCheaper(Route)) return;
  Route.Remove(Entity);
  Route.InsertBefore(Entity, after);
}

// The anchor's old successor is read first, as the last step overwrites that link; it is null when
// the anchor ends the chain.
void Optimizer::AppendSite(const RouteEntityRef& Entity, const RouteEntityRef& Anchor) {
  const RouteEntityRef next = Anchor->RouteNext();
  Entity->SetRoutePrev(Anchor);
  Entity->SetRouteNext(next);
  if (next) next->SetRoutePrev(Entity);
  Anchor->SetRouteNext(Entity);
}

void Optimizer::InsertSite(const RouteEntityRef& Entity, const RouteEntityRef& Anchor) {
  const RouteEntityRef prev = Anchor->RoutePrev();
  Entity->SetRouteNext(Anchor);
  Entity->SetRoutePrev(prev);
  if (prev) prev->SetRouteNext(Entity);
  Anchor->SetRoutePrev(Entity);
}

// Joins the neighbours, then clears the entity's own links so that it no longer refers to the
// chain it left.
void Optimizer::DeleteSite(const RouteEntityRef& Entity) {
  const RouteEntityRef prev = Entity->RoutePrev(), next = Entity->RouteNext();
  if (prev) prev->SetRouteNext(next);
  if (next) next->SetRoutePrev(prev);
  Entity->SetRouteNext(nullptr);
  Entity->SetRoutePrev(nullptr);
}

// With A before, E after and B C D between, A and E are joined first. Putting B, C and D in turn
// directly after A then gives A B E, A C B E and A D C B E.
void Optimizer::ReverseSegment(const RouteEntityRef& Before, const RouteEntityRef& After) {
  if (!Before || !After) return;
  RouteEntityRef e = Before->RouteNext();
  if (!e || e == After) return;
  // This null ends the loop below; without it the walk would run on into After.
  After->RoutePrev()->SetRouteNext(nullptr);
  After->SetRoutePrev(Before);
  Before->SetRouteNext(After);
  // Each entity of the detached stretch goes directly after Before: the stretch ends reversed.
  while (e) {
    // Read before AppendSite overwrites the link to the rest of the stretch.
    RouteEntityRef next = e->RouteNext();
    AppendSite(e, Before);
    e = std::move(next);
  }
}

}  // namespace qor::stavelin
