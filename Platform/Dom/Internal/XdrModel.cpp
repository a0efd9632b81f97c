#include "Platform/Dom/Internal/XdrModel.h"

#include "Platform/Dom/DomErrors.h"
#include "Platform/Dom/Internal/Libxml.h"

namespace qor::dom::detail {

const XdrElementType* XdrModel::FindElementType(std::string_view name) const {
  auto it = elementTypeByName.find(std::string(name));
  return it == elementTypeByName.end() ? nullptr : it->second;
}

const XdrElementType* XdrModel::ElementTypeOf(const Node& elementTypeNode) const {
  for (const XdrElementType& t : elementTypes)
    if (t.node == elementTypeNode) return &t;
  return nullptr;
}

const XdrAttributeType* XdrModel::FindAttributeType(const XdrElementType* owner, std::string_view name) const {
  if (owner != nullptr)
    for (const XdrAttributeType& a : owner->localAttributeTypes)
      if (a.name == name) return &a;
  auto it = attributeTypeByName.find(std::string(name));
  return it == attributeTypeByName.end() ? nullptr : it->second;
}

int XdrModel::SymbolOf(bool ownNamespace, std::string_view ns, std::string_view localName) const {
  if (ownNamespace) {
    auto it = ownSymbols.find(std::string(localName));
    return it == ownSymbols.end() ? -1 : it->second;
  }
  std::string key(ns);
  key += '\n';
  key += localName;
  auto it = foreignSymbols.find(key);
  return it == foreignSymbols.end() ? -1 : it->second;
}

std::shared_ptr<const XdrModel> CompileXdr(const Document& document, std::string path) {
  auto model = std::make_shared<XdrModel>();
  model->document = document;
  model->path = std::move(path);
  Node root = document.DocumentElement();
  if (root.IsNull() || root.LocalName() != "Schema" || root.NamespaceURI() != kXdrNamespace)
    Fail(err::SchemaInvalid, "The document is not an XDR schema: its root must be a \"Schema\" element of the namespace \"" +
                                 std::string(kXdrNamespace) + "\".");
  for (Node n = root.FirstChild(); n; n = n.NextSibling()) {
    if (n.Type() != NodeType::Element || n.NamespaceURI() != kXdrNamespace) continue;
    if (n.LocalName() == "ElementType") {
      XdrElementType& t = model->elementTypes.emplace_back();
      t.node = n;
      t.name = n.GetAttribute("name");
      model->elementTypeByName.emplace(t.name, &t);
    }
  }
  return model;
}

}  // namespace qor::dom::detail
