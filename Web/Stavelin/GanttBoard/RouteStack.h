#pragma once
// RouteStack: how the entities of a technician's route stack on a Gantt board (GantScheds).
// They are drawn in the route's sort order, so a later entity covers the earlier ones of its
// lane that it overlaps, and one lies on top when no later entity overlaps it.
//
// For one drawing of a row it holds the route's entities in sort order and reads each one's
// lane and span once, when first asked for, in the order the questions come; the route and
// its entities must not change while it is used. A question whose model read fails throws
// that error, the count so far left in its answer.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "Web/Stavelin/Model/IRouteEntity.h"

namespace qor::stavelin {

class FSR;

class RouteStack {
 public:
  // Minutes from an entity's start to its end.
  struct Span {
    int32_t start, end;
  };
  // The stacking lane: 1 for breaks and for work orders that are not fixed by their status,
  // 2 for everything else.
  static int LaneOf(IRouteEntity& entity);
  // An entity's minutes, a work order at least minDisp long.
  static Span SpanOf(IRouteEntity& entity, int16_t minDisp);

  // The entities of tech's route in sort order.
  RouteStack(FSR& tech, int16_t minDisp);

  const std::vector<RouteEntityRef>& Entities() const { return entities_; }
  // Whether the k-th entity covers earlier ones of its lane (their span starts inside its own,
  // or ends inside it); count receives those that are not depots.
  bool Covers(size_t k, int32_t& count);
  // Whether no later entity's span starts or ends inside the k-th's (ends included).
  bool OnTop(size_t k);

 private:
  struct Known {
    std::optional<int> lane;
    std::optional<Span> span;
  };
  int Lane(size_t k);
  Span SpanAt(size_t k);

  std::vector<RouteEntityRef> entities_;
  std::vector<Known> known_;
  int16_t minDisp_;
};

}  // namespace qor::stavelin
