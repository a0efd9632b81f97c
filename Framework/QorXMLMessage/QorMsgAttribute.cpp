#include "Framework/QorXMLMessage/QorMsgAttribute.h"

#include "Framework/QorXMLMessage/QorMsgAttributeInfo.h"
#include "Platform/Dom/XdrNode.h"
#include "Platform/Runtime/Conversions.h"

namespace qor {

void QorMsgAttribute::InitAttribute(dom::Node node, dom::Node definition, std::shared_ptr<const MsgContext> context,
                                    const std::string& name) {
  node_ = std::move(node);
  definition_ = std::move(definition);
  context_ = std::move(context);
  name_ = name;
  attribute_ = node_.AttributeNode(name);
}

std::string QorMsgAttribute::Name() const {
  if (attribute_.IsNull()) Raise(err::ObjectVariableNotSet);
  return attribute_.LocalName();
}

std::string QorMsgAttribute::Value() const {
  if (attribute_.IsNull()) Raise(err::ObjectVariableNotSet);
  const Variant value = dom::XdrNode(attribute_).TypedValue();
  return value.IsNull() || value.IsEmpty() ? std::string() : CStr(value);
}

void QorMsgAttribute::SetValue(const std::string& value) {
  if (attribute_.IsNull()) Raise(err::ObjectVariableNotSet);
  Info()->ValidateValue(value, true, false);
  dom::XdrNode(attribute_).SetTypedValue(Variant(value));
}

std::shared_ptr<QorMsgAttributeInfo> QorMsgAttribute::Info() {
  if (!info_) {
    info_ = std::make_shared<QorMsgAttributeInfo>();
    info_->InitAttributeInfo(context_, node_, definition_, attribute_.IsNull() ? name_ : attribute_.LocalName());
  }
  return info_;
}

}  // namespace qor
