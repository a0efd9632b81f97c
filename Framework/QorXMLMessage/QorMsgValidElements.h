#pragma once
// QorMsgValidElements: the element types a schema declares as an element's children (its
// definition's "element" references) or as one group's members, each given as the
// QorMsgElementInfo of a sample element. Samples are built under a detached copy of the
// element, so the message never changes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/QorXMLMessage/MsgContext.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class QorMsgElementInfo;

class QorMsgValidElements : public Object {
 public:
  std::string TypeName() const override { return "QorMsgValidElements"; }

  // The number of "element" references of the list.
  int32_t Count() const;
  // The entry at a position (1 to Count; a number or a numeric text) or of a type name;
  // qorMsgErrorNoChild with the key otherwise.
  std::shared_ptr<QorMsgElementInfo> Element(const Variant& Key) const;
  // Every entry in list order, built on the first call and kept.
  const std::vector<std::shared_ptr<QorMsgElementInfo>>& NewEnum() const;
  // True when the list references the type name.
  bool Exists(const std::string& Name) const;

  // --- library-internal -----------------------------------------------------------------
  void InitValidElements(dom::Node node, dom::Node listNode, std::shared_ptr<const MsgContext> context);

 private:
  std::shared_ptr<QorMsgElementInfo> InfoOf(const dom::Node& reference) const;

  std::shared_ptr<const MsgContext> context_;
  dom::Node node_;
  dom::Node listNode_;
  dom::Node scratch_;
  mutable std::optional<std::vector<std::shared_ptr<QorMsgElementInfo>>> collection_;
};

}  // namespace qor
