#pragma once
// JobClasses: the job classes of one job type, in order of first appearance.

#include <memory>
#include <string>

#include "Web/Pellory/Model/CodeList.h"
#include "Web/Pellory/Model/JobClass.h"

namespace qor::pellory {

class JobClasses : public CodeList<JobClass> {
 public:
  // A new empty class of Code.
  void AddTotalClass(const std::string& Code) {
    auto member = std::make_unique<JobClass>();
    member->AddTotalClass(Code);
    Store(std::move(member));
  }
};

}  // namespace qor::pellory
