#pragma once
// A node of an outline grid: a handle on one node row that follows the row wherever
// sorting, moving and inserting take it. A handle whose row was deleted raises 5 from
// every member.

#include <cstdint>
#include <string>

namespace qor::forms {

class OutlineGrid;

class OutlineNode {
 public:
  OutlineNode(OutlineGrid& grid, uint64_t rowId) : grid_(&grid), rowId_(rowId) {}

  // The row the node stands in now.
  int NodeRow() const;
  // Its caption: the text of the grid's outline column in its row.
  std::string Caption() const;
  // The node rows one level below it inside its subtree.
  int ChildCount() const;
  // A new node row with caption; relation flexNTLastChild (3) puts it after the node's
  // subtree one level deeper, flexNTFirstChild (2) right below the node; others are 5.
  OutlineNode AddChildNode(int relation, const std::string& caption);
  // Moves the node with its subtree under parent as its last child (flexNMChildOf, 6);
  // a parent inside the node's own subtree, or another relation, is 5.
  void MoveUnder(int relation, const OutlineNode& parent);
  // Orders the child nodes, each with its subtree, by caption: flexSortGenericAscending
  // (1) or flexSortGenericDescending (2), equal captions kept in order; others are 5.
  void SortChildren(int order);
  // Removes the node's row and its subtree.
  void DeleteNode();

 private:
  friend class OutlineGrid;
  OutlineGrid* grid_;
  uint64_t rowId_;
};

}  // namespace qor::forms
