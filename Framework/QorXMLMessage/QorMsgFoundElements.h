#pragma once
// QorMsgFoundElements: the elements a FindElements query selected, by position or by local
// name, as live views of the message's nodes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/QorXMLMessage/MsgContext.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class QorMsgElement;

class QorMsgFoundElements : public Object {
 public:
  std::string TypeName() const override { return "QorMsgFoundElements"; }

  // The number of selected nodes.
  int32_t Count() const { return static_cast<int32_t>(nodes_.size()); }
  // The node at a position (1 to Count) or the first whose local name is Key (exact case).
  // qorMsgErrorNoChild with the key otherwise.
  std::shared_ptr<QorMsgElement> Element(const Variant& Key) const;
  // Every element in order, built on the first call and kept.
  const std::vector<std::shared_ptr<QorMsgElement>>& NewEnum() const;

  // --- library-internal -----------------------------------------------------------------
  void InitFoundElements(std::vector<dom::Node> nodes, std::shared_ptr<const MsgContext> context);

 private:
  std::vector<dom::Node> nodes_;
  std::shared_ptr<const MsgContext> context_;
  mutable std::optional<std::vector<std::shared_ptr<QorMsgElement>>> collection_;
};

}  // namespace qor
