#include "Web/Stavelin/MapView/Optimizer.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Web/Stavelin/Model/Break.h"
#include "Web/Stavelin/Model/IRoute.h"

namespace qor::stavelin {

void Optimizer::Initialize(std::shared_ptr<MapControl>& Owner, int32_t& MinTravel, bool& Enabled) {
  owner_ = Owner;
  minTravel_ = MinTravel;
  enabled_ = Enabled;
}

void Optimizer::SetMPH(int32_t speed) {
  if (!speedInKMS_) {
    mph_ = speed;
    return;
  }
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  const double miles = std::nearbyint(speed * 0.621371192 * 100.0) / 100.0;
  mph_ = static_cast<int32_t>(std::nearbyint(miles));
}

namespace {

// The best place found so far for one break.
struct Choice {
  int32_t shortfall = 99999;
  int32_t deviation = 99999;
  int32_t start = -1;
  bool outside = true;
};

}  // namespace

std::vector<std::shared_ptr<Break>> Optimizer::TakeBreaks(IRoute& Route) {
  std::vector<std::shared_ptr<Break>> breaks;
  for (RouteEntityRef e = Route.First(); e;) {
    RouteEntityRef next = e->RouteNext();
    if (e->EntityID() == reBreak) {
      if (auto b = std::dynamic_pointer_cast<Break>(e)) {
        breaks.push_back(std::move(b));
        Route.Remove(e);
      }
    }
    e = next;
  }
  return breaks;
}

void Optimizer::BreaksToFront(IRoute& Route) {
  for (RouteEntityRef e = Route.First(); e; e = e->RouteNext())
    if (e->EntityID() == reBreak) Route.SortToFront(e);
}

void Optimizer::CheckBreaks(IRoute& Route, bool& /*Flag*/) {
  const std::vector<std::shared_ptr<Break>> breaks = TakeBreaks(Route);
  for (const auto& b : breaks) {
    const int32_t o = b->OrigStart(), d = b->Duration();
    const int32_t ws = o - b->Variance(), we = o + b->Variance();
    Choice choice;
    const RouteEntityRef first = Route.First(), last = Route.Last();
    for (RouteEntityRef e = first; e; e = e->RouteNext()) {
      const RouteEntityRef next = e->RouteNext();
      if (!next) break;
      const int32_t gs = e == first ? 0 : e->StartMin() + e->Duration();
      const int32_t ge = next == last ? 1440 : next->StartMin() - next->TravelMin();
      Choice gap;
      gap.outside = false;
      if (gs > we) {
        gap = {gs - we, 0, we, true};
      } else if (ws > ge) {
        gap = {ws - gs, 0, ws, true};
      } else if (ge - gs >= d) {
        gap.shortfall = 0;
        gap.start = o < gs ? gs : (o + d > ge ? ge - d : o);
      } else if (ws > gs) {
        gap.start = ws;
        gap.shortfall = ws + d - ge;
      } else if (we >= ge) {
        gap.start = gs;
        gap.shortfall = gs + d - ge;
      } else {
        gap.start = we - d;
        gap.shortfall = gs - (we - d);
      }
      gap.deviation = std::abs(gap.start - o);
      const bool better = gap.shortfall < choice.shortfall ||
                          (gap.shortfall == choice.shortfall && gap.deviation < choice.deviation);
      if (better && !(gap.outside && !choice.outside)) choice = gap;
    }
    Route.InsertTime(b, choice.start == -1 ? o : choice.start);
  }
  BreaksToFront(Route);
}

}  // namespace qor::stavelin
