// The list fillers of the generated close-out screens, on order 700003 of the sample day (job
// type INS, class RES; services VID, HSD, VOI; today 18 March 2025) with master
// tables of the tests' own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/ListBox.h"
#include "Web/Stavelin/CloseOutConfig/WOSField.h"
#include "Web/Stavelin/CloseOutConfig/WOSScreen.h"
#include "Web/Stavelin/CloseOutConfig/tests/ConfigTesting.h"
#include "Web/Stavelin/CloseOutWindows/WOSDialogHelper.h"

namespace qor::stavelin::test {
namespace {

// Checks the entries, their order, the preselection and the width that the dialog helper gives a
// list. Master puts a small table into the close-out's master data, Field describes a list over
// it, and Fill runs the helper on a new combo box and turns the result into one string. Fill also
// keeps the list's width and enabled state for later checks. The helper lives for the whole test,
// so code positions, the current screen and the font size carry over from one fill to the next.
class WOSDialogListsTest : public ConfigTest {
 protected:
  WOSDialogListsTest() {
    // An ASSERT cannot stand in a constructor because it returns, so a failed close is reported
    // here and the test body still runs.
    EXPECT_TRUE(Close("700003", "CP"));
    data = config->data();
  }
  // A master table of the close-out's master data, replacing one of the name.
  void Master(const std::string& name, const std::string& head, const std::vector<std::string>& rows) {
    auto md = data->MasterData();
    if (md->Exists(name)) md->RemoveTable(Variant(name));
    auto t = md->AddTable(name, head);
    // Cells follow the order of head and are split at commas; trailing commas give blank cells, so
    // "U1,Extra,,,," fills six columns.
    for (const auto& r : rows) t->AddRow(Variant(r));
  }
  static std::shared_ptr<WOSField> Field(const std::string& name, const std::string& table,
                                         std::vector<std::string> display, const std::string& key,
                                         const std::string& where = "", bool required = false) {
    auto f = std::make_shared<WOSField>();
    f->SetName(name);
    f->SetMasterTable(table);
    f->SetDisplayFields(std::move(display));
    f->SetKeyField(key);
    f->SetWhereClause(where);
    f->SetRequired(required);
    return f;
  }
  // The entries, the selected one marked with "*".
  template <class L>
  static std::string Entries(L& list) {
    std::string out;
    // A selected blank entry shows as a lone "*", and a list without a selection has no star at
    // all.
    for (int i = 0; i < list.ListCount(); ++i) out += (i ? "|" : "") + std::string(i == list.ListIndex() ? "*" : "") + list.List(i);
    return out;
  }
  std::string Fill(WOSField& field, const std::string& value, const std::string& second = "", bool filter = false) {
    forms::ComboBox list(form, "cmbComboBox");
    helper.FillListFromMaster(*data, list, field, value, second, filter);
    // The combo box ends with this call, so its width and state are copied for the caller first.
    width = list.Width();
    enabled = list.Enabled();
    return Entries(list);
  }
  std::shared_ptr<WOSScreen> ScreenOf(int32_t category) const {
    for (const auto& s : config->ScreenList())
      if (s->Category() == category) return s;
    return nullptr;
  }

  forms::Form form{"frmWOSDialog"};
  WOSDialogHelper helper{context};
  double width = 0;
  bool enabled = true;
};

TEST_F(WOSDialogListsTest, EntriesShowTheDisplayColumnsAndPreselectByTheKeyColumn) {
  Master("Campaign", "Code,Desc,Kind", {"B,Beta ,x", "A, Alpha,y", "C,Gamma,x"});
  struct Case {
    std::vector<std::string> display;
    const char* where;
    bool required;
    const char* value;
    const char* entries;
    int32_t position;
    const char* code;  // of the entry "B - Beta" or "Beta - B"
  };
  // Entries come out sorted and trimmed, whatever the table's order. "Kind:x" keeps B and C, while
  // "Kind" without a value filters nothing. An unknown value such as Z selects the first entry of
  // a required list; a list that is not required starts with a blank entry, which Z selects
  // instead.
  const std::vector<Case> cases = {
      {{"Code", "Desc"}, "", true, "B", "A - Alpha|*B - Beta|C - Gamma", 0, "B"},
      {{"Desc", "Code"}, "", true, "B", "Alpha - A|*Beta - B|Gamma - C", 1, "B"},
      {{"Code", "Desc"}, "Kind:x", true, "Z", "*B - Beta|C - Gamma", 0, "B"},
      {{"Code", "Desc"}, "Kind", true, "C", "A - Alpha|B - Beta|*C - Gamma", 0, "B"},
      {{"Code", "Desc"}, "", false, "Z", "*|A - Alpha|B - Beta|C - Gamma", 0, "B"},
      {{"Code", "Desc"}, "", false, "A", "|*A - Alpha|B - Beta|C - Gamma", 0, "B"}};
  for (const auto& c : cases) {
    // The key is written "CODE" against the column "Code", so names must match without regard to
    // case, both for the preselection and for the recorded position.
    auto f = Field("CampaignList", "Campaign", c.display, "CODE", c.where, c.required);
    EXPECT_EQ(Fill(*f, c.value), c.entries) << c.entries;
    EXPECT_EQ(helper.PickCodeIndex().at("CampaignList"), c.position);
    EXPECT_EQ(helper.GetPickCode(c.position ? "Beta - B" : "B - Beta", "CampaignList"), c.code);
  }
  // Without a record the code is the first part; a position past the parts gives none.
  EXPECT_EQ(helper.GetPickCode("X - Y", "Other"), "X");
  // The last case left position 0 for this list, so a text of one part is itself the code.
  EXPECT_EQ(helper.GetPickCode("X", "CampaignList"), "X");
  // Filling again with Desc first moves the recorded position to 1, which "Beta" alone does not
  // reach.
  EXPECT_EQ(Fill(*Field("CampaignList", "Campaign", {"Desc", "Code"}, "code", "", true), "B"), "Alpha - A|*Beta - B|Gamma - C");
  EXPECT_EQ(helper.GetPickCode("Beta", "CampaignList"), "");
}

TEST_F(WOSDialogListsTest, ReasonsFollowTheWhereClauseAndTheOrdersJobType) {
  Master("Reason", "Reason,ReasonDesc,JobStatus,JobType",
         {"R1,Moved,XO,", "R2,No access,XO,INS", "R3,Other type,XO,TRB", "R4,Not home,ND,"});
  auto f = Field("ReasonList", "Reason", {"Reason", "ReasonDesc"}, "Reason", "JobStatus:XO", true);
  // R3 falls out because its job type TRB is not the order's INS; R1 stays because a blank job
  // type fits any order.
  EXPECT_EQ(Fill(*f, "R2"), "R1 - Moved|*R2 - No access");
  f->SetWhereClause("JobStatus");
  // Without a status value the job type is not compared either, so R3 is back beside R4.
  EXPECT_EQ(Fill(*f, ""), "*R1 - Moved|R2 - No access|R3 - Other type|R4 - Not home");
}

TEST_F(WOSDialogListsTest, SomeListsStartWithoutASelection) {
  Master("TaskUpsell", "Code,Desc,ActivationDate,DeActivationDate,TaskPreReq,ServicePreReq", {"U1,Extra,,,,"});
  Master("MaterialReturnReason", "Code,Desc", {"M1,Broken", "M2,Unused"});
  struct Case {
    const char* name;
    const char* table;
    const char* value;
    const char* entries;
  };
  // The upsell list selects nothing even when the value matches an entry. The return list does
  // select a match, but an empty value does not fall back to the first entry, although the field
  // is required.
  for (const auto& c : std::vector<Case>{{"TaskUpsellList", "TaskUpsell", "U1", "U1 - Extra"},
                                        {"MaterialReturnList", "MaterialReturnReason", "", "M1 - Broken|M2 - Unused"},
                                        {"MaterialReturnList", "MaterialReturnReason", "M2", "M1 - Broken|*M2 - Unused"}})
    EXPECT_EQ(Fill(*Field(c.name, c.table, {"Code", "Desc"}, "Code", "", true), c.value), c.entries) << c.name;
}

TEST_F(WOSDialogListsTest, RatesAndUpsellsAreOfferedOnlyWhileValidAndWithTheirPrerequisites) {
  Master("Rate", "Code,Desc,Package,PricingCategory,ActivationDate,DeActivationDate",
         {"T1,Ended yesterday,P1,,,2025-03-17", "T2,Starts tomorrow,P1,,2025-03-19,", "T3,Open,P1,,,",
          "T4,Ends today,P1,,2025-03-18,2025-03-18", "T5,Other package,P2,,,", "T6,Other category,P1,BUS,,",
          "T7,Same category,P1,RES,,"});
  auto rate = Field("RateList", "Rate", {"Code", "Desc"}, "Code", "", true);
  // P1 is the package and RES the pricing category, not a code to preselect, so the first entry is
  // selected. Both dates count as valid days: T4 starts and ends on 18 March and stays. A blank
  // category (T3) fits RES.
  EXPECT_EQ(Fill(*rate, "P1", "RES", true), "*T3 - Open|T4 - Ends today|T7 - Same category");
  EXPECT_TRUE(enabled);
  Fill(*rate, "", "", false);
  EXPECT_FALSE(enabled);

  // The order's services are VID, HSD and VOI.
  Master("TaskUpsell", "Code,Desc,ActivationDate,DeActivationDate,TaskPreReq,ServicePreReq",
         {"U1,Both services,,,,VID|HSD", "U2,Missing service,,,,VID|XXX", "U3,Ended,,2025-03-01,,"});
  // Each code between the bars must be among the order's services: U2 fails on XXX alone, and U3
  // ended before today.
  EXPECT_EQ(Fill(*Field("TaskUpsellList", "TaskUpsell", {"Code", "Desc"}, "Code", "", true), ""), "U1 - Both services");

  QorWebData doc;
  auto tasks = doc.AddTable("Task", "TaskId");
  tasks->AddRow(Variant("INSTALL"));
  tasks->AddRow(Variant("CHECK"));
  struct Case {
    const char* prerequisites;
    bool present;
  };
  // An empty list of prerequisites is met; otherwise one absent code is enough to fail, as SWAP
  // does beside INSTALL.
  for (const auto& c : std::vector<Case>{{"", true}, {"INSTALL|CHECK", true}, {"INSTALL|SWAP", false}, {"SWAP", false}})
    EXPECT_EQ(WOSDialogHelper::PrerequisitesPresent(c.prerequisites, tasks.get(), "TaskId"), c.present) << c.prerequisites;
}

TEST_F(WOSDialogListsTest, ProcessingCodesKeepTheBestScoredRowOfACode) {
  Master("ProcessingCode",
         "ProcessingType,ProcessingCode,ProcessingCodeDesc,JobType,JobClass,ActivationDate,DeActivationDate,Prerequisite",
         {"T,100,Any order,,,,,", "T,100,Installations,INS,,,,", "T,200,Trouble only,TRB,,,,",
          "T,300,Score 0,,,,,", "T,300,Score 3,INS,RES,,,", "T,300,Score 2,INS,,,,", "T,400,Ended,,,,2025-03-01,",
          "T,500,Needs a code,,,,,T~999", "S,600,Other type,,,,,"});
  auto f = Field("ProcList", "ProcessingCode", {"ProcessingCode", "ProcessingCodeDesc"}, "ProcessingCode", "ProcessingType:T");
  // For code 300 the row matching type and class (3) beats type alone (2) and the general row (0),
  // though it stands between them. 200 is for another job type, 400 has ended, 500 lacks its
  // prerequisite and 600 is of type S. The list gets neither a blank entry nor a selection, even
  // with "100" as the value.
  EXPECT_EQ(Fill(*f, "100"), "100 - Installations|300 - Score 3");
  // "100 - Installations" is the longest entry: 3 + 3 + 13 = 19 characters.
  EXPECT_DOUBLE_EQ(width, helper.W(19));
}

TEST_F(WOSDialogListsTest, OutletsOfAnEquipmentScreenSkipFullOutletsButTheRowsOwn) {
  auto equipment = ScreenOf(2);
  ASSERT_TRUE(equipment);
  helper.SetCurrentScreen(equipment);
  auto f = std::make_shared<WOSField>();
  f->SetMaxOutlet(4);
  f->SetMaxEquipCount(1);  // outlet 2 holds the one equipment row that counts (the modem)
  struct Case {
    bool zero;
    const char* value;
    const char* entries;
  };
  // With a limit of one, outlet 2 is full and left out, unless it is the row's own value, which
  // must stay selectable. Without a value the first outlet is selected, 0 where it is allowed.
  for (const auto& c : std::vector<Case>{{false, "", "*1|3|4"}, {false, "2", "1|*2|3|4"}, {true, "", "*0|1|3|4"}}) {
    f->SetOutletZero(c.zero);
    forms::ListBox list(form, "lstListBox");
    helper.FillOutletList(*data, list, *f, c.value);
    EXPECT_EQ(Entries(list), c.entries) << c.value;
  }
  // A material screen offers the outlets the order uses.
  if (auto material = ScreenOf(3)) {
    helper.SetCurrentScreen(material);
    forms::ComboBox list(form, "cmbComboBox");
    helper.FillOutletList(*data, list, *f, "2");
    std::string used;
    // The expected text is built from the order's own outlets, as the field's highest outlet and
    // equipment limit do not shape this list.
    for (const auto& o : data->OutletList()) used += (used.empty() ? "" : "|") + std::string(o == "2" ? "*" : "") + o;
    EXPECT_EQ(Entries(list), used);
  }
}

TEST_F(WOSDialogListsTest, WidthsFollowTheLongestEntry) {
  Master("Campaign", "Code,Desc", {std::string(17, 'a') + "," + std::string(20, 'b')});
  auto f = Field("CampaignList", "Campaign", {"Code", "Desc"}, "Code", "", true);
  helper.SetFontPoints(8);
  Fill(*f, "");
  // 17 characters, the 3 of " - " and 20 more make 40; at 8 points and 15 twips that is 4800.
  EXPECT_DOUBLE_EQ(width, helper.W(40));
  EXPECT_DOUBLE_EQ(helper.W(40), 40 * 8 * 15);
  Master("Campaign", "Code,Desc", {});
  Fill(*f, "");
  EXPECT_DOUBLE_EQ(width, 1238);
}

TEST_F(WOSDialogListsTest, TaskReasonsOfTheEditedTaskComeBeforeTheGeneralOnes) {
  Master("TaskReason", "TaskStatus,Desc,TaskCode", {"DN,General done,", "DN,Install done,INSTALL", "OP,Open,INSTALL"});
  auto f = Field("TaskReasonList", "TaskReason", {"TaskStatus", "Desc"}, "TaskStatus", "", true);
  helper.SetEditedTaskCode("INSTALL");
  forms::ComboBox list(form, "cmbComboBox");
  // Called directly, since Fill goes through FillListFromMaster. The edited task must be set
  // beforehand.
  helper.FillStatusReasonList(*data, list, *f, "DN");
  // Plain sorting would put "General" first, so the task's own reason leads by rule. Both entries
  // have the key DN, and the later one ends up selected. OP is another status and is left out.
  EXPECT_EQ(Entries(list), "DN - Install done|*DN - General done");
}

}  // namespace
}  // namespace qor::stavelin::test
