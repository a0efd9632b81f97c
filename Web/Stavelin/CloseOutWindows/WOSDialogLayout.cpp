// WOSDialogHelper: the layout of a built screen (alignment, buttons, size) and the controls
// that follow the payment type and the material class.
#include <algorithm>
#include <string>

#include "Platform/Forms/FormConstants.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/CloseOutConfig/WOSField.h"
#include "Web/Stavelin/CloseOutConfig/WOSFieldList.h"
#include "Web/Stavelin/CloseOutConfig/WOSRule.h"
#include "Web/Stavelin/CloseOutConfig/WOSScreen.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"
#include "Web/Stavelin/CloseOutWindows/WOSDialogHelper.h"
#include "Web/Stavelin/CloseOutWindows/frmWOSDialog.h"

namespace qor::stavelin {

// The steps run in a fixed order. The steps after BuildControls work through dialogForm_ and read
// the controls it loaded, the widths and top it returns feed the alignment and the buttons, and
// ShowScreen comes last because the modal showing holds the call until the dialog closes.
void WOSDialogHelper::BuildScreen(frmWOSDialog& Dialog, const std::shared_ptr<WOSScreen>& Screen,
                                  const std::string& TableName, WOSData& Data, int32_t Mode, int32_t RowIndex,
                                  const WOSRule* Rule, const std::shared_ptr<WOSField>& Cargo, int32_t ReturnReasons,
                                  const std::string& Kind) {
  const Layout layout = BuildControls(Dialog, Screen, TableName, Data, Mode, RowIndex, Rule, Cargo, ReturnReasons, Kind);
  // A combo box already has its preselected entry here, so the handler of a pick is run once by
  // hand to bring the dependent fields into the state that entry calls for.
  for (forms::ComboBox* list : Dialog.cmbComboBox().Elements())
    if (list->Tag() == "MaterialClassList") MaterialClassChanged(list->Text(), Data);
  // Last, once every control stands: the card fields follow the type the row already has, so
  // a cash payment opened for change shows no card holder or expiry, whatever the field order.
  for (forms::ComboBox* list : Dialog.cmbComboBox().Elements())
    if (list->Tag() == "PaymentTypeList") PaymentTypeChanged(list->Text(), Data);
  // PaymentTypeChanged ends with the same call, but a screen without a payment type list would
  // otherwise get no notice. A repeat works out the same text.
  ShowKeyNotice(Data);
  AlignControls(layout.labelWidth);
  // Must precede ShowScreen, which places the message line from the top of the OK button.
  ArrangeButtons(layout.top, Rule, layout.tabIndex);
  ShowScreen(layout.top, layout.labelWidth, layout.controlWidth);
}

// The control arrays count from 1 and each loop stops at the first missing index. With Left 1500,
// entry controls start at 1600 and a second expiry list at 2500, beside the first.
void WOSDialogHelper::AlignControls(double Left) {
  frmWOSDialog& d = *dialogForm_;
  for (int i = 1; d.txtText().Exists(i); ++i) d.txtText()(i).SetLeft(Left + 100);
  for (int i = 1; d.dtpDateTime.Exists(i); ++i) d.dtpDateTime(i).SetLeft(Left + 100);
  for (int i = 1; d.lstListBox().Exists(i); ++i) d.lstListBox()(i).SetLeft(Left + 100);
  int expiry = 0;
  for (int i = 1; d.cmbComboBox().Exists(i); ++i) {
    forms::ComboBox& list = d.cmbComboBox()(i);
    // The counter moves only for expiry lists, because the tag is tested first; the first one
    // found keeps the normal offset.
    const bool later = list.Tag() == "PaymentCardExpiration" && ++expiry > 1;
    list.SetLeft(Left + (later ? 1000 : 100));
  }
}

// Back and Skip are enabled only if some rule in their direction is valid and not yet done.
// Without a rule, Back, Next and Skip all stay disabled and OK is the default.
void WOSDialogHelper::ArrangeButtons(double Top, const WOSRule* Rule, int32_t TabIndex) {
  frmWOSDialog& d = *dialogForm_;
  d.cmdOK.SetDefault(true);
  d.cmdNext.SetEnabled(false);
  bool back = false, skip = false;
  if (Rule) {
    // The walk back ends at the first open rule or where PreviousRule gives null.
    for (auto r = Rule->PreviousRule(); r && !back; r = r->PreviousRule()) back = r->RuleValid() && !r->RuleDone();
    // Forward runs round the ring: once, back to the rule itself.
    for (auto r = Rule->NextRule(); r && r.get() != Rule && !skip; r = r->NextRule()) skip = r->RuleValid() && !r->RuleDone();
    // While a later rule is still open, Next becomes the default button. Next itself is enabled by
    // any rule, even when nothing is left to skip to.
    if (skip) d.cmdNext.SetDefault(true);
    d.cmdNext.SetEnabled(true);
  }
  d.cmdBack.SetEnabled(back);
  d.cmdSkip.SetEnabled(skip);
  d.cmdCancel.SetEnabled(true);
  forms::CommandButton* buttons[] = {&d.cmdBack, &d.cmdOK, &d.cmdNext, &d.cmdSkip, &d.cmdCancel};
  double left = 200;
  // The tab indexes run from TabIndex + 1 to TabIndex + 5, after the entry controls. With buttons
  // 1000 wide the left edges are 200, 1200, 2200, 3200 and 4200.
  for (int i = 0; i < 5; ++i) {
    forms::CommandButton& b = *buttons[i];
    b.SetTabIndex(TabIndex + 1 + i);
    b.SetTop(Top + 500);
    if (i > 0) left += b.Width();
    b.SetLeft(left);
  }
}

// The width never falls below 5000: captions of 1500 and controls of 2000 give 3900, so 5000 is
// used, while 3000 and 3000 give 6400. The buttons start 500 below Height, which leaves 900 of the
// added 1400 for them and the window's border.
void WOSDialogHelper::ShowScreen(double Height, double LabelWidth, double ControlWidth) {
  frmWOSDialog& d = *dialogForm_;
  d.SetWidth(std::max(LabelWidth + ControlWidth + 400, 5000.0));
  if (currentScreen_) d.SetCaption(currentScreen_->Title());
  d.SetHeight(Height + 1400);
  // The message line runs across the dialog just above the buttons, where a finding moves it,
  // so a notice shown from the start reads whole.
  d.lblErr().Move(200, d.cmdOK.Top() - 300, d.Width() - 400, 255);
  d.Show(forms::vbModal);
}

// The entry text is reduced to its code before the category is looked up. Clearing the fields
// along with disabling them keeps a holder typed for a card from staying behind after a switch to
// another type.
void WOSDialogHelper::PaymentTypeChanged(const std::string& Pick, WOSData& Data) {
  frmWOSDialog& d = *dialogForm_;
  const bool card = Data.GetPaymentCategory(GetPickCode(Pick, "PaymentTypeList")) == "4";
  for (forms::TextBox* box : d.txtText().Elements()) {
    if (box->Tag() != "PaymentCardHolder") continue;
    box->SetEnabled(card);
    if (!card) box->SetText("");
  }
  for (forms::ComboBox* list : d.cmbComboBox().Elements()) {
    if (list->Tag() != "PaymentCardExpiration") continue;
    list->SetEnabled(card);
    // An expiry list goes back to its first entry; the count is tested because an empty list has
    // no index 0.
    if (!card && list->ListCount() > 0) list->SetListIndex(0);
  }
  // Whether the card number counts as unstored depends on the type, so the notice is worked out
  // again.
  ShowKeyNotice(Data);
}

// Collects the labels of the affected text boxes and puts them into one phrase, such as "Holder,
// Number not stored: no encryption key". With a key present the list stays empty, which also takes
// away an earlier notice.
void WOSDialogHelper::ShowKeyNotice(WOSData& Data) {
  if (!dialogForm_ || !currentScreen_ || !currentScreen_->fields()) return;
  frmWOSDialog& d = *dialogForm_;
  std::string names;
  if (currentScreen_->fields()->EncryptKey().empty()) {
    // The capture enciphers a card payment's number; the payment is a card by its type's category.
    bool card = false;
    // Only the Payments table can have a card payment, so on other screens only fields marked for
    // encryption are named.
    if (tableName_ == "Payments")
      for (forms::ComboBox* list : d.cmbComboBox().Elements())
        if (list->Tag() == "PaymentTypeList")
          card = card || Data.GetPaymentCategory(GetPickCode(list->Text(), "PaymentTypeList")) == "4";
    for (forms::TextBox* box : d.txtText().Elements()) {
      const auto field = FieldOf(box->Tag());
      if (!field || !(field->Encrypt() || (card && field->DBField() == "PaymentIDNumber"))) continue;
      names += (names.empty() ? "" : ", ") + field->Label();
    }
  }
  std::string notice;
  if (!names.empty()) {
    static const kit::Translate kNoPhrases;
    notice = (translator_ ? *translator_ : kNoPhrases)
                 .Phrase("WOS-NoEncryptKey", "%0% not stored: no encryption key",
                         {Variant(names)});
  }
  if (!notice.empty()) {
    d.lblErr().SetCaption(notice);
    d.lblErr().SetVisible(true);
  } else if (!keyNotice_.empty() && d.lblErr().Caption() == keyNotice_) {
    d.lblErr().SetCaption("");
  }
  // Kept so that the next call can tell its own text in the label from a finding and clear only
  // the former.
  keyNotice_ = notice;
}

// Categories "1" and "3" leave only the quantity open, "2" only the spool and measure fields; with
// any other category, an empty one included, both are open.
void WOSDialogHelper::MaterialClassChanged(const std::string& Pick, WOSData& Data) {
  frmWOSDialog& d = *dialogForm_;
  const std::string category = Data.GetMaterialCategory(GetPickCode(Pick, "MaterialClassList"));
  // Changed only when a spool or measure box is met, so the labels below stay enabled on a screen
  // that has none of them.
  bool measured = true;
  for (forms::TextBox* box : d.txtText().Elements()) {
    const std::string& tag = box->Tag();
    if (tag == "SpoolID" || tag == "MeasureStart" || tag == "MeasureEnd") {
      measured = category != "1" && category != "3";
      box->SetEnabled(measured);
      if (!measured) box->SetText("");
    } else if (tag == "MaterialQuantity") {
      // Unlike the measure boxes, a disabled quantity keeps its text.
      box->SetEnabled(category != "2");
    }
  }
  for (int i = 1; d.lblLabel.Exists(i); ++i) {
    const std::string& tag = d.lblLabel(i).Tag();
    if (tag == "SpoolID" || tag == "MeasureStart" || tag == "MeasureEnd") d.lblLabel(i).SetEnabled(measured);
  }
  d.chkReturnReason.SetEnabled(true);
}

// A missing screen, a missing field list, an empty tag and an unknown name all come back as null,
// so callers need a single test.
std::shared_ptr<WOSField> WOSDialogHelper::FieldOf(const std::string& Tag) const {
  if (!currentScreen_ || !currentScreen_->fields() || Tag.empty() || !currentScreen_->fields()->Exists(Tag)) return nullptr;
  return currentScreen_->fields()->item(Variant(Tag));
}

// Only an "EquipIDRequired" of "0" in the first matching row locks the lists. A failed lookup or
// no match leaves them as they are, and nothing here enables them again.
void WOSDialogHelper::EquipmentTypeChanged(const std::string& Pick, WOSData& Data) {
  bool fixed = false;
  TryStep([&] {
    auto found = Data.FindRightTable("Equipment")->Find("EquipmentType", GetPickCode(Pick, "EquipmentTypeList"));
    if (found->Count() > 0) fixed = found->Row(1)->Field(Variant("EquipIDRequired")) == "0";
  });
  if (!fixed) return;
  for (forms::ComboBox* list : dialogForm_->cmbComboBox().Elements())
    if (list->Tag() == "OutletEquipList" || list->Tag() == "EquipmentTypeList") list->SetEnabled(false);
}

void WOSDialogHelper::FillRateList(int32_t Mode, const std::string& Pick, WOSData& Data, forms::ListBox* Target) {
  if (Mode == 1) return;
  // Without a given target the search stops at the first list tagged "RateList".
  if (!Target)
    for (int i = 1; dialogForm_->lstListBox().Exists(i) && !Target; ++i)
      if (dialogForm_->lstListBox()(i).Tag() == "RateList") Target = &dialogForm_->lstListBox()(i);
  const auto field = Target ? FieldOf(Target->Tag()) : nullptr;
  if (!field) return;
  std::string category;
  // If the order row or its column cannot be read, the category stays empty and the list is still
  // filled.
  TryStep([&] { category = Data.GetTable("WO")->Row(1)->Field(Variant("PricingCategory")); });
  // Cleared only once the field is known, so a list that cannot be refilled keeps its entries.
  Target->Clear();
  // The builder hands in a package's code, a pick its entry text.
  const std::string code = Pick.find(" - ") == std::string::npos ? Pick : GetPickCode(Pick, "PackageList");
  FillListFromMaster(Data, *Target, *field, code, category, true);
}

// Uses the first list with the tag and does nothing when the screen has no such field. The class
// code goes in where other lists pass the value to preselect.
void WOSDialogHelper::FillMaterialTypeList(const std::string& Pick, WOSData& Data) {
  forms::ComboBox* target = nullptr;
  for (int i = 1; dialogForm_->cmbComboBox().Exists(i) && !target; ++i)
    if (dialogForm_->cmbComboBox()(i).Tag() == "MaterialTypeList") target = &dialogForm_->cmbComboBox()(i);
  const auto field = target ? FieldOf(target->Tag()) : nullptr;
  if (!field) return;
  target->Clear();
  FillListFromMaster(Data, *target, *field, GetPickCode(Pick, "MaterialClassList"), "", false);
}

// Pick must be the whole entry text, since the offered rows are kept under that text and not under
// a code.
void WOSDialogHelper::TaskUpsellChanged(int32_t Mode, const std::string& Pick, WOSData& Data) {
  const auto field = FieldOf("TaskUpsellList");
  if (!field || field->MasterTable() != "TaskUpsell" || Pick.empty() || Mode == 1) return;
  if (!upsellRows_ || !upsellRows_->Exists(Pick)) return;
  const auto& row = upsellRows_->Item(Pick);
  std::string category;
  // The service category is not read from the upsell row: its "Task" value is looked up as "Code"
  // in the Task master table. A failure or no match leaves the category empty.
  TryStep([&] {
    auto found = Data.MasterData()->Table(Variant("Task"))->Find("Code", row->Field(Variant("Task")));
    if (found->Count() > 0) category = found->Row(1)->Field(Variant("SERVICECATEGORY"));
  });
  // Fee and promotion are tried separately, so a column the row lacks leaves its own box unchanged
  // and does not stop the others. The service category is written even when empty, which removes
  // that of an earlier pick.
  for (forms::TextBox* box : dialogForm_->txtText().Elements()) {
    if (box->Tag() == "ServiceFee") TryStep([&] { box->SetText(row->Field(Variant("Fee"))); });
    if (box->Tag() == "ServiceCategory") box->SetText(category);
    if (box->Tag() == "TaskPromotionDesc") TryStep([&] { box->SetText(row->Field(Variant("TaskPromotion"))); });
  }
}

// The loop does not stop at a match, so of several reason lists the last one is refilled.
void WOSDialogHelper::FillTaskReasonList(const std::string& Pick, WOSData& Data) {
  forms::ComboBox* target = nullptr;
  for (int i = 1; dialogForm_->cmbComboBox().Exists(i); ++i)
    if (dialogForm_->cmbComboBox()(i).Tag() == "TaskReasonList") target = &dialogForm_->cmbComboBox()(i);
  const auto field = target ? FieldOf(target->Tag()) : nullptr;
  if (!field) return;
  target->Clear();
  FillStatusReasonList(Data, *target, *field, GetPickCode(Pick, "TaskStatusList"));
}

}  // namespace qor::stavelin
