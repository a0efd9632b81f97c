// The route optimiser beside the exhaustive optimum: one technician's routes with time windows
// and a break, from a fixed seed. For up to 9 movable entities (jobs and the break) every order
// is timed with the optimiser's own cost model; the optimiser's cost over the optimum, mean
// and worst per size, must never fall below 1. Longer routes print the optimiser's time only.
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Platform/Runtime/DateTime.h"
#include "Web/Stavelin/MapView/Optimizer.h"
#include "Web/Stavelin/Model/Break.h"
#include "Web/Stavelin/Model/Depot.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "bench/Goal.h"

using namespace qor;
using namespace qor::stavelin;

namespace {

using Clock = std::chrono::steady_clock;

std::shared_ptr<Workorder> Order(int id, double x, double y, int slotStart, int slotEnd, int duration) {
  const std::string head =
      "WorkOrderUID,WorkOrderID,JobType,JobStatus,ScheduleDate,EstSTDateTime,EstJobDuration,TimeSlotStart,"
      "TimeSlotEnd,Latitude,Longitude";
  const std::string values = std::to_string(id) + ",WO-" + std::to_string(id) + ",INS,AS,2025-03-18," +
                             std::to_string(slotStart) + "," + std::to_string(duration) + "," +
                             std::to_string(slotStart) + "," + std::to_string(slotEnd) + ",41.5,-70.5";
  auto table = std::make_shared<QorWebTable>();
  table->InitializeNew("WorkOrder", head);
  table->AddRowQuick(values);
  auto order = std::make_shared<Workorder>();
  order->InitWorkOrderFromWebData(table->Row(1));
  order->SetCoords(x, y);
  return order;
}

// A technician 08:00 to 17:00 with his depots at the map's centre, the jobs by their slot
// starts, and a lunch break from 12:00 (an hour either way) when withBreak.
std::shared_ptr<FSR> Route(std::mt19937& random, int jobs, bool withBreak) {
  auto fsr = std::make_shared<FSR>();
  fsr->InitFSR(1, "amara", "Amara", "Okafor", "PVN", "08:00", "17:00", "2025-03-18", "", "", "", "", "", "", "", "",
               "", 41.5f, -70.5f, "", "", "");
  auto start = std::make_shared<Depot>(), end = std::make_shared<Depot>();
  start->Initialize(41.5, -70.5, *fsr, true, nullptr);
  end->Initialize(41.5, -70.5, *fsr, false, nullptr);
  fsr->InsertBefore(start, fsr->First());
  fsr->InsertAfter(end, fsr->Last());
  start->SetCoords(0, 0);
  end->SetCoords(0, 0);
  std::uniform_real_distribution<double> where(-12, 12);
  std::uniform_int_distribution<int> slot(480, 900), width(60, 300), duration(20, 50), wide(0, 3);
  for (int i = 0; i < jobs; ++i) {
    const double x = where(random), y = where(random);
    int from = slot(random), to = from + width(random);
    if (wide(random) == 0) from = 480, to = 1020;
    auto order = Order(i + 1, x, y, from, to > 1020 ? 1020 : to, duration(random));
    fsr->InsertTime(order, from);
  }
  if (withBreak) {
    auto lunch = std::make_shared<Break>();
    lunch->InitBreak(DateSerial(2025, 3, 18), "12:00", 60, 30);
    fsr->InsertTime(lunch, 720);
  }
  return fsr;
}

// The lowest cost over every order of the route's movable entities (Heap's permutations),
// the chain relinked for each; the route is left in its first order.
int32_t Exhaustive(Optimizer& opt, FSR& route) {
  const RouteEntityRef first = route.First(), last = route.Last();
  std::vector<RouteEntityRef> movable;
  for (RouteEntityRef e = first->RouteNext(); e != last; e = e->RouteNext()) movable.push_back(e);
  const std::vector<RouteEntityRef> original = movable;
  auto link = [&](const std::vector<RouteEntityRef>& order) {
    RouteEntityRef prev = first;
    for (const RouteEntityRef& e : order) {
      prev->SetRouteNext(e);
      e->SetRoutePrev(prev);
      prev = e;
    }
    prev->SetRouteNext(last);
    last->SetRoutePrev(prev);
  };
  const size_t n = movable.size();
  std::vector<size_t> c(n, 0);
  int32_t best = opt.ComputeTimes(route, false, true).Cost;
  for (size_t i = 0; i < n;) {
    if (c[i] < i) {
      std::swap(movable[i % 2 == 0 ? 0 : c[i]], movable[i]);
      link(movable);
      const int32_t cost = opt.ComputeTimes(route, false, true).Cost;
      if (cost < best) best = cost;
      ++c[i];
      i = 0;
    } else {
      c[i] = 0;
      ++i;
    }
  }
  link(original);
  return best;
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

}  // namespace

int main() {
  std::mt19937 random(20250318);
  Optimizer opt;
  std::shared_ptr<MapControl> owner;
  int32_t minTravel = 5;
  bool on = true;
  opt.Initialize(owner, minTravel, on);
  opt.SetMPH(30);
  std::vector<std::shared_ptr<Workorder>> changed;
  bool ok = false;
  std::printf("movable  routes  mean ratio  worst ratio  optimiser ms/route  exhaustive ms/route\n");
  double exhaustiveNine = 0;
  for (int movable = 2; movable <= 9; ++movable) {
    const int routes = movable <= 7 ? 40 : (movable == 8 ? 10 : 4);
    double sum = 0, worst = 0, optTime = 0, allTime = 0;
    for (int r = 0; r < routes; ++r) {
      auto route = Route(random, movable - 1, true);
      Clock::time_point at = Clock::now();
      const int32_t optimum = Exhaustive(opt, *route);
      allTime += Seconds(at);
      at = Clock::now();
      opt.FullOptimize(*route, false, changed, ok);
      optTime += Seconds(at);
      const int32_t found = opt.ComputeTimes(*route, false, true).Cost;
      const double ratio = optimum == 0 ? (found == 0 ? 1.0 : 1e9) : static_cast<double>(found) / optimum;
      if (ratio < 1) {
        std::fprintf(stderr, "fault: the optimiser's cost %d is below the optimum %d; the route:\n", found, optimum);
        for (RouteEntityRef e = route->First(); e; e = e->RouteNext()) std::fprintf(stderr, "%s@%d slot %d-%d dur %d at %g,%g\n", e->ShortDesc().c_str(), e->StartMin(), e->SlotStart(), e->SlotEnd(), e->Duration(), e->CoordX(), e->CoordY());
        return 1;
      }
      sum += ratio;
      if (ratio > worst) worst = ratio;
    }
    if (movable == 9) exhaustiveNine = allTime / routes;
    std::printf("%7d  %6d  %10.4f  %11.4f  %18.3f  %19.3f\n", movable, routes, sum / routes, worst,
                optTime / routes * 1e3, allTime / routes * 1e3);
  }
  std::printf("jobs  optimiser ms/route\n");
  double twenty = 0;
  for (int jobs = 10; jobs <= 20; ++jobs) {
    const int routes = 10;
    double optTime = 0;
    for (int r = 0; r < routes; ++r) {
      auto route = Route(random, jobs, true);
      const Clock::time_point at = Clock::now();
      opt.FullOptimize(*route, false, changed, ok);
      optTime += Seconds(at);
    }
    if (jobs == 20) twenty = optTime / routes;
    std::printf("%4d  %18.3f\n", jobs, optTime / routes * 1e3);
  }
  bench::Goal("a 20-job route's optimisation / the exhaustive search of 9 movable", twenty / exhaustiveNine,
              bench::Relation::Under, 1, true, bench::Milliseconds(twenty, exhaustiveNine));
  return 0;
}
