#pragma once
// frmError: the entry control's error dialog, the kit's error dialog with the control's
// texts (the product "Ashgrove", two blanks between the advice's sentences). Its fixed texts
// are the translator's for their keys (what it answers for a key it lacks: the key), the
// English texts without a translator. With an owner, the owner is disabled while the dialog
// is open and enabled again when it closes. A failure while it is built reaches the caller.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Error.h"
#include "Web/Ashgrove/EntryControl/DialogOwner.h"
#include "Web/ControlKit/ErrorDialog.h"

namespace qor {
class QorTranslator;
}  // namespace qor

namespace qor::ashgrove {

class frmError : public kit::ErrorDialog {
 public:
  frmError();
  // Fills the dialog and shows it modally (owned by Owner's window when there is one);
  // returns when it has been closed.
  void ShowError(int32_t ErrNum, const std::string& ErrStr, const std::string& ErrLoc,
                 const std::shared_ptr<const QorTranslator>& Translator, const DialogOwner& Owner);
};

// A dialog of its own for one report: ShowError, then pending window messages run once
// before it returns (the answer handler's report).
void ShowErrorDialog(int32_t ErrNum, const std::string& ErrStr, const std::string& ErrLoc,
                     const std::shared_ptr<const QorTranslator>& Translator, const DialogOwner& Owner);
// The same without letting messages run (the other handlers' report).
void ShowError(int32_t ErrNum, const std::string& ErrStr, const std::string& ErrLoc,
               const std::shared_ptr<const QorTranslator>& Translator, const DialogOwner& Owner);

// Runs Body; a failure it raises is reported at Location through ShowError (a window's
// event handlers report their own failures this way).
template <class F>
void ReportFailures(const char* Location, const std::shared_ptr<const QorTranslator>& Translator,
                    const DialogOwner& Owner, F&& Body) {
  try {
    Body();
  } catch (const Error& e) {
    ShowError(e.Number(), e.Description(), Location, Translator, Owner);
  }
}

}  // namespace qor::ashgrove
