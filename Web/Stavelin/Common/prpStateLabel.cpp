#include "Web/Stavelin/Common/prpStateLabel.h"

#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/PickerConstants.h"
#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/Common/StateLabel.h"

namespace qor::stavelin {
namespace {

constexpr int kRowTops[] = {240, 1440, 2640};   // the samples
constexpr int kEditTops[] = {960, 2160, 3360};  // text boxes and buttons

}  // namespace

prpStateLabel::prpStateLabel() : Form("prpStateLabel", "prpStateLabel") {
  SetBorderStyle(forms::vbFixedDialog);
  SetShowInTaskbar(false);
  SetStartUpPosition(forms::vbStartUpOwner);
  SetCaption("State Appearance");
  Label1.SetCaption("Green Caption:");
  Label2.SetCaption("Yellow Caption:");
  Label3.SetCaption("Red Caption:");
  Label1.Move(120, 240, 1215, 255);
  Label2.Move(120, 1320, 1215, 255);
  Label3.Move(120, 2520, 1215, 255);
  for (int i = 0; i < 3; ++i) {
    lblCaption(i).Move(1440, kRowTops[i], 3735, 615);
    lblCaption(i).SetCaption("");
    txtCaption(i).Move(1440, kEditTops[i], 2295, 285);
    txtCaption(i).SetText("");
    cmdFont(i).Move(3840, kEditTops[i], 615, 300);
    cmdFont(i).SetCaption("Font");
    cmdBack(i).Move(4560, kEditTops[i], 615, 300);
    cmdBack(i).SetCaption("Back");
  }
  Label4.SetCaption("Current State:");
  Label4.Move(120, 4080, 1215, 255);
  cmbState.SetStyle(forms::vbComboDropdownList);
  cmbState.Move(1440, 4080, 1095, 315);
  for (const char* state : {"Green", "Yellow", "Red"}) cmbState.AddItem(state);
  // The dialog's own buttons, under the page.
  cmdOK.SetCaption("OK");
  cmdCancel.SetCaption("Cancel");
  cmdApply.SetCaption("Apply");
  cmdOK.Move(2040, 4620, 975, 345);
  cmdCancel.Move(3120, 4620, 975, 345);
  cmdApply.Move(4200, 4620, 975, 345);
  cmdOK.SetDefault(true);
  cmdCancel.SetCancel(true);
  SetClientSize(5400, 5100);

  txtCaption.Connect(&forms::TextBox::Change, [this](int i) { txtCaption_Change(i); });
  cmbState.Click.Connect([this] { cmbState_Click(); });
  cmdBack.Connect(&forms::CommandButton::Click, [this](int i) { cmdBack_Click(i); });
  cmdFont.Connect(&forms::CommandButton::Click, [this](int i) { cmdFont_Click(i); });
  cmdOK.Click.Connect([this] {
    if (changed_) PropertyPage_ApplyChanges();
    forms::Unload(*this);
  });
  cmdCancel.Click.Connect([this] { forms::Unload(*this); });
  cmdApply.Click.Connect([this] { PropertyPage_ApplyChanges(); });
  SetChanged(false);
}

void prpStateLabel::SetSelectedControls(std::vector<StateLabel*> controls) {
  selected_ = std::move(controls);
  PropertyPage_SelectionChanged();
}

void prpStateLabel::PropertyPage_SelectionChanged() {
  if (selected_.empty() || !selected_.front()) Raise(err::ObjectRequired, "prpStateLabel");
  const StateLabel& first = *selected_.front();
  for (int i = 0; i < 3; ++i) {
    txtCaption(i).SetText(first.Caption(i));
    forms::Label& sample = lblCaption(i);
    sample.SetCaption(first.Caption(i));
    sample.SetFont(first.Font(i));
    sample.SetForeColor(first.ForeColor(i));
    sample.SetBackColor(first.BackColor(i));
  }
  // A state the list does not hold shows no choice.
  const int32_t state = first.CurrentState();
  cmbState.SetListIndex(state >= 0 && state <= 2 ? state : -1);
  SetChanged(false);
}

void prpStateLabel::PropertyPage_ApplyChanges() {
  for (StateLabel* label : selected_) {
    if (!label) Raise(err::ObjectRequired, "prpStateLabel");
    for (int i = 0; i < 3; ++i) {
      const forms::Label& sample = lblCaption(i);
      label->SetCaption(i, sample.Caption());
      label->SetFont(i, sample.Font());
      label->SetForeColor(i, sample.ForeColor());
      label->SetBackColor(i, sample.BackColor());
    }
    label->SetCurrentState(cmbState.ListIndex());
  }
  SetChanged(false);
}

void prpStateLabel::Edit(std::vector<StateLabel*> controls, forms::Form* owner) {
  SetSelectedControls(std::move(controls));
  Show(forms::vbModal, owner);
}

void prpStateLabel::txtCaption_Change(int i) {
  lblCaption(i).SetCaption(txtCaption(i).Text());
  SetChanged(true);
}

void prpStateLabel::cmbState_Click() { SetChanged(true); }

void prpStateLabel::cmdBack_Click(int i) {
  forms::Label& sample = lblCaption(i);
  dlgCommon.SetColor(sample.BackColor());
  dlgCommon.SetCancelError(true);
  dlgCommon.SetFlags(forms::cdlCCRGBInit);
  // A cancel changes nothing and reports nothing.
  if (!TryStep([&] { dlgCommon.ShowColor(); })) return;
  sample.SetBackColor(dlgCommon.Color());
  SetChanged(true);
}

void prpStateLabel::cmdFont_Click(int i) {
  forms::Label& sample = lblCaption(i);
  gfx::Font font = sample.Font();
  dlgCommon.SetColor(sample.ForeColor());
  dlgCommon.SetFontBold(font.Bold());
  dlgCommon.SetFontItalic(font.Italic());
  dlgCommon.SetFontName(font.Name());
  dlgCommon.SetFontSize(font.Size());
  dlgCommon.SetFontStrikethru(font.Strikethrough());
  dlgCommon.SetFontUnderline(font.Underline());
  dlgCommon.SetFlags(forms::cdlCFBoth | forms::cdlCFEffects);  // 259
  dlgCommon.SetCancelError(true);
  if (!TryStep([&] { dlgCommon.ShowFont(); })) return;
  font.SetBold(dlgCommon.FontBold());
  font.SetItalic(dlgCommon.FontItalic());
  font.SetName(dlgCommon.FontName());
  font.SetSize(dlgCommon.FontSize());
  font.SetStrikethrough(dlgCommon.FontStrikethru());
  font.SetUnderline(dlgCommon.FontUnderline());
  sample.SetForeColor(dlgCommon.Color());
  sample.SetFont(font);
  SetChanged(true);
}

void prpStateLabel::SetChanged(bool changed) {
  changed_ = changed;
  cmdApply.SetEnabled(changed);
}

}  // namespace qor::stavelin
