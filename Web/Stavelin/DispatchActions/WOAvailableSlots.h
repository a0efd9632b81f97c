#pragma once
// WOAvailableSlots: the search for available schedules of a work order. Initialize asks the
// control for the translator and the master data (events 1 and 2, failures ignored) and sets
// the day count to 1; StartReschedule asks the slots of the order and, when the host offers
// any, shows frmAvailSchedule, which writes the chosen slot into the order (nothing is
// booked); Terminate releases the translator and the master data.

#include <cstdint>
#include <memory>

#include "Platform/Runtime/DateTime.h"
#include "Web/Stavelin/DispatchActions/ScheduleHelper.h"

namespace qor::forms {
class Control;
}  // namespace qor::forms

namespace qor::stavelin {

class IRoute;
class frmAvailSchedule;

class WOAvailableSlots : public ScheduleHelper {
 public:
  WOAvailableSlots();
  ~WOAvailableSlots();

  void Initialize();
  // The slots of the order from StartDate; OK tells whether the order was rescheduled. The
  // route is taken and not used. A failure is shown in the error dialog and answers false.
  void StartReschedule(std::shared_ptr<Workorder>& WO, Date& StartDate, std::shared_ptr<QorWebData>& ReasonData,
                       IRoute* Route, forms::Control* Owner, bool& OK);
  // The dialog of the last search (none before the first).
  const std::shared_ptr<frmAvailSchedule>& Dialog() const { return dialog_; }

 private:
  std::shared_ptr<frmAvailSchedule> dialog_;
};

}  // namespace qor::stavelin
