#include "Web/Stavelin/Model/PoolPlaces.h"

#include <vector>

#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {

std::string IdOf(const RouteEntityRef& e) {
  auto order = std::dynamic_pointer_cast<Workorder>(e);
  return order ? order->UniqueID() : std::string();
}

struct Ranked {
  RouteEntityRef e;
  uint64_t rank;
};

// Where a rank goes in a list of ranks that runs either way: between the first two neighbours
// it lies between; else at the end it lies beyond, the list running as its ends say (as
// falling says for a list of fewer than two). Answers the entity to stand before (nullptr:
// the end).
RouteEntityRef PlaceIn(const std::vector<Ranked>& list, uint64_t rank, bool falling) {
  if (list.empty()) return nullptr;
  for (size_t i = 1; i < list.size(); ++i) {
    const uint64_t a = list[i - 1].rank, b = list[i].rank;
    if ((a < rank && rank < b) || (b < rank && rank < a)) return list[i].e;
  }
  if (list.size() > 1) falling = list.front().rank > list.back().rank;
  const bool beforeFirst = falling ? rank > list.front().rank : rank < list.front().rank;
  return beforeFirst ? list.front().e : nullptr;
}

}  // namespace

void PoolPlaces::Leaving(const std::string& uniqueID) {
  auto rank = ranks_.find(uniqueID);
  if (rank != ranks_.end()) left_.emplace(uniqueID, rank->second);
}

std::optional<uint64_t> PoolPlaces::Take(const std::string& uniqueID) {
  auto it = left_.find(uniqueID);
  if (it == left_.end()) return std::nullopt;
  const uint64_t place = it->second;
  left_.erase(it);
  return place;
}

void PoolPlaces::Clear() {
  ranks_.clear();
  left_.clear();
}

void PoolPlaces::PutBack(FSR& pool, const std::string& uniqueID, uint64_t place) {
  RouteEntityRef order;
  std::vector<Ranked> route, sorted;
  const auto rankOf = [&](const RouteEntityRef& e, std::vector<Ranked>& into) {
    const std::string id = IdOf(e);
    if (id == uniqueID) {
      order = e;
      return;
    }
    // An order the pool took without a rank (none should be) has no place to tell.
    if (auto it = ranks_.find(id); it != ranks_.end()) into.push_back({e, it->second});
  };
  for (RouteEntityRef e = pool.First(); e; e = e->RouteNext()) rankOf(e, route);
  if (!order) return;
  for (RouteEntityRef e = pool.SortFirst(); e; e = e->SortNext()) rankOf(e, sorted);
  ranks_[uniqueID] = place;
  pool.MoveBefore(order, PlaceIn(route, place, true));
  pool.SortMoveBefore(order, PlaceIn(sorted, place, false));
}

}  // namespace qor::stavelin
