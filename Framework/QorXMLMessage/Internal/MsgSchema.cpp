#include "Framework/QorXMLMessage/Internal/MsgSchema.h"

#include "Framework/QorXMLMessage/QorMsgErrors.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/Strings.h"

namespace qor::MsgSchema {

namespace {

// The builder lets the thread's pending events run after every reference it handles.
void LetPendingEventsRun() { EventLoop::Current().DoEvents(); }

void CollectElementTypes(const dom::Node& node, std::vector<dom::Node>& out) {
  for (dom::Node child = node.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
    if (child.Type() != dom::NodeType::Element) continue;
    if (child.LocalName() == "ElementType") out.push_back(child);
    CollectElementTypes(child, out);
  }
}

// Builds and appends the required members of one list of "element" references.
void AppendRequiredChildren(const dom::Document& document, const dom::Node& element, const dom::Node& list,
                            const ElementTypeIndex& index, bool unknownIsLibraryError) {
  for (const dom::Node& reference : Children(list, "element")) {
    const std::string type = NodeText(reference, {}, "type");
    const std::string minOccurs = NodeText(reference, {}, "minOccurs");
    if (!type.empty() && minOccurs != "0") {
      if (unknownIsLibraryError && !index.Exists(type)) RaiseMsgError(qorMsgErrorUnknownElement, {type});
      element.AppendChild(BuildMinimalElement(document, element, index.Item(type), index));
    }
    LetPendingEventsRun();
  }
}

}  // namespace

std::vector<dom::Node> Children(const dom::Node& node, std::string_view localName) {
  std::vector<dom::Node> out;
  if (node.IsNull()) return out;
  for (dom::Node child = node.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
    if (child.Type() == dom::NodeType::Element && child.LocalName() == localName) out.push_back(child);
  }
  return out;
}

dom::Node Reference(const dom::Node& node, std::string_view localName, std::string_view type) {
  if (node.IsNull()) return {};
  for (dom::Node child = node.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
    if (child.Type() == dom::NodeType::Element && child.LocalName() == localName && child.GetAttribute("type") == type)
      return child;
  }
  return {};
}

std::string NodeText(const dom::Node& node, const std::string& defaultText, std::string_view attribute) {
  if (node.IsNull()) return defaultText;
  std::string text = attribute.empty() ? node.Text() : node.GetAttribute(attribute);
  return text.empty() ? defaultText : text;
}

IndexRef BuildElementTypeIndex(const dom::Document& schema) {
  auto index = std::make_shared<ElementTypeIndex>();
  std::vector<dom::Node> types;
  CollectElementTypes(schema, types);
  for (const dom::Node& type : types) {
    const std::string name = type.GetAttribute("name");
    if (index->Exists(name)) RaiseMsgError(qorMsgErrorDuplicateSchema, {name});
    index->Add(type, name);
  }
  return index;
}

dom::Node ChooseBodyType(const ElementTypeIndex& index, const dom::Document& schema, const std::string& rootName) {
  if (!rootName.empty()) {
    if (!index.Exists(rootName)) RaiseMsgError(qorMsgErrorUnknownElement, {rootName});
    return index.Item(rootName);
  }
  const std::vector<dom::Node> top = Children(schema.DocumentElement(), "ElementType");
  if (top.empty()) RaiseMsgError(qorMsgErrorInvalidSchema);
  return top.back();
}

dom::Node CreateTypedElement(const dom::Document& document, const dom::Node& parent, const dom::Node& elementType,
                             const std::string& location) {
  std::string ns;
  if (!parent.IsNull()) {
    ns = LCase(parent.NamespaceURI());
  } else if (!location.empty()) {
    ns = "x-schema:" + LCase(location);
  } else {
    const dom::Document schema = elementType.OwnerDocument();
    ns = "x-schema:" + LCase(schema.Error().url);
  }
  return document.CreateElementNS(ns, elementType.GetAttribute("name"));
}

dom::Node BuildMinimalElement(const dom::Document& document, const dom::Node& parent, const dom::Node& elementType,
                              const ElementTypeIndex& index, const std::string& location) {
  dom::Node element = CreateTypedElement(document, parent, elementType, location);
  const std::vector<dom::Node> groups = Children(elementType, "group");
  if (!groups.empty()) AppendRequiredChildren(document, element, groups.front(), index, false);
  const dom::Document schema = elementType.OwnerDocument();
  for (const dom::Node& reference : Children(elementType, "attribute")) {
    const std::string type = NodeText(reference, {}, "type");
    const dom::Node attributeType = FindAttributeType(type, schema, elementType);
    if (attributeType.IsNull()) RaiseMsgError(qorMsgErrorUnknownAttribute, {type});
    if (IsAttributeWanted(reference, attributeType)) CreateTypedAttribute(element, attributeType, reference);
    LetPendingEventsRun();
  }
  AppendRequiredChildren(document, element, elementType, index, true);
  return element;
}

dom::Node FindAttributeType(const std::string& typeName, const dom::Document& schema, const dom::Node& elementType) {
  for (const dom::Node& type : Children(elementType, "AttributeType")) {
    if (type.GetAttribute("name") == typeName) return type;
  }
  for (const dom::Node& type : Children(schema.DocumentElement(), "AttributeType")) {
    if (type.GetAttribute("name") == typeName) return type;
  }
  return {};
}

bool IsAttributeWanted(const dom::Node& reference, const dom::Node& attributeType) {
  const std::string required = NodeText(reference, NodeText(attributeType, {}, "required"), "required");
  const std::string defaultText = NodeText(reference, NodeText(attributeType, {}, "default"), "default");
  return required == "yes" || !defaultText.empty();
}

std::string AttributeDefaultText(const dom::Node& attributeType, const dom::Node& reference) {
  std::string text = NodeText(attributeType, NodeText(reference, {}, "default"), "default");
  if (text.empty() && attributeType.GetAttribute("dt:type") == "enumeration") {
    const std::string values = attributeType.GetAttribute("dt:values");
    text = values.substr(0, values.find(' '));
  }
  return text;
}

void CreateTypedAttribute(const dom::Node& element, const dom::Node& attributeType, const dom::Node& reference) {
  element.SetAttribute(attributeType.GetAttribute("name"), AttributeDefaultText(attributeType, reference));
}

}  // namespace qor::MsgSchema
