/*
 * Add stores each close-out under the decimal text of its identifier, and lookups turn the key
 * they get into text first, so 12 and "12" find the same entry.
 */
#include "Web/Stavelin/CloseOutData/WOSWorkOrderList.h"

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Strings.h"

namespace qor::stavelin {

namespace {
std::string KeyOf(const Variant& key) { return UCase(CStr(key)); }
}  // namespace

std::shared_ptr<WOSWorkOrder> WOSWorkOrderList::item(const Variant& Key) const { return entries_.Item(KeyOf(Key)); }

bool WOSWorkOrderList::Exists(const Variant& Key) const {
  // Turning Key into text can raise, so it runs in TryStep and a key without a text form counts as
  // absent.
  std::string key;
  if (!TryStep([&] { key = KeyOf(Key); })) return false;
  return entries_.Exists(key);
}

void WOSWorkOrderList::Remove(const Variant& Key) { entries_.Remove(CStr(Key)); }

void WOSWorkOrderList::Add(int32_t WOUID, std::shared_ptr<WOSTables> woColl, std::shared_ptr<WOSTexts> woFldsChanged) {
  entries_.Add(std::make_shared<WOSWorkOrder>(WOUID, std::move(woColl), std::move(woFldsChanged)),
               std::to_string(WOUID));
}

}  // namespace qor::stavelin
