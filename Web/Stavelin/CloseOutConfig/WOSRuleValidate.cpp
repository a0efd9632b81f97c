/*
 * Checks the rules carried by the rule tree's nodes against the close-out data and lets the result
 * decide whether the submit button is enabled. RuleValidate walks the nodes, RuleMet judges each
 * applicable rule by its category, and MarkRuleNode records the outcome in both the picture and
 * the rule.
 */
#include "Web/Stavelin/CloseOutConfig/WOSRuleValidate.h"

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Node.h"
#include "Platform/Forms/TreeView.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"

namespace qor::stavelin {

namespace {

constexpr int kNotMet = 1, kMet = 2, kNotApplicable = 3;

void Picture(forms::Node& Node, int Index) {
  Node.SetImage(Index);
  Node.SetSelectedImage(Index);
}

}  // namespace

// A rule without an activity or data raises instead of counting as unmet, and RuleValidate then
// disables submit.
bool WOSRuleValidate::RuleMet(const WOSRule& Rule) {
  const auto& activity = Rule.Activity();
  if (!activity || !activity->data()) Raise(err::ObjectVariableNotSet, "WOSRuleValidate.RuleValidate");
  const WOSData& data = *activity->data();
  switch (Rule.Category()) {
    case 1: {
      const auto table = data.GetTable(activity->tableName());
      if (!table) Raise(err::ObjectRequired, "WOSRuleValidate.RuleValidate");
      return !table->Row(1)->Field(Variant(Rule.Param())).empty();
    }
    case 2:
      return data.EquipRecIdx() == 0;
    case 4:
      return data.CheckTotalPayment(Rule.Param());
    case 6:
      return data.CheckComment(Rule.Param());
    // With Param "2" one row fails and two pass; an empty Param reads as 0, so no rows are needed.
    default: {
      // A count of rows: at least the number Param begins with.
      const bool enough = data.GetCount(activity->tableName()) >= Val(Rule.Param());
      if (Rule.Category() == 11) return enough && data.TaskConfirmRecIdx() == 0;
      return enough;
    }
  }
}

void WOSRuleValidate::MarkRuleNode(WOSRule& Rule, forms::Node& Node, bool Failed) {
  Picture(Node, Failed ? kNotMet : kMet);
  Rule.SetRuleDone(!Failed);
}

void WOSRuleValidate::RuleValidate(IWOSMainWindow& Window) {
  forms::CommandButton& submit = Window.cmdSubmit();
  bool allMet = true;
  try {
    const auto& nodes = Window.tvRule().Nodes();
    for (int i = 1; i <= nodes.Count(); ++i) {
      const auto node = nodes.Item(i);
      const auto rule = node->Tag().AsObjectOf<WOSRule>();
      if (!rule) Raise(err::TypeMismatch, "WOSRuleValidate.RuleValidate");
      // A rule that does not apply neither blocks submit nor has its done flag changed.
      if (!rule->RuleValid()) {
        Picture(*node, kNotApplicable);
        continue;
      }
      const bool failed = !RuleMet(*rule);
      // The loop carries on after a failure so that the remaining nodes get their current picture
      // too.
      if (failed) allMet = false;
      MarkRuleNode(*rule, *node, failed);
    }
  } catch (const Error&) {
    // Submit is disabled before the error goes on, so a check that broke off cannot leave it
    // enabled from an earlier pass.
    submit.SetEnabled(false);
    throw;
  }
  if (!allMet) {
    submit.SetEnabled(false);
    return;
  }
  if (Window.tvActivity().Nodes().Count() > 0) submit.SetEnabled(true);
  submit.SetTabIndex(8);
}

}  // namespace qor::stavelin
