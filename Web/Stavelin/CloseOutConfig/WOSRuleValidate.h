#pragma once
// WOSRuleValidate: evaluates every rule of the close-out's rule tree against the close-out
// data, pictures each node (1 not met, 2 met, 3 not applicable), marks each rule done or not and
// enables Submit only while every evaluated rule is met. An evaluation that fails (a node
// without a rule, a table that is missing or has no row) raises to the caller with the nodes
// handled so far pictured and Submit disabled, so a close-out is never left submittable on a
// check that could not run.

#include "Web/Stavelin/CloseOutConfig/IWOSMainWindow.h"
#include "Web/Stavelin/CloseOutConfig/WOSRule.h"

namespace qor::forms {
class Node;
}

namespace qor::stavelin {

class WOSRuleValidate {
 public:
  void RuleValidate(IWOSMainWindow& Window);

 private:
  static bool RuleMet(const WOSRule& Rule);
  static void MarkRuleNode(WOSRule& Rule, forms::Node& Node, bool Failed);
};

}  // namespace qor::stavelin
