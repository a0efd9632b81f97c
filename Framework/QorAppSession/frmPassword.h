#pragma once
// frmPassword: the modal dialog in which the user types the old password once and the new
// one twice. It only collects and checks the entries; the caller sends them. The boxes show
// "*" for every character and start empty; closing the window counts as Cancel.

#include <string>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Gfx/Picture.h"

namespace qor {

class frmPassword : public forms::Form {
 public:
  frmPassword();

  // Shows a new dialog modally. Confirmed: OldPassword and NewPassword take the typed texts
  // as typed and the result is true; otherwise false and both keep their values.
  static bool GetPassword(std::string& OldPassword, std::string& NewPassword, const gfx::Picture& Icon = {});

  forms::Label lblIntro{*this, "lblIntro"};
  forms::Label lblOldPassword{*this, "lblOldPassword"};
  forms::TextBox txtOldPassword{*this, "txtOldPassword"};
  forms::Label lblNewPassword{*this, "lblNewPassword"};
  forms::TextBox txtNewPassword{*this, "txtNewPassword"};
  forms::Label lblConfirmPassword{*this, "lblConfirmPassword"};
  forms::TextBox txtConfirmPassword{*this, "txtConfirmPassword"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};
  forms::PictureBox Picture1{*this, "Picture1"};

  bool Confirmed() const { return ok_; }

 private:
  // Message 650 when a box is empty; 651 (new and confirmation emptied) when they differ.
  bool CheckEntries();
  bool ok_ = false;
  bool unloading_ = false;
};

}  // namespace qor
