#pragma once
// frmWOSDialog: the generated close-out dialog. Its entry controls are arrays whose element 0
// is the hidden template; the builder (WOSDialogHelper) loads one element per field, each
// with its field's name in Tag. Result: 1 OK, 2 Cancel, 3 Next, 4 Back, 5 Skip.

#include <cstdint>
#include <memory>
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
#include "Web/Stavelin/CloseOutWindows/WOSDialogHelper.h"

namespace qor::kit {
class ControlContext;
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

class WOSData;
class WOSField;
class WOSRule;
class WOSScreen;
class WOSValidate;

class frmWOSDialog : public forms::Form, public IWOSDialog {
 public:
  explicit frmWOSDialog(std::shared_ptr<const kit::ControlContext> Context = nullptr);

  // Keeps both (not owned), captions the buttons and gives the builder the translator.
  void Initialize(std::shared_ptr<const kit::Translate> Translator, WOSValidate* Validator);
  // Builds the screen for Mode (0 add, 1 change, 2 delete) of row RowIndex of TableName,
  // shows it modally and answers how it was left (the Result codes above).
  int32_t GenerateScreen(const std::shared_ptr<WOSScreen>& Screen, const std::string& TableName, WOSData& Data,
                         int32_t Mode, int32_t ListScreenType, int32_t RowIndex, const std::shared_ptr<WOSField>& Cargo,
                         const WOSRule* Rule, int32_t ReturnReasons, const std::string& Kind);
  WOSDialogHelper& Builder() { return builder_; }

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

 private:
  void CloseWith(int32_t Result);
  // OK and Next: the entries checked, then taken into the data; a finding keeps it open.
  void Confirm(int32_t Result);
  // Removes the controls of the screen before (every element above the templates).
  void ClearScreen();
  void SetButtonCaptions();
  void cmbComboBox_Click(int Index);
  void CommentLimit(bool Cut);
  void MeasureChanged();
  forms::TextBox* TextTagged(const std::string& Tag);
  forms::ComboBox* ComboTagged(const std::string& Tag);

  std::shared_ptr<const kit::ControlContext> context_;
  std::shared_ptr<const kit::Translate> translator_;
  WOSValidate* validator_ = nullptr;
  WOSDialogHelper builder_;
  std::shared_ptr<WOSScreen> screen_;
  std::string tableName_;
  WOSData* data_ = nullptr;
  int32_t mode_ = 0, recordIndex_ = 0;
  int32_t result_ = 2;
};

}  // namespace qor::stavelin
