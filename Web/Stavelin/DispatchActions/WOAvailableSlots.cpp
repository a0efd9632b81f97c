#include "Web/Stavelin/DispatchActions/WOAvailableSlots.h"

namespace qor::stavelin {

void WOAvailableSlots::Initialize() {
  AskOwner();
  dayCount_ = 1;
}

// The search window is not part of the object yet: the order takes no schedule.
void WOAvailableSlots::StartReschedule(std::shared_ptr<Workorder>&, Date&, std::shared_ptr<QorWebData>&,
                                       std::shared_ptr<FSR>&, forms::Control*, bool& Rescheduled) {
  Rescheduled = false;
}

}  // namespace qor::stavelin
