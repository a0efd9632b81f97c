#pragma once
// frmQuotaReschedule: the dates and time slots the capacity system still has for one work
// order, a window of days at a time (Previous and Next page through them, never before
// today), an override handle the dispatcher may type to ask again, and a reason when the
// business unit has reasons. Reschedule of a row writes the slot, the date and the reason
// into the order (placing it on the route given) and asks the owner to book it.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/TextBox.h"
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
class IRoute;
class Workorder;

class frmQuotaReschedule : public forms::Form {
 public:
  frmQuotaReschedule();

  // The override handle in use (the last one asked with; "" after paging).
  std::string OverrideHandle;

  // What the dialog works with, and the route to place the order on (none: it stays where it
  // is) at the minute given.
  struct Setup : SlotChoices::Search {
    IRoute* Route = nullptr;
    int32_t InsertMinute = 0;
  };
  // Shows the dialog modally for the order.
  void Reschedule(const std::shared_ptr<Workorder>& WO, const Setup& With);

  // 1: the slots of a window: order, start date ("yyyy-mm-dd"), day count, override, result.
  Event<std::shared_ptr<Workorder>&, std::string&, int16_t&, std::string&, std::shared_ptr<QorWebTable>&> QuotaRequest;
  // 2: book the chosen slot: order as changed, action, override handle, accept text, copy.
  Event<std::shared_ptr<Workorder>&, std::string&, std::string&, std::string&, std::shared_ptr<Workorder>&>
      BookRequest;

  // The first day of the window shown.
  Date StartDate() const { return start_; }

  forms::Label lblTitle{*this, "lblTitle"};
  forms::ListView lvAvailable{*this, "lvAvailable"};
  forms::Label lblReason{*this, "lblReason"};
  forms::ComboBox cmbReason{*this, "cmbReason"};
  forms::CommandButton cmdPrevious{*this, "cmdPrevious"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdNext{*this, "cmdNext"};
  forms::CommandButton cmdOverride{*this, "cmdOverride"};
  forms::Label lblOverrideHandle{*this, "lblOverrideHandle"};
  forms::TextBox txtOverrideHandle{*this, "txtOverrideHandle"};
  forms::CommandButton cmdOverrideRefresh{*this, "cmdOverrideRefresh"};

 private:
  void SetCaptions();
  void ShowData(const std::shared_ptr<QorWebTable>& Result);
  void AskWindow();
  void Page(int direction);
  void cmdOverride_Click();
  void cmdOverrideRefresh_Click();
  void cmdOK_Click();
  void Confirm(const forms::ListItem& item);

  std::shared_ptr<Workorder> wo_;
  Setup with_;
  Date start_{};
};

}  // namespace qor::stavelin
