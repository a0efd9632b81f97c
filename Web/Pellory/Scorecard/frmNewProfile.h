#pragma once
// frmNewProfile: the scorecard's modal dialog that asks for the name of a new profile. OK
// takes a name that is not blank and holds none of the characters CheckRestricted refuses;
// any other name is answered with "EnterValidProfile" and the dialog stays open. Every
// 200 ms OK is enabled exactly while the box holds any text. Closing the window by any
// means only hides it; GetNewProfile reads the answer and then unloads it for good.

#include <string>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/Timer.h"

namespace qor {
class QorTranslator;
}  // namespace qor

namespace qor::pellory {

class frmNewProfile : public forms::Form {
 public:
  frmNewProfile();

  // Shows the dialog with the translations of CaptionKey and IntroKey (the codes
  // themselves without a translator). OwnerForm owns it when given; otherwise Container
  // (when given) is disabled while it is open and its window owns it. True when a valid
  // name was accepted: Name is then that name, trimmed; otherwise Name is unchanged.
  static bool GetNewProfile(std::string& Name, const QorTranslator* Translator, const std::string& CaptionKey,
                            const std::string& IntroKey, forms::Form* OwnerForm, forms::Control* Container);

  forms::Label lblIntro{*this, "lblIntro"};
  forms::TextBox txtName{*this, "txtName"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};
  forms::Timer Timer1{*this, "Timer1"};

 private:
  std::string Phrase(const std::string& code) const;
  void cmdOK_Click();

  const QorTranslator* translator_ = nullptr;
  forms::Control* mContainer = nullptr;
  bool mOK = false;
};

}  // namespace qor::pellory
