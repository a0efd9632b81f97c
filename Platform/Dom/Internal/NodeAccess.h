#pragma once
// Handles to libxml2 nodes for the layer's own code outside Node (internal).

#include "Platform/Dom/Node.h"

namespace qor::dom::detail {

struct NodeAccess {
  // A handle to n, a node of the same ownership group as near (null for a null n).
  static Node Make(const Node& near, _xmlNode* n) { return near.Make(n); }
};

}  // namespace qor::dom::detail
