#pragma once
// WOSWorkOrderList: the saved close-outs of the board's life, keyed by the decimal text of the
// work order's identifier, in the order they were saved. Nothing is written to disk.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Variant.h"
#include "Web/Stavelin/CloseOutData/WOSWorkOrder.h"

namespace qor::stavelin {

class WOSWorkOrderList {
 public:
  // The number of saved work orders.
  int32_t Count() const { return entries_.Count(); }
  // The entry under the upper-cased text of Key (12 means the key "12", never a position);
  // none raises 5.
  std::shared_ptr<WOSWorkOrder> item(const Variant& Key) const;
  // True when an entry is stored under the upper-cased text of Key; never raises.
  bool Exists(const Variant& Key) const;
  // The entries in the order they were added.
  const Collection<std::shared_ptr<WOSWorkOrder>>& NewEnum() const { return entries_; }
  // Removes the entry under the text of Key; none raises 5.
  void Remove(const Variant& Key);
  // Adds an entry under the decimal text of WOUID; a key already taken raises 457.
  void Add(int32_t WOUID, std::shared_ptr<WOSTables> woColl, std::shared_ptr<WOSTexts> woFldsChanged);

 private:
  Collection<std::shared_ptr<WOSWorkOrder>> entries_;
};

}  // namespace qor::stavelin
