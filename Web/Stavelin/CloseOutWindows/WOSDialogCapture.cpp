// WOSDialogHelper: a confirmed screen's values taken into the close-out data: text boxes,
// single-choice lists (code and description), date-time pickers and multi-select lists
// (one row per chosen entry), card numbers enciphered, and the duration an event time gives.
#include <set>
#include <string>
#include <vector>

#include "Framework/QorEncryption/QorEncryption.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Stavelin/CloseOutConfig/WOSField.h"
#include "Web/Stavelin/CloseOutConfig/WOSFieldList.h"
#include "Web/Stavelin/CloseOutConfig/WOSScreen.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"
#include "Web/Stavelin/CloseOutWindows/WOSDialogHelper.h"
#include "Web/Stavelin/CloseOutWindows/frmWOSDialog.h"
#include "Web/Stavelin/Common/ConfigUtil.h"

namespace qor::stavelin {

namespace {

// Gathers what the user left in the dialog's controls into one name/value list and hands it to
// WOSData as a transaction row. SaveScreenValues walks text boxes, combo boxes, pickers and list
// boxes in that order, and AddNameValue lets a later control replace an earlier value of the same
// column. List boxes with chosen entries store one row per entry and end the save there. Otherwise
// one row is stored, after the card number step for payments, and on the event time screens a
// duration may follow.
const std::string kSeparator = " - ";

// Text before and after the first " - " (an entry without one is its own code).
std::pair<std::string, std::string> Halves(const std::string& Text) {
  // Only the first separator splits, so "12 - Lock - left" gives "12" and "Lock - left".
  const size_t at = Text.find(kSeparator);
  if (at == std::string::npos) return {Text, ""};
  return {Text.substr(0, at), Text.substr(at + kSeparator.size())};
}

std::string StoredTime(const Variant& Value) { return FormatPicture(CDate(Value), "yyyy-MM-dd HH:mm:ss"); }

}  // namespace

// Keeps column names unique without regard to case. The new pair goes to the end with the spelling
// of the latest call, so the last writer wins.
void WOSDialogHelper::AddNameValue(WOSNameValues& Values, const std::string& Name, const std::string& Value) {
  for (auto it = Values.begin(); it != Values.end(); ++it)
    if (LCase(it->Name) == LCase(Name)) {
      // Erasing invalidates the iterator, so the loop must stop here; one match is enough, since
      // the list is built through this method alone.
      Values.erase(it);
      break;
    }
  Values.push_back({Name, Value});
}

// Returns false, with the message shown on the dialog, when UpdateTransaction refuses a row. The
// dialog form and current screen must be set beforehand, as both are dereferenced at once.
bool WOSDialogHelper::SaveScreenValues(WOSData& Data, const std::string& TableName, int32_t Mode, int32_t RowIndex) {
  frmWOSDialog& d = *dialogForm_;
  const WOSScreen& screen = *currentScreen_;
  const WOSFieldList& fields = *screen.fields();
  const std::string key = fields.EncryptKey();
  // A control whose Tag names no field of the screen is passed over.
  auto fieldOf = [&](const forms::Control& c) -> std::shared_ptr<WOSField> {
    if (c.Tag().empty() || !fields.Exists(c.Tag())) return nullptr;
    return fields.item(Variant(c.Tag()));
  };
  WOSNameValues values;
  std::set<std::string> enciphered;  // columns whose record is a cipher text already
  const QorEncryption cipher;
  auto duplicate = [&] {
    d.lblErr().SetCaption("Duplicate Record");
    d.lblErr().SetVisible(true);
    return false;
  };

  for (int index : d.txtText().Indexes()) {
    if (index == 0) continue;
    forms::TextBox& box = d.txtText()(index);
    const auto field = fieldOf(box);
    if (!field) continue;
    const std::string& column = field->DBField();
    // Kept cipher texts are looked up by field name, while the collected values go by database
    // column.
    const auto kept = cipherTexts_.find(field->Name());
    // The box showed the masked text cut to its length, as a value that does not decipher under
    // the key masks longer than the field.
    auto shown = [&](const std::string& cipherText) {
      // Rebuilds what the box displayed: with a MaxLength of 4, a longer masked text is compared
      // by its first 4 characters only. Without the cut an untouched box would look edited, and
      // its mask would be stored as the new value.
      const std::string masked = Masked(cipherText, key);
      return box.MaxLength() > 0 ? Left(masked, box.MaxLength()) : masked;
    };
    if (kept != cipherTexts_.end() && box.Text() == shown(kept->second)) {
      // Left as shown: the stored cipher text stays exactly as it was.
      AddNameValue(values, column, kept->second);
      // Marks the column so that the payment step further down does not encipher it a second time.
      enciphered.insert(LCase(column));
    } else if (field->Name() == "PaymentAmount") {
      std::string plain = box.Text();
      // Without a context, or when the conversion fails, the amount is stored as typed.
      if (context_) TryStep([&] { plain = ConfigUtil::ConvertToDBFormat(context_->RegionalNumbers(), box.Text(), context_->Language()); });
      AddNameValue(values, column, plain);
    } else if (field->Encrypt()) {
      // Without the business unit's key nothing of it is stored: an empty key would protect nothing.
      AddNameValue(values, column, key.empty() ? std::string() : cipher.EncryptString(box.Text(), key));
      enciphered.insert(LCase(column));
    } else {
      AddNameValue(values, column, box.Text());
    }
  }

  // These carry over from one combo box to the next, so index order matters: the payment type must
  // come before the expiration lists, and the month before the year.
  std::string paymentType, expiry, upsellPick;
  for (int index : d.cmbComboBox().Indexes()) {
    if (index == 0) continue;
    forms::ComboBox& list = d.cmbComboBox()(index);
    if (list.Tag().empty() || list.Tag() == "Status") continue;
    const auto field = fieldOf(list);
    if (!field) continue;
    const std::string text = list.Text(), &name = field->Name();
    std::string code, desc;
    if (field->IsOutletList()) {
      // An outlet entry is the code as a whole, even if it contains the separator.
      code = text;
    } else if (text.find(kSeparator) == std::string::npos) {
      // These three lists show the description alone, so the code is looked up from status, job
      // type and description. For other lists an entry without a separator leaves code and
      // description empty.
      if (name == "NotDoneReasonList" || name == "CompleteReasonList" || name == "CancelReasonList") {
        desc = text;
        const std::string& where = field->WhereClause();
        const size_t colon = where.find(':');
        // The status is what follows the first colon of the where clause; without a colon it is
        // empty.
        const std::string status = colon == std::string::npos ? std::string() : where.substr(colon + 1);
        std::string jobType;
        TryStep([&] { jobType = Data.GetTable("WO")->Row(1)->Field(Variant("JobType")); });
        code = Data.GetReasonCode(status, jobType, desc);
      }
    } else {
      const auto [before, after] = Halves(text);
      const auto& display = field->DisplayFields();
      // The display fields decide which half is the code. With key field Code and display fields
      // Desc, Code, the entry "Broken lock - 12" gives code "12" and description "Broken lock".
      const bool codeFirst = display && !display->empty() && LCase((*display)[0]) == LCase(field->KeyField());
      code = codeFirst ? before : after;
      desc = codeFirst ? after : before;
    }
    // These fixed columns are written in addition to the field's own display columns, which come
    // later and replace a column of the same name.
    if (screen.Name() == "MaterialAdd") {
      if (name == "MaterialClassList") {
        const std::string category = Data.GetMaterialCategory(code);
        if (!category.empty()) AddNameValue(values, "MaterialCategory", category);
        AddNameValue(values, "MaterialClass", code);
      } else if (name == "MaterialTypeList") {
        AddNameValue(values, "MaterialType", code);
      } else if (name == "MaterialReturnList") {
        AddNameValue(values, "ReturnReason", code);
        AddNameValue(values, "ReturnReasonDesc", desc);
      }
    }
    if (list.Tag() == "PaymentTypeList") paymentType = code;
    if (list.Tag() == "PaymentCardExpiration" && Data.GetPaymentCategory(paymentType) == "4") {
      // Month list, then year list: "YYYY-MM".
      expiry += text;
      // The month alone is at most 2 characters, so nothing is stored until the year is appended.
      // Month "5" and year "2030" make "52030", padded to "052030" and stored as "2030-05".
      if (expiry.size() > 2) {
        if (expiry.size() == 5) expiry = "0" + expiry;
        AddNameValue(values, "PaymentCardExpiration", expiry.substr(expiry.size() - 4) + "-" + expiry.substr(0, 2));
      }
      // Skips the general column step, which would store the halves of the entry. For other
      // payment categories the list does go through that step.
      continue;
    }
    if (list.Tag() == "SurveyValue") {
      AddNameValue(values, "SurveyValue", text);
    } else if (list.Tag() != "SurveyExpectedValues") {
      // The whole entry text is kept, because FillListFromMaster files the upsell rows under
      // exactly that text.
      if (list.Tag() == "TaskUpsellList") upsellPick = text;
      if (const auto& columns = field->DBDisplayFields()) {
        if (!columns->empty()) AddNameValue(values, (*columns)[0], code);
        if (columns->size() > 1) AddNameValue(values, (*columns)[1], desc);
      }
    }
  }

  // The chosen upsell row supplies the task; code and description both come from its Task column,
  // and the status is set to "OP". Coming after the combo boxes, these values replace what they
  // gave.
  if (screen.Name() == "JobTaskAdd" && upsellRows_ && upsellRows_->Exists(upsellPick)) {
    const auto& row = upsellRows_->Item(upsellPick);
    const std::string task = row->Field(Variant("Task"));
    AddNameValue(values, "TaskCode", task);
    AddNameValue(values, "TaskDesc", task);
    AddNameValue(values, "TaskStatus", "OP");
    std::string statusDesc;
    TryStep([&] {
      auto found = Data.MasterData()->Table(Variant("TaskStatus"))->Find("Code", "OP");
      if (found->Count() > 0) statusDesc = found->Row(1)->Field(Variant("Desc"));
    });
    AddNameValue(values, "TaskStatusDesc", statusDesc);
  }

  forms::DTPicker* lastPicker = nullptr;
  for (int index : d.dtpDateTime.Indexes()) {
    if (index == 0) continue;
    forms::DTPicker& picker = d.dtpDateTime(index);
    // A picker's Tag is used directly as the column name, without the field check the other
    // controls go through.
    AddNameValue(values, picker.Tag(), StoredTime(picker.Value()));
    lastPicker = &picker;
  }

  // Screens of type 1 write to row 1 whatever index the caller passes.
  const int32_t row = screen.ScreenType() == 1 ? 1 : RowIndex;
  const std::vector<std::string>& keys = screen.KeyFields();
  bool storedAny = false;
  for (int index : d.lstListBox().Indexes()) {
    if (index == 0) continue;
    forms::ListBox& list = d.lstListBox()(index);
    const auto field = fieldOf(list);
    if (!field) continue;
    std::vector<std::string> chosen;
    for (int i = 0; i < list.ListCount(); ++i)
      if (list.Selected(i)) chosen.push_back(list.List(i));
    if (chosen.empty()) {
      if (Mode == 1 && TableName == "Services") {
        // Nothing chosen on a changed service: it stays the service it was.
        auto services = Data.GetTable("services");
        AddNameValue(values, "ServiceCode", services->Row(RowIndex)->Field(Variant("ServiceCode")));
        AddNameValue(values, "ServiceDesc", services->Row(RowIndex)->Field(Variant("ServiceDesc")));
        // Leaves the list boxes altogether, so the copied service goes out through the single
        // update below.
        break;
      }
      continue;
    }
    const auto& columns = field->DBDisplayFields();
    if (!columns) continue;
    for (const std::string& entry : chosen) {
      const auto [code, desc] = Halves(entry);
      // Each entry overwrites the code and description of the one before, while the values from
      // the other controls stay in the list and are repeated in every row.
      if (!columns->empty()) AddNameValue(values, (*columns)[0], code);
      if (columns->size() > 1) AddNameValue(values, (*columns)[1], desc);
      if (!Data.UpdateTransaction(TableName, values, Mode, row, keys)) return duplicate();
      storedAny = true;
    }
  }
  // The rows are already stored; going on would send the last entry again.
  if (storedAny) return true;

  if (TableName == "Payments") {
    bool card = false;
    WOSNameValue* number = nullptr;
    // Type and number can come in either order, so the loop only notes both and the decision
    // follows it. The pointer stays valid because nothing is added to the list in between.
    for (auto& v : values) {
      // A card payment is one whose type has the card category, whatever the type's own code.
      if (v.Name == "PaymentType" && Data.GetPaymentCategory(v.Value) == "4") card = true;
      if (v.Name == "PaymentIDNumber") number = &v;
    }
    // Enciphered once: a kept or already enciphered number stays as it is.
    if (card && number && !enciphered.count(LCase(number->Name)))
      number->Value = key.empty() ? std::string() : cipher.EncryptString(number->Value, key);
  }
  if (!Data.UpdateTransaction(TableName, values, Mode, row, keys)) return duplicate();

  if (lastPicker && (screen.Name() == "EventTimes" || screen.Name() == "NDXOEventTimes")) {
    struct Duration {
      const char* picker;
      const char* start;
      const char* field;
      bool anyScreen;  // "EventTimes" stores it even when the field cannot be edited
      bool seconds;
    };
    // Each line names the picker that triggers it, the order column to count from and the column
    // that takes the result.
    static const Duration kDurations[] = {{"ActSTDateTime", "ActENDateTime", "ActTravelDuration", true, false},
                                          {"ActCPDateTime", "ActSTDateTime", "ActJobDuration", true, true},
                                          {"ActWUDateTime", "ActCPDateTime", "ActWrapUpDuration", false, false}};
    for (const Duration& k : kDurations) {
      // Only the last picker visited can trigger a duration; earlier pickers on the same screen
      // give none.
      if (lastPicker->Tag() != k.picker || !fields.Exists(k.field)) continue;
      const auto& durationField = fields.item(Variant(k.field));
      std::string start;
      TryStep([&] { start = Data.GetTable("WO")->Row(1)->Field(Variant(k.start)); });
      // On "NDXOEventTimes" the duration field must be editable, and the wrap-up duration needs
      // that on both screens.
      if (start.empty() || !(durationField->Editable() || (k.anyScreen && screen.Name() == "EventTimes"))) continue;
      const Date from = CDate(Variant(start)), to = CDate(lastPicker->Value());
      // The result is in minutes either way. Counting seconds first drops the incomplete minute:
      // 5445 seconds give 90.
      const int64_t amount = k.seconds ? DateDiff("s", from, to) / 60 : DateDiff("n", from, to);
      WOSNameValues duration;
      AddNameValue(duration, k.field, std::to_string(amount));
      // The duration goes out as a second update holding that one column. Its result is not looked
      // at, so the save still counts as successful.
      Data.UpdateTransaction(TableName, duration, Mode, row, keys);
    }
  }
  return true;
}

}  // namespace qor::stavelin
