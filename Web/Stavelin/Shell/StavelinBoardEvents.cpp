// Stavelin: the boards' events that send a request at once (status change, box hit) or act on
// a technician's route (optimise).
#include "Web/Stavelin/Shell/Stavelin.h"

#include <string>
#include <vector>

#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Stavelin/DispatchActions/frmTimeSlotPriority.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/MapView/Optimizer.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

void Stavelin::Scheds_StatusChange(std::shared_ptr<Workorder>& WO, const std::string& JobStatus,
                                   const std::string& SubStatus, const std::string& ReasonCode, bool pool) {
  EndQuietlyOnError([&] {
    const bool unassign = JobStatus == "UN";
    // The board's menu offered it under the privilege; the handler asks again.
    if (!mContext->HasPrivilege(unassign ? "UN" : "AS")) return;
    SendStatusChange(Need(WO), JobStatus, SubStatus, ReasonCode, !pool);
  });
}

bool Stavelin::SendStatusChange(Workorder& wo, const std::string& JobStatus, const std::string& SubStatus,
                                const std::string& ReasonCode, bool markSubmitted) {
  SVParams params;
  params.SMSID = wo.SMSID();
  params.WorkOrderID = wo.WorkOrderID();
  params.partitionID = wo.partitionID();
  // The next status is sent without the order's version.
  if (JobStatus != "NX") params.VersionID = wo.VersionID();
  params.OperatorID = OperatorID();
  params.Confirm = Need(Config_).Confirm();
  params.ReturnTag = JobStatus;
  if (JobStatus == "UN") {
    params.FsrUserUID = "0";
    params.DispatcherID = LoginID();
    params.SchedDate = DayText(wo.SchedDate());
    if (requests_.Ask("PutAssignment", params, "PutAssignment")) return false;
  } else {
    params.JOBSTATUS = JobStatus;
    params.SubStatus = SubStatus;
    params.ReasonCode = ReasonCode;
    if (requests_.Ask("PutStatusChange", params, "PutStatusChange")) return false;
  }
  // Submitted only when the host took it.
  if (markSubmitted) wo.SetSubmitted(true);
  return true;
}

void Stavelin::GantScheds1_BoxHit(std::shared_ptr<Workorder>& WO) {
  EndQuietlyOnError([&] {
    if (!mContext->HasPrivilege("AS")) return;
    Workorder& wo = Need(WO);
    SVParams params;
    params.partitionID = wo.partitionID();
    params.SMSID = wo.SMSID();
    params.WorkOrderID = wo.WorkOrderID();
    params.AccountID = wo.AccountID();
    params.OperatorID = OperatorID();
    requests_.Raise("BoxHit", params);
  });
}

void Stavelin::GantScheds1_Optimize(std::shared_ptr<FSR>& Tech) {
  EndQuietlyOnError([&] {
    FSR& tech = Need(Tech);
    std::vector<std::shared_ptr<Workorder>> changed;
    bool ok = false;
    Need(mOpt).FullOptimize(tech, false, changed, ok);
    if (!ok) Status.Raise(Phrase("SV-OptimizeNote", "Optimize not allowed if Tech is in Enrooted/in-progress status"));
    RecordOptimizedRoute(tech, changed);
  });
}

bool Stavelin::AskTimeSlot(Workorder& WO, const std::string& dateText) {
  // The reasons of the order's business unit; the pool drop asks without them.
  std::shared_ptr<QorWebData> reasons;
  if (!dateText.empty()) reasons = UpdateMasterDataBUID(WO.BUID(), "Reason");
  frmTimeSlotPriority dialog;
  return dialog.Reschedule(WO, Need(MasterData()), dateText, Translator(), this, reasons.get());
}

}  // namespace qor::stavelin
