#pragma once
// WOSValidate: the checks of a close-out. ValidateBeforeSubmit runs once more over the whole
// close-out when the dispatcher presses Submit (required fields, event times and durations,
// survey, signal measures, job tasks, tasks, equipment, materials), asking Yes/No where the
// dispatcher may go on; ValidateScreen checks one screen of a generated dialog before its
// entries are taken. Texts come from the translator given to Initialize.
//
// A check that cannot run never lets the close-out submit: an activity the configuration lacks
// has nothing to check, a missing "FailedToMeasureCount" parameter reads 0, and any other
// failure of a step becomes a finding with the failure's text. The screen validation never
// stops the dialog: a control whose Tag names no field of the screen is skipped, a reading
// without its "SignalMeasure" row is "Unknown", a "MustBeInRange" that is no truth value is
// true. Card payments are those whose payment type has the payment category "4".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/TextBox.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/CloseOutConfig/IWOSDialog.h"
#include "Web/Stavelin/CloseOutConfig/IWOSMainWindow.h"
#include "Web/Stavelin/CloseOutConfig/WOSActivityList.h"
#include "Web/Stavelin/CloseOutConfig/WOSBuid.h"
#include "Web/Stavelin/CloseOutConfig/WOSScreen.h"

namespace qor::kit {
class ControlContext;
}

namespace qor::stavelin {

class WOSData;

class WOSValidate {
 public:
  // Context: the clock (the card expiry) and the regional number settings; none reads the
  // platform clock and the default settings.
  explicit WOSValidate(std::shared_ptr<const kit::ControlContext> Context = nullptr);

  // Keeps the translator for every later text; before any check.
  void Initialize(std::shared_ptr<const kit::Translate> Translator);

  // True when a check failed or the dispatcher answered No: FailedActivity is the activity whose
  // list the main window shows, Message the last finding's text (empty when none set one) and
  // Answered true when a No was given (the window then shows no message). Kind is "CP", "XO"
  // or "ND"; RuleFlds the configuration's rule fields. A Yes may remove equipment rows or clear
  // their marks in the close-out data. Never raises.
  bool ValidateBeforeSubmit(IWOSMainWindow& Window, const WOSActivityList& Activities,
                            std::shared_ptr<WOSActivity>& FailedActivity, std::string& Message,
                            const std::string& Kind, const WOSCodeTexts& RuleFlds, bool& Answered);

  // The dialog's check of one screen: true when a check failed, its message then in the
  // dialog's lblErr and the label shown; false when the screen passes. RowIndex is the row of
  // the screen's table (from 1), Action the dialog's WOSAction. Never raises.
  bool ValidateScreen(IWOSDialog& Form, const WOSScreen& Screen, WOSData& Data, int32_t RowIndex, int32_t Action);

  // The modulus-10 check of a card number (blanks and other characters skipped, at most 20
  // digits); raises 9 for a text that is not blank but holds no digit.
  static bool IsValidCardNumber(const std::string& Text);
  // True when the amount typed into Control is no regional number or below 0; the dialog's
  // lblErr then already says so. The field is not read.
  bool IsAmountInvalid(const forms::TextBox& Control, IWOSDialog& Dialog, const WOSField* Field) const;
  // The code of a list entry "code - description": the text before the first " - ".
  static std::string CodeFromListText(const std::string& Text);

 private:
  struct Submit;  // one call of ValidateBeforeSubmit (WOSValidate.cpp)
  struct Screen;  // one call of ValidateScreen (WOSValidateScreen.cpp)

  std::string Phrase(const std::string& Code, const std::string& Default, const std::vector<Variant>& Values = {}) const;
  // A Yes/No question of the checks before submit; true for Yes.
  bool AskYes(const std::string& Prompt) const;

  // The checks before submit (WOSValidate.cpp, WOSValidateLists.cpp).
  void RequiredFields(Submit& Call) const;
  void EventTimes(Submit& Call) const;
  void SurveyAnswers(Submit& Call) const;
  void SignalMeasures(Submit& Call) const;
  void JobTasks(Submit& Call) const;
  void TasksToConfirm(Submit& Call) const;
  void EquipmentToConfirm(Submit& Call) const;
  void EquipmentToDelete(Submit& Call) const;
  void MaterialRanges(Submit& Call) const;
  bool IsEquipmentOnOutlet(const WOSActivityList& Activities, int16_t OutletNum) const;
  static double FailedToMeasureCount(const WOSActivityList& Activities);

  std::shared_ptr<const kit::ControlContext> context_;
  std::shared_ptr<const kit::Translate> translator_;
};

}  // namespace qor::stavelin
