// Stavelin: the pending changes and their commit. The undo stack's handlers, the toolbar's
// Reset and Commit, the boards' commit, undo and reschedule of one order, and the two requests
// a commit sends (PutAssignment, PutBookRequest).
#include "Web/Stavelin/Shell/Stavelin.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/modTimeLine.h"
#include "Web/Stavelin/Common/StateLabel.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/DispatchSelection/FMSelect.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/MapView/Optimizer.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/UndoStack.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {

using kit::modTimeLine::MinutesToHHMM;

}  // namespace

std::string Stavelin::DayText(Date d) { return FormatPicture(d, "yyyy-MM-dd"); }

void Stavelin::ConnectUndo(UndoStack& undo) {
  undo.UpdateWorkOrder.Connect([this](const WorkorderRef& order) { Undo_UpdateWorkOrder(order); });
  undo.Cleared.Connect([this] { Undo_Cleared(); });
  undo.AddedWorkOrder.Connect([this](const WorkorderRef&, const WorkorderRef&) { Undo_AddedWorkOrder(); });
  undo.ClearedOne.Connect([this](const std::string& id) { Undo_ClearedOne(id); });
  undo.CommitWorkOrder.Connect([this](const WorkorderRef& order) {
    if (order) Undo_CommitPending(order);
  });
  undo.BookRequest.Connect([this](const WorkorderRef& order, const std::string& action, const WorkorderRef& old) {
    if (!order) return;
    // A rejected booking keeps that order's assignment from being sent; it is put back.
    if (!Undo_BookRequest(*order, action, old.get()) && old) mBookRejected[order->UniqueID()] = old;
  });
}

// The boards' commit, undo and reschedule of one order.
void Stavelin::ConnectPendingHandlers() {
  gantScheds1_.CommitPending.Connect([this](std::shared_ptr<Workorder>& wo) { GantScheds1_CommitPending(wo); });
  for (GantScheds* board : {&gantScheds1_, &poolScheds1_}) {
    const bool pool = board == &poolScheds1_;
    board->UndoPending.Connect([this](std::shared_ptr<Workorder>& wo) { Scheds_UndoPending(wo); });
    board->Reschedule.Connect([this, pool](std::shared_ptr<Workorder>& wo) { Scheds_Reschedule(wo, pool); });
  }
}

void Stavelin::ShowPending(bool pending) {
  for (const char* key : {"Reset", "Commit"})
    TryStep([&] { tbMain_.Buttons().Item(std::string(key))->SetEnabled(pending); });
  TryStep([&] { stlRefresh_.SetCurrentState(pending ? 1 : 0); });
}

void Stavelin::Undo_AddedWorkOrder() { ShowPending(true); }

void Stavelin::Undo_ClearedOne(const std::string& id) {
  mPoolPlaces.Forget(id);
  // The last pending order undone or committed on its own leaves nothing pending: the
  // buttons go off and the automatic reload runs again.
  if (Undo && Undo->Size() == 0) ShowPending(false);
}

void Stavelin::CommitAll() {
  mPoolRefresh = false;
  EndQuietlyOnError([&] {
    const bool book = Need(Config_).CapacitySupport();
    Need(Undo).Commit(book, Need(Selector_).WorkDate, "");
  });
}

void Stavelin::ResetAll() {
  mPoolRefresh = false;
  EndQuietlyOnError([&] { Need(Undo).Reset(""); });
}

// An order the stack commits: sent, or put back when its booking was rejected or the host
// answered with an error.
void Stavelin::Undo_CommitPending(const WorkorderRef& order) {
  const std::string key = order->UniqueID();
  auto rejected = mBookRejected.find(key);
  if (rejected != mBookRejected.end()) {
    const WorkorderRef old = rejected->second;
    mBookRejected.erase(rejected);
    Undo_UpdateWorkOrder(old);
    return;
  }
  const WorkorderRef old = Undo ? Undo->EarlierState(key) : nullptr;
  if (!Undo_CommitWorkOrder(*order) && old) Undo_UpdateWorkOrder(old);
}

bool Stavelin::Undo_CommitWorkOrder(Workorder& WO) {
  SVParams params;
  bool sent = false;
  EndQuietlyOnError([&] {
    const std::string day = DayText(WO.SchedDate());
    const int32_t start = WO.StartMin();
    const int32_t travel = WO.TravelMin();
    const int32_t enRoute = start - travel;
    params.SMSID = WO.SMSID();
    params.WorkOrderID = WO.WorkOrderID();
    params.partitionID = WO.partitionID();
    params.VersionID = WO.VersionID();
    params.OperatorID = OperatorID();
    params.FsrUserUID = std::to_string(WO.FsrUserUID());
    params.DispatcherID = LoginID();
    params.SchedDate = day;
    params.TimeSlotCode = WO.TimeSlotCode();
    params.Priority = WO.Priority();
    params.ReasonCode = WO.ReasonCode();
    params.EstENDateTime = enRoute >= 0 ? day + " " + MinutesToHHMM(enRoute)
                                        : DayText(Date{WO.SchedDate().serial - 1}) + " " + MinutesToHHMM(enRoute + 1440);
    params.EstSTDateTime = day + " " + MinutesToHHMM(start);
    params.EstTravelDuration = static_cast<int16_t>(travel);
    params.Confirm = Need(Config_).Confirm();
    params.ReturnTag = "AS";
    sent = true;
  });
  if (!sent) return false;
  // Submitted only when the host's answer holds no error table.
  if (requests_.Ask("PutAssignment", params, "PutAssignment")) return false;
  WO.SetSubmitted(true);
  return true;
}

bool Stavelin::Undo_BookRequest(Workorder& WO, const std::string& Action, Workorder* OldWO) {
  bool off = false, on = true;
  bool accepted = true;
  DoEnable(off);
  SetMousePointer(kHourglass);
  try {
    SVParams params = BookParams(WO, Action, OldWO);
    if (Action != "-") params.AcceptBooking = "Y";
    requests_.Raise("PutBookRequest", params);
    if (params.BookAction != "-") accepted = ReadBookAnswer(params.ResultXML);
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), e.Description(), "Stavelin.Undo.BookRequest", Translator(), this);
  }
  SetMousePointer(kDefaultPointer);
  DoEnable(on);
  return accepted;
}

// The booking of an order: every field but the override handle and the acceptance.
SVParams Stavelin::BookParams(Workorder& WO, const std::string& Action, Workorder* OldWO) {
  SVParams params;
  params.ReturnTag = WO.SMSID() + "-" + WO.WorkOrderID();
  params.UserUID = mUserUID;
  params.BookAction = Action;
  params.SMSID = WO.SMSID();
  params.WorkOrderID = WO.WorkOrderID();
  params.SchedDate = DayText(WO.SchedDate());
  params.TimeSlotCode = WO.TimeSlotCode();
  params.QuotaArea = WO.QuotaArea();
  params.QuotaGroup = WO.QuotaGroup();
  params.QuotaSource = WO.QuotaSource();
  params.QuotaRegion = WO.QuotaRegion();
  params.JobDuration = static_cast<int16_t>(WO.OrgJobDuration());
  if (Action != "-" && OldWO) {
    params.PrevSchedDate = DayText(OldWO->SchedDate());
    params.PrevTimeSlotCode = OldWO->TimeSlotCode();
  }
  return params;
}

// The quota dialog's booking (and the close-out's release, "-"). Confirmed: the order's
// route is planned again, the order leaves the pool (it stays on the route it was booked
// onto), its assignment is sent and it is pending and submitted. Rejected: it is put back
// as it was. The override handle goes to the host only; nothing here writes it down.
void Stavelin::WOQReschedule_BookRequest(std::shared_ptr<Workorder>& WO, const std::string& Action,
                                         const std::string& OverrideHandle, const std::string& AcceptText,
                                         std::shared_ptr<Workorder>& OldWO) {
  bool off = false, on = true;
  DoEnable(off);
  SetMousePointer(kHourglass);
  try {
    Workorder& wo = Need(WO);
    SVParams params = BookParams(wo, Action, OldWO.get());
    if (!OverrideHandle.empty()) params.OverrideHandle = OverrideHandle;
    if (!AcceptText.empty()) params.AcceptBooking = AcceptText;
    requests_.Raise("PutBookRequest", params);
    if (params.BookAction != "-") {
      const auto undo = [&] {
        if (!OldWO) return;
        Need(Undo).AddWorkOrder(OldWO, WO);
        Undo->Reset(wo.UniqueID());
      };
      Variant data(params.ResultXML);
      if (CheckError(data, "PutQuotaBookRequest")) {
        undo();
      } else {
        auto doc = std::make_shared<QorWebData>();
        if (!params.ResultXML.empty()) doc->LoadXMLString(params.ResultXML);
        if (doc->Exists("BookResponseErrors")) {
          undo();
          AddCQMResponses(params.ResultXML);
        } else if (doc->Exists("BookResponse")) {
          BookingConfirmed(WO);
        }
      }
    }
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), e.Description(), "Stavelin.WOQReschedule.BookRequest", Translator(), this);
  }
  SetMousePointer(kDefaultPointer);
  DoEnable(on);
}

void Stavelin::BookingConfirmed(const std::shared_ptr<Workorder>& WO) {
  Workorder& wo = *WO;
  if (!wo.FSRLoginID().empty() || wo.FsrUserUID() != 0) {
    auto tech = Need(mFSRList).FindUID(wo.FsrUserUID());
    if (tech) {
      if (stlOptimize_.CurrentState() == 0) {
        std::vector<std::shared_ptr<Workorder>> changed;
        bool ok = false;
        Need(mOpt).FullOptimize(*tech, false, changed, ok);
        if (!ok) Status.Raise(Phrase("SV-OptimizeNote", "Optimize not allowed if Tech is in Enrouted/In-progress status"));
      } else {
        bool no = false;
        Need(mOpt).CheckBreaks(*tech, no);
      }
    }
  }
  const std::string key = wo.UniqueID();
  if (mPoolList && mPoolList->WOExists(key)) mPoolList->WORemove(key);
  Undo_CommitWorkOrder(wo);
  wo.SetPending(true);
  wo.SetSubmitted(true);
  mBookConfirmed = true;
  if (mMapMode)
    mapCtl1_.Refresh();
  else
    gantScheds1_.Refresh();
}

// The booking answer: an error table or "BookResponseErrors" rejects it (the rows go to the
// responses); "BookResponse", or an answer with neither, lets it stand.
bool Stavelin::ReadBookAnswer(const std::string& XML) {
  Variant data(XML);
  if (CheckError(data, "PutQuotaBookRequest")) return false;
  if (XML.empty()) return true;
  auto doc = std::make_shared<QorWebData>();
  doc->LoadXMLString(XML);
  if (!doc->Exists("BookResponseErrors")) return true;
  AddCQMResponses(XML);
  return false;
}

void Stavelin::GantScheds1_CommitPending(std::shared_ptr<Workorder>& WO) {
  EndQuietlyOnError([&] { Need(Undo).Commit(true, Need(Selector_).WorkDate, Need(WO).UniqueID()); });
}

void Stavelin::Scheds_UndoPending(std::shared_ptr<Workorder>& WO) {
  EndQuietlyOnError([&] { UndoOne(Need(WO).UniqueID()); });
}

void Stavelin::UndoOne(const std::string& id) {
  Need(Undo).Reset(id);
  // With other changes still pending the stack is not emptied and the pool board is not
  // filled again: an order put back in the pool would show nowhere until the next fill.
  if (mPoolRefresh) {
    mPoolRefresh = false;
    poolScheds1_.Refresh();
  }
}

void Stavelin::Scheds_Reschedule(std::shared_ptr<Workorder>& WO, bool pool) {
  EndQuietlyOnError([&] {
    Workorder& order = Need(WO);
    RemoveWOFromRoutes(order);
    auto table = order.ExportWorkOrder()->Clone();
    table->SetAutoCreate(false);
    SetWorkOrders2("", false, "", false, std::move(table));
    // Sent at once: nothing to undo, unless an earlier change of the order is pending.
    if (!Undo || !Undo->EarlierState(order.UniqueID())) mPoolPlaces.Forget(order.UniqueID());
    Undo_CommitWorkOrder(order);
    if (pool)
      poolScheds1_.Refresh();
    else if (mMapMode)
      mapCtl1_.Refresh();
    else
      gantScheds1_.Refresh();
  });
}

}  // namespace qor::stavelin

namespace qor::stavelin {

// The dates and slots with capacity left for an order (GetQuotaRequest). Result takes the
// answer's "QuotaResponse"; its "QuotaResponseErrors" go to the book responses.
void Stavelin::SendQuotaRequest(Workorder& WO, const std::string& StartDate, int16_t Days,
                                const std::string& OverrideHandle, std::shared_ptr<QorWebTable>& Result) {
  bool off = false, on = true;
  DoEnable(off);
  SetMousePointer(kHourglass);
  try {
    SVParams params;
    params.ReturnTag = WO.SMSID() + "~" + WO.WorkOrderID() + "~" + StartDate + "~" + std::to_string(Days);
    params.UserUID = mUserUID;
    params.QuotaArea = WO.QuotaArea();
    params.QuotaGroup = WO.QuotaGroup();
    params.QuotaSource = WO.QuotaSource();
    params.QuotaRegion = WO.QuotaRegion();
    params.JobDuration = static_cast<int16_t>(WO.OrgJobDuration());
    params.NumberOfDays = Days;
    params.StartSearchDate = StartDate;
    params.SMSID = WO.SMSID();
    params.WorkOrderID = WO.WorkOrderID();
    params.LocationID = WO.LocationID();
    params.SMSFlags = WO.SMSFlags();
    params.JobType = WO.JobType();
    params.JobPoints = WO.JobPoints();
    params.RequestTimeOut = mRequestTimeout;
    if (!OverrideHandle.empty()) params.OverrideHandle = OverrideHandle;
    if (!requests_.Ask("GetQuotaRequest", params, "GetQuotaRequest") && !params.ResultXML.empty()) {
      auto doc = std::make_shared<QorWebData>();
      doc->LoadXMLString(params.ResultXML);
      if (doc->Exists("QuotaResponse")) Result = doc->Table(Variant("QuotaResponse"));
      if (doc->Exists("QuotaResponseErrors")) AddCQMResponses(params.ResultXML);
    }
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), e.Description(), "Stavelin.SendQuotaRequest", Translator(), this);
  }
  SetMousePointer(kDefaultPointer);
  DoEnable(on);
}

}  // namespace qor::stavelin
