#include "Web/Stavelin/DispatchActions/frmGotoWO.h"

#include "Platform/Forms/FormConstants.h"
#include "Web/ControlKit/DialogCaptions.h"
#include "Web/ControlKit/Translate.h"

namespace qor::stavelin {

frmGotoWO::frmGotoWO() : forms::Form("frmGotoWO", "frmGotoWO") {
  SetShowInTaskbar(false);
  SetBorderStyle(forms::vbFixedDialog);
  Move(0, 0, 6000, 5400);
  lblTopText.Move(180, 120, 5500, 480);
  lblTopText.SetWordWrap(true);
  lblErrorMessage.Move(180, 640, 5500, 300);
  lblErrorMessage.SetForeColor(0x000000C0);
  struct Row {
    forms::Label& label;
    forms::TextBox& box;
  };
  const Row rows[] = {{lblWOID, txtWOID},       {lblAcctNum, txtAcctNum},     {lblAddress, txtAddress},
                      {lblCity, txtCity},       {lblFirstName, txtFirstName}, {lblLastName, txtLastName},
                      {lblSMJobNo, txtSMJobNo}};
  int top = 1020;
  for (const Row& r : rows) {
    r.label.Move(180, top + 40, 1900, 300);
    r.box.Move(2160, top, 3500, 315);
    top += 420;
  }
  lblTelephone.Move(180, top + 40, 1900, 300);
  txtAreaCode.Move(2160, top, 600, 315);
  txtAreaCode.SetMaxLength(3);
  txtExchange.Move(2840, top, 600, 315);
  txtExchange.SetMaxLength(3);
  txtLineNumber.Move(3520, top, 800, 315);
  txtLineNumber.SetMaxLength(4);
  top += 600;
  cmdGoTo.Move(2660, top, 1400, 400);
  cmdCancel.Move(4260, top, 1400, 400);
  cmdGoTo.SetDefault(true);
  cmdCancel.SetCancel(true);
  cmdGoTo.Click.Connect([this] { cmdGoTo_Click(); });
  cmdCancel.Click.Connect([this] { cmdCancel_Click(); });
}

void frmGotoWO::GoToWO(std::string& ErrorText, std::shared_ptr<GoToWOFilter>& Filter,
                       std::shared_ptr<kit::Translate>& Translator, bool& OK) {
  OK = false;
  ok_ = false;
  translator_ = Translator;
  lblErrorMessage.SetCaption(ErrorText);
  SetCaptions();
  if (Filter) {
    txtWOID.SetText(Filter->WorkOrderID());
    txtAcctNum.SetText(Filter->AccountNo());
    txtFirstName.SetText(Filter->FirstName());
    txtLastName.SetText(Filter->LastName());
    txtAddress.SetText(Filter->Address());
    txtCity.SetText(Filter->City());
    txtSMJobNo.SetText(Filter->SMSJobNo());
    // Only a number written "(555) 123-4567" is split into the boxes.
    const std::string& phone = Filter->Telephone();
    const bool written = phone.size() == 14;
    txtAreaCode.SetText(written ? phone.substr(1, 3) : "");
    txtExchange.SetText(written ? phone.substr(6, 3) : "");
    txtLineNumber.SetText(written ? phone.substr(10, 4) : "");
  }
  Show(forms::vbModal, owner_ ? owner_->Parent() : nullptr);
  OK = ok_;
  if (OK) Filter = filter_;
}

void frmGotoWO::SetCaptions() {
  const kit::DialogCaptions x(translator_);
  x.Caption(*this, "frmGotoWO-Caption", "Go To WorkOrder");
  x.Caption(cmdGoTo, "frmGotoWO-cmdOK", "Go To");
  x.Caption(cmdCancel, "Cancel", "Cancel");
  x.Caption(lblTopText, "frmGotoWO-GotoWODesc",
            "Please enter alteast one of the details of the WorkOrder which you need to find");
  x.Caption(lblWOID, "frmGotoWO-lblWOID", "Work Order ID");
  x.Caption(lblAcctNum, "frmGotoWO-lblAccountNum", "Account No.");
  x.Caption(lblAddress, "frmGotoWO-lblAddress", "Address");
  x.Caption(lblCity, "frmGotoWO-lblCity", "City");
  x.Caption(lblFirstName, "frmGotoWO-lblFirstName", "First Name");
  x.Caption(lblLastName, "frmGotoWO-lblLastName", "Last Name");
  x.Caption(lblTelephone, "frmGotoWO-lblTelephone", "Telephone");
  x.Caption(lblSMJobNo, "frmGotoWO-lblSMSJobNo", "SMS Job Number");
}

void frmGotoWO::cmdGoTo_Click() {
  const bool phone = !txtAreaCode.Text().empty() && !txtExchange.Text().empty() && !txtLineNumber.Text().empty();
  const bool other = !txtWOID.Text().empty() || !txtLastName.Text().empty() || !txtFirstName.Text().empty() ||
                     !txtCity.Text().empty() || !txtAddress.Text().empty() || !txtSMJobNo.Text().empty() ||
                     !txtAcctNum.Text().empty();
  if (!phone && !other) {
    const kit::DialogCaptions x(translator_);
    x.Caption(lblErrorMessage, "frmGotoWO-ErrorMessage", "Please enter value to be searched.");
    return;
  }
  ok_ = true;
  filter_ = std::make_shared<GoToWOFilter>();
  filter_->SetAccountNo(txtAcctNum.Text());
  filter_->SetSMSJobNo(txtSMJobNo.Text());
  filter_->SetAddress(txtAddress.Text());
  filter_->SetCity(txtCity.Text());
  filter_->SetFirstName(txtFirstName.Text());
  filter_->SetLastName(txtLastName.Text());
  filter_->SetWorkOrderID(txtWOID.Text());
  filter_->SetTelephone(phone ? txtAreaCode.Text() + txtExchange.Text() + txtLineNumber.Text() : "");
  forms::Unload(*this);
}

void frmGotoWO::cmdCancel_Click() {
  ok_ = false;
  forms::Unload(*this);
}

}  // namespace qor::stavelin
