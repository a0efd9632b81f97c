#include "Web/Stavelin/DispatchActions/WOAvailableSlots.h"

namespace qor::stavelin {

void WOAvailableSlots::Initialize() {
  AskOwner();
  dayCount_ = 1;
}

}  // namespace qor::stavelin
