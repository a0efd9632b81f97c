/*
 * Exercises quota areas and quota groups through the editor's model, weekly definition and pattern
 * tabs, checking the rows written and the deletions refused. The constructor stores a chain in
 * which a business unit names a pattern, the pattern names weekly definitions and a weekly
 * definition names a model. Tests open a tab with OpenAt, edit or choose, click, and compare the
 * prompts since Mark and the table rows with what they expect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Forms/FormConstants.h"
#include "Web/Marrowby/DefinitionsChanges/tests/AreaChangesTesting.h"

namespace qor::marrowby::test {
namespace {

// Quota areas (proportion and priority per code) and quota groups (proportion only), with a
// weekly definition a pattern applies and a pattern a business unit is assigned.
class QuotaChangesTest : public AreaChangesFixture {
 protected:
  // PQ1's items are WQ10 and WQ1, split at the bar; B1 uses PQ1, while nothing uses PQ2, the one
  // pattern that can go.
  QuotaChangesTest() {
    AddTable(*doc, "QuotaArea", "Code,Desc", {"A,Alpha", "B,Beta"});
    AddTable(*doc, "QuotaAreaModel", "Code,Desc,Redistribute,Rebalance", {"QM1,Model,1|3,2"});
    AddTable(*doc, "QAMList", "Model,Code,Proportion,Priority", {"QM1,B,1,1", "QM1,A,3,2"});
    AddTable(*doc, "QuotaRedistribute", "Code,Desc", {"1,Even", "2,Odd", "3,Third"});
    AddTable(*doc, "QuotaRebalance", "Code,Desc", {"1,Never", "2,Daily"});
    AddTable(*doc, "WeeklyQuotaArea", kWeek, {"WQ1,Week,,QM1,,,,,", "WQ10,Other,,,,,,,"});
    AddTable(*doc, "QuotaAreaPattern", "Code,Desc,Weekly", {"PQ1,Rota,WQ10|WQ1", "PQ2,Spare,WQ10"});
    AddTable(*doc, "BUQuotaArea", "UID,EffectiveDate,Pattern", {"B1,2025-01-01,PQ1"});
    AddTable(*doc, "BUQuotaAreaException", "BUID,QuotaArea,Model", {});
    AddTable(*doc, "QuotaGroup", "Code,Desc", {"@,Other", "QI,Installs"});
    AddTable(*doc, "QuotaGroupModel", "Code,Desc,Redistribute,Rebalance", {"QG1,Other only,,", "QG2,Mixed,,"});
    AddTable(*doc, "QGMList", "Model,Code,Proportion", {"QG1,@,0", "QG2,@,0", "QG2,QI,5"});
    AddTable(*doc, "WeeklyQuotaGroup", kWeek, {});
    AddTable(*doc, "QuotaGroupPattern", "Code,Desc,Weekly", {});
    AddTable(*doc, "BUQuotaGroup", "UID,EffectiveDate,Pattern", {});
    AddTable(*doc, "BUQuotaGroupException", "BUID,QuotaGroup,Model", {});
    Reload();
  }
  // Applies the shown model of the models tab as edited.
  std::vector<std::string> ApplyModel() {
    editor->m_Edited = true;
    Mark();
    editor->cmdApply_Click(1);
    return Since();
  }
};

TEST_F(QuotaChangesTest, ModelRowsCarryProportionsAndPriorities) {
  FrmDefinitions& e = OpenAt(BUSchedQuota, 1);
  Choose(1, "QM1");
  ASSERT_EQ(areas.ModelCodes.size(), 2u);
  // QAMList stores B before A, but the codes are shown sorted, so index 0 is A. Its "007" is
  // written as 7 while priority 2 stays.
  e.quotaCodes.txtProportion(0).SetText("007");
  EXPECT_EQ(ApplyModel(), (std::vector<std::string>{"Record has been saved"}));
  EXPECT_EQ(Rows("QuotaAreaModel"), (std::vector<std::string>{"QM1,Model,1|3,2"}));
  EXPECT_EQ(Rows("QAMList"), (std::vector<std::string>{"QM1,A,7,2", "QM1,B,1,1"}));
  // B's unchanged row is pending too: applying a model rewrites its whole list.
  EXPECT_EQ(Pending("QAMList"), (std::vector<std::string>{"QM1,A,7,2", "QM1,B,1,1"}));
}

TEST_F(QuotaChangesTest, ALoneOtherCodeWithoutShareGetsOne) {
  OpenAt(BUSchedQuotaGroup, 1);
  Choose(1, "QG1");
  // The warning does not stop the apply: the share of 0 becomes 20 and the model is saved.
  EXPECT_EQ(ApplyModel(), (std::vector<std::string>{"Model can not have the only code '@' with Proportion =0 ",
                                                    "Record has been saved"}));
  EXPECT_EQ(Rows("QGMList").back(), "QG1,@,20");
  // "@" beside another code keeps its share of nothing.
  Choose(1, "QG2");
  EXPECT_EQ(ApplyModel(), (std::vector<std::string>{"Record has been saved"}));
  // An apply puts the model's rows at the end, so QG1, moved behind QG2 by the first apply, stands
  // in front again after the second.
  EXPECT_EQ(Rows("QGMList"), (std::vector<std::string>{"QG1,@,20", "QG2,@,0", "QG2,QI,5"}));
}

TEST_F(QuotaChangesTest, AWeeklyDefinitionTakesEachDaysModel) {
  FrmDefinitions& e = OpenAt(BUSchedQuota, 2);
  e.cmdNew_Click(2);
  e.quotaWeek.txtBoxes(1).SetText("WQ5");
  e.quotaWeek.txtBoxes(2).SetText("Five");
  // Day boxes count from Sunday as 1, so box 2 is Monday and its model lands in the fourth field
  // of the row.
  forms::ComboBox& monday = e.quotaWeek.cboDays(2);
  for (int i = 0; i < monday.ListCount(); ++i)
    if (monday.List(i) == "QM1") monday.SetListIndex(i);
  forms::Driver::QueueMsgBox(forms::vbYes);
  Mark();
  e.cmdApply_Click(2);
  EXPECT_EQ(Since(), (std::vector<std::string>{"WQ5  does not exist. Would you like to create it?",
                                               "Record has been saved"}));
  EXPECT_EQ(Rows("WeeklyQuotaArea").back(), "WQ5,Five,,QM1,,,,,");
  EXPECT_EQ(Entries(e.lstTableData(2)).back(), "WQ5");
}

TEST_F(QuotaChangesTest, WeeklyDefinitionsAndPatternsInUseAreNotDeleted) {
  struct Case {
    int tab;
    std::string code, question, refusal;  // refusal "" when deleted
  };
  // WQ10 is in both patterns, yet its refusal names the table once. PQ2 can go because BUQuotaArea
  // names PQ1 alone.
  const std::vector<Case> cases = {
      {2, "WQ1", "WQ1", "QuotaAreaPattern"},  // one of PQ1's items
      {3, "PQ1", "PQ1", "BUQuotaArea"},
      {2, "WQ10", "WQ10", "QuotaAreaPattern"},
      {3, "PQ2", "PQ2", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::string table = c.tab == 2 ? "WeeklyQuotaArea" : "QuotaAreaPattern";
    const auto before = Rows(table);
    const auto shown = DeleteFrom(BUSchedQuota, c.tab, c.code);
    // The question comes before the refusal, so refused deletions show two prompts as well.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "You are about to delete " + c.question + ". \r\n\r\nProceed?");
    if (!c.refusal.empty()) {
      EXPECT_EQ(shown[1], "Can't delete  " + c.code + " .\r\nUsed By\r\n" + c.refusal);
      EXPECT_EQ(Rows(table), before);
    } else {
      EXPECT_EQ(shown[1], "Record has been deleted");
      EXPECT_EQ(Rows(table).size(), before.size() - 1);
    }
  }
}

}  // namespace
}  // namespace qor::marrowby::test
