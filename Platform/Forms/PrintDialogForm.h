#pragma once
// The printer dialog as a form: the printer (the PDF printer of Platform/Gfx), the
// range (all, selection, pages; cdlPDNoSelection and cdlPDNoPageNums disable the last
// two), the number of copies (1..9999: another value is reported by a message box and
// the dialog stays), the orientation, print to file (hidden by cdlPDHidePrintToFile,
// disabled by cdlPDDisablePrintToFile, checked by cdlPDPrintToFile), and OK and Cancel.
//
// CommonDialog shows it modally; headless, the modal driver answers it by its class
// name "PrintDialogForm" (Driver::OnForm).

#include <string>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/OptionButton.h"
#include "Platform/Forms/TextBox.h"

namespace qor::forms {

class PrintDialogForm : public Form {
 public:
  PrintDialogForm(int copies, int orientation, int32_t flags);

  // After the dialog: whether OK closed it, the copies, cdlPortrait or cdlLandscape,
  // and the flags with the range and print-to-file choices (cdlPDSelection,
  // cdlPDPageNums, cdlPDPrintToFile) as chosen.
  bool Chosen() const { return chosen_; }
  int Copies() const { return copies_; }
  int Orientation() const;
  int32_t Flags() const;

  Label lblPrinter{*this, "lblPrinter"};
  ComboBox cboPrinter{*this, "cboPrinter"};
  CheckBox chkPrintToFile{*this, "chkPrintToFile"};
  Frame fraRange{*this, "fraRange"};
  OptionButton optAll{fraRange, "optAll"};
  OptionButton optSelection{fraRange, "optSelection"};
  OptionButton optPages{fraRange, "optPages"};
  Frame fraCopies{*this, "fraCopies"};
  Label lblCopies{fraCopies, "lblCopies"};
  TextBox txtCopies{fraCopies, "txtCopies"};
  Frame fraOrientation{*this, "fraOrientation"};
  OptionButton optPortrait{fraOrientation, "optPortrait"};
  OptionButton optLandscape{fraOrientation, "optLandscape"};
  CommandButton cmdOK{*this, "cmdOK"};
  CommandButton cmdCancel{*this, "cmdCancel"};

 private:
  int32_t flags_;
  int copies_;
  bool chosen_ = false;
};

}  // namespace qor::forms
