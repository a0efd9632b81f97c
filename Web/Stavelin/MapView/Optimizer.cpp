#include "Web/Stavelin/MapView/Optimizer.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/Model/Break.h"
#include "Web/Stavelin/Model/IRoute.h"

namespace qor::stavelin {

void Optimizer::Initialize(std::shared_ptr<MapControl>& Owner, int32_t& MinTravel, bool& Enabled) {
  owner_ = Owner;
  minTravel_ = MinTravel;
  enabled_ = Enabled;
}

void Optimizer::SetMPH(int32_t speed) {
  // A speed of zero would divide every travel time by zero: it is refused and the speed kept.
  if (speed == 0) Raise(err::InvalidPropertyValue, "Optimizer", "A speed of 0 is not a speed");
  if (!speedInKMS_) {
    mph_ = speed;
    return;
  }
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  const double miles = std::nearbyint(speed * 0.621371192 * 100.0) / 100.0;
  mph_ = static_cast<int32_t>(std::nearbyint(miles));
}

namespace {

// Where one break goes: each gap of the chain is offered in route order and the best kept.
class Placement {
 public:
  explicit Placement(Break& b)
      : o_(b.OrigStart()), d_(b.Duration()), ws_(o_ - b.Variance()), we_(o_ + b.Variance()) {}

  // The gap after e: it starts at 0 after the first entity, it ends at 1440 before the last.
  void Gap(IRouteEntity& e, IRouteEntity& next, bool eIsFirst, bool nextIsLast) {
    const int32_t gs = eIsFirst ? 0 : e.StartMin() + e.Duration();
    const int32_t ge = nextIsLast ? 1440 : next.StartMin() - next.TravelMin();
    Choice gap;
    gap.outside = false;
    if (gs > we_) {
      gap = {gs - we_, 0, we_, true};
    } else if (ws_ > ge) {
      gap = {ws_ - gs, 0, ws_, true};
    } else if (ge - gs >= d_) {
      gap.shortfall = 0;
      gap.start = o_ < gs ? gs : (o_ + d_ > ge ? ge - d_ : o_);
    } else if (ws_ > gs) {
      gap.start = ws_;
      gap.shortfall = ws_ + d_ - ge;
    } else if (we_ >= ge) {
      gap.start = gs;
      gap.shortfall = gs + d_ - ge;
    } else {
      gap.start = we_ - d_;
      gap.shortfall = gs - (we_ - d_);
    }
    gap.deviation = std::abs(gap.start - o_);
    const bool better = gap.shortfall < choice_.shortfall ||
                        (gap.shortfall == choice_.shortfall && gap.deviation < choice_.deviation);
    if (better && !(gap.outside && !choice_.outside)) choice_ = gap;
  }
  // The start chosen: the planned one when no gap was offered.
  int32_t Start() const { return choice_.start == -1 ? o_ : choice_.start; }

 private:
  // The best place found so far.
  struct Choice {
    int32_t shortfall = 99999;
    int32_t deviation = 99999;
    int32_t start = -1;
    bool outside = true;
  };
  const int32_t o_, d_, ws_, we_;
  Choice choice_;
};

// One walk along the route links: every break taken out of the route (in route order) and,
// when asked and every entity answers quietly, the entities that stay, in route order (left
// empty otherwise: an entity that may run code when read could change the route while the
// gaps are read, so they are read from the route itself). otherKindZero tells of an entity
// of kind 0 that is no Break: it stays, and bringing the breaks to the front moves it too.
void TakeOut(IRoute& route, std::vector<std::shared_ptr<Break>>& breaks, std::vector<IRouteEntity*>* rest,
             bool& otherKindZero) {
  // Where every entity answers quietly nothing can change the route until the breaks are
  // taken out after the walk, and the route keeps the entities that stay.
  bool quietKindZero = false;
  const bool quiet = route.EachQuietly([&](const RouteEntityRef& e) {
    if (e->EntityID() == reBreak) {
      if (auto b = std::dynamic_pointer_cast<Break>(e)) {
        breaks.push_back(std::move(b));
        return;
      }
      quietKindZero = true;
    }
    if (rest) rest->push_back(e.get());
  });
  if (quiet) {
    for (const std::shared_ptr<Break>& b : breaks) route.Remove(b);
    otherKindZero = otherKindZero || quietKindZero;
    return;
  }
  breaks.clear();
  if (rest) rest->clear();
  for (RouteEntityRef e = route.First(); e;) {
    RouteEntityRef next = e->RouteNext();
    if (e->EntityID() == reBreak) {
      if (auto b = std::dynamic_pointer_cast<Break>(e)) {
        breaks.push_back(std::move(b));
        route.Remove(e);
        e = std::move(next);
        continue;
      }
      otherKindZero = true;
    }
    e = std::move(next);
  }
}

}  // namespace

std::vector<std::shared_ptr<Break>> Optimizer::TakeBreaks(IRoute& Route) {
  std::vector<std::shared_ptr<Break>> breaks;
  bool otherKindZero = false;
  TakeOut(Route, breaks, nullptr, otherKindZero);
  return breaks;
}

void Optimizer::BreaksToFront(IRoute& Route) { Route.SortBreaksToFront(); }

void Optimizer::PlaceBreaks(IRoute& Route) {
  // Where every entity answers quietly, the walk that takes the breaks out keeps the chain that
  // stays, so the first break's gaps are read from that list (taking a break out changes no
  // other entity) instead of walking the route again; each later break sees the breaks placed before it, so it walks the route.
  std::vector<std::shared_ptr<Break>> breaks;
  std::vector<IRouteEntity*> rest;
  rest.reserve(16);
  bool otherKindZero = false;
  TakeOut(Route, breaks, &rest, otherKindZero);
  for (size_t i = 0; i < breaks.size(); ++i) {
    const std::shared_ptr<Break>& b = breaks[i];
    Placement place(*b);
    const RouteEntityRef first = Route.First(), last = Route.Last();
    if (i == 0 && (rest.empty() ? !first : first.get() == rest.front() && last.get() == rest.back())) {
      for (size_t k = 0; k + 1 < rest.size(); ++k)
        place.Gap(*rest[k], *rest[k + 1], rest[k] == first.get(), rest[k + 1] == last.get());
    } else {
      for (RouteEntityRef e = first; e; e = e->RouteNext()) {
        const RouteEntityRef next = e->RouteNext();
        if (!next) break;
        place.Gap(*e, *next, e == first, next == last);
      }
    }
    Route.InsertTime(b, place.Start());
  }
  // The breaks just placed are the chain's only entities of kind 0 (all were taken out):
  // one alone is brought to the front without a walk.
  if (breaks.size() == 1 && !otherKindZero)
    Route.SortToFront(breaks.front());
  else if (!breaks.empty() || otherKindZero)
    BreaksToFront(Route);
}

}  // namespace qor::stavelin
