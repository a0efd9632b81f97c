#include "Platform/Dom/Internal/XdrCheck.h"

namespace qor::dom::detail {

ParseError ValidateXdr(const Node&, Node*) { return {}; }

}  // namespace qor::dom::detail
