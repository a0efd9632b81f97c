// Taking a confirmed screen into the close-out data, on order 700003 of the sample day
// (comments GEN and ACC; list entries sorted by code): typed amounts in the regional form, kept
// and new cipher texts, list picks as code and description, one row per multi-select pick.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorEncryption/QorEncryption.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/Conversions.h"
#include "Web/Stavelin/CloseOutConfig/WOSFieldList.h"
#include "Web/Stavelin/CloseOutConfig/WOSScreenList.h"
#include "Web/Stavelin/CloseOutConfig/tests/ConfigTesting.h"
#include "Web/Stavelin/CloseOutWindows/frmWOSDialog.h"

namespace qor::stavelin::test {
namespace {

using forms::Driver;
using forms::UserInput;

struct Spec {
  const char* name;
  int32_t category;
  const char* column;
  std::vector<std::string> display{};  // master display columns, the first the key column unless keyLast
  bool keyLast = false;
  std::vector<std::string> data{};  // the table's columns a pick fills
  bool encrypt = false;
  const char* master = "Picks";
};

class WOSDialogCaptureTest : public ConfigTest {
 protected:
  WOSDialogCaptureTest() {
    EXPECT_TRUE(Close("700003", "CP"));
    data = config->data();
    dialog.Initialize(translator, nullptr);
  }
  std::shared_ptr<WOSScreen> Screen(const std::string& name, const std::vector<Spec>& specs, const std::string& keys = "",
                                    const std::string& encryptKey = kKey) {
    auto fields = std::make_shared<WOSFieldList>();
    fields->SetEncryptKey(encryptKey);
    for (const auto& s : specs) {
      WOSField f;
      f.SetName(s.name);
      f.SetLabel(s.name);
      f.SetCategory(s.category);
      f.SetLength(20);
      f.SetDBField(s.column);
      f.SetEditable(true);
      f.SetEncrypt(s.encrypt);
      if (!s.display.empty()) {
        f.SetMasterTable(s.master);
        f.SetDisplayFields(s.display);
        f.SetKeyField(s.keyLast ? s.display.back() : s.display.front());
      }
      if (!s.data.empty()) f.SetDBDisplayFields(s.data);
      fields->NewField(f);
    }
    return screens.Add(name, name, false, fields, nullptr, 1, 3, 0, false, keys);
  }
  // Shows the screen for the row (mode 0 adds), lets act fill it, presses OK; the result.
  int32_t Confirm(const std::shared_ptr<WOSScreen>& screen, const std::string& table, int32_t mode, int32_t row,
                  const std::function<void(frmWOSDialog&)>& act) {
    Driver::OnForm<frmWOSDialog>("frmWOSDialog", [&](frmWOSDialog& d) {
      act(d);
      UserInput::Click(d.cmdOK);
      error = d.lblErr().Caption();
      if (d.Visible()) UserInput::Click(d.cmdCancel);
    });
    return dialog.GenerateScreen(screen, table, *data, mode, 2, row, nullptr, nullptr, 0, "CP");
  }
  std::string Last(const std::string& table, const std::string& column) {
    auto t = data->FindRightTable(table);
    return t->Row(t->Count())->Field(Variant(column));
  }
  static forms::TextBox& Box(frmWOSDialog& d, int i) { return d.txtText()(i); }
  // Picks the entry of the list that starts with the code (as a person's click does).
  static void PickCode(forms::ComboBox& list, const std::string& code) {
    for (int i = 0; i < list.ListCount(); ++i)
      if (list.List(i).rfind(code + " - ", 0) == 0) list.SetListIndex(i);
  }
  // A payment screen: the type list (filling "PaymentType") and the card or cheque number.
  std::shared_ptr<WOSScreen> PaymentScreen(const std::string& encryptKey = kKey) {
    return Screen("PaymentAdd",
                  {{"PaymentTypeList", 1, "PaymentType", {"PaymentType", "Description"}, false, {"PaymentType"}, false,
                    "PaymentType"},
                   {"PaymentIDNumber", 0, "PaymentIDNumber"}},
                  "", encryptKey);
  }

  static constexpr const char* kKey = "k7-PVN-2025-card";
  WOSScreenList screens;
  frmWOSDialog dialog{context};
  std::string error;
};

TEST_F(WOSDialogCaptureTest, AmountsTypedTheRegionalWayAreStoredPlain) {
  kit::RegionalFormats regional;
  regional.DecimalSeparator = ",";
  regional.GroupSeparator = ".";
  context->SetRegional(regional);
  auto screen = Screen("PaymentAdd", {{"PaymentAmount", 0, "PaymentAmount"}});
  for (const auto& example : std::vector<std::pair<std::string, std::string>>{{"12,5", "12.5"}, {",5", "0.5"}, {"-12,5", "-12.5"}}) {
    const std::string& typed = example.first;
    const std::string& stored = example.second;
    EXPECT_EQ(Confirm(screen, "Payments", 0, 0, [&](frmWOSDialog& d) { Box(d, 1).SetText(typed); }), 1) << typed;
    EXPECT_EQ(Last("Payments", "PaymentAmount"), stored) << typed;
  }
}

TEST_F(WOSDialogCaptureTest, AMaskedValueLeftAloneKeepsItsCipherTextAndATypedOneIsEncipheredAnew) {
  const QorEncryption cipher;
  const std::string stored = cipher.EncryptString("Gate code 4411", kKey);
  data->GetWorkingTable("Comments")->Row(2)->SetField(Variant("CommentText"), stored);
  auto screen = Screen("CommentsEdit", {{"CommentText", 0, "CommentText", {}, false, {}, true}});
  std::string shown;
  ASSERT_EQ(Confirm(screen, "Comments", 1, 2, [&](frmWOSDialog& d) { shown = Box(d, 1).Text(); }), 1);
  EXPECT_EQ(shown.substr(shown.size() - 4), "4411");
  EXPECT_EQ(shown.find("Gate"), std::string::npos);
  EXPECT_EQ(data->FindRightTable("Comments")->Row(2)->Field(Variant("CommentText")), stored);

  ASSERT_EQ(Confirm(screen, "Comments", 1, 2, [&](frmWOSDialog& d) { Box(d, 1).SetText("Gate code 9000"); }), 1);
  const std::string now = data->FindRightTable("Comments")->Row(2)->Field(Variant("CommentText"));
  EXPECT_NE(now, stored);
  EXPECT_TRUE(cipher.IsEncrypted(now, kKey));
  EXPECT_EQ(cipher.DecryptMasked(now, kKey).substr(10), "9000");
}

TEST_F(WOSDialogCaptureTest, APickGivesItsCodeAndDescriptionByTheFieldsColumnOrder) {
  auto md = data->MasterData();
  auto picks = md->AddTable("Picks", "Code,Desc");
  picks->AddRow(Variant("CP01,Completed"));
  struct Case {
    bool keyLast;
    const char* shown;
  };
  for (const auto& c : std::vector<Case>{{false, "CP01 - Completed"}, {true, "Completed - CP01"}}) {
    auto screen = Screen(std::string("CommentsAdd") + c.shown,
                         {{"CommentText", 0, "CommentText"},
                          {"KindList", 1, "CommentType",
                           c.keyLast ? std::vector<std::string>{"Desc", "Code"} : std::vector<std::string>{"Code", "Desc"},
                           c.keyLast, {"CommentType", "CommentText"}}});
    std::string text;
    ASSERT_EQ(Confirm(screen, "Comments", 0, 0, [&](frmWOSDialog& d) { text = d.cmbComboBox()(1).Text(); }), 1);
    EXPECT_EQ(text, c.shown);
    EXPECT_EQ(Last("Comments", "CommentType") + "|" + Last("Comments", "CommentText"), "CP01|Completed") << c.shown;
    data->GetWorkingTable("Comments")->RemoveRow(data->FindRightTable("Comments")->Count());
  }
  // Names occur once, with the value given last.
  WOSNameValues values;
  WOSDialogHelper::AddNameValue(values, "A", "1");
  WOSDialogHelper::AddNameValue(values, "B", "2");
  WOSDialogHelper::AddNameValue(values, "a", "3");
  EXPECT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].Name + values[0].Value + values[1].Name + values[1].Value, "B2a3");
}

TEST_F(WOSDialogCaptureTest, EachMultiSelectPickIsARowAndADuplicateStopsTheRest) {
  auto md = data->MasterData();
  auto picks = md->AddTable("Picks", "Code,Desc");
  for (const char* row : {"AAA,First", "GEN,Second", "XYZ,Third"}) picks->AddRow(Variant(row));
  auto screen = Screen("CommentsAdd", {{"FaultList", 6, "CommentType", {"Code", "Desc"}, false, {"CommentType", "CommentText"}}},
                       "CommentType");
  const int32_t before = data->FindRightTable("Comments")->Count();
  EXPECT_EQ(Confirm(screen, "Comments", 0, 0,
                    [&](frmWOSDialog& d) {
                      for (int i = 0; i < 3; ++i) d.lstListBox()(1).SetSelected(i, true);
                    }),
            2);  // refused: the dialog stayed open and was cancelled
  EXPECT_EQ(error, "Duplicate Record");
  auto comments = data->FindRightTable("Comments");
  ASSERT_EQ(comments->Count(), before + 1);
  EXPECT_EQ(Last("Comments", "CommentType") + "|" + Last("Comments", "CommentText"), "AAA|First");
}

TEST_F(WOSDialogCaptureTest, AnEventTimeStoresTheDurationFromTheTimeBefore) {
  struct Case {
    const char* screen;
    const char* picker;
    const char* start;  // the column of "WO" the duration runs from
    const char* from;
    const char* to;
    const char* duration;
    bool editable;
    const char* stored;  // "" when none is stored
  };
  const std::vector<Case> cases = {
      {"EventTimes", "ActSTDateTime", "ActENDateTime", "2025-03-18 10:00:00", "2025-03-18 10:25:00", "ActTravelDuration", false, "25"},
      {"NDXOEventTimes", "ActSTDateTime", "ActENDateTime", "2025-03-18 10:00:00", "2025-03-18 10:25:00", "ActTravelDuration", false, ""},
      {"NDXOEventTimes", "ActSTDateTime", "ActENDateTime", "2025-03-18 10:30:00", "2025-03-18 10:25:00", "ActTravelDuration", true, "-5"},
      {"EventTimes", "ActCPDateTime", "ActSTDateTime", "2025-03-18 10:25:59", "2025-03-18 10:26:00", "ActJobDuration", false, "0"},
      {"EventTimes", "ActWUDateTime", "ActCPDateTime", "2025-03-18 11:00:00", "2025-03-18 11:10:00", "ActWrapUpDuration", false, ""},
      {"EventTimes", "ActWUDateTime", "ActCPDateTime", "2025-03-18 11:00:00", "2025-03-18 11:10:00", "ActWrapUpDuration", true, "10"}};
  for (const auto& c : cases) {
    auto wo = data->GetTable("WO");
    wo->Row(1)->SetField(Variant(c.start), c.from);
    wo->Row(1)->SetField(Variant(c.duration), "");
    screens = WOSScreenList{};
    auto named = Screen(c.screen, {{c.picker, 4, c.picker}, {c.duration, 0, c.duration}});
    named->fields()->item(Variant(c.duration))->SetEditable(c.editable);
    ASSERT_EQ(Confirm(named, "WO", 1, 1, [&](frmWOSDialog& d) { d.dtpDateTime(1).SetValue(Variant(CDate(Variant(c.to)))); }), 1);
    EXPECT_EQ(data->GetTable("WO")->Row(1)->Field(Variant(c.duration)), c.stored) << c.screen << " " << c.picker;
    EXPECT_EQ(data->GetTable("WO")->Row(1)->Field(Variant(c.picker)), c.to);
  }
}

// A card payment is one whose type has the card category "4", whatever the type's own code: its
// number is stored enciphered under the unit's key, any other payment's number as typed.
TEST_F(WOSDialogCaptureTest, ACardNumberIsEncipheredByThePaymentTypesCategoryNotItsCode) {
  const QorEncryption cipher;
  data->GetWorkingTable("Payments")->SetAutoCreate(true);  // the order's payments have no "PaymentIDNumber"
  auto types = data->MasterData()->Table(Variant("PaymentType"));
  types->AddRow(Variant("7,Debit card,4"));
  struct Case {
    const char* code;
    const char* category;  // given to the type's master row first
    bool enciphered;
  };
  const std::vector<Case> cases = {{"7", "4", true}, {"4", "4", true}, {"4", "2", false}, {"2", "2", false}};
  auto screen = PaymentScreen();
  for (const Case& c : cases) {
    types->Find("PaymentType", c.code)->Row(1)->SetField(Variant("PaymentCategory"), c.category);
    ASSERT_EQ(Confirm(screen, "Payments", 0, 0,
                      [&](frmWOSDialog& d) {
                        PickCode(d.cmbComboBox()(1), c.code);
                        Box(d, 1).SetText("4111111111111111");
                      }),
              1);
    const std::string stored = Last("Payments", "PaymentIDNumber");
    EXPECT_EQ(Last("Payments", "PaymentType"), c.code);
    EXPECT_EQ(cipher.IsEncrypted(stored, kKey), c.enciphered) << c.code << "/" << c.category;
    EXPECT_EQ(c.enciphered ? cipher.DecryptMasked(stored, kKey).substr(12) : stored,
              c.enciphered ? "1111" : "4111111111111111") << c.code << "/" << c.category;
  }
}

// A business unit without its "EncryptKey" row: nothing that would be enciphered is stored,
// and the dialog says so from the start, naming the fields; with the key there is no notice.
TEST_F(WOSDialogCaptureTest, WithoutTheUnitsKeyNoEncipheredValueIsStoredAndTheDialogSaysWhy) {
  const std::string none = " not stored: no encryption key";
  struct Case {
    const char* table;
    const char* pick;  // a payment type's code; "" on the comment screen
    std::string key;
    std::string notice;
    bool keptAsTyped;  // false: an empty value, or a cipher text under the key
  };
  const std::vector<Case> cases = {{"Comments", "", "", "CommentText" + none, false},
                                   {"Comments", "", kKey, "", false},
                                   {"Payments", "4", "", "PaymentIDNumber" + none, false},
                                   {"Payments", "1", "", "", true},
                                   {"Payments", "4", kKey, "", false}};
  const QorEncryption cipher;
  data->GetWorkingTable("Payments")->SetAutoCreate(true);
  for (const Case& c : cases) {
    const bool payment = std::string(c.table) == "Payments";
    screens = WOSScreenList{};
    auto screen = payment ? PaymentScreen(c.key)
                          : Screen("CommentsAdd", {{"CommentText", 0, "CommentText", {}, false, {}, true}}, "", c.key);
    const std::string typed = payment ? "4111111111111111" : "Gate code 4411";
    std::string notice, afterCash;
    ASSERT_EQ(Confirm(screen, c.table, 0, 0,
                      [&](frmWOSDialog& d) {
                        if (payment) {
                          // The notice follows the type: a card's number is enciphered, a cash one's not.
                          PickCode(d.cmbComboBox()(1), "4");
                          PickCode(d.cmbComboBox()(1), "1");
                          afterCash = d.lblErr().Caption();
                          PickCode(d.cmbComboBox()(1), c.pick);
                        }
                        notice = d.lblErr().Visible() ? d.lblErr().Caption() : "";
                        Box(d, 1).SetText(typed);
                        if (c.key.empty() && !c.notice.empty())
                          forms::Render(d).WriteToPng(std::string(QOR_OUTPUT) + "/closeout-nokey-" + c.table + ".png");
                      }),
              1)
        << c.table << " " << c.pick << " [" << c.key << "]";
    const std::string column = payment ? "PaymentIDNumber" : "CommentText";
    const std::string stored = Last(c.table, column);
    EXPECT_EQ(notice, c.notice) << c.table << " " << c.pick << " [" << c.key << "]";
    EXPECT_EQ(afterCash, "") << c.table << " " << c.pick << " [" << c.key << "]";
    if (c.keptAsTyped)
      EXPECT_EQ(stored, typed);
    else if (c.key.empty())
      EXPECT_EQ(stored, "") << c.table << " " << c.pick;
    else
      EXPECT_TRUE(cipher.IsEncrypted(stored, c.key)) << c.table << " " << c.pick;
  }
  // A value the order brought that does not decipher under the key (masked, it is longer than the
  // field) and is left alone stays as it came, with or without a key; typed over, it is replaced
  // by the new value enciphered, or by nothing without a key.
  const std::string brought = cipher.EncryptString("Gate code 4411", "the host's own key");
  for (const std::string& key : {std::string(), std::string(kKey)}) {
    for (const std::string& typed : {std::string(), std::string("Gate code 9000")}) {
      data->GetWorkingTable("Comments")->Row(2)->SetField(Variant("CommentText"), brought);
      screens = WOSScreenList{};
      auto edit = Screen("CommentsEdit", {{"CommentText", 0, "CommentText", {}, false, {}, true}}, "", key);
      std::string shown;
      ASSERT_EQ(Confirm(edit, "Comments", 1, 2,
                        [&](frmWOSDialog& d) {
                          shown = Box(d, 1).Text();
                          if (!typed.empty()) Box(d, 1).SetText(typed);
                        }),
                1);
      const std::string stored = data->FindRightTable("Comments")->Row(2)->Field(Variant("CommentText"));
      EXPECT_EQ(shown.find("Gate"), std::string::npos);
      if (typed.empty())
        EXPECT_EQ(stored, brought) << "[" << key << "]";
      else if (key.empty())
        EXPECT_EQ(stored, "");
      else
        EXPECT_EQ(cipher.DecryptMasked(stored, key).substr(10), "9000");
    }
  }
}

}  // namespace
}  // namespace qor::stavelin::test
