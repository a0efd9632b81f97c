#include "Web/Stavelin/CloseOutWindows/frmWOSDialog.h"

#include "Platform/Forms/FormConstants.h"

namespace qor::stavelin {

frmWOSDialog::frmWOSDialog() : forms::Form("frmWOSDialog", "frmWOSDialog") {
  SetShowInTaskbar(false);
  SetBorderStyle(forms::vbFixedDialog);
  Move(0, 0, 6000, 4000);
  // The templates the builder copies stay hidden.
  lblLabel(0).Move(200, 300, 1500, 255);
  lblLabel(0).Font().SetSize(8);
  txtText_(0).Move(1800, 300, 1500, 285);
  cmbComboBox_(0).Move(1800, 300, 1500, 315);
  cmbComboBox_(0).SetStyle(2);  // a drop-down list
  lstListBox_(0).Move(1800, 300, 1500, 780);
  dtpDateTime(0).Move(1800, 300, 2000, 315);
  for (forms::Control* c : std::initializer_list<forms::Control*>{&lblLabel(0), &txtText_(0), &cmbComboBox_(0),
                                                                  &lstListBox_(0), &dtpDateTime(0)})
    c->SetVisible(false);
  chkReturnReason.SetVisible(false);
  chkEquipIDRequired.SetVisible(false);
  lblErr_.SetForeColor(0x0000FF);
}

}  // namespace qor::stavelin
