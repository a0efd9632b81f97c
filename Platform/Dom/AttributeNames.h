#pragma once
// Which of several attribute names an element carries, in one walk over its attributes: a
// caller that asks for many names of one element (a message's header asks for eleven) would
// otherwise walk them once for each name. A name matches as Node::HasAttribute matches it: the
// qualified name as written; namespace declarations are not attributes here.

#include <cstddef>
#include <span>
#include <string_view>

#include "Platform/Dom/Node.h"

namespace qor::dom {

class AttributeNames {
 public:
  // Sets present[k] when element has an attribute named names[k] (none are set for a node
  // that is not an element); present holds as many as names. Names hold no ':' and are not
  // "xmlns". Throws as HasAttribute on a null handle.
  static void Present(const Node& element, std::span<const std::string_view> names, std::span<bool> present);
};

}  // namespace qor::dom
