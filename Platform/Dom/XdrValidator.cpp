#include "Platform/Dom/XdrValidator.h"

#include "Platform/Dom/Internal/XdrCheck.h"
#include "Platform/Runtime/Error.h"

namespace qor::dom {

ParseError XdrValidator::Validate(const Node& node) {
  if (node.IsNull()) Raise(qor::err::ObjectVariableNotSet);
  return detail::ValidateXdr(node, nullptr);
}

}  // namespace qor::dom
