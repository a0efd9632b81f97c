#pragma once
// WOQuotaReschedule: quota (capacity) rescheduling of a work order. Initialize asks the
// control for the translator, the master data and the day count to search (events 1 to 3,
// failures ignored); StartReschedule asks the slots of the order and, when the host offers
// any, shows frmQuotaReschedule, whose booking goes to the owner (BookRequest); Terminate
// releases the translator and the master data.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/DateTime.h"
#include "Web/Stavelin/DispatchActions/ScheduleHelper.h"

namespace qor::forms {
class Control;
}  // namespace qor::forms

namespace qor::stavelin {

class IRoute;
class frmQuotaReschedule;

class WOQuotaReschedule : public ScheduleHelper {
 public:
  WOQuotaReschedule();
  ~WOQuotaReschedule();

  void Initialize();
  // The slots of the order from StartDate: a drop on a technician's row gives his route and
  // the minute to insert at (asking the host for 0 days then), the menu none. A failure is
  // shown in the error dialog; the order is changed only by a confirmed slot.
  void StartReschedule(std::shared_ptr<Workorder>& WO, Date& StartDate, std::shared_ptr<QorWebData>& ReasonData,
                       IRoute* Route, forms::Control* Owner, int32_t& InsertMinute);
  // The dialog of the last reschedule (none before the first).
  const std::shared_ptr<frmQuotaReschedule>& Dialog() const { return dialog_; }

  // 3: the day count to set (the setting NumberOfDays).
  Event<int16_t&> GetConfigDays;
  // 5: book the slot: the order as changed, action, override handle, accept text, unchanged copy.
  Event<std::shared_ptr<Workorder>&, std::string&, std::string&, std::string&, std::shared_ptr<Workorder>&>
      BookRequest;

 private:
  std::shared_ptr<frmQuotaReschedule> dialog_;
};

}  // namespace qor::stavelin
