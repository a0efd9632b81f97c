#pragma once
// IWOSDialog: the controls of a generated close-out dialog that the screen validation reads:
// the arrays of text boxes, list boxes and drop-down lists (each control's Tag the code of its
// field; element 0 of the list and drop-down arrays is a hidden template) and the error label.

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListBox.h"
#include "Platform/Forms/TextBox.h"

namespace qor::stavelin {

class IWOSDialog {
 public:
  virtual ~IWOSDialog() = default;
  virtual forms::ControlArray<forms::TextBox>& txtText() = 0;
  virtual forms::ControlArray<forms::ListBox>& lstListBox() = 0;
  virtual forms::ControlArray<forms::ComboBox>& cmbComboBox() = 0;
  virtual forms::Label& lblErr() = 0;
};

}  // namespace qor::stavelin
