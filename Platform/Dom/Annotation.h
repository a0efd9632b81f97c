#pragma once
// Data a higher layer hangs on a node (a data type, a schema definition). The document layer
// stores it and drops it with the node; it never reads it.

namespace qor::dom {

class Annotation {
 public:
  virtual ~Annotation() = default;
};

}  // namespace qor::dom
