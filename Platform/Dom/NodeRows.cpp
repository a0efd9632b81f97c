// The bulk row operations of Node: children appended, moved and read a batch at a time, for
// tables of many rows of one element each.
#include "Platform/Dom/Node.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <libxml/tree.h>

#include "Platform/Dom/DomErrors.h"
#include "Platform/Dom/Internal/Group.h"
#include "Platform/Dom/Internal/Libxml.h"
#include "Platform/Dom/Internal/NodeLinks.h"
#include "Platform/Runtime/Error.h"

namespace qor::dom {

using detail::CheckName;
using detail::CheckText;
using detail::CStr;
using detail::Group;
using detail::IsDocument;
using detail::Link;
using detail::QNameIs;

namespace {

// A text node with its text in the same block: the text stands where libxml2 keeps a short
// text of its own, at the node's properties field (content pointing there is never freed apart
// from the node), so one allocation and one free serve both. What follows that field in a node
// (namespaces, psvi, line number) means nothing for a text made here: the fields past the text
// are zeroed, a longer text covers them (line numbers are read of elements only, and the 0xFFFF
// that would send libxml2 to psvi is no UTF-8). A call that changes the text gives it a block
// of its own, as it does for libxml2's short texts.
xmlNodePtr NewTextInOneBlock(xmlDocPtr doc, std::string_view text) {
  constexpr std::size_t kAt = offsetof(xmlNode, properties);
  const std::size_t size = std::max(sizeof(xmlNode), kAt + text.size() + 1);
  auto* node = static_cast<xmlNodePtr>(xmlMalloc(size));
  if (node == nullptr) return nullptr;
  std::memset(node, 0, kAt);
  node->type = XML_TEXT_NODE;
  node->name = xmlStringText;
  node->doc = doc;
  char* at = reinterpret_cast<char*>(node) + kAt;
  std::memcpy(at, text.data(), text.size());
  std::memset(at + text.size(), 0, size - kAt - text.size());
  node->content = reinterpret_cast<xmlChar*>(at);
  return node;
}

}  // namespace

void Node::RequireChildren(const std::vector<Node>& children) const {
  for (const Node& c : children)
    if (c.node_ == nullptr || c.ns_ != nullptr || c.node_->parent != node_)
      Raise(kDomErrors, err::NotAChild, "The node is not a child of this node.");
}

void Node::MoveChildrenToEnd(const std::vector<Node>& children) const {
  Check();
  RequireChildren(children);
  if (children.empty()) return;
  // Within one parent nothing changes document or namespace scope: only the links move.
  for (const Node& c : children) {
    xmlUnlinkNode(c.node_);
    Link(node_, c.node_, nullptr);
  }
  // Marked through the parent: the first moved child need not be an element, others may be.
  detail::TouchStructure(node_);
}

void Node::MoveRawChildrenToEnd(std::span<_xmlNode* const> children, std::span<_xmlNode* const> sorted) const {
  if (children.empty()) return;
  // The chain of children is made anew: the others in their order, then the moved ones in the
  // new order, each link written once. The others are found between the moved children, read
  // ahead in document order; the moved ones are then written read ahead in the new order, so
  // that nodes spread over memory cost one pass each way and not one cache miss after another.
  constexpr std::size_t kAhead = 8;
  std::vector<xmlNodePtr> others;
  for (xmlNodePtr c = node_->children; c != children.front(); c = c->next) others.push_back(c);
  for (std::size_t k = 1; k < children.size(); ++k) {
    if (k + kAhead < children.size()) __builtin_prefetch(children[k + kAhead]);
    if (children[k]->prev != children[k - 1])
      for (xmlNodePtr c = children[k - 1]->next; c != children[k]; c = c->next) others.push_back(c);
  }
  for (xmlNodePtr c = children.back()->next; c != nullptr; c = c->next) others.push_back(c);
  xmlNodePtr last = nullptr;
  auto chain = [&](xmlNodePtr c) {
    c->prev = last;
    if (last != nullptr) last->next = c;
    else node_->children = c;
    last = c;
  };
  for (xmlNodePtr c : others) chain(c);
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (i + kAhead < sorted.size()) __builtin_prefetch(sorted[i + kAhead], 1);
    chain(sorted[i]);
  }
  last->next = nullptr;
  node_->last = last;
  detail::TouchStructure(node_);
}

std::vector<_xmlNode*> Node::AppendRawTextElements(std::string_view name, std::span<const std::string_view> texts) const {
  Check();
  if (ns_ != nullptr || node_->type != XML_ELEMENT_NODE) Raise(kDomErrors, err::HierarchyRequest, "Only an element can take these children.");
  CheckName(name);
  // The elements are made as a chain of their own, each text checked just before it is copied
  // (while it is in the cache), and the chain is joined to the children only when all exist,
  // so a failure adds nothing. They have no namespace and no attributes, so joining needs no
  // reconciling.
  const CStr n(name);
  // A document with a dictionary holds the name once: looked up once here, not per element
  // (an element never frees a name its document's dictionary owns).
  xmlDocPtr doc = node_->doc;
  const xmlChar* dictName = doc != nullptr && doc->dict != nullptr ? xmlDictLookup(doc->dict, n.get(), -1) : nullptr;
  std::vector<xmlNodePtr> made;
  made.reserve(texts.size());
  // Until the chain is joined, a failure frees what was made (each element with its text).
  struct Unjoined {
    std::vector<xmlNodePtr>& made;
    bool joined = false;
    ~Unjoined() {
      if (!joined)
        for (xmlNodePtr m : made) xmlFreeNode(m);
    }
  } unjoined{made};
  for (std::string_view t : texts) {
    CheckText(t);
    xmlNodePtr el = dictName != nullptr ? xmlNewDocNodeEatName(doc, nullptr, const_cast<xmlChar*>(dictName), nullptr)
                                        : xmlNewDocNode(doc, nullptr, n.get(), nullptr);
    if (el == nullptr) Raise(qor::err::OutOfMemory);
    el->parent = node_;
    if (!made.empty()) {
      el->prev = made.back();
      made.back()->next = el;
    }
    made.push_back(el);
    if (t.empty()) continue;
    xmlNodePtr text = NewTextInOneBlock(doc, t);
    if (text == nullptr) Raise(qor::err::OutOfMemory);
    Link(el, text, nullptr);
  }
  unjoined.joined = true;
  if (made.empty()) return made;
  made.front()->prev = node_->last;
  if (node_->last != nullptr) node_->last->next = made.front();
  else node_->children = made.front();
  node_->last = made.back();
  detail::TouchStructure(node_);
  return made;
}

std::vector<_xmlNode*> Node::RawChildElements(std::string_view name) const {
  Check();
  std::vector<xmlNodePtr> found;
  if (ns_ != nullptr || (node_->type != XML_ELEMENT_NODE && !IsDocument(node_))) return found;
  for (xmlNodePtr c = node_->children; c != nullptr; c = c->next)
    if (c->type == XML_ELEMENT_NODE && QNameIs(c, name)) found.push_back(c);
  return found;
}

std::vector<Node> Node::ChildElements(std::string_view name) const {
  const std::vector<xmlNodePtr> raw = RawChildElements(name);
  std::vector<Node> found;
  found.reserve(raw.size());
  Group* g = Root();
  for (xmlNodePtr c : raw) found.push_back(Node(g, c));
  return found;
}

namespace {

// Calls each(i) for every position of nodes, reading ahead three steps: the node itself, then
// its first child (an element's text node), then that child's text; each step reads only what
// the one before brought in.
template <class Each>
void ReadAhead(std::span<_xmlNode* const> nodes, Each&& each) {
  constexpr std::size_t kNode = 12, kChild = 8, kText = 4;
  auto node = [&](std::size_t i) -> xmlNodePtr { return i < nodes.size() ? nodes[i] : nullptr; };
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (xmlNodePtr n = node(i + kNode)) __builtin_prefetch(n);
    if (xmlNodePtr n = node(i + kChild); n != nullptr && n->children != nullptr) __builtin_prefetch(n->children);
    if (xmlNodePtr n = node(i + kText);
        n != nullptr && n->children != nullptr && n->children->type == XML_TEXT_NODE && n->children->content != nullptr) {
      // Four lines of it: a table's row runs to a few hundred bytes, and each line not asked
      // for ahead is a wait in the middle of reading the text (past the end of a shorter text
      // a prefetch costs a line read and never faults).
      const auto text = reinterpret_cast<std::uintptr_t>(n->children->content);
      for (std::uintptr_t at = 0; at < 256; at += 64) __builtin_prefetch(reinterpret_cast<const void*>(text + at));
    }
    each(i);
  }
}

}  // namespace

void Node::VisitRawTexts(std::span<_xmlNode* const> nodes,
                         const std::function<void(std::size_t, std::string_view)>& visit) const {
  std::string scratch;
  ReadAhead(nodes, [&](std::size_t i) { visit(i, RawTextView(nodes[i], scratch)); });
}

void Node::VisitRawElements(std::span<_xmlNode* const> nodes,
                            const std::function<void(std::size_t, Node&&, std::string_view)>& visit) const {
  std::string scratch;
  Group* const group = Root();
  ReadAhead(nodes, [&](std::size_t i) { visit(i, Node(group, nodes[i]), RawTextView(nodes[i], scratch)); });
}

}  // namespace qor::dom
