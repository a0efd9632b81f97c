#pragma once
// WOSMove: the controller of the outlet move dialog. Show fills the two outlet lists (from 0
// with the option "OutletZero", else 1, up to the parameter "MaxOutletList") and shows the
// dialog modally; Save moves or swaps through the close-out data and keeps the dialog open with
// a message when the choice is refused.

#include <memory>
#include <string>

#include "Web/Stavelin/CloseOutWindows/frmWOSMove.h"

namespace qor::forms {
class ComboBox;
class Form;
}  // namespace qor::forms

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

class WOSConfig;

class WOSMove {
 public:
  WOSMove();

  // Keeps both (not owned) and hands the translator to the dialog.
  void Initialize(std::shared_ptr<const kit::Translate> Translator, WOSConfig* Config);
  // Shows the dialog with Source preselected (the first outlet when empty) over Owner.
  void Show(const std::string& Source, forms::Form* Owner = nullptr);

  frmWOSMove& Dialog() { return dialog_; }

 private:
  void FillOutletList(forms::ComboBox& List, const std::string& Outlet);
  bool PerformMoveSwap();

  frmWOSMove dialog_;
  std::shared_ptr<const kit::Translate> translator_;
  WOSConfig* config_ = nullptr;
};

}  // namespace qor::stavelin
