#pragma once
// QorMsgAttributes: the attributes of one message element, added and removed under the rules
// of the element's type: declared attributes only, no duplicates, required and defaulted ones
// kept. Positions count from 1 and skip the element's default namespace declaration when it
// is the first attribute node. Nothing changes before an operation's checks have passed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/QorXMLMessage/MsgContext.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class QorMsgAttribute;
class QorMsgValidAttributes;

class QorMsgAttributes : public Object {
 public:
  std::string TypeName() const override { return "QorMsgAttributes"; }

  // The attributes the element's type declares, made on first use and kept.
  std::shared_ptr<QorMsgValidAttributes> KnownValidAttributes();
  // Adds a declared attribute with its default text, or with Value when given (checked first).
  // qorMsgErrorUnknownAttribute for an undeclared name, qorMsgErrorAttributeExists when present,
  // qorMsgErrorBadAttributeValue for a refused value.
  std::shared_ptr<QorMsgAttribute> AddAttribute(const std::string& Name, const std::string& Value = {});
  // Removes the attribute at a position or of a name. qorMsgErrorUnknownAttribute for an
  // undeclared name, qorMsgErrorNoAttribute when absent, qorMsgErrorAttributeRequired for one
  // that is required or defaulted.
  void RemoveAttribute(const Variant& Key);
  // The number of attributes, the leading default namespace declaration not counted.
  int32_t Count() const;
  // The attribute at a position or of a name; a declared absent attribute is created (nullptr
  // when that fails). qorMsgErrorNoAttribute for a position out of range or an undeclared
  // absent name.
  std::shared_ptr<QorMsgAttribute> Attrib(const Variant& Key);
  // True when the element has an attribute node of that name.
  bool Exists(const std::string& Name) const;
  // The counted attributes in document order, kept until the next change through this list.
  const std::vector<std::shared_ptr<QorMsgAttribute>>& NewEnum();

  // --- library-internal -----------------------------------------------------------------
  void InitAttributes(dom::Node node, dom::Node definition, std::shared_ptr<const MsgContext> context);
  // 1 when the first attribute node is a default namespace declaration, else 0.
  int32_t NamespaceOffset() const;

 private:
  std::shared_ptr<QorMsgAttribute> Make(const std::string& name) const;

  std::shared_ptr<const MsgContext> context_;
  dom::Node node_;
  dom::Node definition_;
  std::shared_ptr<QorMsgValidAttributes> valid_;
  std::optional<std::vector<std::shared_ptr<QorMsgAttribute>>> collection_;
};

}  // namespace qor
