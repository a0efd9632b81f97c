#include "Platform/Dom/Node.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_map>

#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include "Platform/Dom/Document.h"
#include "Platform/Dom/DomErrors.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Dom/Internal/Group.h"
#include "Platform/Dom/Internal/Libxml.h"
#include "Platform/Dom/Internal/NodeLinks.h"
#include "Platform/Dom/Internal/PatternFunctions.h"
#include "Platform/Dom/Internal/WorkingDraftXsl.h"
#include "Platform/Dom/Internal/XdrModel.h"
#include "Platform/Dom/NodeList.h"
#include "Platform/Dom/Internal/Serializer.h"
#include "Platform/Dom/XslPattern.h"

namespace qor::dom {

using detail::CheckName;
using detail::CheckText;
using detail::CStr;
using detail::DocOf;
using detail::Group;
using detail::IsDocument;
using detail::Link;
using detail::QNameIs;

namespace {

std::string Str(const xmlChar* s) { return s ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }

// Owns a string that libxml2 allocated.
std::string Take(xmlChar* s) {
  std::string r = Str(s);
  xmlFree(s);
  return r;
}

// The stamps of a node's document; null for a node without one or a document we did not make.
const detail::DocInfo* StampsOf(xmlNodePtr n) noexcept {
  if (n == nullptr) return nullptr;
  xmlDocPtr doc = DocOf(n);
  return doc == nullptr || doc->_private == nullptr ? nullptr : &detail::Info(doc);
}

// Marks the document of a node (or the document itself) as changed.
void Changed(xmlNodePtr n) noexcept {
  if (n != nullptr) detail::TouchContent(DocOf(n));
}

bool IsChildKind(xmlNodePtr n) {
  switch (n->type) {
    case XML_ELEMENT_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_ENTITY_REF_NODE:
    case XML_PI_NODE:
    case XML_COMMENT_NODE: return true;
    default: return false;
  }
}

template <typename F>
void ForEachNsUse(xmlNodePtr root, F&& f) {
  xmlNodePtr n = root;
  while (n != nullptr) {
    if (n->type == XML_ELEMENT_NODE) {
      f(n->ns, n, nullptr);
      for (xmlAttrPtr a = n->properties; a != nullptr; a = a->next) f(a->ns, nullptr, a);
      if (n->children != nullptr) {
        n = n->children;
        continue;
      }
    }
    while (n != root && n->next == nullptr) n = n->parent;
    if (n == root) return;
    n = n->next;
  }
}

bool NsInUse(xmlNodePtr root, xmlNsPtr ns) {
  bool used = false;
  ForEachNsUse(root, [&](xmlNsPtr u, xmlNodePtr, xmlAttrPtr) { used = used || u == ns; });
  return used;
}

// Declarations on el that repeat one in scope at its new place are dropped (their users take the
// one in scope), so a node made with its own namespace adds no second declaration.
void DropRedundantDeclarations(Group* g, xmlNodePtr el) {
  if (el->parent == nullptr || el->parent->type != XML_ELEMENT_NODE) return;
  xmlNsPtr* link = &el->nsDef;
  while (*link != nullptr) {
    xmlNsPtr ns = *link;
    xmlNsPtr outer = xmlSearchNs(el->doc, el->parent, ns->prefix);
    if (outer == nullptr || !xmlStrEqual(outer->href, ns->href)) {
      link = &ns->next;
      continue;
    }
    ForEachNsUse(el, [&](xmlNsPtr u, xmlNodePtr e, xmlAttrPtr a) {
      if (u != ns) return;
      if (e != nullptr) e->ns = outer;
      else a->ns = outer;
    });
    *link = ns->next;
    ns->next = nullptr;
    g->RetireNamespace(ns);
  }
}

// After a move, every namespace a subtree uses is declared in its scope, so no node points at a
// declaration of a tree it has left (which may be freed before it).
void Reconcile(xmlNodePtr n) {
  if (n->type == XML_ELEMENT_NODE) xmlDOMWrapReconcileNamespaces(nullptr, n, 0);
}

xmlNsPtr FindDeclaration(xmlNodePtr el, const xmlChar* prefix) {
  for (xmlNsPtr ns = el->nsDef; ns != nullptr; ns = ns->next)
    if (xmlStrEqual(ns->prefix, prefix)) return ns;
  return nullptr;
}

// "xmlns" -> (true, ""), "xmlns:p" -> (true, "p"), others -> (false, "").
std::pair<bool, std::string_view> DeclarationName(std::string_view name) {
  if (name == "xmlns") return {true, {}};
  if (name.size() > 6 && name.substr(0, 6) == "xmlns:") return {true, name.substr(6)};
  return {false, {}};
}

void SetAttrValue(xmlAttrPtr a, std::string_view value) {
  CheckText(value);
  xmlFreeNodeList(a->children);
  a->children = a->last = nullptr;
  xmlNodePtr t = xmlNewDocTextLen(a->doc, reinterpret_cast<const xmlChar*>(value.data()), static_cast<int>(value.size()));
  if (t == nullptr) Raise(qor::err::OutOfMemory);
  t->parent = reinterpret_cast<xmlNodePtr>(a);
  a->children = a->last = t;
}

}  // namespace

// --- handle life ------------------------------------------------------------------------

Node::Node(detail::Group* group, _xmlNode* node, _xmlNs* ns) noexcept : group_(group), node_(node), ns_(ns) {
  if (node_ == nullptr) {
    group_ = nullptr;
    ns_ = nullptr;
    return;
  }
  group_->Acquire();
  detail::Retain(node_);
}

Node::Node(const Node& o) noexcept : group_(o.group_), node_(o.node_), ns_(o.ns_) {
  if (node_ == nullptr) return;
  group_->Acquire();
  detail::Retain(node_);
}

Node::Node(Node&& o) noexcept : group_(o.group_), node_(o.node_), ns_(o.ns_) {
  o.group_ = nullptr;
  o.node_ = nullptr;
  o.ns_ = nullptr;
}

Node& Node::operator=(const Node& o) noexcept {
  if (this == &o) return *this;
  Node copy(o);
  *this = std::move(copy);
  return *this;
}

Node& Node::operator=(Node&& o) noexcept {
  if (this == &o) return *this;
  Release();
  group_ = o.group_;
  node_ = o.node_;
  ns_ = o.ns_;
  o.group_ = nullptr;
  o.node_ = nullptr;
  o.ns_ = nullptr;
  return *this;
}

Node::~Node() { Release(); }

void Node::Release() noexcept {
  if (node_ == nullptr) return;
  // The last handle of a detached subtree frees it at once when nothing else points into it;
  // when it is the group's last reference too, the group frees it below without looking.
  if (detail::Unretain(node_) == 0 && node_->parent == nullptr) {
    Group* root = Root();
    if (!root->LastReference()) root->Reclaim(node_);
  }
  group_->Release();
  group_ = nullptr;
  node_ = nullptr;
  ns_ = nullptr;
}

detail::Group* Node::Root() const noexcept {
  Group* root = group_->Root();
  if (root != group_) {
    root->Acquire();
    Group* old = group_;
    group_ = root;
    old->Release();
  }
  return root;
}

Node Node::Make(_xmlNode* node, _xmlNs* ns) const { return node ? Node(Root(), node, ns) : Node(); }

void Node::Check() const {
  if (node_ == nullptr) Raise(qor::err::ObjectVariableNotSet, err::Source);
}

// --- identity ---------------------------------------------------------------------------

NodeType Node::Type() const noexcept {
  if (node_ == nullptr) return NodeType::Null;
  if (ns_ != nullptr) return NodeType::Attribute;
  switch (node_->type) {
    case XML_ELEMENT_NODE: return NodeType::Element;
    case XML_ATTRIBUTE_NODE: return NodeType::Attribute;
    case XML_TEXT_NODE: return NodeType::Text;
    case XML_CDATA_SECTION_NODE: return NodeType::CData;
    case XML_ENTITY_REF_NODE: return NodeType::EntityReference;
    case XML_ENTITY_NODE:
    case XML_ENTITY_DECL: return NodeType::Entity;
    case XML_PI_NODE: return NodeType::ProcessingInstruction;
    case XML_COMMENT_NODE: return NodeType::Comment;
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE: return NodeType::Document;
    case XML_DOCUMENT_TYPE_NODE:
    case XML_DTD_NODE: return NodeType::DocumentType;
    case XML_DOCUMENT_FRAG_NODE: return NodeType::DocumentFragment;
    case XML_NOTATION_NODE: return NodeType::Notation;
    default: return NodeType::Null;
  }
}

std::string Node::NodeName() const {
  Check();
  if (ns_ != nullptr) return ns_->prefix ? "xmlns:" + Str(ns_->prefix) : "xmlns";
  switch (node_->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE: {
      std::string out;
      detail::Serializer::AppendQName(out, node_);
      return out;
    }
    case XML_TEXT_NODE: return "#text";
    case XML_CDATA_SECTION_NODE: return "#cdata-section";
    case XML_COMMENT_NODE: return "#comment";
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE: return "#document";
    default: return Str(node_->name);
  }
}

std::string Node::LocalName() const {
  Check();
  if (ns_ != nullptr) return Str(ns_->prefix);
  switch (node_->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE: {
      std::string name = Str(node_->name);
      if (node_->ns == nullptr) {
        std::size_t colon = name.find(':');
        if (colon != std::string::npos) return name.substr(colon + 1);
      }
      return name;
    }
    case XML_PI_NODE:
    case XML_ENTITY_REF_NODE: return Str(node_->name);
    default: return {};
  }
}

std::string Node::Prefix() const {
  Check();
  if (ns_ != nullptr) return "xmlns";
  if (node_->type != XML_ELEMENT_NODE && node_->type != XML_ATTRIBUTE_NODE) return {};
  if (node_->ns != nullptr) return Str(node_->ns->prefix);
  std::string name = Str(node_->name);
  std::size_t colon = name.find(':');
  return colon == std::string::npos ? std::string() : name.substr(0, colon);
}

std::string Node::NamespaceURI() const {
  Check();
  if (ns_ != nullptr) return "http://www.w3.org/2000/xmlns/";
  if (node_->type != XML_ELEMENT_NODE && node_->type != XML_ATTRIBUTE_NODE) return {};
  return node_->ns ? Str(node_->ns->href) : std::string();
}

// --- content ----------------------------------------------------------------------------

std::string Node::Value() const {
  Check();
  if (ns_ != nullptr) return Str(ns_->href);
  switch (node_->type) {
    case XML_ATTRIBUTE_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: return Take(xmlNodeGetContent(node_));
    default: return {};
  }
}

void Node::SetValue(std::string_view value) const {
  Check();
  if (ns_ != nullptr) {
    Node owner = Make(node_);
    owner.SetAttribute(NodeName(), value);
    return;
  }
  switch (node_->type) {
    case XML_ATTRIBUTE_NODE:
      Changed(node_);
      SetAttrValue(reinterpret_cast<xmlAttrPtr>(node_), value);
      return;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      CheckText(value);
      Changed(node_);
      xmlNodeSetContentLen(node_, reinterpret_cast<const xmlChar*>(value.data()), static_cast<int>(value.size()));
      return;
    default:
      Raise(kDomErrors, err::WrongNodeType, "This node has no value of its own; use the text of an element.");
  }
}

std::string Node::Text() const {
  Check();
  if (ns_ != nullptr) return Str(ns_->href);
  if (node_->type == XML_ENTITY_REF_NODE) return {};
  return Take(xmlNodeGetContent(node_));
}

std::string_view Node::TextView(std::string& scratch) const {
  Check();
  if (ns_ == nullptr) return RawTextView(node_, scratch);
  scratch = Text();
  return scratch;
}

std::string_view Node::RawTextView(_xmlNode* node, std::string& scratch) const {
  const xmlNode* holder = node;
  if (node->type == XML_ELEMENT_NODE && node->children != nullptr && node->children == node->last) holder = node->children;
  if (holder->type == XML_TEXT_NODE || holder->type == XML_CDATA_SECTION_NODE) {
    const char* text = reinterpret_cast<const char*>(holder->content);
    return text == nullptr ? std::string_view() : std::string_view(text);
  }
  if (node->type == XML_ELEMENT_NODE && node->children == nullptr) return {};
  scratch = Make(node).Text();
  return scratch;
}

void Node::SetText(std::string_view text) const {
  Check();
  if (ns_ != nullptr || node_->type != XML_ELEMENT_NODE) {
    SetValue(text);
    return;
  }
  CheckText(text);
  Changed(node_);
  Group* g = Root();
  // Old children leave as detached nodes: a handle may still hold one.
  while (node_->children != nullptr) {
    xmlNodePtr c = node_->children;
    // The change is marked above; an element leaving changes the structure too.
    if (c->type == XML_ELEMENT_NODE) detail::TouchStructure(c);
    xmlUnlinkNode(c);
    g->AddOrphan(c);
    Reconcile(c);
    g->Reclaim(c);
  }
  if (text.empty()) return;
  xmlNodePtr t = xmlNewDocTextLen(node_->doc, reinterpret_cast<const xmlChar*>(text.data()), static_cast<int>(text.size()));
  if (t == nullptr) Raise(qor::err::OutOfMemory);
  Link(node_, t, nullptr);
}

std::string Node::Xml() const {
  Check();
  std::string out;
  // A whole parsed document comes out about as long as it went in: one allocation, no regrowth.
  xmlNodePtr top = node_->parent ? node_->parent : node_;
  if (ns_ == nullptr && node_->doc != nullptr && top == reinterpret_cast<xmlNodePtr>(node_->doc))
    out.reserve(detail::Info(node_->doc).sourceSize + 64);
  detail::Serializer::Write(out, node_, ns_);
  if (out.capacity() > 4096 && out.size() < out.capacity() / 2) out.shrink_to_fit();
  return out;
}

// --- tree -------------------------------------------------------------------------------

Node Node::Parent() const {
  Check();
  if (ns_ != nullptr || node_->type == XML_ATTRIBUTE_NODE || IsDocument(node_)) return {};
  return Make(node_->parent);
}

Node Node::FirstChild() const {
  Check();
  if (ns_ != nullptr || node_->type == XML_ATTRIBUTE_NODE || node_->type == XML_ENTITY_REF_NODE) return {};
  return Make(node_->children);
}

Node Node::LastChild() const {
  Check();
  if (ns_ != nullptr || node_->type == XML_ATTRIBUTE_NODE || node_->type == XML_ENTITY_REF_NODE) return {};
  return Make(node_->last);
}

Node Node::PreviousSibling() const {
  Check();
  if (ns_ != nullptr || node_->type == XML_ATTRIBUTE_NODE) return {};
  return Make(node_->prev);
}

Node Node::NextSibling() const {
  Check();
  if (ns_ != nullptr || node_->type == XML_ATTRIBUTE_NODE) return {};
  return Make(node_->next);
}

bool Node::HasChildNodes() const noexcept {
  if (node_ == nullptr || ns_ != nullptr) return false;
  if (node_->type == XML_ATTRIBUTE_NODE || node_->type == XML_ENTITY_REF_NODE) return false;
  return node_->children != nullptr;
}

bool Node::IsBareElement(std::string_view name) const noexcept {
  if (node_ == nullptr || ns_ != nullptr || node_->type != XML_ELEMENT_NODE) return false;
  if (node_->ns != nullptr || node_->nsDef != nullptr || node_->properties != nullptr) return false;
  const xmlNode* child = node_->children;
  if (child != nullptr && (child->type != XML_TEXT_NODE || child->next != nullptr)) return false;
  // Compared in place: the name is a C string, and an element's name holds no NUL.
  const char* own = reinterpret_cast<const char*>(node_->name);
  if (own == nullptr) return false;
  for (const char c : name)
    if (*own++ != c || c == '\0') return false;
  return *own == '\0';
}

NodeList Node::ChildNodes() const {
  Check();
  return NodeList(*this);
}

std::uint64_t Node::StructureStamp() const noexcept {
  const detail::DocInfo* stamps = StampsOf(node_);
  return stamps ? stamps->structureStamp : 0;
}

std::uint64_t Node::ChangeStamp() const noexcept {
  const detail::DocInfo* stamps = StampsOf(node_);
  return stamps ? stamps->changeStamp : 0;
}

Document Node::OwnerDocument() const {
  if (node_ == nullptr || IsDocument(node_) || node_->doc == nullptr) return Document(Node());
  return Document(Root(), reinterpret_cast<xmlNodePtr>(node_->doc));
}

Node Node::AppendChild(const Node& newChild) const { return InsertBefore(newChild, Node()); }

Node Node::InsertBefore(const Node& newChild, const Node& refChild) const {
  Check();
  newChild.Check();
  xmlNodePtr parent = node_;
  xmlNodePtr child = newChild.node_;
  if (ns_ != nullptr || (parent->type != XML_ELEMENT_NODE && !IsDocument(parent)))
    Raise(kDomErrors, err::HierarchyRequest, "This node cannot have children.");
  if (newChild.ns_ != nullptr || !IsChildKind(child))
    Raise(kDomErrors, err::HierarchyRequest, "A node of this kind cannot be inserted as a child.");
  xmlNodePtr ref = refChild.node_;
  if (ref != nullptr && (refChild.ns_ != nullptr || ref->parent != parent))
    Raise(kDomErrors, err::NotAChild, "The reference node is not a child of this node.");
  return Insert(newChild, ref, nullptr);
}

Node Node::Insert(const Node& newChild, _xmlNode* ref, _xmlNode* ignore) const {
  xmlNodePtr parent = node_;
  xmlNodePtr child = newChild.node_;
  if (child == ref) return newChild;
  for (xmlNodePtr p = parent; p != nullptr; p = p->parent)
    if (p == child) Raise(kDomErrors, err::HierarchyRequest, "A node cannot be inserted below itself.");
  if (IsDocument(parent)) {
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE || child->type == XML_ENTITY_REF_NODE)
      Raise(kDomErrors, err::HierarchyRequest, "Text cannot stand at the top level of a document.");
    if (child->type == XML_ELEMENT_NODE) {
      for (xmlNodePtr c = parent->children; c != nullptr; c = c->next)
        if (c->type == XML_ELEMENT_NODE && c != child && c != ignore)
          Raise(kDomErrors, err::HierarchyRequest, "A document can have only one top-level element.");
    }
  }
  Group* g = Group::Merge(Root(), newChild.Root());
  // The document the node leaves changes too (a text taken out of an element changes its text).
  if (child->parent == nullptr) {
    Changed(child);
    g->RemoveOrphan(child);
  } else {
    detail::TouchStructure(child);
    xmlUnlinkNode(child);
  }
  xmlDocPtr targetDoc = DocOf(parent);
  if (child->doc != targetDoc) {
    // Moving into another document keeps the node's address, so every handle stays valid.
    if (xmlDOMWrapAdoptNode(nullptr, child->doc, child, targetDoc, IsDocument(parent) ? nullptr : parent, 0) != 0) {
      g->AddOrphan(child);
      Raise(kDomErrors, err::HierarchyRequest, "The node cannot be moved into this document.");
    }
  }
  Link(parent, child, ref);
  // The child is now of the parent's document.
  detail::TouchStructure(child);
  if (child->type == XML_ELEMENT_NODE) {
    DropRedundantDeclarations(g, child);
    Reconcile(child);
  }
  return newChild;
}

Node Node::RemoveChild(const Node& oldChild) const {
  Check();
  oldChild.Check();
  xmlNodePtr child = oldChild.node_;
  if (ns_ != nullptr || oldChild.ns_ != nullptr || child->parent != node_ || child->type == XML_ATTRIBUTE_NODE)
    Raise(kDomErrors, err::NotAChild, "The node is not a child of this node.");
  Group* g = Root();
  detail::TouchStructure(child);
  xmlUnlinkNode(child);
  g->AddOrphan(child);
  Reconcile(child);
  return oldChild;
}

Node Node::ReplaceChild(const Node& newChild, const Node& oldChild) const {
  Check();
  oldChild.Check();
  if (ns_ != nullptr || oldChild.ns_ != nullptr || oldChild.node_->parent != node_ ||
      oldChild.node_->type == XML_ATTRIBUTE_NODE)
    Raise(kDomErrors, err::NotAChild, "The node to replace is not a child of this node.");
  newChild.Check();
  if (newChild == oldChild) return oldChild;
  if (newChild.ns_ != nullptr || !IsChildKind(newChild.node_))
    Raise(kDomErrors, err::HierarchyRequest, "A node of this kind cannot be inserted as a child.");
  Insert(newChild, oldChild.node_, oldChild.node_);
  return RemoveChild(oldChild);
}

Node Node::CloneNode(bool deep) const {
  Check();
  if (ns_ != nullptr) Raise(kDomErrors, err::WrongNodeType, "A namespace declaration cannot be copied on its own.");
  if (IsDocument(node_)) {
    xmlDocPtr copy = xmlCopyDoc(reinterpret_cast<xmlDocPtr>(node_), deep ? 1 : 0);
    if (copy == nullptr) Raise(qor::err::OutOfMemory);
    Document result(Group::Create(copy), reinterpret_cast<xmlNodePtr>(copy));
    // The copy finds its schemas where the original does.
    const detail::DocInfo& from = detail::Info(reinterpret_cast<xmlDocPtr>(node_));
    detail::Info(copy).validateOnParse = from.validateOnParse;
    detail::Info(copy).schemas = from.schemas;
    return result;
  }
  // 2 copies an element with its attributes and declarations but without children.
  xmlNodePtr copy = xmlDocCopyNode(node_, node_->doc, deep ? 1 : 2);
  if (copy == nullptr) Raise(qor::err::OutOfMemory);
  Group* g = Root();
  g->AddOrphan(copy);
  return Node(g, copy);
}

// --- attributes -------------------------------------------------------------------------

std::size_t Node::AttributeCount() const noexcept {
  if (node_ == nullptr || ns_ != nullptr || node_->type != XML_ELEMENT_NODE) return 0;
  std::size_t n = 0;
  for (xmlNsPtr ns = node_->nsDef; ns != nullptr; ns = ns->next) ++n;
  for (xmlAttrPtr a = node_->properties; a != nullptr; a = a->next) ++n;
  return n;
}

Node Node::AttributeAt(std::size_t index) const {
  Check();
  if (ns_ != nullptr || node_->type != XML_ELEMENT_NODE) return {};
  for (xmlNsPtr ns = node_->nsDef; ns != nullptr; ns = ns->next)
    if (index-- == 0) return Make(node_, ns);
  for (xmlAttrPtr a = node_->properties; a != nullptr; a = a->next)
    if (index-- == 0) return Make(reinterpret_cast<xmlNodePtr>(a));
  return {};
}

Node Node::AttributeNode(std::string_view name) const {
  Check();
  if (ns_ != nullptr || node_->type != XML_ELEMENT_NODE) return {};
  auto [isDecl, prefix] = DeclarationName(name);
  if (isDecl) {
    CStr p(prefix);
    xmlNsPtr ns = FindDeclaration(node_, prefix.empty() ? nullptr : p.get());
    return ns ? Make(node_, ns) : Node();
  }
  for (xmlAttrPtr a = node_->properties; a != nullptr; a = a->next)
    if (QNameIs(reinterpret_cast<xmlNodePtr>(a), name)) return Make(reinterpret_cast<xmlNodePtr>(a));
  return {};
}

// As AttributeNode without making the node: a message's header is checked name by name.
bool Node::HasAttribute(std::string_view name) const {
  Check();
  if (ns_ != nullptr || node_->type != XML_ELEMENT_NODE) return false;
  if (DeclarationName(name).first) return !AttributeNode(name).IsNull();
  for (xmlAttrPtr a = node_->properties; a != nullptr; a = a->next)
    if (QNameIs(reinterpret_cast<xmlNodePtr>(a), name)) return true;
  return false;
}

std::string Node::GetAttribute(std::string_view name) const {
  Node a = AttributeNode(name);
  return a ? a.Value() : std::string();
}

void Node::SetAttribute(std::string_view name, std::string_view value) const {
  Check();
  if (ns_ != nullptr || node_->type != XML_ELEMENT_NODE) Raise(kDomErrors, err::WrongNodeType, "Only elements have attributes.");
  CheckName(name);
  Changed(node_);
  auto [isDecl, prefix] = DeclarationName(name);
  if (isDecl) {
    CStr p(prefix);
    CStr v(value);
    const xmlChar* px = prefix.empty() ? nullptr : p.get();
    if (px != nullptr && value.empty()) Raise(kDomErrors, err::InvalidName, "A prefix cannot be declared for an empty namespace.");
    if (xmlNsPtr ns = FindDeclaration(node_, px)) {
      if (xmlStrEqual(ns->href, v.get())) return;
      if (NsInUse(node_, ns))
        Raise(kDomErrors, err::NamespaceConflict, "The declaration '" + std::string(name) + "' is in use and cannot change its URI.");
      xmlFree(const_cast<xmlChar*>(ns->href));
      ns->href = xmlStrdup(v.get());
      return;
    }
    if (xmlNewNs(node_, v.get(), px) == nullptr)
      Raise(kDomErrors, err::InvalidName, "The prefix '" + std::string(prefix) + "' cannot be declared.");
    return;
  }
  for (xmlAttrPtr a = node_->properties; a != nullptr; a = a->next) {
    if (QNameIs(reinterpret_cast<xmlNodePtr>(a), name)) {
      SetAttrValue(a, value);
      return;
    }
  }
  CStr v(value);
  xmlAttrPtr created = nullptr;
  std::size_t colon = name.find(':');
  if (colon != std::string_view::npos) {
    CStr p(name.substr(0, colon));
    CStr local(name.substr(colon + 1));
    if (xmlNsPtr ns = xmlSearchNs(node_->doc, node_, p.get())) created = xmlNewNsProp(node_, ns, local.get(), v.get());
  }
  if (created == nullptr) {
    CStr n(name);
    created = xmlNewProp(node_, n.get(), v.get());
  }
  if (created == nullptr) Raise(qor::err::OutOfMemory);
}

void Node::RemoveAttribute(std::string_view name) const {
  Check();
  if (ns_ != nullptr || node_->type != XML_ELEMENT_NODE) Raise(kDomErrors, err::WrongNodeType, "Only elements have attributes.");
  Node attr = AttributeNode(name);
  if (!attr) return;
  Changed(node_);
  Group* g = Root();
  if (attr.ns_ != nullptr) {
    // The element and its descendants keep their namespace, so a declaration in use stays.
    if (NsInUse(node_, attr.ns_)) return;
    for (xmlNsPtr* link = &node_->nsDef; *link != nullptr; link = &(*link)->next) {
      if (*link == attr.ns_) {
        *link = attr.ns_->next;
        attr.ns_->next = nullptr;
        g->RetireNamespace(attr.ns_);
        return;
      }
    }
    return;
  }
  auto* a = reinterpret_cast<xmlAttrPtr>(attr.node_);
  xmlUnlinkNode(attr.node_);
  if (a->ns != nullptr) {
    // The declaration stays with the element; the detached attribute keeps a copy of its own.
    xmlNsPtr own = xmlNewNs(nullptr, a->ns->href, a->ns->prefix);
    if (own != nullptr) g->RetireNamespace(own);
    a->ns = own;
  }
  g->AddOrphan(attr.node_);
}

// --- typed data hooks -------------------------------------------------------------------

std::shared_ptr<Annotation> Node::GetAnnotation() const {
  Check();
  if (ns_ != nullptr) return nullptr;
  return Root()->GetAnnotation(node_);
}

void Node::SetAnnotation(std::shared_ptr<Annotation> data) const {
  Check();
  if (ns_ != nullptr) Raise(kDomErrors, err::WrongNodeType, "A namespace declaration carries no data.");
  Root()->SetAnnotation(node_, std::move(data));
}

}  // namespace qor::dom
