#pragma once
// WOAvailableSlots: the search for available schedules of a work order. Initialize asks the
// control for the translator and the master data (events 1 and 2, failures ignored) and sets
// the day count to 1; Terminate releases the translator and the master data. The search
// dialog is not part of it yet.

#include <memory>

#include "Platform/Runtime/DateTime.h"
#include "Web/Stavelin/DispatchActions/ScheduleHelper.h"

namespace qor::forms {
class Control;
}  // namespace qor::forms

namespace qor::stavelin {

class FSR;

class WOAvailableSlots : public ScheduleHelper {
 public:
  void Initialize();
  // Searches the available schedules of WO from StartDate; Rescheduled tells whether the
  // order took one (Route is accepted and not used).
  void StartReschedule(std::shared_ptr<Workorder>& WO, Date& StartDate, std::shared_ptr<QorWebData>& ReasonData,
                       std::shared_ptr<FSR>& Route, forms::Control* Owner, bool& Rescheduled);
};

}  // namespace qor::stavelin
