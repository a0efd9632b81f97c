#pragma once
// A handle to one node of a document: a small value that keeps the node, its document and
// every document it has been moved between alive. Copies are cheap and all see the same node;
// a change through one is seen through every other at once. A default handle is null.
//
// Errors: operations on a null handle raise 91 (object not set); refused DOM
// operations throw qor::Error with a number of DomErrors.h and a reason.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include "Platform/Runtime/Error.h"

struct _xmlNode;
struct _xmlNs;

namespace qor::dom {

class Annotation;
class Document;
class ElementList;
class NodeList;
namespace detail {
class Group;
struct NodeAccess;
}

// Node kinds with the platform's numbers.
enum class NodeType : int {
  Null = 0,
  Element = 1,
  Attribute = 2,
  Text = 3,
  CData = 4,
  EntityReference = 5,
  Entity = 6,
  ProcessingInstruction = 7,
  Comment = 8,
  Document = 9,
  DocumentType = 10,
  DocumentFragment = 11,
  Notation = 12,
};

class Node {
 public:
  Node() noexcept = default;  // the null handle
  Node(const Node& other) noexcept;
  Node(Node&& other) noexcept;
  Node& operator=(const Node& other) noexcept;
  Node& operator=(Node&& other) noexcept;
  ~Node();

  // True for a null handle.
  bool IsNull() const noexcept { return node_ == nullptr; }
  explicit operator bool() const noexcept { return node_ != nullptr; }
  // Same node (two null handles are equal).
  bool operator==(const Node& other) const noexcept { return node_ == other.node_ && ns_ == other.ns_; }

  // --- identity -------------------------------------------------------------------------
  // The node's kind; NodeType::Null for a null handle.
  NodeType Type() const noexcept;
  // Qualified name ("p:x", "xmlns:p"); "#text", "#cdata-section", "#comment", "#document".
  std::string NodeName() const;
  // Name without prefix; "" for a default namespace declaration and for unnamed kinds.
  std::string LocalName() const;
  // Prefix of the qualified name, "" when none ("xmlns" for namespace declarations).
  std::string Prefix() const;
  // Namespace URI of an element or attribute, "" when none.
  std::string NamespaceURI() const;

  // --- content --------------------------------------------------------------------------
  // Value of an attribute, text, CDATA, comment or processing instruction; "" for others.
  std::string Value() const;
  // Sets that value; throws err::WrongNodeType on elements and documents.
  void SetValue(std::string_view value) const;
  // Text of the node and its descendants (text and CDATA, in document order).
  std::string Text() const;
  // The same text without a copy where the node holds it in one piece (an element whose only
  // child is one text node, or a text node); otherwise Text() is put into scratch and viewed
  // there. The view lasts until the node or scratch changes.
  std::string_view TextView(std::string& scratch) const;
  // Replaces an element's children by one text node (none for ""); sets the value of others.
  // Text XML cannot carry (a NUL, other control characters, bytes that are not UTF-8) raises
  // err::InvalidCharacter and changes nothing; so do SetValue, SetAttribute and the creators.
  void SetText(std::string_view text) const;
  // Markup of the node alone: no declaration, no added white space, "<X/>" for empty elements,
  // double-quoted attributes in order; an element also declares the namespaces it uses that
  // its ancestors declare.
  std::string Xml() const;

  // --- tree -----------------------------------------------------------------------------
  // Parent node; null for documents, attributes and nodes without parent.
  Node Parent() const;
  Node FirstChild() const;       // first child of any kind; null when none
  Node LastChild() const;        // last child of any kind; null when none
  Node PreviousSibling() const;  // null when first
  Node NextSibling() const;      // null when last
  // True when the node has children.
  bool HasChildNodes() const noexcept;
  // True for an element of that qualified name without namespace, attributes or namespace
  // declarations whose children are at most one text node: what CreateElement and SetText
  // make. Reads no text.
  bool IsBareElement(std::string_view name) const noexcept;
  // Live list of the children of every kind.
  NodeList ChildNodes() const;
  // A number of the node's document that changes whenever an element is inserted into or
  // removed from any node of that document (moves included), unique across documents; 0 for a
  // null handle. Lets a higher layer cache positions of elements and know when to read again.
  std::uint64_t StructureStamp() const noexcept;
  // A number of the node's document that changes with every change made to that document
  // through any handle (texts, values, attributes, children; moves into or out of it
  // included), unique across documents and never 0 for a node of a document; 0 for a null
  // handle. While it stands, everything read from the document still holds.
  std::uint64_t ChangeStamp() const noexcept;
  // The document the node belongs to; null for a document itself and for a null handle.
  Document OwnerDocument() const;

  // Appends newChild as last child and returns it. A node with a parent leaves it first; a node
  // of another document moves into this one (its handles stay valid). Throws err::HierarchyRequest
  // when newChild is this node or an ancestor, a document, an attribute, or a second element
  // or a text under a document.
  Node AppendChild(const Node& newChild) const;
  // Inserts newChild before refChild (appends when refChild is null); as AppendChild, and
  // err::NotAChild when refChild is not a child of this node.
  Node InsertBefore(const Node& newChild, const Node& refChild) const;
  // Moves children of this node, in the order given, behind all its other children: the same
  // as appending each in turn, done in one step (ElementList::Reorder does the same by
  // positions). err::NotAChild when one is not a child of this node; nothing moves then.
  void MoveChildrenToEnd(const std::vector<Node>& children) const;
  // The element children whose qualified name is name, in order; none for other kinds of node.
  std::vector<Node> ChildElements(std::string_view name) const;
  // Removes oldChild and returns it; it stays readable and can be inserted again.
  // Throws err::NotAChild when it is not a child of this node.
  Node RemoveChild(const Node& oldChild) const;
  // Puts newChild in the place of oldChild and returns oldChild (detached); as InsertBefore.
  Node ReplaceChild(const Node& newChild, const Node& oldChild) const;
  // Copy of the node (with its descendants when deep) in the same document, without parent.
  // A document's copy is a new document.
  Node CloneNode(bool deep) const;

  // --- attributes (elements only; namespace declarations come first, then the attributes) -
  // Number of attributes including namespace declarations; 0 for other kinds.
  std::size_t AttributeCount() const noexcept;
  // The index-th attribute (0-based); null when out of range.
  Node AttributeAt(std::size_t index) const;
  // The attribute of that qualified name ("a", "dt:type", "xmlns", "xmlns:p"); null when none.
  Node AttributeNode(std::string_view name) const;
  // True when the element has that attribute.
  bool HasAttribute(std::string_view name) const;
  // Value of that attribute; "" when none.
  std::string GetAttribute(std::string_view name) const;
  // Sets the value, adding the attribute after the others when absent. A prefix bound in scope
  // gives the attribute that namespace; "xmlns"/"xmlns:p" add or change a declaration.
  // Throws err::InvalidName for a bad name, err::WrongNodeType on non-elements,
  // err::NamespaceConflict when a declaration in use would change its URI.
  void SetAttribute(std::string_view name, std::string_view value) const;
  // Removes that attribute; no error when absent. A declaration still in use stays.
  void RemoveAttribute(std::string_view name) const;

  // --- selection (XSL Patterns, see XslPattern.h) ----------------------------------------
  // Nodes the pattern selects relative to this node, in document order.
  // Throws err::InvalidPattern with a reason for a pattern that is not valid.
  std::vector<Node> SelectNodes(std::string_view pattern) const;
  // First node the pattern selects; null when none. Throws as SelectNodes.
  Node SelectSingleNode(std::string_view pattern) const;

  // --- transformation -------------------------------------------------------------------
  // Text produced by the XSLT 1.0 stylesheet (a document, or a node taken as a whole
  // stylesheet) from this node (a document, or an element taken as the root of a document).
  // The stylesheet reads and writes no file and no network. Throws err::StylesheetInvalid,
  // err::TransformFailed, err::WrongNodeType.
  std::string TransformNode(const Node& stylesheet) const;

  // --- typed data hooks -----------------------------------------------------------------
  // Data of a higher layer kept with the node until the node is freed; null when none.
  std::shared_ptr<Annotation> GetAnnotation() const;
  // Sets (or with null clears) that data. Not copied by CloneNode.
  void SetAnnotation(std::shared_ptr<Annotation> data) const;

  // --- library-internal -----------------------------------------------------------------
  // The libxml2 node (for a namespace declaration: its element); for the layer's own use.
  _xmlNode* Raw() const noexcept { return node_; }

 protected:
  friend class Document;
  friend class ElementList;
  friend class NodeList;
  friend struct detail::NodeAccess;
  Node(detail::Group* group, _xmlNode* node, _xmlNs* ns = nullptr) noexcept;
  // A handle to another node of the same ownership group.
  Node Make(_xmlNode* node, _xmlNs* ns = nullptr) const;
  // The element children named name, in order (none for kinds of node without elements).
  std::vector<_xmlNode*> RawChildElements(std::string_view name) const;
  // Calls visit(i, text of nodes[i]) for elements of this node's document, reading ahead.
  void VisitRawTexts(std::span<_xmlNode* const> nodes, const std::function<void(std::size_t, std::string_view)>& visit) const;
  // The same, each element handed with a new handle to it, which visit may keep.
  void VisitRawElements(std::span<_xmlNode* const> nodes,
                        const std::function<void(std::size_t, Node&&, std::string_view)>& visit) const;
  // Appends one new element of that name per text as last children and answers them; checks
  // as ElementList::AppendTextElements, nothing added on failure.
  std::vector<_xmlNode*> AppendRawTextElements(std::string_view name, std::span<const std::string_view> texts) const;
  // Takes out children (all of them children of this node, in document order) and links them
  // back, in the order of sorted, behind every other child.
  void MoveRawChildrenToEnd(std::span<_xmlNode* const> children, std::span<_xmlNode* const> sorted) const;
  // The text view of TextView for a node that is not a namespace declaration.
  std::string_view RawTextView(_xmlNode* node, std::string& scratch) const;
  // err::NotAChild unless every one is a child of this node.
  void RequireChildren(const std::vector<Node>& children) const;
  // The group's current root (after merges), compressing the path.
  detail::Group* Root() const noexcept;
  void Check() const;  // throws 91 on a null handle
  // InsertBefore after the reference has been checked; ignore is an element about to leave.
  Node Insert(const Node& newChild, _xmlNode* ref, _xmlNode* ignore) const;
  void Release() noexcept;

  mutable detail::Group* group_ = nullptr;
  _xmlNode* node_ = nullptr;
  _xmlNs* ns_ = nullptr;  // a namespace declaration seen as an attribute of node_
};

}  // namespace qor::dom
