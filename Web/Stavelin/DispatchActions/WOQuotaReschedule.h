#pragma once
// WOQuotaReschedule: quota (capacity) rescheduling of a work order. Initialize asks the
// control for the translator, the master data and the day count to search (events 1 to 3,
// failures ignored); Terminate releases the translator and the master data. The reschedule
// dialog is not part of it yet.

#include <cstdint>
#include <memory>
#include <string>

#include "Web/Stavelin/DispatchActions/ScheduleHelper.h"

namespace qor::stavelin {

class WOQuotaReschedule : public ScheduleHelper {
 public:
  void Initialize();

  // 3: the day count to set (the setting NumberOfDays).
  Event<int16_t&> GetConfigDays;
  // 5: book the slot: the order as changed, action, override handle, accept text, unchanged copy.
  Event<std::shared_ptr<Workorder>&, std::string&, std::string&, std::string&, std::shared_ptr<Workorder>&>
      BookRequest;
};

}  // namespace qor::stavelin
