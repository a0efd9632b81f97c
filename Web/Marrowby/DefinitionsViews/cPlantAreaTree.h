#pragma once
// cPlantAreaTree: the calendar's plant-area tree. The "PlantArea" rows are added one by
// one, then linked (every area a child of the area its "Predecessor" names) and shown as
// nodes of the editor's tree view: key the code between apostrophes, text code,
// description and type joined by blanks, tag the text (the tool tip over a node). The top
// area "#" names itself and is the first root, expanded.
//
// The links never close a cycle: an area whose predecessor lies below it, names itself or
// names no area of the tree stands at the top level after "#", in row order, so every
// area has one node and a tree without "#" still shows its areas.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/TreeView.h"

namespace qor {
class QorWebRow;
}  // namespace qor

namespace qor::marrowby {

// One plant area: its row's fields as read and its links in the tree.
struct cArea {
  std::string Code;
  std::string Desc;
  std::string PredecessorID;
  std::string AreaType;
  cArea* Predecessor = nullptr;
  // In the order they were linked (row order).
  std::vector<cArea*> Children;
};

class cPlantAreaTree {
 public:
  explicit cPlantAreaTree(forms::TreeView& Tree) : tv_(Tree) {}

  // The area of that code, or nullptr.
  cArea* Item(const std::string& PAID) const;
  // A second area of a code raises 457; the first one stays.
  void AddPArea(QorWebRow& Row);
  // Clears the nodes and forgets every area.
  void ClearTree();
  // Forgets the area; nodes and the other areas' links stay as they are.
  void RemoveFromTree(const std::string& PAID);
  // Links every area to its predecessor, then shows the nodes.
  void LinkTree();
  // Rebuilds the nodes from the linked areas.
  void DisplayNodes();
  // Removes the node of the code with its subtree; a code without a node raises 35601.
  void DeleteNode(const std::string& Key);
  // Shows the tag of the node under the point as the tree's tool tip (none there: kept).
  void tvMouseMove(int16_t Button, int16_t Shift, float X, float Y);
  // Selects the node of the code, its branch opened to show it; nothing before the first
  // display or for a code without a node.
  void PreSelectNode(const std::string& Key);
  // True when NewPredecessor is PAID itself or lies below it; false when the tree has no
  // area PAID.
  bool IsChild(const std::string& PAID, const std::string& NewPredecessor) const;

  // The node key of a code.
  static std::string KeyOf(const std::string& Code) { return "'" + Code + "'"; }
  size_t Count() const { return order_.size(); }

 private:
  void AddChildNodes(const cArea& Area, std::map<const cArea*, bool>& Shown);
  static std::string TextOf(const cArea& Area);

  forms::TreeView& tv_;
  std::vector<std::unique_ptr<cArea>> order_;
  std::map<std::string, cArea*> areas_;
  bool displayed_ = false;
};

}  // namespace qor::marrowby
