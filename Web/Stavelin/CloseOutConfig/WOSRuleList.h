#pragma once
// WOSRuleList: the close-out's rules in the order they were added, keyed by RuleName without
// letter case.
//
// Positions and keys: Exists takes a first argument that reads as a number (a number, or a
// text of digits with sign, point, exponent or blanks) as a 1-based position; item takes only
// a number as a position, and a text that reads as a number as a key by itself (without the
// sub-identifier), which no rule's key is, so that lookup raises 5.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Variant.h"
#include "Web/Stavelin/CloseOutConfig/WOSRule.h"

namespace qor::stavelin {

class WOSRuleList {
 public:
  // The builder's: a new rule, not done, with CargoField only when given; a key already
  // present raises 457 and adds nothing.
  std::shared_ptr<WOSRule> Add(const std::string& RuleID, const std::string& RuleSubID, bool RuleValid,
                               const std::string& Title, const std::string& Param, int32_t Order,
                               std::shared_ptr<WOSActivity> Activity, int32_t Category,
                               std::shared_ptr<WOSField> CargoField);
  // Sets RuleDone of the rule Exists finds (raising as item does when that is a position
  // given as text); nothing when there is none.
  void UpdateRuleDone(const Variant& RuleID, const std::string& RuleSubID, bool Done);
  int32_t Count() const { return rules_.Count(); }
  const std::shared_ptr<WOSRule>& item(const Variant& RuleID, const std::string& RuleSubID = {}) const;
  bool Exists(const Variant& RuleID, const std::string& RuleSubID = {}) const;
  auto begin() const { return rules_.begin(); }
  auto end() const { return rules_.end(); }

 private:
  Collection<std::shared_ptr<WOSRule>> rules_;
};

}  // namespace qor::stavelin
