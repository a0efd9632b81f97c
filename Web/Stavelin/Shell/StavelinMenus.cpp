// Stavelin: what the board does for the right-click menus (the RClickMenus_ handlers of the
// menu controller's events): the model's changes, the host's requests and the objects handed
// back for the controller's dialogs. Each handler that changes the model or sends a change
// asks its privilege again (whole codes).
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Format.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/CloseOutConfig/WOSMain.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchActions/WOAvailableSlots.h"
#include "Web/Stavelin/DispatchActions/WOFSRMenus.h"
#include "Web/Stavelin/DispatchActions/WOQuotaReschedule.h"
#include "Web/Stavelin/DispatchActions/frmTimeSlotPriority.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/DispatchSelection/FMSelect.h"
#include "Web/Stavelin/Mail/Messages.h"
#include "Web/Stavelin/MapView/Optimizer.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/SmartGaps.h"
#include "Web/Stavelin/Model/UndoStack.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "Web/Stavelin/Shell/Stavelin.h"

namespace qor::stavelin {

using WO = std::shared_ptr<Workorder>;

std::shared_ptr<Workorder> Stavelin::MenuOrder(const std::shared_ptr<Workorder>& WO, const char* location) {
  std::shared_ptr<Workorder> own = ModelOrder(WO);
  // A menu kept an order the board no longer holds (a reload replaced it): nothing changes.
  if (!own)
    frmError::ReportError(err::ObjectVariableNotSet, RuntimeErrorText(err::ObjectVariableNotSet), location,
                          Translator(), this);
  return own;
}

void Stavelin::ConnectMenuHandlers(WOFSRMenus& menus) {
  menus.BeforeQuickAssign.Connect([this](std::shared_ptr<FSRList>& techs, WO& wo) { RClickMenus_BeforeQuickAssign(techs, wo); });
  menus.QuickAssign.Connect([this](WO& wo, std::shared_ptr<FSR>& fsr, int32_t& start) { RClickMenus_QuickAssign(wo, fsr, start); });
  menus.AfterQuickAssign.Connect([this](std::shared_ptr<FSRList>&) {
    EndQuietlyOnError([&] { RestoreTechBoard(); });
    bool on = true;
    DoEnable(on);
  });
  menus.IVRCall.Connect([this](WO& wo, std::string& type) { RClickMenus_IVRCall(wo, type); });
  menus.BoxHit.Connect([this](WO& wo) {
    if (WO own = MenuOrder(wo, "Stavelin.RClickMenus_BoxHit")) GantScheds1_BoxHit(own);
  });
  menus.FSRInfoRequested.Connect([this](std::shared_ptr<FSR>& fsr) { RClickMenus_FSRInfoRequested(fsr); });
  menus.EntityInfoRequested.Connect([this](RouteEntityRef& e) { EndQuietlyOnError([&] { RequestWorkOrderInfo(e); }); });
  menus.FSRSendMessage.Connect([this](const std::string& to, const std::string& text) { RClickMenus_FSRSendMessage(to, text); });
  menus.Optimize.Connect([this](std::shared_ptr<FSR>& route) {
    GantScheds1_Optimize(route);
    EndQuietlyOnError([&] {
      if (mMapMode)
        mapCtl1_.Refresh();
      else
        gantScheds1_.UpdateContent();
    });
  });
  menus.Reschedule.Connect([this](WO& wo) {
    if (!mContext->HasPrivilege("RS")) return;
    WO own = MenuOrder(wo, "Stavelin.RClickMenus_Reschedule");
    if (!own) return;
    bool off = false, on = true;
    DoEnable(off);
    Scheds_Reschedule(own, false);
    DoEnable(on);
  });
  menus.UndoPending.Connect([this](WO& wo) { RClickMenus_UndoPending(wo); });
  menus.CommitPending.Connect([this](WO& wo) {
    WO own = MenuOrder(wo, "Stavelin.RClickMenus_CommitPending");
    if (!own) return;
    EndQuietlyOnError([&] {
      Status.Raise(Translator()->Phrase("SV-WOCommit", "", own->WorkOrderID(), Need(Undo).Size()));
      GantScheds1_CommitPending(own);
    });
  });
  menus.BookRequest.Connect([this](WO& wo, std::string& action, WO& old) {
    if (wo) Undo_BookRequest(*wo, action, old.get());
  });
  menus.StatusChange.Connect([this](WO& wo, std::string& status, std::string& sub, std::string& reason) {
    RClickMenus_StatusChange(wo, status, sub, reason);
  });
  // Refresh is held back while a close-out runs; one saved state serves both pairs.
  auto before = [this] {
    mSavedRefreshState = stlRefresh_.CurrentState();
    stlRefresh_.SetCurrentState(1);
  };
  auto after = [this] { stlRefresh_.SetCurrentState(mSavedRefreshState); };
  menus.BeforeStatusChange.Connect(before);
  menus.BeforeComplete.Connect(before);
  menus.AfterStatusChange.Connect(after);
  menus.AfterComplete.Connect(after);
  menus.WOFSRParentForDialog.Connect([this](forms::Control*& parent) { parent = this; });
  menus.WOFSRWOSForDialog.Connect([this](std::shared_ptr<WOSMain>& wos) { wos = mWOSMain; });
  menus.WOQuotaRescheduleForDialog.Connect([this](std::shared_ptr<WOQuotaReschedule>& q) {
    // Capacity support switched on after the start: the object is made on first use.
    if (!WOQReschedule || !WOQReschedule->MasterData()) {
      NewQuotaReschedule();
      WOQReschedule->Initialize();
    }
    q = WOQReschedule;
  });
  menus.WOAvailableScheduleForDialog.Connect([this](std::shared_ptr<WOAvailableSlots>& a) {
    if (!WASchedule || !WASchedule->MasterData()) {
      NewAvailableSlots();
      WASchedule->Initialize();
    }
    a = WASchedule;
  });
}

void Stavelin::RequestWorkOrderInfo(const RouteEntityRef& Entity) {
  auto wo = std::dynamic_pointer_cast<Workorder>(Entity);
  if (!wo || Entity->EntityID() != reWorkOrder) return;
  SVParams params;
  params.UniqueID = wo->UniqueID();
  params.WorkDate = Need(Selector_).WorkDate;
  requests_.Raise("WorkOrderInfo", params);
}

void Stavelin::RClickMenus_BeforeQuickAssign(std::shared_ptr<FSRList>& Techs, WO& WO_) {
  EndQuietlyOnError([&] {
    if (!mContext->HasPrivilege("AS")) return;
    Need(WO_);
    // The technicians qualified for the order alone, each with its route gaps; the boards stay.
    auto alone = std::make_shared<WorkOrders>();
    alone->Add(WO_);
    bool prepare = true;
    SmartAssignForOrders(alone, prepare);
    FSRList& shown = Need(mFSRShowList);
    std::vector<std::string> unfit;
    for (const auto& tech : shown) {
      std::shared_ptr<SmartGaps> held = tech->SmartGaps();
      if (!held) {
        unfit.push_back(tech->UniqueID());
        continue;
      }
      SmartGaps& gaps = *held;
      std::vector<std::string> refused;
      for (const auto& gap : gaps) {
        if (ApplyRules(WO_, tech.get(), gap->StartTime(), "", true))
          gap->SetEndTime(gap->StartTime() + gap->Duration());
        else
          refused.push_back(std::to_string(gap->StartTime()));
      }
      for (const auto& key : refused) TryStep([&] { gaps.Remove(key); });
      if (gaps.Count() == 0) unfit.push_back(tech->UniqueID());
    }
    for (const auto& id : unfit) shown.Remove(id);
    Techs = mFSRShowList;
    bool off = false;
    DoEnable(off);
  });
}

void Stavelin::RClickMenus_QuickAssign(WO& WO_, std::shared_ptr<FSR>& Tech, int32_t& StartMin) {
  EndQuietlyOnError([&] {
    if (!mContext->HasPrivilege("AS")) return;
    WO own = MenuOrder(WO_, "Stavelin.RClickMenus_QuickAssign");
    if (!own) return;
    WO_ = own;
    Workorder& wo = *own;
    FSR& tech = Need(Tech);
    const std::string work = Need(Selector_).WorkDate;
    const Date workDate = CDate(Variant(work));
    if (Need(Config_).PoolResched() && wo.SchedDate().serial != DateSerial(9999, 1, 1).serial &&
        DayText(wo.SchedDate()) != work) {
      frmTimeSlotPriority dialog;
      if (!dialog.ChangeTimeSlotPriority(wo, Need(MasterData()), Translator(), this)) return;
      if (!ApplyRules(WO_, &tech, StartMin, "", false)) return;
    }
    WO copy = wo.CloneWorkorder();
    RemoveWOFromRoutes(wo);
    tech.InsertTime(WO_, StartMin);
    wo.SetPending(true);
    static_cast<IRouteEntity&>(wo).Reschedule(workDate, StartMin);
    Need(Undo).AddWorkOrder(copy, WO_);
    Status.Raise("");
    bool flag = false;
    Need(mOpt).CheckBreaks(tech, flag);
    gantScheds1_.Redraw();
    gantScheds1_.MakeVisibleSched(Tech);
    poolScheds1_.Refresh();
    mLastAssigned = Tech;
  });
}

void Stavelin::RClickMenus_IVRCall(WO& WO_, std::string& IVRCallType) {
  bool off = false, on = true;
  DoEnable(off);
  EndQuietlyOnError([&] {
    if (!mContext->HasPrivilege("IVR")) return;
    WO own = MenuOrder(WO_, "Stavelin.RClickMenus_IVRCall");
    if (!own) return;
    Workorder& wo = *own;
    SVParams params;
    params.SMSID = wo.SMSID();
    params.WorkOrderID = wo.WorkOrderID();
    params.partitionID = wo.partitionID();
    params.Confirm = "";
    params.OperatorID = OperatorID();
    params.IVRCallType = IVRCallType;
    // Marked only when the host took the call.
    if (requests_.Ask("PutIVRCall", params, "PutIVRCall")) return;
    wo.SetPending(true);
    wo.SetSubmitted(true);
    wo.SetIVRCallStatus("PN");
  });
  DoEnable(on);
}

void Stavelin::RClickMenus_FSRInfoRequested(std::shared_ptr<FSR>& Tech) {
  FSR& tech = Need(Tech);
  SVParams params;
  params.UniqueID = tech.UniqueID();
  params.WorkDate = Format(Variant(CDate(Variant(Need(Selector_).WorkDate))), Regional().DateFormat);
  requests_.Raise("FSRInfo", params);
}

void Stavelin::RClickMenus_FSRSendMessage(const std::string& Recipients, const std::string& Text) {
  bool off = false, on = true;
  DoEnable(off);
  EndQuietlyOnError([&] {
    std::string subject = Text, to = Recipients, body;
    int16_t importance = 3;
    bool sent = false;
    Need(Messages_).NewMessage(subject, to, body, importance, this, sent);
  });
  DoEnable(on);
}

void Stavelin::RClickMenus_UndoPending(WO& WO_) {
  WO own = MenuOrder(WO_, "Stavelin.RClickMenus_UndoPending");
  if (!own) return;
  EndQuietlyOnError([&] {
    Workorder& wo = *own;
    Status.Raise(Translator()->Phrase("SV-WOUndo", "", wo.WorkOrderID(), Need(Undo).Size()));
    UndoOne(wo.UniqueID());
    InitialBreakCheck();
    gantScheds1_.Redraw();
  });
}

void Stavelin::RClickMenus_StatusChange(WO& WO_, std::string& JobStatus, std::string& SubStatus,
                                        std::string& ReasonCode) {
  bool off = false, on = true;
  DoEnable(off);
  EndQuietlyOnError([&] {
    // Next Status has no privilege of its own; every other status is asked again.
    if (JobStatus != "NX" && !mContext->HasPrivilege(JobStatus)) return;
    WO own = MenuOrder(WO_, "Stavelin.RClickMenus_StatusChange");
    if (own) SendStatusChange(*own, JobStatus, SubStatus, ReasonCode, JobStatus != "NX");
  });
  DoEnable(on);
}

}  // namespace qor::stavelin
