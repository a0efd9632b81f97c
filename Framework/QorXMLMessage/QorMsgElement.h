#pragma once
// QorMsgElement: a view of one element of a message (the body and everything below it). It
// navigates by child name or position, reads and writes the element's value through the data
// type its schema gives it, and adds, inserts, replaces and removes children under the checks
// of its XDR declaration; groups, searches, binary chunks and transforms complete it. Every
// member that hands out an element makes a new view; each view keeps its own child cache and
// chunk cursor.
//
// Errors are the library's (QorMsgErrors.h) as each member says; a selection that is not a
// valid pattern, a validation failure after InsertChild or ReplaceChild, a transform's failure
// and file errors are the document layer's and the runtime's.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/QorXMLMessage/MsgContext.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class QorMsgAttributes;
class QorMsgElementInfo;
class QorMsgFoundElements;
class QorMsgValidElements;

class QorMsgElement : public Object {
 public:
  std::string TypeName() const override { return "QorMsgElement"; }

  // The parent element with its own definition; nullptr for the body.
  std::shared_ptr<QorMsgElement> Parent() const;
  // The element type's schema facts; the same object for the element's life (made when first
  // asked for: most elements a reader is given never are).
  std::shared_ptr<QorMsgElementInfo> Info() const;
  // The typed value (the text when the element has no data type; Null reads Empty).
  // qorMsgErrorNoValue when the type allows no value.
  Variant Value() const;
  // Stores a value through the data type (untyped: its text), keeping the child elements of a
  // "mixed" element. qorMsgErrorNoValue; qorMsgErrorInvalidValue with the data type when the
  // type refuses it, the element then as it was.
  void SetValue(const Variant& value);
  // The element's text. qorMsgErrorNoValue when the type allows no value.
  std::string TextValue() const;
  // True when the pattern ChildName selects a node below the element.
  bool Exists(const std::string& ChildName) const;
  // The children the type declares directly.
  std::shared_ptr<QorMsgValidElements> KnownValidChildren() const;
  // The members of the type's GroupNumber-th group. qorMsgErrorInvalidGroup outside 1 to
  // NumberOfGroups.
  std::shared_ptr<QorMsgValidElements> KnownGroupElements(int16_t GroupNumber) const;
  // The nodes the pattern selects below the element, in document order.
  std::shared_ptr<QorMsgFoundElements> FindElements(const std::string& XSLQueryString) const;
  // The number of the parent type's group that declares this element; 0 when none.
  int16_t GroupNumber() const;
  // The number of groups of the element's type.
  int16_t NumberOfGroups() const;
  // The first group with a member present; 0 when none.
  int16_t CurrentGroup() const;
  // The element's markup with its schema namespaces in the ref form. qorMsgErrorNoSchema when it
  // declares none.
  std::string XML() const;
  // The Key-th child element (a number or numeric text, 1 to Count), or the first node the
  // pattern Key selects; an absent child the type declares optional or repeatable is built and
  // appended. qorMsgErrorNoChild with the key otherwise.
  std::shared_ptr<QorMsgElement> ChildElements(const Variant& Key);
  // The number of child elements.
  int32_t Count() const;
  // The child elements in order, kept until the next change through this view.
  std::vector<std::shared_ptr<QorMsgElement>> NewEnum();
  // Builds a declared child (the only declared one when NodeName is empty) with its required
  // content and appends it. qorMsgErrorNoChildren, qorMsgErrorInvalidChild ("<Unspecified>" or
  // the name), qorMsgErrorOneElement.
  std::shared_ptr<QorMsgElement> AddChild(const std::string& NodeName = {});
  // Removes the child ChildElements(Key) finds. qorMsgErrorNoChild, qorMsgErrorRequiredChild.
  void RemoveChildKey(const Variant& Key);
  // Removes Child's node. qorMsgErrorNoChildren, qorMsgErrorInvalidChild, qorMsgErrorRequiredChild;
  // answers nullptr.
  std::shared_ptr<QorMsgElement> RemoveChild(const QorMsgElement& Child);
  // Appends a copy of Child (of any message) and validates the message.
  // qorMsgErrorNoChildren, qorMsgErrorWrongNameSpace, qorMsgErrorInvalidChild, qorMsgErrorOneElement.
  std::shared_ptr<QorMsgElement> InsertChild(const QorMsgElement& Child);
  // Puts a copy of ReplacementChild in place of the Occurrence-th child of its name and
  // validates the message. qorMsgErrorNoChildren, qorMsgErrorWrongNameSpace, qorMsgErrorNoChild,
  // qorMsgErrorInvalidOccurrence.
  std::shared_ptr<QorMsgElement> ReplaceChild(const QorMsgElement& ReplacementChild, int32_t Occurrence = 1);
  // Replaces the present group's members by one new element per member of group GroupNumber.
  // qorMsgErrorInvalidGroup.
  void ReplaceGroup(int16_t GroupNumber);
  // Size bytes of the binary value from the cursor (or Start), which moves on; Empty for Size 0.
  // qorMsgErrorBadBinary naming the element for any failure.
  Variant GetChunk(int32_t Size, const Variant& Start = Variant::Missing());
  // Appends bytes (a text gives its UTF-16 code units, low byte first) to the binary value, or
  // with Overwrite replaces it. qorMsgErrorBadBinary naming the element for any failure.
  void AppendChunk(const Variant& Data, bool Overwrite = false);
  // Writes Size bytes of the binary value from Start (0-based; by default all of it, or all
  // from Start) to the file, which is created or emptied; nothing is written when Start lies
  // beyond the value. qorMsgErrorBadBinary when the value is not binary; file errors as the
  // runtime raises them.
  void SaveChunk(const std::string& FileName, const Variant& Start = Variant::Missing(),
                 const Variant& Size = Variant::Missing());
  // Sets the value to Size bytes of the file from FilePos (1-based; by default the whole file),
  // never past the file's end; with Conv 64 the bytes are read as text. A missing file raises 53.
  void LoadChunk(const std::string& FileName, const Variant& FilePos = Variant::Missing(),
                 const Variant& Size = Variant::Missing(), const Variant& Conv = Variant::Missing());
  // The result text of a stylesheet (a file, a text, or another element) applied to the element.
  // qorMsgErrorLoadingXML for a stylesheet that does not load.
  std::string TransformXML(const std::string& XSLURL) const;
  std::string TransformXMLFromString(const std::string& XSLString) const;
  std::string TransformXMLFromElement(const QorMsgElement& XSLElem) const;
  // The element's attributes, made on first use and kept.
  std::shared_ptr<QorMsgAttributes> Attributes();

  // --- library-internal -----------------------------------------------------------------
  // A new view of node with its definition ("ElementType") and the message's context.
  static std::shared_ptr<QorMsgElement> Make(dom::Node node, dom::Node definition,
                                             std::shared_ptr<const MsgContext> context);
  void InitElement(dom::Node node, dom::Node definition, std::shared_ptr<const MsgContext> context);
  const dom::Node& Node() const { return node_; }
  const dom::Node& Definition() const { return definition_; }
  const std::shared_ptr<const MsgContext>& Context() const { return context_; }
  // The node's local name; the definition's "dt:type" ("none" when absent).
  std::string ElementName() const;
  std::string DefinitionDataType() const;

 private:
  std::shared_ptr<QorMsgElement> ChildByKey(const Variant& key);
  std::vector<std::shared_ptr<QorMsgElement>> BuildChildCollection();
  std::vector<dom::Node> ElementChildren() const;
  std::vector<dom::Node> ChildrenNamed(const std::string& name) const;
  void RequireChildren() const;
  // The checks InsertChild and ReplaceChild share for a child of another namespace: false when
  // an open model takes it without declaration checks.
  bool NeedsDeclaration(const QorMsgElement& child) const;
  void ValidateMessage() const;
  // The value as bytes; throws when it is not binary.
  std::vector<uint8_t> Bytes() const;
  std::string Transform(const dom::Document& stylesheet) const;

  std::shared_ptr<const MsgContext> context_;
  dom::Node node_;
  dom::Node definition_;
  mutable std::shared_ptr<QorMsgElementInfo> info_;  // see Info()
  std::shared_ptr<QorMsgAttributes> attributes_;
  bool childrenAllowed_ = false;
  bool valueAllowed_ = false;
  std::optional<std::vector<std::shared_ptr<QorMsgElement>>> children_;
  int32_t chunkCursor_ = 0;
};

}  // namespace qor
