#pragma once
// Optimizer: the route optimiser of the dispatch board (the control's mOpt). This holds its
// settings (owner, minimum travel minutes, the kept enabled flag, the speed in miles per
// hour), times a route with one cost model (ComputeTimes), re-orders it by a local search
// of four move kinds (FullOptimize) and re-places its breaks (CheckBreaks).

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Runtime/Event.h"

namespace qor::stavelin {

class Break;
class Workorder;
class WorkOrders;
class IRoute;
class IRouteEntity;
class MapControl;

// The totals of one timing of a route: minutes on the road and working, miles, minutes spent
// waiting for slots, minutes late, and the cost (miles + 45 per late minute).
struct RouteTimes {
  int32_t Elapsed = 0;
  float Distance = 0;
  int32_t Waiting = 0;
  int32_t Late = 0;
  int32_t Cost = 0;
};

class Optimizer {
 public:
  // Keeps the three values; the flag is kept and not read.
  void Initialize(std::shared_ptr<MapControl>& Owner, int32_t& MinTravel, bool& Enabled);
  const std::shared_ptr<MapControl>& Owner() const { return owner_; }
  int32_t MinTravel() const { return minTravel_; }
  bool Enabled() const { return enabled_; }

  int32_t MPH() const { return mph_; }
  // With SpeedInKMS the value is taken as km/h: x 0.621371192, rounded to two decimals and
  // then to a whole number (halves to even). 50 km/h is stored as 31. A speed of 0 raises 380
  // and the speed stays as it was.
  void SetMPH(int32_t speed);
  // Whether the regional formats give speeds in kilometres (the control sets it from its
  // regional settings).
  bool SpeedInKMS() const { return speedInKMS_; }
  void SetSpeedInKMS(bool on) { speedInKMS_ = on; }

  // Takes every break out of the route and puts each back at the start, in the gap of the
  // chain, that fits its window (OrigStart +- Variance) best; then brings every break to the
  // front of the sort order. The other entities keep their times. Flag: passed as no. A
  // failure inside puts the route back as it was and is raised.
  void CheckBreaks(IRoute& Route, bool& Flag);
  // Re-orders and re-times the route: the fixed orders (Scheduling 1, the one the technician's
  // last status names as the one he is on his way to or working on, and any order in progress
  // by its own status "IP") stay where they are, the others and the breaks are moved while a
  // move lowers the cost; the day goes on after the active job (the named order, else the
  // order in progress that ends last). Changed receives the named order, then a copy (as it
  // was before) of every other order whose start moved. A failure inside (a speed of 0, a
  // distance past 16 bits, a duplicate UniqueID) puts the route back as it was and is raised.
  void FullOptimize(IRoute& Route, bool Restrict, std::vector<std::shared_ptr<Workorder>>& Changed, bool& OK);
  // Times the route along its chain from the start depot. FinalTiming starts a late entity at
  // its slot end (the lateness still counts); KeepTimes changes no start.
  RouteTimes ComputeTimes(IRoute& Route, bool FinalTiming, bool KeepTimes);

  // The moves of the search: each is kept only when it lowers the cost (first and second may
  // be replaced by the entities now in their places).
  void TryReverse(std::shared_ptr<IRouteEntity>& First, std::shared_ptr<IRouteEntity>& Last, IRoute& Route);
  void TrySwap(std::shared_ptr<IRouteEntity>& First, std::shared_ptr<IRouteEntity>& Second, IRoute& Route);
  void TryMove(const std::shared_ptr<IRouteEntity>& Anchor, const std::shared_ptr<IRouteEntity>& Entity,
               IRoute& Route);
  // Chain links only: the route's ends and sort list are not touched.
  static void AppendSite(const std::shared_ptr<IRouteEntity>& Entity, const std::shared_ptr<IRouteEntity>& Anchor);
  static void InsertSite(const std::shared_ptr<IRouteEntity>& Entity, const std::shared_ptr<IRouteEntity>& Anchor);
  static void DeleteSite(const std::shared_ptr<IRouteEntity>& Entity);
  // Reverses the chain strictly between the two.
  static void ReverseSegment(const std::shared_ptr<IRouteEntity>& Before, const std::shared_ptr<IRouteEntity>& After);

  // Takes every break out of the route and answers them in route order.
  static std::vector<std::shared_ptr<Break>> TakeBreaks(IRoute& Route);
  // Brings every break of the route to the front of the sort order (work orders lie over them).
  static void BreaksToFront(IRoute& Route);

  // Raised at the start of a full optimisation: Restrict and Minute by reference.
  Event<bool&, int32_t&> Optimizing;
  // Declared; never raised.
  Event<> TimeChange;

 private:
  std::shared_ptr<MapControl> owner_;
  int32_t minTravel_ = 0;
  bool enabled_ = false;
  int32_t mph_ = 30;
  bool speedInKMS_ = false;
  int32_t bestCost_ = 0;
  bool improved_ = false;
  std::shared_ptr<Workorder> activeJob_;

  // CheckBreaks without the route's saved copy (FullOptimize keeps its own).
  void PlaceBreaks(IRoute& route);
  void RemoveFixedOrders(IRoute& route, WorkOrders& changes, WorkOrders& fixed);
  bool OptimizePass(IRoute& route, bool allMoves);
  void TryAllPairs(int32_t kind, IRoute& route);
  bool AcceptIfCheaper(IRoute& route);
};

}  // namespace qor::stavelin
