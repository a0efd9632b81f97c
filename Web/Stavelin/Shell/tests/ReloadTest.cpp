#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchSelection/FMSelect.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/Model/Break.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "Web/Stavelin/Shell/tests/BoardTesting.h"

namespace qor::stavelin::test {
namespace {

using Names = std::vector<std::string>;

constexpr const char* kAddl = "LastTardyMin,LastLagMin,CoordX,CoordY,Tag,Pending,Error,Submitted,ErrorMessage";

// A started board (its first reload on an empty day done), the log cleared; error dialogs
// are recorded as "number|text|location" and closed.
class ReloadTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    forms::Driver::OnForm<frmError>("frmError", [this](frmError& d) {
      errors.push_back(d.lblErrNum.Caption() + "|" + d.lblErrStr.Text() + "|" + d.lblErrLoc.Caption());
      forms::UserInput::Click(d.cmdCont);
    });
    board->ResetControl();
    host->log.clear();
    errors.clear();
  }
  FMSelect& Sel() { return *board->Selector(); }
  void SelField(const char* column, const std::string& value) { Sel().SelectRow->SetField(Variant(column), value); }
  std::vector<std::string> StatusTexts() const {
    std::vector<std::string> texts;
    for (const auto& r : host->log)
      if (r.id == Stavelin::EventId("Status")) texts.push_back(r.status);
    return texts;
  }
  bool Shown(const std::string& text) const {
    for (const auto& s : StatusTexts())
      if (s == text) return true;
    return false;
  }
  // The work-order answer chosen by the request's status filter ("" for the quick reload's).
  void AnswerOrders(std::map<std::string, std::string> byStatus) {
    host->Answer("GetWorkOrders", [byStatus](const SVParams& p) {
      auto it = byStatus.find(p.FilterJobStatus);
      return it == byStatus.end() ? OrdersXml({}) : it->second;
    });
  }
  std::shared_ptr<FSR> Tech(const std::string& uid) { return board->FSRs()->item(uid); }
  std::vector<std::string> errors;
};

std::shared_ptr<QorWebTable> Parse(const std::string& xml) {
  auto t = std::make_shared<QorWebTable>();
  t->LoadXMLString(xml);
  return t;
}

TEST_F(ReloadTest, FullReloadOfEveryListAsksInOrderWithTheSelectionsFieldsAndFilters) {
  Sel().WorkDate = "2026-03-09";
  Sel().ScheduledTechs = 2;
  Sel().UnassignedJobs = Sel().UnscheduledJobs = Sel().DueDateJobs = Sel().AssignedJobs = 1;
  Sel().UnassignedDateStart = "2026-03-07";
  Sel().UnassignedDateEnd = "2026-03-11";
  Sel().UnscheduledDate = "2026-03-05";
  Sel().DueDate = "2026-03-20";
  Sel().AssignedDateStart = "2026-03-08";
  Sel().AssignedDateEnd = "2026-03-10";
  for (auto [c, v] : std::vector<std::pair<const char*, const char*>>{
           {"BUID", "PV"}, {"Role", "R1"}, {"Key1", "K1"}, {"Key2", "K2"}, {"UnscheduledLimit", "50"},
           {"DueLimit", "25"}, {"UnBuid", "UB"}, {"UnJobType", "UJT"}, {"UnKey1", "UK1"}, {"UnKey2", "UK2"},
           {"UsBuid", "SB"}, {"DuBuid", "DB"}, {"AsBuid", "AB"}, {"AsJobClass", "AJC"}})
    SelField(c, v);
  host->Answer("GetUsers", TechsXml({TechRow(101, "t1"), TechRow(102, "t2"), TechRow(103, "t3")}));
  board->RefreshAll(true);

  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(host->Requests(),
            (Names{"GetUsers", "GetWorkOrders", "GetWorkOrders", "GetWorkOrders", "GetWorkOrders", "GetWorkOrders",
                   "GetWorkOrders", "DispatcherSubscription", "SubscribeMessages", "GetWOMResponses"}));
  const SVParams users = host->Of("GetUsers")[0].params;
  EXPECT_TRUE(users.Initial && users.GetSchedules && users.AtWorkOnly);
  EXPECT_EQ(users.FilterBUID + users.FilterRole + users.FilterKey1 + users.FilterKey2, "PVR1K1K2");
  EXPECT_EQ(users.FilterPrivilege, "1|MCA");
  EXPECT_EQ(users.WorkDate, "2026-03-09");

  auto orders = host->Of("GetWorkOrders");
  struct Expect {
    std::string status, start, end, buid, jobType, jobClass;
    int32_t maxCount;
  };
  const Expect expect[] = {
      {"1|AS|IP|CP|JC|XO|ND", "2026-03-09", "2026-03-09", "", "", "", 0},
      // The selection dialog filled the criteria left empty with "0" (no restriction).
      {"1|UN", "2026-03-07", "2026-03-11", "UB", "UJT", "0", 0},
      {"1|UN", "9999-01-01", "9999-01-01", "SB", "0", "0", 50},
      {"1|UN|AS", "8888-01-01", "8888-01-01", "DB", "0", "0", 25},
      {"1|AS|IP|CP|ND", "2026-03-08", "2026-03-10", "AB", "0", "AJC", 0},
      {"1|XO", "2026-03-07", "2026-03-11", "UB", "UJT", "0", 0},
  };
  ASSERT_EQ(orders.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const SVParams& p = orders[i].params;
    EXPECT_TRUE(p.Initial);
    EXPECT_EQ(p.FilterJobStatus, expect[i].status);
    EXPECT_EQ(p.StartSchedDate, expect[i].start);
    EXPECT_EQ(p.EndSchedDate, expect[i].end);
    EXPECT_EQ(p.FilterBUID, expect[i].buid);
    EXPECT_EQ(p.FilterJobType, expect[i].jobType);
    EXPECT_EQ(p.FilterJobClass, expect[i].jobClass);
    EXPECT_EQ(p.MaxCount, expect[i].maxCount);
    EXPECT_EQ(p.AddlColumns, kAddl);
    EXPECT_EQ(p.WorkDate, "2026-03-09");
  }
  EXPECT_EQ(orders[0].params.FilterFsrBUID, "PV");
  EXPECT_EQ(orders[0].params.FilterRole, "R1");
  EXPECT_TRUE(orders[0].params.GetCurrentTime);
  EXPECT_EQ(orders[2].params.EndOrderDate, "2026-03-05");
  EXPECT_EQ(orders[3].params.EndDueDate, "2026-03-20");
  EXPECT_EQ(orders[1].params.FilterKey1 + orders[1].params.FilterKey2, "UK1UK2");

  const SVParams sub = host->Of("DispatcherSubscription")[0].params;
  // Business unit and keys of the last list asked for (the cancelled orders); the role of the
  // technicians' selection.
  EXPECT_EQ(sub.FilterBUID + "/" + sub.FilterKey1 + "/" + sub.FilterKey2 + "/" + sub.FilterRole, "UB/UK1/UK2/R1");
  EXPECT_EQ(sub.OperatorID, "OP-4471");
  EXPECT_EQ(sub.UserUID, 20017);
  EXPECT_EQ(sub.BUIDList, "PV,PVN");
  EXPECT_EQ(sub.DateTime, "2026-03-09 10:30:00");
  EXPECT_EQ(sub.TechCount, 3);
  auto userFilter = Parse(sub.DISPUserFilterXML);
  EXPECT_EQ(userFilter->Name(), "UserDspFilter");
  EXPECT_EQ(userFilter->RawHead(),
            "GetSchedules,AtWorkOnly,FilterBUID,FilterRole,FilterKey1,FilterKey2,FilterPrivilege,WorkDate");
  ASSERT_EQ(userFilter->Count(), 1);
  EXPECT_EQ(userFilter->Row(1)->RawText(), "True,True,PV,R1,K1,K2,1|MCA,2026-03-09");
  auto woFilter = Parse(sub.DISPWOFilterXML);
  EXPECT_EQ(woFilter->Name(), "WODspFilter");
  EXPECT_EQ(woFilter->RawHead(),
            "FilterType,JobStatus,Substatus,BUID,ScheduleDateLE,ScheduleDateGE,JobType,JobClass,RoutingArea,Role,Key1,"
            "Key2,DateValue");
  const Names rows = {"TR,1|AS|IP|CP|JC|XO|ND,1|CF,PV,2026-03-09,2026-03-09,,,,R1,K1,K2,2026-03-09",
                      "UN,1|UN,1|CF,UB,2026-03-11,2026-03-07,UJT,0,0,,UK1,UK2,2026-03-09",
                      "US,1|UN,1|CF,SB,9999-01-01,9999-01-01,0,0,0,,0,0,2026-03-05",
                      "DU,1|UN|AS,1|CF,DB,8888-01-01,8888-01-01,0,0,0,,0,0,2026-03-20",
                      "AS,1|AS|IP|CP|ND,1|CF,AB,2026-03-10,2026-03-08,0,AJC,0,,0,0,2026-03-09",
                      "XO,1|XO,1|ER,UB,2026-03-11,2026-03-07,UJT,0,0,,UK1,UK2,2026-03-09"};
  ASSERT_EQ(woFilter->Count(), 6);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(woFilter->Row(i)->RawText(), rows[static_cast<size_t>(i - 1)]);

  const SVParams msg = host->Of("SubscribeMessages")[0].params;
  EXPECT_EQ(msg.TechList, "t1,t2,t3,");
  EXPECT_EQ(msg.UserList, "kbrandt,#DISPATCH");
  EXPECT_EQ(msg.Expiration, "Auto");
  EXPECT_EQ(host->Of("GetWOMResponses")[0].params.WorkDate, "2026-03-09");

  // Progress in the user's language where the phrase table has the code, the English
  // defaults elsewhere; the shared codes show the same text.
  for (const char* text : {"Recibiendo Técnicos...", "Añadiendo Técnicos...", "Recibiendo Órdenes de los técnicos...",
                           "Recibiendo Unassigned Workorders...", "Añadiendo Unscheduled Workorders...",
                           "Recibiendo Due Workorders...", "Recibiendo Other Assigned Workorders...",
                           "Añadiendo Cancel Error Workorders...", "Subscribing to dispatcher messages...3",
                           "Initializing Map...", "Preparing for Display...", "¡Listo!"})
    EXPECT_TRUE(Shown(text)) << text << " among\n" << ::testing::PrintToString(StatusTexts());
  EXPECT_EQ(board->StepText(), "50.After EnableControls ");
  EXPECT_EQ(board->CurrentLoginID(), "kbrandt");
  EXPECT_EQ(board->FSRs()->Count(), 3);
  EXPECT_TRUE(board->GantScheds1().Enabled());
  EXPECT_EQ(board->timMsg()->Interval(), 5000);
}

TEST_F(ReloadTest, RolePrivilegeAndAtWorkChoices) {
  struct Case {
    std::string privileges, role;
    int scheduled;
    bool atWork, subscribed;
    std::string userList;
  };
  for (const Case& c : {Case{"FMP|MCA", "", 1, false, true, "kbrandt,#DISPATCH"},
                        Case{"MCA|XFMP", "R2", 2, true, false, "kbrandt"}, Case{"MCA", "", 0, false, false, "kbrandt"}}) {
    SCOPED_TRACE(c.privileges);
    host->Answer("GetSessionInfo", SessionXml(c.privileges));
    board->ResetControl();
    host->log.clear();
    Sel().ScheduledTechs = c.scheduled;
    Sel().UnscheduledJobs = 1;
    SelField("Role", c.role);
    board->RefreshAll(true);
    EXPECT_EQ(host->Of("GetUsers")[0].params.AtWorkOnly, c.atWork);
    EXPECT_EQ(host->Of("DispatcherSubscription").size(), c.subscribed ? 1u : 0u);
    EXPECT_EQ(host->Of("SubscribeMessages")[0].params.UserList, c.userList);
    EXPECT_EQ(host->Of("SubscribeMessages")[0].params.TechList, "");
    EXPECT_TRUE(Shown("Subscribing to dispatcher messages...0"));
    // No "UnscheduledLimit" in the row: the unscheduled orders are asked for with 0.
    auto orders = host->Of("GetWorkOrders");
    ASSERT_GE(orders.size(), 3u);
    EXPECT_EQ(orders[2].params.MaxCount, 0);
    if (c.subscribed) {
      auto woFilter = Parse(host->Of("DispatcherSubscription")[0].params.DISPWOFilterXML);
      EXPECT_FALSE(woFilter->Exists("Role"));
    }
  }
}

TEST_F(ReloadTest, CheckpointsAndFailuresStopWithTheStepText) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool full;
    std::string step;
    size_t requests;
    std::string firstError;
  };
  auto errorTable = TableXml("Error", "ErrorNumber,ErrorDescription", {"7,Server is down"});
  const Case cases[] = {
      {"technicians' error answer", [&] { host->Answer("GetUsers", errorTable); }, true,
       "8.After SetUsers  ", 1, "7|Server is down|GetUsers"},
      {"unscheduled limit no number", [&] { SelField("UnscheduledLimit", "many"); }, true,
       "3.After mPoolList.SetTips ", 0, "13|3.After mPoolList.SetTips  - "},
      {"no current time", [&] { host->Fill("GetWorkOrders", [](SVParams&) {}); }, true,
       "10.After GetWorkOrders (Technician)", 2, ""},
      {"empty due limit",
       [&] {
         Sel().UnassignedJobs = 0;
         Sel().DueDateJobs = 1;
         // The selection dialog writes "0" into an empty limit; the row is emptied after it.
         SelField("DueLimit", "");
       },
       true, "15.After Messages.InitFSRs ", 2, ""},
      {"signal answer's error", [&] { host->Answer("GetSMISignalResponse", DocXml({errorTable})); }, false,
       "31.After RefreshWOHouseCheck (Refresh) ", 2, "7|Server is down|GetSMISignalResponse"},
      {"responses' error", [&] { host->Answer("GetWOMResponses", errorTable); }, false,
       "35.After GetWOMResponses ", 4, "7|Server is down|GetWOMResponses"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnswerAll();
    host->Forget("GetSMISignalResponse");
    host->Forget("GetWOMResponses");
    board->ResetControl();
    SelField("UnscheduledLimit", "0");
    Sel().UnassignedJobs = 1;
    Sel().DueDateJobs = 0;
    c.arrange();
    host->log.clear();
    errors.clear();
    board->RefreshAll(c.full);
    EXPECT_EQ(board->StepText(), c.step);
    EXPECT_EQ(host->Requests().size(), c.requests);
    ASSERT_FALSE(StatusTexts().empty());
    EXPECT_EQ(StatusTexts().back(), c.step);  // the report is followed by the step text
    ASSERT_FALSE(errors.empty());
    if (!c.firstError.empty()) {
      EXPECT_EQ(errors.front().substr(0, c.firstError.size()), c.firstError);
    }
    EXPECT_EQ(errors.back().substr(errors.back().rfind('|')), "|Stavelin.RefreshAll");
  }
}

TEST_F(ReloadTest, TechniciansKeptAcrossARefreshWithNewBreaks) {
  host->Answer("GetUsers", TechsXml({TechRow(101, "t1", "12:00~30~15|15:00~15~0"),
                                     TechRow(102, "t2", "10:00~7.5~6.5|12:00~30|13:00~10~x")}));
  AnswerOrders({{"1|AS|IP|CP|JC|XO|ND", OrdersXml({OrderRow(201, "AS", "", 101, "t1")})}});
  board->RefreshAll(true);
  auto breaks = [&](const std::string& uid) {
    std::vector<std::string> found;
    for (RouteEntityRef e = Tech(uid)->First(); e; e = e->RouteNext())
      if (auto b = std::dynamic_pointer_cast<Break>(e))
        found.push_back(std::to_string(b->OrigStart()) + "/" + std::to_string(b->Duration()) + "/" +
                        std::to_string(b->Variance()));
    return found;
  };
  EXPECT_EQ(breaks("101"), (Names{"720/30/15", "900/15/0"}));
  EXPECT_EQ(breaks("102"), (Names{"600/8/6"}));  // halves to even; the two-field item ends the list
  auto tech = Tech("101");
  auto order = board->FindWorkOrder("WO201", "S1");
  ASSERT_TRUE(order);
  ASSERT_TRUE(tech->WOExists("201"));

  host->Answer("GetUsers", TechsXml({TechRow(101, "t1", "13:00~20~0", "Renamed")}));
  AnswerOrders({});
  board->RefreshAll(false);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(Tech("101"), tech);  // the same object, its fields renewed
  EXPECT_EQ(tech->LastName(), "Renamed");
  EXPECT_TRUE(tech->WOExists("201"));
  EXPECT_EQ(board->FindWorkOrder("WO201", "S1"), order);
  EXPECT_EQ(breaks("101"), (Names{"780/20/0"}));
  EXPECT_EQ(breaks("102"), (Names{"600/8/6"}));  // absent from the answer: kept as it was
  EXPECT_EQ(board->FSRs()->Count(), 2);
  // The route's entities stay linked: start depot, break and order, end depot.
  int count = 0;
  for (RouteEntityRef e = tech->First(); e; e = e->RouteNext()) ++count;
  EXPECT_EQ(count, 4);
  EXPECT_EQ(tech->SortCount(), 4);
  EXPECT_EQ(host->Of("GetUsers").back().params.Initial, false);
  // The quick reload's progress: its own prefixes, the shared phrase code of the signal
  // responses.
  for (const char* text : {"Requesting changed Técnicos...", "Updating Técnicos...",
                           "Updating Órdenes de los técnicos...", "Requesting changed Workorders...",
                           "Updating Workorders..."})
    EXPECT_TRUE(Shown(text)) << text;
  const SVParams changed = host->Of("GetWorkOrders").back().params;
  EXPECT_FALSE(changed.Initial);
  EXPECT_TRUE(changed.GetCurrentTime);
  EXPECT_EQ(changed.FilterJobStatus + changed.StartSchedDate + changed.FilterBUID, "");
  EXPECT_EQ(host->Of("GetSMISignalResponse").back().params.FilterPrivilege, "");

  // The current time moves with the answer's; an answer without one keeps it.
  host->Fill("GetWorkOrders", [](SVParams& p) { p.CurrentTimeXML = CurrentTimeXml("2026-03-09 11:45"); });
  board->RefreshAll(false);
  const double moved = board->CurrentTime().serial;
  EXPECT_NEAR(moved - DateSerial(2026, 3, 9).serial, 11.75 / 24, 1e-6);
  host->Fill("GetWorkOrders", [](SVParams&) {});
  board->RefreshAll(false);
  EXPECT_EQ(board->CurrentTime().serial, moved);
  EXPECT_EQ(board->StepText(), "50.After EnableControls ");
}

TEST_F(ReloadTest, PoolRulesPlaceEachOrder) {
  Sel().AssignedJobs = 1;
  host->Answer("GetUsers", TechsXml({TechRow(101, "t1")}));
  board->RefreshAll(true);
  // The quick reload's changed orders: every row takes the technician's or the pool path.
  struct Case {
    int uid;
    std::string status, sub;
    int fsr;
    std::string login, date;
    const char* where;  // "tech", "pool" or "none"
  };
  const Case cases[] = {
      {201, "AS", "", 101, "t1", "2026-03-09", "tech"},  // the technician's path tests no rule
      {202, "UN", "", 0, "", "2026-03-09", "pool"},
      {203, "JC", "", 0, "", "2026-03-09", "none"},
      {204, "XO", "ER", 102, "t2", "2026-03-09", "pool"},  // with a technician
      {205, "AS", "", 101, "t1", "2026-03-10", "none"},    // another day: the pool path, no rule met
      {206, "XO", "CF", 0, "", "2026-03-09", "none"},
      {207, "AS", "CF", 999, "t9", "2026-03-09", "pool"},
      {208, "CP", "", 0, "", "2026-03-09", "none"},
  };
  std::vector<std::string> rows;
  for (const Case& c : cases) rows.push_back(OrderRow(c.uid, c.status, c.sub, c.fsr, c.login, c.date));
  AnswerOrders({{"", OrdersXml(rows)}});
  board->RefreshAll(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid);
    const std::string key = std::to_string(c.uid);
    const std::string where = Tech("101")->WOExists(key) ? "tech" : board->Pool()->WOExists(key) ? "pool" : "none";
    EXPECT_EQ(where, c.where);
  }
  // The order moves from the route to the pool, an order already in the pool keeps its
  // object and goes to the pool's front, and one that no longer qualifies leaves it.
  auto pooled = board->FindWorkOrder("WO202", "S1");
  AnswerOrders({{"", OrdersXml({OrderRow(201, "UN", "", 0, ""), OrderRow(202, "UN", "", 0, ""),
                                OrderRow(207, "JC", "", 999, "t9")})}});
  board->RefreshAll(false);
  EXPECT_FALSE(Tech("101")->WOExists("201"));
  EXPECT_TRUE(board->Pool()->WOExists("201"));
  EXPECT_EQ(board->FindWorkOrder("WO202", "S1"), pooled);
  EXPECT_FALSE(board->Pool()->WOExists("207"));
  auto front = std::dynamic_pointer_cast<Workorder>(board->Pool()->First());
  ASSERT_TRUE(front);
  EXPECT_EQ(front->UniqueID(), "202");
}

TEST_F(ReloadTest, PoolOnlyListsAndTechnicianOrdersNoPool) {
  Sel().AssignedJobs = 1;
  host->Answer("GetUsers", TechsXml({TechRow(101, "t1")}));
  AnswerOrders({
      // The technicians' list places no pool order.
      {"1|AS|IP|CP|JC|XO|ND", OrdersXml({OrderRow(301, "AS", "CF", 101, "t1"), OrderRow(302, "UN", "", 0, "")})},
      // The unassigned list takes the pool path for every row and takes nothing off a route.
      {"1|UN", OrdersXml({OrderRow(301, "AS", "CF", 101, "t1")})},
  });
  board->RefreshAll(true);
  EXPECT_TRUE(Tech("101")->WOExists("301"));
  EXPECT_TRUE(board->Pool()->WOExists("301"));  // shown on the route and in the pool
  EXPECT_FALSE(board->Pool()->WOExists("302"));
}

// An order shown on a route and in the pool: each placement takes it off the first route
// holding it (the pool), and a later one finds it on the technician's route.
TEST_F(ReloadTest, AnOrderOnARouteAndInThePoolLeavesThemOneAtATime) {
  Sel().AssignedJobs = 1;
  host->Answer("GetUsers", TechsXml({TechRow(101, "t1")}));
  AnswerOrders({{"1|AS|IP|CP|JC|XO|ND", OrdersXml({OrderRow(301, "AS", "CF", 101, "t1")})},
                {"1|UN", OrdersXml({OrderRow(301, "AS", "CF", 101, "t1")})}});
  board->RefreshAll(true);
  struct Step {
    const char* status;
    bool onRoute, inPool;
  };
  // Unassigned: off the pool and back into it; the route keeps its copy. Closed: off the
  // pool, then off the route.
  const Step steps[] = {{"UN", true, true}, {"JC", true, false}, {"JC", false, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.status);
    AnswerOrders({{"", OrdersXml({OrderRow(301, step.status, "", 0, "")})}});
    board->RefreshAll(false);
    EXPECT_EQ(Tech("101")->WOExists("301"), step.onRoute);
    EXPECT_EQ(board->Pool()->WOExists("301"), step.inPool);
  }
}

TEST_F(ReloadTest, ProgressEveryHundredRowsAndAtTheLast) {
  host->Answer("GetUsers", TechsXml({TechRow(101, "t1")}));
  std::vector<std::string> rows;
  for (int i = 0; i < 250; ++i) rows.push_back(OrderRow(1000 + i, "AS", "", 101, "t1", "2026-03-09", 480 + i));
  AnswerOrders({{"1|AS|IP|CP|JC|XO|ND", OrdersXml(rows)}});
  board->RefreshAll(true);
  Names progress;
  for (const auto& s : StatusTexts())
    if (s.find(" de 250)") != std::string::npos) progress.push_back(s);
  EXPECT_EQ(progress, (Names{"Añadiendo Órdenes de los técnicos... (100 de 250)",
                             "Añadiendo Órdenes de los técnicos... (200 de 250)",
                             "Añadiendo Órdenes de los técnicos... (250 de 250)"}));
  EXPECT_EQ(Tech("101")->WOCount(), 250);
}

TEST_F(ReloadTest, AReloadAskedForWhileOneWaitsIsDeferredUntilItEnds) {
  int asked = 0;
  host->Fill("GetUsers", [&](SVParams&) {
    if (asked++ > 0) return;
    // While the board waits in the answer check, F5 is pressed twice and the host asks for a
    // full reload: one deferred full reload follows.
    loop.Post([&] { board->UserControl_KeyDown(116, 0); });
    loop.Post([&] { board->UserControl_KeyDown(116, 0); });
    loop.Post([&] { board->RefreshAll(true); });
  });
  const int full = board->FullReloads();
  board->RefreshAll(true);
  EXPECT_EQ(board->FullReloads(), full + 2);
  EXPECT_EQ(board->QuickReloads(), 0);
  EXPECT_FALSE(board->Reloading());
  auto users = host->Of("GetUsers");
  ASSERT_EQ(users.size(), 2u);
  // The second run starts after the first's last request.
  Names requests = host->Requests();
  auto second = std::find(requests.begin() + 1, requests.end(), "GetUsers");
  ASSERT_NE(second, requests.end());
  EXPECT_EQ(*(second - 1), "GetWOMResponses");
  EXPECT_EQ(requests.back(), "GetWOMResponses");

  // Without a full one asked for, the deferred run is the quick one.
  asked = 0;
  host->Fill("GetUsers", [&](SVParams& p) {
    if (!p.Initial || asked++ > 0) return;
    loop.Post([&] { board->UserControl_KeyDown(116, 0); });
  });
  host->log.clear();
  board->RefreshAll(true);
  EXPECT_EQ(board->QuickReloads(), 1);
  auto again = host->Of("GetUsers");
  ASSERT_EQ(again.size(), 2u);
  EXPECT_TRUE(again[0].params.Initial);
  EXPECT_FALSE(again[1].params.Initial);
  EXPECT_EQ(host->Requests().back(), "GetWOMResponses");
}

// A full reload asked for while a quick one waits wins whichever is asked first, while a full
// or a quick reload runs: exactly one full reload follows the running one.
TEST_F(ReloadTest, AFullReloadWinsOverAWaitingQuickOneInEitherOrder) {
  struct Case {
    const char* name;
    bool runningFull;
    bool fullFirst;
  };
  for (const Case& c : {Case{"quick then full, during a full reload", true, false},
                        Case{"full then quick, during a full reload", true, true},
                        Case{"quick then full, during a quick reload", false, false},
                        Case{"full then quick, during a quick reload", false, true}}) {
    SCOPED_TRACE(c.name);
    int asked = 0;
    host->Fill("GetWOMResponses", [&](SVParams&) {
      if (asked++ > 0) return;
      auto full = [&] { board->RefreshAll(true); };
      auto quick = [&] { board->UserControl_KeyDown(116, 0); };
      loop.Post(c.fullFirst ? std::function<void()>(full) : std::function<void()>(quick));
      loop.Post(c.fullFirst ? std::function<void()>(quick) : std::function<void()>(full));
    });
    const int full = board->FullReloads(), quick = board->QuickReloads();
    host->log.clear();
    board->RefreshAll(c.runningFull);
    EXPECT_FALSE(board->Reloading());
    EXPECT_EQ(board->FullReloads(), full + (c.runningFull ? 2 : 1));
    EXPECT_EQ(board->QuickReloads(), quick + (c.runningFull ? 0 : 1));
    // The deferred run is a full one: it asks for the technicians as a first load.
    auto users = host->Of("GetUsers");
    ASSERT_FALSE(users.empty());
    EXPECT_TRUE(users.back().params.Initial);
    EXPECT_EQ(host->Requests().back(), "GetWOMResponses");
  }
}

}  // namespace
}  // namespace qor::stavelin::test

namespace qor::stavelin::test {
namespace {

// The host stand-in's sample day (Host/samples/day), every work-order list answered with the
// day's whole work-order file: the loads' own rules decide where each order goes.
TEST_F(ReloadTest, TheSampleDayLoadsAndRefreshes) {
  AnswerSampleDay();
  board->StopControl();
  board->ResetControl();
  ASSERT_TRUE(board->IsStarted());
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(board->StepText(), "50.After EnableControls ");
  ASSERT_EQ(board->FSRs()->Count(), 40);
  auto routeOrders = [&] {
    int n = 0;
    for (const auto& tech : *board->FSRs()) n += tech->WOCount();
    return n;
  };
  const int onRoutes = routeOrders();
  const int pooled = board->Pool()->WOCount();
  EXPECT_EQ(onRoutes, 218);
  EXPECT_GT(pooled, 0);
  EXPECT_EQ(board->WOMResponse()->Count(), 3);
  auto failed = board->FindWorkOrder("WO-0002", "VCN");
  ASSERT_TRUE(failed);
  EXPECT_TRUE(failed->Error());
  EXPECT_TRUE(board->picResponse().Visible());

  // The refresh: the same technicians and orders, the marks renewed from the responses.
  std::vector<FSR*> before;
  for (const auto& tech : *board->FSRs()) before.push_back(tech.get());
  host->log.clear();
  board->RefreshAll(false);
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(board->StepText(), "50.After EnableControls ");
  std::vector<FSR*> after;
  for (const auto& tech : *board->FSRs()) after.push_back(tech.get());
  EXPECT_EQ(after, before);
  EXPECT_EQ(routeOrders(), onRoutes);
  EXPECT_EQ(board->Pool()->WOCount(), pooled);
  EXPECT_EQ(board->FindWorkOrder("WO-0002", "VCN"), failed);
  EXPECT_TRUE(failed->Error());
  EXPECT_EQ(host->Requests(), (Names{"GetUsers", "GetSMISignalResponse", "GetWorkOrders", "GetWOMResponses"}));
}

}  // namespace
}  // namespace qor::stavelin::test
