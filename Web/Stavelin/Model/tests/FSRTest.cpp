#include <gtest/gtest.h>

#include <algorithm>
#include <new>

#include <string>
#include <utility>
#include <vector>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/tests/ContextTesting.h"
#include "Web/ControlKit/tests/TranslateTesting.h"
#include "Web/Stavelin/Model/Break.h"
#include "Web/Stavelin/Model/Depot.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/UserStatuses.h"
#include "Web/Stavelin/Model/tests/ModelTesting.h"
#include "testing/QorTesting.h"

namespace qor::stavelin::test {
using kit::test::MakeTranslate;
using kit::test::TranslationDocument;
namespace {

using Texts = std::vector<std::string>;

// A technician loaded from row `index` of the sample users (start and end depot only), after
// `edit` has changed that row.
template <class Edit>
std::shared_ptr<FSR> SampleUser(int32_t index, Edit edit) {
  auto users = LoadTable("users.xml");
  auto row = users->Row(index);
  edit(*row);
  auto fsr = std::make_shared<FSR>();
  fsr->InitFSRFromWebData(row, nullptr);
  return fsr;
}
std::shared_ptr<FSR> SampleUser(int32_t index) { return SampleUser(index, [](QorWebRow&) {}); }


// An order of the sample orders starting at a minute.
std::shared_ptr<Workorder> OrderAt(int32_t row, const char* start) {
  return SampleOrder(row, [&](QorWebRow& r) { Set(r, "EstSTDateTime", start); });
}

// Checks both lists' links against their ends, forwards and backwards.
void ExpectConsistent(const IRoute& route) {
  RouteEntityRef prev;
  int count = 0;
  for (RouteEntityRef e = route.First(); e; e = e->RouteNext(), ++count) {
    EXPECT_EQ(e->RoutePrev(), prev);
    prev = e;
  }
  EXPECT_EQ(prev, route.Last());
  EXPECT_EQ(count, route.Count());
  prev = nullptr;
  count = 0;
  for (RouteEntityRef e = route.SortFirst(); e; e = e->SortNext(), ++count) {
    EXPECT_EQ(e->SortPrev(), prev);
    prev = e;
  }
  EXPECT_EQ(prev, route.SortLast());
  EXPECT_EQ(count, route.SortCount());
}

using FSRTest = ModelTest;

TEST_F(FSRTest, LoadsTheTechnicianDataSet) {
  auto fsr = SampleTechnician();
  // The breaks and orders are inserted while the start depot is the route's last entity.
  EXPECT_EQ(Walk(*fsr), (Texts{"WO-0318-001", "WO-0318-002", "BRK@720", "WO-0318-003", "DPT@480", "DPT@1020"}));
  EXPECT_EQ(Walk(*fsr, true),
            (Texts{"DPT@480", "BRK@720", "WO-0318-001", "WO-0318-002", "WO-0318-003", "DPT@1020"}));
  ExpectConsistent(*fsr);
  EXPECT_EQ(fsr->UniqueID(), "10421");
  EXPECT_EQ(fsr->LoginID(), "aokafor");
  EXPECT_EQ(fsr->Role(), "INST");
  EXPECT_EQ(fsr->HHStatusCode(), 1);
  EXPECT_EQ(fsr->Latitude(), "41.5975");
  EXPECT_FLOAT_EQ(fsr->LastLatitude(), 41.6032f);
  EXPECT_EQ(fsr->StartMin(), 480);
  EXPECT_EQ(fsr->StopMin(), 1020);
  EXPECT_EQ(fsr->SchedDate(), DateSerial(2025, 3, 18));
  EXPECT_EQ(fsr->WOCount(), 3);
  EXPECT_TRUE(fsr->WOExists("558202"));
  EXPECT_EQ(fsr->Exipration(), "2025-12-31");

  auto startDepot = fsr->GetRouteEntity(4);
  EXPECT_EQ(startDepot->EntityID(), reDepot);
  EXPECT_EQ(startDepot->LongDesc(), "Starting Depot for user aokafor (Amara Okafor)");
  EXPECT_EQ(fsr->Last()->LongDesc(), "Ending Depot for user aokafor (Amara Okafor)");
  EXPECT_TRUE(startDepot->HasLocation());
  EXPECT_DOUBLE_EQ(startDepot->Latitude(), 41.5975);
  EXPECT_EQ(fsr->GetRouteEntity(6), nullptr);

  auto brk = std::static_pointer_cast<Break>(fsr->GetRouteEntity(2));
  EXPECT_EQ(brk->SlotStart(), 705);
  EXPECT_EQ(brk->SlotEnd(), 735);
  auto order = std::static_pointer_cast<Workorder>(fsr->First());
  EXPECT_EQ(order->FSRLoginID(), "aokafor");
  EXPECT_EQ(order->TipGenerator(), std::static_pointer_cast<Workorder>(fsr->GetRouteEntity(1))->TipGenerator());
}

TEST_F(FSRTest, ARowGivesTheTwoDepotsAndOrdersLandBetweenThem) {
  auto fsr = SampleUser(2);
  EXPECT_EQ(Walk(*fsr), (Texts{"DPT@480", "DPT@1020"}));
  EXPECT_EQ(fsr->GetRouteEntity(0)->EntityID(), reDepot);
  EXPECT_EQ(fsr->GetRouteEntity(fsr->Count()), nullptr);
  fsr->InsertTime(OrderAt(4, "525"), 600);
  fsr->InsertTime(OrderAt(5, "600"), 600);  // the same minute: after the first
  fsr->InsertTime(OrderAt(2, "540"), 540);
  fsr->InsertTime(OrderAt(3, "1200"), 1200);  // later than everything: before the end depot
  EXPECT_EQ(Walk(*fsr), (Texts{"DPT@480", "WO-0318-002", "WO-0318-004", "WO-0318-005", "WO-0318-003", "DPT@1020"}));
  EXPECT_EQ(fsr->GetRouteEntity(2)->StartMin(), 600);  // the insertion sets the start
  EXPECT_EQ(std::static_pointer_cast<Workorder>(fsr->GetRouteEntity(1))->FSRLoginID(), "treyes");
  ExpectConsistent(*fsr);
}

TEST_F(FSRTest, ThePoolTakesEveryOrderAtTheFront) {
  FSR pool;
  pool.InitRoute(0, 1440, DateSerial(2025, 3, 18));
  auto a = OrderAt(8, "720");
  pool.InsertTime(a, 720);
  pool.InsertTime(OrderAt(9, "100"), 1020);
  pool.InsertTime(OrderAt(10, "1300"), 1300);
  EXPECT_EQ(Walk(pool), (Texts{"WO-0318-010", "WO-0318-009", "WO-0318-008"}));
  EXPECT_EQ(a->FSRLoginID(), "");  // the pool assigns nobody
  ExpectConsistent(pool);
}

// An order put back in the pool goes to the place it had in each list, which in the pool run
// opposite ways; a place that is not on a list leaves that list alone, and nothing else of the
// order changes.
TEST_F(FSRTest, AnEntityMovesBeforeAnotherInEachListOnItsOwn) {
  struct Case {
    int moved, before;  // orders 0 to 3 as inserted; -1 for nullptr (the end), 4 for an order of no list
    Texts route, sorted;
  };
  const Case cases[] = {
      {3, 0, {"WO-0318-009", "WO-0318-008", "WO-0318-010", "WO-0318-007"},
       {"WO-0318-010", "WO-0318-007", "WO-0318-008", "WO-0318-009"}},
      {0, 3, {"WO-0318-007", "WO-0318-010", "WO-0318-009", "WO-0318-008"},
       {"WO-0318-008", "WO-0318-009", "WO-0318-007", "WO-0318-010"}},
      {3, -1, {"WO-0318-009", "WO-0318-008", "WO-0318-007", "WO-0318-010"},
       {"WO-0318-007", "WO-0318-008", "WO-0318-009", "WO-0318-010"}},
      {1, 2, {"WO-0318-010", "WO-0318-008", "WO-0318-009", "WO-0318-007"},
       {"WO-0318-007", "WO-0318-008", "WO-0318-009", "WO-0318-010"}},
      {2, 4, {"WO-0318-010", "WO-0318-009", "WO-0318-008", "WO-0318-007"},
       {"WO-0318-007", "WO-0318-008", "WO-0318-009", "WO-0318-010"}},
      {4, 0, {"WO-0318-010", "WO-0318-009", "WO-0318-008", "WO-0318-007"},
       {"WO-0318-007", "WO-0318-008", "WO-0318-009", "WO-0318-010"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.moved << " before " << c.before);
    FSR pool;
    pool.InitRoute(0, 1440, DateSerial(2025, 3, 18));
    std::vector<RouteEntityRef> o;
    for (int32_t row = 7; row <= 10; ++row) pool.InsertTime(o.emplace_back(OrderAt(row, "600")), 0);
    o.push_back(OrderAt(2, "600"));
    const RouteEntityRef& moved = o[static_cast<size_t>(c.moved)];
    const RouteEntityRef before = c.before < 0 ? nullptr : o[static_cast<size_t>(c.before)];
    const int32_t start = moved->StartMin();
    const std::string login = std::static_pointer_cast<Workorder>(moved)->FSRLoginID();
    pool.MoveBefore(moved, before);
    pool.SortMoveBefore(moved, before);
    EXPECT_EQ(Walk(pool), c.route);
    EXPECT_EQ(Walk(pool, true), c.sorted);
    EXPECT_EQ(moved->StartMin(), start);
    EXPECT_EQ(std::static_pointer_cast<Workorder>(moved)->FSRLoginID(), login);
    EXPECT_EQ(pool.WOCount(), 4);
    ExpectConsistent(pool);
  }
}

TEST_F(FSRTest, InsertBeforeAndAfterOnAnEmptyRoute) {
  FSR route;
  auto a = OrderAt(2, "600");
  route.InsertBefore(a, nullptr);
  EXPECT_EQ(route.First(), a);
  EXPECT_EQ(route.Last(), a);
  auto b = OrderAt(3, "700");
  route.InsertAfter(b, a);
  auto c = OrderAt(4, "650");
  route.InsertAfter(c, a);
  EXPECT_EQ(Walk(route), (Texts{"WO-0318-002", "WO-0318-004", "WO-0318-003"}));
  EXPECT_EQ(Walk(route, true), (Texts{"WO-0318-002", "WO-0318-003", "WO-0318-004"}));
  ExpectConsistent(route);
  EXPECT_EQ(qor::test::ErrorOf([&] { route.InsertBefore(OrderAt(5, "1"), nullptr); }), err::ObjectVariableNotSet);
}

TEST_F(FSRTest, RemoveRelinksBothListsAndTheIndex) {
  auto fsr = SampleTechnician();
  std::vector<std::string> removed;
  fsr->WORemoved.Connect([&](const std::shared_ptr<Workorder>& w) { removed.push_back(w->UniqueID()); });
  auto first = fsr->First();
  auto second = first->RouteNext();
  fsr->Remove(first);
  EXPECT_EQ(fsr->First(), second);
  EXPECT_EQ(second->RoutePrev(), nullptr);
  EXPECT_EQ(first->RouteNext(), second);  // its own links keep their values
  EXPECT_FALSE(fsr->WOExists("558201"));
  EXPECT_EQ(std::static_pointer_cast<Workorder>(first)->FSRLoginID(), "");
  fsr->Remove(first);
  EXPECT_EQ(removed, (Texts{"558201"}));
  EXPECT_TRUE(fsr->WORemove("558203"));
  EXPECT_FALSE(fsr->WORemove("558203"));
  EXPECT_EQ(Walk(*fsr), (Texts{"WO-0318-002", "BRK@720", "DPT@480", "DPT@1020"}));
  EXPECT_EQ(Walk(*fsr, true), (Texts{"DPT@480", "BRK@720", "WO-0318-002", "DPT@1020"}));
  ExpectConsistent(*fsr);
  FSR single;
  auto only = OrderAt(2, "600");
  single.InsertTime(only, 600);
  single.Remove(only);
  EXPECT_EQ(single.First(), nullptr);
  EXPECT_EQ(single.Last(), nullptr);
  EXPECT_EQ(single.SortFirst(), nullptr);
  EXPECT_EQ(single.Count(), 0);
}

TEST_F(FSRTest, SortListOperations) {
  auto fsr = SampleTechnician();
  auto sortFirst = fsr->SortFirst();
  auto sortLast = fsr->SortLast();
  fsr->SortToFront(sortFirst);
  fsr->SortToBack(sortLast);
  EXPECT_EQ(Walk(*fsr, true), (Texts{"DPT@480", "BRK@720", "WO-0318-001", "WO-0318-002", "WO-0318-003", "DPT@1020"}));
  fsr->SortToBack(sortFirst);
  fsr->SortToFront(fsr->First());
  EXPECT_EQ(Walk(*fsr, true), (Texts{"WO-0318-001", "BRK@720", "WO-0318-002", "WO-0318-003", "DPT@1020", "DPT@480"}));
  ExpectConsistent(*fsr);
  fsr->SortInitialize();
  EXPECT_EQ(Walk(*fsr, true), Walk(*fsr));
  fsr->SortRemove(fsr->First());
  fsr->SortRemove(fsr->First());  // not there any more: nothing happens
  EXPECT_EQ(fsr->SortCount(), 5);
  EXPECT_EQ(fsr->GetSortEntity(0), fsr->First()->RouteNext());
  // Adding an entity that is already listed moves it to the end instead of looping the list.
  fsr->SortAdd(fsr->SortFirst());
  EXPECT_EQ(fsr->SortCount(), 5);
  ExpectConsistent(*fsr);
  fsr->SortClear();
  EXPECT_EQ(fsr->SortCount(), 0);
  for (RouteEntityRef e = fsr->First(); e; e = e->RouteNext()) {
    EXPECT_EQ(e->SortNext(), nullptr);
    EXPECT_EQ(e->SortPrev(), nullptr);
  }
}

TEST_F(FSRTest, EntitiesGoWithTheRouteWhateverTheOrderOfItsLists) {
  // The data set's sort list runs in another order than its route list; the entities must not
  // keep each other alive once the technician and its lists are gone.
  std::weak_ptr<IRouteEntity> first;
  std::weak_ptr<IRouteEntity> sortOnly;
  {
    auto fsr = SampleTechnician();
    first = fsr->First();
    auto extra = OrderAt(9, "100");
    fsr->SortAdd(extra);  // on the sort list only: the route keeps it too
    sortOnly = extra;
    extra.reset();
    EXPECT_FALSE(sortOnly.expired());
    EXPECT_EQ(fsr->SortCount(), 7);
  }
  EXPECT_TRUE(first.expired());
  EXPECT_TRUE(sortOnly.expired());
}

TEST_F(FSRTest, AnEntityOutlivingItsRouteIsHeldByTheNextRouteItJoins) {
  // The next technician may be made where the last one lay, and a route may be moved: a route
  // that is gone must leave no claim on the entities it held.
  std::shared_ptr<IRouteEntity> order = OrderAt(9, "100");
  const std::weak_ptr<IRouteEntity> watched = order;
  alignas(FSR) unsigned char storage[sizeof(FSR)];
  auto* first = new (storage) FSR();
  first->InsertTime(order, 100);
  first->Remove(order);
  first->InsertTime(order, 100);
  first->~FSR();
  auto* next = new (storage) FSR();
  next->InsertTime(OrderAt(9, "50"), 50);
  next->InsertTime(order, 100);
  next->InsertTime(OrderAt(9, "200"), 200);  // neither end of either list is the order now
  order.reset();
  EXPECT_FALSE(watched.expired());
  EXPECT_EQ(next->Count(), 3);
  // A route moved elsewhere holds what the old one held; the old one lets go of nothing.
  FSR moved = std::move(*next);
  next->~FSR();
  EXPECT_FALSE(watched.expired());
  moved.Remove(watched.lock());
  EXPECT_TRUE(watched.expired());
}

TEST_F(FSRTest, CanInsertCountsTravelAndPassesFixedOrders) {
  FSR route;
  route.InitRoute(480, 1020, DateSerial(2025, 3, 18));
  route.InsertTime(SampleOrder(2, [](QorWebRow& r) {
                     Set(r, "EstTravelDuration", "30");
                     Set(r, "EstJobDuration", "60");
                   }),
                   540);
  auto probe = SampleOrder(3, [](QorWebRow& r) { Set(r, "EstJobDuration", "60"); });
  EXPECT_FALSE(route.CanInsert(probe, 480, 60));  // ends inside the travel before 540
  EXPECT_TRUE(route.CanInsert(probe, 450, 60));
  EXPECT_FALSE(route.CanInsert(probe, 570, 0));  // its own 60 minutes start inside the job
  EXPECT_TRUE(route.CanInsert(probe, 600, 0));
  EXPECT_FALSE(route.CanInsert(probe, 500, 200));  // covers the job

  FSR later;
  later.InsertTime(SampleOrder(2, [](QorWebRow& r) {
                     Set(r, "EstTravelDuration", "30");
                     Set(r, "EstJobDuration", "60");
                   }),
                   570);
  EXPECT_TRUE(later.CanInsert(probe, 480, 60));  // 480..540 meets es = 540

  // A zero-length entity at 480: spanning it strictly conflicts, starting on it does not.
  FSR depots;
  auto depot = std::make_shared<Depot>();
  depot->InitRouteEntity(Date{}, 0, 0, 0, 480, 0, 1, 1);
  depots.InsertTime(depot, 480);
  EXPECT_FALSE(depots.CanInsert(probe, 470, 30));
  EXPECT_TRUE(depots.CanInsert(probe, 480, 30));

  // A fixed order takes no room.
  FSR fixed;
  fixed.InsertTime(SampleOrder(2, [](QorWebRow& r) { Set(r, "JobStatus", "JC"); }), 540);
  EXPECT_TRUE(fixed.CanInsert(probe, 540, 60));
}

TEST_F(FSRTest, RouteJeopardyLeavesOutTheOrderAtWork) {
  auto fsr = SampleUser(2);
  auto late = SampleOrder(4);  // slot end 720
  fsr->InsertTime(late, 600);
  fsr->InsertTime(SampleOrder(5, [](QorWebRow& r) { Set(r, "SubStatus", "CF"); }), 800);
  EXPECT_EQ(fsr->GetRouteJeopardy(730, 30, 0), 2);
  EXPECT_EQ(fsr->GetRouteJeopardy(700, 30, 0), 1);
  auto status = std::make_shared<UserStatus>();
  status->SetStatusCode("IP");
  status->SetReference("VCN-WO-0318-004");
  fsr->UserStatuses()->Add(status);
  EXPECT_EQ(fsr->GetRouteJeopardy(730, 30, 0), 0);
  EXPECT_EQ(fsr->GetRouteJeopardy(730, 30, 1), 2);  // the exception holds for start compliance only
  // Proactive: the order at work and unassigned orders count nothing.
  late->SetStartMin(0);
  EXPECT_EQ(fsr->GetProactiveJeopardy(0), 0);
  auto estimateLate = SampleOrder(2, [](QorWebRow& r) { Set(r, "EstSTDateTime", "800"); });
  fsr->InsertTime(estimateLate, 800);
  EXPECT_EQ(fsr->GetProactiveJeopardy(0), 3);
  auto unassigned = SampleOrder(9, [](QorWebRow& r) { Set(r, "EstSTDateTime", "1300"); });
  FSR pool;
  pool.InsertTime(unassigned, 1300);
  EXPECT_EQ(pool.GetProactiveJeopardy(1), 0);
  // Depots and breaks alone are never in jeopardy.
  auto empty = SampleUser(2);
  EXPECT_EQ(empty->GetRouteJeopardy(1439, 30, 1), 0);
}

TEST_F(FSRTest, OrderAtWorkMatchesItsWholeReference) {
  // SMSID "VCN", WorkOrderID "WO-0318-004": only the exact joined text counts.
  const std::vector<std::pair<Texts, bool>> cases = {
      {{"VCN-WO-0318-004"}, true},  {{"other", "VCN-WO-0318-004"}, true}, {{"VCNWWO-0318-004"}, false},
      {{"VCN-WO-0318-00"}, false},  {{"VCN-WO-0318-0044"}, false},        {{"VC-NWO-0318-004"}, false},
      {{"XCN-WO-0318-004"}, false}, {{"VCN-WO-0318-005"}, false},         {{}, false}};
  for (const bool table : {false, true}) {
    for (const auto& [references, expected] : cases) {
      SCOPED_TRACE((references.empty() ? std::string("none") : references.back()) + (table ? " table" : ""));
      auto wo = SampleOrder(4);
      if (table) wo->WORow();
      EXPECT_EQ(wo->ReferenceIn(references), expected);
    }
  }
  // A status written after loading is what StatusIs compares.
  auto wo = SampleOrder(4);
  EXPECT_TRUE(wo->StatusIs(wo->JOBSTATUS()));
  wo->SetJOBSTATUS("UN");
  EXPECT_TRUE(wo->StatusIs("UN"));
  EXPECT_FALSE(wo->StatusIs("U"));
  wo->WORow()->SetField(Variant("JobStatus"), "AS");
  EXPECT_TRUE(wo->StatusIs("AS"));
}

TEST_F(FSRTest, RouteJeopardyFollowsTheClockBetweenCalls) {
  auto fsr = SampleUser(2);
  auto late = SampleOrder(4);  // slot end 720, on the pinned day
  fsr->InsertTime(late, 600);
  EXPECT_EQ(fsr->GetRouteJeopardy(730, 30, 0), 2);
  EXPECT_EQ(late->GetJeopardy(730, 30, 0), 2);
  Clock::SetNow(Date{DateSerial(2025, 3, 19).serial + 1.0 / 24});  // the next day: the order is past
  EXPECT_EQ(fsr->GetRouteJeopardy(730, 30, 0), 0);
  EXPECT_EQ(late->GetJeopardy(730, 30, 0), 0);
  Clock::SetNow(Date{DateSerial(2025, 3, 18).serial + 23.0 / 24});
  EXPECT_EQ(fsr->GetRouteJeopardy(730, 30, 0), 2);
  EXPECT_EQ(late->GetJeopardy(730, 30, 0), 2);
}

TEST_F(FSRTest, ExportAndLoadBack) {
  auto fsr = SampleTechnician();
  auto withoutBreaks = fsr->ExportFSR(true);
  EXPECT_EQ(withoutBreaks->Count(), 2);
  EXPECT_EQ(withoutBreaks->Table(Variant("FSR"))->Count(), 1);
  EXPECT_EQ(withoutBreaks->Table(Variant("WorkOrder"))->Count(), 3);
  EXPECT_FALSE(withoutBreaks->Exists("Break"));
  auto all = fsr->ExportFSR(false);
  EXPECT_EQ(all->Table(Variant(2))->Name(), "WorkOrder");
  EXPECT_EQ(all->Table(Variant("Break"))->Count(), 1);
  auto head = all->Table(Variant("FSR"));
  EXPECT_EQ(head->RawHead().substr(0, 49), "UserUID,LoginID,FirstName,LastName,BUID,BUIDDesc,");
  EXPECT_EQ(head->Row(1)->Field(Variant("ScheduleDate")), "3/18/2025");
  EXPECT_EQ(head->Row(1)->Field(Variant("Latitude")), "41.5975");
  EXPECT_EQ(all->Table(Variant("WorkOrder"))->Row(3)->Field(Variant("WorkOrderUID")), "558203");

  FSR back;
  back.InitFSRFromWebData(all, nullptr);
  EXPECT_EQ(Walk(back), Walk(*fsr));
  EXPECT_EQ(back.Role(), "INST");
  EXPECT_EQ(back.Latitude(), fsr->Latitude());
  EXPECT_EQ(back.StartMin(), 480);
  EXPECT_EQ(back.SchedDate(), fsr->SchedDate());
}

TEST_F(FSRTest, LoadingAgainReplacesTheRoute) {
  auto fsr = SampleTechnician();
  auto old = fsr->First();
  fsr->InitFSRFromWebData(LoadTable("users.xml"), nullptr);
  EXPECT_EQ(Walk(*fsr), (Texts{"DPT@480", "DPT@1020"}));
  EXPECT_FALSE(fsr->Exists(old));
  EXPECT_FALSE(fsr->WOExists("558201"));
}

TEST_F(FSRTest, FieldRulesOfTheLoad) {
  auto fsr = SampleUser(3, [](QorWebRow& r) {
    Set(r, "Latitude", "north");
    Set(r, "LastLatitude", "x41");
    Set(r, "ShiftStartDateTime", "480.5");
    Set(r, "ShiftStopDateTime", "481.5");
    Set(r, "HHStatusCode", "ok");
    Set(r, "BUIDDesc", "");
  });
  EXPECT_EQ(fsr->Latitude(), "0");  // not a number: the field keeps its value
  EXPECT_FLOAT_EQ(fsr->LastLatitude(), 0);
  EXPECT_EQ(fsr->StartMin(), 480);
  EXPECT_EQ(fsr->StopMin(), 482);
  EXPECT_EQ(fsr->HHStatusCode(), 0);
  EXPECT_EQ(fsr->BUIDDesc(), "PVS");
  EXPECT_EQ(fsr->ExportFSR(true)->Table(Variant("FSR"))->Row(1)->Field(Variant("BUIDDesc")), "");
  EXPECT_TRUE(reports.empty());

  // Without track columns the load goes on and leaves both texts.
  fsr->InitFSRFromWebData(LoadTable("user-without-tracks.xml"), nullptr);
  EXPECT_EQ(fsr->LoginID(), "aokafor");
  EXPECT_EQ(fsr->GISTrack(), "07:30~41.5702~-70.4418");
  EXPECT_EQ(fsr->Count(), 2);
  EXPECT_TRUE(reports.empty());
}

TEST_F(FSRTest, TheLoadReadsEachFieldAsTheRowGivesIt) {
  // The fields are read by their places in the row's column set: heads in other orders, short
  // rows, added columns and a set changed after the row was handed out must read as Field does.
  const std::string head = LoadTable("users.xml")->RawHead();
  const std::string row1 = LoadTable("users.xml")->Row(1)->RawText();
  const std::vector<std::string> names = Split(head, ","), fields = Split(row1, ",");
  const std::string reversedHead = Join(std::vector<std::string>(names.rbegin(), names.rend()), ",");
  const std::string reversedRow = Join(std::vector<std::string>(fields.rbegin(), fields.rend()), ",");
  // The numbers and the date first, then a row that ends after 20 fields.
  std::vector<std::string> frontNames, frontFields;
  for (const bool front : {true, false}) {
    for (size_t i = 0; i < names.size(); ++i) {
      const bool number = names[i] == "UserUID" || names[i] == "ScheduleDate" || names[i].starts_with("Shift");
      if (number != front) continue;
      frontNames.push_back(names[i]);
      frontFields.push_back(fields[i]);
    }
  }
  frontFields.resize(20);
  const std::string frontHead = Join(frontNames, ","), shortRow = Join(frontFields, ",");
  auto table = [](const std::string& h, const std::string& r, bool autoCreate) {
    auto t = std::make_shared<QorWebTable>();
    t->LoadXMLString("<WebTable><Name>FSR</Name><Head>" + h + "</Head><Rows><Row>" + r + "</Row></Rows></WebTable>");
    t->SetAutoCreate(autoCreate);
    return t;
  };
  // Without TruckID, GISTrack and PhoneNumber; auto-create adds them.
  std::vector<std::string> lackingNames = names, lackingFields = fields;
  for (const char* gone : {"TruckID", "GISTrack", "PhoneNumber"}) {
    const auto pos = std::find(lackingNames.begin(), lackingNames.end(), gone) - lackingNames.begin();
    lackingNames.erase(lackingNames.begin() + pos);
    lackingFields.erase(lackingFields.begin() + pos);
  }
  const std::string lacking = Join(lackingNames, ","), lackingRow = Join(lackingFields, ",");
  struct Case {
    const char* what;
    std::shared_ptr<QorWebTable> table;
    bool addLater;
  };
  const Case cases[] = {
      {"the sample head", table(head, row1, false), false},
      {"the head reversed", table(reversedHead, reversedRow, false), false},
      {"a short row", table(frontHead, shortRow, false), false},
      {"columns added by the load", table(lacking, lackingRow, true), false},
      {"a column added after the row was handed out", table(head, row1, true), true},
  };
  const std::vector<std::pair<const char*, const std::string& (FSR::*)() const>> texts = {
      {"LoginID", &FSR::LoginID},         {"FirstName", &FSR::FirstName},     {"LastName", &FSR::LastName},
      {"BUID", &FSR::BUID},               {"ZIP", &FSR::ZIP},                 {"TZ", &FSR::TZI},
      {"ShiftRole", &FSR::Role},          {"Key1", &FSR::Key1},               {"Key2", &FSR::Key2},
      {"StatusHistory", &FSR::StatusHistory}, {"TruckID", &FSR::TruckID},     {"GPSUnitID", &FSR::GPSUnitID},
      {"PhoneNumber", &FSR::PhoneNumber}, {"Expiration", &FSR::Exipration},   {"GPSTrack", &FSR::GPSTrack},
      {"GISTrack", &FSR::GISTrack},       {"SkillList", &FSR::SkillList},     {"RoutingAreaList", &FSR::RoutingList},
      {"PrivilegeList", &FSR::PrivList}};
  for (const Case& c : cases) {
    auto row = c.table->Row(1);
    if (c.addLater) c.table->Row(1)->SetField(Variant("Extra"), "x");
    FSR fsr;
    fsr.InitFSRFromWebData(row, nullptr);
    auto read = c.table->Row(1);
    for (const auto& [name, get] : texts) EXPECT_EQ((fsr.*get)(), read->Field(Variant(name))) << c.what << ": " << name;
    EXPECT_EQ(fsr.UniqueID(), read->Field(Variant("UserUID"))) << c.what;
    EXPECT_EQ(fsr.Latitude(), read->Field(Variant("Latitude"), "0")) << c.what;
    EXPECT_EQ(fsr.StartMin(), CLng(Variant(read->Field(Variant("ShiftStartDateTime"), "0")))) << c.what;
    EXPECT_EQ(fsr.Count(), 2) << c.what;
    for (const char* added : {"TruckID", "GISTrack", "PhoneNumber"}) EXPECT_TRUE(c.table->Exists(added)) << c.what;
  }
  EXPECT_TRUE(reports.empty());
}

TEST_F(FSRTest, PositionsReadAsTheirTextsAndDepotsStandAtTheShownPosition) {
  // Plain decimals are read without the general scan where "." is the decimal point: every
  // text must read as IsNumeric and Val read it, and the depots stand at the position's text
  // read back, under either decimal point.
  const char* texts[] = {"41.5975", "-70.4310", "+1.5", "1.", ".5", "12", "-0", "0", "1e5", "1,5", " 4", "4 ", "north",
                         "", "-", ".", "1.2.3", "123456789012345", "1234567890123456", "0.000001234", "16777217",
                         "340282346638528859811704183484516925440", "1e39", "-1e-45", "3.4028234e38"};
  RegionalSettings comma = RegionalSettings::UnitedStates();
  comma.decimalSeparator = ",";
  comma.groupSeparator = ".";
  for (const RegionalSettings& profile : {RegionalSettings::UnitedStates(), comma}) {
    ScopedRegionalSettings pinned(profile);
    for (const char* text : texts) {
      float expected = 0;
      if (IsNumeric(Variant(std::string(text)))) expected = static_cast<float>(Val(text));
      const std::string shown = SingleToText(expected);
      const std::string what = std::string(text) + " with decimal point " + profile.decimalSeparator;
      if (shown.find('#') != std::string::npos) {
        // Too large for the position: its text reads as no number, and the load fails there.
        EXPECT_EQ(qor::test::ErrorOf([&] { SampleUser(1, [&](QorWebRow& r) { Set(r, "Latitude", text); }); }),
                  err::TypeMismatch) << what;
        continue;
      }
      auto fsr = SampleUser(1, [&](QorWebRow& r) { Set(r, "Latitude", text); });
      EXPECT_EQ(fsr->Latitude(), shown) << what;
      EXPECT_EQ(fsr->First()->Latitude(), CDbl(Variant(shown))) << what;
      EXPECT_EQ(fsr->Last()->Latitude(), CDbl(Variant(shown))) << what;
    }
  }
}

TEST_F(FSRTest, AUniqueIDThatIsNoNumberIsReportedAndEndsTheLoad) {
  auto fsr = SampleUser(1, [](QorWebRow& r) { Set(r, "UserUID", "U-1"); });
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].number, "13");
  EXPECT_EQ(reports[0].location, "RefreshAll");
  EXPECT_EQ(fsr->LoginID(), "");
  EXPECT_EQ(fsr->Count(), 0);
  // Any other object gives no row.
  FSR other;
  other.InitFSRFromWebData(std::make_shared<Workorder>(), nullptr);
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(FSRTest, TipsGiveEntitiesTheirGeneratorsAndShortTexts) {
  auto fsr = SampleTechnician();
  auto phrases = MakeTranslate({{"Depot-Short", "Depot"}});
  fsr->SetTips("1|B1|B3", "1|T1|T3", "1|W1|W13", kit::test::MakeContext(phrases));
  EXPECT_EQ(fsr->LongDesc(), "ID: aokafor, LN: Okafor");
  EXPECT_EQ(fsr->First()->LongDesc(), "Job: 01, ID: WO-0318-001");
  EXPECT_EQ(fsr->GetRouteEntity(2)->LongDesc(), "Start: 12:00, Dur: 30");
  EXPECT_EQ(fsr->GetRouteEntity(2)->ShortDesc(), "BRK");
  EXPECT_EQ(fsr->GetRouteEntity(4)->ShortDesc(), "Depot");
  EXPECT_EQ(fsr->ShortDesc(), "aokafor");
  // An order inserted later gets the generator from the insertion.
  auto order = OrderAt(4, "900");
  fsr->InsertTime(order, 900);
  EXPECT_EQ(order->LongDesc(), "Job: 04, ID: WO-0318-004");
}

TEST_F(FSRTest, LookupsOfWorkOrders) {
  auto fsr = SampleTechnician();
  EXPECT_EQ(fsr->WORetrieve("558202", "", "")->WorkOrderID(), "WO-0318-002");
  EXPECT_EQ(fsr->WORetrieve("", "WO-0318-003", "VCN")->UniqueID(), "558203");
  EXPECT_EQ(fsr->WORetrieve("", "WO-0318-003", "XXX"), nullptr);
  EXPECT_EQ(fsr->GetWO("", "", "", "harbour", "", "", "", "")->UniqueID(), "558202");
  EXPECT_EQ(fsr->GetWO("0318", "", "", "", "port velden", "", "RAMAN", "5550345")->UniqueID(), "558203");
  EXPECT_EQ(fsr->GetWO("", "", "", "", "", "", "", "555-0345"), nullptr);  // the criterion is not cleaned

  // Newer data for an order of the route: the same object takes it.
  auto held = fsr->WORetrieve("558202", "", "");
  auto newer = SampleOrder(2, [](QorWebRow& r) { Set(r, "StatusDesc", "Newer"); });
  EXPECT_EQ(fsr->ReplaceWOData(*newer), held);
  EXPECT_EQ(held->StatusDesc(), "Newer");
  EXPECT_EQ(held->FSRLoginID(), "aokafor");
  EXPECT_EQ(fsr->ReplaceWOData(*SampleOrder(9)), nullptr);
}

// The walks that ask the orders answer the same whether each order reads its own copy of its
// row (asked through the links alone) or its table (held while asked).
TEST_F(FSRTest, AskingWalksAnswerTheSameFromCopiesAndTables) {
  auto answers = [](const std::vector<bool>& tables) {
    auto fsr = SampleUser(2);
    fsr->InsertTime(OrderAt(5, "540"), 540);
    fsr->InsertTime(SampleOrder(4), 600);  // slot end 720
    auto brk = std::make_shared<Break>();
    brk->InitBreak(DateSerial(2025, 3, 18), "12:00", 15, 30);
    fsr->InsertTime(brk, 720);
    fsr->InsertTime(SampleOrder(1, [](QorWebRow& r) { Set(r, "EstSTDateTime", "800"); }), 800);
    auto status = std::make_shared<UserStatus>();
    status->SetStatusCode("IP");
    status->SetReference("VCN-WO-0318-004");
    fsr->UserStatuses()->Add(status);
    size_t i = 0;
    for (RouteEntityRef e = fsr->First(); e; e = e->RouteNext()) {
      if (e->EntityID() == reWorkOrder && tables[i++ % tables.size()]) std::static_pointer_cast<Workorder>(e)->WORow();
    }
    std::vector<int32_t> out;
    for (const int16_t minute : {600, 700, 730, 1439}) {
      for (const int32_t compliance : {0, 1}) out.push_back(fsr->GetRouteJeopardy(minute, 30, compliance));
    }
    for (const int32_t compliance : {0, 1}) out.push_back(fsr->GetProactiveJeopardy(compliance));
    auto probe = SampleOrder(3);
    for (const int32_t start : {400, 560, 700, 1100}) out.push_back(fsr->CanInsert(probe, start, 30));
    for (const char* id : {"558201", "600000"}) out.push_back(fsr->WOExists(id));
    return out;
  };
  const std::vector<int32_t> copies = answers({false});
  EXPECT_EQ(copies, (std::vector<int32_t>{0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 1, 0, 0, 1, 1, 0}));
  for (const auto& tables : {std::vector<bool>{true}, {true, false}, {false, true}}) {
    EXPECT_EQ(answers(tables), copies) << tables.size() << " " << tables[0];
  }
}

// An entity of another class may change the route while it answers: the walk holds it, and
// goes on to the neighbour it had.
TEST_F(FSRTest, AnEntityLeavingItsRouteWhileAskedEndsNoWalk) {
  class LeavingBreak : public Break {
   public:
    FSR* route = nullptr;
    std::weak_ptr<IRouteEntity> self;
    int32_t GetJeopardy(int16_t, int16_t, int32_t) override {
      if (auto me = self.lock()) route->Remove(me);
      return jeopNone;
    }
  };
  auto fsr = SampleUser(2);
  auto brk = std::make_shared<LeavingBreak>();
  brk->InitBreak(DateSerial(2025, 3, 18), "10:00", 15, 30);
  brk->route = fsr.get();
  brk->self = brk;
  fsr->InsertTime(brk, 600);
  fsr->InsertTime(SampleOrder(4), 700);  // slot end 720
  const std::weak_ptr<IRouteEntity> watch = brk;
  brk.reset();
  EXPECT_EQ(fsr->GetRouteJeopardy(730, 30, 1), 2);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(Walk(*fsr), (Texts{"DPT@480", "WO-0318-004", "DPT@1020"}));
}

// The technician's visiting walk visits what the walk holding each entity visits, also when an
// entity of another class takes itself or its next off the route while visited.
TEST_F(FSRTest, VisitingWalksAgreeWhileEntitiesLeaveTheRoute) {
  class LeavingBreak : public Break {
   public:
    FSR* route = nullptr;
    std::weak_ptr<IRouteEntity> self;
    bool takesNext = false;
    void SetCoordY(double y) override {
      Break::SetCoordY(y);
      if (auto me = self.lock()) route->Remove(takesNext ? me->RouteNext() : me);
    }
  };
  for (const bool takesNext : {false, true}) {
    for (const bool general : {false, true}) {
      auto fsr = SampleUser(2);
      fsr->InsertTime(OrderAt(1, "540"), 540);
      auto brk = std::make_shared<LeavingBreak>();
      brk->InitBreak(DateSerial(2025, 3, 18), "10:00", 15, 30);
      brk->route = fsr.get();
      brk->self = brk;
      brk->takesNext = takesNext;
      fsr->InsertTime(brk, 600);
      fsr->InsertTime(OrderAt(4, "700"), 700);
      std::static_pointer_cast<Workorder>(fsr->GetRouteEntity(1))->WORow();  // it reads its table
      const std::weak_ptr<IRouteEntity> watch = brk;
      brk.reset();
      Texts visited;
      auto visit = [&](IRouteEntity& e) {
        visited.push_back(e.EntityID() == reWorkOrder ? static_cast<Workorder&>(e).WorkOrderID()
                                                      : e.ShortDesc() + "@" + std::to_string(e.StartMin()));
        e.SetCoords(1, 2);
      };
      if (general) {
        fsr->IRoute::VisitEach([](void* f, IRouteEntity& e) { (*static_cast<decltype(visit)*>(f))(e); }, &visit);
      } else {
        fsr->EachEntity(visit);
      }
      const Texts expected = takesNext ? Texts{"DPT@480", "WO-0318-001", "BRK@600", "DPT@1020"}
                                       : Texts{"DPT@480", "WO-0318-001", "BRK@600", "WO-0318-004", "DPT@1020"};
      EXPECT_EQ(visited, expected) << takesNext << general;
      EXPECT_EQ(watch.expired(), !takesNext) << takesNext << general;
      ExpectConsistent(*fsr);
    }
  }
}

// Bringing the breaks to the front through the links alone gives the sort list the general
// walk gives, whatever the kinds on the route.
// A technician's route of four orders and two breaks (the second of another class when asked),
// its sort list no longer in route order.
std::shared_ptr<FSR> RouteWithTwoBreaks(bool otherKind) {
  class OtherBreak : public Break {};  // a kind of another class: the general walk serves
  auto fsr = SampleUser(2);
  fsr->InsertTime(OrderAt(4, "600"), 600);
  fsr->InsertTime(OrderAt(1, "540"), 540);
  auto first = std::make_shared<Break>();
  first->InitBreak(DateSerial(2025, 3, 18), "12:00", 15, 30);
  fsr->InsertTime(first, 720);
  fsr->InsertTime(OrderAt(3, "1000"), 1000);
  std::shared_ptr<Break> second = otherKind ? std::make_shared<OtherBreak>() : std::make_shared<Break>();
  second->InitBreak(DateSerial(2025, 3, 18), "15:00", 15, 30);
  fsr->InsertTime(second, 900);
  fsr->SortToBack(fsr->SortFirst());
  return fsr;
}

TEST_F(FSRTest, BreaksComeToTheFrontOfTheSortListInRouteOrder) {
  for (const bool other : {false, true}) {
    std::vector<Texts> sorted;
    for (const bool general : {false, true}) {
      auto fsr = RouteWithTwoBreaks(other);
      general ? fsr->IRoute::SortBreaksToFront() : fsr->SortBreaksToFront();
      sorted.push_back(Walk(*fsr, true));
      ExpectConsistent(*fsr);
    }
    EXPECT_EQ(sorted[0], sorted[1]);
    EXPECT_EQ(sorted[0], (Texts{"BRK@900", "BRK@720", "DPT@1020", "WO-0318-004", "WO-0318-001", "WO-0318-003",
                                "DPT@480"}));
  }
}

TEST_F(FSRTest, BreaksComeToTheFrontAgainAfterEveryChangeOfTheLists) {
  // Brought to the front, then a change of either list, then brought again (twice): the route's
  // walk ends as the general walk ends it.
  using Change = void (*)(FSR&);
  const std::pair<const char*, Change> changes[] = {
      {"none", [](FSR&) {}},
      {"a break to the back", [](FSR& r) { r.SortToBack(r.SortFirst()); }},
      {"the sort list anew", [](FSR& r) { r.SortInitialize(); }},
      {"a break added again", [](FSR& r) { r.SortAdd(r.SortFirst()); }},
      {"a break off the sort list and back",
       [](FSR& r) {
         const RouteEntityRef b = r.SortFirst();
         r.SortRemove(b);
         r.SortAdd(b);
       }},
      {"a third break",
       [](FSR& r) {
         auto b = std::make_shared<Break>();
         b->InitBreak(DateSerial(2025, 3, 18), "13:20", 15, 30);
         r.InsertTime(b, 800);
       }},
      {"an order in front", [](FSR& r) { r.SortToFront(r.First()->RouteNext()); }},
      {"the sort list's first set", [](FSR& r) { r.SetSortFirst(r.SortFirst()->SortNext()); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    std::vector<Texts> sorted;
    for (const bool general : {false, true}) {
      auto fsr = RouteWithTwoBreaks(false);
      const auto bring = [&] { general ? fsr->IRoute::SortBreaksToFront() : fsr->SortBreaksToFront(); };
      bring();
      change(*fsr);
      bring();
      bring();
      sorted.push_back(Walk(*fsr, true));
    }
    EXPECT_EQ(sorted[0], sorted[1]);
  }
}

// A next link to an entity that no longer exists ends the route's walks, as RouteNext and
// SortNext answer nothing for it.
TEST_F(FSRTest, WalksEndAtANeighbourThatIsGone) {
  auto fsr = SampleUser(1);
  const RouteEntityRef start = fsr->First();
  {
    const RouteEntityRef gone = OrderAt(2, "600");  // linked by hand, held by no route
    start->SetRouteNext(gone);
    start->SetSortNext(gone);
    EXPECT_EQ(fsr->Count(), 2);
    EXPECT_EQ(fsr->GetRouteEntity(1), gone);
    EXPECT_EQ(fsr->WOCount(), 1);
  }
  EXPECT_EQ(start->RouteNext(), nullptr);
  EXPECT_EQ(fsr->Count(), 1);
  EXPECT_EQ(fsr->SortCount(), 1);
  EXPECT_EQ(fsr->WOCount(), 0);
  EXPECT_EQ(fsr->GetRouteEntity(1), nullptr);
  EXPECT_EQ(fsr->GetSortEntity(1), nullptr);
  EXPECT_FALSE(fsr->Exists(fsr->Last()));
  EXPECT_EQ(fsr->GetRouteJeopardy(600, 30, 0), 0);
  EXPECT_TRUE(fsr->CanInsert(OrderAt(3, "600"), 600, 30));
}

// The index ignores letter case and holds a key once: the first order under it is the one
// looked up, and removing any order under the key lets the key go.
TEST_F(FSRTest, TheIndexHoldsAKeyOnce) {
  auto fsr = SampleTechnician();
  auto first = SampleOrder(4, [](QorWebRow& r) { Set(r, "WorkOrderUID", "ab7"), Set(r, "EstSTDateTime", "600"); });
  auto second = SampleOrder(5, [](QorWebRow& r) { Set(r, "WorkOrderUID", "AB7"), Set(r, "EstSTDateTime", "700"); });
  fsr->InsertTime(first, 600);
  fsr->InsertTime(second, 700);
  EXPECT_TRUE(fsr->WOExists("Ab7"));
  auto newer = SampleOrder(4, [](QorWebRow& r) { Set(r, "WorkOrderUID", "aB7"), Set(r, "StatusDesc", "Newer"); });
  EXPECT_EQ(fsr->ReplaceWOData(*newer), first);
  EXPECT_EQ(first->StatusDesc(), "Newer");
  EXPECT_NE(second->StatusDesc(), "Newer");
  fsr->Remove(second);
  EXPECT_FALSE(fsr->WOExists("Ab7"));
  EXPECT_TRUE(fsr->WOExists("aB7"));  // the route's own order, compared exactly
  fsr->InsertTime(second, 700);
  EXPECT_TRUE(fsr->WOExists("Ab7"));
  fsr->Remove(first);
  EXPECT_EQ(Err().Number, 0);
  // The key went with the first: removing the second finds it missing, as the index reports.
  fsr->Remove(second);
  EXPECT_EQ(Err().Number, err::InvalidProcedureCall);
  EXPECT_FALSE(fsr->WOExists("ab7"));
  ExpectConsistent(*fsr);
}

}  // namespace
}  // namespace qor::stavelin::test
