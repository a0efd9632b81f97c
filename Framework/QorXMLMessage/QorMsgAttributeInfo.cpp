#include "Framework/QorXMLMessage/QorMsgAttributeInfo.h"

#include "Framework/QorXMLMessage/Internal/MsgSchema.h"
#include "Framework/QorXMLMessage/QorMsgErrors.h"
#include "Platform/Runtime/Strings.h"

namespace qor {

using MsgSchema::NodeText;

void QorMsgAttributeInfo::InitAttributeInfo(std::shared_ptr<const MsgContext> context, dom::Node node,
                                            dom::Node definition, const std::string& attributeName) {
  context_ = std::move(context);
  node_ = std::move(node);
  definition_ = std::move(definition);
  attributeType_ = MsgSchema::FindAttributeType(attributeName, context_->schema, definition_);
  attributeRef_ = MsgSchema::Reference(definition_, "attribute", attributeName);
}

const dom::Node& QorMsgAttributeInfo::RequireRef() const {
  if (attributeRef_.IsNull()) Raise(err::ObjectVariableNotSet);
  return attributeRef_;
}

const dom::Node& QorMsgAttributeInfo::RequireType() const {
  if (attributeType_.IsNull()) Raise(err::ObjectVariableNotSet);
  return attributeType_;
}

bool QorMsgAttributeInfo::Required() const {
  return NodeText(RequireRef(), NodeText(attributeType_, "no", "required"), "required") == "yes";
}

std::string QorMsgAttributeInfo::DefaultValue() const {
  return NodeText(RequireRef(), NodeText(attributeType_, {}, "default"), "default");
}

bool QorMsgAttributeInfo::ReadOnly() const { return Required() && !DefaultValue().empty(); }

std::string QorMsgAttributeInfo::DataType() const { return NodeText(RequireType(), "none", "dt:type"); }

std::vector<std::string> QorMsgAttributeInfo::Values() const {
  const std::string values = NodeText(RequireType(), {}, "dt:values");
  if (values.empty()) return {};
  return Split(values, " ");
}

std::string QorMsgAttributeInfo::Name() const { return NodeText(RequireType(), {}, "name"); }

bool QorMsgAttributeInfo::ValidateValue(const std::string& value, bool raise, bool allowReadOnly) const {
  if (ReadOnly() && !allowReadOnly) {
    if (raise) RaiseMsgError(qorMsgErrorAttributeReadOnly, {Name(), DefaultValue()});
    return false;
  }
  const std::string type = DataType();
  bool valid = true;
  if (type == "nmtoken" || type == "nmtokens") {
    valid = !value.empty();
  } else if (type == "enumeration") {
    if (!enumeration_) {
      // Each value is its own key; a value listed twice makes the set fail (457) here.
      Collection<bool> values;
      for (const std::string& v : Values()) values.Add(true, v);
      enumeration_ = std::move(values);
    }
    valid = enumeration_->Exists(value);
  }
  if (raise && !valid) RaiseMsgError(qorMsgErrorBadAttributeValue, {Name(), value, type});
  return valid;
}

}  // namespace qor
