// WOSValidate: the check of one screen of a generated close-out dialog and its value checks.
#include <cmath>

#include "Framework/QorWebData/QorWebRows.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/WindowHelpers.h"
#include "Web/Stavelin/CloseOutConfig/WOSValidate.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"
#include "Web/Stavelin/Common/ConfigUtil.h"

namespace qor::stavelin {

namespace {

const kit::RegionalNumberSettings& Numbers(const kit::ControlContext* Context) {
  static const kit::RegionalNumberSettings kDefaults;
  return Context ? Context->RegionalNumbers() : kDefaults;
}

// A number written in the regional form: the group separators left out, the regional decimal
// separator read as the point. False for anything else.
bool RegionalNumber(const kit::RegionalNumberSettings& Settings, const std::string& Text, double& Value) {
  std::string plain = Trim(Text);
  if (!Settings.GroupSeparator.empty() && Settings.GroupSeparator != Settings.DecimalSeparator)
    plain = Replace(plain, Settings.GroupSeparator, "");
  if (!Settings.DecimalSeparator.empty() && Settings.DecimalSeparator != ".")
    plain = Replace(Replace(plain, ".", "\x01"), Settings.DecimalSeparator, ".");
  return TryPlainDecimal(plain, Value);
}

}  // namespace

// One call: the values gathered on the walk and how a message is shown.
struct WOSValidate::Screen {
  IWOSDialog& form;
  const WOSScreen& screen;
  WOSData& data;
  int32_t rowIndex;
  std::string equipmentID{};
  bool equipmentIDBox = false;
  std::string paymentID{}, cardHolder{}, statusWord{}, returnReason{}, equipmentType{}, idRequired{};
  bool cardPayment = false;
  float expiryMonth = 0, expiryYear = 0;

  // The field of a control's Tag; null when the screen has none (the control is skipped).
  std::shared_ptr<WOSField> FieldOf(const std::string& Tag) const {
    const auto& fields = screen.fields();
    if (!fields || !fields->Exists(Tag)) return nullptr;
    return fields->item(Variant(Tag));
  }
  bool Show(const std::string& Message) {
    forms::Label& label = form.lblErr();
    TryStep([&] { label.SetCaption(Message); });
    TryStep([&] { label.SetVisible(true); });
    return true;
  }
};

bool WOSValidate::ValidateScreen(IWOSDialog& Form, const WOSScreen& Screen, WOSData& Data, int32_t RowIndex,
                                 int32_t Action) {
  WOSValidate::Screen call{Form, Screen, Data, RowIndex};
  const auto required = [&](const WOSField& field) {
    return Phrase("WOS-Required", "Required ", {Variant(field.Label())});
  };
  const auto requiredList = [&](const WOSField& field) {
    return Phrase("WOS-Required", field.Label() + " Required", {Variant(field.Label())});
  };

  // Pass 1: the text boxes.
  for (forms::TextBox* box : Form.txtText().Elements()) {
    const std::string tag = box->Tag();
    if (tag.empty() || tag == "Status") continue;
    const std::string text = box->Text();
    if (tag == "EquipmentID") {
      call.equipmentID = text;
      call.equipmentIDBox = true;
    } else if (tag == "PaymentIDNumber") {
      call.paymentID = text;
    } else if (tag == "PaymentCardHolder") {
      call.cardHolder = text;
    }
    const auto field = call.FieldOf(tag);
    if (!field) continue;
    const std::string& name = field->Name();
    if (field->Required() && text.empty()) return call.Show(required(*field));
    if ((name == "SpoolID" || name == "MeasureStart" || name == "MeasureEnd" || name == "MaterialQuantity") &&
        box->Enabled() && text.empty())
      return call.Show(required(*field));
    if (!field->AllowedValue().empty()) {
      for (char c : text)
        if (field->AllowedValue().find(c) == std::string::npos)
          return call.Show(Phrase("WOS-Invalid", "Invalid ", {Variant(field->Label())}));
    }
    if (name == "MaterialQuantity" && RowIndex > 0 && Val(text) == 0) {
      std::string action;
      TryStep([&] { action = Data.GetTable("Material")->Row(RowIndex)->Field("Action"); });
      if (action == "#") return call.Show(required(*field));
    }
    if (name == "PaymentAmount" && IsAmountInvalid(*box, Form, field.get())) return true;
    if (name == "MeasuredValue") {
      std::shared_ptr<QorWebRow> measure;
      TryStep([&] { measure = Data.GetTable("SignalMeasure")->Row(RowIndex); });
      if (!measure) {
        call.statusWord = "Unknown";  // no requirement row to range the reading against
      } else {
        bool inRange = true;  // a "MustBeInRange" that is no truth value counts as true
        TryStep([&] { inRange = CBool(Variant(measure->Field("MustBeInRange"))); });
        double value = 0;
        if (inRange && RegionalNumber(Numbers(context_.get()), text, value)) {
          value = std::round(value * 100) / 100;
          std::string low, high;
          TryStep([&] { low = measure->Field("MinValue"); });
          TryStep([&] { high = measure->Field("MaxValue"); });
          if (value < Val(low) || value > Val(high))
            return call.Show(Phrase("WOS-Error20", "Signal Measure not in range"));
          call.statusWord = value == 0 ? "Unknown" : "Pass";
        } else if (inRange) {
          call.statusWord = "Unknown";
        }
      }
    }
    if (name == "MeasureStatus")
      TryStep([&] { box->SetText(Phrase("WOS-SignalMeasure" + call.statusWord, call.statusWord)); });
  }

  // Pass 2: the list boxes, none on an edit screen.
  if (Screen.Name().find("Edit") == std::string::npos) {
    for (forms::ListBox* list : Form.lstListBox().Elements()) {
      if (list->Index() == 0) continue;
      const auto field = call.FieldOf(list->Tag());
      if (!field) continue;
      std::shared_ptr<Collection<std::string>> selected;
      TryStep([&] { selected = kit::GetSelectedListItems(*list); });
      if (field->Required() && !selected) return call.Show(requiredList(*field));
    }
  }

  // Pass 3: the drop-down lists.
  for (forms::ComboBox* combo : Form.cmbComboBox().Elements()) {
    if (combo->Index() == 0) continue;
    const std::string tag = combo->Tag();
    const auto field = call.FieldOf(tag);
    if (!field) continue;
    std::string text;
    TryStep([&] { text = combo->Text(); });
    if (field->Name() == "EquipReturnReasonList") call.returnReason = text;
    if (field->Required() && text.empty()) return call.Show(requiredList(*field));
    if (tag == "EquipmentTypeList") {
      call.equipmentType = CodeFromListText(text);
      std::shared_ptr<QorWebRows> types;
      TryStep([&] { types = Data.MasterData()->Table(Variant("EquipmentType"))->Find("EquipType", call.equipmentType); });
      if (types && types->Count() > 0) {
        TryStep([&] { call.idRequired = types->Row(1)->Field("EquipIDRequired"); });
        if (call.idRequired == "1" && call.equipmentID.empty())
          return call.Show(Phrase("WOS-Error8", "Equipment ID Required"));
      }
    } else if (tag == "Status") {
      if (call.idRequired == "0" && text.empty()) return call.Show(Phrase("WOS-Error27", "Confirm Equipment"));
    } else if (tag == "PaymentTypeList") {
      const std::string code = CodeFromListText(text);
      call.cardPayment = Data.GetPaymentCategory(code) == "4";
      if (call.paymentID.empty() && code != "1") return call.Show(Phrase("WOS-Error9", "Payment ID Required"));
      if (call.cardHolder.empty() && call.cardPayment)
        return call.Show(Phrase("WOS-Error10", "Card Holder Name Required"));
    } else if (tag == "PaymentCardExpiration") {
      float& part = Len(text) < 4 ? call.expiryMonth : call.expiryYear;
      TryStep([&] { part = CSng(Variant(text)); });
    }
  }

  if (call.cardPayment) {
    const Date now = context_ ? context_->Now() : Clock::Now();
    if (call.expiryYear == static_cast<float>(Year(now)) && call.expiryMonth < static_cast<float>(Month(now)))
      return call.Show(Phrase("WOS-Error13", "Invalid Expiration Date"));
    bool valid = false;
    TryStep([&] { valid = IsValidCardNumber(call.paymentID); });
    if (!valid) return call.Show(Phrase("WOS-Error18", "Invalid Credit Card Number"));
  }

  if (Action == WOSChange && call.equipmentIDBox) {
    std::shared_ptr<QorWebRow> row;
    TryStep([&] { row = Data.FindRightTable("Equipment")->Row(RowIndex); });
    if (!row) return false;
    int32_t reasons = 0;
    TryStep([&] { reasons = Data.MasterData()->Table(Variant("ReturnReason"))->Count(); });
    std::string id, type, state;
    TryStep([&] {
      id = row->Field("EquipmentID");
      type = row->Field("EquipmentType");
      state = row->Field("OriginalState");
    });
    if (reasons > 0 && (id != call.equipmentID || type != call.equipmentType) && call.returnReason.empty() &&
        state != "N" && state != "#") {
      const std::string label = Phrase("WOS-EquipReturnReasonList", "Return Reason");
      return call.Show(Phrase("WOS-Required", "Return Reason Required", {Variant(label)}));
    }
  }
  return false;
}

bool WOSValidate::IsValidCardNumber(const std::string& Text) {
  if (Trim(Text).empty()) return false;
  std::string digits;
  for (char c : Text) {
    if (c < '0' || c > '9') continue;
    if (digits.size() == 20) return false;
    digits += c;
  }
  if (digits.empty()) Raise(err::SubscriptOutOfRange, "WOSValidate.IsValidCardNumber");
  int sum = 0;
  bool twice = false;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it, twice = !twice) {
    int d = (*it - '0') * (twice ? 2 : 1);
    sum += d > 9 ? d - 9 : d;
  }
  return sum % 10 == 0;
}

bool WOSValidate::IsAmountInvalid(const forms::TextBox& Control, IWOSDialog& Dialog, const WOSField* /*Field*/) const {
  const auto& numbers = Numbers(context_.get());
  const std::string language = context_ ? context_->Language() : std::string();
  bool invalid = true;
  TryStep([&] {
    const std::string plain = ConfigUtil::ConvertToDBFormat(numbers, Control.Text(), language);
    const std::string shown = ConfigUtil::GetRegionalNumberFormat(numbers, plain, language, false);
    double amount = 0;
    invalid = !RegionalNumber(numbers, shown, amount) || amount < 0;
  });
  if (!invalid) return false;
  forms::Label& label = Dialog.lblErr();
  TryStep([&] { label.SetCaption(Phrase("WOS-Error11", "Inavlid Amount ")); });
  TryStep([&] { label.SetVisible(true); });
  return true;
}

std::string WOSValidate::CodeFromListText(const std::string& Text) {
  const size_t at = Text.find(" - ");
  return at == std::string::npos ? Text : Text.substr(0, at);
}

}  // namespace qor::stavelin
