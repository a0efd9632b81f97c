#pragma once
// The ownership group behind node handles (internal). A group owns one or more libxml2
// documents, the subtrees of theirs that hang in no tree (created, removed or copied nodes),
// retired namespace declarations and the annotations of its nodes. Handles keep the group
// alive; when a node moves between documents of two groups, the groups merge, so no handle can
// outlive the memory it points at and no cycle of owners can form. A merged group forwards to
// the group it was merged into until its last handle goes.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <libxml/tree.h>

#include "Platform/Dom/Annotation.h"
#include "Platform/Dom/ParseError.h"
#include "Platform/Dom/SchemaCache.h"

namespace qor::dom::detail {

// What the layer keeps per libxml2 document (in the document's _private).
struct DocInfo {
  ParseError error;
  std::size_t sourceSize = 0;  // length of the parsed text: the likely length of its markup
  std::uint64_t structureStamp = 0;  // see Node::StructureStamp
  std::uint64_t changeStamp = 0;     // see Node::ChangeStamp
  bool validateOnParse = false;      // see Document::ValidateOnParse
  SchemaCache schemas = SchemaCache::Null();  // made on first use when null
};

// Marks the document of a node that was just linked or unlinked (or the element whose
// children moved) as changed: a new change stamp and, for an element, a new structure stamp.
void TouchStructure(xmlNodePtr changed) noexcept;
// Gives a document a new change stamp (nothing for null or a document the layer does not know).
void TouchContent(xmlDocPtr doc) noexcept;

class Group {
 public:
  // A new group holding doc (which gets its DocInfo).
  static Group* Create(xmlDocPtr doc);
  Group(const Group&) = delete;
  Group& operator=(const Group&) = delete;

  void Acquire() noexcept { ++refs_; }
  // Drops one reference; the last frees the group (or the forwarding stub).
  void Release() noexcept;
  // True when only one reference is left: its release frees the group with all it owns.
  bool LastReference() const noexcept { return refs_ == 1; }
  // The group this one has been merged into, or itself.
  Group* Root() noexcept;
  // Merges the groups of a and b; returns the surviving root.
  static Group* Merge(Group* a, Group* b);

  void AddDocument(xmlDocPtr doc);
  // Marks a subtree root that hangs in no tree, so the group frees it.
  void AddOrphan(xmlNodePtr node) { orphans_.insert(node); }
  // Forgets an orphan that has been put into a tree.
  void RemoveOrphan(xmlNodePtr node) { orphans_.erase(node); }
  bool IsOrphan(xmlNodePtr node) const { return orphans_.count(node) != 0; }
  // Keeps a namespace declaration taken off its element until the group goes.
  void RetireNamespace(xmlNsPtr ns) { retired_.push_back(ns); }
  // Frees an orphan subtree at once when no handle points into it.
  void Reclaim(xmlNodePtr node);

  std::shared_ptr<Annotation> GetAnnotation(const void* key) const;
  void SetAnnotation(const void* key, std::shared_ptr<Annotation> data);
  bool HasAnnotations() const noexcept { return !annotations_.empty(); }

 private:
  Group() = default;
  ~Group();
  void DropAnnotations(xmlNodePtr subtree);

  long refs_ = 0;
  Group* next_ = nullptr;  // set once merged into another group
  std::vector<xmlDocPtr> docs_;
  std::unordered_set<xmlNodePtr> orphans_;
  std::vector<xmlNsPtr> retired_;
  std::unordered_map<const void*, std::shared_ptr<Annotation>> annotations_;
};

// Handle counts live in each node's _private (documents keep their DocInfo there).
inline bool Counted(xmlNodePtr n) noexcept {
  return n->type != XML_DOCUMENT_NODE && n->type != XML_HTML_DOCUMENT_NODE;
}
inline void Retain(xmlNodePtr n) noexcept {
  if (Counted(n)) n->_private = reinterpret_cast<void*>(reinterpret_cast<intptr_t>(n->_private) + 1);
}
// Returns the count left.
inline intptr_t Unretain(xmlNodePtr n) noexcept {
  if (!Counted(n)) return 1;
  intptr_t c = reinterpret_cast<intptr_t>(n->_private) - 1;
  n->_private = reinterpret_cast<void*>(c);
  return c;
}
// True when a handle points at the node, its attributes or any descendant.
bool HasHandles(xmlNodePtr subtree) noexcept;

inline DocInfo& Info(xmlDocPtr doc) { return *static_cast<DocInfo*>(doc->_private); }

}  // namespace qor::dom::detail
