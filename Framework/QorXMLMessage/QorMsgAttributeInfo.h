#pragma once
// QorMsgAttributeInfo: the schema facts of one attribute of a message element (its
// "AttributeType", inside the element's type first, and the type's "attribute" reference), and
// the check of a proposed value.
//
// An attribute the element type does not reference fails in Required, DefaultValue and
// ReadOnly with 91 (object not set); one without an "AttributeType" fails in DataType, Values
// and Name the same way.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/QorXMLMessage/MsgContext.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class QorMsgAttributeInfo : public Object {
 public:
  std::string TypeName() const override { return "QorMsgAttributeInfo"; }

  // The reference's "required", else the type's (default "no"), is exactly "yes".
  bool Required() const;
  // The reference's "default", else the type's; "" when neither has one.
  std::string DefaultValue() const;
  // Required with a default: the value is fixed.
  bool ReadOnly() const;
  // The type's "dt:type"; "none" when absent.
  std::string DataType() const;
  // The type's "dt:values" split at each blank.
  std::vector<std::string> Values() const;
  // The type's "name".
  std::string Name() const;

  // --- library-internal -----------------------------------------------------------------
  void InitAttributeInfo(std::shared_ptr<const MsgContext> context, dom::Node node, dom::Node definition,
                         const std::string& attributeName);
  // Whether value may be stored: a read-only attribute only where allowReadOnly; "nmtoken" and
  // "nmtokens" not empty; "enumeration" one of the values (letter case aside); others always.
  // With raise, a refusal raises qorMsgErrorAttributeReadOnly or qorMsgErrorBadAttributeValue.
  bool ValidateValue(const std::string& value, bool raise, bool allowReadOnly) const;
  const dom::Node& AttributeTypeNode() const { return attributeType_; }
  const dom::Node& AttributeRefNode() const { return attributeRef_; }

 private:
  const dom::Node& RequireRef() const;
  const dom::Node& RequireType() const;

  std::shared_ptr<const MsgContext> context_;
  dom::Node node_;
  dom::Node definition_;
  dom::Node attributeType_;
  dom::Node attributeRef_;
  mutable std::optional<Collection<bool>> enumeration_;
};

}  // namespace qor
