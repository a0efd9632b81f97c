#pragma once
// cNotDoneRule: whether the work-order menu offers Not Done for an order: a kept
// "AllowNotDone" row of its business unit matches the order's type and class (an empty cell
// matches any) and its "JobStatus" is empty or names "ND" among its "|"-separated codes.

#include <string>

#include "Web/Stavelin/DispatchActions/CloseOutRule.h"

namespace qor::stavelin {

class cNotDoneRule : public CloseOutRule {
 public:
  cNotDoneRule() : CloseOutRule("AllowNotDone") {}
  void AllowNotDone(const std::string& SMSID, const std::string& JobType, const std::string& JobClass,
                    bool& Allowed) const {
    Allowed = Allows(SMSID, JobType, JobClass, [](const std::string& cell) {
      return cell.empty() || ("|" + cell + "|").find("|ND|") != std::string::npos;
    });
  }
};

}  // namespace qor::stavelin
