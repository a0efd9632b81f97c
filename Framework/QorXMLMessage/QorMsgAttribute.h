#pragma once
// QorMsgAttribute: one attribute of a message element, its value read and written through its
// data type and checked by its QorMsgAttributeInfo. It keeps the attribute node it was made
// with, so after a removal it reads and writes the detached node.

#include <memory>
#include <string>

#include "Framework/QorXMLMessage/MsgContext.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class QorMsgAttributeInfo;

class QorMsgAttribute : public Object {
 public:
  std::string TypeName() const override { return "QorMsgAttribute"; }

  // The attribute's local name.
  std::string Name() const;
  // The typed value for the attribute's data type, as text ("" for no value).
  std::string Value() const;
  // Checks the value (read-only attributes refuse every value: qorMsgErrorAttributeReadOnly;
  // a refused value qorMsgErrorBadAttributeValue), then stores it through the data type, whose
  // own refusal is the document layer's error.
  void SetValue(const std::string& value);
  // The attribute's schema facts, made on first use and kept.
  std::shared_ptr<QorMsgAttributeInfo> Info();

  // --- library-internal -----------------------------------------------------------------
  void InitAttribute(dom::Node node, dom::Node definition, std::shared_ptr<const MsgContext> context,
                     const std::string& name);

 private:
  std::shared_ptr<const MsgContext> context_;
  dom::Node node_;
  dom::Node definition_;
  dom::Node attribute_;
  std::string name_;
  std::shared_ptr<QorMsgAttributeInfo> info_;
};

}  // namespace qor
