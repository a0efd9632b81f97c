// The review window, scripted: which requests it lists, in which order and colour, the
// filter; the actions each state offers; approvals failing the policy with and without
// "PTOO" and the comment rule; a second decision; overlapping days off; the commit when all
// are accepted, one is refused or one cannot be sent; the refresh and close questions.
#include "Web/Marrowby/TimeOff/tests/TimeOffTesting.h"

#include "Platform/Forms/ListItem.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Runtime/Clock.h"
#include "Web/Marrowby/TimeOff/frmUserPTO.h"

namespace qor::marrowby::test {
namespace {

// Put into the answer of a status change to play a host that refuses one decision.
const std::string kRefused =
    "<WebData><WebTable><Name>Error</Name><Head>ErrorNumber,ErrorDesc</Head><Rows><Row>5,Refused</Row></Rows>"
    "</WebTable></WebData>";

// Plays the reviewer: a test opens the window on scripted requests, takes decisions through its
// controls and reads back the pending decisions, the days off, the balances and what the host was
// sent. Decisions stay in the window until a commit sends them.
class ReviewWindowTest : public TimeOffTest {
 protected:
  // By default MID allows 50 percent off with no advance days and no comment rule, and the
  // reviewer holds both rights, so an approval passes unless a test changes these.
  void Open(std::vector<std::string> requests, std::vector<std::string> policies = {"MID,Mid,50,0,0,0"},
            const char* rights = "PTOV|PTOO", std::vector<std::string> users = {}) {
    TimeOffTables t{.requests = std::move(requests), .policies = std::move(policies)};
    // T8 belongs to a unit outside the window's list. None of the added users has a balance row;
    // the defaults cover T1 with 40 and T2 with 8.
    t.users = {TechRow("T3", "MID"), TechRow("T4", "MID"), TechRow("T5", "MID"), TechRow("T8", "ELSE")};
    t.users.insert(t.users.end(), users.begin(), users.end());
    Load(t, TimeOffSchedules());
    // Must stand after Load, which sets the controller's day to 2026-03-09, and before LoadWindow,
    // which uses that day to filter technicians.
    if (!today.empty()) ctl.Today = today;
    globals.SetPrivilegeSet(ConfigGlobals::PrivilegesOf(rights));
    window = std::make_unique<frmUserPTO>();
    window->SetQIMController(&shared);
    window->SetPTOController(std::shared_ptr<PTOController>(&ctl, [](PTOController*) {}));
    window->BUIDList = "ROOT|MID";
    // A failure here leaves Open but not the test that called it, so the first error reported is
    // the one to read.
    ASSERT_TRUE(window->LoadWindow());
    window->Show();
  }
  std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    // List items are counted from 1, while the entries of the combo box below are counted from 0.
    for (int i = 1; i <= window->lvPTO.ListItems().Count(); ++i) keys.push_back(window->lvPTO.ListItems().Item(i)->Key());
    return keys;
  }
  void Select(const std::string& key) {
    auto item = window->lvPTO.ListItems().Item(key);
    window->lvPTO.SetSelectedItem(item);
    // The click is raised by hand so that the window's handler runs and offers the actions for
    // this request.
    window->lvPTO.ItemClick.Raise(*item);
  }
  std::vector<std::string> Actions() {
    std::vector<std::string> a;
    for (int i = 0; i < window->cmbAction.ListCount(); ++i) a.push_back(window->cmbAction.List(i));
    return a;
  }
  // Chooses the action by caption and processes it, answering the boxes in turn.
  void Decide(const std::string& key, const std::string& action, std::vector<int> answers, std::string comment = "") {
    // Selecting comes first because it fills the action list searched next. The comment is set
    // afterwards, and the answers are queued before the click because the boxes open while it is
    // being handled.
    Select(key);
    for (int i = 0; i < window->cmbAction.ListCount(); ++i)
      if (window->cmbAction.List(i) == action) window->cmbAction.SetListIndex(i);
    window->txtComments.SetText(comment);
    for (int a : answers) forms::Driver::QueueMsgBox(a);
    window->cmdProcessPTO.Click.Raise();
  }
  std::vector<std::string> DaysOff() { return window->NotAtWorkDays().Keys(); }
  std::string LastBox() { return Boxes().empty() ? "" : Boxes().back(); }

  std::unique_ptr<frmUserPTO> window;
  // The controller's today when not empty (the fixture's "2026-03-09" otherwise).
  std::string today;
};

// A request's key is the first three columns of its row: technician, requested date and requested
// time.
constexpr const char* kFirst = "T1,2026-03-01,09:00";   // shifts 03-10 to 03-11
constexpr const char* kSecond = "T1,2026-03-02,09:00";  // shifts 03-11 to 03-12, overlapping
// Both requests cover 2026-03-11, and all three days are working days of T1's pattern. A DAY shift
// counts 9 hours, 08:00 to 17:00 with lunch included, so each request costs 18.
const std::vector<std::string> kOverlapping = {"T1,2026-03-01,09:00,S,2026-03-10,2026-03-11,,,DAY,RE,,,",
                                               "T1,2026-03-02,09:00,S,2026-03-11,2026-03-12,,,DAY,RE,,,"};

// T8 is left out because its unit is not in the list, and T9 because it has no user row. The rest
// follow the requested date, not the order of the rows or the start of the time off.
TEST_F(ReviewWindowTest, ListsTheUnitsTechniciansByStoredDateWithPendingRowsGrey) {
  Open({"T1,2026-03-05,09:00,S,2026-03-10,2026-03-10,,,DAY,RE,,,", "T1,2026-03-02,10:00,B,2026-03-12,2026-03-12,08:00,12:00,L,AP,PN,,",
        "T3,2026-03-01,08:00,S,2026-03-16,2026-03-16,,,DAY,AP,CF,,8", "T2,2026-03-04,09:00,S,2026-03-16,2026-03-16,,,DAY,RE,,,",
        "T8,2026-03-01,07:00,S,2026-03-16,2026-03-16,,,DAY,RE,,,", "T9,2026-03-01,07:00,S,2026-03-16,2026-03-16,,,DAY,RE,,,"});
  EXPECT_EQ(Keys(), (std::vector<std::string>{"T3,2026-03-01,08:00", "T1,2026-03-02,10:00", "T2,2026-03-04,09:00",
                                              "T1,2026-03-05,09:00"}));
  auto pending = window->lvPTO.ListItems().Item("T1,2026-03-02,10:00");
  EXPECT_EQ(pending->ForeColor(), gfx::vbGrayText);
  // A list row's cells have their own colour, so the grey must reach the sub-items as well as the
  // item.
  EXPECT_EQ(pending->ListSubItems()(10)->ForeColor(), gfx::vbGrayText);
  // The cells show looked-up values: the balance from "UserPTO", the text for AP with PN, the type
  // B as "Break" and the reason L as "Lunch".
  EXPECT_EQ(pending->SubItems(1), "40");
  EXPECT_EQ(pending->SubItems(2), "Approval pending");
  EXPECT_EQ(pending->SubItems(3), "Break");
  EXPECT_EQ(pending->SubItems(9), "Lunch");
  EXPECT_NE(window->lvPTO.ListItems().Item("T3,2026-03-01,08:00")->ForeColor(), gfx::vbGrayText);
  // This option leaves the requests still in state RE; the approved and the pending one disappear
  // and the order stays.
  window->optPTO1.SetValue(true);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"T2,2026-03-04,09:00", "T1,2026-03-05,09:00"}));
}

TEST_F(ReviewWindowTest, ActionsByTheRequestsState) {
  Open({"T1,2026-03-01,09:00,S,2026-03-10,2026-03-10,,,DAY,RE,,,", "T3,2026-03-01,09:00,S,2026-03-10,2026-03-10,,,DAY,AP,CF,,8",
        "T4,2026-03-01,09:00,S,2026-03-10,2026-03-10,,,DAY,AP,PN,,", "T5,2026-03-01,09:00,S,2026-03-10,2026-03-10,,,DAY,DE,CF,,"});
  struct Case {
    std::string key;
    std::vector<std::string> actions;
    // A confirmed approval can only be withdrawn. A pending or declined request offers nothing and
    // its frame is disabled, yet the validate button is off just for the confirmed approval.
    bool framesOn, approveValidate;
  } cases[] = {{"T1,2026-03-01,09:00", {"Approve", "Decline", "Withdraw"}, true, true},
               {"T3,2026-03-01,09:00", {"Withdraw"}, true, false},
               {"T4,2026-03-01,09:00", {}, false, true},
               {"T5,2026-03-01,09:00", {}, false, true}};
  for (const Case& c : cases) {
    Select(c.key);
    EXPECT_EQ(Actions(), c.actions) << c.key;
    EXPECT_EQ(window->fraProcess.Enabled(), c.framesOn) << c.key;
    EXPECT_EQ(window->cmdValidate0.Enabled(), c.approveValidate) << c.key;
  }
  // Decided here: approved, then only decline and withdraw; declined, approve and withdraw.
  Decide("T1,2026-03-01,09:00", "Approve", {forms::vbYes});
  EXPECT_EQ(Actions(), (std::vector<std::string>{"Decline", "Withdraw"}));
  EXPECT_FALSE(window->cmdValidate0.Enabled());
  // Blue marks a request approved in this window but not yet committed.
  EXPECT_EQ(window->lvPTO.ListItems().Item("T1,2026-03-01,09:00")->ForeColor(), gfx::RGB(0, 0, 255));
  Decide("T1,2026-03-01,09:00", "Decline", {forms::vbYes});
  EXPECT_EQ(Actions(), (std::vector<std::string>{"Approve", "Withdraw"}));
  EXPECT_EQ((*window->ProcessedRequests().Find("T1,2026-03-01,09:00"))[10], "");  // a decline keeps the sub-status
}

TEST_F(ReviewWindowTest, AFailingApprovalNeedsTheOverrideAndItsComment) {
  // Requested on 03-08 for 03-10, two days ahead, where the policies below ask for five.
  const std::vector<std::string> late = {"T1,2026-03-08,09:00,S,2026-03-10,2026-03-10,,,DAY,RE,,,"};
  Open(late, {"MID,Mid,50,5,1,0"}, "PTOV");
  Decide("T1,2026-03-08,09:00", "Approve", {});
  // Without "PTOO" a failed policy ends the attempt: the message lists what failed and nothing is
  // recorded.
  EXPECT_EQ(LastBox(), "The following policies failed:\r\nApplied in Advance; \r\nCannot process PTO");
  EXPECT_EQ(window->ProcessedRequests().Count(), 0);

  Open(late, {"MID,Mid,50,5,1,0"});
  Decide("T1,2026-03-08,09:00", "Approve", {forms::vbYes});
  // With "PTOO" the reviewer may go on, but this policy's comment flag is 1, so an empty comment
  // still stops the approval and the balance stays at 40.
  EXPECT_EQ(LastBox(), "Please enter the comments");
  EXPECT_EQ(window->ProcessedRequests().Count(), 0);
  EXPECT_EQ(ctl.GetUserAvailablePTO("T1"), 40);
  Decide("T1,2026-03-08,09:00", "Approve", {forms::vbYes}, "short\r\nnotice");
  ASSERT_EQ(window->ProcessedRequests().Count(), 1);
  const PTORequest& r = (*window->ProcessedRequests().Find("T1,2026-03-08,09:00"));
  // The line break in the comment becomes a blank, in the record and in the text box. The final 1
  // marks the approval as an override.
  EXPECT_EQ(r[9] + r[10] + "|" + r[11] + "|" + r[12], "APPN|short notice|1");
  EXPECT_EQ(window->txtComments.Text(), "short notice");
  // One DAY shift of 9 hours is taken off: 40 - 9 = 31.
  EXPECT_EQ(ctl.GetUserAvailablePTO("T1"), 31);
}

TEST_F(ReviewWindowTest, ASecondDecisionTakesBackTheFirstAndOverlapsKeepTheirDays) {
  Open(kOverlapping);
  Decide(kFirst, "Approve", {forms::vbYes});
  Decide(kSecond, "Approve", {forms::vbYes});
  // The shared 03-11 appears once among the days off, though each request is charged in full: 40 -
  // 18 - 18 = 4.
  EXPECT_EQ(DaysOff(), (std::vector<std::string>{"T1,2026-03-10", "T1,2026-03-11", "T1,2026-03-12"}));
  EXPECT_EQ(ctl.GetUserAvailablePTO("T1"), 40 - 18 - 18);
  Decide(kFirst, "Decline", {forms::vbYes});
  // Declining the first request frees 03-10 but not 03-11, which the second approval still needs,
  // and gives back the first one's 18 hours.
  EXPECT_EQ(DaysOff(), (std::vector<std::string>{"T1,2026-03-11", "T1,2026-03-12"}));
  EXPECT_EQ(ctl.GetUserAvailablePTO("T1"), 40 - 18);
  Decide(kFirst, "Approve", {forms::vbNo});  // not recorded: the decline stands
  EXPECT_EQ((*window->ProcessedRequests().Find(kFirst))[9], "DE");
  EXPECT_EQ(ctl.GetUserAvailablePTO("T1"), 40 - 18);
  EXPECT_EQ(DaysOff().size(), 2u);
}

TEST_F(ReviewWindowTest, CommitSendsEachDecisionAndClosesOnlyWhenAllWereAccepted) {
  auto decideBoth = [&] {
    Decide(kFirst, "Approve", {forms::vbYes});
    Decide(kSecond, "Decline", {forms::vbYes}, "no");
    // Drops the events raised while loading and deciding, so that "sent" holds just what the
    // commit sends.
    sent.clear();
  };
  Open(kOverlapping);
  decideBoth();
  bool refuse = true;
  // Joins the fixture's handler, which still records each change in "sent". The flag is captured
  // by reference, so clearing it later lets the second commit through without a new connection.
  ctl.PutPTOStatusChange.Connect([&refuse](CalParams& r) {
    if (refuse && r.RequestedDate == "2026-03-02") r.ResultXML = kRefused;
  });
  forms::Driver::QueueMsgBox(forms::vbYes);
  window->cmdCommitAll.Click.Raise();
  EXPECT_EQ(sent, (std::vector<std::string>{"Status T1,3,t1,2026-03-01,09:00,AP,,", "Status T1,3,t1,2026-03-02,09:00,DE,no,"}));
  // The accepted decision leaves the list at once; the refused one stays, is named in the message
  // and keeps the window open.
  EXPECT_EQ(window->ProcessedRequests().Keys(), std::vector<std::string>{kSecond});
  EXPECT_EQ(LastBox(), std::string("These decisions were not accepted: ") + kSecond);
  EXPECT_TRUE(window->Visible());
  refuse = false;
  sent.clear();
  forms::Driver::QueueMsgBox(forms::vbYes);
  window->cmdCommitAll.Click.Raise();
  // The second commit repeats the refused decision alone, so the accepted one does not reach the
  // host twice.
  EXPECT_EQ(sent, std::vector<std::string>{"Status T1,3,t1,2026-03-02,09:00,DE,no,"});
  EXPECT_EQ(window->ProcessedRequests().Count(), 0);
  EXPECT_FALSE(window->Visible());
}

TEST_F(ReviewWindowTest, ADecisionThatCannotBeSentStopsTheCommit) {
  Open({"T7,2026-03-01,09:00,S,2026-03-10,2026-03-10,,,DAY,RE,,,", kOverlapping[0]}, {"MID,Mid,50,0,0,0"}, "PTOV|PTOO",
       {TechRow("T7", "MID", "none")});
  Decide(kFirst, "Approve", {forms::vbYes});
  Decide("T7,2026-03-01,09:00", "Decline", {forms::vbYes});
  sent.clear();
  forms::Driver::QueueMsgBox(forms::vbYes);
  window->cmdCommitAll.Click.Raise();
  // T1's approval could be sent, but nothing goes out: the decisions are checked before the first
  // is sent, so both stay pending.
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(LastBox(), "This decision cannot be sent: T7,2026-03-01,09:00");
  EXPECT_EQ(window->ProcessedRequests().Count(), 2);
  // Without decisions: said so, nothing else.
  Open(kOverlapping);
  window->cmdCommitAll.Click.Raise();
  EXPECT_EQ(LastBox(), "No Request has been processed");
  EXPECT_TRUE(window->Visible());
}

TEST_F(ReviewWindowTest, DeactivatedTechniciansAreFilteredByTheControllersToday) {
  // T1 is active until 2026-03-28, T3 for good.
  struct Case {
    int clockMonth, clockDay;  // the system clock's day in 2026
    const char* today;
    std::vector<std::string> keys;
  };
  // The system clock and the controller's day lie on opposite sides of T1's last day, 2026-03-28,
  // in both cases. T1 is listed when the controller says 03-09 and missing when it says 04-01,
  // whatever the clock shows.
  const Case cases[] = {{4, 1, "2026-03-09", {"T3,2026-03-01,08:00", "T1,2026-03-05,09:00"}},
                        {3, 9, "2026-04-01", {"T3,2026-03-01,08:00"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.today);
    Clock::SetNow(DateSerial(2026, c.clockMonth, c.clockDay));
    today = c.today;
    Open({"T1,2026-03-05,09:00,S,2026-03-10,2026-03-10,,,DAY,RE,,,", "T3,2026-03-01,08:00,S,2026-03-16,2026-03-16,,,DAY,RE,,,"});
    EXPECT_EQ(Keys(), c.keys);
  }
}

TEST_F(ReviewWindowTest, RefreshAndCloseAskOnlyWithPendingDecisions) {
  Open(kOverlapping);
  // The driver keeps a record of the boxes shown, so an unchanged count proves that the refresh
  // asked nothing.
  const size_t boxes = Boxes().size();
  window->cmdRefresh.Click.Raise();
  EXPECT_EQ(Boxes().size(), boxes);
  Decide(kFirst, "Approve", {forms::vbYes});
  forms::Driver::QueueMsgBox(forms::vbNo);
  window->cmdRefresh.Click.Raise();
  EXPECT_EQ(LastBox(), "You have unsaved data, Do you want to reset");
  // Answering No leaves the pending approval in place, which the close question below depends on.
  EXPECT_EQ(window->ProcessedRequests().Count(), 1);
  forms::Driver::QueueMsgBox(forms::vbCancel);
  window->cmdClose.Click.Raise();
  EXPECT_EQ(LastBox(), "You have uncommitted data, Do you want to Close?");
  EXPECT_TRUE(window->Visible());
  sent.clear();
  forms::Driver::QueueMsgBox(forms::vbOK);
  window->cmdClose.Click.Raise();
  EXPECT_FALSE(window->Visible());
  // Closing with OK gives up the pending decision; it is not sent to the host on the way out.
  EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace qor::marrowby::test
