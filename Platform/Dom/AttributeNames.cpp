#include "Platform/Dom/AttributeNames.h"

#include <algorithm>

#include <libxml/tree.h>

#include "Platform/Dom/DomErrors.h"
#include "Platform/Runtime/Error.h"

namespace qor::dom {

namespace {

// True when the NUL-ended text is name.
bool Is(const xmlChar* text, std::string_view name) {
  for (char c : name) {
    if (*text == '\0' || static_cast<char>(*text) != c) return false;
    ++text;
  }
  return *text == '\0';
}

}  // namespace

void AttributeNames::Present(const Node& element, std::span<const std::string_view> names, std::span<bool> present) {
  if (element.IsNull()) Raise(qor::err::ObjectVariableNotSet, err::Source);
  for (std::size_t k = 0; k < names.size() && k < present.size(); ++k) present[k] = false;
  const xmlNodePtr node = element.Raw();
  if (element.Type() != NodeType::Element) return;
  const std::size_t count = std::min(names.size(), present.size());
  // Attributes most often come in the order the names are asked for: each look starts at the
  // name after the last one found.
  std::size_t next = 0;
  for (xmlAttrPtr a = node->properties; a != nullptr; a = a->next) {
    if (a->ns != nullptr && a->ns->prefix != nullptr) continue;  // a prefixed name has a ':'
    for (std::size_t step = 0; step < count; ++step) {
      const std::size_t k = (next + step) % count;
      if (!present[k] && Is(a->name, names[k])) {
        present[k] = true;
        next = k + 1;
        break;
      }
    }
  }
}

}  // namespace qor::dom
