#pragma once
// WOSRule: one step the close-out must satisfy before it is submitted, in the ring the rule
// builder links: NextRule runs forward round the ring, PreviousRule back to the first rule
// (null there). The list owns the rules; the links do not keep a rule alive. A rule is an
// object so that the rule tree's nodes can carry it in their Tag.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/Variant.h"
#include "Web/Stavelin/CloseOutConfig/WOSActivity.h"
#include "Web/Stavelin/CloseOutConfig/WOSField.h"

namespace qor::stavelin {

class WOSRule : public Object {
 public:
  std::string TypeName() const override { return "WOSRule"; }
  // RuleID, the character 1 and RuleSubID, upper-cased: the key in the list.
  const std::string& RuleName() const { return ruleName_; }
  const std::string& RuleID() const { return ruleID_; }
  const std::string& RuleSubID() const { return ruleSubID_; }
  const std::string& Title() const { return title_; }
  const std::string& Param() const { return param_; }
  int32_t order() const { return order_; }
  bool RuleDone() const { return ruleDone_; }
  void SetRuleDone(bool Done) { ruleDone_ = Done; }
  // False: the rule does not apply here (shown as not applicable, never evaluated).
  bool RuleValid() const { return ruleValid_; }
  const std::shared_ptr<WOSActivity>& Activity() const { return activity_; }
  const std::shared_ptr<WOSField>& CargoField() const { return cargoField_; }  // null when none
  std::shared_ptr<WOSRule> NextRule() const { return next_.lock(); }
  std::shared_ptr<WOSRule> PreviousRule() const { return previous_.lock(); }
  int32_t Category() const { return category_; }

  // The rule builder's links.
  void SetNextRule(const std::shared_ptr<WOSRule>& Rule) { next_ = Rule; }
  void SetPreviousRule(const std::shared_ptr<WOSRule>& Rule) { previous_ = Rule; }

  // The key of a rule identifier and sub-identifier.
  static std::string KeyOf(const std::string& RuleID, const std::string& RuleSubID) {
    return UCase(RuleID + '\x01' + RuleSubID);
  }

 private:
  friend class WOSRuleList;
  std::string ruleName_, ruleID_, ruleSubID_, title_, param_;
  int32_t order_ = 0, category_ = 0;
  bool ruleDone_ = false, ruleValid_ = false;
  std::shared_ptr<WOSActivity> activity_;
  std::shared_ptr<WOSField> cargoField_;
  std::weak_ptr<WOSRule> next_, previous_;
};

}  // namespace qor::stavelin
