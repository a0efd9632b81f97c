#pragma once
// prpStateLabel: the state label's appearance page as a plain dialog. It edits, for the
// three states at once, the caption text, caption font, text colour and back colour, and
// the current state, of the state labels it is given; the samples lblCaption(i) are the
// working copies that Apply writes to every one of them (whose setters mark their stored
// properties changed, so the host saves them).
//
// The page's handlers keep the designer's names: SelectionChanged loads the first
// label and marks the page unchanged; any edit marks it changed; ApplyChanges writes.
// Edit shows the page modally with OK (apply and close), Cancel and Apply buttons.

#include <vector>

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/CommonDialog.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/TextBox.h"

namespace qor::stavelin {

class StateLabel;

class prpStateLabel : public forms::Form {
 public:
  prpStateLabel();

  // The labels the page edits; the first one's values are shown.
  void SetSelectedControls(std::vector<StateLabel*> controls);
  const std::vector<StateLabel*>& SelectedControls() const { return selected_; }
  // Whether the page holds edits not applied yet (Apply is enabled then).
  bool Changed() const { return changed_; }

  void PropertyPage_SelectionChanged();
  void PropertyPage_ApplyChanges();

  // Shows the page modally over owner for the controls; returns when it is closed.
  void Edit(std::vector<StateLabel*> controls, forms::Form* owner = nullptr);

  forms::Label Label1{*this, "Label1"};
  forms::Label Label2{*this, "Label2"};
  forms::Label Label3{*this, "Label3"};
  forms::ControlArray<forms::Label> lblCaption{*this, "lblCaption", {0, 1, 2}};
  forms::ControlArray<forms::TextBox> txtCaption{*this, "txtCaption", {0, 1, 2}};
  forms::ControlArray<forms::CommandButton> cmdFont{*this, "cmdFont", {0, 1, 2}};
  forms::ControlArray<forms::CommandButton> cmdBack{*this, "cmdBack", {0, 1, 2}};
  forms::Label Label4{*this, "Label4"};
  forms::ComboBox cmbState{*this, "cmbState"};
  forms::CommonDialog dlgCommon{*this, "dlgCommon"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};
  forms::CommandButton cmdApply{*this, "cmdApply"};

 private:
  void txtCaption_Change(int i);
  void cmbState_Click();
  void cmdBack_Click(int i);
  void cmdFont_Click(int i);
  void SetChanged(bool changed);

  std::vector<StateLabel*> selected_;
  bool changed_ = false;
};

}  // namespace qor::stavelin
