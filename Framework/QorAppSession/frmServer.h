#pragma once
// frmServer: the modal dialog in which the user gives the login server's address and
// port, the connection time-out and whether the application server also serves for
// login. It only edits the values it is given; storing them is the caller's business.
//
// The time-out is shown in whole seconds and read back as seconds in the user's number
// format. The text is checked and converted by one parser (TimeOutSeconds), so a text
// that is not a number as a whole ("5abc") is refused by the check, with the box of the
// out-of-range time-out, instead of passing it and failing after OK.
//
// Headless, the modal driver answers it by its name "frmServer".

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Gfx/Picture.h"

namespace qor {

class frmServer : public forms::Form {
 public:
  frmServer();
  ~frmServer() override;

  // Shows the dialog modally with the given values (TimeOut in milliseconds). True and
  // the edited values when the user confirms; false and the values untouched when the
  // user cancels or closes it. A given icon becomes the window's icon.
  bool GetServerInfo(std::string& Address, int32_t& Port, int32_t& TimeOut, bool& UseASServerForLogin,
                     const gfx::Picture& AppIcon = {});

  // The time-out text read as a decimal number of seconds in the user's number format;
  // nullopt when the text is not a number as a whole. Both the check and the value
  // returned after OK come from it.
  static std::optional<double> TimeOutSeconds(const std::string& text);

  // Controls in the dialog's order.
  forms::PictureBox Picture1{*this, "Picture1"};
  forms::Label lblIntro{*this, "lblIntro"};
  forms::Label lblAddress{*this, "lblAddress"};
  forms::TextBox txtAddress{*this, "txtAddress"};
  forms::Label lblPort{*this, "lblPort"};
  forms::TextBox txtPort{*this, "txtPort"};
  forms::Label lblTimeOut{*this, "lblTimeOut"};
  forms::TextBox txtTimeOut{*this, "txtTimeOut"};
  forms::Label lblSec{*this, "lblSec"};
  forms::CheckBox chkUseASServerforLogin{*this, "chkUseASServerforLogin"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

 private:
  void cmdOK_Click();
  void cmdCancel_Click();
  void Form_Activate();
  void Form_Unload(int& Cancel);
  void txtAddress_GotFocus();
  void txtPort_GotFocus();
  // The port from 1 to 65535 (else box 151), then the time-out from 1 to 60 seconds
  // (else box 152); the address is not checked.
  bool ValidateInput();
  void Layout();

  bool mOK = false;
  bool unloadForGood_ = false;
};

}  // namespace qor
