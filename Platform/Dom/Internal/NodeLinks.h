#pragma once
// The tree's links and names as the document layer's sources share them (internal).

#include <cstddef>
#include <string>
#include <string_view>

#include <libxml/tree.h>

#include "Platform/Dom/DomErrors.h"
#include "Platform/Runtime/Error.h"

namespace qor::dom::detail {

// A NUL-terminated copy for the libxml2 calls that take C strings.
struct CStr {
  std::string s;
  explicit CStr(std::string_view v) : s(v) {}
  const xmlChar* get() const { return reinterpret_cast<const xmlChar*>(s.c_str()); }
};

inline bool IsDocument(xmlNodePtr n) { return n->type == XML_DOCUMENT_NODE || n->type == XML_HTML_DOCUMENT_NODE; }

// The document of a node, or the node itself when it is one.
inline xmlDocPtr DocOf(xmlNodePtr n) { return IsDocument(n) ? reinterpret_cast<xmlDocPtr>(n) : n->doc; }

// Links child before ref (at the end when ref is null). Written out because libxml2's own
// insertion merges adjacent text nodes and frees the one inserted, which a handle may hold.
inline void Link(xmlNodePtr parent, xmlNodePtr child, xmlNodePtr ref) {
  child->parent = parent;
  if (ref == nullptr) {
    child->prev = parent->last;
    child->next = nullptr;
    if (parent->last != nullptr) parent->last->next = child;
    else parent->children = child;
    parent->last = child;
    return;
  }
  child->next = ref;
  child->prev = ref->prev;
  if (ref->prev != nullptr) ref->prev->next = child;
  else parent->children = child;
  ref->prev = child;
}

// True when the NUL-ended text is name, read no further than its end (no length taken first:
// an element's attributes are looked through one by one, and most differ at the first bytes).
inline bool TextIs(const char* text, std::string_view name) {
  for (char c : name) {
    if (*text == '\0' || *text != c) return false;
    ++text;
  }
  return *text == '\0';
}

inline bool QNameIs(xmlNodePtr n, std::string_view name) {
  const char* local = reinterpret_cast<const char*>(n->name);
  if (n->ns != nullptr && n->ns->prefix != nullptr) {
    const char* prefix = reinterpret_cast<const char*>(n->ns->prefix);
    const std::size_t colon = name.find(':');
    return colon != std::string_view::npos && TextIs(prefix, name.substr(0, colon)) &&
           TextIs(local, name.substr(colon + 1));
  }
  return TextIs(local, name);
}

inline void CheckName(std::string_view name) {
  CStr c(name);
  if (name.empty() || name.find('\0') != std::string_view::npos || xmlValidateName(c.get(), 0) != 0)
    Raise(kDomErrors, err::InvalidName, "The name '" + std::string(name) + "' is not a valid XML name.");
}

}  // namespace qor::dom::detail
