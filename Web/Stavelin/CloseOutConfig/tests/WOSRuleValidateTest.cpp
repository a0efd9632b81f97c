// The rule validation on a main window's rule tree over WO-0003 (700003): the node pictures, the
// rules' done flags and the Submit button after passing and failing evaluations.

#include "Platform/Forms/Node.h"
#include "Web/Stavelin/CloseOutConfig/WOSRuleValidate.h"
#include "Web/Stavelin/CloseOutConfig/tests/ValidateTesting.h"
#include "testing/QorTesting.h"

namespace qor::stavelin::test {
namespace {

class WOSRuleValidateTest : public ValidateTest {
 protected:
  // A node of the rule tree carrying a new rule on the activity.
  std::shared_ptr<forms::Node> Node(const std::shared_ptr<WOSActivity>& activity, int32_t category,
                                    const std::string& param, bool valid = true) {
    const std::string id = "R" + std::to_string(++count_);
    auto rule = rules.Add(id, "", valid, id, param, count_, activity, category, nullptr);
    auto node = window.rules.Nodes().Add({}, forms::tvwLast, id, id);
    node->SetTag(Variant(rule));
    return node;
  }
  static int Picture(const forms::Node& node) {
    for (int i = 0; i <= 3; ++i)
      if (node.Image() == forms::ItemRef(i) && node.SelectedImage() == forms::ItemRef(i)) return i;
    return -1;
  }
  static std::shared_ptr<WOSRule> RuleOf(const forms::Node& node) { return node.Tag().AsObjectOf<WOSRule>(); }

  WOSRuleList rules;
  WOSRuleValidate ruleValidate;
  int count_ = 0;
};

TEST_F(WOSRuleValidateTest, EachCategoryPicturesItsNodeAndSetsSubmit) {
  struct Case {
    const char* what;
    const char* table;
    int32_t category;
    const char* param;
    int rows;           // rows of the table
    bool taskWaiting;   // a "Tasks" row waits for confirmation
    bool valid;
    int picture;
  };
  const Case cases[] = {
      {"a job field with a value", "WO", 1, "CustLastName", 1, false, true, 2},
      {"a job field left empty", "WO", 1, "CloseOutNote", 1, false, true, 1},
      {"enough rows", "Comments", 3, "2", 2, false, true, 2},
      {"too few rows", "Comments", 5, "3", 2, false, true, 1},
      {"no number asks for no row", "Comments", 3, "abc", 0, false, true, 2},
      {"enough tasks but one waits", "Tasks", 11, "1", 1, true, true, 1},
      {"enough tasks none waiting", "Tasks", 11, "1", 1, false, true, 2},
      {"a planned device not acted on", "Equipment", 2, "", 1, false, true, 1},
      {"a comment of the type", "Comments", 6, "GEN", 1, false, true, 2},
      {"no comment of the type", "Comments", 6, "FE", 1, false, true, 1},
      {"payments short of the amount due", "Payments", 4, "EstJobDuration", 0, false, true, 1},
      {"nothing due", "Payments", 4, "CloseOutNote", 0, false, true, 2},
      {"a rule that does not apply", "Comments", 3, "9", 0, false, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load("700003");
    window.rules.Nodes().Clear();
    window.activities.Nodes().Clear();
    window.activities.Nodes().Add({}, forms::tvwLast, "A", "Activity");
    auto activity = Activity(c.what, c.table);
    if (std::string(c.table) == "Tasks") Rows("Tasks", {c.taskWaiting ? "Action=C" : "Action=Y"});
    else if (std::string(c.table) == "Equipment") Rows("Equipment", {"OriginalState=#|Action="});
    else if (std::string(c.table) == "Comments") Rows(c.table, std::vector<std::string>(c.rows, "CommentType=GEN"));
    else if (std::string(c.table) == "Payments") Rows("Payments", {"PaymentAmount=0.5"});
    window.submit.SetEnabled(false);
    auto node = Node(activity, c.category, c.param, c.valid);
    ruleValidate.RuleValidate(window);
    EXPECT_EQ(Picture(*node), c.picture);
    EXPECT_EQ(RuleOf(*node)->RuleDone(), c.picture == 2);
    // A rule that does not apply neither blocks nor counts: Submit follows the others (none).
    EXPECT_EQ(window.submit.Enabled(), c.picture != 1);
  }
}

TEST_F(WOSRuleValidateTest, SubmitAfterPassingAndFailingEvaluations) {
  auto comments = Activity("CommentsList", "Comments");
  Rows("Comments", {"CommentType=GEN"});
  auto met = Node(comments, 3, "1");
  window.submit.SetTabIndex(2);

  // Every rule met but no activity listed: Submit keeps its state, its tab index becomes 8.
  window.submit.SetEnabled(false);
  ruleValidate.RuleValidate(window);
  EXPECT_FALSE(window.submit.Enabled());
  EXPECT_EQ(window.submit.TabIndex(), 8);
  window.activities.Nodes().Add({}, forms::tvwLast, "A", "Activity");
  ruleValidate.RuleValidate(window);
  EXPECT_TRUE(window.submit.Enabled());

  // A node without a rule: the evaluation fails to the caller with the nodes before it pictured
  // and Submit disabled, until an evaluation succeeds.
  auto bad = window.rules.Nodes().Add({}, forms::tvwLast, "X", "X");
  auto later = Node(comments, 3, "5");
  met->SetImage(0);
  EXPECT_EQ(qor::test::ErrorOf([&] { ruleValidate.RuleValidate(window); }), err::TypeMismatch);
  EXPECT_EQ(Picture(*met), 2);
  EXPECT_EQ(Picture(*later), 0);
  EXPECT_FALSE(window.submit.Enabled());

  // A rule on a table without rows fails the same way.
  window.rules.Nodes().Remove(bad->Index());
  window.rules.Nodes().Remove(later->Index());
  auto wo = Activity("JobDetail", "WO");
  Rows("WO", {});
  window.submit.SetEnabled(true);
  Node(wo, 1, "CustLastName");
  EXPECT_NE(qor::test::ErrorOf([&] { ruleValidate.RuleValidate(window); }), 0);
  EXPECT_FALSE(window.submit.Enabled());
}

}  // namespace
}  // namespace qor::stavelin::test
