// The pending changes on the sample day: the toolbar's Commit and Reset, the boards' commit
// and undo of one order, the assignment and booking requests and the host's refusals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebTable.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/Model/UndoStack.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "Web/Stavelin/Shell/tests/BoardTesting.h"
#include "Web/Stavelin/Mail/tests/MailTesting.h"

namespace qor::stavelin::test {
namespace {

using Names = std::vector<std::string>;
using WO = std::shared_ptr<Workorder>;

Date Day() { return DateSerial(2025, 3, 18); }

class PendingTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    forms::Driver::OnForm<frmError>("frmError", [this](frmError& d) {
      errors.push_back(d.lblErrNum.Caption() + "|" + d.lblErrLoc.Caption());
      forms::UserInput::Click(d.cmdCont);
    });
    AnswerSampleDay();
    board->ResetControl();
    ASSERT_TRUE(board->IsStarted());
    host->log.clear();
  }
  // The n-th assigned order of the day's first technicians (WO-0003, WO-0004, ...).
  WO RouteOrder(int n = 0) {
    static const char* ids[] = {"WO-0003", "WO-0004", "WO-0005", "WO-0008", "WO-0009", "WO-0010",
                                "WO-0014", "WO-0015", "WO-0018", "WO-0019", "WO-0020", "WO-0021"};
    return board->FindWorkOrder(ids[n % 12], "VCN");
  }
  WO Change(const WO& wo, Date day, int start, int travel = -1, Date before = Date{0}) {
    WO copy = wo->CloneWorkorder();
    if (before.serial != 0) copy->Reschedule(before, copy->StartMin());
    wo->Reschedule(day, start);
    if (travel >= 0) wo->SetTravelMin(travel);
    wo->SetPending(true);
    // The sample's orders carry no original duration; a booking sends it.
    wo->WORow()->SetField(Variant("OrgJobDuration"), "45");
    board->PendingChanges()->AddWorkOrder(copy, wo);
    return copy;
  }
  void Click(const char* key) {
    forms::Toolbar& bar = board->tbMain();
    ASSERT_TRUE(ClickPart(bar, bar.ButtonRect(*bar.Buttons().Item(key)))) << key;
  }
  bool Pending() {
    const bool reset = board->tbMain().Buttons().Item("Reset")->Enabled();
    EXPECT_EQ(reset, board->tbMain().Buttons().Item("Commit")->Enabled());
    EXPECT_EQ(board->stlRefresh().CurrentState(), reset ? 1 : 0);
    return reset;
  }
  std::string LastStatus() {
    std::string text;
    for (const auto& r : host->log)
      if (r.name == "Status") text = r.status;
    return text;
  }
  std::vector<std::string> errors;
};

// Each case moves one order and commits it from the toolbar: the exact assignment, the
// en-route time of a travel begun the day before, the pool's technician "0".
TEST_F(PendingTest, CommitSendsTheAssignmentOfEachPendingOrder) {
  struct Case {
    const char* name;
    bool pool;
    int start, travel;
    const char *startText, *enRouteText;
  } cases[] = {
      {"travel from the day before", false, 20, 45, "2025-03-18 00:20", "2025-03-17 23:35"},
      {"no travel", false, 480, 0, "2025-03-18 08:00", "2025-03-18 08:00"},
      {"an order in the pool", true, 600, 15, "2025-03-18 10:00", "2025-03-18 09:45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host->log.clear();
    EXPECT_FALSE(Pending());
    WO wo = c.pool ? board->FindWorkOrder("WO-0219", "VCN") : RouteOrder();
    ASSERT_TRUE(wo);
    Change(wo, Day(), c.start, c.travel);
    EXPECT_TRUE(Pending());
    Click("Commit");
    auto sent = host->Of("PutAssignment");
    ASSERT_EQ(sent.size(), 1u);
    const SVParams& p = sent[0].params;
    EXPECT_EQ(p.WorkOrderID, wo->WorkOrderID());
    EXPECT_EQ(p.SMSID, wo->SMSID());
    EXPECT_EQ(p.VersionID, wo->VersionID());
    EXPECT_EQ(p.FsrUserUID, c.pool ? "0" : std::to_string(wo->FsrUserUID()));
    EXPECT_NE(p.FsrUserUID.empty(), true);
    EXPECT_EQ(p.DispatcherID, board->LoginID());
    EXPECT_EQ(p.OperatorID, board->OperatorID());
    EXPECT_EQ(p.SchedDate, "2025-03-18");
    EXPECT_EQ(p.EstSTDateTime, c.startText);
    EXPECT_EQ(p.EstENDateTime, c.enRouteText);
    EXPECT_EQ(p.EstTravelDuration, c.travel);
    EXPECT_EQ(p.Priority, wo->Priority());
    EXPECT_EQ(p.ReturnTag, "AS");
    EXPECT_EQ(p.Confirm, board->Config()->Confirm());
    EXPECT_TRUE(host->Of("PutBookRequest").empty()) << "the date did not change";
    EXPECT_TRUE(wo->Submitted());
    EXPECT_FALSE(Pending());
    EXPECT_EQ(LastStatus(), "All pending assignments have been cleared.");
  }
}

// The board's commit of one order asks for the booking of a changed day before its
// assignment ("+" from no date, "*" from another); the others stay pending.
TEST_F(PendingTest, TheBoardsCommitOfOneOrderBooksAChangedDayFirst) {
  struct Case {
    const char* name;
    Date before;
    const char* action;
  } cases[] = {{"no date before", DateSerial(9999, 1, 1), "+"}, {"another day", DateSerial(2025, 3, 17), "*"}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host->log.clear();
    WO wo = RouteOrder(n++);
    WO other = RouteOrder(6 + n);
    Change(other, Day(), 700);
    WO copy = Change(wo, Day(), 540, -1, c.before);
    board->GantScheds1().CommitPending.Raise(wo);
    ASSERT_EQ(host->Requests(), (Names{"PutBookRequest", "PutAssignment"})) << (errors.empty() ? "" : errors[0]);
    const auto books = host->Of("PutBookRequest");
    const SVParams& b = books[0].params;
    EXPECT_EQ(b.BookAction, c.action);
    EXPECT_EQ(b.ReturnTag, wo->SMSID() + "-" + wo->WorkOrderID());
    EXPECT_EQ(b.SchedDate, "2025-03-18");
    EXPECT_EQ(b.PrevSchedDate, FormatPicture(c.before, "yyyy-MM-dd"));
    EXPECT_EQ(b.PrevTimeSlotCode, copy->TimeSlotCode());
    EXPECT_EQ(b.AcceptBooking, "Y");
    EXPECT_EQ(b.JobDuration, wo->OrgJobDuration());
    EXPECT_EQ(b.UserUID, board->UserUID());
    EXPECT_TRUE(wo->Submitted());
    EXPECT_EQ(board->PendingChanges()->Size(), 1);
    EXPECT_TRUE(Pending());
    board->GantScheds1().UndoPending.Raise(other);
    // The last pending order undone alone ends the pending state.
    EXPECT_FALSE(Pending());
  }
}

// A rejected booking is recorded among the responses; that order's assignment is not sent
// and it is put back as it was, while the other order stays pending.
TEST_F(PendingTest, ARejectedBookingIsRecordedAndItsOrderPutBack) {
  host->Answer("PutBookRequest", DocXml({TableXml("BookResponseErrors",
                                                  "SMSID,WorkOrderID,ReturnErrorCode,ReturnErrorDesc,ResponseDateTime,"
                                                  "RejectReason,ReturnTag",
                                                  {"VCN,WO-X,7,No capacity,2025-03-18 10:30:00,FULL,VCN-WO-X"})}));
  WO wo = RouteOrder(0);
  WO other = RouteOrder(5);
  const int before = wo->StartMin();
  Change(wo, DateSerial(2025, 3, 19), 900);
  Change(other, Day(), 700);
  board->GantScheds1().CommitPending.Raise(wo);
  EXPECT_EQ(host->Requests(), (Names{"PutBookRequest"}));
  EXPECT_EQ(board->BookResponse()->Count(), 1);
  EXPECT_FALSE(wo->Submitted());
  WO back = board->FindWorkOrder(wo->WorkOrderID(), wo->SMSID());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->SchedDate().serial, Day().serial);
  EXPECT_EQ(back->StartMin(), before);
  EXPECT_EQ(board->PendingChanges()->Size(), 1);
  EXPECT_TRUE(Pending());
  EXPECT_EQ(board->FindWorkOrder(other->WorkOrderID(), "VCN").get(), other.get());
}

// An assignment answered with an error table leaves its order unsubmitted and puts it back;
// the next pending order is still sent and submitted.
TEST_F(PendingTest, AnAssignmentTheHostRefusesIsPutBack) {
  WO wo = RouteOrder(0);
  WO other = RouteOrder(5);
  const std::string refused = wo->WorkOrderID();
  host->Answer("PutAssignment", [refused](const SVParams& p) {
    return p.WorkOrderID == refused ? DocXml({TableXml("Error", "ErrorNumber,ErrorDescription", {"0,Stale version"})})
                                    : std::string();
  });
  const Date was = wo->SchedDate();
  Change(wo, DateSerial(2025, 3, 18), 1000);
  Change(other, DateSerial(2025, 3, 18), 700);
  Click("Commit");
  EXPECT_EQ(host->Of("PutAssignment").size(), 2u);
  EXPECT_FALSE(wo->Submitted());
  WO back = board->FindWorkOrder(refused, wo->SMSID());
  ASSERT_TRUE(back);
  EXPECT_NE(back.get(), wo.get());
  EXPECT_EQ(back->SchedDate().serial, was.serial);
  EXPECT_TRUE(other->Submitted());
}

// Reset puts every order back as it was and ends the pending state with the status text.
TEST_F(PendingTest, ResetPutsEveryOrderBack) {
  WO a = RouteOrder(0), b = RouteOrder(3);
  const int startA = a->StartMin(), startB = b->StartMin();
  Change(a, Day(), 1000);
  Change(b, Day(), 1100);
  Click("Reset");
  EXPECT_TRUE(host->Of("PutAssignment").empty());
  EXPECT_EQ(board->FindWorkOrder(a->WorkOrderID(), a->SMSID())->StartMin(), startA);
  EXPECT_EQ(board->FindWorkOrder(b->WorkOrderID(), b->SMSID())->StartMin(), startB);
  EXPECT_FALSE(Pending());
  EXPECT_EQ(LastStatus(), "All pending assignments have been cleared.");
}

// The quota request's fields and its two answer tables: the slots come back, the errors are
// recorded among the book responses; an error table gives no slots.
TEST_F(PendingTest, TheQuotaRequestReturnsTheSlotsAndRecordsTheErrors) {
  const std::string slots = TableXml("QuotaResponse", "SMSID,WorkorderID,ScheduleDate,TimeSlotCode",
                                     {"VCN,WO-0003,2025-03-19,AM", "VCN,WO-0003,2025-03-19,PM"});
  const std::string errs = TableXml("QuotaResponseErrors", "SMSID,WorkOrderID,ReturnErrorCode,ReturnErrorDesc,ResponseDateTime",
                                    {"VCN,WO-0003,3,Area closed,2025-03-18 10:30:00"});
  struct Case {
    const char* name;
    std::string answer;
    int slots;
    int recorded;
  } cases[] = {
      {"slots and errors", DocXml({slots, errs}), 2, 1},
      {"errors alone", DocXml({errs}), 0, 1},
      {"an error table", DocXml({TableXml("Error", "ErrorNumber,ErrorDescription", {"0,Down"})}), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host->log.clear();
    const int before = board->BookResponse()->Count();
    host->Answer("GetQuotaRequest", c.answer);
    WO wo = RouteOrder(0);
    wo->WORow()->SetField(Variant("OrgJobDuration"), "45");
    std::shared_ptr<QorWebTable> result;
    board->SendQuotaRequest(*wo, "2025-03-19", 0, "H1", result);
    const auto asked = host->Of("GetQuotaRequest");
    ASSERT_EQ(asked.size(), 1u);
    const SVParams& p = asked[0].params;
    EXPECT_EQ(p.ReturnTag, "VCN~WO-0003~2025-03-19~0");
    EXPECT_EQ(p.NumberOfDays, 0);
    EXPECT_EQ(p.StartSearchDate, "2025-03-19");
    EXPECT_EQ(p.OverrideHandle, "H1");
    EXPECT_EQ(p.JobDuration, 45);
    EXPECT_EQ(p.UserUID, board->UserUID());
    EXPECT_EQ(result ? result->Count() : 0, c.slots);
    EXPECT_EQ(board->BookResponse()->Count() - before, c.recorded);
  }
}

}  // namespace
}  // namespace qor::stavelin::test
