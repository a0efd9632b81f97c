#pragma once
// frmDialog: the modal record dialog. Its frame fraDlg holds hidden templates (index 0) of a
// text box, a combo box and a caption, from which cDialogHelper loads one numbered copy per
// field; OK checks that every entry holds a value, hands the entries to the builder through
// UpdateRecord and closes only when the builder accepts them; Close writes nothing. The
// owner is disabled while the dialog is open. A combo box completes what is typed from its
// list. The copies are unloaded with the window.

#include <memory>
#include <string>

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Runtime/Event.h"
#include "Web/Ashgrove/EntryControl/DialogOwner.h"

namespace qor {
class QorTranslator;
}  // namespace qor

namespace qor::ashgrove {

class cDialogHelper;

class frmDialog : public forms::Form {
 public:
  frmDialog();

  // The builder that made the dialog; the window takes its translator when it loads.
  cDialogHelper* Builder = nullptr;

  // Captions OK and Close.
  void Initialize(std::shared_ptr<const QorTranslator> Translator);
  // Disables the owner and shows the dialog modally; returns when it has closed.
  void ShowScreen(const DialogOwner& Owner);
  // The next free index of a template's copies (the highest index + 1).
  template <class T>
  static int NextIndex(const forms::ControlArray<T>& array) {
    return array.UBound() + 1;
  }
  // Type-ahead: completes the text from the first entry beginning with what stands before
  // the caret (letter case ignored), or takes back the character typed when none does.
  void AutoCompleteCombo(forms::ComboBox& Combo);

  // The entries, every one holding a value: the handler sets Valid (true accepts them).
  Event<bool&> UpdateRecord;

  forms::Frame fraDlg{*this, "fraDlg"};
  forms::ControlArray<forms::TextBox> txtText{fraDlg, "txtText"};
  forms::ControlArray<forms::ComboBox> cmbComboBox{fraDlg, "cmbComboBox"};
  forms::ControlArray<forms::Label> lblLabel{fraDlg, "lblLabel"};
  forms::Label lblErr{fraDlg, "lblErr"};
  forms::CommandButton cmdOK{fraDlg, "cmdOK"};
  forms::CommandButton cmdCancel{fraDlg, "cmdCancel"};

 private:
  void Form_Load();
  void Form_Unload();
  void cmdOK_Click();
  bool ValidateEntries();
  void ShowInvalidData();
  void PlaceError();
  // Runs a handler; a failure goes to the entry control's error dialog and the dialog stays.
  template <class F>
  void Guarded(const char* location, F&& body);
  std::string T(const std::string& key) const;

  std::shared_ptr<const QorTranslator> translator_;
  DialogOwner owner_;
  bool completing_ = false;  // the completion's own text change passes by
};

}  // namespace qor::ashgrove
