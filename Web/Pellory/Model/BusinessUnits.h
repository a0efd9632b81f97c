#pragma once
// BusinessUnits: the business units of the last data message, in the order of
// "BUGeneralInfo", found by BUID without regard to letter case.

#include "Web/Pellory/Model/BusinessUnit.h"
#include "Web/Pellory/Model/CodeList.h"

namespace qor::pellory {

class BusinessUnits : public CodeList<BusinessUnit> {
 public:
  // Terminate of each unit, in order.
  void Terminate() {
    for (const auto& unit : *this) unit->Terminate();
  }
};

}  // namespace qor::pellory
