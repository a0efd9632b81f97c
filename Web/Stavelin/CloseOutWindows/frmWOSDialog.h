#pragma once
// frmWOSDialog: the generated close-out dialog. Its entry controls are arrays whose element 0
// is the hidden template; the builder (WOSDialogHelper) loads one element per field, each
// with its field's name in Tag. Result: 1 OK, 2 Cancel, 3 Next, 4 Back, 5 Skip.

#include <cstdint>
#include <string>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/DTPicker.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListBox.h"
#include "Platform/Forms/TextBox.h"
#include "Web/Stavelin/CloseOutConfig/IWOSDialog.h"

namespace qor::stavelin {

class frmWOSDialog : public forms::Form, public IWOSDialog {
 public:
  frmWOSDialog();

  forms::ControlArray<forms::TextBox>& txtText() override { return txtText_; }
  forms::ControlArray<forms::ListBox>& lstListBox() override { return lstListBox_; }
  forms::ControlArray<forms::ComboBox>& cmbComboBox() override { return cmbComboBox_; }
  forms::Label& lblErr() override { return lblErr_; }

  // The next free element of an array (one above its upper bound).
  template <class T>
  static T& NewElement(forms::ControlArray<T>& Array) {
    return Array.Load(Array.UBound() + 1);
  }

  forms::Label lblTitle{*this, "lblTitle"};
  forms::ControlArray<forms::Label> lblLabel{*this, "lblLabel"};
  forms::ControlArray<forms::TextBox> txtText_{*this, "txtText"};
  forms::ControlArray<forms::ComboBox> cmbComboBox_{*this, "cmbComboBox"};
  forms::ControlArray<forms::ListBox> lstListBox_{*this, "lstListBox"};
  forms::ControlArray<forms::DTPicker> dtpDateTime{*this, "dtpDateTime"};
  forms::CheckBox chkReturnReason{*this, "chkReturnReason"};
  forms::CheckBox chkEquipIDRequired{*this, "chkEquipIDRequired"};
  forms::Label lblRequired{*this, "lblRequired"};
  forms::Label lblErr_{*this, "lblErr"};
  forms::CommandButton cmdBack{*this, "cmdBack"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdNext{*this, "cmdNext"};
  forms::CommandButton cmdSkip{*this, "cmdSkip"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

  int32_t Result() const { return result_; }
  void SetResult(int32_t Result) { result_ = Result; }

 private:
  int32_t result_ = 2;
};

}  // namespace qor::stavelin
