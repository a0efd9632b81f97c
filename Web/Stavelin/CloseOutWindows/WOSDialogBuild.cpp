// WOSDialogHelper: building one close-out screen: a control and a caption per field, by the
// field's category, placed row by row, holding the value of the row being changed.
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "Framework/QorEncryption/QorEncryption.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/PickerConstants.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/DialogCaptions.h"
#include "Web/ControlKit/PickerFormat.h"
#include "Web/Stavelin/CloseOutConfig/WOSField.h"
#include "Web/Stavelin/CloseOutConfig/WOSFieldList.h"
#include "Web/Stavelin/CloseOutConfig/WOSRule.h"
#include "Web/Stavelin/CloseOutConfig/WOSScreen.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"
#include "Web/Stavelin/CloseOutWindows/WOSDialogHelper.h"
#include "Web/Stavelin/CloseOutWindows/frmWOSDialog.h"
#include "Web/Stavelin/Common/ConfigUtil.h"

namespace qor::stavelin {

namespace {

// Fills a close-out dialog with one control and one caption per field. BuildControls clears what
// the helper kept from the last screen, chooses the fields by screen type and hands each to
// AddFieldControl, which makes a picker, list, check box or text box. PlaceControl puts the
// control at the current row, and AddFieldLabel adds the caption and then moves the row down, so
// the caption has to come last. The Build record carries the position and the widest control and
// label through these calls, and the resulting layout goes back to the caller.
constexpr double kMinListWidth = 1238;

// A field of row Row of the close-out table (through GetTable); raises when either is missing.
std::string RowField(WOSData& Data, const std::string& Table, int32_t Row, const std::string& Column) {
  return Data.GetTable(Table)->Row(Row)->Field(Variant(Column));
}

// The same lookup through FindRightTable; used here for expected survey values, descriptions and
// the equipment action that decides on a return reason.
std::string CurrentField(WOSData& Data, const std::string& Table, int32_t Row, const std::string& Column) {
  return Data.FindRightTable(Table)->Row(Row)->Field(Variant(Column));
}

// Val reads leading digits, so "05" gives 5 and a text without a number gives 0.
int32_t Number(const std::string& Text) { return static_cast<int32_t>(Val(Text)); }

void Widen(forms::Control& Control, double& Widest) {
  if (Control.Width() > Widest) Widest = Control.Width();
}

}  // namespace

// What one run of BuildControls shares with its helpers. It holds references to the caller's
// arguments, so it must not outlive that call.
struct WOSDialogHelper::Build {
  frmWOSDialog& dialog;
  const WOSScreen& screen;
  const std::string& table;
  WOSData& data;
  // Text boxes load stored values in modes 1 and 2 only; the status list is added in mode 1 only.
  int32_t mode;
  int32_t row;
  // A value from a category 6 rule that list controls show instead of the stored one.
  std::string preset;
  std::string keyText;
  Layout layout{};
};

// The key is the text behind a "WOS-" prefix, so "Confirmed" is looked up as "WOS-Confirmed".
std::string WOSDialogHelper::ScreenPhrase(const std::string& Text) const {
  return kit::DialogCaptions(translator_).Text("WOS-" + Text, Text);
}

// Type 1 screens show just the Cargo field, type 3 screens all their fields, and of the rest only
// Survey and SignalMeasure get controls; others return the layout untouched. Screen must not be
// null, while Rule and Cargo may be.
WOSDialogHelper::Layout WOSDialogHelper::BuildControls(frmWOSDialog& Dialog, const std::shared_ptr<WOSScreen>& Screen,
                                                       const std::string& TableName, WOSData& Data, int32_t Mode,
                                                       int32_t RowIndex, const WOSRule* Rule,
                                                       const std::shared_ptr<WOSField>& Cargo, int32_t ReturnReasons,
                                                       const std::string& Kind) {
  currentScreen_ = Screen;
  dialogForm_ = &Dialog;
  tableName_ = TableName;
  keyNotice_.clear();
  fontPoints_ = Dialog.lblLabel(0).Font().Size();
  // A kept cipher text belongs to the control this build masks, never to a later screen's.
  cipherTexts_.clear();
  const WOSScreen& screen = *Screen;
  Build b{Dialog, screen, TableName, Data, Mode, RowIndex, {}, {}};
  if (Rule && Rule->Category() == 6) b.preset = Rule->Param();
  editedTaskCode_.clear();
  // This read is outside TryStep, so a missing task row raises out of the build before any control
  // exists.
  if (screen.Name() == "JobTaskEdit") editedTaskCode_ = RowField(Data, TableName, RowIndex, "TASKCODE");
  if (screen.fields()) b.keyText = screen.fields()->EncryptKey();
  // A screen without a field list gets an empty one, so the loops below need no null check.
  const std::shared_ptr<WOSFieldList> fields = screen.fields() ? screen.fields() : std::make_shared<WOSFieldList>();
  if (screen.ScreenType() == 1) {
    if (Cargo) {
      // The single field must show its stored value, so a rule's preset is dropped. The field is
      // also forced enabled, even if it is not editable.
      b.preset.clear();
      AddFieldControl(b, *Cargo, true, 0, Kind);
    }
  } else if (screen.ScreenType() == 3) {
    for (const auto& field : *fields) AddFieldControl(b, *field, false, ReturnReasons, "");
    if (Mode == 1 && screen.Name() == "TasksEdit" && RowField(Data, TableName, RowIndex, "Action") == "C")
      AddStatusCombo(b);
    // The status list is added after the field loop and so sits below the fields. It appears only
    // for required equipment whose original state is "#" and which has no action yet.
    if (Mode == 1 && screen.Name() == "EquipmentEdit") {
      const bool required = Data.EquipmentRequired(RowIndex);
      if (required && RowField(Data, TableName, RowIndex, "OriginalState") == "#" &&
          RowField(Data, TableName, RowIndex, "Action").empty())
        AddStatusCombo(b);
      if (required)
        for (forms::TextBox* box : Dialog.txtText().Elements())
          if (box->Tag() == "EquipmentID") box->SetEnabled(false);
    }
  } else if (screen.Name() == "Survey" || screen.Name() == "SignalMeasure") {
    for (const auto& field : *fields)
      if (field->Length() > 0) AddFieldControl(b, *field, false, ReturnReasons, "");
  }
  return b.layout;
}

// Chooses the control by category: 4 is a date picker, 1 and 6 are lists, and anything else is a
// text box, apart from the return flag's check box. Fields that return early take up no row, as
// the caption call at the end is what moves the position on.
void WOSDialogHelper::AddFieldControl(Build& B, WOSField& Field, bool ForceEnable, int32_t ReturnReasons,
                                      const std::string& Kind) {
  if (Field.DBField() == "SMSError" || (Field.IsOutletList() && !B.screen.UseOutlet())) return;
  int32_t category = Field.Category();
  const std::string& name = Field.Name();
  TryStep([&] {
    // A survey question with expected answers becomes a combo box. Only the local category
    // changes, and AddListControl compares it with the field's own.
    if (name == "SurveyValue" && !CurrentField(B.data, "Survey", B.row, "SurveyExpectedValues").empty()) category = 1;
  });
  forms::Control* control = nullptr;
  if (category == 4) {
    TryStep([&] {
      forms::DTPicker& picker = frmWOSDialog::NewElement(B.dialog.dtpDateTime);
      // Set before the steps that may fail, so that ForceEnable still reaches a picker that is
      // only partly set up.
      control = &picker;
      TryStep([&] {
        picker.SetFormat(forms::dtpCustom);
        picker.SetCustomFormat(PickerFormat());
      });
      TryStep([&] {
        picker.SetWidth(W(Field.Length()));
        Widen(picker, B.layout.controlWidth);
      });
      TryStep([&] {
        std::string stored;
        TryStep([&] { stored = RowField(B.data, B.table, 1, Field.DBField()); });
        // An empty or unreadable stored date shows the current time, taken from the context's
        // clock when there is one.
        picker.SetValue(IsDate(Variant(stored)) ? Variant(CDate(Variant(stored)))
                                                : Variant(context_ ? context_->Now() : Clock::Now()));
      });
      PlaceControl(B, picker, name);
    });
  } else if (category == 1 || category == 6) {
    bool skip = false;
    TryStep([&] {
      // The row test comes first, so no equipment row is looked up when B.row is 0.
      skip = name == "EquipReturnReasonList" && B.row > 0 && ReturnReasons > 0 &&
             CurrentField(B.data, "Equipment", B.row, "Action") == "+";
    });
    // Equipment added in this close-out needs no return reason.
    if (skip) return;
    TryStep([&] { control = AddListControl(B, Field, category); });
  } else if (name == "MaterialReturnFlag") {
    // The dialog has a single such box, so it is reused instead of adding a new element.
    forms::CheckBox& box = B.dialog.chkReturnReason;
    control = &box;
    TryStep([&] { PlaceControl(B, box, name); });
    box.SetEnabled(true);
    box.SetVisible(true);
    // Follows PlaceControl, whose top it replaces with one 50 lower. The left of 540 is
    // provisional: AddFieldLabel moves the box to the right of its caption.
    box.Move(540, B.layout.top + 50, 250, 150);
  } else {
    TryStep([&] {
      forms::TextBox& text = frmWOSDialog::NewElement(B.dialog.txtText());
      control = &text;
      const int32_t length = Field.Length();
      // The tall box of 600 fits the 650 that AddFieldLabel moves down for the same length limit;
      // the two belong together.
      if (length > 200) text.SetHeight(600);
      TryStep([&] { text.SetMaxLength(length); });
      if (name == "CommentText") commentMaxLength_ = static_cast<int16_t>(length);
      // The width stops at 30 characters: a field of length 120 accepts 120 but is drawn as wide
      // as one of 30.
      text.SetWidth(W(std::min(length, 30)));
      Widen(text, B.layout.controlWidth);
      if (B.mode == 1 || B.mode == 2) {
        TryStep([&] {
          const int32_t row = B.screen.ScreenType() == 1 ? 1 : B.row;
          const std::string& dbTable = Field.DBTable();
          // The configuration's singular names are mapped to the close-out tables, and a field
          // without a table reads from the screen's own. Work-order fields always come from row 1.
          std::string value = dbTable == "WO"        ? RowField(B.data, "WO", 1, Field.DBField())
                              : dbTable == "Payment" ? RowField(B.data, "Payments", row, Field.DBField())
                              : dbTable == "Service" ? RowField(B.data, "services", row, Field.DBField())
                              : dbTable.empty()      ? RowField(B.data, B.table, row, Field.DBField())
                                                     : RowField(B.data, dbTable, row, Field.DBField());
          // Formatted before the length is taken below, so the limit counts the text as shown.
          if (Field.DBField() == "PaymentAmount" && context_)
            value = ConfigUtil::GetRegionalNumberFormat(context_->RegionalNumbers(), value, context_->Language(), false);
          // A read-only box takes its limit from the value, so a value longer than the field's
          // length still fits. This has to precede SetText.
          if (!Field.Editable()) text.SetMaxLength(static_cast<int>(value.size()));
          text.SetText(Field.Encrypt() ? DecryptForDisplay(name, value, B.keyText) : value);
        });
      }
      // PlaceControl may disable the box for certain screens, so it must run after this line.
      text.SetEnabled(Field.Editable());
      PlaceControl(B, text, name);
    });
  }
  // Comes last to override both the field's own setting and PlaceControl. The control is null when
  // its creation failed.
  if (ForceEnable && control) control->SetEnabled(true);
  AddFieldLabel(B, name, Field.Label(), Field.Length(), Kind, category);
}

// Makes a list box only if both the passed category and the field's own are 6, otherwise a combo
// box. Returns the control so that the caller can enable it.
forms::Control* WOSDialogHelper::AddListControl(Build& B, WOSField& Field, int32_t Category) {
  forms::Control* made = nullptr;
  forms::ComboBox* combo = nullptr;
  if (Category == 6 && Field.Category() == 6) {
    made = &frmWOSDialog::NewElement(B.dialog.lstListBox());
  } else {
    combo = &frmWOSDialog::NewElement(B.dialog.cmbComboBox());
    made = combo;
  }
  const std::string& name = Field.Name();
  std::string value;
  TryStep([&] {
    if (B.mode == 1 || B.mode == 2 || !B.preset.empty()) {
      // The work order has one row, so the row index of the screen is ignored for it.
      const int32_t row = B.table == "WO" ? 1 : B.row;
      if (row > 0) value = RowField(B.data, B.table, row, Field.DBField());
    }
  });
  if (!B.preset.empty()) value = B.preset;
  // Remembered for MaterialTypeList, which narrows its entries to this class; the class field must
  // therefore come first on the screen.
  if (name == "MaterialClassList") materialClassPick_ = value;
  PlaceControl(B, *made, name);
  // Generic because list boxes and combo boxes are filled by the same code.
  auto fill = [&](auto& list) {
    if (name == "RateList") {
      if (B.mode == 0) {
        if constexpr (std::is_same_v<std::decay_t<decltype(list)>, forms::ListBox>)
          FillRateList(B.mode, B.data.MasterData()->Table(Variant("Package"))->Row(1)->Field(Variant("Code")), B.data,
                       &list);
      } else {
        // Outside mode 0 the rate cannot be changed: the list holds just the current one and is
        // disabled.
        list.AddItem(value + " - " + CurrentField(B.data, "Services", B.row, "ServiceDesc"));
        list.SetListIndex(list.NewIndex());
        list.SetEnabled(false);
      }
    } else if (name == "PackageList" && B.mode == 1) {
    } else if (name == "CommentTypeList" && B.mode == 1) {
      list.AddItem(value + " - " + CurrentField(B.data, "Comments", B.row, "CommentDesc"));
      list.SetListIndex(list.NewIndex());
      list.SetEnabled(false);
    } else if (name == "SurveyValue") {
      for (const std::string& item : Split(CurrentField(B.data, "Survey", B.row, "SurveyExpectedValues"), "|")) {
        list.AddItem(item);
        list.SetListIndex(list.NewIndex());
      }
      list.SetEnabled(true);
    } else if (name == "MaterialTypeList" && !materialClassPick_.empty()) {
      const std::string code = GetPickCode(materialClassPick_, "");
      // The entries need two display columns. With fewer, at() throws as soon as a material of the
      // class is found or a stored value is to be selected.
      const std::vector<std::string> display = Field.DisplayFields().value_or(std::vector<std::string>{});
      auto material = B.data.MasterData()->Table(Variant("Material"));
      for (const auto& row : material->NewEnum())
        if (row->Field(Variant("MaterialClass")) == code)
          list.AddItem(row->Field(Variant(display.at(0))) + " - " + row->Field(Variant(display.at(1))));
      if (!value.empty()) {
        const std::string desc = CurrentField(B.data, "Material", B.row, "MaterialTypeDesc");
        // Rebuilds the entry text in the order the list used: code "C6" with description "Cable"
        // is "C6 - Cable" if the first display column is the key, else "Cable - C6". The match
        // must be exact, or nothing is selected.
        const std::string text = LCase(display.at(0)) == LCase(Field.KeyField()) ? value + " - " + desc : desc + " - " + value;
        for (int i = 0; i < list.ListCount(); ++i)
          if (list.List(i) == text) list.SetListIndex(i);
      }
    } else {
      FillListFromMaster(B.data, list, Field, value, "", false);
    }
  };
  // Returns before the minimum width is applied, since the month and year lists are narrow and
  // share one row.
  if (combo && name == "PaymentCardExpiration") {
    AddCardExpirationLists(B, *combo, name, value);
    return made;
  }
  if (combo)
    fill(*combo);
  else
    fill(static_cast<forms::ListBox&>(*made));
  // Raised before Widen, so the control column makes room for the final width.
  if (made->Width() < kMinListWidth) made->SetWidth(kMinListWidth);
  Widen(*made, B.layout.controlWidth);
  return made;
}

// Uses Months for the month and adds a second combo box for the year. "2027-05" splits into year
// 2027 and month 05; a value that is not seven characters long counts as empty and selects the
// first entry of both.
void WOSDialogHelper::AddCardExpirationLists(Build& B, forms::ComboBox& Months, const std::string& FieldName,
                                             const std::string& Value) {
  // Stored as "YYYY-MM".
  const std::string year = Value.size() == 7 ? Value.substr(0, 4) : "", month = Value.size() == 7 ? Value.substr(5, 2) : "";
  for (int m = 1; m <= 12; ++m) {
    Months.AddItem(std::to_string(m));
    // Compared as numbers because the entries have no leading zero: a stored "05" has to match
    // "5".
    if (!month.empty() && Number(month) == m) Months.SetListIndex(Months.NewIndex());
  }
  if (month.empty()) Months.SetListIndex(0);
  Months.SetWidth(600);
  forms::ComboBox& years = frmWOSDialog::NewElement(B.dialog.cmbComboBox());
  const int32_t now = Year(context_ ? context_->Now() : Clock::Now());
  // Offers ten years from the current one, so 2025 to 2034 when the clock says 2025. A stored year
  // outside the range selects nothing.
  for (int32_t y = now; y < now + 10; ++y) {
    years.AddItem(std::to_string(y));
    if (!year.empty() && Number(year) == y) years.SetListIndex(years.NewIndex());
  }
  if (year.empty()) years.SetListIndex(0);
  // The row has not moved on yet, so the years stand level with the months. Both carry the same
  // tag, which alone cannot tell them apart.
  PlaceControl(B, years, FieldName);
  years.SetWidth(1000);
}

// Adds a list that no configured field stands behind. The empty first entry is preselected, so the
// user must choose the confirmation. Its text is translated, but the tag stays "Status" in every
// language.
void WOSDialogHelper::AddStatusCombo(Build& B) {
  forms::ComboBox& status = frmWOSDialog::NewElement(B.dialog.cmbComboBox());
  status.AddItem("");
  status.AddItem(ScreenPhrase("Confirmed"));
  status.SetListIndex(0);
  status.SetTag("Status");
  PlaceControl(B, status, "Status");
  if (status.Width() < kMinListWidth) status.SetWidth(kMinListWidth);
  Widen(status, B.layout.controlWidth);
  AddFieldLabel(B, "Status", ScreenPhrase("Status"), 20, "", 0);
}

// Can disable a control but never enables one, so a control that must stay usable is enabled after
// this call. It sets top and tab order, not the left edge, and does not move the row on.
void WOSDialogHelper::PlaceControl(Build& B, forms::Control& Control, const std::string& FieldName) {
  const std::string& screen = B.screen.Name();
  if ((screen == "EquipmentDelete" && FieldName != "EquipReturnReasonList") ||
      (screen == "MaterialAdd" && (FieldName == "MaterialReturnFlag" || FieldName == "MaterialReturnList")) ||
      (screen == "MaterialEdit" && FieldName == "MaterialClassList"))
    Control.SetEnabled(false);
  Control.SetVisible(true);
  Control.SetTag(FieldName);
  Control.SetTop(B.layout.top);
  Control.SetTabIndex(B.layout.tabIndex++);
}

// Captions the current row and then closes it, so it is called once per row, after the controls.
void WOSDialogHelper::AddFieldLabel(Build& B, const std::string& FieldName, const std::string& Caption, int32_t Length,
                                    const std::string& Kind, int32_t Category) {
  forms::Label& label = frmWOSDialog::NewElement(B.dialog.lblLabel);
  std::string caption = Caption;
  // The completion time is named after the kind of close-out; any kind other than CP and ND, an
  // empty one included, gets the XO phrase.
  if (FieldName == "ActCPDateTime" && Kind != "CP") caption = ScreenPhrase(Kind == "ND" ? "NDDateTime" : "XODateTime");
  label.SetCaption(caption);
  label.SetTag(FieldName);
  label.SetLeft(200);
  const double wide = W(static_cast<int32_t>(Caption.size())) + 200;
  if (wide > B.layout.labelWidth) B.layout.labelWidth = wide;
  // The shared width only grows, so a label is at least as wide as those above it, while earlier
  // ones keep their narrower width.
  label.SetWidth(B.layout.labelWidth);
  label.SetVisible(true);
  label.SetTop(B.layout.top);
  if (FieldName == "MaterialReturnFlag") B.dialog.chkReturnReason.SetLeft(label.Width() + 150);
  // The step depends on the control's height: 900 for a category 6 list, 650 for text over 200
  // characters, 350 otherwise. A long text at top 350 puts the next row at 1000.
  B.layout.top += Category == 6 ? 900 : Length > 200 ? 650 : 350;
}

// Keeps the stored cipher text under the field's name, because the box itself receives only the
// masked form.
std::string WOSDialogHelper::DecryptForDisplay(const std::string& FieldName, const std::string& CipherText,
                                               const std::string& KeyText) {
  cipherTexts_[FieldName] = CipherText;
  return Masked(CipherText, KeyText);
}

// Both paths end in DecryptMasked. A clear value is encrypted with the same key just to pass
// through it, and that cipher text is not kept.
std::string WOSDialogHelper::Masked(const std::string& CipherText, const std::string& KeyText) {
  const QorEncryption cipher;
  // A value that does not decipher is still never shown in clear: masked as a clear text is.
  if (!cipher.IsEncrypted(CipherText, KeyText))
    return cipher.DecryptMasked(cipher.EncryptString(CipherText, KeyText), KeyText);
  return cipher.DecryptMasked(CipherText, KeyText);
}

std::string WOSDialogHelper::PickerFormat() const {
  std::string format;
  // Without a context the empty format is passed on, leaving the choice to kit::PickerFormat.
  if (context_) format = context_->Regional().DateFormat + " " + context_->Regional().TimeFormat;
  return kit::PickerFormat(format);
}

}  // namespace qor::stavelin
