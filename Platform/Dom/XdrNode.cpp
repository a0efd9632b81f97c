#include "Platform/Dom/XdrNode.h"

#include "Platform/Dom/Document.h"
#include "Platform/Dom/DomErrors.h"
#include "Platform/Dom/Internal/XdrModel.h"

namespace qor::dom {

Node XdrNode::Definition() const {
  if (node_.IsNull()) Raise(qor::err::ObjectVariableNotSet);
  if (node_.Type() != NodeType::Element) return {};
  XdrSchema schema = node_.OwnerDocument().Schemas().Get(node_.NamespaceURI());
  return schema.IsNull() ? Node() : schema.ElementType(node_.LocalName());
}

std::string XdrNode::DataType() const {
  Node def = Definition();
  return def.IsNull() ? std::string() : def.GetAttribute("dt:type");
}

void XdrNode::SetDataType(std::string_view) const {}

qor::Variant XdrNode::TypedValue() const { return qor::Variant(node_.Text()); }

void XdrNode::SetTypedValue(const qor::Variant& value) const {
  node_.SetText(value.IsString() ? value.AsString() : std::string());
}

}  // namespace qor::dom
