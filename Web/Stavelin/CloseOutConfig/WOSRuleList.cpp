/*
 * Stores the close-out's rules and finds them again by position or by the key joined from
 * identifier and sub-identifier. Add, item and Exists build that key with the same WOSRule::KeyOf,
 * so a rule is found whatever letter case the caller uses.
 */
#include "Web/Stavelin/CloseOutConfig/WOSRuleList.h"

#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/CloseOutConfig/Internal/ConfigText.h"

namespace qor::stavelin {

std::shared_ptr<WOSRule> WOSRuleList::Add(const std::string& RuleID, const std::string& RuleSubID, bool RuleValid,
                                          const std::string& Title, const std::string& Param, int32_t Order,
                                          std::shared_ptr<WOSActivity> Activity, int32_t Category,
                                          std::shared_ptr<WOSField> CargoField) {
  auto rule = std::make_shared<WOSRule>();
  rule->ruleName_ = WOSRule::KeyOf(RuleID, RuleSubID);
  rule->ruleID_ = RuleID;
  rule->ruleSubID_ = RuleSubID;
  rule->ruleValid_ = RuleValid;
  rule->title_ = Title;
  rule->param_ = Param;
  rule->order_ = Order;
  rule->activity_ = std::move(Activity);
  rule->category_ = Category;
  if (CargoField) rule->cargoField_ = std::move(CargoField);
  // The collection refuses a duplicate key here, after the rule is filled, so the new rule is
  // simply dropped and the stored one stays untouched.
  rules_.Add(rule, rule->ruleName_);
  return rule;
}

const std::shared_ptr<WOSRule>& WOSRuleList::item(const Variant& RuleID, const std::string& RuleSubID) const {
  if (!RuleID.IsString()) return rules_.Item(closeout::PositionOf(RuleID));
  if (closeout::NamesPosition(RuleID)) return rules_.Item(RuleID.AsString());
  // For example "pay" with "a" looks for "PAY", the character 1 and "A"; without a sub-identifier
  // the separator still ends the key.
  return rules_.Item(WOSRule::KeyOf(RuleID.AsString(), RuleSubID));
}

bool WOSRuleList::Exists(const Variant& RuleID, const std::string& RuleSubID) const {
  if (closeout::NamesPosition(RuleID)) return rules_.Exists(closeout::PositionOf(RuleID));
  return rules_.Exists(WOSRule::KeyOf(CStr(RuleID), RuleSubID));
}

void WOSRuleList::UpdateRuleDone(const Variant& RuleID, const std::string& RuleSubID, bool Done) {
  if (Exists(RuleID, RuleSubID)) item(RuleID, RuleSubID)->SetRuleDone(Done);
}

}  // namespace qor::stavelin
