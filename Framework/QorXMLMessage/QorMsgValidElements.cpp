#include "Framework/QorXMLMessage/QorMsgValidElements.h"

#include "Framework/QorXMLMessage/Internal/MsgKeys.h"
#include "Framework/QorXMLMessage/Internal/MsgSchema.h"
#include "Framework/QorXMLMessage/QorMsgElement.h"
#include "Framework/QorXMLMessage/QorMsgElementInfo.h"
#include "Framework/QorXMLMessage/QorMsgErrors.h"
#include "Platform/Runtime/Conversions.h"

namespace qor {

void QorMsgValidElements::InitValidElements(dom::Node node, dom::Node listNode,
                                            std::shared_ptr<const MsgContext> context) {
  node_ = std::move(node);
  listNode_ = std::move(listNode);
  context_ = std::move(context);
  scratch_ = node_.CloneNode(true);
}

int32_t QorMsgValidElements::Count() const {
  return static_cast<int32_t>(MsgSchema::Children(listNode_, "element").size());
}

std::shared_ptr<QorMsgElementInfo> QorMsgValidElements::Element(const Variant& Key) const {
  const std::vector<dom::Node> references = MsgSchema::Children(listNode_, "element");
  dom::Node reference;
  if (MsgKeys::IsPosition(Key)) {
    const std::optional<size_t> at = MsgKeys::Position(Key, references.size());
    if (!at) RaiseMsgError(qorMsgErrorNoChild, {Key});
    reference = references[*at];
  } else {
    reference = MsgSchema::Reference(listNode_, "element", CStr(Key));
    if (reference.IsNull()) RaiseMsgError(qorMsgErrorNoChild, {Key});
  }
  return InfoOf(reference);
}

std::shared_ptr<QorMsgElementInfo> QorMsgValidElements::InfoOf(const dom::Node& reference) const {
  const dom::Node type = context_->index->Item(reference.GetAttribute("type"));
  dom::Node sample = MsgSchema::BuildMinimalElement(context_->message, node_, type, *context_->index);
  // Under the copy of the element the sample reads its occurrences from the element's type.
  try {
    scratch_.AppendChild(sample);
  } catch (const Error&) {
  }
  return QorMsgElement::Make(sample, type, context_)->Info();
}

const std::vector<std::shared_ptr<QorMsgElementInfo>>& QorMsgValidElements::NewEnum() const {
  if (!collection_) {
    std::vector<std::shared_ptr<QorMsgElementInfo>> entries;
    for (const dom::Node& reference : MsgSchema::Children(listNode_, "element")) entries.push_back(InfoOf(reference));
    collection_ = std::move(entries);
  }
  return *collection_;
}

bool QorMsgValidElements::Exists(const std::string& Name) const {
  return !MsgSchema::Reference(listNode_, "element", Name).IsNull();
}

}  // namespace qor
