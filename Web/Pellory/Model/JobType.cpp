#include "Web/Pellory/Model/JobType.h"

#include "Framework/QorWebData/QorWebRow.h"

namespace qor::pellory {

void JobType::Initialize(QorWebRow& row) { JobType_ = row.Field("JobType"); }

void JobType::AddJobClass(QorWebRow& row) {
  if (JobClasses.Item(row.Field("JobClass")) == nullptr) JobClasses.Add(row);
}

void JobType::AddTotalClass(const std::string& Code) {
  if (JobClasses.Item(Code) == nullptr) JobClasses.AddTotalClass(Code);
}

}  // namespace qor::pellory
