#pragma once
// The colour dialog as a form: a palette of 48 basic colours (a click picks one), the
// red, green and blue of the colour in three boxes (0..255; what is not a number there
// counts as 0, more than 255 as 255), a sample of it, and OK and Cancel. It opens with
// the preset colour when the flags hold cdlCCRGBInit, else with black.
//
// CommonDialog shows it modally; headless, the modal driver answers it by its class
// name "ColorDialogForm" (Driver::OnForm): click a swatch (PickSwatch) or type into the
// boxes, then click cmdOK or cmdCancel.

#include <string>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/TextBox.h"

namespace qor::forms {

class ColorDialogForm : public Form {
 public:
  ColorDialogForm(OleColor preset, int32_t flags);

  // The colour the boxes make (0x00BBGGRR); whether OK closed the dialog.
  OleColor Color() const;
  bool Chosen() const { return chosen_; }
  // The palette's colour at index 0..47 (rows of eight, from the top left).
  static OleColor Swatch(int index);
  // A person's click on swatch index of the palette.
  bool PickSwatch(int index);

  Label lblBasic{*this, "lblBasic"};
  PictureBox picPalette{*this, "picPalette"};
  Label lblSample{*this, "lblSample"};
  Label lblRed{*this, "lblRed"};
  TextBox txtRed{*this, "txtRed"};
  Label lblGreen{*this, "lblGreen"};
  TextBox txtGreen{*this, "txtGreen"};
  Label lblBlue{*this, "lblBlue"};
  TextBox txtBlue{*this, "txtBlue"};
  CommandButton cmdOK{*this, "cmdOK"};
  CommandButton cmdCancel{*this, "cmdCancel"};

 private:
  void SetBoxes(OleColor c);
  bool chosen_ = false;
};

}  // namespace qor::forms
