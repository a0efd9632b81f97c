#pragma once
// frmGotoWO: the find-work-order dialog: work order id, account, address, city, first and
// last name, SMS job number and a telephone in three boxes (area code, exchange, line).
// Go To needs at least one criterion (the telephone counts only with all three boxes) and
// hands back a new GoToWOFilter.

#include <memory>
#include <string>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/TextBox.h"
#include "Web/Stavelin/DispatchActions/GoToWOFilter.h"

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

class frmGotoWO : public forms::Form {
 public:
  frmGotoWO();

  // The dialog remembers the control that owns it.
  void SetParent(forms::Control& Parent) { owner_ = &Parent; }
  forms::Control* OwnerWindow() const { return owner_; }

  // Shows the dialog with ErrorText (when not empty) and the criteria of Filter; OK tells
  // whether Go To was pressed, and then Filter is a new filter with what was entered.
  void GoToWO(std::string& ErrorText, std::shared_ptr<GoToWOFilter>& Filter,
              std::shared_ptr<kit::Translate>& Translator, bool& OK);

  forms::Label lblTopText{*this, "lblTopText"};
  forms::Label lblErrorMessage{*this, "lblErrorMessage"};
  forms::Label lblWOID{*this, "lblWOID"};
  forms::TextBox txtWOID{*this, "txtWOID"};
  forms::Label lblAcctNum{*this, "lblAcctNum"};
  forms::TextBox txtAcctNum{*this, "txtAcctNum"};
  forms::Label lblAddress{*this, "lblAddress"};
  forms::TextBox txtAddress{*this, "txtAddress"};
  forms::Label lblCity{*this, "lblCity"};
  forms::TextBox txtCity{*this, "txtCity"};
  forms::Label lblFirstName{*this, "lblFirstName"};
  forms::TextBox txtFirstName{*this, "txtFirstName"};
  forms::Label lblLastName{*this, "lblLastName"};
  forms::TextBox txtLastName{*this, "txtLastName"};
  forms::Label lblSMJobNo{*this, "lblSMJobNo"};
  forms::TextBox txtSMJobNo{*this, "txtSMJobNo"};
  forms::Label lblTelephone{*this, "lblTelephone"};
  forms::TextBox txtAreaCode{*this, "txtAreaCode"};
  forms::TextBox txtExchange{*this, "txtExchange"};
  forms::TextBox txtLineNumber{*this, "txtLineNumber"};
  forms::CommandButton cmdGoTo{*this, "cmdGoTo"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

 private:
  void SetCaptions();
  void cmdGoTo_Click();
  void cmdCancel_Click();

  forms::Control* owner_ = nullptr;
  std::shared_ptr<kit::Translate> translator_;
  std::shared_ptr<GoToWOFilter> filter_;
  bool ok_ = false;
};

}  // namespace qor::stavelin
