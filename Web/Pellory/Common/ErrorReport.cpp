#include "Web/Pellory/Common/ErrorReport.h"

#include <memory>

#include "Web/Pellory/Common/frmError.h"

namespace qor::pellory {

void ShowErrorDialog(int32_t Number, std::string Description, std::string Location, const QorTranslator* Translator,
                     forms::Control* Container) {
  // The local reference keeps the dialog alive after Continue has unloaded it.
  const auto dialog = std::make_shared<frmError>();
  dialog->ShowError(Number, Description, Location, Translator, Container);
}

}  // namespace qor::pellory
