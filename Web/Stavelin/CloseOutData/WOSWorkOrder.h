#pragma once
// WOSWorkOrder: one saved close-out: the work order's identifier, copies of its working tables
// at the save, and its changed-column list (shared with the close-out that saved it, so names
// recorded after the save are in it too).

#include <cstdint>
#include <memory>
#include <string>

#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Collection.h"

namespace qor::stavelin {

using WOSTables = Collection<std::shared_ptr<QorWebTable>>;
using WOSTexts = Collection<std::string>;

class WOSWorkOrder {
 public:
  WOSWorkOrder(int32_t WOUID, std::shared_ptr<WOSTables> woColl, std::shared_ptr<WOSTexts> woFldsChanged)
      : wouid_(WOUID), tables_(std::move(woColl)), fields_(std::move(woFldsChanged)) {}

  // The work order's unique identifier ("WorkorderUID").
  int32_t WOUID() const { return wouid_; }
  // The saved tables by name.
  const std::shared_ptr<WOSTables>& woColl() const { return tables_; }
  // The upper-cased names of the work-order columns changed, each keyed by itself.
  const std::shared_ptr<WOSTexts>& woFldsChanged() const { return fields_; }

  void SetWOUID(int32_t WOUID) { wouid_ = WOUID; }
  void SetwoColl(std::shared_ptr<WOSTables> woColl) { tables_ = std::move(woColl); }
  void SetwoFldsChanged(std::shared_ptr<WOSTexts> woFldsChanged) { fields_ = std::move(woFldsChanged); }

 private:
  int32_t wouid_;
  std::shared_ptr<WOSTables> tables_;
  std::shared_ptr<WOSTexts> fields_;
};

}  // namespace qor::stavelin
