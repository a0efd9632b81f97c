#pragma once
// cCancelRule: whether the work-order menu offers Cancel for an order: a kept "AllowCancel"
// row of its business unit matches the order's status, type and class (an empty cell
// matches any).

#include <string>

#include "Web/Stavelin/DispatchActions/CloseOutRule.h"

namespace qor::stavelin {

class cCancelRule : public CloseOutRule {
 public:
  cCancelRule() : CloseOutRule("AllowCancel") {}
  // Allowed: a row's "JobStatus" is empty or equals JobStatus.
  void AllowCancel(const std::string& SMSID, const std::string& JobType, const std::string& JobClass,
                   const std::string& JobStatus, bool& Allowed) const {
    Allowed = Allows(SMSID, JobType, JobClass,
                     [&](const std::string& cell) { return cell.empty() || cell == JobStatus; });
  }
};

}  // namespace qor::stavelin
