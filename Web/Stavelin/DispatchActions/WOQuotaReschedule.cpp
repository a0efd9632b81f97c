#include "Web/Stavelin/DispatchActions/WOQuotaReschedule.h"

namespace qor::stavelin {

void WOQuotaReschedule::Initialize() {
  AskOwner();
  Ask([this] { GetConfigDays.Raise(dayCount_); });
}

}  // namespace qor::stavelin
