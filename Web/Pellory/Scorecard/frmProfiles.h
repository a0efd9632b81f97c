#pragma once
// frmProfiles: the scorecard's modal profiles dialog. It lists the known profile names and
// reports the user's decision through one of its events, then unloads: ChooseProfile,
// AddProfile (a new name asked with frmNewProfile; a name already listed, letter case
// ignored, is refused with "ProfileExists") or RemoveProfile ("Default" in any letter case
// and the current profile are refused with "CannotRemoveProfile"; the others asked with
// "CheckRemoveProfile"). Close decides nothing. Choose and Remove are enabled (checked every
// 200 ms) while an entry is selected.

#include <string>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/ListBox.h"
#include "Platform/Forms/Timer.h"
#include "Platform/Runtime/Dictionary.h"
#include "Platform/Runtime/Event.h"

namespace qor {
class QorTranslator;
}  // namespace qor

namespace qor::pellory {

class frmProfiles : public forms::Form {
 public:
  using Names = Dictionary<std::string, std::string>;

  frmProfiles();

  // Shows the dialog modally over Names (keys in their order; an empty list is announced
  // with "CreateOneProfile" first) with Current selected; Container (when given) is disabled
  // while it is open and its window owns it.
  void GetProfile(const Names& ProfileNames, const std::string& Current, const QorTranslator* Translator,
                  forms::Control* Container);

  Event<const std::string&> AddProfile;     // 1
  Event<const std::string&> RemoveProfile;  // 2
  Event<const std::string&> ChooseProfile;  // 3

  forms::ListBox lstProfiles{*this, "lstProfiles"};
  forms::CommandButton cmdChoose{*this, "cmdChoose"};
  forms::CommandButton cmdNew{*this, "cmdNew"};
  forms::CommandButton cmdRemove{*this, "cmdRemove"};
  forms::CommandButton cmdClose{*this, "cmdClose"};
  forms::Timer Timer1{*this, "Timer1"};

 private:
  std::string Phrase(const std::string& code) const;
  void FillProfileList();
  void SelectProfile(const std::string& Name);
  void UpdateButtons();
  // The selected entry's name when it is one of the dialog's names; "" otherwise.
  std::string SelectedName() const;
  // Hides the dialog, raises the decision and unloads.
  void Decide(Event<const std::string&>& decision, const std::string& Name);
  void cmdNew_Click();
  void cmdRemove_Click();

  Names mProfileNames{vbTextCompare};
  std::string mCurrent;
  std::string mSelected;
  const QorTranslator* translator_ = nullptr;
  forms::Control* mContainer = nullptr;
};

}  // namespace qor::pellory
