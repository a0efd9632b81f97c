#pragma once
// frmPTOPolicy: the modal window in which a supervisor keeps the time-off policy of each of
// the signed-in user's business units: the largest share of technicians off on one day, the
// notice in days, whether an override needs a comment and whether breaks are left out. It
// lists the units (description and parent's description, sorted, with type-ahead), shows
// the selected unit's policy, and saves or deletes it through the time-off controller. The
// change row is built apart from the policy table; only a change the host accepted updates
// the master data and is reported as saved or deleted. Without "PTOP" nothing is sent.

#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Runtime/Dictionary.h"
#include "Platform/Runtime/Event.h"
#include "Web/ControlKit/CComboSearch.h"
#include "Web/ControlKit/ConfigTextBox.h"

namespace qor {
class QorWebTable;
}  // namespace qor

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::marrowby {

class MemberSet;
class PTOController;
class QIMController;

class frmPTOPolicy : public forms::Form {
 public:
  frmPTOPolicy();
  ~frmPTOPolicy() override;

  void SetQIMController(QIMController* Shared) { shared_ = Shared; }
  void SetPTOController(std::shared_ptr<PTOController> Controller) { timeOff_ = std::move(Controller); }
  // Fills the window for the units of the list ("|" or "," separated; a leading "0," or "1,"
  // is dropped) and shows it modally, owned by Owner's form; returns when it is closed.
  // Without "PTOP" it tells so and does not open.
  void LoadPTOPolicy(MemberSet& Units, const kit::Translate* Translator, const std::string& BUList,
                     forms::Control* Owner);
  // The steps of LoadPTOPolicy before the window shows; false without "PTOP".
  bool Fill(MemberSet& Units, const kit::Translate* Translator, const std::string& BUList);
  // Validates and saves the shown policy; true when the host accepted it.
  bool AddPTOPolicy();
  // Deletes the selected unit's policy; true when the host accepted it.
  bool DeletePTOPolicy();

  // Before and after each change sent: "Updating Data...", "Done".
  Event<std::string&> Status;

  forms::Label lblBU{*this, "lblBU"};
  forms::ComboBox cmbBU{*this, "cmbBU"};
  kit::ConfigTextBox txtPercentage{*this, "txtPercentage"};
  kit::ConfigTextBox txtAdvDays{*this, "txtAdvDays"};
  forms::Label lblOverrideComments{*this, "lblOverrideComments"};
  forms::CheckBox chkOverrideComments{*this, "chkOverrideComments"};
  forms::Label lblIgnoreBreaks{*this, "lblIgnoreBreaks"};
  forms::CheckBox chkIgnoreBreaks{*this, "chkIgnoreBreaks"};
  forms::CommandButton cmdSave{*this, "cmdSave"};
  forms::CommandButton cmdDelete{*this, "cmdDelete"};
  forms::CommandButton cmdClose{*this, "cmdClose"};

 private:
  std::string Phrase(const char* Code, const char* Default) const;
  bool MayChange() const;
  QorWebTable& Policies();
  void TranslateCaptions();
  // Reloads the controller's policy table; on a failure shows it and uses the master table.
  void ReloadPolicies();
  static std::vector<std::string> ParseBUList(const std::string& List);
  void AddBusinessUnits(MemberSet& Units, const std::vector<std::string>& Identifiers);
  void cmbBU_Click();
  std::string GetBUID() const;
  std::string GetBUDescription(const std::string& BUID) const;
  bool ValidateFields();
  bool Refuse(const std::string& Message, forms::Control& Focus);
  // The change row on the policy table's head; Values by column name, the rest empty.
  bool SendPolicyChange(const std::vector<std::pair<std::string, std::string>>& Values, const std::string& Action);
  void cmdSave_Click();
  void cmdDelete_Click();
  void cmdClose_Click();

  QIMController* shared_ = nullptr;
  std::shared_ptr<PTOController> timeOff_;
  const kit::Translate* translator_ = nullptr;
  Dictionary<std::string, std::string> entries_;  // unit identifier -> entry text, list order
  kit::CComboSearch search_;
  std::string msgSaved_, msgDeleted_;
};

}  // namespace qor::marrowby
