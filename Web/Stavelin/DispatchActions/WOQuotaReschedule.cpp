#include "Web/Stavelin/DispatchActions/WOQuotaReschedule.h"

#include "Platform/Forms/Control.h"
#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchActions/frmQuotaReschedule.h"

namespace qor::stavelin {

WOQuotaReschedule::WOQuotaReschedule() = default;
WOQuotaReschedule::~WOQuotaReschedule() = default;

void WOQuotaReschedule::Initialize() {
  AskOwner();
  Ask([this] { GetConfigDays.Raise(dayCount_); });
}

void WOQuotaReschedule::StartReschedule(std::shared_ptr<Workorder>& WO, Date& StartDate,
                                        std::shared_ptr<QorWebData>& ReasonData, IRoute* Route, forms::Control* Owner,
                                        int32_t& InsertMinute) {
  try {
    if (!masterData_) Initialize();
    Ask([this] { GetConfigDays.Raise(dayCount_); });
    std::string start = FormatPicture(StartDate, "yyyy-MM-dd");
    // A drop asks for its own day alone.
    int16_t days = Route ? 0 : dayCount_;
    std::string handle;
    std::shared_ptr<QorWebTable> result;
    QuotaRequest.Raise(WO, start, days, handle, result);
    if (!result || !WO) return;
    dialog_ = std::make_shared<frmQuotaReschedule>();
    dialog_->QuotaRequest.Connect([this](std::shared_ptr<Workorder>& wo, std::string& from, int16_t& count,
                                         std::string& override_, std::shared_ptr<QorWebTable>& answer) {
      QuotaRequest.Raise(wo, from, count, override_, answer);
    });
    dialog_->BookRequest.Connect([this](std::shared_ptr<Workorder>& wo, std::string& action, std::string&,
                                        std::string& accept, std::shared_ptr<Workorder>& copy) {
      std::string override_ = dialog_->OverrideHandle;
      BookRequest.Raise(wo, action, override_, accept, copy);
    });
    frmQuotaReschedule::Setup with;
    FillSearch(with, result, ReasonData, Owner);
    with.Route = Route;
    with.InsertMinute = InsertMinute;
    dialog_->Reschedule(WO, with);
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), e.Description(), "QuotaReschedule-StartReschedule", translator_, Owner);
  }
}

}  // namespace qor::stavelin
