#include "Framework/QorXMLMessage/QorMsgValidAttributes.h"

#include "Framework/QorXMLMessage/Internal/MsgKeys.h"
#include "Framework/QorXMLMessage/Internal/MsgSchema.h"
#include "Framework/QorXMLMessage/QorMsgAttributeInfo.h"
#include "Framework/QorXMLMessage/QorMsgErrors.h"
#include "Platform/Runtime/Conversions.h"

namespace qor {

void QorMsgValidAttributes::InitValidAttributes(dom::Node node, dom::Node definition,
                                                std::shared_ptr<const MsgContext> context) {
  node_ = std::move(node);
  definition_ = std::move(definition);
  context_ = std::move(context);
}

int32_t QorMsgValidAttributes::Count() const {
  return static_cast<int32_t>(MsgSchema::Children(definition_, "attribute").size());
}

std::shared_ptr<QorMsgAttributeInfo> QorMsgValidAttributes::InfoOf(const dom::Node& reference) const {
  auto info = std::make_shared<QorMsgAttributeInfo>();
  info->InitAttributeInfo(context_, node_, definition_, reference.GetAttribute("type"));
  return info;
}

std::shared_ptr<QorMsgAttributeInfo> QorMsgValidAttributes::Attrib(const Variant& Key) const {
  if (MsgKeys::IsPosition(Key)) {
    const std::vector<dom::Node> references = MsgSchema::Children(definition_, "attribute");
    const std::optional<size_t> at = MsgKeys::Position(Key, references.size());
    if (!at) RaiseMsgError(qorMsgErrorNoAttribute, {Key});
    return InfoOf(references[*at]);
  }
  const dom::Node reference = MsgSchema::Reference(definition_, "attribute", CStr(Key));
  if (reference.IsNull()) RaiseMsgError(qorMsgErrorNoAttribute, {Key});
  return InfoOf(reference);
}

bool QorMsgValidAttributes::Exists(const std::string& Name) const {
  return !MsgSchema::Reference(definition_, "attribute", Name).IsNull();
}

const std::vector<std::shared_ptr<QorMsgAttributeInfo>>& QorMsgValidAttributes::NewEnum() const {
  if (!collection_) {
    std::vector<std::shared_ptr<QorMsgAttributeInfo>> entries;
    for (const dom::Node& reference : MsgSchema::Children(definition_, "attribute")) entries.push_back(InfoOf(reference));
    collection_ = std::move(entries);
  }
  return *collection_;
}

}  // namespace qor
