// The right-click menus: the cancel and not-done rules, the items the work-order menu
// offers, and what each chosen item raises (confirmations answered as a person would).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Framework/QorUtility/Privileges.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/PopupMenuDriver.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/CloseOutConfig/WOSMain.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchActions/WOFSRMenus.h"
#include "Web/Stavelin/DispatchActions/WOQuotaReschedule.h"
#include "Web/Stavelin/DispatchActions/frmMenuContainer.h"
#include "Web/Stavelin/DispatchActions/frmTimeSlotPriority.h"
#include "Web/Stavelin/DispatchSelection/tests/NeighbourTesting.h"
#include "Web/Stavelin/Model/WorkOrders.h"

namespace qor::stavelin::test {
namespace {

using forms::Driver;
using forms::PopupMenuDriver;
using WO = std::shared_ptr<Workorder>;

// A document of web-data tables given as name, head and rows.
struct TableText {
  std::string name, head;
  std::vector<std::string> rows;
};
// Builds a new document on each call. Heads and rows are comma-separated texts matched by
// position: under "BUID,SMSID" the row "PV,S1" puts PV in BUID and S1 in SMSID.
std::shared_ptr<QorWebData> Doc(const std::vector<TableText>& tables) {
  auto doc = std::make_shared<QorWebData>();
  for (const auto& t : tables) {
    auto table = doc->AddTable(t.name, t.head);
    for (const auto& r : t.rows) table->AddRowQuick(r);
  }
  return doc;
}
// The rule rows below are read against these six columns: "AllowCancel,FM,AS,,,PV" is rule
// AllowCancel, section FM, status AS, no type, no class, unit PV.
const char* kRuleHead = "MCARule,Section,JobStatus,JobType,JobClass,BUID";
// S1 and S2 share the unit PV, which the one-table-per-unit check relies on. S9 is left out on
// purpose by the tests that need a system without a row.
TableText Sms() { return {"SMS", "BUID,SMSID", {"PV,S1", "PV,S2", "PVN,S3"}}; }

// --- the cancel and not-done rules ---------------------------------------------------------

class RuleTest : public NeighbourTest {
 protected:
  // A rule prepared for business unit PV from these rule rows; asks counts the requests.
  template <class Rule>
  void Prepare(Rule& rule, const std::vector<std::string>& rows) {
    // This document holds "SMS" alone, so a rule finds no rule table in it and has to request one
    // through GetMasterData.
    auto md = Doc({Sms()});
    rule.SMSColl(*md->Table(Variant("SMS")));
    rule.MD(md);
    // The rows are captured by value, because the handler runs later, from Initialize, when the
    // caller's vector may be gone. The same rows are answered whatever unit is asked for.
    rule.GetMasterData.Connect([this, rows](std::string& buid, std::string& tables, std::shared_ptr<QorWebData>& data) {
      ++asks;
      // Unit and table name are joined so one comparison checks both, as in "PV:MCARuleInvoke".
      asked = buid + ":" + tables;
      data = Doc({{"MCARuleInvoke", kRuleHead, rows}});
    });
  }
  int asks = 0;
  std::string asked;
};

// Both rules get the same rows in every case, so each must pick out its own by the first column.
// Empty cells match anything; a filled status cell is a list of whole codes split at "|". The
// cancel rule compares it with the order's status, while the not-done rule takes no status and
// looks for ND in the list. So "CP|ND" permits not-done for an IP order, and "XND" does not.
TEST_F(RuleTest, CancelAndNotDoneRowsMatchStatusTypeAndClass) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    const char* sms;
    const char* status;
    bool cancel, notDone;
  };
  const std::vector<Case> cases = {
      {"empty cells allow every order", {"AllowCancel,FM,,,,PV", "AllowNotDone,,,,,PV"}, "S1", "IP", true, true},
      {"a cancel row of AS allows assigned orders only", {"AllowCancel,FM,AS,,,PV"}, "S1", "IP", false, false},
      {"the same row and an assigned order", {"AllowCancel,FM,AS,,,PV"}, "S2", "AS", true, false},
      {"a not-done row CP|ND holds ND whatever the status", {"AllowNotDone,FM,CP|ND,,,PV"}, "S1", "IP", false, true},
      {"a not-done row XND is no ND", {"AllowNotDone,FM,XND,,,PV"}, "S1", "AS", false, false},
      {"a row of another section allows nothing", {"AllowCancel,MOB,,,,PV", "AllowNotDone,MOB,,,,PV"}, "S1", "AS",
       false, false},
      {"a row of another type allows nothing", {"AllowCancel,FM,,REP,,PV", "AllowNotDone,FM,,REP,,PV"}, "S1", "AS",
       false, false},
      {"rows of another rule allow nothing", {"AllowSomething,FM,,,,PV"}, "S1", "AS", false, false},
  };
  for (const auto& c : cases) {
    // New rules for each case, so no table kept from the previous rows can decide this one.
    cCancelRule cancel;
    cNotDoneRule notDone;
    Prepare(cancel, c.rows);
    Prepare(notDone, c.rows);
    // The flag starts as the opposite of the expected result, so a rule that leaves it untouched
    // fails the case. It is turned round again before the not-done check.
    bool ready = false, allowed = !c.cancel;
    cancel.Initialize(c.sms, false, ready);
    cancel.AllowCancel(c.sms, "INS", "", c.status, allowed);
    EXPECT_EQ(allowed, c.cancel) << c.name;
    allowed = !c.notDone;
    notDone.Initialize(c.sms, false, ready);
    notDone.AllowNotDone(c.sms, "INS", "", allowed);
    EXPECT_EQ(allowed, c.notDone) << c.name;
  }
}

// Initialize turns the billing system into its business unit through "SMS" and keeps the rule
// table under that unit. S1 gives PV and causes the first request, S2 gives PV again and causes
// none, and S9, which has no row, is asked for under its own name as the second request.
TEST_F(RuleTest, OneTablePerBusinessUnitFetchedOnceAndUnknownSystemsUnderTheirOwnKey) {
  cCancelRule rule;
  Prepare(rule, {"AllowCancel,FM,,,,PV", "AllowCancel,XY,,,,PV"});
  bool ready = false;
  rule.Initialize("S1", false, ready);
  EXPECT_TRUE(ready);
  EXPECT_EQ(asked, "PV:MCARuleInvoke");
  // S2 belongs to the same unit: the kept table serves it.
  rule.Initialize("S2", false, ready);
  EXPECT_TRUE(ready);
  EXPECT_EQ(asks, 1);
  // A billing system without a row in "SMS" is its own unit.
  rule.Initialize("S9", false, ready);
  EXPECT_EQ(asked, "S9:MCARuleInvoke");
  EXPECT_EQ(asks, 2);
}

// Three preparations in a row: the first gets a document without the rule table (not ready, one
// request), the second gets a table whose only row is of section MOB (ready, two requests), and
// the third finds the kept table, which the section test left empty (not ready, still two
// requests).
TEST_F(RuleTest, ReadyOnlyWithRowsOfTheRuleAndNothingKeptWithoutTheTable) {
  cNotDoneRule rule;
  auto md = Doc({Sms()});
  rule.SMSColl(*md->Table(Variant("SMS")));
  int asks = 0;
  bool answer = false;
  // Captured by reference, so setting answer to true between two preparations changes the reply to
  // the next request.
  rule.GetMasterData.Connect([&](std::string&, std::string&, std::shared_ptr<QorWebData>& data) {
    ++asks;
    data = answer ? Doc({{"MCARuleInvoke", kRuleHead, {"AllowNotDone,MOB,,,,PV"}}}) : Doc({{"Other", "A", {}}});
  });
  // Starts true so that the first preparation has to write false.
  bool ready = true;
  rule.Initialize("S1", false, ready);
  EXPECT_FALSE(ready);
  // The missing table was not kept: the next preparation asks again.
  answer = true;
  rule.Initialize("S1", false, ready);
  EXPECT_EQ(asks, 2);
  // A built table reports rule rows even when none passed the section; the kept one does not.
  EXPECT_TRUE(ready);
  rule.Initialize("S1", false, ready);
  EXPECT_FALSE(ready);
  EXPECT_EQ(asks, 2);
}

// --- the work-order menu's items --------------------------------------------------------------

constexpr const char* kAll = "AS|UN|CP|RS|ND|XO|IVR|EXTAVLSCHD";

// Drives a real WOFSRMenus with its events tied to a log of short texts, so a test can compare
// both what was raised and in which order. Start has to run before Open or Offered, since there is
// no controller until then. Open queues the menu answer and shows the menu; the chosen action has
// finished when it returns, so the log can be read at once.
class MenusTest : public NeighbourTest {
 protected:
  void SetUp() override {
    NeighbourTest::SetUp();
    window = std::make_unique<forms::Form>("frmBoard");
  }
  // Replaces the controller, so menu state and connections of an earlier case are dropped. The log
  // is not emptied here; loops that call Start repeatedly clear it themselves. nextStatus fills
  // the Enabled cell of EnableNXStatus, cancelStatus the status cell of the cancel rule.
  void Start(const std::string& privileges = kAll, const std::string& nextStatus = "1",
             const std::string& cancelStatus = "", const std::string& capacity = "") {
    menus = std::make_unique<WOFSRMenus>();
    // No rule table is included, so the rules fetch theirs through the GetMasterData handler
    // below.
    masterData = Doc({Sms(), {"MCAOption", "Code,Enabled", {"EnableNXStatus," + nextStatus}},
                      {"TimeSlot", "Code,Desc,timeslotstart", {"AM,8-12,480"}}});
    std::vector<TableText> settings;
    // An empty capacity means no "FMConfiguration" table at all, which differs from a table
    // holding an empty value: the controller then falls back on its default.
    if (!capacity.empty()) settings.push_back({"FMConfiguration", "CapacitySupport", {capacity}});
    config = Doc(settings);
    // Connected before Initialize, because the controller prepares its rules while starting and
    // raises this event to get their rows.
    menus->GetMasterData.Connect([this, cancelStatus](std::string& buid, std::string& tables,
                                                     std::shared_ptr<QorWebData>& data) {
      // The reasons document stays as given; the rules' requests are not logged.
      if (tables == "Reason") {
        log.push_back("GetMasterData " + buid + " " + tables);
        return;
      }
      // With cancelStatus "IP" the row becomes "AllowCancel,FM,IP,,,PV" and covers orders in
      // status IP alone; with "" the status cell is empty and covers every status.
      data = Doc({{"MCARuleInvoke", kRuleHead, {"AllowCancel,FM," + cancelStatus + ",,,PV", "AllowNotDone,FM,,,,PV"}}});
    });
    std::string p = privileges, buid = "#";
    std::shared_ptr<Translate> none;
    menus->Initialize(masterData, p, none, config, buid);
    // The recording handlers come after Initialize, so the log begins with the first menu action
    // and holds nothing from the start.
    Record();
  }
  // Every event of the controller, with the order's id where it has one.
  void Record() {
    menus->StatusChange.Connect([this](WO& wo, std::string& s, std::string&, std::string&) {
      // Pending is read while the event runs. A text without " pending" therefore shows that the
      // order had not been marked yet when its change was raised.
      log.push_back("StatusChange " + wo->WorkOrderID() + " " + s + (wo->Pending() ? " pending" : ""));
    });
    menus->BookRequest.Connect([this](WO& wo, std::string& action, WO& old) {
      // The year is taken from old, not from wo, so the log shows which date the booking side
      // receives as the earlier state.
      log.push_back("BookRequest " + wo->WorkOrderID() + " " + action + " " + std::to_string(Year(old->SchedDate())));
    });
    menus->EnableControls.Connect([this](bool& on) { log.push_back(on ? "Enable" : "Disable"); });
    menus->FSRSendMessage.Connect([this](const std::string& to, const std::string& text) {
      log.push_back("FSRSendMessage " + to + " | " + text);
    });
    menus->IVRCall.Connect([this](WO& wo, std::string& type) { log.push_back("IVRCall " + wo->WorkOrderID() + " " + type); });
    menus->BoxHit.Connect([this](WO& wo) { log.push_back("BoxHit " + wo->WorkOrderID()); });
    menus->WOFSRParentForDialog.Connect([this](forms::Control*& parent) { parent = window.get(); });
    menus->BeforeStatusChange.Connect([this] { log.push_back("BeforeStatusChange"); });
    menus->AfterStatusChange.Connect([this] { log.push_back("AfterStatusChange"); });
    menus->BeforeComplete.Connect([this] { log.push_back("BeforeComplete"); });
    menus->AfterComplete.Connect([this] { log.push_back("AfterComplete"); });
    // The same close-out object is handed over each time, so its call count runs on over all
    // close-outs of a test.
    menus->WOFSRWOSForDialog.Connect([this](std::shared_ptr<WOSMain>& w) { w = wos; });
    menus->WOQuotaRescheduleForDialog.Connect([this](std::shared_ptr<WOQuotaReschedule>& q) {
      log.push_back("WOQuotaRescheduleForDialog");
      q = std::make_shared<WOQuotaReschedule>();
    });
    menus->Reschedule.Connect([this](WO& wo) { log.push_back("Reschedule " + wo->WorkOrderID()); });
    menus->Optimize.Connect([this](std::shared_ptr<FSR>& route) { log.push_back("Optimize " + route->LoginID()); });
    menus->BringToFront.Connect([this](WO& wo) { log.push_back("BringToFront " + wo->WorkOrderID()); });
  }
  // The id needs at least two characters, as substr(2) throws on a shorter one: "WO1001" gives the
  // unique id 1001 and the job J1001. EstSTDateTime counts minutes from midnight, so 615 is 10:15.
  // Status, system and technician vary by argument; the other values are fixed, among them the
  // 2025 date that the booking checks look for.
  static WO Order(const std::string& id, const std::string& status = "AS", const std::string& sms = "S1",
                  const std::string& login = "jmoreno", const std::string& uid = "7") {
    return MakeOrder({{"WorkOrderID", id}, {"WorkOrderUID", id.substr(2)}, {"JobStatus", status}, {"SMSID", sms},
                      {"JobType", "INS"}, {"BUID", "PV"}, {"JobID", "J" + id.substr(2)}, {"FsrLoginID", login},
                      {"FsrUserUID", uid}, {"CustFirstName", "Ada"}, {"CustLastName", "Lind"}, {"EstSTDateTime", "615"},
                      {"ScheduleDate", "2025-03-18"}, {"TimeSlotCode", "AM"}});
  }
  // Opens the work-order menu for the orders (the first clicked) and chooses item (-1: none).
  void Open(const std::vector<WO>& orders, int item = -1) {
    // Kept in the fixture so that a test can look at the orders after the action. The list must
    // not be empty, since its first order is the clicked one.
    selection = std::make_shared<WorkOrders>();
    for (const auto& o : orders) selection->Add(o);
    RouteEntityRef clicked = orders.front();
    if (item < 0)
      PopupMenuDriver::QueueDismiss();
    else
      PopupMenuDriver::QueueChoice(menus->MenuForm().mnuWO(item));
    // The answer has to be queued by now: ShowWOMenu takes it and runs the chosen item before it
    // returns.
    menus->ShowWOMenu(selection, clicked, 300, 300, *window, true);
  }
  // The items a person could choose now (enabled and shown), of those that change.
  std::set<int> Offered() {
    // Read after the menu has closed, when the items still hold the state given for the last
    // showing. Indexes missing from the list below are not checked.
    std::set<int> on;
    for (int i : {0, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 18})
      if (menus->MenuForm().mnuWO(i).Enabled() && menus->MenuForm().mnuWO(i).Visible()) on.insert(i);
    return on;
  }

  std::unique_ptr<forms::Form> window;
  std::unique_ptr<WOFSRMenus> menus;
  std::shared_ptr<QorWebData> masterData, config;
  std::shared_ptr<WorkOrders> selection;
  std::shared_ptr<WOSMain> wos = std::make_shared<WOSMain>();
  std::vector<std::string> log;
};

// Each case changes one thing against the first, and the items that drop out show its effect.
// Switching next status off loses 17, a cancel rule for IP alone loses 8, and a second selected
// order loses 9 and 11. Pending orders trade most items for 12 and 13, while a submitted order
// offers nothing, pending or not. Item 18 stays for every order that is neither pending nor
// submitted.
TEST_F(MenusTest, TheOrdersStateThePrivilegesAndTheRulesDecideTheItems) {
  struct Case {
    const char* name;
    const char* status = "AS";
    bool pending = false, submitted = false;
    const char* privileges = kAll;
    const char* nextStatus = "1";
    const char* cancelStatus = "";
    int selected = 1;
    std::set<int> offered;
  };
  const std::vector<Case> cases = {
      {"a free assigned order", "AS", false, false, kAll, "1", "", 1, {0, 5, 6, 7, 8, 9, 10, 11, 17, 18}},
      {"a pending order", "AS", true, false, kAll, "1", "", 1, {0, 12, 13}},
      {"a submitted order", "AS", false, true, kAll, "1", "", 1, {}},
      {"a pending and submitted order", "AS", true, true, kAll, "1", "", 1, {}},
      {"an unassigned order", "UN", false, false, kAll, "1", "", 1, {0, 5, 6, 8, 9, 11, 18}},
      {"an order fixed for scheduling", "JC", false, false, kAll, "1", "", 1, {18}},
      {"codes that only end in UN and ND grant nothing", "AS", false, false, "AS|XUN|XND|IVR", "1", "", 1, {0, 17, 18}},
      {"the last code of the list counts", "AS", false, false, "IVR|UN", "1", "", 1, {5, 17, 18}},
      {"next status switched off", "AS", false, false, kAll, "0", "", 1, {0, 5, 6, 7, 8, 9, 10, 11, 18}},
      {"no cancel rule for the order's status", "AS", false, false, kAll, "1", "IP", 1,
       {0, 5, 6, 7, 9, 10, 11, 17, 18}},
      {"two selected orders", "AS", false, false, kAll, "1", "", 2, {0, 5, 6, 7, 8, 10, 17, 18}},
  };
  for (const auto& c : cases) {
    log.clear();
    Start(c.privileges, c.nextStatus, c.cancelStatus);
    WO order = Order("WO1001", c.status);
    order->SetPending(c.pending);
    order->SetSubmitted(c.submitted);
    std::vector<WO> orders = {order};
    // The second order is an ordinary assigned one, so the number of orders is the only difference
    // from the first case.
    if (c.selected == 2) orders.push_back(Order("WO1002"));
    Open(orders);
    EXPECT_EQ(Offered(), c.offered) << c.name;
    // Visibility of item 11 follows the privilege code alone. A submitted order with EXTAVLSCHD
    // still shows it, but disabled, which is why Offered tests both properties.
    EXPECT_EQ(menus->MenuForm().mnuWO(11).Visible(), HasPrivilege(c.privileges, "EXTAVLSCHD")) << c.name;
  }
}

// Does without Start, because here the rule table must come from the master data itself, under the
// unit "#" given to Initialize. No GetMasterData handler is connected, so there is no other source
// for it.
TEST_F(MenusTest, TheStartReadsBothRulesAndTheNextStatusOptionWhateverTheCancelRulesHold) {
  menus = std::make_unique<WOFSRMenus>();
  masterData = Doc({Sms(), {"MCAOption", "Code,Enabled", {"EnableNXStatus,1"}},
                    {"MCARuleInvoke", kRuleHead, {"AllowCancel,FM,,,,#", "AllowNotDone,FM,,,,#"}}});
  std::string p = kAll, buid = "#";
  std::shared_ptr<Translate> none;
  menus->Initialize(masterData, p, none, config, buid);
  EXPECT_TRUE(menus->NextStatusEnabled());
  // The not-done rule kept the unit's table at the start: a later change of the master data
  // does not reach it.
  masterData->RemoveTable(Variant("MCARuleInvoke"));
  bool ready = false;
  // With the table removed and nobody to answer a request, ready can come out true only from the
  // table kept at the start.
  menus->NotDoneRule().Initialize("#", true, ready);
  EXPECT_TRUE(ready);
}

// An empty clicked reference and a null technician must both return without raising a menu. No
// answer is queued for either, and the driver's record of shown menus has to stay empty.
TEST_F(MenusTest, ABreakShowsNoMenuAndTheTechnicianMenuNeedsATechnician) {
  Start();
  auto selection = std::make_shared<WorkOrders>();
  RouteEntityRef none;
  menus->ShowWOMenu(selection, none, 0, 0, *window, true);
  std::shared_ptr<FSR> tech;
  std::shared_ptr<FSRList> techs;
  menus->ShowFSRMenu(tech, techs, 0, 0, *window, true);
  EXPECT_TRUE(PopupMenuDriver::Records().empty());
}

TEST_F(MenusTest, UnassignAsksOnceForAllOrdersAndMarksEachPendingAfterItsChange) {
  Start();
  Driver::QueueMsgBox(forms::vbYes);
  Open({Order("WO1001"), Order("WO1002"), Order("WO1003")}, WOFSRMenus::UnassignItem);
  // Stops the test if the count is wrong, since the next lines index into the list.
  ASSERT_EQ(Driver::Boxes().size(), 1u);
  EXPECT_EQ(Driver::Boxes()[0].prompt, "Select Yes to confirm Unassign Work Orders WO1001 WO1002 WO1003");
  EXPECT_EQ(Driver::Boxes()[0].title, "Confirm Unassign");
  EXPECT_EQ(Driver::Boxes()[0].buttons, forms::vbYesNo + forms::vbQuestion + forms::vbSystemModal);
  // None of the three texts ends in " pending", yet the last order is pending afterwards: the mark
  // is set after the event. Selection items are counted from 1, so item(3) is WO1003.
  EXPECT_EQ(log, (std::vector<std::string>{"Disable", "StatusChange WO1001 UN", "StatusChange WO1002 UN",
                                           "StatusChange WO1003 UN", "Enable"}));
  EXPECT_TRUE(selection->item(3)->Pending());
  // No changes nothing.
  log.clear();
  Driver::QueueMsgBox(forms::vbNo);
  Open({Order("WO1004")}, WOFSRMenus::UnassignItem);
  // The driver keeps all boxes of the test, so this second question is at index 1. A single order
  // also changes the wording to "Work Order".
  EXPECT_EQ(Driver::Boxes()[1].prompt, "Select Yes to confirm Unassign Work Order WO1004");
  // Refusing still disables and enables the board as a pair.
  EXPECT_EQ(log, (std::vector<std::string>{"Disable", "Enable"}));
}

// Only the capacity text "0" brings a BookRequest; a missing table and "-1" both go without. For
// "0" the log has six entries, a booking then a status change for each order between Disable and
// Enable; for the other two it has four.
TEST_F(MenusTest, UnscheduleBooksOffWithCapacitySupportAndMovesTheOrdersToNoDate) {
  for (const char* capacity : {"", "-1", "0"}) {
    log.clear();
    Start(kAll, "1", "", capacity);
    Driver::QueueMsgBox(forms::vbYes);
    Open({Order("WO1001"), Order("WO1002")}, WOFSRMenus::UnscheduleItem);
    std::vector<std::string> expected = {"Disable"};
    for (const char* id : {"WO1001", "WO1002"}) {
      // The booking gets the order as it was, before the move.
      if (std::string(capacity) == "0") expected.push_back(std::string("BookRequest ") + id + " - 2025");
      expected.push_back(std::string("StatusChange ") + id + " UN");
    }
    expected.push_back("Enable");
    EXPECT_EQ(log, expected) << capacity;
    // An order without a date carries the year 9999, and its priority goes back to 0. The booking
    // logged 2025, so it was raised with the earlier date.
    EXPECT_EQ(Year(selection->item(1)->SchedDate()), 9999) << capacity;
    EXPECT_EQ(selection->item(1)->Priority(), 0) << capacity;
  }
}

// The recipients are the distinct logins in order of first appearance, so jmoreno, who holds two
// orders, is named once. WO1004 has a login but the user id 0 and adds no recipient, though its
// job still appears in the text.
TEST_F(MenusTest, MessageGoesToEachTechnicianOnceAndWithoutOneABoxTellsIt) {
  Start();
  Open({Order("WO1001", "AS", "S1", "jmoreno"), Order("WO1002", "AS", "S1", "lsato"),
        Order("WO1003", "AS", "S1", "jmoreno"), Order("WO1004", "AS", "S1", "nobody", "0")},
       WOFSRMenus::MessageItem);
  // Index 1, because entry 0 is the "Disable" that opens every work-order action.
  EXPECT_EQ(log[1], "FSRSendMessage jmoreno;lsato | WOs: J1001 - WO1001, J1002 - WO1002, J1003 - WO1003, J1004 - WO1004");
  log.clear();
  Driver::QueueMsgBox(forms::vbOK);
  Open({Order("WO1005", "UN", "S1", "", "0")}, WOFSRMenus::MessageItem);
  EXPECT_EQ(log, (std::vector<std::string>{"Disable", "Enable"}));
  ASSERT_EQ(Driver::Boxes().size(), 1u);
  EXPECT_EQ(Driver::Boxes()[0].prompt, "No Tech(s) associated with selected WO(s)");
  EXPECT_EQ(Driver::Boxes()[0].title, "Tech(s) Not Found");
}

// One question per order, answered in queue order: No for WO1001 and Yes for WO1002 leaves just
// the NX change of WO1002. The manual call then gets Yes and No, so only WO1003 is called.
TEST_F(MenusTest, NextStatusAndManualCallAskPerOrderAndNoSkipsOnlyThatOrder) {
  Start();
  Driver::QueueMsgBox(forms::vbNo);
  Driver::QueueMsgBox(forms::vbYes);
  Open({Order("WO1001"), Order("WO1002")}, WOFSRMenus::NextStatusItem);
  EXPECT_EQ(Driver::Boxes()[1].prompt, "Select Yes to confirm Next Status for Workorder:WO1002");
  EXPECT_EQ(Driver::Boxes()[1].title, "Confirm Next Status");
  Driver::QueueMsgBox(forms::vbYes);
  Driver::QueueMsgBox(forms::vbNo);
  Open({Order("WO1003"), Order("WO1004")}, WOFSRMenus::ManualCallItem);
  // Two boxes came from next status, so the manual call's first is at index 2. The 10:15 in it is
  // the order's 615 minutes (10 times 60, plus 15).
  EXPECT_EQ(Driver::Boxes()[2].prompt,
            "A Manual Call will be imitated for \"Ada Lind\" with an estimated time of 10:15 for Workorder:WO1003");
  EXPECT_EQ(Driver::Boxes()[2].title, "Confirm Send Manual IVR Call");
  EXPECT_EQ(log, (std::vector<std::string>{"Disable", "StatusChange WO1002 NX", "Enable", "Disable",
                                           "IVRCall WO1003 OD", "Enable"}));
}

// The three items share one close-out call and differ in the status number passed (0, 1 or 2), in
// the pair of events around it and in whether the settings go along.
TEST_F(MenusTest, CloseOutsBracketTheCloseOutWithTheSettingsForACancelOnly) {
  struct Case {
    int item;
    int16_t status;
    const char* before;
    const char* after;
    bool config;
  };
  const std::vector<Case> cases = {{WOFSRMenus::CompleteItem, 0, "BeforeComplete", "AfterComplete", false},
                                   {WOFSRMenus::CancelItem, 1, "BeforeStatusChange", "AfterStatusChange", true},
                                   {WOFSRMenus::NotDoneItem, 2, "BeforeStatusChange", "AfterStatusChange", false}};
  Start();
  int calls = 0;
  for (const auto& c : cases) {
    log.clear();
    Open({Order("WO1001")}, c.item);
    EXPECT_EQ(log, (std::vector<std::string>{"Disable", c.before, c.after, "Enable"})) << c.item;
    // The close-out object outlives the cases, so the expected count grows by one each time; a
    // case that called it twice or not at all would fail here.
    EXPECT_EQ(wos->Calls(), ++calls);
    EXPECT_EQ(wos->LastStatus(), c.status);
    EXPECT_EQ(wos->LastOrder()->WorkOrderID(), "WO1001");
    EXPECT_EQ(wos->LastConfig() != nullptr, c.config) << c.item;
    EXPECT_EQ(wos->LastOwner(), window.get());
  }
}

// The dialog opens when the privileges hold EXTAVLSCHD, even with capacity "0", and also when no
// capacity setting exists. The quota object is asked for in the last case alone, where the code is
// missing and the setting is "0".
TEST_F(MenusTest, RescheduleTakesTheTimeSlotDialogWithTheAvailabilityCodeElseTheQuota) {
  struct Case {
    const char* privileges;
    const char* capacity;
    bool dialog;
  };
  const std::vector<Case> cases = {{kAll, "0", true}, {"AS|RS", "", true}, {"AS|RS", "0", false}};
  for (const auto& c : cases) {
    log.clear();
    Start(c.privileges, "1", "", c.capacity);
    int dialogs = 0;
    // Registered within the loop because it captures this case's own counter by reference.
    Driver::OnForm<frmTimeSlotPriority>("frmTimeSlotPriority", [&](frmTimeSlotPriority& d) {
      ++dialogs;
      d.cmdOK.Click.Raise();
    });
    Open({Order("WO1001")}, WOFSRMenus::RescheduleItem);
    EXPECT_EQ(dialogs, c.dialog ? 1 : 0) << c.privileges << " " << c.capacity;
    const std::string road = c.dialog ? "Reschedule WO1001" : "WOQuotaRescheduleForDialog";
    // The reasons are requested before the road is chosen, so that entry is expected in all three
    // cases.
    EXPECT_EQ(log, (std::vector<std::string>{"Disable", "GetMasterData PV Reason", road, "Enable"}));
  }
}

TEST_F(MenusTest, ASeparatorAndTheTechnicianAndStackedItems) {
  Start();
  // Calls the handler directly, as a person cannot choose a separator. It does nothing for this
  // index, but the disable and enable pair is still raised.
  menus->MenuForm_WOMenu(2);
  EXPECT_EQ(log, (std::vector<std::string>{"Disable", "Enable"}));
  // A failing action is shown, and the board is enabled again.
  log.clear();
  std::string shown;
  Driver::OnForm<frmError>("frmError", [&](frmError& d) {
    shown = d.lblErrNum.Caption() + "|" + d.lblErrLoc.Caption();
    // The error window is modal, so the handler has to press its button or the menu call would not
    // return.
    forms::UserInput::Click(d.cmdCont);
  });
  // Raised inside an event handler of the action, the error passes up to MenuForm_WOMenu, which
  // reports it under its own name; Overflow is number 6.
  menus->EntityInfoRequested.Connect([](RouteEntityRef&) { Raise(err::Overflow, "Stavelin"); });
  Open({Order("WO1001")}, WOFSRMenus::ShowDetailItem);
  EXPECT_EQ(shown, "6|WOFSRMenus.MenuForm_WOMenu");
  EXPECT_EQ(log, (std::vector<std::string>{"Disable", "Enable"}));
  log.clear();
  auto techs = std::make_shared<FSRList>();
  techs->Add(MakeTech(1, "jmoreno", "Jonas", "Moreno"));
  techs->Add(MakeTech(2, "lsato", "Lena", "Sato"));
  std::shared_ptr<FSR> tech = techs->Find("lsato");
  // Item 2 messages the clicked technician alone, with an empty text, while item 4 raises Optimize
  // for each technician of the list in order.
  for (int item : {2, 4}) {
    PopupMenuDriver::QueueChoice(menus->MenuForm().mnuFSR(item));
    menus->ShowFSRMenu(tech, techs, 0, 0, *window, true);
  }
  // Optimise all is offered only when allowed.
  PopupMenuDriver::QueueDismiss();
  menus->ShowFSRMenu(tech, techs, 0, 0, *window, false);
  EXPECT_FALSE(menus->MenuForm().mnuFSR(4).Enabled());
  // Covers all three showings: the dismissed one adds nothing, and these items raise no Disable or
  // Enable.
  EXPECT_EQ(log, (std::vector<std::string>{"FSRSendMessage lsato | ", "Optimize jmoreno", "Optimize lsato"}));
  log.clear();
  WO under = Order("WO1002");
  // The handler fills the collection it is given, and the menu makes an item for the order found
  // there.
  menus->StackedJobs.Connect([&](WO&, std::shared_ptr<WorkOrders>& stacked, std::shared_ptr<cDisplayCode>&) {
    stacked->Add(under);
  });
  selection = std::make_shared<WorkOrders>();
  // The clicked order is not in the selection, which is empty; the stacked items do not depend on
  // it.
  RouteEntityRef clicked = Order("WO1001");
  PopupMenuDriver::QueueChoice(menus->MenuForm().mnuStackedJobs(0));
  menus->ShowWOMenu(selection, clicked, 0, 0, *window, false);
  EXPECT_EQ(menus->MenuForm().mnuStackedJobs(0).Caption(), "J1002 - INS - ");
  EXPECT_EQ(log, (std::vector<std::string>{"BringToFront WO1002"}));
}

}  // namespace
}  // namespace qor::stavelin::test
