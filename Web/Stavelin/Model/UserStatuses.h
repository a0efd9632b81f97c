#pragma once
// UserStatuses: a technician's status entries in the order the technician list added them.

#include "Web/Stavelin/Model/EntryList.h"
#include "Web/Stavelin/Model/UserStatus.h"

namespace qor::stavelin {

class UserStatuses : public EntryList<UserStatus> {
 public:
  std::string TypeName() const override { return "UserStatuses"; }
};

}  // namespace qor::stavelin
