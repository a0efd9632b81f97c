#pragma once
// WOQuotaReschedule: quota (capacity) rescheduling of a work order. Initialize asks the
// control for the translator, the master data and the day count to search (events 1 to 3,
// failures ignored); Terminate releases the translator and the master data. The reschedule
// dialog is not part of it yet.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/DateTime.h"
#include "Web/Stavelin/DispatchActions/ScheduleHelper.h"

namespace qor::forms {
class Control;
}  // namespace qor::forms

namespace qor::stavelin {

class FSR;

class WOQuotaReschedule : public ScheduleHelper {
 public:
  void Initialize();
  // Reschedules WO by quota from StartDate: the reasons, the technician's route (none when
  // no technician is concerned), the dialog's owner and the insertion minute in that route.
  void StartReschedule(std::shared_ptr<Workorder>& WO, Date& StartDate, std::shared_ptr<QorWebData>& ReasonData,
                       std::shared_ptr<FSR>& Route, forms::Control* Owner, int32_t& InsertMinute);

  // 3: the day count to set (the setting NumberOfDays).
  Event<int16_t&> GetConfigDays;
  // 5: book the slot: the order as changed, action, override handle, accept text, unchanged copy.
  Event<std::shared_ptr<Workorder>&, std::string&, std::string&, std::string&, std::shared_ptr<Workorder>&>
      BookRequest;
};

}  // namespace qor::stavelin
