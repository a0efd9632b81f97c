#pragma once
// Optimizer: the route optimiser of the dispatch board (the control's mOpt). This holds its
// settings (owner, minimum travel minutes, the kept enabled flag, the speed in miles per
// hour) and re-places a route's breaks (CheckBreaks); the search of FullOptimize is not
// part of it yet.

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Runtime/Event.h"

namespace qor::stavelin {

class Break;
class Workorder;
class IRoute;
class MapControl;

class Optimizer {
 public:
  // Keeps the three values; the flag is kept and not read.
  void Initialize(std::shared_ptr<MapControl>& Owner, int32_t& MinTravel, bool& Enabled);
  const std::shared_ptr<MapControl>& Owner() const { return owner_; }
  int32_t MinTravel() const { return minTravel_; }
  bool Enabled() const { return enabled_; }

  int32_t MPH() const { return mph_; }
  // With SpeedInKMS the value is taken as km/h: x 0.621371192, rounded to two decimals and
  // then to a whole number (halves to even). 50 km/h is stored as 31.
  void SetMPH(int32_t speed);
  // Whether the regional formats give speeds in kilometres (the control sets it from its
  // regional settings).
  bool SpeedInKMS() const { return speedInKMS_; }
  void SetSpeedInKMS(bool on) { speedInKMS_ = on; }

  // Takes every break out of the route and puts each back at the start, in the gap of the
  // chain, that fits its window (OrigStart +- Variance) best; then brings every break to the
  // front of the sort order. The other entities keep their times. Flag: passed as no.
  void CheckBreaks(IRoute& Route, bool& Flag);
  // Re-plans the route's order of jobs: Changed receives the orders it moved (as they were
  // before), OK whether the route could be optimised. Until route planning fills it, it
  // answers OK with no change.
  void FullOptimize(IRoute& Route, bool Restrict, std::vector<std::shared_ptr<Workorder>>& Changed, bool& OK) {
    (void)Route;
    (void)Restrict;
    Changed.clear();
    OK = true;
  }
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
};

}  // namespace qor::stavelin
