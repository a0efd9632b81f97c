#pragma once
// The font dialog as a form: the face names, the styles (Regular, Italic, Bold, Bold
// Italic), the sizes, and with cdlCFEffects the effects (strikeout, underline, colour
// from sixteen named colours), a sample of the font, and OK and Cancel. It opens on
// the preset font; a preset face the list lacks is added to it, a size outside the
// list is typed into txtSize (sizes are points, more than 0, else OK does nothing).
//
// CommonDialog shows it modally; headless, the modal driver answers it by its class
// name "FontDialogForm" (Driver::OnForm): choose entries of the lists or type the size,
// then click cmdOK or cmdCancel.

#include <string>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListBox.h"
#include "Platform/Forms/TextBox.h"

namespace qor::forms {

class FontDialogForm : public Form {
 public:
  struct Choice {
    std::string name = "MS Sans Serif";
    double size = 8.25;
    bool bold = false, italic = false, strikethru = false, underline = false;
    OleColor color = 0;
  };
  FontDialogForm(const Choice& preset, int32_t flags);

  // What the dialog shows now; whether OK closed it.
  Choice Current() const;
  bool Chosen() const { return chosen_; }

  Label lblFont{*this, "lblFont"};
  ListBox lstFont{*this, "lstFont"};
  Label lblStyle{*this, "lblStyle"};
  ListBox lstStyle{*this, "lstStyle"};
  Label lblSize{*this, "lblSize"};
  TextBox txtSize{*this, "txtSize"};
  ListBox lstSize{*this, "lstSize"};
  Frame fraEffects{*this, "fraEffects"};
  CheckBox chkStrikeout{fraEffects, "chkStrikeout"};
  CheckBox chkUnderline{fraEffects, "chkUnderline"};
  Label lblColor{fraEffects, "lblColor"};
  ComboBox cboColor{fraEffects, "cboColor"};
  Frame fraSample{*this, "fraSample"};
  Label lblSample{fraSample, "lblSample"};
  CommandButton cmdOK{*this, "cmdOK"};
  CommandButton cmdCancel{*this, "cmdCancel"};

 private:
  void ShowSample();
  bool chosen_ = false;
};

}  // namespace qor::forms
