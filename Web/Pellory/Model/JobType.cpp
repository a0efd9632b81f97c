/*
 * Fills a job type from detail rows, which file their classes under it by code.
 */
#include "Web/Pellory/Model/JobType.h"

#include "Web/Pellory/Model/RowFields.h"

namespace qor::pellory {

void JobType::Initialize(const RowFields& row) { JobType_ = row.Str(kDetailJobType); }

void JobType::AddJobClass(const RowFields& row) {
  JobClasses.FindOrAdd(row.Text(kDetailJobClass), row);
}

void JobType::AddTotalClass(const std::string& Code) {
  // Looked up first because adding a code the list holds raises 457.
  if (JobClasses.Item(Code) == nullptr) JobClasses.AddTotalClass(Code);
}

}  // namespace qor::pellory
