#include "Web/Marrowby/CapacityPlanning/UserSearch.h"

#include "Platform/Runtime/Strings.h"

namespace qor::marrowby {

void UserSearch::Initialize(QIMController& Controller, const std::string& BusinessUnits) {
  controller_ = &Controller;
  businessUnits_.clear();
  for (const std::string& key : Split(Replace(BusinessUnits, ",", "|"), "|"))
    if (!key.empty()) businessUnits_.push_back(key);
}

}  // namespace qor::marrowby
