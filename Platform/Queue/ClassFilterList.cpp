#include "Platform/Queue/ClassFilterList.h"

#include <algorithm>

#include "Platform/Runtime/Error.h"

namespace qor::queue {

void ClassFilterList::Remove(const std::string& msgClass) {
  auto it = std::find(items_.begin(), items_.end(), msgClass);
  if (it != items_.end()) items_.erase(it);
}

const std::string& ClassFilterList::Item(int32_t index) const {
  if (index < 1 || index > Count()) Raise(err::SubscriptOutOfRange, "ClassFilterList");
  return items_[static_cast<size_t>(index - 1)];
}

}  // namespace qor::queue
