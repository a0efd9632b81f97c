#pragma once
// Reading a message's XDR schema: the index of its element types, the body's type, and the
// minimal valid element of a type (its required children and wanted attributes, recursively).
// Schema declarations are found by comparing their attributes in code, never by pasting a name
// into a pattern, so any name reads safely.

#include <memory>
#include <string>
#include <vector>

#include "Platform/Dom/Document.h"
#include "Platform/Runtime/Collection.h"

namespace qor::MsgSchema {

// "ElementType" nodes by their name, letter case aside.
using ElementTypeIndex = Collection<dom::Node>;  // as MsgContext::index holds it
using IndexRef = std::shared_ptr<ElementTypeIndex>;

// The element children of node whose local name is localName, in order.
std::vector<dom::Node> Children(const dom::Node& node, std::string_view localName);
// The first element child of node named localName whose "type" attribute is type; null when none.
dom::Node Reference(const dom::Node& node, std::string_view localName, std::string_view type);
// The node's attribute (its text when attribute is empty); defaultText when the node is null
// or the text is empty.
std::string NodeText(const dom::Node& node, const std::string& defaultText = {}, std::string_view attribute = {});

// Every "ElementType" of the schema document in document order; qorMsgErrorDuplicateSchema
// for a second one of a name (any case).
IndexRef BuildElementTypeIndex(const dom::Document& schema);
// The body's type: the index entry of rootName (qorMsgErrorUnknownElement when none), or
// without a name the last top-level "ElementType" (qorMsgErrorInvalidSchema when none).
dom::Node ChooseBodyType(const ElementTypeIndex& index, const dom::Document& schema, const std::string& rootName);

// The element for a type in the parent's namespace (lower-cased), else "x-schema:" and the
// location (or the schema document's own, lower-cased); not attached.
dom::Node CreateTypedElement(const dom::Document& document, const dom::Node& parent, const dom::Node& elementType,
                             const std::string& location);
// The element with its required children (those of its first group, then its own) and its
// wanted attributes; not attached. qorMsgErrorUnknownElement for a direct child type the index
// lacks, qorMsgErrorUnknownAttribute for an attribute without its type; a group member the
// index lacks raises the index's 5. Pending events run after each reference.
dom::Node BuildMinimalElement(const dom::Document& document, const dom::Node& parent, const dom::Node& elementType,
                              const ElementTypeIndex& index, const std::string& location = {});

// The "AttributeType" named typeName inside elementType, else at the schema's top level.
dom::Node FindAttributeType(const std::string& typeName, const dom::Document& schema, const dom::Node& elementType);
// Whether the builder creates the attribute: required "yes" or a default (reference first).
bool IsAttributeWanted(const dom::Node& reference, const dom::Node& attributeType);
// The text a created attribute starts with: the type's default, else the reference's, else for
// an enumeration its first value.
std::string AttributeDefaultText(const dom::Node& attributeType, const dom::Node& reference);
// Sets a created attribute on element with its default text (CreateTypedAttribute).
void CreateTypedAttribute(const dom::Node& element, const dom::Node& attributeType, const dom::Node& reference);

}  // namespace qor::MsgSchema
