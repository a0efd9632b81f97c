#include "Web/Stavelin/DispatchActions/WOHouseCheck.h"

#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"

namespace qor::stavelin {

int WOHouseCheck::Find(const std::string& key) const {
  const std::string wanted = UCase(key);
  for (size_t i = 0; i < items_.size(); ++i)
    if (UCase(items_[i].first) == wanted) return static_cast<int>(i);
  return -1;
}

void WOHouseCheck::Add(const std::shared_ptr<QorWebTable>& Table, const std::string& Key) {
  if (Find(Key) >= 0) Raise(err::KeyAlreadyAssociated);
  items_.emplace_back(Key, Table);
}

std::shared_ptr<QorWebTable> WOHouseCheck::item(const std::string& Key) const {
  const int i = Find(Key);
  if (i < 0) Raise(err::InvalidProcedureCall);
  return items_[i].second;
}

bool WOHouseCheck::Exists(const std::string& Key) const { return Find(Key) >= 0; }

void WOHouseCheck::Remove(const std::string& Key) {
  const int i = Find(Key);
  if (i < 0) Raise(err::InvalidProcedureCall);
  items_.erase(items_.begin() + i);
}

}  // namespace qor::stavelin
