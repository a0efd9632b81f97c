#include "Platform/Dom/Internal/Group.h"

#include <algorithm>
#include <atomic>

namespace qor::dom::detail {

namespace {

// Calls f on every node of the subtree (attributes included), without recursion.
template <typename F>
void Walk(xmlNodePtr root, F&& f) {
  xmlNodePtr n = root;
  while (n != nullptr) {
    if (!f(n)) return;
    if (n->type == XML_ELEMENT_NODE) {
      for (xmlAttrPtr a = n->properties; a != nullptr; a = a->next)
        if (!f(reinterpret_cast<xmlNodePtr>(a))) return;
    }
    // Entity references share their entity's children; they are not part of the subtree.
    if (n->children != nullptr && n->type != XML_ENTITY_REF_NODE && n->type != XML_ATTRIBUTE_NODE) {
      n = n->children;
      continue;
    }
    while (n != root && n->next == nullptr) n = n->parent;
    if (n == root) return;
    n = n->next;
  }
}

}  // namespace

bool HasHandles(xmlNodePtr subtree) noexcept {
  bool found = false;
  Walk(subtree, [&](xmlNodePtr n) {
    if (n->_private != nullptr) found = true;
    return !found;
  });
  return found;
}

namespace {

// Stamps are unique across documents and kinds, so a cache that sees its element move into
// another document sees a stamp it never recorded.
std::uint64_t NextStamp() noexcept {
  static std::atomic<std::uint64_t> counter{0};
  return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

void TouchStructure(xmlNodePtr changed) noexcept {
  if (changed == nullptr || changed->doc == nullptr || changed->doc->_private == nullptr) return;
  // One number serves both stamps: each is compared only with its own kind.
  DocInfo& info = Info(changed->doc);
  const std::uint64_t stamp = NextStamp();
  info.changeStamp = stamp;
  if (changed->type == XML_ELEMENT_NODE) info.structureStamp = stamp;
}

void TouchContent(xmlDocPtr doc) noexcept {
  if (doc == nullptr || doc->_private == nullptr) return;
  Info(doc).changeStamp = NextStamp();
}

Group* Group::Create(xmlDocPtr doc) {
  auto* g = new Group();
  g->AddDocument(doc);
  return g;
}

void Group::AddDocument(xmlDocPtr doc) {
  if (doc->_private == nullptr) {
    doc->_private = new DocInfo();
    // A new document's stamp is one no other document has had.
    TouchContent(doc);
  }
  docs_.push_back(doc);
}

Group* Group::Root() noexcept {
  Group* g = this;
  while (g->next_ != nullptr) g = g->next_;
  return g;
}

void Group::Release() noexcept {
  if (--refs_ > 0) return;
  if (next_ != nullptr) next_->Release();
  delete this;
}

Group* Group::Merge(Group* a, Group* b) {
  a = a->Root();
  b = b->Root();
  if (a == b) return a;
  // Keep the bigger group; the smaller one's content moves and it forwards from now on.
  if (a->orphans_.size() + a->docs_.size() < b->orphans_.size() + b->docs_.size()) std::swap(a, b);
  a->docs_.insert(a->docs_.end(), b->docs_.begin(), b->docs_.end());
  b->docs_.clear();
  a->orphans_.insert(b->orphans_.begin(), b->orphans_.end());
  b->orphans_.clear();
  a->retired_.insert(a->retired_.end(), b->retired_.begin(), b->retired_.end());
  b->retired_.clear();
  for (auto& [k, v] : b->annotations_) a->annotations_[k] = std::move(v);
  b->annotations_.clear();
  b->next_ = a;
  a->Acquire();
  return a;
}

void Group::Reclaim(xmlNodePtr node) {
  if (node->parent != nullptr || !IsOrphan(node) || HasHandles(node)) return;
  orphans_.erase(node);
  DropAnnotations(node);
  xmlFreeNode(node);
}

void Group::DropAnnotations(xmlNodePtr subtree) {
  if (annotations_.empty()) return;
  Walk(subtree, [&](xmlNodePtr n) {
    annotations_.erase(n);
    return true;
  });
}

std::shared_ptr<Annotation> Group::GetAnnotation(const void* key) const {
  auto it = annotations_.find(key);
  return it == annotations_.end() ? nullptr : it->second;
}

void Group::SetAnnotation(const void* key, std::shared_ptr<Annotation> data) {
  if (data) annotations_[key] = std::move(data);
  else annotations_.erase(key);
}

Group::~Group() {
  // Subtrees first: freeing them uses their documents' dictionaries.
  for (xmlNodePtr n : orphans_) xmlFreeNode(n);
  for (xmlNsPtr ns : retired_) xmlFreeNs(ns);
  for (xmlDocPtr d : docs_) {
    delete static_cast<DocInfo*>(d->_private);
    d->_private = nullptr;
    xmlFreeDoc(d);
  }
}

}  // namespace qor::dom::detail
