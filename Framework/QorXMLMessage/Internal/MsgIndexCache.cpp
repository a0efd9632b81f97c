#include "Framework/QorXMLMessage/Internal/MsgIndexCache.h"

namespace qor {

MsgSchema::IndexRef MsgIndexCache::IndexOf(const dom::Document& schema) {
  for (const auto& [document, index] : kept_)
    if (document == schema) return index;
  MsgSchema::IndexRef index = MsgSchema::BuildElementTypeIndex(schema);
  if (kept_.size() >= kMaxKept) kept_.erase(kept_.begin());
  kept_.emplace_back(schema, index);
  return index;
}

}  // namespace qor
