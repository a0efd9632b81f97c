#pragma once
// WOAvailableSlots: the search for available schedules of a work order. Initialize asks the
// control for the translator and the master data (events 1 and 2, failures ignored) and sets
// the day count to 1; Terminate releases the translator and the master data. The search
// dialog is not part of it yet.

#include "Web/Stavelin/DispatchActions/ScheduleHelper.h"

namespace qor::stavelin {

class WOAvailableSlots : public ScheduleHelper {
 public:
  void Initialize();
};

}  // namespace qor::stavelin
