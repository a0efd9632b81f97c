#include "Framework/QorXMLMessage/QorMsgAttributes.h"

#include "Framework/QorXMLMessage/Internal/MsgKeys.h"
#include "Framework/QorXMLMessage/Internal/MsgSchema.h"
#include "Framework/QorXMLMessage/QorMsgAttribute.h"
#include "Framework/QorXMLMessage/QorMsgAttributeInfo.h"
#include "Framework/QorXMLMessage/QorMsgErrors.h"
#include "Framework/QorXMLMessage/QorMsgValidAttributes.h"
#include "Platform/Dom/XdrNode.h"
#include "Platform/Runtime/Conversions.h"

namespace qor {

void QorMsgAttributes::InitAttributes(dom::Node node, dom::Node definition, std::shared_ptr<const MsgContext> context) {
  node_ = std::move(node);
  definition_ = std::move(definition);
  context_ = std::move(context);
}

std::shared_ptr<QorMsgAttribute> QorMsgAttributes::Make(const std::string& name) const {
  auto attribute = std::make_shared<QorMsgAttribute>();
  attribute->InitAttribute(node_, definition_, context_, name);
  return attribute;
}

std::shared_ptr<QorMsgValidAttributes> QorMsgAttributes::KnownValidAttributes() {
  if (!valid_) {
    valid_ = std::make_shared<QorMsgValidAttributes>();
    valid_->InitValidAttributes(node_, definition_, context_);
  }
  return valid_;
}

int32_t QorMsgAttributes::NamespaceOffset() const {
  return node_.AttributeCount() > 0 && node_.AttributeAt(0).LocalName().empty() ? 1 : 0;
}

int32_t QorMsgAttributes::Count() const {
  return static_cast<int32_t>(node_.AttributeCount()) - NamespaceOffset();
}

bool QorMsgAttributes::Exists(const std::string& Name) const { return node_.HasAttribute(Name); }

std::shared_ptr<QorMsgAttribute> QorMsgAttributes::Attrib(const Variant& Key) {
  if (MsgKeys::IsPosition(Key)) {
    const std::optional<size_t> at = MsgKeys::Position(Key, static_cast<size_t>(std::max(Count(), 0)));
    if (!at) RaiseMsgError(qorMsgErrorNoAttribute, {Key});
    return Make(node_.AttributeAt(*at + static_cast<size_t>(NamespaceOffset())).NodeName());
  }
  const std::string name = CStr(Key);
  if (node_.HasAttribute(name)) return Make(name);
  if (!KnownValidAttributes()->Exists(name)) RaiseMsgError(qorMsgErrorNoAttribute, {Key});
  // A declared attribute is made on first reading; when making it fails there is none.
  try {
    return AddAttribute(name);
  } catch (const Error&) {
    return nullptr;
  }
}

std::shared_ptr<QorMsgAttribute> QorMsgAttributes::AddAttribute(const std::string& Name, const std::string& Value) {
  if (!KnownValidAttributes()->Exists(Name)) RaiseMsgError(qorMsgErrorUnknownAttribute, {Name});
  if (node_.HasAttribute(Name)) RaiseMsgError(qorMsgErrorAttributeExists, {Name});
  const std::shared_ptr<QorMsgAttributeInfo> info = KnownValidAttributes()->Attrib(Variant(Name));
  info->ValidateValue(Value.empty() ? info->DefaultValue() : Value, true, true);
  MsgSchema::CreateTypedAttribute(node_, info->AttributeTypeNode(), info->AttributeRefNode());
  if (!Value.empty()) {
    // Stored as a value of the attribute's type; a refusal takes the new attribute away again.
    try {
      dom::XdrNode(node_.AttributeNode(Name)).SetTypedValue(Variant(Value));
    } catch (const Error&) {
      node_.RemoveAttribute(Name);
      throw;
    }
  }
  collection_.reset();
  return Make(Name);
}

void QorMsgAttributes::RemoveAttribute(const Variant& Key) {
  const std::shared_ptr<QorMsgAttribute> attribute = Attrib(Key);
  const std::string name = attribute ? attribute->Name() : CStr(Key);
  if (!KnownValidAttributes()->Exists(name)) RaiseMsgError(qorMsgErrorUnknownAttribute, {name});
  if (!node_.HasAttribute(name)) RaiseMsgError(qorMsgErrorNoAttribute, {name});
  const std::shared_ptr<QorMsgAttributeInfo> info = KnownValidAttributes()->Attrib(Variant(name));
  if (MsgSchema::IsAttributeWanted(info->AttributeRefNode(), info->AttributeTypeNode()))
    RaiseMsgError(qorMsgErrorAttributeRequired, {name});
  node_.RemoveAttribute(name);
  collection_.reset();
}

const std::vector<std::shared_ptr<QorMsgAttribute>>& QorMsgAttributes::NewEnum() {
  if (!collection_) {
    std::vector<std::shared_ptr<QorMsgAttribute>> entries;
    int32_t k = 0;
    for (size_t i = 0; i < node_.AttributeCount(); ++i) {
      if (node_.AttributeAt(i).LocalName().empty()) continue;
      entries.push_back(Attrib(Variant(++k)));
    }
    collection_ = std::move(entries);
  }
  return *collection_;
}

}  // namespace qor
