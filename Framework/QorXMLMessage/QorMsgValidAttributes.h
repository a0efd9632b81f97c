#pragma once
// QorMsgValidAttributes: the attributes an element's type declares (its "attribute"
// references), each as a QorMsgAttributeInfo.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/QorXMLMessage/MsgContext.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class QorMsgAttributeInfo;

class QorMsgValidAttributes : public Object {
 public:
  std::string TypeName() const override { return "QorMsgValidAttributes"; }

  // The number of "attribute" references of the element's type.
  int32_t Count() const;
  // The entry at a position (1 to Count) or of a name; qorMsgErrorNoAttribute with the key
  // otherwise.
  std::shared_ptr<QorMsgAttributeInfo> Attrib(const Variant& Key) const;
  // True when the type references the name.
  bool Exists(const std::string& Name) const;
  // Every entry in declaration order, built on the first call and kept.
  const std::vector<std::shared_ptr<QorMsgAttributeInfo>>& NewEnum() const;

  // --- library-internal -----------------------------------------------------------------
  void InitValidAttributes(dom::Node node, dom::Node definition, std::shared_ptr<const MsgContext> context);

 private:
  std::shared_ptr<QorMsgAttributeInfo> InfoOf(const dom::Node& reference) const;

  std::shared_ptr<const MsgContext> context_;
  dom::Node node_;
  dom::Node definition_;
  mutable std::optional<std::vector<std::shared_ptr<QorMsgAttributeInfo>>> collection_;
};

}  // namespace qor
