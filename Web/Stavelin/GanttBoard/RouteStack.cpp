/*
 * Works out which earlier entities a bar lies over and whether a later one reaches into it. The
 * constructor follows the sort chain once into a vector, whose positions are the drawing order.
 * Covers looks back from a position and OnTop looks forward, both taking spans from SpanAt, which
 * keeps them in known_ at the same index.
 */
#include "Web/Stavelin/GanttBoard/RouteStack.h"

#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

int RouteStack::LaneOf(IRouteEntity& e) {
  if (e.EntityID() == reBreak) return 1;
  if (auto* wo = dynamic_cast<Workorder*>(&e); wo && e.EntityID() == reWorkOrder && wo->Scheduling() == 0) return 1;
  return 2;
}

RouteStack::Span RouteStack::SpanOf(IRouteEntity& e, int16_t minDisp) {
  int32_t duration = e.Duration();
  // With minDisp 30, a 10-minute order at 600 spans 600 to 630.
  if (e.EntityID() == reWorkOrder && duration < minDisp) duration = minDisp;
  const int32_t start = e.StartMin();
  return {start, start + duration};
}

RouteStack::RouteStack(FSR& tech, int16_t minDisp) : minDisp_(minDisp) {
  for (RouteEntityRef e = tech.SortFirst(); e; e = e->SortNext()) entities_.push_back(e);
  known_.resize(entities_.size());
}

int RouteStack::Lane(size_t k) {
  std::optional<int>& lane = known_[k].lane;
  if (!lane) lane = LaneOf(*entities_[k]);
  return *lane;
}

RouteStack::Span RouteStack::SpanAt(size_t k) {
  std::optional<Span>& span = known_[k].span;
  if (!span) span = SpanOf(*entities_[k], minDisp_);
  return *span;
}

bool RouteStack::Covers(size_t k, int32_t& count) {
  const int lane = Lane(k);
  const Span s = SpanAt(k);
  count = 0;
  bool covered = false;
  for (size_t j = k; j-- > 0;) {
    if (Lane(j) != lane) continue;
    const Span o = SpanAt(j);
    // Touching is no overlap here: 540 to 600 is not covered by 600 to 660.
    if (!((s.start <= o.start && o.start < s.end) || (s.start < o.end && o.end < s.end))) continue;
    covered = true;
    if (entities_[j]->EntityID() != reDepot) ++count;
  }
  return covered;
}

bool RouteStack::OnTop(size_t k) {
  const Span s = SpanAt(k);
  for (size_t j = k + 1; j < entities_.size(); ++j) {
    const Span o = SpanAt(j);
    // Here touching counts: a later start at 660 takes 600 to 660 off the top.
    const bool startIn = o.start >= s.start && o.start <= s.end, endIn = o.end >= s.start && o.end <= s.end;
    if (startIn || endIn) return false;
  }
  return true;
}

}  // namespace qor::stavelin
