#pragma once
// frmTimeSlotPriority: asks how work orders are rescheduled (time slot, priority and, in the
// reschedule mode, the schedule date and a reason of the business unit) and writes the
// answer into the orders. Placing them in routes and telling the host are the caller's work.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Runtime/DateTime.h"
#include "Web/Stavelin/Common/DatePicker.h"

namespace qor {
class QorWebData;
}

namespace qor::stavelin {

class Workorder;
class WorkOrders;

class frmTimeSlotPriority : public forms::Form {
 public:
  frmTimeSlotPriority();

  // A time slot and a priority for one order; true when OK was pressed.
  bool ChangeTimeSlotPriority(Workorder& WO, QorWebData& MasterData, const std::shared_ptr<Translate>& Translator,
                              forms::Control* Owner);
  // Time slot, priority, date and reason for one order (the date is left to the caller) or
  // for a collection (each order also gets the date and the slot's start). DateText shows
  // first (empty: the order's date). True when OK was pressed.
  bool Reschedule(Workorder& WO, QorWebData& MasterData, const std::string& DateText,
                  const std::shared_ptr<Translate>& Translator, forms::Control* Owner, QorWebData* ReasonData);
  bool Reschedule(WorkOrders& Orders, QorWebData& MasterData, const std::string& DateText,
                  const std::shared_ptr<Translate>& Translator, forms::Control* Owner, QorWebData* ReasonData);
  // The reason code of a description for a job status and type; "" when none matches.
  static std::string LookupReasonCode(const std::string& JobStatus, const std::string& JobType,
                                      const std::string& ReasonDesc, QorWebData* ReasonData);

  forms::Label lblTitle{*this, "lblTitle"};
  forms::Label Label2{*this, "Label2"};
  forms::ComboBox cmbTimeSlots{*this, "cmbTimeSlots"};
  forms::Label Label3{*this, "Label3"};
  forms::TextBox txtPriority{*this, "txtPriority"};
  forms::Label lblDate{*this, "lblDate"};
  DatePicker dpDate{*this, "dpDate"};
  forms::Label lblReason{*this, "lblReason"};
  forms::ComboBox cmbReason{*this, "cmbReason"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

  // What the last call chose.
  const std::string& ChosenTimeSlot() const { return timeSlot_; }
  int32_t ChosenPriority() const { return priority_; }

 private:
  bool Ask(Workorder& WO, QorWebData& MasterData, const std::string& DateText, const std::shared_ptr<Translate>& Translator,
           forms::Control* Owner, QorWebData* ReasonData, const std::string& caption);
  void SetCaptions();
  void LoadTimeSlots(Workorder& WO, QorWebData& MasterData);
  void cmdOK_Click();
  void cmdCancel_Click();

  std::shared_ptr<Translate> translator_;
  std::string codes_;
  bool ok_ = false;
  std::string timeSlot_;
  int32_t priority_ = 1;
  std::string reason_;
  std::string date_;
};

}  // namespace qor::stavelin
