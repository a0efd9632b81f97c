#pragma once
// JobClasses: the job classes of one job type, in order of first appearance, kept in the
// list's own array.

#include <string>

#include "Web/Pellory/Model/CodeList.h"
#include "Web/Pellory/Model/JobClass.h"

namespace qor::pellory {

class JobClasses : public CodeList<JobClass, true> {
 public:
  // A new empty class of Code.
  void AddTotalClass(const std::string& Code) {
    JobClass member;
    member.AddTotalClass(Code);
    Store(std::move(member));
  }
};

}  // namespace qor::pellory
