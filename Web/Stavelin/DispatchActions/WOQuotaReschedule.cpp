#include "Web/Stavelin/DispatchActions/WOQuotaReschedule.h"

namespace qor::stavelin {

void WOQuotaReschedule::Initialize() {
  AskOwner();
  Ask([this] { GetConfigDays.Raise(dayCount_); });
}

// The quota window is not part of the object yet: nothing is rescheduled or booked.
void WOQuotaReschedule::StartReschedule(std::shared_ptr<Workorder>&, Date&, std::shared_ptr<QorWebData>&,
                                        std::shared_ptr<FSR>&, forms::Control*, int32_t&) {}

}  // namespace qor::stavelin
