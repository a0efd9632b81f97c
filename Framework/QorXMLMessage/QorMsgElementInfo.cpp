#include "Framework/QorXMLMessage/QorMsgElementInfo.h"

#include "Framework/QorXMLMessage/Internal/MsgSchema.h"
#include "Framework/QorXMLMessage/QorMsgElement.h"
#include "Platform/Dom/XdrNode.h"
#include "Platform/Runtime/Conversions.h"

namespace qor {

using MsgSchema::NodeText;

void QorMsgElementInfo::InitInfo(std::shared_ptr<const MsgContext> context, dom::Node node, dom::Node definition) {
  context_ = std::move(context);
  node_ = std::move(node);
  definition_ = std::move(definition);
  contentModel_ = NodeText(definition_, "textOnly", "content");
}

bool QorMsgElementInfo::CanHaveChildren() const { return contentModel_ != "empty" && contentModel_ != "textOnly"; }

bool QorMsgElementInfo::IsOpenModel() const { return NodeText(definition_, "closed", "model") != "closed"; }

double QorMsgElementInfo::MinLength() const { return Val(NodeText(definition_, "-1", "dt:minLength")); }

double QorMsgElementInfo::MaxLength() const { return Val(NodeText(definition_, "-1", "dt:maxLength")); }

bool QorMsgElementInfo::CanHaveValue() const {
  const std::string content = NodeText(definition_, "empty", "content");
  return content != "eltOnly" && content != "empty";
}

std::string QorMsgElementInfo::Description() const {
  const std::vector<dom::Node> descriptions = MsgSchema::Children(definition_, "description");
  return descriptions.empty() ? std::string() : descriptions.front().Text();
}

std::string QorMsgElementInfo::DataType() const { return NodeText(definition_, "none", "dt:type"); }

std::string QorMsgElementInfo::Name() const { return node_.LocalName(); }

std::shared_ptr<QorMsgElement> QorMsgElementInfo::ParentElement() const {
  const dom::Node parent = node_.Parent();
  if (parent.IsNull() || parent.Type() != dom::NodeType::Element || parent.LocalName() == "QorMessage") return nullptr;
  return QorMsgElement::Make(parent, dom::XdrNode(parent).Definition(), context_);
}

int32_t QorMsgElementInfo::Occurrences(const char* attribute, bool starIsUnbounded) const {
  const std::shared_ptr<QorMsgElement> parent = ParentElement();
  if (!parent || parent->Definition().IsNull()) return 1;
  const dom::Node reference = MsgSchema::Reference(parent->Definition(), "element", Name());
  if (reference.IsNull()) return 1;
  const std::string text = NodeText(reference, "1", attribute);
  if (starIsUnbounded && text == "*") return -1;
  return static_cast<int32_t>(Val(text));
}

int32_t QorMsgElementInfo::MaxOccurrences() const { return Occurrences("maxOccurs", true); }

int32_t QorMsgElementInfo::MinOccurrences() const { return Occurrences("minOccurs", false); }

}  // namespace qor
