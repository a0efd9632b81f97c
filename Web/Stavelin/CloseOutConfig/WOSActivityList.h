#pragma once
// WOSActivityList: the close-out's activities in the order they were added, keyed by name
// without letter case.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Variant.h"
#include "Web/Stavelin/CloseOutConfig/WOSActivity.h"

namespace qor::stavelin {

class WOSActivityList {
 public:
  // The builder's: a new activity; each screen is set only when given. A name already present
  // raises 457 and leaves the list as it was.
  std::shared_ptr<WOSActivity> Add(const std::string& Name, const std::string& Title, const std::string& FgHeader1,
                                   const std::string& FgHeader2, std::shared_ptr<WOSScreen> ListScreen,
                                   std::shared_ptr<WOSScreen> AddScreen, std::shared_ptr<WOSScreen> EditScreen,
                                   std::shared_ptr<WOSScreen> DeleteScreen, std::shared_ptr<WOSData> Data,
                                   const std::string& TableName);
  int32_t Count() const { return activities_.Count(); }
  // A number is a 1-based position, a text a name; a missing one raises 5 (name) or 9.
  const std::shared_ptr<WOSActivity>& item(const Variant& Index) const;
  // A number or a text that reads as one is a position, else a name; never raises.
  bool Exists(const Variant& Index) const;
  auto begin() const { return activities_.begin(); }
  auto end() const { return activities_.end(); }

 private:
  Collection<std::shared_ptr<WOSActivity>> activities_;
};

}  // namespace qor::stavelin
