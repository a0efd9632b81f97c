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
};

class WOSDialogCaptureTest : public ConfigTest {
 protected:
  WOSDialogCaptureTest() {
    EXPECT_TRUE(Close("700003", "CP"));
    data = config->data();
    dialog.Initialize(translator, nullptr);
  }
  std::shared_ptr<WOSScreen> Screen(const std::string& name, const std::vector<Spec>& specs, const std::string& keys = "") {
    auto fields = std::make_shared<WOSFieldList>();
    fields->SetEncryptKey(kKey);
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
        f.SetMasterTable("Picks");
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

}  // namespace
}  // namespace qor::stavelin::test
