/*
 * Shows the entry control's error dialog for a reported failure. The free ShowError makes a dialog
 * for each report and calls the member ShowError, which turns the translator into captions, hands
 * over the owner's switch and shows the dialog. ShowErrorDialog goes the same way and then runs
 * the event loop once.
 */
#include "Web/Ashgrove/EntryControl/frmError.h"

#include <optional>

#include "Framework/QorUtility/QorTranslator.h"
#include "Platform/Runtime/EventLoop.h"
#include "Web/ControlKit/DialogCaptions.h"

namespace qor::ashgrove {

namespace {

// The translator's text for each key; none leaves the design-time texts.
std::optional<kit::DialogCaptions> CaptionsOf(const std::shared_ptr<const QorTranslator>& translator) {
  if (!translator) return std::nullopt;
  return kit::DialogCaptions([translator](const std::string& code, const std::string&) {
    return translator->Translate(code);
  });
}

}  // namespace

frmError::frmError() : ErrorDialog(kit::ErrorDialogTexts::Of("Ashgrove", "  "), false) {}

void frmError::ShowError(int32_t ErrNum, const std::string& ErrStr, const std::string& ErrLoc,
                         const std::shared_ptr<const QorTranslator>& Translator, const DialogOwner& Owner) {
  const std::optional<kit::DialogCaptions> captions = CaptionsOf(Translator);
  // Set before showing, because the call below returns only once the dialog is closed. Without an
  // owner the switch is an empty function.
  SetOwnerSwitch(Owner ? Owner.Switch : std::function<void(bool)>());
  // Null stands for no translator; otherwise the pointer is to the local above, which outlives the
  // modal call.
  ErrorDialog::ShowError(ErrNum, ErrStr, ErrLoc, captions ? &*captions : nullptr, Owner.Window);
}

void ShowError(int32_t ErrNum, const std::string& ErrStr, const std::string& ErrLoc,
               const std::shared_ptr<const QorTranslator>& Translator, const DialogOwner& Owner) {
  // The local reference keeps the dialog alive after Continue has unloaded it.
  const auto dialog = std::make_shared<frmError>();
  dialog->ShowError(ErrNum, ErrStr, ErrLoc, Translator, Owner);
}

void ShowErrorDialog(int32_t ErrNum, const std::string& ErrStr, const std::string& ErrLoc,
                     const std::shared_ptr<const QorTranslator>& Translator, const DialogOwner& Owner) {
  ShowError(ErrNum, ErrStr, ErrLoc, Translator, Owner);
  EventLoop::Current().DoEvents();
}

}  // namespace qor::ashgrove
