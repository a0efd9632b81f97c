/*
 * Runs one generated entry screen: it clears the controls of the last screen, has the builder load
 * new ones, and reports which button ended it. Handlers find a control by the field name in its
 * Tag, since its array index depends on the screen. Picking an entry in one list makes the builder
 * refill or adjust the fields that hang on it. OK and Next pass through validation and saving
 * before the window closes, while the other buttons close it directly. The screen, data, mode and
 * row stored by GenerateScreen are shared by all these handlers, so they must be set before the
 * builder runs.
 */
#include "Web/Stavelin/CloseOutWindows/frmWOSDialog.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/DialogCaptions.h"
#include "Web/Stavelin/CloseOutConfig/WOSField.h"
#include "Web/Stavelin/CloseOutConfig/WOSFieldList.h"
#include "Web/Stavelin/CloseOutConfig/WOSScreen.h"
#include "Web/Stavelin/CloseOutConfig/WOSValidate.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"

namespace qor::stavelin {

namespace {

// The code of a list entry: the text up to the first " - " (all of it when there is none).
std::string EntryCode(const std::string& Text) {
  // Only the first separator counts: "A - B - C" gives "A".
  const size_t at = Text.find(" - ");
  return at == std::string::npos ? Text : Text.substr(0, at);
}

}  // namespace

frmWOSDialog::frmWOSDialog(std::shared_ptr<const kit::ControlContext> Context)
    : forms::Form("frmWOSDialog", "frmWOSDialog"), context_(Context), builder_(std::move(Context)) {
  SetShowInTaskbar(false);
  SetBorderStyle(forms::vbFixedDialog);
  Move(0, 0, 6000, 4000);
  // The templates the builder copies stay hidden.
  lblLabel(0).Move(200, 300, 1500, 255);
  lblLabel(0).Font().SetSize(8);
  txtText_(0).Move(1800, 300, 1500, 285);
  txtText_(0).SetText("");
  cmbComboBox_(0).Move(1800, 300, 1500, 315);
  cmbComboBox_(0).SetStyle(2);  // a drop-down list
  lstListBox_(0).Move(1800, 300, 1500, 780);
  lstListBox_(0).SetMultiSelect(forms::vbMultiSelectSimple);
  dtpDateTime(0).Move(1800, 300, 2000, 315);
  for (forms::Control* c : std::initializer_list<forms::Control*>{&lblLabel(0), &txtText_(0), &cmbComboBox_(0),
                                                                  &lstListBox_(0), &dtpDateTime(0)})
    c->SetVisible(false);
  chkReturnReason.SetVisible(false);
  chkEquipIDRequired.SetVisible(false);
  // No screen writes the title line or the required mark: they must not show their names.
  lblTitle.SetCaption("");
  lblRequired.SetCaption("");
  lblErr_.SetForeColor(0x0000FF);
  for (forms::CommandButton* b : {&cmdBack, &cmdOK, &cmdNext, &cmdSkip, &cmdCancel}) b->Move(0, 0, 900, 360);
  // Back, Skip and Cancel leave at once: nothing is checked or saved. The close box leaves 2.
  cmdBack.Click.Connect([this] { CloseWith(4); });
  cmdSkip.Click.Connect([this] { CloseWith(5); });
  cmdCancel.Click.Connect([this] { CloseWith(2); });
  cmdOK.Click.Connect([this] { Confirm(1); });
  cmdNext.Click.Connect([this] { Confirm(3); });
  // The return list can be used only while the box is ticked; on a screen without that list the
  // click does nothing.
  chkReturnReason.Click.Connect([this] {
    if (forms::ComboBox* list = ComboTagged("MaterialReturnList")) list->SetEnabled(chkReturnReason.Value() == forms::vbChecked);
  });
  cmbComboBox_.Connect(&forms::Control::Click, [this](int index) { cmbComboBox_Click(index); });
  // Leaving the comment type list applies the new type's limit to text already typed, so this call
  // may shorten the comment.
  cmbComboBox_.Connect(&forms::Control::Validate, [this](int index, bool&) {
    if (cmbComboBox_(index).Tag() == "CommentTypeList") CommentLimit(true);
  });
  // The handler reacts by tag. Writing the computed quantity does not start another computation,
  // because its box carries neither measure tag.
  txtText_.Connect(&forms::TextBox::Change, [this](int index) {
    const std::string& tag = txtText_(index).Tag();
    if (tag == "CommentText") CommentLimit(false);
    if (tag == "MeasureStart" || tag == "MeasureEnd") MeasureChanged();
  });
}

void frmWOSDialog::Initialize(std::shared_ptr<const kit::Translate> Translator, WOSValidate* Validator) {
  translator_ = std::move(Translator);
  validator_ = Validator;
  SetButtonCaptions();
  builder_.SetTranslator(translator_);
}

void frmWOSDialog::SetButtonCaptions() {
  const kit::DialogCaptions x(translator_);
  x.Caption(cmdBack, "WOS-Back", "Back");
  x.Caption(cmdOK, "WOS-OK", "OK");
  x.Caption(cmdSkip, "WOS-Skip", "Skip");
  x.Caption(cmdNext, "WOS-Next", "Next");
  x.Caption(cmdCancel, "WOS-Cancel", "Cancel");
}

int32_t frmWOSDialog::GenerateScreen(const std::shared_ptr<WOSScreen>& Screen, const std::string& TableName,
                                     WOSData& Data, int32_t Mode, int32_t /*ListScreenType*/, int32_t RowIndex,
                                     const std::shared_ptr<WOSField>& Cargo, const WOSRule* Rule,
                                     int32_t ReturnReasons, const std::string& Kind) {
  SetButtonCaptions();
  // The handlers read these members, and filling a list can already raise its click, so they are
  // set before the screen is built.
  data_ = &Data;
  mode_ = Mode;
  recordIndex_ = RowIndex;
  screen_ = Screen;
  tableName_ = TableName;
  // Cancel is the starting answer, so a window closed by its close box, which runs no button
  // handler, reads as cancelled.
  result_ = 2;
  ClearScreen();
  builder_.BuildScreen(*this, Screen, TableName, Data, Mode, RowIndex, Rule, Cargo, ReturnReasons, Kind);
  return result_;
}

void frmWOSDialog::ClearScreen() {
  // Index 0 is kept in each array because new elements are loaded from that template.
  auto clear = [](auto& array) {
    for (int index : array.Indexes())
      if (index > 0) array.Unload(index);
  };
  clear(lblLabel);
  clear(txtText_);
  clear(cmbComboBox_);
  clear(lstListBox_);
  clear(dtpDateTime);
  chkReturnReason.SetVisible(false);
  chkReturnReason.SetValue(forms::vbUnchecked);
  lblErr_.SetCaption("");
}

void frmWOSDialog::Confirm(int32_t Result) {
  if (!screen_ || !data_) return;
  // The check answers true when it found something (its message is then in lblErr).
  const bool finding = validator_ && validator_->ValidateScreen(*this, *screen_, *data_, recordIndex_, mode_);
  // Saving is tried only when validation finds nothing. A refused save keeps the window open just
  // as a finding does.
  if (finding || !builder_.SaveScreenValues(*data_, tableName_, mode_, recordIndex_)) {
    lblErr_.SetTop(cmdOK.Top() - 300);
    return;
  }
  CloseWith(Result);
}

void frmWOSDialog::CloseWith(int32_t Result) {
  // The result is stored before the unload, because GenerateScreen reads it once the builder
  // returns.
  result_ = Result;
  forms::Unload(*this);
}

// The search starts above the template and stops at the first missing index. It therefore relies
// on elements being loaded without gaps, as NewElement does. The answer is null when no box has
// the tag.
forms::TextBox* frmWOSDialog::TextTagged(const std::string& Tag) {
  for (int i = 1; txtText_.Exists(i); ++i)
    if (txtText_(i).Tag() == Tag) return &txtText_(i);
  return nullptr;
}

forms::ComboBox* frmWOSDialog::ComboTagged(const std::string& Tag) {
  for (int i = 1; cmbComboBox_.Exists(i); ++i)
    if (cmbComboBox_(i).Tag() == Tag) return &cmbComboBox_(i);
  return nullptr;
}

void frmWOSDialog::cmbComboBox_Click(int Index) {
  // Clicks on the hidden template, and clicks before any data is set, have nothing to act on.
  if (Index == 0 || !data_) return;
  forms::ComboBox& list = cmbComboBox_(Index);
  const std::string& tag = list.Tag();
  // The equipment type drives other fields only when an existing row is being changed.
  if (tag == "EquipmentTypeList" && mode_ == 1) {
    builder_.EquipmentTypeChanged(list.Text(), *data_);
  } else if (tag == "MaterialClassList") {
    builder_.FillMaterialTypeList(list.Text(), *data_);
    builder_.MaterialClassChanged(list.Text(), *data_);
  } else if (tag == "PaymentTypeList") {
    builder_.PaymentTypeChanged(list.Text(), *data_);
  } else if (tag == "PackageList") {
    builder_.FillRateList(mode_, list.Text(), *data_);
  } else if (tag == "TaskUpsellList") {
    builder_.TaskUpsellChanged(mode_, list.Text(), *data_);
  } else if (tag == "TaskStatusList") {
    builder_.FillTaskReasonList(list.Text(), *data_);
  }
}

// Looks up the chosen comment type in the master data and applies its maximum length. Cut is true
// when the type list is left and false on each change of the text, so typing never shortens the
// comment here. An unknown type or a failed lookup leaves the box as it was.
void frmWOSDialog::CommentLimit(bool Cut) {
  forms::TextBox* comment = TextTagged("CommentText");
  forms::ComboBox* type = ComboTagged("CommentTypeList");
  if (!comment || !type || !data_) return;
  std::shared_ptr<QorWebRow> row;
  TryStep([&] {
    auto found = data_->MasterData()->Table(Variant("CommentType"))->Find("CommentType", EntryCode(type->Text()));
    if (found->Count() > 0) row = found->Row(1);
  });
  if (!row) return;
  int32_t limit = 0;
  TryStep([&] {
    const std::string text = row->Field(Variant("commentmaxlen"));
    if (IsNumeric(Variant(text))) limit = CLng(Val(text));
  });
  // With a limit of 40 and 55 characters typed, the cut keeps the first 40. A type without a
  // positive numeric limit falls back to the builder's general maximum, but only when the list is
  // left.
  if (limit > 0) {
    comment->SetMaxLength(limit);
    if (Cut && static_cast<int32_t>(comment->Text().size()) > limit) comment->SetText(comment->Text().substr(0, limit));
  } else if (Cut) {
    comment->SetMaxLength(builder_.CommentMaxLength());
  }
}

// The quantity is the end reading minus the start reading: 120 and 150 give 30. A missing or empty
// bound counts as 0, and an end below the start gives a negative quantity.
void frmWOSDialog::MeasureChanged() {
  forms::TextBox* start = TextTagged("MeasureStart");
  forms::TextBox* end = TextTagged("MeasureEnd");
  forms::TextBox* quantity = TextTagged("MaterialQuantity");
  if (!quantity) return;
  const double from = start ? Val(start->Text()) : 0, to = end ? Val(end->Text()) : 0;
  quantity->SetText(CStr(Variant(to - from)));
}

}  // namespace qor::stavelin
