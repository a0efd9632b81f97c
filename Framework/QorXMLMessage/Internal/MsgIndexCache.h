#pragma once
// The ElementType indexes (MsgSchema.h) of the schema documents one factory's messages are
// validated against (library internal). A factory's schema cache hands every load of a
// namespace the same schema document, so its index is built once, not at every message; the
// document is kept with its index, so a later document can never be taken for it.

#include <cstddef>
#include <utility>
#include <vector>

#include "Framework/QorXMLMessage/Internal/MsgSchema.h"

namespace qor {

class MsgIndexCache {
 public:
  // The index of the schema document, built (raising as BuildElementTypeIndex) when this
  // cache has none for it yet.
  MsgSchema::IndexRef IndexOf(const dom::Document& schema);

 private:
  // Schema documents replaced in the factory's cache are let go after this many others.
  static constexpr std::size_t kMaxKept = 32;
  std::vector<std::pair<dom::Document, MsgSchema::IndexRef>> kept_;
};

}  // namespace qor
