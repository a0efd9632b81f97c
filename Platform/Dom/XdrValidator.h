#pragma once
// Validation of elements against the XDR schemas their namespaces name. An element is checked
// when the schema cache of its document holds (or, for an "x-schema:" namespace, can load from
// its schema folder) a schema for its namespace: its name must be declared; its attributes
// must be declared (an open model also allows undeclared ones), present when required, equal
// to the default when required with a default, and values of their data types; its children
// and text must follow its content ("empty", "textOnly", "eltOnly", "mixed"), its model
// ("open" also allows elements of other namespaces) and its order ("one", "seq", "many") with
// the minOccurs and maxOccurs of its "element" and "group" references; its text must be a
// value of its data type within "dt:minLength" and "dt:maxLength". Elements of other
// namespaces are not checked; their descendants are. White space, comments and processing
// instructions are allowed anywhere.

#include "Platform/Dom/Node.h"
#include "Platform/Dom/ParseError.h"

namespace qor::dom {

class XdrValidator {
 public:
  // Validates node (an element, or a document: its document element) with its descendants.
  // Answers errorCode 0, or the first failure in document order: errorCode one of
  // err::SchemaUnavailable, err::SchemaInvalid, err::UndeclaredElement, err::ContentInvalid,
  // err::AttributeInvalid, err::ValueInvalid; reason naming the element (and attribute);
  // line of the element's start tag (0 for an element made in code); linepos, srcText and
  // filepos only while validating on parse, where the text is at hand. 91 on a null node.
  static ParseError Validate(const Node& node);
};

}  // namespace qor::dom
