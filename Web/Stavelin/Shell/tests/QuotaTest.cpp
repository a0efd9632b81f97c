// Rescheduling under capacity control on the sample day: the quota dialog (paging, override,
// reasons, the booking and the host's answer to it) and the available-slot search, reached by
// a drop on a technician's row of a later day; both dialogs answered by clicks and keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Runtime/Conversions.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Gfx/Surface.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchActions/WOAvailableSlots.h"
#include "Web/Stavelin/DispatchActions/WOQuotaReschedule.h"
#include "Web/Stavelin/DispatchActions/frmAvailSchedule.h"
#include "Web/Stavelin/DispatchActions/frmQuotaReschedule.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/DispatchSelection/FMSelect.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/UndoStack.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "Web/Stavelin/Shell/tests/BoardTesting.h"

namespace qor::stavelin::test {
namespace {

using WO = std::shared_ptr<Workorder>;
constexpr int kDown = 40, kEnter = 13;

// Slots of WO-0219 (and one of another order, never listed) from a start date.
std::string SlotsFrom(const std::string& first, const std::string& second) {
  return DocXml({TableXml("QuotaResponse", "SMSID,WorkorderID,ScheduleDate,TimeSlotCode",
                          {"VCN,WO-0219," + first + ",AM", "VCN,WO-0219," + second + ",PM",
                           "VCN,WO-0999," + first + ",EV"})});
}
// The business unit's reasons of unassigned orders, padded as hosts send them.
const std::string kReasons = DocXml({TableXml("Reason", "Reason,ReasonDesc,JobStatus,JobType",
                                              {"LATE,Customer late ,UN,", "MOVE,Moved,UN,OTHER"})});

class QuotaTest : public BoardTest {
 protected:
  void Start(bool slotsPrivilege) {
    forms::Driver::OnForm<frmError>("frmError", [this](frmError& d) {
      errors.push_back(d.lblErrLoc.Caption() + " " + d.lblErrNum.Caption() + " " + d.lblErrStr.Text());
      forms::UserInput::Click(d.cmdCont);
    });
    AnswerSampleDay();
    std::string session = host->answers["GetSessionInfo"](SVParams{});
    session.replace(session.find("|AS|UN"), 6, slotsPrivilege ? "|EXTAVLSCHD|AS|UN" : "|AS|UN");
    host->Answer("GetSessionInfo", session);
    // The business unit's reasons asked alone; the rest as the sample has it.
    auto master = host->answers["GetMasterData"];
    host->Answer("GetMasterData", FakeHost::AnswerFn([master](const SVParams& p) -> std::string {
      return CStr(p.TableNames) == "Reason" ? kReasons : master(p);
    }));
    board->ResetControl();
    ASSERT_TRUE(board->IsStarted());
    // The settings' option texts: "0" is yes.
    board->Config()->ConfigRow()->SetField(Variant("CapacitySupport"), slotsPrivilege ? "-1" : "0");
    board->ResetControl();
    ASSERT_TRUE(board->IsStarted());
    board->Selector()->WorkDate = "2025-03-19";
    host->Answer("GetQuotaRequest", SlotsFrom("2025-03-19", "2025-03-20"));
    host->log.clear();
  }
  WO Order(const char* id) {
    WO wo = board->FindWorkOrder(id, "VCN");
    // The sample's orders carry no original duration; both requests send it.
    if (wo) wo->WORow()->SetField(Variant("OrgJobDuration"), "45");
    return wo;
  }
  std::shared_ptr<FSR> Tech(int32_t uid) { return board->FSRs()->FindUID(uid); }
  void Drop(const WO& wo, int32_t uid, int16_t minute) {
    auto orders = std::make_shared<WorkOrders>();
    orders->Add(wo->CloneWorkorder());
    auto tech = Tech(uid);
    board->GantScheds1().WODragDrop.Raise(orders, tech, minute);
  }
  std::vector<std::string> errors;
};

// The drop's capacity road: the host is asked for the work date alone; the dispatcher types
// an override, asks again, picks the second slot by keys and confirms with Enter. Booked: the
// order stays on the route, leaves the pool, is sent and submitted. Rejected or closed: it is
// back in the pool as it was.
TEST_F(QuotaTest, ADropOfALaterDayBooksTheChosenSlot) {
  struct Case {
    const char* name;
    bool choose;
    std::string answer;
    bool booked;
  } cases[] = {
      {"booked", true, DocXml({TableXml("BookResponse", "SMSID,WorkOrderID", {"VCN,WO-0219"})}), true},
      {"rejected", true,
       DocXml({TableXml("BookResponseErrors",
                        "SMSID,WorkOrderID,ReturnErrorCode,ReturnErrorDesc,ResponseDateTime,RejectReason,ReturnTag",
                        {"VCN,WO-0219,7,Full,2025-03-18 10:30,FULL,VCN-WO-0219"})}),
       false},
      {"closed", false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board.reset();
    BoardTest::SetUp();
    Start(false);
    ASSERT_TRUE(board->QuotaReschedule());
    board->stlOptimize().SetCurrentState(2);  // the booked order keeps the slot's start
    host->Answer("PutBookRequest", c.answer);
    WO wo = Order("WO-0219");
    for (const char* column : {"QuotaArea", "QuotaGroup", "QuotaSource", "QuotaRegion", "LocationID", "SMSFlags",
                               "JobPoints"})
      wo->WORow()->SetField(Variant(column), std::string(column) + "-1");
    const std::string key = wo->UniqueID(), slotBefore = wo->TimeSlotCode();
    const int responses = board->BookResponse()->Count();
    int rows = -1;
    bool reasonShown = false;
    forms::Driver::OnForm<frmQuotaReschedule>("frmQuotaReschedule", [&](frmQuotaReschedule& d) {
      EXPECT_EQ(d.Caption(), "Work Order WO-0219");
      EXPECT_FALSE(d.txtOverrideHandle.Visible());
      reasonShown = d.cmbReason.Visible();
      if (!c.choose) {
        forms::UserInput::CloseForm(d);
        return;
      }
      forms::UserInput::Click(d.cmdOverride);
      forms::UserInput::Click(d.txtOverrideHandle);
      forms::UserInput::Type("H7", &d);
      forms::UserInput::Click(d.cmdOverrideRefresh);
      rows = d.lvAvailable.ListItems().Count();
      forms::Render(d).WriteToPng(std::string(QOR_OUTPUT) + "/stavelin-quota.png");
      // Below the rows: the list takes the focus, the arrow keys walk to the second row.
      forms::UserInput::Click(d.lvAvailable);
      forms::UserInput::PressKey(kDown, 0, &d);
      forms::UserInput::PressKey(kDown, 0, &d);
      forms::UserInput::PressKey(kEnter, 0, &d);
    });
    Drop(wo, 10403, 600);
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_TRUE(reasonShown);
    const auto asked = host->Of("GetQuotaRequest");
    ASSERT_EQ(asked.size(), c.choose ? 2u : 1u);
    // Every field of the quota request, from the order and the session.
    const SVParams& q = asked[0].params;
    const std::pair<std::string, std::string> fields[] = {
        {q.ReturnTag, "VCN~WO-0219~2025-03-19~0"}, {q.StartSearchDate, "2025-03-19"},
        {q.QuotaArea, "QuotaArea-1"},             {q.QuotaGroup, "QuotaGroup-1"},
        {q.QuotaSource, "QuotaSource-1"},         {q.QuotaRegion, "QuotaRegion-1"},
        {q.SMSID, "VCN"},                         {q.WorkOrderID, "WO-0219"},
        {q.LocationID, "LocationID-1"},           {q.SMSFlags, "SMSFlags-1"},
        {q.JobType, "FIB"},                       {q.JobPoints, "JobPoints-1"},
        {q.OverrideHandle, ""}};
    for (const auto& [sent, expected] : fields) EXPECT_EQ(sent, expected);
    EXPECT_EQ(q.NumberOfDays, 0);
    EXPECT_EQ(q.JobDuration, 45);
    EXPECT_EQ(q.UserUID, board->UserUID());
    EXPECT_EQ(q.RequestTimeOut, board->RequestTimeout());
    const auto booked = host->Of("PutBookRequest");
    const auto tech = Tech(10403);
    if (!c.choose) {
      EXPECT_TRUE(booked.empty());
    } else {
      EXPECT_EQ(rows, 2) << "another order's slot is not listed";
      EXPECT_EQ(asked[1].params.OverrideHandle, "H7");
      ASSERT_EQ(booked.size(), 1u);
      const SVParams& p = booked[0].params;
      EXPECT_EQ(p.ReturnTag, "VCN-WO-0219");
      EXPECT_EQ(p.BookAction, "*");
      EXPECT_EQ(p.SchedDate, "2025-03-20");
      EXPECT_EQ(p.TimeSlotCode, "PM");
      EXPECT_EQ(p.PrevSchedDate, "2025-03-18");
      EXPECT_EQ(p.PrevTimeSlotCode, slotBefore);
      EXPECT_EQ(p.OverrideHandle, "H7");
      EXPECT_EQ(p.AcceptBooking, "");
      EXPECT_EQ(p.UserUID, board->UserUID());
      EXPECT_EQ(p.SMSID + p.WorkOrderID, "VCNWO-0219");
      EXPECT_EQ(p.QuotaArea + p.QuotaGroup + p.QuotaSource + p.QuotaRegion,
                "QuotaArea-1QuotaGroup-1QuotaSource-1QuotaRegion-1");
      EXPECT_EQ(p.JobDuration, 45);
    }
    // The booked order stays where it was booked; any other is the pool's as it was.
    EXPECT_EQ(tech->WOExists(key), c.booked);
    EXPECT_EQ(board->Pool()->WOExists(key), !c.booked);
    WO now = board->FindWorkOrder("WO-0219", "VCN");
    ASSERT_TRUE(now);
    EXPECT_EQ(now->Pending(), c.booked);
    EXPECT_EQ(now->Submitted(), c.booked);
    EXPECT_EQ(now->TimeSlotCode(), c.booked ? "PM" : slotBefore);
    EXPECT_EQ(host->Of("PutAssignment").size(), c.booked ? 1u : 0u);
    if (c.booked) {
      EXPECT_EQ(host->Of("PutAssignment")[0].params.SchedDate, "2025-03-20");
      EXPECT_EQ(now->StartMin(), 720) << "the slot's start";
      EXPECT_EQ(board->LastAssigned(), tech);
    }
    EXPECT_EQ(board->BookResponse()->Count() - responses, c.name == std::string("rejected") ? 1 : 0);
    EXPECT_TRUE(board->GantScheds1().Enabled());
    // The override handle reaches the host and nothing else.
    for (const auto& r : host->log) {
      if (r.name == "Status") EXPECT_EQ(r.status.find("H7"), std::string::npos) << r.status;
    }
  }
}

// Paging by the configured day count from today, never before it; Refresh with no handle
// typed tells so and asks nothing; the reasons of the order's job type and its own priority
// go into the order, booked from the pool.
TEST_F(QuotaTest, ThePagesStartTodayAndNeverGoBeforeIt) {
  Start(false);
  board->Config()->ConfigRow()->SetField(Variant("NumberOfDays"), "2");
  host->Answer("PutBookRequest", DocXml({TableXml("BookResponse", "SMSID", {"VCN"})}));
  WO wo = Order("WO-0219");
  wo->WORow()->SetField(Variant("Priority"), "3");
  std::vector<std::string> starts;
  std::vector<std::string> messages;
  forms::Driver::OnMsgBox([&](const forms::BoxRecord& box) {
    messages.push_back(box.prompt);
    return forms::vbOK;
  });
  std::string reason;
  forms::Driver::OnForm<frmQuotaReschedule>("frmQuotaReschedule", [&](frmQuotaReschedule& d) {
    for (auto* button : {&d.cmdNext, &d.cmdPrevious, &d.cmdPrevious}) {
      forms::UserInput::Click(*button);
      starts.push_back(FormatPicture(d.StartDate(), "yyyy-MM-dd"));
    }
    forms::UserInput::Click(d.cmdOverride);
    const size_t before = host->Of("GetQuotaRequest").size();
    forms::UserInput::Click(d.cmdOverrideRefresh);
    EXPECT_EQ(host->Of("GetQuotaRequest").size(), before);
    reason = d.cmbReason.Text();
    d.lvAvailable.SetSelectedItem(d.lvAvailable.ListItems().Item(1));
    forms::UserInput::Click(d.cmdOK);
  });
  auto reasons = std::make_shared<QorWebData>();
  reasons->LoadXMLString(kReasons);
  Date today = DateSerial(2025, 3, 19);
  int32_t minute = 0;
  board->QuotaReschedule()->StartReschedule(wo, today, reasons, nullptr, board.get(), minute);
  EXPECT_EQ(starts, (std::vector<std::string>{"2025-03-21", "2025-03-18", "2025-03-18"}));
  const auto asked = host->Of("GetQuotaRequest");
  ASSERT_EQ(asked.size(), 4u);
  EXPECT_EQ(asked[0].params.NumberOfDays, 2) << "the menu's first request asks the configured days";
  EXPECT_EQ(asked[0].params.StartSearchDate, "2025-03-19");
  EXPECT_EQ(asked[3].params.StartSearchDate, "2025-03-18");
  EXPECT_EQ(messages, (std::vector<std::string>{"Please enter the override handle"}));
  EXPECT_EQ(reason, "Customer late ") << "the reasons of no job type are offered";
  ASSERT_EQ(host->Of("PutBookRequest").size(), 1u);
  EXPECT_EQ(wo->ReasonCode(), "LATE");
  EXPECT_EQ(wo->Priority(), 3);
  EXPECT_EQ(wo->TimeSlotCode(), "AM");
  EXPECT_EQ(FormatPicture(wo->SchedDate(), "yyyy-MM-dd"), "2025-03-19");
  // Booked from the pool without a technician: it leaves the pool, is sent and submitted.
  EXPECT_FALSE(board->Pool()->WOExists(wo->UniqueID()));
  EXPECT_EQ(host->Of("PutAssignment").size(), 1u);
  EXPECT_TRUE(wo->Submitted());
}

// A refresh tick while a drop's dialog is open waits: the drop holds the model's order; the
// next tick reloads. The order ends on the technician's route alone.
TEST_F(QuotaTest, ARefreshTickWhileTheDialogIsOpenWaitsForTheDrop) {
  Start(false);
  host->Answer("PutBookRequest", DocXml({TableXml("BookResponse", "SMSID", {"VCN"})}));
  board->stlRefresh().SetCurrentState(0);
  WO wo = Order("WO-0219");
  const std::string key = wo->UniqueID();
  int during = -1;
  forms::Driver::OnForm<frmQuotaReschedule>("frmQuotaReschedule", [&](frmQuotaReschedule& d) {
    const int before = board->QuickReloads();
    loop.AdvanceTime(600000);
    during = board->QuickReloads() - before;
    d.lvAvailable.SetSelectedItem(d.lvAvailable.ListItems().Item(1));
    forms::UserInput::Click(d.cmdOK);
  });
  Drop(wo, 10403, 600);
  EXPECT_EQ(during, 0);
  EXPECT_TRUE(Tech(10403)->WOExists(key));
  EXPECT_FALSE(board->Pool()->WOExists(key));
  board->stlRefresh().SetCurrentState(0);
  const int before = board->QuickReloads();
  loop.AdvanceTime(600000);
  EXPECT_EQ(board->QuickReloads() - before, 1);
}

// A person's drag through the input routing: the pool list's first row pressed (low in the row)
// and drawn onto the first technician's row at 10:00 takes the capacity road with that order.
TEST_F(QuotaTest, ADragByThePointerTakesTheCapacityRoad) {
  Start(false);
  board->stlRules().SetCurrentState(2);
  board->SetVisible(true);
  GantScheds& pool = board->PoolScheds1();
  GantScheds& techs = board->GantScheds1();
  for (RouteEntityRef e = board->Pool()->First(); e; e = e->RouteNext())
    if (auto wo = std::dynamic_pointer_cast<Workorder>(e)) wo->WORow()->SetField(Variant("OrgJobDuration"), "45");
  std::string dragged;
  pool.WODragStart.Connect([&](std::shared_ptr<WorkOrders>& o) { dragged = o->item(1)->WorkOrderID(); });
  const int poolRow = pool.Geometry().FirstShownRow(), techRow = techs.Geometry().FirstShownRow();
  const auto tech = techs.Rows()[static_cast<size_t>(techRow)].Tech;
  // The window's pixels of both points, and the controls under them in their own scales.
  const int fromX = forms::InputRouter::OriginX(pool.grFSR) + 40,
            fromY = forms::InputRouter::OriginY(pool) + pool.Geometry().RowTop(poolRow) + pool.Geometry().RowHeight() - 3;
  const int toX = forms::InputRouter::OriginX(techs) + techs.Geometry().MinuteX(600),
            toY = forms::InputRouter::OriginY(techs) + techs.Geometry().RowTop(techRow) + 10;
  forms::Control* from = forms::InputRouter::ControlAt(*board, fromX, fromY);
  forms::Control* to = forms::InputRouter::ControlAt(*board, toX, toY);
  ASSERT_TRUE(from && to);
  auto at = [&](forms::Control& c, int x, int y) {
    return std::make_pair(forms::UserInput::ScaleX(c, x), forms::UserInput::ScaleY(c, y));
  };
  std::string caption;
  forms::Driver::OnForm<frmQuotaReschedule>("frmQuotaReschedule", [&](frmQuotaReschedule& d) {
    caption = d.Caption();
    forms::UserInput::CloseForm(d);
  });
  const auto [sx, sy] = at(*from, fromX, fromY);
  const auto [tx, ty] = at(*to, toX, toY);
  EXPECT_TRUE(forms::UserInput::Drag(*from, sx, sy, *to, tx, ty).started);
  EXPECT_TRUE(errors.empty()) << errors[0];
  ASSERT_FALSE(dragged.empty());
  auto pressed = std::dynamic_pointer_cast<Workorder>(pool.Rows()[static_cast<size_t>(poolRow)].Entity);
  ASSERT_TRUE(pressed);
  EXPECT_EQ(dragged, pressed->WorkOrderID());
  EXPECT_EQ(caption, "Work Order " + dragged);
  const auto asked = host->Of("GetQuotaRequest");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].params.WorkOrderID, dragged);
  EXPECT_EQ(asked[0].params.StartSearchDate, "2025-03-19");
  EXPECT_FALSE(tech->WOExists(board->FindWorkOrder(dragged, "VCN")->UniqueID())) << "nothing was booked";
  EXPECT_FALSE(forms::UserInput::Dragging());
}

// A release sends no previous slot, reads no answer and leaves the board enabled.
TEST_F(QuotaTest, AReleaseSendsNoPreviousSlotAndReadsNoAnswer) {
  Start(false);
  host->Answer("PutBookRequest", DocXml({TableXml("Error", "ErrorNumber,ErrorDescription", {"5,Down"})}));
  WO wo = Order("WO-0219");
  WO copy = wo->CloneWorkorder();
  board->WOQReschedule_BookRequest(wo, "-", "", "", copy);
  const auto booked = host->Of("PutBookRequest");
  ASSERT_EQ(booked.size(), 1u);
  EXPECT_EQ(booked[0].params.BookAction, "-");
  EXPECT_EQ(booked[0].params.PrevSchedDate, "");
  EXPECT_EQ(booked[0].params.PrevTimeSlotCode, "");
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(board->GantScheds1().Enabled());
  EXPECT_TRUE(board->Pool()->WOExists(wo->UniqueID()));
}

// The drop's available-slot road: the search asks for one day without a handle, then for the
// days chosen; the chosen slot, priority and reason go into the order, which is placed at the
// drop's minute on the work date. No slots: the status says so and Reschedule is off; Close
// leaves the order where it was.
TEST_F(QuotaTest, ADropOfALaterDaySearchesTheAvailableSlots) {
  struct Case {
    const char* name;
    bool slots;
    bool choose;
  } cases[] = {{"chosen", true, true}, {"no slots", false, false}, {"closed", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board.reset();
    BoardTest::SetUp();
    Start(true);
    ASSERT_TRUE(board->AvailableSlots());
    board->stlOptimize().SetCurrentState(2);  // the booked order keeps the slot's start
    if (!c.slots) host->Answer("GetQuotaRequest", DocXml({TableXml("QuotaResponse", "SMSID,WorkorderID", {})}));
    WO wo = Order("WO-0219");
    const std::string key = wo->UniqueID();
    std::string status;
    bool rescheduleOn = false;
    forms::Driver::OnForm<frmAvailSchedule>("frmAvailSchedule", [&](frmAvailSchedule& d) {
      status = d.lblStatus.Caption();
      rescheduleOn = d.cmdReschedule.Enabled();
      EXPECT_EQ(d.cmbPriority.Text(), "5");
      EXPECT_EQ(d.cmbDaysToSearch.Text(), "1");
      if (c.choose) {
        d.cmbDaysToSearch.SetListIndex(2);
        forms::UserInput::Click(d.cmdSearch);
        d.cmbPriority.SetListIndex(6);
        forms::Render(d).WriteToPng(std::string(QOR_OUTPUT) + "/stavelin-available.png");
        forms::UserInput::Click(d.lvAvailSlots);
        forms::UserInput::PressKey(kDown, 0, &d);
        forms::UserInput::PressKey(kDown, 0, &d);
        forms::UserInput::Click(d.cmdReschedule);
      } else {
        forms::UserInput::Click(d.cmdClose);
      }
    });
    Drop(wo, 10403, 600);
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_EQ(status, c.slots ? "Status : Completed" : "Status : There is no available timeslots");
    EXPECT_EQ(rescheduleOn, c.slots);
    const auto asked = host->Of("GetQuotaRequest");
    ASSERT_EQ(asked.size(), c.choose ? 2u : 1u);
    EXPECT_EQ(asked[0].params.NumberOfDays, 1);
    EXPECT_EQ(asked[0].params.StartSearchDate, "2025-03-19");
    EXPECT_TRUE(host->Of("PutBookRequest").empty());
    EXPECT_EQ(Tech(10403)->WOExists(key), c.choose);
    EXPECT_EQ(wo->Pending(), c.choose);
    if (c.choose) {
      EXPECT_EQ(asked[1].params.NumberOfDays, 3);
      EXPECT_EQ(asked[1].params.OverrideHandle, "");
      EXPECT_EQ(wo->TimeSlotCode(), "PM");
      EXPECT_EQ(wo->Priority(), 7);
      EXPECT_EQ(wo->ReasonCode(), "LATE");
      EXPECT_EQ(wo->StartMin(), 600);
      EXPECT_EQ(FormatPicture(wo->SchedDate(), "yyyy-MM-dd"), "2025-03-19");
      EXPECT_EQ(board->PendingChanges()->Size(), 1);
    }
  }
}

}  // namespace
}  // namespace qor::stavelin::test
