#pragma once
// JobTypes: the job types of one business unit, in order of first appearance, kept in the
// list's own array.

#include "Web/Pellory/Model/CodeList.h"
#include "Web/Pellory/Model/JobType.h"

namespace qor::pellory {

using JobTypes = CodeList<JobType, true>;

}  // namespace qor::pellory
