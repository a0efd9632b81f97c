#pragma once
// The validation engine behind XdrValidator (internal), which also tells the parser which
// element failed, so that it can point into the text.

#include "Platform/Dom/Node.h"
#include "Platform/Dom/ParseError.h"

namespace qor::dom::detail {

// Validates node with its descendants (see XdrValidator::Validate); on failure *failing (when
// given) is the element the failure is about.
ParseError ValidateXdr(const Node& node, Node* failing);

}  // namespace qor::dom::detail
