#pragma once
// cDisplayCode: the short display codes of job types, IVR call types and IVR call statuses,
// read from the master tables "JobType", "IVRCallType" and "IVRCallStatus"; a lookup without
// an entry gives the code itself.

#include <string>

#include "Platform/Runtime/Collection.h"

namespace qor {
class QorWebData;
}  // namespace qor

namespace qor::stavelin {

class cDisplayCode {
 public:
  // Adds the rows of the three master tables (key column "JobType" or "Code", value
  // "DisplayCode") to the tables held. A failing row (a key already held, a missing column)
  // ends the reading of its table; a missing table is passed over.
  void Initialize(QorWebData& masterData);
  // The display code of a job type; "" and "BRK" (a break's short text) come back unchanged.
  std::string UpdateJobTypeDisplayCode(const std::string& jobType) const;
  std::string UpdateIVRCallTypeDisplayCode(const std::string& code) const;
  std::string UpdateIVRCallStatusDisplayCode(const std::string& code) const;

 private:
  static std::string Lookup(const Collection<std::string>& table, const std::string& code);

  Collection<std::string> jobTypes_;
  Collection<std::string> callTypes_;
  Collection<std::string> callStatuses_;
};

}  // namespace qor::stavelin
