#pragma once
// BUItem: one business unit of the control's business-unit list, with its parent and the
// nearest unit (itself or an ancestor) whose partitions hold "SMI".

#include <memory>
#include <string>

namespace qor::stavelin {

struct BUItem {
  std::string BUID;
  std::string ParentBUID;
  // The parent entry; none for a root (a unit that names itself as parent).
  std::weak_ptr<BUItem> Parent;
  bool HasSMI = false;
  std::string SMIBU;
};

}  // namespace qor::stavelin
