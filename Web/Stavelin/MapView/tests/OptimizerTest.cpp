#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/DispatchSelection/tests/NeighbourTesting.h"
#include "Web/Stavelin/MapView/Optimizer.h"
#include "Web/Stavelin/Model/Break.h"
#include "Web/Stavelin/Model/UserStatus.h"
#include "Web/Stavelin/Model/UserStatuses.h"

namespace qor::stavelin::test {
namespace {

// An order at (x, y) miles from the map's centre, slot and duration in minutes.
std::shared_ptr<Workorder> At(const std::string& id, double x, double y, int32_t start, int32_t slotStart = 480,
                              int32_t slotEnd = 1020, int32_t duration = 30,
                              std::map<std::string, std::string> more = {}) {
  more.insert({{"WorkOrderUID", id},
               {"WorkOrderID", "WO-" + id},
               {"SMSID", "S1"},
               {"JobType", "J" + id},
               {"JobStatus", "AS"},
               {"ScheduleDate", "2025-03-18"},
               {"EstSTDateTime", std::to_string(start)},
               {"EstJobDuration", std::to_string(duration)},
               {"TimeSlotStart", std::to_string(slotStart)},
               {"TimeSlotEnd", std::to_string(slotEnd)},
               {"Latitude", "41.5"},
               {"Longitude", "-70.5"}});
  auto order = MakeOrder(more);
  order->SetCoords(x, y);
  return order;
}

// A technician 08:00 to 17:00 with the orders on his route; the start depot at the centre,
// the end depot at (endX, 0).
std::shared_ptr<FSR> RouteOf(const std::vector<std::shared_ptr<Workorder>>& orders, double endX = 0) {
  auto fsr = MakeTech(1, "amara", "Amara", "Okafor", 41.5f, -70.5f);
  BuildRoute(*fsr, orders);
  fsr->First()->SetCoords(0, 0);
  fsr->Last()->SetCoords(endX, 0);
  return fsr;
}

// The chain as "desc@start", then the sort list.
std::string Chain(IRoute& route) {
  std::string text;
  for (RouteEntityRef e = route.First(); e; e = e->RouteNext())
    text += e->ShortDesc() + "@" + std::to_string(e->StartMin()) + " ";
  text += "|";
  for (RouteEntityRef e = route.SortFirst(); e; e = e->SortNext()) text += " " + e->ShortDesc();
  return text;
}

Optimizer MakeOptimizer(int32_t mph = 30, int32_t minTravel = 5) {
  Optimizer opt;
  std::shared_ptr<MapControl> owner;
  bool on = true;
  opt.Initialize(owner, minTravel, on);
  opt.SetMPH(mph);
  return opt;
}

TEST(OptimizerTimingTest, TotalsCostAndTheClampAtTheSlotEnd) {
  // Depot (0,0) 08:00 -> A (3,4) -> B (3,10) -> depot (0,0) 17:00; 30 mph is 2 minutes a mile.
  struct Case {
    int32_t bSlotStart, bSlotEnd;
    bool final;
    int32_t bStart, bTravel, bLag, bTardy, elapsed, waiting, late, cost;
  };
  const Case cases[] = {
      // B waits for its slot: the step runs to the slot start.
      {600, 660, false, 600, 12, 38, 0, 540, 408, 0, 21},
      // B arrives 42 minutes late: it starts on arrival, each late minute costs 45.
      {480, 520, false, 562, 12, 0, 42, 540, 408, 42, 21 + 45 * 42},
      // Final timing starts it at its slot end; the travel that fits is below the minimum.
      {480, 520, true, 520, 5, 0, 42, 540, 450, 42, 21 + 45 * 42},
      // The end depot is reached 30 minutes late: it stays at 17:00 and the lateness counts.
      {1000, 1020, false, 1000, 12, 438, 0, 570, 438, 30, 21 + 45 * 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bSlotEnd) + (c.final ? " final" : ""));
    auto a = At("1", 3, 4, 600, 480, 720, 60), b = At("2", 3, 10, 700, c.bSlotStart, c.bSlotEnd);
    auto fsr = RouteOf({a, b});
    Optimizer opt = MakeOptimizer();
    const RouteTimes t = opt.ComputeTimes(*fsr, c.final, false);
    EXPECT_EQ(a->StartMin(), 490);
    EXPECT_EQ(a->TravelMin(), 10);
    EXPECT_EQ(b->StartMin(), c.bStart);
    EXPECT_EQ(b->TravelMin(), c.bTravel);
    EXPECT_EQ(b->LastLagMin(), c.bLag);
    EXPECT_EQ(b->LastTardyMin(), c.bTardy);
    EXPECT_EQ(fsr->Last()->StartMin(), 1020);
    EXPECT_EQ(t.Elapsed, c.elapsed);
    EXPECT_FLOAT_EQ(t.Distance, 21);
    EXPECT_EQ(t.Waiting, c.waiting);
    EXPECT_EQ(t.Late, c.late);
    EXPECT_EQ(t.Cost, c.cost);
    // Keeping the times gives the same totals and moves nothing.
    a->Reschedule(a->SchedDate(), 600);
    EXPECT_EQ(opt.ComputeTimes(*fsr, c.final, true).Cost, c.cost);
    EXPECT_EQ(a->StartMin(), 600);
  }
}

TEST(OptimizerTimingTest, CompletedAndCancelledJobsArePassedOver) {
  struct Case {
    std::string status, sub;
  };
  for (const Case& c : {Case{"JC", ""}, Case{"XO", "ER"}, Case{"XO", ""}}) {
    SCOPED_TRACE(c.status + "-" + c.sub);
    auto a = At("1", 3, 4, 600), gone = At("2", 30, 40, 650, 480, 1020, 120, {{"SubStatus", c.sub}}),
         b = At("3", 6, 8, 700);
    gone->SetJOBSTATUS(c.status);
    auto fsr = RouteOf({a, gone, b});
    Optimizer opt = MakeOptimizer();
    const RouteTimes t = opt.ComputeTimes(*fsr, false, false);
    // B is timed from A: neither the distance nor the duration of the passed-over job counts.
    EXPECT_EQ(b->StartMin(), 490 + 30 + 10);
    EXPECT_EQ(gone->StartMin(), 650);
    EXPECT_FLOAT_EQ(t.Distance, 5 + 5 + 10);
  }
}

TEST(OptimizerSearchTest, ReordersTheRouteAndListsWhatMovedAsItWas) {
  // Built far, near, middle; the cheapest order runs outwards to the end depot at (12, 0).
  auto far = At("1", 10, 0, 500), nearer = At("2", 1, 0, 600), mid = At("3", 5, 0, 700);
  auto fsr = RouteOf({far, nearer, mid}, 12);
  Optimizer opt = MakeOptimizer();
  int raised = 0;
  const Connection counting = opt.Optimizing.Connect([&](bool&, int32_t&) { ++raised; });
  std::vector<std::shared_ptr<Workorder>> changed;
  bool ok = false;
  opt.FullOptimize(*fsr, false, changed, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Chain(*fsr), "DPT@480 J2@485 J3@523 J1@563 DPT@1020 | DPT J2 J3 J1 DPT");
  // Copies as they were, in the order the route held before.
  ASSERT_EQ(changed.size(), 3u);
  const std::vector<std::pair<std::string, int32_t>> listed = {{"1", 500}, {"2", 600}, {"3", 700}};
  for (size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(changed[i]->UniqueID(), listed[i].first);
    EXPECT_EQ(changed[i]->StartMin(), listed[i].second);
    EXPECT_NE(changed[i], far);
    EXPECT_NE(changed[i], nearer);
    EXPECT_NE(changed[i], mid);
  }
  // Run again, nothing is cheaper: the order stays and nothing is listed.
  opt.FullOptimize(*fsr, false, changed, ok);
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(Chain(*fsr), "DPT@480 J2@485 J3@523 J1@563 DPT@1020 | DPT J2 J3 J1 DPT");
}

TEST(OptimizerSearchTest, EqualCostsKeepTheOrderAndADepotOnlyRouteListsNothing) {
  // Both orders at one place: every move costs the same and is undone.
  auto a = At("1", 4, 3, 500), b = At("2", 4, 3, 600);
  auto fsr = RouteOf({a, b});
  Optimizer opt = MakeOptimizer();
  std::vector<std::shared_ptr<Workorder>> changed;
  bool ok = false;
  opt.FullOptimize(*fsr, false, changed, ok);
  EXPECT_EQ(Chain(*fsr), "DPT@480 J1@490 J2@525 DPT@1020 | DPT J1 J2 DPT");
  auto empty = RouteOf({});
  opt.FullOptimize(*empty, false, changed, ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(changed.empty());
  EXPECT_EQ(Chain(*empty), "DPT@480 DPT@1020 | DPT DPT");
}

TEST(OptimizerSearchTest, FixedOrdersAndTheActiveJobStay) {
  struct Case {
    std::string code, time;
    int32_t activeStart, firstMovable;
  };
  const Case cases[] = {
      // Working on it since 10:00 for 30 minutes: the day goes on from 10:30.
      {"IP", "10:00", 600, 630 + 10},
      // On his way since 09:00 with a travel of 20 minutes (set by the timing before).
      {"EN", "09:00", 560, 590 + 10},
      // On his way at 23:50: 1450 is past the day, the order keeps its start.
      {"EN", "23:50", 700, 730 + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code + " " + c.time);
    auto active = At("1", 0, 10, 700), fixed = At("2", 9, 9, 900, 480, 1020, 30, {{"ActStartDateTime", "900"}}),
         movable = At("3", 3, 4, 800);
    fixed->SetJOBSTATUS("CP");
    active->SetTravelMin(20);
    auto fsr = RouteOf({active, movable, fixed});
    auto status = std::make_shared<UserStatus>();
    status->SetStatusCode(c.code);
    status->SetStartTime(c.time);
    status->SetReference("S1-WO-1");
    fsr->UserStatuses()->Add(status);
    ASSERT_EQ(fixed->Scheduling(), 1);
    Optimizer opt = MakeOptimizer();
    std::vector<std::shared_ptr<Workorder>> changed;
    bool ok = false;
    opt.FullOptimize(*fsr, false, changed, ok);
    EXPECT_EQ(active->StartMin(), c.activeStart);
    EXPECT_EQ(fixed->StartMin(), 900);
    EXPECT_EQ(movable->StartMin(), c.firstMovable);
    EXPECT_EQ(fsr->Count(), 5);
    // The live active job first, then the copy of the movable order; the fixed one never.
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0], active);
    EXPECT_EQ(changed[1]->UniqueID(), "3");
    EXPECT_EQ(changed[1]->StartMin(), 800);
  }
}

// The host says an order is in progress while the technician's statuses name none: he is at
// it all the same. It keeps its start, is not listed, and the day goes on after the one that
// ends last; with the past-time rule's minute before that end too.
TEST(OptimizerSearchTest, AnOrderInProgressByItsOwnStatusStays) {
  struct Case {
    int32_t handlerMinute;  // 0: the handler leaves the start depot
    std::vector<int32_t> inProgress;  // starts of the orders in progress, 45 minutes each
    int32_t firstMovable;
  };
  const Case cases[] = {
      {0, {590}, 635 + 10},
      {630, {590}, 635 + 10},
      {660, {590}, 660 + 10},  // ended before the minute: the minute holds
      {0, {590, 700}, 745 + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.handlerMinute << " " << c.inProgress.size());
    std::vector<std::shared_ptr<Workorder>> orders, busy;
    for (size_t i = 0; i < c.inProgress.size(); ++i) {
      auto order = At(std::to_string(10 + i), 0, 10, c.inProgress[i], 480, 1020, 45);
      order->SetJOBSTATUS("IP");
      ASSERT_EQ(order->Scheduling(), 0);
      busy.push_back(order);
      orders.push_back(order);
    }
    auto movable = At("3", 3, 4, 900);
    orders.push_back(movable);
    auto fsr = RouteOf(orders);
    Optimizer opt = MakeOptimizer();
    const Connection late = opt.Optimizing.Connect([&](bool& restrict, int32_t& minute) {
      if (c.handlerMinute != 0) restrict = true, minute = c.handlerMinute;
    });
    std::vector<std::shared_ptr<Workorder>> changed;
    bool ok = false;
    opt.FullOptimize(*fsr, false, changed, ok);
    for (size_t i = 0; i < busy.size(); ++i) EXPECT_EQ(busy[i]->StartMin(), c.inProgress[i]);
    EXPECT_EQ(movable->StartMin(), c.firstMovable);
    EXPECT_EQ(fsr->Count(), static_cast<int32_t>(orders.size()) + 2);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0]->UniqueID(), "3");
  }
}

TEST(OptimizerSearchTest, TheHandlersMinuteMovesTheStartDepotForTheSearchOnly) {
  auto a = At("1", 3, 4, 600);
  auto fsr = RouteOf({a});
  Optimizer opt = MakeOptimizer();
  const Connection late = opt.Optimizing.Connect([](bool& restrict, int32_t& minute) { restrict = true, minute = 660; });
  std::vector<std::shared_ptr<Workorder>> changed;
  bool ok = false;
  opt.FullOptimize(*fsr, false, changed, ok);
  EXPECT_EQ(a->StartMin(), 670);
  EXPECT_EQ(fsr->First()->StartMin(), 480);
}

TEST(OptimizerSearchTest, AFailureInsidePutsTheRouteBackAsItWas) {
  struct Case {
    const char* name;
    int32_t mph;
    double farX, thirdX;
    std::string thirdID, fixedStatus;
    bool failInHandler;
    int32_t number;
  };
  const Case cases[] = {
      // A zero speed is refused before the search starts.
      {"speed 0", 0, 9, 5, "3", "AS", false, err::InvalidPropertyValue},
      // Only a move that puts the two far orders side by side measures more than 32767 miles.
      {"distance past 16 bits", 30, -20000, 20000, "3", "AS", false, err::Overflow},
      {"duplicate copied order", 30, 9, 5, "1", "AS", false, err::KeyAlreadyAssociated},
      // The first of the two is out of the route when the second fails.
      {"duplicate fixed order", 30, 9, 5, "2", "JC", false, err::KeyAlreadyAssociated},
      {"failing handler", 30, 9, 5, "3", "AS", true, err::InvalidProcedureCall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto far = At("1", c.farX, 0, 500), nearer = At("2", 1, 0, 600), third = At(c.thirdID, c.thirdX, 0, 700);
    nearer->SetJOBSTATUS(c.fixedStatus);
    third->SetJOBSTATUS(c.fixedStatus);
    auto fsr = RouteOf({far, nearer, third}, 12);
    auto brk = std::make_shared<Break>();
    brk->InitBreak(DateSerial(2025, 3, 18), "12:00", 60, 30);
    fsr->InsertTime(brk, 720);
    Optimizer opt = MakeOptimizer();
    Connection failing;
    if (c.failInHandler) failing = opt.Optimizing.Connect([](bool&, int32_t&) { Raise(err::InvalidProcedureCall); });
    const std::string before = Chain(*fsr);
    std::vector<std::shared_ptr<Workorder>> changed;
    bool ok = false;
    try {
      opt.SetMPH(c.mph);
      opt.FullOptimize(*fsr, false, changed, ok);
      ADD_FAILURE() << "no failure";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), c.number);
    }
    EXPECT_FALSE(ok);
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(Chain(*fsr), before);
  }
}

// A technician whose route fails at one of its changes: the Nth placing of an entity by its
// time, or bringing the breaks to the front (failAt 0: never).
class FailingRoute : public FSR {
 public:
  void FailAt(int n) {
    failAt_ = n;
    calls_ = 0;
  }
  void InsertTime(const RouteEntityRef& e, int32_t time) override {
    Step();
    FSR::InsertTime(e, time);
  }
  void SortBreaksToFront() override {
    Step();
    FSR::SortBreaksToFront();
  }

 private:
  int failAt_ = 0, calls_ = 0;
  void Step() {
    if (++calls_ == failAt_) Raise(err::InvalidProcedureCall);
  }
};

TEST(OptimizerSearchTest, CheckBreaksPutsTheRouteBackWhenAStepFails) {
  // Two breaks overlapping the orders: the first is placed anew before the second's placing
  // fails; the last failure comes after both are placed.
  for (int failAt : {1, 2, 3}) {
    SCOPED_TRACE(failAt);
    auto fsr = std::make_shared<FailingRoute>();
    fsr->InitFSR(1, "amara", "Amara", "Okafor", "PVN", "08:00", "17:00", "2025-03-18", "", "", "", "", "", "", "",
                 "", "", 41.5f, -70.5f, "", "", "");
    BuildRoute(*fsr, {At("1", 1, 0, 660, 480, 1020, 90), At("2", 2, 0, 780, 480, 1020, 60)});
    for (const char* planned : {"12:00", "15:00"}) {
      auto brk = std::make_shared<Break>();
      brk->InitBreak(DateSerial(2025, 3, 18), planned, 60, 30);
      fsr->InsertTime(brk, brk->OrigStart() == 720 ? 700 : 790);
    }
    const std::string before = Chain(*fsr);
    fsr->FailAt(failAt);
    Optimizer opt = MakeOptimizer();
    bool flag = false;
    try {
      opt.CheckBreaks(*fsr, flag);
      ADD_FAILURE() << "no failure";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), err::InvalidProcedureCall);
    }
    EXPECT_EQ(Chain(*fsr), before);
  }
}

}  // namespace
}  // namespace qor::stavelin::test
