#pragma once
// The element children of one node that have one name, as a plain list: taken once, kept in
// step with the changes made through it, and read by position. It holds no counted handle per
// element, so a list of 200,000 table rows costs one walk to take and nothing to drop.
//
// The list holds its parent, which keeps the document alive. It is current while no element
// has been inserted into or removed from the document other than through the list (see
// Node::StructureStamp). Reading or changing a list that is no longer current raises 5
// (invalid procedure call): take it again first.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Dom/Node.h"

namespace qor::dom {

class ElementList {
 public:
  ElementList() = default;  // an empty list of no parent, never current
  // The children of parent that are elements of that qualified name, in order; an empty list
  // for a parent other than an element or a document. 91 for a null parent.
  ElementList(const Node& parent, std::string_view name);

  const Node& Parent() const noexcept { return parent_; }
  // True while the list still shows the parent's children as they are.
  bool IsCurrent() const noexcept { return !parent_.IsNull() && parent_.StructureStamp() == stamp_; }
  std::size_t Size() const noexcept { return elements_.size(); }
  bool Empty() const noexcept { return elements_.empty(); }
  // A handle to the element at a 0-based position; 9 outside the list.
  Node At(std::size_t index) const;
  // Calls visit(i, At(i).TextView(...)) for every element in order, reading ahead in memory,
  // so that elements scattered over memory are read at the speed of memory and not of one
  // cache miss after another. A view lasts for its call only; visit must not change the
  // document's structure.
  void VisitTexts(const std::function<void(std::size_t, std::string_view)>& visit) const;
  // The same, each element handed with a new handle to it (At(i)), which visit may keep.
  void VisitElements(const std::function<void(std::size_t, Node&&, std::string_view)>& visit) const;

  // Appends child to the parent (as Node::AppendChild, with its errors) and answers it. It is
  // listed, last, when it is an element of the list's name.
  Node Append(const Node& child);
  // Appends one new element of the list's name per text, each holding its text as its only
  // child (none for ""), and lists them: the same as CreateElement, SetText and Append for
  // each, done in one step. A text XML cannot carry raises err::InvalidCharacter, a bad name
  // err::InvalidName, a parent other than an element err::HierarchyRequest; nothing is added
  // then.
  void AppendTextElements(std::span<const std::string_view> texts);
  // Removes the element at a 0-based position from the parent and from the list and answers
  // it (detached, still readable); 9 outside the list.
  Node Remove(std::size_t index);
  // Moves the listed elements behind all other children of the parent in a new order: At(order[0])
  // first, then At(order[1]) and so on; the list takes that order. An order that does not
  // name each position once raises 5; nothing moves then.
  void Reorder(std::span<const std::size_t> order);

 private:
  void RequireCurrent() const;
  void RequireIndex(std::size_t index) const;

  Node parent_;
  std::string name_;
  std::vector<_xmlNode*> elements_;
  std::uint64_t stamp_ = 0;
};

}  // namespace qor::dom
