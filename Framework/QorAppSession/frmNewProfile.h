#pragma once
// frmNewProfile: the modal dialog in which the user names a profile (New and Copy ask for a
// new name, Rename for another). The box keeps only the characters a profile name may hold;
// OK is enabled (checked every 200 ms) while the trimmed name is not empty.

#include <string>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/Timer.h"
#include "Platform/Gfx/Picture.h"

namespace qor {

class frmNewProfile : public forms::Form {
 public:
  frmNewProfile();

  // The box starts with ProfileName. OK: ProfileName takes the trimmed text and the result
  // is true; Cancel, Esc and the close box: false, ProfileName unchanged. The two differ
  // only in their title and intro (messages 800/801 against 804/805).
  static bool GetNewProfile(std::string& ProfileName, const gfx::Picture& Icon = {});
  static bool RenameProfile(std::string& ProfileName, const gfx::Picture& Icon = {});

  // The characters of text that a profile name may hold: codes 32 to 127 except
  // * | \ / : " < > ? ' and ;.
  static std::string FilterName(const std::string& text);

  forms::Label lblIntro{*this, "lblIntro"};
  forms::TextBox txtName{*this, "txtName"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};
  forms::Timer Timer1{*this, "Timer1"};

 private:
  static bool Ask(std::string& ProfileName, int32_t titleId, int32_t introId, const gfx::Picture& Icon);
  void txtName_Change();

  bool ok_ = false;
  bool unloading_ = false;
  bool filtering_ = false;
};

}  // namespace qor
