#pragma once
// frmSelect: the modal "Data Selection" window of FMSelect: the work date, which technicians
// are loaded and, for each of the four work-order lists, whether it is loaded and its dates.
// OK copies the choices into the selection and sets its Accepted; Cancel and the close box
// leave it untouched. The pick lists of criteria are not offered here yet; the criteria
// columns of the row are kept as they are.

#include <memory>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/TextBox.h"

namespace qor::stavelin {

class FMSelect;

class frmSelect : public forms::Form {
 public:
  frmSelect();

  // Fills the window from Selection and shows it modally over Owner's form (when given).
  void ShowSelection(FMSelect& Selection, forms::Control* Owner);

  forms::Label lblWorkDate{*this, "lblWorkDate"};
  forms::TextBox txtWorkDate{*this, "txtWorkDate"};
  forms::CheckBox chkAtWork{*this, "chkAtWork"};
  forms::CheckBox chkAssigned{*this, "chkAssigned"};
  forms::TextBox txtAssignedStart{*this, "txtAssignedStart"};
  forms::TextBox txtAssignedEnd{*this, "txtAssignedEnd"};
  forms::CheckBox chkUnassigned{*this, "chkUnassigned"};
  forms::TextBox txtUnassignedStart{*this, "txtUnassignedStart"};
  forms::TextBox txtUnassignedEnd{*this, "txtUnassignedEnd"};
  forms::CheckBox chkUnscheduled{*this, "chkUnscheduled"};
  forms::TextBox txtUnscheduledDate{*this, "txtUnscheduledDate"};
  forms::CheckBox chkDue{*this, "chkDue"};
  forms::TextBox txtDueDate{*this, "txtDueDate"};
  forms::Label lblError{*this, "lblError"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

 private:
  void cmdOK_Click();
  FMSelect* selection_ = nullptr;
};

}  // namespace qor::stavelin
