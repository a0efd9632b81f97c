#pragma once
// frmWOSMove: the dialog that moves or swaps the services, the equipment or both of one outlet
// onto another. Save raises MoveSwap and closes only when its handler reports success; Reset
// clears the choice; Cancel and the close box close with nothing done. Every load starts with
// no message, no kind chosen and swap cleared.

#include <memory>
#include <string>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/OptionButton.h"
#include "Platform/Runtime/Event.h"

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

class frmWOSMove : public forms::Form {
 public:
  frmWOSMove();

  void Initialize(std::shared_ptr<const kit::Translate> Translator) { translator_ = std::move(Translator); }
  // The translation of Code, Default when there is none.
  std::string Phrase(const std::string& Code, const std::string& Default) const;

  // Done starts false; the handler sets it when the move or swap succeeded.
  Event<bool&> MoveSwap;

  forms::CommandButton cmdCancel{*this, "cmdCancel"};
  forms::Frame fraMain{*this, "fraMain"};
  forms::CommandButton cmdReset{fraMain, "cmdReset"};
  forms::Frame fraSwap{fraMain, "fraSwap"};
  forms::CheckBox chkSwap{fraSwap, "chkSwap"};
  forms::Frame fraMove{fraMain, "fraMove"};
  forms::OptionButton optServices{fraMove, "optServices"};
  forms::OptionButton optEquipment{fraMove, "optEquipment"};
  forms::OptionButton optBoth{fraMove, "optBoth"};
  forms::Frame fraOutlet{fraMain, "fraOutlet"};
  forms::Label lblOutletSource{fraOutlet, "lblOutletSource"};
  forms::ComboBox cmbOutletSource{fraOutlet, "cmbOutletSource"};
  forms::Label lblOutletTarget{fraOutlet, "lblOutletTarget"};
  forms::ComboBox cmbOutletTarget{fraOutlet, "cmbOutletTarget"};
  forms::CommandButton cmdSave{fraMain, "cmdSave"};
  forms::Label lblErr{fraMain, "lblErr"};

 private:
  void Form_Load();
  void cmdSave_Click();
  void cmdReset_Click();
  void SetMoveCaptions();

  std::shared_ptr<const kit::Translate> translator_;
};

}  // namespace qor::stavelin
