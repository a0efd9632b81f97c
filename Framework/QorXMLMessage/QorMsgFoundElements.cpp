#include "Framework/QorXMLMessage/QorMsgFoundElements.h"

#include "Framework/QorXMLMessage/Internal/MsgKeys.h"
#include "Framework/QorXMLMessage/QorMsgElement.h"
#include "Framework/QorXMLMessage/QorMsgErrors.h"
#include "Platform/Dom/XdrNode.h"
#include "Platform/Runtime/Conversions.h"

namespace qor {

void QorMsgFoundElements::InitFoundElements(std::vector<dom::Node> nodes, std::shared_ptr<const MsgContext> context) {
  nodes_ = std::move(nodes);
  context_ = std::move(context);
}

std::shared_ptr<QorMsgElement> QorMsgFoundElements::Element(const Variant& Key) const {
  const dom::Node* found = nullptr;
  if (MsgKeys::IsPosition(Key)) {
    const std::optional<size_t> at = MsgKeys::Position(Key, nodes_.size());
    if (at) found = &nodes_[*at];
  } else {
    const std::string name = CStr(Key);
    for (const dom::Node& node : nodes_) {
      if (node.LocalName() == name) {
        found = &node;
        break;
      }
    }
  }
  if (!found) RaiseMsgError(qorMsgErrorNoChild, {Key});
  return QorMsgElement::Make(*found, dom::XdrNode(*found).Definition(), context_);
}

const std::vector<std::shared_ptr<QorMsgElement>>& QorMsgFoundElements::NewEnum() const {
  if (!collection_) {
    std::vector<std::shared_ptr<QorMsgElement>> elements;
    for (int32_t i = 1; i <= Count(); ++i) elements.push_back(Element(Variant(i)));
    collection_ = std::move(elements);
  }
  return *collection_;
}

}  // namespace qor
