// Building a generated close-out screen on the real dialog controls, on order 700003 of the
// sample day: per field the control's kind, Tag, row, width, tab order, enabled state and
// value; the rows the layout gives; captions by kind; card expiry; masked values.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorEncryption/QorEncryption.h"
#include "Web/ControlKit/tests/TranslateTesting.h"
#include "Web/Stavelin/CloseOutConfig/WOSFieldList.h"
#include "Web/Stavelin/CloseOutConfig/WOSRuleList.h"
#include "Web/Stavelin/CloseOutConfig/WOSScreenList.h"
#include "Web/Stavelin/CloseOutConfig/tests/ConfigTesting.h"
#include "Web/Stavelin/CloseOutWindows/WOSDialogHelper.h"
#include "Web/Stavelin/CloseOutWindows/frmWOSDialog.h"

namespace qor::stavelin::test {
namespace {

// One field of a test screen in short form. The length serves as both length and maximum length,
// and an empty master names no master table.
struct FieldSpec {
  const char* name;
  int32_t category;
  int32_t length;
  const char* column;
  bool editable;
  const char* master = "";
};

// Each test describes a screen with FieldSpec entries, lets the helper build it on a dialog that
// is never opened, and compares the controls and labels read back as text. The one helper serves
// all builds of a test, so what it keeps from one build could show in the next.
class WOSDialogBuildTest : public ConfigTest {
 protected:
  WOSDialogBuildTest() {
    EXPECT_TRUE(Close("700003", "CP"));
    data = config->data();
    // These are the phrases the caption and status tests expect; a code missing here has no
    // translation, which the XO case below relies on.
    helper.SetTranslator(kit::test::MakeTranslate({{"WOS-NDDateTime", "Not done at"}, {"WOS-Confirmed", "Done"}}));
  }
  std::shared_ptr<WOSScreen> Screen(const std::string& name, int32_t type, const std::vector<FieldSpec>& specs,
                                    const std::string& key = "") {
    auto fields = std::make_shared<WOSFieldList>();
    fields->SetEncryptKey(key);
    for (const auto& s : specs) {
      WOSField f;
      f.SetName(s.name);
      f.SetLabel(std::string(s.name) + ":");
      f.SetCategory(s.category);
      f.SetLength(s.length);
      f.SetMaxLength(s.length);
      f.SetDBField(s.column);
      f.SetEditable(s.editable);
      f.SetMasterTable(s.master);
      // Every field gets the same display columns, so a list on the CommentType master shows
      // entries such as "GEN - General note", with CommentType as the key.
      f.SetDisplayFields(std::vector<std::string>{"CommentType", "CommentDesc"});
      f.SetKeyField("CommentType");
      fields->NewField(f);
    }
    return screens.Add(name, name, false, fields, nullptr, 1, type, 0, false, "");
  }
  // Every generated control as "kind tag top width tab enabled value", in tab order.
  std::vector<std::string> Controls() {
    // The tab index is kept as a number beside the text so that sorting puts 10 after 9, which
    // sorting the text alone would not do.
    std::vector<std::pair<int, std::string>> rows;
    auto add = [&](const char* kind, forms::Control& c, const std::string& value) {
      rows.push_back({c.TabIndex(), std::string(kind) + " " + c.Tag() + " " + std::to_string(int(c.Top())) + " " +
                                        std::to_string(int(c.Width())) + " " + std::to_string(c.TabIndex()) + " " +
                                        (c.Enabled() ? "on" : "off") + " " + value});
    };
    // Generated controls are read from index 1 up to the first index that does not exist, so a gap
    // in the numbering would hide the controls behind it.
    for (int i = 1; dialog.txtText().Exists(i); ++i) add("text", dialog.txtText()(i), dialog.txtText()(i).Text());
    for (int i = 1; dialog.cmbComboBox().Exists(i); ++i) add("combo", dialog.cmbComboBox()(i), dialog.cmbComboBox()(i).Text());
    for (int i = 1; dialog.lstListBox().Exists(i); ++i)
      add("list", dialog.lstListBox()(i), std::to_string(dialog.lstListBox()(i).ListCount()));
    // A date picker is reported by its format instead of its time, and a list box above by its
    // number of entries.
    for (int i = 1; dialog.dtpDateTime.Exists(i); ++i) add("date", dialog.dtpDateTime(i), dialog.dtpDateTime(i).CustomFormat());
    // This check box is a single control of the dialog, not one of a numbered array, so its
    // visibility decides whether it counts.
    if (dialog.chkReturnReason.Visible()) add("check", dialog.chkReturnReason, "");
    std::sort(rows.begin(), rows.end());
    std::vector<std::string> out;
    for (auto& r : rows) out.push_back(r.second);
    return out;
  }
  // Labels come in index order as "tag caption top width", with top and width cut to whole
  // numbers.
  std::vector<std::string> Labels() {
    std::vector<std::string> out;
    for (int i = 1; dialog.lblLabel.Exists(i); ++i)
      out.push_back(dialog.lblLabel(i).Tag() + " " + dialog.lblLabel(i).Caption() + " " +
                    std::to_string(int(dialog.lblLabel(i).Top())) + " " + std::to_string(int(dialog.lblLabel(i).Width())));
    return out;
  }

  WOSScreenList screens;
  WOSRuleList rules;
  frmWOSDialog dialog;
  WOSDialogHelper helper{context};
};

// Categories 0, 1, 4 and 6 give a text box, a combo box, a date picker and a list box. The field
// named Error gets neither a control nor a label, and the rows close up as if it were not there.
TEST_F(WOSDialogBuildTest, EachFieldGetsTheControlOfItsCategoryInItsRow) {
  // 8-point captions: W(n) is n * 120 twips.
  auto screen = Screen("CommentsEdit", 3,
                       {{"CommentText", 0, 250, "CommentText", true},
                        {"Error", 0, 10, "SMSError", true},
                        {"CommentType", 0, 10, "CommentType", false},
                        {"FaultList", 6, 10, "CommentType", true, "CommentType"},
                        {"CommentTypeChoiceList", 1, 80, "CommentType", true, "CommentType"},
                        {"Entered", 4, 16, "Nothing", true}});
  kit::RegionalFormats regional;
  regional.DateFormat = "MM/dd/yyyy";
  regional.TimeFormat = "hh:mm AM/PM";
  context->SetRegional(regional);
  // The two numbers after the data are the mode, where 0 adds, and the row of the table.
  const auto layout = helper.BuildControls(dialog, screen, "Comments", *data, 1, 1, nullptr, nullptr, 0, "CP");
  // Widths follow the 120 twips per character: 10 characters give 1200 and 16 give 1920, while the
  // 250 of CommentText would give 30000 and stop at 3600.
  EXPECT_EQ(Controls(), (std::vector<std::string>{
                            "text CommentText 300 3600 0 on Dog in the yard",
                            "text CommentType 950 1200 1 off GEN",
                            "list FaultList 1300 2160 2 on 3",  // W(18): "GEN - General note"
                            "combo CommentTypeChoiceList 2200 2160 3 on GEN - General note",
                            "date Entered 2550 1920 4 on MM/dd/yyyy hh:mm tt"}));
  EXPECT_EQ(dialog.txtText()(2).MaxLength(), 3);  // the stored value fits a box that cannot be edited
  EXPECT_EQ(helper.CommentMaxLength(), 250);
  EXPECT_EQ(dialog.txtText()(1).Height(), 600);
  // Captions as wide as the widest so far; rows of 650, 350, 900, 350 and 350.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"CommentText CommentText: 300 1640", "CommentType CommentType: 950 1640",
                                                "FaultList FaultList: 1300 1640",
                                                "CommentTypeChoiceList CommentTypeChoiceList: 2200 2840",
                                                "Entered Entered: 2550 2840"}));
  // The layout returned says where a next row would go: the start at 300 plus rows of 2600 in all,
  // with tab index 5 following the used 0 to 4.
  EXPECT_DOUBLE_EQ(layout.top, 2900);
  EXPECT_EQ(layout.tabIndex, 5);
  EXPECT_DOUBLE_EQ(layout.labelWidth, 2840);
  // A 24-hour time format makes the picker's hours 24-hour too.
  regional.DateFormat = "dd.MM.yyyy";
  regional.TimeFormat = "hh:mm";
  context->SetRegional(regional);
  // A second dialog is needed because the first already holds the controls generated from index 1.
  frmWOSDialog again;
  helper.BuildControls(again, screen, "Comments", *data, 1, 1, nullptr, nullptr, 0, "CP");
  EXPECT_EQ(again.dtpDateTime(1).CustomFormat(), "dd.MM.yyyy HH:mm");
}

// The screen itself has no fields; the single field is passed to BuildControls separately. The
// test never marks it editable, yet its box must be enabled.
TEST_F(WOSDialogBuildTest, AOneFieldScreenShowsItsFieldEnabledWithTheKindsCaption) {
  struct Case {
    const char* kind;
    const char* caption;
  };
  // CP keeps the field's own label, ND takes the fixture's translation, and XO, which has none,
  // shows the plain XODateTime.
  for (const auto& c : std::vector<Case>{{"CP", "ActCPDateTime:"}, {"ND", "Not done at"}, {"XO", "XODateTime"}}) {
    frmWOSDialog d;
    auto screen = Screen(std::string("Info") + c.kind, 1, {});
    auto cargo = std::make_shared<WOSField>();
    cargo->SetName("ActCPDateTime");
    cargo->SetLabel("ActCPDateTime:");
    cargo->SetLength(20);
    cargo->SetDBField("ActCPDateTime");
    helper.BuildControls(d, screen, "WO", *data, 1, 1, nullptr, cargo, 0, c.kind);
    ASSERT_TRUE(d.txtText().Exists(1));
    EXPECT_TRUE(d.txtText()(1).Enabled()) << c.kind;
    EXPECT_EQ(d.lblLabel(1).Caption(), c.caption);
  }
}

TEST_F(WOSDialogBuildTest, ARulesParameterIsEveryListsValueAndCardExpiryFillsTwoLists) {
  struct Case {
    const char* param;
    const char* month;
    const char* year;
  };
  // "2027-03" picks month and year. "2027-3" is not in the year and two-digit month form, so both
  // lists stay on their first entries, 1 and 2025. In "2041-12" the month is found but the year
  // lies beyond the list, which leaves the year empty.
  for (const auto& c : std::vector<Case>{{"2027-03", "3", "2027"}, {"2027-3", "1", "2025"}, {"2041-12", "12", ""}}) {
    frmWOSDialog d;
    WOSRuleList chain;
    auto rule = chain.Add("R", "1", true, "T", c.param, 1, nullptr, 6, nullptr);
    auto screen = Screen(std::string("PaymentAdd") + c.param, 3, {{"PaymentCardExpiration", 1, 7, "CardExpiry", true}});
    // Mode 0 with row 0 adds a record, so no stored expiry competes with the rule's parameter.
    helper.BuildControls(d, screen, "Payments", *data, 0, 0, rule.get(), nullptr, 0, "CP");
    ASSERT_TRUE(d.cmbComboBox().Exists(2));
    EXPECT_EQ(d.cmbComboBox()(1).Text(), c.month) << c.param;
    EXPECT_EQ(d.cmbComboBox()(2).Text(), c.year) << c.param;
    // The year list holds ten years, and List counts from 0, so entry 9 is the last of them.
    EXPECT_EQ(d.cmbComboBox()(2).List(0) + "-" + d.cmbComboBox()(2).List(9), "2025-2034");
    // Both lists carry the tag of the one field they were made from.
    EXPECT_EQ(d.cmbComboBox()(1).Tag() + d.cmbComboBox()(2).Tag(), "PaymentCardExpirationPaymentCardExpiration");
    EXPECT_EQ(int(d.cmbComboBox()(1).Width()) * 10 + int(d.cmbComboBox()(2).Width()), 7000);
  }
}

TEST_F(WOSDialogBuildTest, EnciphedValuesShowMaskedAndKeepTheirCipherTextForOneBuild) {
  const QorEncryption cipher;
  const std::string key = "k7-PVN-2025-card";
  const std::string stored = cipher.EncryptString("4111111111111111", key);
  data->FindRightTable("Comments")->Row(1)->SetField(Variant("CommentText"), stored);
  // Row 2 holds plain text in a field marked as enciphered, to show that such a value is masked
  // too.
  data->FindRightTable("Comments")->Row(2)->SetField(Variant("CommentText"), "12345678");
  struct Case {
    int32_t row;
    std::string cipherText;
    const char* shown;
  };
  // All but the last four characters are masked: 16 digits show twelve X and 1111, and 8 show four
  // X and 5678. The helper keeps the stored value under the field's name, even when it was plain.
  for (const auto& c : std::vector<Case>{{1, stored, "XXXXXXXXXXXX1111"}, {2, "12345678", "XXXX5678"}}) {
    frmWOSDialog d;
    auto screen = Screen("CommentsEdit" + std::to_string(c.row), 3, {{"CommentText", 0, 40, "CommentText", true}}, key);
    (*screen->fields()->begin())->SetEncrypt(true);
    helper.BuildControls(d, screen, "Comments", *data, 1, c.row, nullptr, nullptr, 0, "CP");
    EXPECT_EQ(d.txtText()(1).Text(), c.shown);
    EXPECT_EQ(helper.CipherTexts(), (std::map<std::string, std::string>{{"CommentText", c.cipherText}}));
  }
  frmWOSDialog d;
  // The same helper now builds a screen without an enciphered field. Both earlier builds used the
  // same field name, so this is the build that proves the kept texts are dropped and not merely
  // overwritten.
  helper.BuildControls(d, Screen("Plain", 3, {{"CommentText", 0, 40, "CommentText", true}}), "Comments", *data, 1, 1,
                       nullptr, nullptr, 0, "CP");
  EXPECT_TRUE(helper.CipherTexts().empty());
}

TEST_F(WOSDialogBuildTest, AConfirmedEquipmentRowGetsTheStatusListAndItsSerialStaysFixed) {
  // Row 2 is the modem: kept ("#"), no action, a serial required.
  auto screen = Screen("EquipmentEdit", 3, {{"EquipmentID", 0, 20, "EquipmentID", true}});
  helper.BuildControls(dialog, screen, "Equipment", *data, 1, 2, nullptr, nullptr, 0, "CP");
  // The screen asks for an editable serial, but the box comes out disabled. The Status list is in
  // no FieldSpec: the helper adds it one row of 350 below, at 650, with nothing picked, hence the
  // empty value at the end of its text.
  EXPECT_EQ(Controls(), (std::vector<std::string>{"text EquipmentID 300 2400 0 off MDM-51230", "combo Status 650 1500 1 on "}));
  ASSERT_EQ(dialog.cmbComboBox()(1).ListCount(), 2);
  // List counts from 0, so this is the second of the two entries, worded by the fixture's
  // translation of WOS-Confirmed.
  EXPECT_EQ(dialog.cmbComboBox()(1).List(1), "Done");
  // Status is a short caption, but its label keeps the 1640 already reached by "EquipmentID:".
  EXPECT_EQ(Labels().back(), "Status Status 650 1640");
}

}  // namespace
}  // namespace qor::stavelin::test
