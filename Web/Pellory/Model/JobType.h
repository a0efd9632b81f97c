#pragma once
// JobType: one job type of a business unit with its job classes.

#include <string>

#include "Web/Pellory/Model/JobClasses.h"

namespace qor::pellory {

class JobType {
 public:
  std::string JobType_;  // the job type code
  pellory::JobClasses JobClasses;

  const std::string& Code() const { return JobType_; }
  // The code from the row's "JobType".
  void Initialize(const RowFields& row);
  // Adds the row's class unless the type holds one of its "JobClass" already.
  void AddJobClass(const RowFields& row);
  // Adds an empty class Code unless the type holds one.
  void AddTotalClass(const std::string& Code);
};

}  // namespace qor::pellory
