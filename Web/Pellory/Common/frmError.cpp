/*
 * Turns one error into a modal dialog: it picks the captions, ties the container's enabled state
 * to the dialog and passes everything on to the kit's Report.
 */
#include "Web/Pellory/Common/frmError.h"

#include <optional>

#include "Framework/QorUtility/QorTranslator.h"
#include "Platform/Forms/Control.h"
#include "Web/ControlKit/DialogCaptions.h"

namespace qor::pellory {

frmError::frmError() : ErrorDialog(kit::ErrorDialogTexts::Of("Pellory", " "), false) {}

void frmError::ShowError(int32_t Number, const std::string& Description, const std::string& Location,
                         const QorTranslator* Translator, forms::Control* Container) {
  // Stays empty without a translator, and Report then gets a null pointer. It lives in this frame,
  // so the pointer handed over below holds for the whole call.
  std::optional<kit::DialogCaptions> captions;
  // The scorecard's table answers a missing code with the code itself.
  if (Translator)
    captions.emplace([Translator](const std::string& code, const std::string&) { return Translator->Translate(code); });
  if (Container) SetOwnerSwitch([Container](bool on) { Container->SetEnabled(on); });
  Report(Number, Description, Location, captions ? &*captions : nullptr, Container);
}

}  // namespace qor::pellory
