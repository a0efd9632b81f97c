#pragma once
// frmGotoTech: the go-to-technician dialog: the technicians of a list as "L1 (First Last)"
// in a sorted combo box with type-ahead search; Go To hands back the chosen login.

#include <memory>
#include <string>

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Web/ControlKit/CComboSearch.h"

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

class FSRList;

class frmGotoTech : public forms::Form {
 public:
  frmGotoTech();

  // The dialog remembers the control that owns it.
  void SetParent(forms::Control& Parent) { owner_ = &Parent; }
  forms::Control* OwnerWindow() const { return owner_; }

  // The login of the technician chosen among Techs; "" when none was (an empty list shows
  // "No Techs in List" instead of the dialog).
  std::string GotoTech(std::shared_ptr<FSRList>& Techs, std::shared_ptr<kit::Translate>& Translator);

  forms::Label lblTitle{*this, "lblTitle"};
  forms::ComboBox cmbTechs{*this, "cmbTechs"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

 private:
  void SetCaptions();
  void FillTechList(FSRList& Techs);
  void cmdOK_Click();
  void cmdCancel_Click();
  std::string P(const std::string& key, const std::string& text) const;

  forms::Control* owner_ = nullptr;
  std::shared_ptr<kit::Translate> translator_;
  kit::CComboSearch search_;
  std::string chosen_;
  bool ok_ = false;
};

}  // namespace qor::stavelin
