#pragma once
// IWOSFieldList: what the close-out data asks of a screen's field list: whether a field of a
// name is on it. The close-out configuration's field list answers it; tests give a plain list.

#include <string>

namespace qor::stavelin {

class IWOSFieldList {
 public:
  virtual ~IWOSFieldList() = default;
  // True when the list holds a field of that name (names compared upper-cased).
  virtual bool Exists(const std::string& Name) const = 0;
};

}  // namespace qor::stavelin
