#pragma once
// frmError: the scorecard's error dialog, the kit's error dialog with the scorecard's own
// English texts (the product "Pellory") and no guarded steps: a failure inside the dialog
// returns to the caller. With a translator each fixed text is its phrase, a code missing
// from the table showing the code itself.

#include <cstdint>
#include <string>

#include "Web/ControlKit/ErrorDialog.h"

namespace qor {
class QorTranslator;
}  // namespace qor

namespace qor::pellory {

class frmError : public kit::ErrorDialog {
 public:
  frmError();

  // Fills and shows the dialog modally; while it is open Container (when given) is
  // disabled and the window holding it owns the dialog. Returns when it has been closed.
  void ShowError(int32_t Number, const std::string& Description, const std::string& Location,
                 const QorTranslator* Translator, forms::Control* Container);
};

}  // namespace qor::pellory
