#pragma once
// frmLogin: the modal login dialog. The user types the login id and the password and,
// in the detail area below the separator (shown or hidden by "Show More >>"/"Hide <<"),
// a new password; the detail area also holds the button that changes the login server's
// connection data and, when profiles are used, the "always prompt for profile" box.
// Both password boxes show "*" for every character typed and always start empty.
//
// The change-server button asks the owner for the stored connection data
// (GetAddressPort), shows the server dialog (frmServer) with them and, when the user
// confirms it, hands the changed data back (SaveAddressPort).
//
// Headless, the modal driver answers it by its name "frmLogin".

#include <cstdint>
#include <string>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Runtime/Event.h"

namespace qor {

class frmLogin : public forms::Form {
 public:
  frmLogin();
  ~frmLogin() override;

  // Shows the dialog modally: the login id given, empty password boxes, the profile box
  // (only with ProfilesUsed) ticked as AlwaysAskForProfile says, the details shown or
  // hidden as ShowDetails says. When OK was accepted the login id, both passwords and
  // ShowDetails take what the dialog holds (and, with profiles used,
  // AlwaysAskForProfile whether the box is ticked) and the result is true; otherwise
  // the arguments stay as they were. The dialog is unloaded at the end.
  bool Login(std::string& LoginID, std::string& Password, bool ProfilesUsed, std::string& NewPassword,
             bool& AlwaysAskForProfile, bool& ShowDetails, const gfx::Picture& AppIcon = {});

  // Raised by the change-server button: address, port, time-out (ms), use-application-
  // server flag. GetAddressPort lets the owner fill them; SaveAddressPort hands back
  // what the user confirmed in the server dialog.
  Event<std::string&, int32_t&, int32_t&, bool&> GetAddressPort;
  Event<std::string&, int32_t&, int32_t&, bool&> SaveAddressPort;

  // The window heights of the detail layout (twips).
  static constexpr double kDetailsHeightWithProfiles = 3645;
  static constexpr double kDetailsHeight = 3360;

  // Controls in the dialog's order.
  forms::PictureBox Picture1{*this, "Picture1"};
  forms::Label lblLoginID{*this, "lblLoginID"};
  forms::TextBox txtLoginID{*this, "txtLoginID"};
  forms::Label lblPassword{*this, "lblPassword"};
  forms::TextBox txtPassword{*this, "txtPassword"};
  forms::CommandButton cmdShowHide{*this, "cmdShowHide"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};
  forms::PictureBox Picture2{*this, "Picture2"};
  forms::Label lblNewPassword{*this, "lblNewPassword"};
  forms::TextBox txtNewPassword{*this, "txtNewPassword"};
  forms::CommandButton cmdChangeServer{*this, "cmdChangeServer"};
  forms::CheckBox chkAskForProfile{*this, "chkAskForProfile"};

 private:
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdShowHide_Click();
  void cmdChangeServer_Click();
  void Form_Unload(int& Cancel);
  // The window height and the show-hide caption for the show-details flag.
  void ApplyDetailLayout();
  void Layout();

  bool mOK = false;
  bool mShowDetails = false;
  bool mUseProfiles = false;
};

}  // namespace qor
