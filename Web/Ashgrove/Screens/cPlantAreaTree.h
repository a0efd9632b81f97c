#pragma once
// cPlantAreaTree: the plant areas of one "PlantArea" table as a hierarchy, shown in a tree
// view. Calling order: Initialize; AddPArea once per row; LinkTree once, which shows the
// nodes; then the queries and the node operations.
//
// A node's key is the code between apostrophes, its text "Code Desc AreaType", its picture
// "Wire", its Tag the row position, its colour blue for an area with a work site and black
// otherwise. The area "#" names itself as parent and heads the tree, expanded. Bad host
// data never stops a window opening: an area whose predecessor is not in the tree, and an
// area whose parent chain comes back to itself, stands at the top level (once), after "#";
// a table without "#" shows those areas alone. Codes are compared exactly.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Gfx/Color.h"
#include "Web/Ashgrove/Screens/cArea.h"

namespace qor {
class QorWebRow;
}  // namespace qor

namespace qor::forms {
class TreeView;
}  // namespace qor::forms

namespace qor::ashgrove {

class cPlantAreaTree {
 public:
  static constexpr gfx::Color kWorkSiteColor = gfx::RGB(0, 0, 255);
  static constexpr gfx::Color kPlainColor = gfx::RGB(0, 0, 0);

  // The area with that code; nullptr when the tree has none (nothing is added).
  cArea* Item(const std::string& PAID) const;
  // Keeps the tree view, starts with no areas and clears the view's nodes.
  void Initialize(forms::TreeView& Tree);
  // A new area from the row; a code already in the tree raises 457 and the first stays.
  void AddPArea(QorWebRow& Row, bool WSExists);
  // Clears the view's nodes and every area.
  void ClearTree();
  // Forgets the area with that code (nothing when absent); its node and the links of its
  // neighbours stay as they are.
  void RemoveFromTree(const std::string& PAID);
  // Links every area to its parent in the order added, then DisplayNodes.
  void LinkTree();
  // Removes the node of that code with its subtree; a code without a node raises the tree
  // view's 35601.
  void DeleteNode(const std::string& Key);
  // Rebuilds every node from the linked areas.
  void DisplayNodes();
  // The Tag of the node under the pointer (twips) as the view's tool tip; nothing over
  // empty space.
  void tvMouseMove(int Button, int Shift, float X, float Y);
  // Selects the node of that code; nothing before the first display, a missing node raises
  // 35601.
  void PreSelectNode(const std::string& Key);
  // True when NewPredecessor is PAID itself or lies anywhere below it; false when PAID is
  // not in the tree.
  bool IsChild(const std::string& PAID, const std::string& NewPredecessor) const;

  // The areas in the order added.
  const std::vector<std::unique_ptr<cArea>>& Areas() const { return areas_; }
  static std::string NodeKey(const std::string& Code) { return "'" + Code + "'"; }

 private:
  void AddNode(const cArea& area, const cArea* parent);
  void AddSubtree(const cArea& top);

  forms::TreeView* owner_ = nullptr;       // the window's tree view, from Initialize
  forms::TreeView* treeViewCtl_ = nullptr;  // set by DisplayNodes
  std::vector<std::unique_ptr<cArea>> areas_;
  // Areas taken out by RemoveFromTree: kept until the tree goes, since their neighbours
  // still point at them.
  std::vector<std::unique_ptr<cArea>> removed_;
  std::unordered_map<std::string, cArea*> byCode_;
};

}  // namespace qor::ashgrove
