/*
 * Checks the chain of rules that a close-out run builds: which rules appear, in what order, and
 * what each one carries. The tests run a close-out for a kind such as "CP", "XO" or "ND" and then
 * read the rule and activity lists from config. A whole chain is compared as one text from
 * Rules(), so a missing, extra or misplaced rule fails the same assertion. ExpectRing then checks
 * the links between the rules, which that text does not show. Where a test edits the master
 * tables, it does so between Prepare and Run, because the run builds the rules from them.
 */
#include <gtest/gtest.h>

#include "Web/Stavelin/CloseOutConfig/tests/ConfigTesting.h"

namespace qor::stavelin::test {
namespace {

class WOSConfigRulesTest : public ConfigTest {
 protected:
  // Every rule's links: forward a ring, backward ending at the first rule.
  void ExpectRing() {
    const WOSRuleList& rules = config->RuleList();
    // An empty list would let the loop below pass without checking anything. A failure here leaves
    // only this helper, so the calling test goes on.
    ASSERT_GT(rules.Count(), 0);
    for (int32_t i = 1; i <= rules.Count(); ++i) {
      const auto& rule = rules.item(Variant(i));
      // Positions start at 1, and i % Count + 1 wraps the last one: with 4 rules, position 3 gives
      // 4 and position 4 gives 1. A single rule must therefore link to itself. The backward links
      // do not wrap, so the first rule has no predecessor.
      EXPECT_EQ(rule->NextRule(), rules.item(Variant(i % rules.Count() + 1))) << i;
      EXPECT_EQ(rule->PreviousRule(), i == 1 ? nullptr : rules.item(Variant(i - 1))) << i;
    }
  }
};

TEST_F(WOSConfigRulesTest, TheRuleChainOfEachKind) {
  struct Case {
    const char* kind;
    const char* rules;  // RuleID/RuleSubID:order, in chain order
  };
  // The number after the colon is the rule's order, not its position: rules expanded from one
  // invocation share it, as the four CargoDataDetail rules share 1. The built-in rules count on
  // from the highest order before them. For "CP" that is 9, giving 10, 11 and 12; for "ND" it is
  // 6, giving 7 and 8.
  const Case cases[] = {
      // Candidates by order; field, comment and survey items expanded (an empty item ends the
      // field items); the built-in reason and event times after them, but not the two event times
      // the invocation named.
      {"CP",
       "CargoDataDetail/AccountID:1,CargoDataDetail/Nope:1,CargoDataDetail/3:1,CargoDataDetail/CustLastName:1,"
       "EventTimes/ActSTDateTime:3,EventTimes/ActCPDateTime:3,Payments/Payments:5,Comment/GEN:6,Comment/ZZZ:6,"
       "Survey/Q1:8,Survey/Q9:8,Equipment/Equipment:9,Reason/CompleteReasonList:10,EventTimes/ActTravelDuration:11,"
       "EventTimes/ActJobDuration:12"},
      // The equipment invocation of the job type serves completes only; a cancel takes the general one.
      {"XO",
       "Equipment/Equipment:2,Comment/GEN:6,Comment/ZZZ:6,Reason/CancelReasonList:7,EventTimes/ActCPDateTime:8"},
      {"ND", "Comment/GEN:6,Comment/ZZZ:6,Reason/NotDoneReasonList:7,EventTimes/ActCPDateTime:8"},
  };
  for (const Case& c : cases) {
    // ExpectRing reports only a position, so the trace is what names the kind in its failures.
    SCOPED_TRACE(c.kind);
    ASSERT_TRUE(Close("700003", c.kind));
    EXPECT_EQ(Rules(), c.rules);
    ExpectRing();
  }
}

TEST_F(WOSConfigRulesTest, RulesCarryTheirTitlesFieldsActivitiesAndCategories) {
  ASSERT_TRUE(Close("700003", "CP"));
  const WOSRuleList& rules = config->RuleList();
  struct Case {
    const char* id;
    const char* sub;
    bool valid;
    const char* title;
    const char* param;
    const char* activity;
    int32_t category;
    const char* cargo;  // "" none
  };
  // A rule whose item cannot be resolved stays in the chain, marked invalid and with a title that
  // says why. Dropping it instead would change the chains expected in the test above.
  const Case cases[] = {
      {"CargoDataDetail", "AccountID", true, "Account", "AccountID", "JobDetail", 1, "AccountID"},
      {"CargoDataDetail", "Nope", false, "Not a field: Nope", "Nope", "JobDetail", 1, ""},
      {"CargoDataDetail", "3", false, "Not a field: 3", "3", "JobDetail", 1, ""},  // no position
      {"EventTimes", "ActJobDuration", true, "ActJobDuration", "ActJobDuration", "EventTimes", 1, "ActJobDuration"},
      {"Payments", "Payments", true, "Payments", "TotalDue", "PaymentsList", 4, ""},
      {"Comment", "GEN", true, "Add General note", "GEN", "CommentsList", 6, ""},
      {"Comment", "ZZZ", false, "Unknown: ZZZ", "ZZZ", "CommentsList", 6, ""},
      {"Survey", "Q1", true, "Add On time", "Q1", "Survey", 13, ""},
      {"Survey", "Q9", false, "Unknown: Q9", "Q9", "Survey", 13, ""},
      {"Equipment", "Equipment", true, "Equipment", "STB", "EquipmentList", 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + "/" + c.sub);
    ASSERT_TRUE(rules.Exists(Variant(c.id), c.sub));
    const auto& rule = rules.item(Variant(c.id), c.sub);
    EXPECT_EQ(rule->RuleValid(), c.valid);
    // A valid rule is not a done rule: each rule starts undone, and UpdateRuleDone sets the mark
    // later.
    EXPECT_FALSE(rule->RuleDone());
    EXPECT_EQ(rule->Title(), c.title);
    EXPECT_EQ(rule->Param(), c.param);
    EXPECT_EQ(rule->Activity()->Name(), c.activity);
    EXPECT_EQ(rule->Category(), c.category);
    // Rules without a cargo field return null, written here as "". That covers the payment,
    // comment, survey and equipment rules as well as the CargoDataDetail rules that name no field.
    EXPECT_EQ(rule->CargoField() ? rule->CargoField()->Name() : "", c.cargo);
  }
  // The cargo fields are the business unit's fields, recorded once.
  std::string fields;
  // The names follow the chain and skip rules without a field, such as Nope and 3. A comma follows
  // each name, hence the one at the end of the expected text.
  for (const auto& f : config->RuleFlds()) fields += f + ",";
  EXPECT_EQ(fields,
            "AccountID,CustLastName,ActSTDateTime,ActCPDateTime,CompleteReasonList,ActTravelDuration,ActJobDuration,");
  // Both parts of the key ignore case, and the rule holds the very field object of the master
  // list, not a copy of it.
  EXPECT_EQ(rules.item(Variant("CARGODATADETAIL"), "accountid")->CargoField(),
            config->MasterFieldList()->item(Variant("AccountID")));

  ASSERT_TRUE(Close("700003", "XO"));
  const auto& time = config->RuleList().item(Variant("EventTimes"), "ActCPDateTime");
  // In a cancel the event time has its own title and belongs to the "NDXOEventTimes" activity
  // instead of "EventTimes".
  EXPECT_EQ(time->Title(), "Cancelled at");
  EXPECT_EQ(time->Activity()->Name(), "NDXOEventTimes");
  const auto& reason = config->RuleList().item(Variant("Reason"), "CancelReasonList");
  // The parameter of a reason rule differs from its sub-ID: the sub-ID and the cargo field name
  // the list of the kind, here CancelReasonList, while the parameter is "ReasonCodeDesc".
  EXPECT_EQ(reason->Param(), "ReasonCodeDesc");
  EXPECT_EQ(reason->CargoField()->Name(), "CancelReasonList");
  EXPECT_EQ(reason->Activity()->Name(), "WorkOrderStatus");
}

TEST_F(WOSConfigRulesTest, ATaskWaitingForConfirmationAddsTheTasksRule) {
  ASSERT_TRUE(Close("700003", "CP"));
  EXPECT_FALSE(config->RuleList().Exists(Variant("Tasks"), "Tasks"));
  data->UpdateStatus("Tasks", 1, false);  // a code task left waiting ("C")
  // Proves that a task really waits, since the rule looked for below depends on it.
  ASSERT_GT(data->TaskConfirmRecIdx(), 0);
  // The next close-out of the order restores the saved one with the waiting task.
  data->SaveData();
  ASSERT_TRUE(Run("CP"));
  // The tasks rule is read by the last position, which proves that it closes the chain. Its order
  // 13 follows the 12 of ActJobDuration, the last built-in rule of a complete.
  const auto& tasks = config->RuleList().item(Variant(config->RuleList().Count()));
  EXPECT_EQ(tasks->RuleName(), WOSRule::KeyOf("Tasks", "Tasks"));
  EXPECT_EQ(tasks->order(), 13);
  EXPECT_EQ(tasks->Category(), 11);
  EXPECT_EQ(tasks->Activity()->Name(), "TasksList");
  ExpectRing();
}

TEST_F(WOSConfigRulesTest, TheBuiltInRulesAloneWithoutInvocations) {
  struct Case {
    const char* kind;
    const char* reason;  // "JobStatus,JobType" of the one reason
    const char* rules;
  };
  // With no invocations the orders start at 1. The order is an installation, so a reason with an
  // empty job type and one for "INS" both match and take order 1. When the only reason does not
  // match, the other rules each move up by one, so that Tasks/Tasks has 5 instead of 6.
  const Case cases[] = {
      {"CP", "CP,",
       "Reason/CompleteReasonList:1,EventTimes/ActSTDateTime:2,EventTimes/ActCPDateTime:3,"
       "EventTimes/ActTravelDuration:4,EventTimes/ActJobDuration:5,Tasks/Tasks:6"},
      {"CP", "CP,INS",
       "Reason/CompleteReasonList:1,EventTimes/ActSTDateTime:2,EventTimes/ActCPDateTime:3,"
       "EventTimes/ActTravelDuration:4,EventTimes/ActJobDuration:5,Tasks/Tasks:6"},
      // A reason of another status, or of another job type, adds no reason rule.
      {"CP", "XO,",
       "EventTimes/ActSTDateTime:1,EventTimes/ActCPDateTime:2,EventTimes/ActTravelDuration:3,"
       "EventTimes/ActJobDuration:4,Tasks/Tasks:5"},
      {"CP", "CP,DISC",
       "EventTimes/ActSTDateTime:1,EventTimes/ActCPDateTime:2,EventTimes/ActTravelDuration:3,"
       "EventTimes/ActJobDuration:4,Tasks/Tasks:5"},
      // No kind: no event times; a reason of no status, without a field.
      {"", ",", "Reason/:1,Tasks/Tasks:2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.reason);
    Prepare("700003");
    // Rows are taken from the front until none is left, because the rows behind a removed one move
    // up to position 1.
    auto invocations = master->Table(Variant("MCARuleInvoke"));
    while (invocations->Count() > 0) invocations->RemoveRow(1);
    auto reasons = master->Table(Variant("Reason"));
    while (reasons->Count() > 0) reasons->RemoveRow(1);
    reasons->AddRow(Variant(std::string("ANY,Any reason,ANY,") + c.reason));
    // The pointer difference is the index of the case, so the keys run from "PVN-0" to "PVN-4".
    // Fields are kept per key between close-outs, and a shared key would bring in those built from
    // another case's tables.
    const std::string key = "PVN-" + std::to_string(&c - cases);
    ASSERT_TRUE(Run(c.kind, key));
    // The expected chains end with the tasks rule, which needs a waiting task. If the first run
    // has none, one is set and saved, and a second run picks it up. If a task already waits, the
    // first run is enough.
    if (data->TaskConfirmRecIdx() == 0) {
      data->UpdateStatus("Tasks", 1, false);
      data->SaveData();
      ASSERT_TRUE(Run(c.kind, key));
    }
    EXPECT_EQ(Rules(), c.rules);
    ExpectRing();
    // Only the case without a kind has a reason rule with an empty sub-ID.
    if (config->RuleList().Exists(Variant("Reason"), "")) {
      EXPECT_EQ(config->RuleList().item(Variant("Reason"), "")->CargoField(), nullptr);
    }
  }
}

TEST_F(WOSConfigRulesTest, PositionsAndKeysOfTheRuleList) {
  ASSERT_TRUE(Close("700003", "ND"));
  WOSRuleList& rules = config->RuleList();
  // With a number as the first argument the sub-ID plays no part. Exists also reads a text of
  // digits as a position, blanks around it included. The "ND" chain has 4 rules, so 3 is found and
  // 5 is not.
  EXPECT_TRUE(rules.Exists(Variant(3), "anything"));
  EXPECT_TRUE(rules.Exists(Variant(" 3 "), ""));
  EXPECT_FALSE(rules.Exists(Variant(5), ""));
  EXPECT_FALSE(rules.Exists(Variant("9e99"), ""));  // no position, and no error
  EXPECT_EQ(rules.item(Variant(2.5)), rules.item(Variant(2)));  // halves to even
  EXPECT_EQ(rules.item(Variant(3))->RuleID(), "Reason");
  // Unlike Exists, item takes a text as a RuleID even if it is all digits, and no rule is called
  // "3". A caller must pass a number to get a rule by position.
  EXPECT_THROW(rules.item(Variant("3")), Error);
  EXPECT_TRUE(rules.Exists(Variant("comment"), "gen"));
  rules.UpdateRuleDone(Variant("COMMENT"), "Gen", true);
  EXPECT_TRUE(rules.item(Variant("Comment"), "GEN")->RuleDone());
  rules.UpdateRuleDone(Variant("Comment"), "Nope", true);  // no such rule: nothing
  // The text "2" counts as a position for Exists but names no rule, and here that raises an error,
  // while the unknown key above is passed over in silence.
  EXPECT_THROW(rules.UpdateRuleDone(Variant("2"), "", true), Error);
  // A key that differs from an existing one only in case is a duplicate. The refused rule must
  // leave no trace, so the count stays at 4.
  EXPECT_THROW(rules.Add("Comment", "gen", true, "", "", 1, nullptr, 6, nullptr), Error);
  EXPECT_EQ(rules.Count(), 4);
}

TEST_F(WOSConfigRulesTest, ActivitiesOfTheListScreens) {
  ASSERT_TRUE(Close("700003", "CP"));
  const WOSActivityList& activities = config->ActivityList();
  std::string names;
  for (const auto& a : activities) names += a->Name() + ",";
  // Add, edit and delete screens get no activity of their own: the 15 screens of a complete give
  // these 10 activities, in the order of the screens.
  EXPECT_EQ(names,
            "PaymentsList,JobDetail,JobSubscriber,EventTimes,EquipmentList,MaterialList,CommentsList,TasksList,"
            "WorkOrderStatus,Survey,");
  struct Case {
    const char* name;
    const char* table;
    const char *add, *edit, *remove;
  };
  // Where a screen of its own is missing, the activity falls back to its list screen. MaterialList
  // has an add screen but none for edit or delete, so those two are MaterialList itself, and for
  // JobDetail all three are JobDetail.
  const Case cases[] = {
      {"EquipmentList", "Equipment", "EquipmentAdd", "EquipmentEdit", "EquipmentDelete"},
      {"MaterialList", "Material", "MaterialAdd", "MaterialList", "MaterialList"},
      {"JobDetail", "WO", "JobDetail", "JobDetail", "JobDetail"},
      {"Survey", "Survey", "Survey", "Survey", "Survey"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& a = activities.item(Variant(c.name));
    EXPECT_EQ(a->tableName(), c.table);
    EXPECT_EQ(a->ListScreen()->Name(), c.name);
    EXPECT_EQ(a->Addscreen()->Name(), c.add);
    EXPECT_EQ(a->EditScreen()->Name(), c.edit);
    EXPECT_EQ(a->DeleteScreen()->Name(), c.remove);
    // The activities share the data object of the close-out, so a change made through one is seen
    // by the others.
    EXPECT_EQ(a->data(), data);
    EXPECT_EQ(a->FgHeader1(), "Field");
  }
  EXPECT_EQ(activities.item(Variant("equipmentlist"))->Title(), "Equipment");
  EXPECT_TRUE(activities.Exists(Variant("10")));
  EXPECT_FALSE(activities.Exists(Variant(11)));
  // The accessor returns the list as const, and Add needs it writable.
  WOSActivityList& list = const_cast<WOSActivityList&>(activities);
  // Activity names ignore case too, so "surVEY" collides with "Survey" and the list keeps its 10
  // entries.
  EXPECT_THROW(list.Add("surVEY", "", "", "", nullptr, nullptr, nullptr, nullptr, nullptr, "Survey"), Error);
  EXPECT_EQ(list.Count(), 10);
}

}  // namespace
}  // namespace qor::stavelin::test
