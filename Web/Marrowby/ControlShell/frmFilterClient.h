#pragma once
// frmFilterClient: the modal "Filter" dialog that narrows the members already loaded into
// the calendar by business unit, role and the two user keys, without asking the host. It
// starts its four pickers from its own profile row ("RWFilter", one row) or, right after a
// new calendar selection, from the selection's row, and on OK writes the choices into that
// row and into the filter fields of the calendar's controller, which the calendar applies.
//
// The business units it lists are those of the session's list that the control's unit
// dictionary holds; widening the list grants nothing, the host checks the units it serves.
// Loading fails (kErrClientFilterData) when a master table of the key lists or the profile
// data is missing; the caller then does not show the dialog.

#include <array>
#include <memory>
#include <string>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Runtime/Dictionary.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Variant.h"
#include "Web/ControlKit/Picker.h"

namespace qor {
class QorWebData;
class QorWebRow;
class QorWebTable;
}  // namespace qor

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::marrowby {

class ConfigGlobals;
class QIMController;

class frmFilterClient : public forms::Form {
 public:
  using UnitRows = Dictionary<std::string, std::shared_ptr<QorWebRow>>;

  explicit frmFilterClient(ConfigGlobals& Globals);
  ~frmFilterClient() override;

  // --- members, in slot order -------------------------------------------------------------
  void FilterWhat(const Variant& /*Unused*/) {}
  bool Cancel() const { return cancel_; }
  void SetController(std::shared_ptr<QIMController> Controller) { controller_ = std::move(Controller); }
  // The session's business units; "|" becomes ",".
  void SetBUIDList(const std::string& List);
  void SetTranslate(std::shared_ptr<const kit::Translate> Translator) { translator_ = std::move(Translator); }
  // A new table "BUIDTable" (code, desc) of the listed units that the dictionary holds, in
  // the list's order; ListedKeys becomes "|" and each listed key after a "|".
  std::shared_ptr<QorWebTable> CreateTblBUID();
  void SetServerConfigurations(std::shared_ptr<QorWebRow> Row) { serverConfigurations_ = std::move(Row); }

  // Loads the dialog (texts, profile row, pickers); raises kErrClientFilterData.
  void LoadDialog();
  // Shows the loaded dialog modally, owned by Owner.
  void ShowModal(forms::Form* Owner);

  // --- events to the control ----------------------------------------------------------------
  // The web data of the control's first profile and its business-unit rows by UID.
  Event<std::shared_ptr<QorWebData>&, std::shared_ptr<UnitRows>&> GetConfig;

  // --- what tests read -----------------------------------------------------------------------
  const std::shared_ptr<QorWebRow>& ConfigRow() const { return configRow_; }
  const std::string& ListedKeys() const { return listedKeys_; }

  // --- controls ------------------------------------------------------------------------------
  std::array<kit::Picker, 4> lstTechs{kit::Picker{*this, "lstTechs"}, kit::Picker{*this, "lstTechs"},
                                      kit::Picker{*this, "lstTechs"}, kit::Picker{*this, "lstTechs"}};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

 private:
  std::string Phrase(const std::string& Code, const std::string& Default) const;
  void ApplyTranslations();
  void LoadFilterProfile();
  void LoadBusinessUnitList();
  void LoadKeyLists();
  void cmdOK_Click();

  ConfigGlobals& globals_;
  std::shared_ptr<QIMController> controller_;
  std::string buidList_;
  bool cancel_ = false;
  std::shared_ptr<const kit::Translate> translator_;
  std::shared_ptr<QorWebRow> configRow_;
  std::shared_ptr<QorWebRow> serverConfigurations_;
  std::shared_ptr<QorWebData> configData_;
  std::string listedKeys_;
  std::shared_ptr<UnitRows> dicBUIDS_;
};

}  // namespace qor::marrowby
