/*
 * Runs one search for available slots: it asks the host through QuotaRequest, and opens the dialog
 * only if a table comes back. Further searches made in the dialog are passed on through the same
 * event, so the host has one place to answer. The outcome returns through the OK reference.
 */
#include "Web/Stavelin/DispatchActions/WOAvailableSlots.h"

#include <string>

#include "Platform/Forms/Control.h"
#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchActions/frmAvailSchedule.h"

namespace qor::stavelin {

WOAvailableSlots::WOAvailableSlots() = default;
WOAvailableSlots::~WOAvailableSlots() = default;

void WOAvailableSlots::Initialize() {
  AskOwner();
  dayCount_ = 1;
}

void WOAvailableSlots::StartReschedule(std::shared_ptr<Workorder>& WO, Date& StartDate,
                                       std::shared_ptr<QorWebData>& ReasonData, IRoute*, forms::Control* Owner,
                                       bool& OK) {
  OK = false;
  try {
    // Missing master data is the sign that the owner has not been asked yet, or that it gave none;
    // in both cases it is asked again.
    if (!masterData_) Initialize();
    std::string start = FormatPicture(StartDate, "yyyy-MM-dd");
    int16_t days = dayCount_;
    std::string handle;
    std::shared_ptr<QorWebTable> result;
    QuotaRequest.Raise(WO, start, days, handle, result);
    // With no answer OK stays false and the dialog of an earlier search is kept.
    if (!result) return;
    dialog_ = std::make_shared<frmAvailSchedule>();
    // The search asks without an override handle.
    dialog_->QuotaRequest.Connect([this](std::shared_ptr<Workorder>& wo, std::string& from, int16_t& count,
                                         std::shared_ptr<QorWebTable>& answer) {
      std::string none;
      QuotaRequest.Raise(wo, from, count, none, answer);
    });
    frmAvailSchedule::Setup with;
    FillSearch(with, result, ReasonData, Owner);
    with.Start = StartDate;
    OK = dialog_->Reschedule(WO, with);
  } catch (const Error& e) {
    // The error is reported here and does not reach the caller, who sees just the false result.
    OK = false;
    frmError::ReportError(e.Number(), e.Description(), "QuotaReschedule-StartReschedule", translator_, Owner);
  }
}

}  // namespace qor::stavelin
