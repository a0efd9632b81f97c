#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/Form.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/DispatchSelection/tests/NeighbourTesting.h"
#include "Web/Stavelin/MapView/MapControl.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/MapView/Optimizer.h"
#include "Web/Stavelin/Model/Break.h"

namespace qor::stavelin::test {
namespace {

std::shared_ptr<Workorder> Located(const std::string& id, double lat, double lon, int32_t start = 600,
                                   int32_t duration = 60) {
  return MakeOrder({{"WorkOrderUID", id},
                    {"WorkOrderID", "WO-" + id},
                    {"JobType", "INS"},
                    {"JobStatus", "AS"},
                    {"ScheduleDate", "2025-03-18"},
                    {"EstSTDateTime", std::to_string(start)},
                    {"EstJobDuration", std::to_string(duration)},
                    {"TimeSlotStart", "480"},
                    {"TimeSlotEnd", "1020"},
                    {"Latitude", std::to_string(lat)},
                    {"Longitude", std::to_string(lon)}});
}

TEST(OptimizerTest, SpeedIsTakenAsMilesOrConvertedFromKilometres) {
  struct Case {
    bool kms;
    int32_t given, stored;
    int32_t refused = 0;  // the error a refused speed raises
  };
  // A speed of zero is refused, the default kept, whichever unit it is given in.
  const Case cases[] = {{false, 50, 50}, {true, 50, 31}, {true, 100, 62}, {true, 8, 5},
                        {true, 4, 2},    {true, 0, 30, err::InvalidPropertyValue}, {false, 0, 30, err::InvalidPropertyValue}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.given) + (c.kms ? " km/h" : " mph"));
    Optimizer opt;
    EXPECT_EQ(opt.MPH(), 30);
    opt.SetSpeedInKMS(c.kms);
    int32_t raised = 0;
    try {
      opt.SetMPH(c.given);
    } catch (const Error& e) {
      raised = e.Number();
    }
    EXPECT_EQ(raised, c.refused);
    EXPECT_EQ(opt.MPH(), c.stored);
  }
  Optimizer opt;
  std::shared_ptr<MapControl> map;
  int32_t minTravel = 5;
  bool on = true;
  opt.Initialize(map, minTravel, on);
  EXPECT_EQ(opt.MinTravel(), 5);
  EXPECT_TRUE(opt.Enabled());
}

TEST_F(NeighbourTest, CheckBreaksPutsTheBreakInTheGapNearestItsPlannedStart) {
  auto fsr = MakeTech(1, "amara", "Amara", "Okafor", 41.5f, -70.5f);
  auto a = Located("1", 41.6, -70.4, 660, 90), b = Located("2", 41.7, -70.3, 780, 60);
  BuildRoute(*fsr, {a, b});
  // Planned at 12:00 for 30 minutes, 60 either way: it overlaps the first order where it is.
  auto brk = std::make_shared<Break>();
  brk->InitBreak(DateSerial(2025, 3, 18), "12:00", 60, 30);
  fsr->InsertTime(brk, 720);
  Optimizer opt;
  bool flag = false;
  opt.CheckBreaks(*fsr, flag);
  std::vector<std::string> order;
  for (RouteEntityRef e = fsr->First(); e; e = e->RouteNext())
    order.push_back(e->ShortDesc() + "@" + std::to_string(e->StartMin()));
  // Between the two orders (12:30 to 13:00) it keeps the smallest deviation from 12:00.
  EXPECT_EQ(order, (std::vector<std::string>{"DPT@480", "INS@660", "BRK@750", "INS@780", "DPT@1020"}));
  EXPECT_EQ(fsr->SortFirst(), brk);
  EXPECT_EQ(a->StartMin(), 660);
  // On an empty day the break keeps its planned start.
  auto idle = MakeTech(2, "jonas", "Jonas", "Feld", 41.5f, -70.5f);
  BuildRoute(*idle, {});
  auto lunch = std::make_shared<Break>();
  lunch->InitBreak(DateSerial(2025, 3, 18), "12:00", 60, 30);
  idle->InsertTime(lunch, 700);
  opt.CheckBreaks(*idle, flag);
  EXPECT_EQ(lunch->StartMin(), 720);
  EXPECT_EQ(idle->Count(), 3);
}

// The break placement as a plain walk of the chain as it stands, break after break, and every
// break then brought to the front along the chain: what CheckBreaks must give, also where it
// reads the first break's gaps from the walk that took the breaks out.
void ReferenceCheckBreaks(IRoute& route) {
  const std::vector<std::shared_ptr<Break>> breaks = Optimizer::TakeBreaks(route);
  for (const auto& b : breaks) {
    const int32_t o = b->OrigStart(), d = b->Duration(), ws = o - b->Variance(), we = o + b->Variance();
    int32_t bestShort = 99999, bestDev = 99999, bestStart = -1;
    bool bestOutside = true;
    const RouteEntityRef first = route.First(), last = route.Last();
    for (RouteEntityRef e = first; e && e->RouteNext(); e = e->RouteNext()) {
      const RouteEntityRef next = e->RouteNext();
      const int32_t gs = e == first ? 0 : e->StartMin() + e->Duration();
      const int32_t ge = next == last ? 1440 : next->StartMin() - next->TravelMin();
      int32_t start = 0, shortfall = 0;
      bool outside = false;
      if (gs > we) {
        start = we, shortfall = gs - we, outside = true;
      } else if (ws > ge) {
        start = ws, shortfall = ws - gs, outside = true;
      } else if (ge - gs >= d) {
        start = o < gs ? gs : (o + d > ge ? ge - d : o);
      } else if (ws > gs) {
        start = ws, shortfall = ws + d - ge;
      } else if (we >= ge) {
        start = gs, shortfall = gs + d - ge;
      } else {
        start = we - d, shortfall = gs - (we - d);
      }
      const int32_t dev = std::abs(start - o);
      const bool better = shortfall < bestShort || (shortfall == bestShort && dev < bestDev);
      if (better && !(outside && !bestOutside)) bestShort = shortfall, bestDev = dev, bestStart = start, bestOutside = outside;
    }
    route.InsertTime(b, bestStart == -1 ? o : bestStart);
  }
  for (RouteEntityRef e = route.First(); e; e = e->RouteNext())
    if (e->EntityID() == reBreak) route.SortToFront(e);
}

TEST_F(NeighbourTest, CheckBreaksAgreesWithAWalkOfTheChainForEveryBreak) {
  struct BreakAt {
    const char* start;
    int32_t variance, duration, insertedAt;
  };
  struct Case {
    const char* name;
    bool depots;                                 // a technician's route, or the pool's (none)
    std::vector<std::pair<int32_t, int32_t>> orders;  // start, duration
    std::vector<BreakAt> breaks;
  };
  const Case cases[] = {
      {"no break", true, {{600, 60}}, {}},
      {"one break in a gap", true, {{660, 90}, {780, 60}}, {{"12:00", 60, 30, 720}}},
      {"one break before the first order", true, {{600, 60}}, {{"07:00", 30, 15, 420}}},
      {"one break, window before every gap", true, {{480, 300}, {800, 60}}, {{"09:00", 15, 30, 540}}},
      {"one break, window after every gap", true, {{500, 60}, {1000, 15}}, {{"18:00", 0, 30, 1080}}},
      {"two breaks, the second next to the first", true, {{600, 60}, {800, 30}}, {{"12:00", 30, 30, 720}, {"12:30", 30, 15, 750}}},
      {"two breaks out of route order", true, {{600, 60}}, {{"15:00", 0, 15, 500}, {"11:00", 60, 30, 900}}},
      {"three breaks", true, {{540, 45}, {660, 60}, {840, 90}}, {{"10:00", 30, 15, 600}, {"12:00", 60, 30, 720}, {"15:00", 15, 15, 900}}},
      {"breaks alone", false, {}, {{"12:00", 30, 30, 720}, {"13:00", 0, 15, 780}}},
      {"a break among orders without depots", false, {{600, 60}, {700, 60}}, {{"11:00", 30, 30, 660}}},
  };
  // table: the last order reads its own table (the route is no longer walked through the
  // links alone).
  auto build = [](const Case& c, bool table) {
    auto fsr = MakeTech(c.depots ? 1 : 0, "amara", "Amara", "Okafor", 41.5f, -70.5f);
    std::vector<std::shared_ptr<Workorder>> orders;
    int n = 0;
    for (const auto& [start, duration] : c.orders) orders.push_back(Located(std::to_string(++n), 41.6, -70.4, start, duration));
    if (table && !orders.empty()) orders.back()->WORow();
    if (c.depots) {
      BuildRoute(*fsr, orders);
    } else {
      for (const auto& o : orders) fsr->InsertTime(o, o->StartMin());
    }
    for (const BreakAt& b : c.breaks) {
      auto brk = std::make_shared<Break>();
      brk->InitBreak(DateSerial(2025, 3, 18), b.start, b.variance, b.duration);
      fsr->InsertTime(brk, b.insertedAt);
    }
    return fsr;
  };
  auto chains = [](FSR& fsr) {
    std::string text;
    for (RouteEntityRef e = fsr.First(); e; e = e->RouteNext()) text += e->ShortDesc() + "@" + std::to_string(e->StartMin()) + " ";
    text += "| sorted:";
    for (RouteEntityRef e = fsr.SortFirst(); e; e = e->SortNext()) text += " " + e->ShortDesc() + "@" + std::to_string(e->StartMin());
    return text;
  };
  Optimizer opt;
  for (const Case& c : cases) {
    for (const bool table : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (table ? ", an order with its table" : ""));
      auto checked = build(c, table), reference = build(c, table);
      bool flag = false;
      opt.CheckBreaks(*checked, flag);
      ReferenceCheckBreaks(*reference);
      EXPECT_EQ(chains(*checked), chains(*reference));
      EXPECT_EQ(checked->Count(), static_cast<int32_t>(c.orders.size() + c.breaks.size() + (c.depots ? 2 : 0)));
    }
  }
}

TEST_F(NeighbourTest, MapControlTakesTheCentreOfLocatedJobsAndHomes) {
  auto pool = MakeTech(0, "UNA", "Pool", "");
  auto west = Located("1", 41.0, -70.0);
  pool->InsertTime(west, 600);
  pool->InsertTime(Located("2", 42.0, -71.0), 660);
  pool->InsertTime(Located("3", 0, 0), 700);  // no position: no part of the centre
  auto fsrs = std::make_shared<FSRList>();
  fsrs->Add(MakeTech(1, "amara", "Amara", "Okafor", 41.5f, -70.5f));
  fsrs->Add(MakeTech(2, "jonas", "Jonas", "Feld"));  // no home position
  MapControl map;
  EXPECT_NEAR(map.MilesPerDegree, 69.09, 0.01);
  EXPECT_NEAR(map.KmPerDegree, map.MilesPerDegree * 1.609, 1e-9);
  double equator = 0, north = 60;
  EXPECT_NEAR(map.LongitudeScale(equator), 0.8, 1e-9);
  EXPECT_NEAR(map.LongitudeScale(north), 0.4, 0.01);
  map.Initialize(pool, fsrs);
  EXPECT_NEAR(map.CentroidLat, 41.5, 1e-5);
  EXPECT_NEAR(map.CentroidLong, -70.5, 1e-5);
  EXPECT_NEAR(map.MinLat, 41.0, 1e-5);
  EXPECT_NEAR(map.MaxLong, -70.0, 1e-5);
  // The coordinates are measured from the centre held when Initialize starts.
  map.Initialize(pool, fsrs);
  EXPECT_NEAR(west->CoordY(), -0.5 * map.MilesPerDegree, 1e-3);
  EXPECT_GT(west->CoordX(), 0);
  std::shared_ptr<FSR> none;
  std::shared_ptr<FSRList> noList;
  map.Initialize(none, noList);
  EXPECT_EQ(map.CentroidLat, 0);
  EXPECT_EQ(map.MaxLat, 0);
  EXPECT_EQ(map.Pool(), nullptr);
}

TEST_F(NeighbourTest, MapViewCentresOnTheDataAndEmptiesWithout) {
  auto pool = MakeTech(0, "UNA", "Pool", "");
  pool->InsertTime(Located("1", 41.0, -70.0), 600);
  auto fsrs = std::make_shared<FSRList>();
  auto tech = MakeTech(1, "amara", "Amara", "Okafor", 41.5f, -70.5f);
  BuildRoute(*tech, {Located("2", 42.0, -71.0)});
  fsrs->Add(tech);
  auto map = std::make_shared<MapControl>();
  map->Initialize(pool, fsrs);
  forms::Form host("frmHost", "Form");
  MapCtl view(host, "MapCtl1");
  host.Move(0, 0, 6000, 4500);
  view.Move(0, 0, 5800, 4300);
  std::shared_ptr<Translate> xlat;
  view.InitMap(map, true, nullptr, nullptr, xlat);
  view.AddSelectedFSR(tech);
  EXPECT_NEAR(view.CenterLat(), map->CentroidLat, 1e-9);
  std::shared_ptr<MapControl> nothing;
  view.InitMap(nothing);
  EXPECT_EQ(view.Mapper(), nullptr);
}

}  // namespace
}  // namespace qor::stavelin::test
