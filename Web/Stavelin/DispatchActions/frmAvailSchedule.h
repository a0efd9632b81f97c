#pragma once
// frmAvailSchedule: the dates and time slots the host offers one work order, searched from a
// start date (tomorrow at the earliest) over 1 to 9 days; the dispatcher picks a slot, a
// priority and a reason. Only the order changes: nothing is booked.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/DTPicker.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Event.h"
#include "Web/Stavelin/DispatchActions/SlotChoices.h"

namespace qor {
class QorWebData;
class QorWebTable;
}  // namespace qor

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

using kit::Translate;
class Workorder;

class frmAvailSchedule : public forms::Form {
 public:
  frmAvailSchedule();

  // What the dialog works with, and the picker's first date (tomorrow at the earliest).
  struct Setup : SlotChoices::Search {
    Date Start{};
  };
  // Shows the dialog modally; once it is closed with a slot chosen, writes slot, priority,
  // reason, date and the slot's start into the order. Whether it did.
  bool Reschedule(const std::shared_ptr<Workorder>& WO, const Setup& With);

  // 1: the slots of a search: order, start date ("yyyy-mm-dd"), day count, result.
  Event<std::shared_ptr<Workorder>&, std::string&, int16_t&, std::shared_ptr<QorWebTable>&> QuotaRequest;

  // What the last call chose.
  const std::string& ChosenTimeSlot() const { return timeSlot_; }
  int32_t ChosenPriority() const { return priority_; }
  Date ChosenDate() const { return chosen_; }

  forms::Label lblStartDate{*this, "lblStartDate"};
  forms::DTPicker dtpStartDate{*this, "dtpStartDate"};
  forms::Label lblDaysToSearch{*this, "lblDaysToSearch"};
  forms::ComboBox cmbDaysToSearch{*this, "cmbDaysToSearch"};
  forms::CommandButton cmdSearch{*this, "cmdSearch"};
  forms::ListView lvAvailSlots{*this, "lvAvailSlots"};
  forms::Label lblPriority{*this, "lblPriority"};
  forms::ComboBox cmbPriority{*this, "cmbPriority"};
  forms::Label lblReason{*this, "lblReason"};
  forms::ComboBox cmbReason{*this, "cmbReason"};
  forms::Label lblStatus{*this, "lblStatus"};
  forms::CommandButton cmdReschedule{*this, "cmdReschedule"};
  forms::CommandButton cmdClose{*this, "cmdClose"};

 private:
  void SetCaptions();
  void ShowStatus(const char* key, const char* text);
  void ShowData(const std::shared_ptr<QorWebTable>& Result);
  void cmdSearch_Click();
  void cmdReschedule_Click();

  std::shared_ptr<Workorder> wo_;
  Setup with_;
  bool rescheduled_ = false;
  std::string timeSlot_;
  int32_t priority_ = 5;
  std::string reason_;
  Date chosen_{};
};

}  // namespace qor::stavelin
