// The board's side of the right-click menus on the sample day: menus opened by a right
// click through the input routing, the requests of each chosen item as the host receives
// them, the status change and manual call marking an order only when the host took it, the
// go-to buttons, and the close-out's requests with the house-check merges.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/PopupMenuDriver.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Stavelin/CloseOutConfig/WOSMain.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchActions/WOFSRMenus.h"
#include "Web/Stavelin/DispatchActions/WOHouseCheck.h"
#include "Web/Stavelin/DispatchActions/frmGotoTech.h"
#include "Web/Stavelin/DispatchActions/frmMenuContainer.h"
#include "Web/Stavelin/DispatchActions/frmGotoWO.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/GanttBoard/GanttGeometry.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/SmartGap.h"
#include "Web/Stavelin/Model/SmartGaps.h"
#include "Web/Stavelin/Model/UndoStack.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "Web/Stavelin/Shell/tests/BoardTesting.h"

namespace qor::stavelin::test {
namespace {

using forms::Driver;
using forms::PopupMenuDriver;
using forms::UserInput;
using WO = std::shared_ptr<Workorder>;
using Table = std::shared_ptr<QorWebTable>;

// A host answer carrying an error table. A request answered with it ends in the error form, which
// shows 17 as the number and the request's name as the location, as in "17|PutIVRCall".
const char* kErrorAnswer = "<WebData><WebTable><Name>Error</Name><Head>ErrorNumber,ErrorDescription</Head>"
                           "<Rows><Row>17,Refused</Row></Rows></WebTable></WebData>";

// Starts the board on the sample day with a chosen set of privileges and leaves the host's log
// empty, so a test counts just the requests it causes itself. Error forms are answered by a
// handler that notes them in errors, so a test can compare the messages afterwards.
class MenuActionsTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    AnswerSampleDay();
    // The session text is taken before Start puts its own answer in place, so a later Start edits
    // the sample's text and not an already edited one.
    sampleSession = host->answers["GetSessionInfo"](SVParams{});
    Start("|AS|UN|CP|ND|XO|IVR|RS");
  }
  // Can be called again inside a test to restart the board with other privileges. It swaps the six
  // characters of "|AS|UN" in the saved session for the given list. Text without that pair would
  // make replace throw, since find then returns npos.
  void Start(const std::string& privileges) {
    std::string session = sampleSession;
    const size_t at = session.find("|AS|UN");
    session.replace(at, 6, privileges);
    host->Answer("GetSessionInfo", session);
    // Notes number and location as "number|location" and then clicks the form's button, so the
    // code that showed the form can go on without a user.
    Driver::OnForm<frmError>("frmError", [this](frmError& d) {
      errors.push_back(d.lblErrNum.Caption() + "|" + d.lblErrLoc.Caption());
      UserInput::Click(d.cmdCont);
    });
    board->ResetControl();
    ASSERT_TRUE(board->IsStarted());
    // Starting the board makes requests of its own; they are dropped here because the tests check
    // exact request counts.
    host->log.clear();
  }
  WO Order(const char* id) { return board->FindWorkOrder(id, "VCN"); }
  // A right click on the order's bar on the technician board, through the input routing.
  void RightClickOrder(const WO& order) {
    // The position is worked out from the chart's own geometry, so the click reaches the order by
    // the same hit test a user's click goes through.
    GantScheds& chart = board->GantScheds1();
    const GanttGeometry g = chart.Geometry();
    for (int row = g.FirstShownRow(); row <= g.LastShownRow(); ++row)
      g.ForEachBar(row, [&](const RouteEntityRef& e, const gfx::Rect& r) {
        // Bars are compared by object, not by ID, so the order must be the very object the board
        // holds. A bar without width has no spot to click.
        if (e != order || r.Width() <= 0) return;
        // The middle of the bar, scaled by 15 for the input routing: a bar with Left 100 and Width
        // 40 is clicked at x = (100 + 20) * 15 = 1800. Dividing by 2.0f keeps the half of an odd
        // width.
        const float x = (r.Left + r.Width() / 2.0f) * 15, y = (r.Top + r.Height() / 2.0f) * 15;
        UserInput::MouseDown(chart, forms::vbRightButton, 0, x, y);
        UserInput::MouseUp(chart, forms::vbRightButton, 0, x, y);
        clicked = true;
      });
    ASSERT_TRUE(clicked) << order->WorkOrderID() << " is not shown";
  }
  // The host's requests but the progress texts.
  std::vector<std::string> Requests() const { return host->Requests(); }
  frmMenuContainer& Menu() { return board->Menus()->MenuForm(); }
  bool clicked = false;
  std::string sampleSession;
  std::vector<std::string> errors;
};

TEST_F(MenuActionsTest, ARightClickOnAnOrderAndOnATechnicianOpensTheirMenus) {
  WO order = Order("WO-0003");
  // The choice has to be queued before the click, because the menu opens and takes its answer
  // while the click is being handled.
  PopupMenuDriver::QueueChoice("Send Box Hit");
  RightClickOrder(order);
  ASSERT_EQ(PopupMenuDriver::Records().size(), 1u);
  EXPECT_EQ(PopupMenuDriver::Records()[0].menu, "mnuWOMenu");
  // The cancel and the not-done rule each ask for the order's unit's rules once.
  auto rules = [&] {
    int n = 0;
    // The comparison adds 1 or 0, so n counts the master data requests that name the MCARuleInvoke
    // table.
    for (const auto& r : host->Of("GetMasterData")) n += r.params.TableNames.AsString() == "MCARuleInvoke";
    return n;
  };
  EXPECT_EQ(rules(), 2);
  ASSERT_EQ(host->Of("BoxHit").size(), 1u);
  const SVParams p = host->Of("BoxHit")[0].params;
  EXPECT_EQ(p.WorkOrderID + " " + p.SMSID + " " + p.AccountID + " " + p.OperatorID, "WO-0003 VCN 8812-75394 OP-4471");
  PopupMenuDriver::QueueDismiss();
  RightClickOrder(order);
  // The log was not cleared since the first click, so a count still at 2 shows that opening the
  // menu again for the same order asks for no rules.
  EXPECT_EQ(rules(), 2);
  // The technician's detail from the technician menu.
  host->log.clear();
  std::shared_ptr<FSR> tech = board->FSRs()->Find("jmoreno");
  std::shared_ptr<FSRList> techs = board->FSRs();
  PopupMenuDriver::QueueChoice(Menu().mnuFSR(0));
  board->Menus()->ShowFSRMenu(tech, techs, 0, 0, board->GantScheds1(), false);
  ASSERT_EQ(host->Of("FSRInfo").size(), 1u);
  EXPECT_EQ(host->Of("FSRInfo")[0].params.UniqueID, "10408");
  // This request writes the day without leading zeros and month first, unlike the "2025-03-18"
  // form of SchedDate in the assignment requests.
  EXPECT_EQ(host->Of("FSRInfo")[0].params.WorkDate, "3/18/2025");
}

TEST_F(MenuActionsTest, StatusChangesSendTheirRequestAndMarkTheOrderOnlyWhenTheHostTookIt) {
  struct Case {
    const char* name;
    const char* status;
    bool refused;
    const char* request;
    bool version, submitted;
  };
  // The next status is sent without a version and leaves the order unmarked even though the host
  // accepts it. The completion and the unassignment carry the version and mark the order. The
  // refused completion is sent in the same way as the accepted one, but the mark stays off.
  const std::vector<Case> cases = {
      {"next status", "NX", false, "PutStatusChange", false, false},
      {"a completion", "CP", false, "PutStatusChange", true, true},
      {"an unassignment", "UN", false, "PutAssignment", true, true},
      {"a refused completion", "CP", true, "PutStatusChange", true, false},
  };
  for (const auto& c : cases) {
    host->log.clear();
    WO order = Order("WO-0004");
    // The cases share one order, so the mark left by an earlier case must be cleared or the
    // refused completion would seem to have set it.
    order->SetSubmitted(false);
    if (c.refused) host->Answer(c.request, kErrorAnswer);
    std::string status = c.status, sub, reason = "R1";
    board->Menus()->StatusChange.Raise(order, status, sub, reason);
    // Drops the prepared answer so the refusal cannot reach a later request. The log keeps its
    // entries, which is why the request can still be counted below.
    host->Forget(c.request);
    ASSERT_EQ(host->Of(c.request).size(), 1u) << c.name;
    const SVParams p = host->Of(c.request)[0].params;
    EXPECT_EQ(!p.VersionID.empty(), c.version) << c.name;
    EXPECT_EQ(order->Submitted(), c.submitted) << c.name;
    EXPECT_EQ(p.ReturnTag, c.status) << c.name;
    // An unassignment names technician "0" and sends no job status: the expected text ends in a
    // space because JOBSTATUS is empty. The other statuses travel in JOBSTATUS together with the
    // reason code.
    if (std::string(c.status) == "UN")
      EXPECT_EQ(p.FsrUserUID + " " + p.SchedDate + " " + p.JOBSTATUS, "0 2025-03-18 ") << c.name;
    else
      EXPECT_EQ(p.JOBSTATUS + " " + p.ReasonCode, std::string(c.status) + " R1") << c.name;
  }
}

TEST_F(MenuActionsTest, AManualCallMarksTheOrderOnlyWhenTheHostTookIt) {
  // The refused call has to come first. Both passes use the same order, and once a call is
  // accepted its marks would stay on and spoil the check for the refusal.
  for (bool refused : {true, false}) {
    WO order = Order("WO-0005");
    if (refused) host->Answer("PutIVRCall", kErrorAnswer);
    // Choosing the manual call item brings up a message box; the queued Yes lets the call go ahead
    // in both passes.
    Driver::QueueMsgBox(forms::vbYes);
    PopupMenuDriver::QueueChoice(Menu().mnuWO(WOFSRMenus::ManualCallItem));
    auto selection = std::make_shared<WorkOrders>();
    RouteEntityRef clicked = order;
    board->Menus()->ShowWOMenu(selection, clicked, 0, 0, board->GantScheds1(), true);
    host->Forget("PutIVRCall");
    // The three marks go together: an accepted call sets submitted, pending and the call status
    // "PN", while a refused one leaves all of them off.
    EXPECT_EQ(order->Submitted(), !refused);
    EXPECT_EQ(order->Pending(), !refused);
    EXPECT_EQ(order->IVRCallStatus() == "PN", !refused);
  }
  // Both passes are in the log, so the last entry is the accepted call.
  const SVParams p = host->Of("PutIVRCall").back().params;
  EXPECT_EQ(p.WorkOrderID + " " + p.IVRCallType + " " + p.OperatorID, "WO-0005 OD OP-4471");
  EXPECT_EQ(errors, std::vector<std::string>{"17|PutIVRCall"});
}

TEST_F(MenuActionsTest, AnOrderNoLongerOnTheBoardIsToldAndChangesNothing) {
  WO order = Order("WO-0004");
  // Takes the order off its technician's route while the test still holds the object, so the
  // handlers receive an order that the board can no longer find.
  ASSERT_TRUE(board->FSRs()->FindUID(order->FsrUserUID())->WORemove(order->UniqueID()));
  std::string status = "UN", sub, reason, type = "OD";
  board->Menus()->StatusChange.Raise(order, status, sub, reason);
  board->Menus()->IVRCall.Raise(order, type);
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(order->Submitted());
  // The messages come in the order of the two events, and their location names the handler instead
  // of a host request, because nothing was sent.
  EXPECT_EQ(errors, (std::vector<std::string>{"91|Stavelin.RClickMenus_StatusChange", "91|Stavelin.RClickMenus_IVRCall"}));
}

TEST_F(MenuActionsTest, WithoutItsPrivilegeAHandlerSendsNothing) {
  // Restarts with "|AS" in the place of "|AS|UN". The longer list given by SetUp is not carried
  // over, since the saved session text is edited afresh.
  Start("|AS");
  WO order = Order("WO-0004");
  std::string status = "UN", sub, reason, type = "OD";
  board->Menus()->StatusChange.Raise(order, status, sub, reason);
  board->Menus()->IVRCall.Raise(order, type);
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(order->Submitted());
}

TEST_F(MenuActionsTest, TheCloseOutHoldsTheRefreshBackAndGetsTheBoardsCloseOutObject) {
  // A state other than the one expected during the close-out, so the last check can tell a
  // restored state from one that was merely left at the held-back value.
  board->stlRefresh().SetCurrentState(2);
  // Stays -1 if the event never comes, which the check for 1 would then report.
  int during = -1;
  WOSMain& wos = *board->CloseOutController();
  PopupMenuDriver::QueueChoice(Menu().mnuWO(WOFSRMenus::CompleteItem));
  auto selection = std::make_shared<WorkOrders>();
  RouteEntityRef clicked = Order("WO-0003");
  // Reads the refresh state in the middle of the close-out; afterwards it is already back at 2 and
  // the change could not be seen.
  board->Menus()->BeforeComplete.Connect([&] { during = board->stlRefresh().CurrentState(); });
  board->Menus()->ShowWOMenu(selection, clicked, 0, 0, board->GantScheds1(), true);
  EXPECT_EQ(wos.Calls(), 1);
  EXPECT_EQ(wos.LastStatus(), 0);
  EXPECT_EQ(wos.LastOwner(), board.get());
  EXPECT_EQ(during, 1);
  EXPECT_EQ(board->stlRefresh().CurrentState(), 2);
}

TEST_F(MenuActionsTest, GoToFindsAnOrderByPartsOfItsFieldsAndATechnicianByLogin) {
  // Counts how often the form comes up. A search without a match brings it up again with its
  // entries kept, so the handler must act differently on the second showing.
  int shown = 0;
  Driver::OnForm<frmGotoWO>("frmGotoWO", [&](frmGotoWO& d) {
    ++shown;
    // First a city nobody has; then the error and the city kept, and an account.
    if (shown == 1) {
      d.txtCity.SetText("ATLANTIS");
    } else {
      EXPECT_EQ(d.lblErrorMessage.Caption(), " ERROR: No workorder matched.");
      EXPECT_EQ(d.txtCity.Text(), "ATLANTIS");
      // The city has to be emptied, as it would still rule out every order when combined with the
      // account number.
      d.txtCity.SetText("");
      // Part of the account; one telephone box alone is no criterion.
      d.txtAcctNum.SetText("33295");
      d.txtAreaCode.SetText("555");
    }
    UserInput::Click(d.cmdGoTo);
  });
  board->tbMain().ButtonClick.Raise(*board->tbMain().Buttons().Item("GoToWO"));
  // Two showings: the failed search and the one that matched, after which the form does not
  // return.
  EXPECT_EQ(shown, 2);

  auto selected = board->GantScheds1().SelectedWOs();
  ASSERT_TRUE(selected && selected->Count() == 1);
  EXPECT_EQ(selected->item(1)->WorkOrderID(), "WO-0002");
  // Going to an order also selects the technician who has it, not just the order.
  EXPECT_EQ(board->GantScheds1().SelectedFSR()->LoginID(), "tduarte");
  Driver::OnForm<frmGotoTech>("frmGotoTech", [](frmGotoTech& d) {
    // The box's text holds the login followed by the name in brackets; the technician is expected
    // to be found by the login "jmoreno".
    d.cmbTechs.SetText("jmoreno (Jonas Moreno)");
    UserInput::Click(d.cmdOK);
  });
  board->tbMain().ButtonClick.Raise(*board->tbMain().Buttons().Item("GotoTech"));
  EXPECT_EQ(board->GantScheds1().SelectedFSR()->LoginID(), "jmoreno");
}

TEST_F(MenuActionsTest, QuickAssignOffersTechniciansByTheirGapsAndPlacesTheOrderAsAPendingChange) {
  // Writes straight into the board's configuration row, so the rules below apply to this board
  // without another start.
  auto set = [&](const char* column, const char* value) { board->Config()->ConfigRow()->SetField(Variant(column), value); };
  for (const char* rule : {"RuleUnavailable", "RuleTimeSlot", "RuleRoutingArea", "RuleSkills", "RuleInsert",
                           "RuleMaxJobs", "RuleMaxTravel", "RuleCompleteShift", "RuleCompleteSlot", "RuleShift"})
    set(rule, "0");
  set("RulePastTime", "1");
  set("PoolResched", "-1");
  // Minutes count from midnight, so 630 is 10:30.
  board->GantScheds1().SetCurrentMinute(630);
  WO order;
  // Walks the pool's linked entries to the first work order; the cast gives null for an entry of
  // another kind, and the loop then goes on.
  for (RouteEntityRef e = board->Pool()->First(); e && !order; e = e->RouteNext())
    order = std::dynamic_pointer_cast<Workorder>(e);
  ASSERT_TRUE(order);
  // The technicians are those the smart assignment finds for the order alone, each keeping the
  // gaps the rules allow (none before the current minute), each gap ending after its duration.
  std::shared_ptr<FSRList> offered;
  board->Menus()->BeforeQuickAssign.Raise(offered, order);
  ASSERT_TRUE(offered);
  ASSERT_GT(offered->Count(), 0);
  for (const auto& tech : *offered) {
    ASSERT_GT(tech->SmartGaps()->Count(), 0) << tech->UniqueID();
    for (const auto& gap : *tech->SmartGaps()) {
      EXPECT_GE(gap->StartTime(), 630) << tech->UniqueID();
      EXPECT_EQ(gap->EndTime(), gap->StartTime() + gap->Duration()) << tech->UniqueID();
    }
  }
  // The toolbar stays disabled from BeforeQuickAssign until AfterQuickAssign, so the two events
  // must be raised as a pair.
  EXPECT_FALSE(board->tbMain().Enabled());
  board->Menus()->AfterQuickAssign.Raise(offered);
  EXPECT_TRUE(board->tbMain().Enabled());
  std::shared_ptr<FSR> chosen = offered->item(1);
  // Taking the first gap is valid because the loop above has asserted that every offered
  // technician has at least one.
  int32_t start = (*chosen->SmartGaps()->begin())->StartTime();
  // Keeps the chosen minute apart from the variable handed to the event, so the check does not
  // depend on what start holds afterwards.
  const int32_t at = start;
  board->Menus()->QuickAssign.Raise(order, chosen, start);
  // The order must have moved, not been copied: it is on the technician's route and gone from the
  // pool, and the move is recorded as one pending change that can still be undone.
  EXPECT_TRUE(chosen->WOExists(order->UniqueID()));
  EXPECT_FALSE(board->Pool()->WOExists(order->UniqueID()));
  EXPECT_EQ(order->StartMin(), at);
  EXPECT_TRUE(order->Pending());
  EXPECT_EQ(board->PendingChanges()->Size(), 1);
  EXPECT_EQ(board->LastAssigned(), chosen);
}

// --- the close-out bridge ------------------------------------------------------------------

class CloseOutBridgeTest : public MenuActionsTest {
 protected:
  // The close-out's information request for the order; the ten tables by their names.
  bool Ask(const WO& order) {
    // The event takes its order by non-const reference, so it gets a local copy of the pointer.
    WO wo = order;
    // Empties the ten slots before each request, so tables from an earlier call cannot pass for
    // the new answer.
    got.assign(10, nullptr);
    bool loaded = false;
    // The position of a slot decides its table: 7 is the survey and 8 the signal measures, in the
    // same order as the list of names in the first test below.
    board->CloseOutController()->GetInformation.Raise(wo, got[0], got[1], got[2], got[3], got[4], got[5], got[6],
                                                        got[7], got[8], got[9], loaded);
    return loaded;
  }
  void AnswerInformation(const std::string& drop = "") {
    std::string xml = TextFile::ReadAllText(std::string(QOR_SAMPLES) + "/day/GetAllInformation.xml");
    if (!drop.empty()) {
      const size_t at = xml.find("<Name>" + drop + "</Name>");
      xml.replace(at, 6 + drop.size(), "<Name>Other</Name>");
    }
    host->Answer("GetAllInformation", xml);
  }
  // A signal answer of the next reload of the day's changes.
  void AnswerSignals(const std::vector<std::string>& measureRows, const std::vector<std::string>& surveyRows) {
    host->Answer("GetSMISignalResponse",
                 DocXml({TableXml("SignalMeasures",
                                  "WorkorderID,OutletNum,LocationCode,LocationName,MeasureCode,MinValue,MaxValue,"
                                  "RequiredToClose,RequiredToCancel,MustInRange,NoManualEntry,MeasuredValue,"
                                  "OriginalMeasure,ResponseError",
                                  measureRows),
                         TableXml("Survey", "WorkorderID,SURVEYNAME,SURVEYTEXT,SURVEYVALUE,REQUIREDTOCLOSE,"
                                            "REQUIREDTOCANCEL,CUSTOMERRESPONSE",
                                  surveyRows)}));
    // The prepared signals reach the board through this reload; without it the close-out would
    // have nothing to merge.
    board->RefreshAll(false);
    // The rows passed by the test all belong to one work order and make a single entry, so this
    // helper suits signals of one order.
    ASSERT_TRUE(board->HouseCheckMeasures() && board->HouseCheckMeasures()->Count() == 1);
  }
  // A column's values, of one work order's rows when given.
  std::vector<std::string> Column(const Table& t, const char* column, const std::string& order = "") {
    std::vector<std::string> values;
    // The table's rows are numbered from 1. An empty order ID switches the filter off and returns
    // the column of the whole table.
    for (int i = 1; i <= t->Count(); ++i)
      if (order.empty() || t->Row(i)->Field(Variant("WorkorderID")) == order)
        values.push_back(t->Row(i)->Field(Variant(column)));
    return values;
  }
  std::vector<Table> got;
};

TEST_F(CloseOutBridgeTest, TheInformationOfOneOrderByItsUniqueIDAndNothingOnPartOfIt) {
  AnswerInformation();
  EXPECT_TRUE(Ask(Order("WO-0003")));
  // The filter uses the order's unique ID, 700003 for WO-0003, and not the work order number.
  EXPECT_EQ(host->Of("GetAllInformation")[0].params.FilterWorkOrder, "1|700003");
  const char* names[] = {"ProcessingCodes", "Comments", "Material", "ExpectedMaterial", "Payments",
                         "Services",        "Equipment", "Survey",  "SignalMeasure",    "Task"};
  // An absent table is compared as "none", so it shows up as a failed name instead of a null
  // access.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(got[i] ? got[i]->Name() : "none", names[i]);
  // A missing table or an error answer: the message, and no table handed out.
  AnswerInformation("Payments");
  EXPECT_FALSE(Ask(Order("WO-0003")));
  host->Answer("GetAllInformation", kErrorAnswer);
  EXPECT_FALSE(Ask(Order("WO-0003")));
  // After the error answer every slot must still be null, so the close-out cannot work with part
  // of the information.
  for (const auto& t : got) EXPECT_EQ(t, nullptr);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Stavelin.mWOSMain_GetInformation"), std::string::npos);
  EXPECT_EQ(errors[1], "17|GetAllInformation");
}

TEST_F(CloseOutBridgeTest, HouseCheckMeasuresMergeOnceAndSurveyAnswersEachTime) {
  AnswerInformation();
  // In "E17: no modem" the colon is the 4th character, so the text counts as an error. In
  // "Measured and all: fine" it is the 17th and the text is ignored.
  AnswerSignals({// the outlet's measure of the close-out: its value replaced
                 "WO-0003,1,O,,DS,-7,7,1,0,1,0,4.4,,",
                 // a new measure of outlet 1 that was not measured
                 "WO-0003,1,O,,UP,30,50,1,0,1,0,,,",
                 // an error text of outlet 2 marks its measures
                 "WO-0003,2,O,,DS,-7,7,1,0,0,0,,,E17: no modem",
                 // a ':' past the fifteenth character is no error
                 "WO-0003,3,O,,DS,-7,7,1,0,1,0,1.0,,Measured and all: fine"},
                {"WO-0003,Q1,Was the technician on time?,N,1,0,1", "WO-0003,Q9,Anything else?,,0,0,1"});
  ASSERT_TRUE(Ask(Order("WO-0003")));
  const Table& m = got[8];
  auto of = [&](const char* column) { return Column(m, column, "WO-0003"); };
  // The close-out's own rows are GBV, two DS and US. The signals replace the value of outlet 1's
  // DS and add three rows: UP directly behind outlet 1's rows, then DS for outlets 2 and 3.
  EXPECT_EQ(of("OutletNum"), (std::vector<std::string>{"", "", "1", "1", "1", "2", "3"}));
  EXPECT_EQ(of("MeasureCode"), (std::vector<std::string>{"GBV", "DS", "DS", "US", "UP", "DS", "DS"}));
  EXPECT_EQ(of("MeasuredValue"), (std::vector<std::string>{"0.2", "3.5", "4.4", "", "", "", "1.0"}));
  // Outlet 2 counts as failed through its error text, and the new UP row without a value counts
  // too. Outlet 3 has a value and no error, so its count stays empty.
  EXPECT_EQ(of("FailedToMeasureCount"), (std::vector<std::string>{"0", "0", "0", "1", "1", "1", ""}));
  // The 0 is outlet 2's own MustInRange from the signal row, stored under the close-out's column
  // name MustBeInRange.
  EXPECT_EQ(of("MustBeInRange"), (std::vector<std::string>{"1", "1", "1", "1", "1", "0", "1"}));
  // The signal row had no location name and no unique ID; both are filled in when the row is
  // added.
  EXPECT_EQ(of("LocationName").back(), "Outlet 3");
  EXPECT_EQ(of("Workorderuid").back(), "700003");
  const Table& s = got[7];
  // The count is saved now because s refers to the slot got[7], which the next Ask fills with
  // another table.
  const int surveys = s->Count();
  std::vector<std::string> names = Column(s, "SurveyName"), values = Column(s, "SurveyValue");
  EXPECT_EQ(names.back(), "Q9");
  EXPECT_EQ(values[0], "N");
  // The next close-out gets the survey answers again, the measurements no more.
  ASSERT_TRUE(Ask(Order("WO-0003")));
  // Back from seven rows to the four of the information answer, since the measurements were used
  // up by the first close-out.
  EXPECT_EQ(Column(got[8], "OutletNum", "WO-0003").size(), 4u);
  EXPECT_EQ(got[7]->Count(), surveys);
}

TEST_F(CloseOutBridgeTest, UpdatesAndTheHouseCheckGoToTheHostWithTheirMarks) {
  WOSMain& wos = *board->CloseOutController();
  struct Case {
    // Refers to the close-out object's own event, so raising it reaches the handlers the board has
    // connected there.
    Event<std::shared_ptr<Workorder>&, SVParams&>& event;
    const char* request;
    bool pending;
  };
  const std::vector<Case> cases = {{wos.StatusChange, "PutStatusChange", false},
                                   {wos.WorkorderComplete, "PutJobComplete", true},
                                   {wos.EquipmentUpdate, "PutEquipmentUpdate", true}};
  for (const auto& c : cases) {
    WO order = Order("WO-0008");
    // One order passes through all the cases, so marks set by the previous one must be cleared to
    // see what this event sets.
    order->SetPending(false);
    order->SetSubmitted(false);
    SVParams p;
    p.JOBSTATUS = "CP";
    c.event.Raise(order, p);
    ASSERT_EQ(host->Of(c.request).size(), 1u) << c.request;
    const SVParams sent = host->Of(c.request)[0].params;
    // The event's parameters held just the job status; the operator was added on the way, and the
    // status was repeated as the return tag.
    EXPECT_EQ(sent.OperatorID + " " + sent.ReturnTag, "OP-4471 CP") << c.request;
    EXPECT_EQ(order->Pending(), c.pending) << c.request;
    EXPECT_TRUE(order->Submitted()) << c.request;
  }
  WO order = Order("WO-0008");
  SVParams p;
  p.JOBSTATUS = "HC";
  wos.HouseCheck.Raise(order, p);
  ASSERT_EQ(host->Of("PutHouseCheck").size(), 1u);
  const SVParams h = host->Of("PutHouseCheck")[0].params;
  // For a house check the "HC" given in JOBSTATUS moves to the return tag, and the order's own
  // status is sent in its place. Day, technician, unit and job type come from the order as well.
  EXPECT_EQ(h.ReturnTag + " " + h.WorkOrderID + " " + h.JOBSTATUS + " " + h.SchedDate + " " + h.FsrUserUID + " " +
                h.BUID + " " + h.JobType,
            "HC WO-0008 " + order->JOBSTATUS() + " 2025-03-18 " + std::to_string(order->FsrUserUID()) + " " +
                order->BUID() + " " + order->JobType());
  EXPECT_EQ(h.SMSDateTime, "");
}

}  // namespace
}  // namespace qor::stavelin::test
