#pragma once
// QorMsgElementInfo: the schema facts of one message element's element type, read from the
// schema on every call. Made by the library for an element (QorMsgElement::Info) and for the
// entries of a QorMsgValidElements.

#include <cstdint>
#include <memory>
#include <string>

#include "Framework/QorXMLMessage/MsgContext.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class QorMsgElement;

class QorMsgElementInfo : public Object {
 public:
  std::string TypeName() const override { return "QorMsgElementInfo"; }

  // The content model is neither "empty" nor "textOnly" (no "content" reads "textOnly").
  bool CanHaveChildren() const;
  // The "model" (default "closed") is not "closed".
  bool IsOpenModel() const;
  // "dt:minLength" and "dt:maxLength" as numbers; -1 when absent.
  double MinLength() const;
  double MaxLength() const;
  // The "content" (no "content" reads "empty") is neither "eltOnly" nor "empty".
  bool CanHaveValue() const;
  // The text of the definition's first "description"; "" when none.
  std::string Description() const;
  // The definition's "dt:type"; "none" when absent.
  std::string DataType() const;
  // The "maxOccurs" of the parent type's reference to this element ("*" is -1) and its
  // "minOccurs"; 1 for the body, for a parent without definition or reference (group members).
  int32_t MaxOccurrences() const;
  int32_t MinOccurrences() const;
  // The element's local name.
  std::string Name() const;

  // --- library-internal -----------------------------------------------------------------
  void InitInfo(std::shared_ptr<const MsgContext> context, dom::Node node, dom::Node definition);
  // The element of the node's parent with its own definition; null for the body and the root.
  std::shared_ptr<QorMsgElement> ParentElement() const;
  // The "content" text, "textOnly" when absent or empty.
  const std::string& ContentModel() const { return contentModel_; }

 private:
  // The reference's occurrence attribute read as the Part's rule; 1 when there is none.
  int32_t Occurrences(const char* attribute, bool starIsUnbounded) const;

  std::shared_ptr<const MsgContext> context_;
  dom::Node node_;
  dom::Node definition_;
  std::string contentModel_ = "textOnly";
};

}  // namespace qor
