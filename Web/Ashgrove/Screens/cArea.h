#pragma once
// cArea: one plant area of a plant-area tree, read from its "PlantArea" row, with its links
// to its parent and its children. The tree that made it owns it; the links are observers,
// so a parent and a child never keep each other alive.

#include <cstdint>
#include <string>
#include <vector>

namespace qor {
class QorWebRow;
}  // namespace qor

namespace qor::ashgrove {

class cArea {
 public:
  std::string Code;               // column "Code", without surrounding blanks
  std::string Desc;               // column "Desc", as stored
  std::string PredecessorID;      // column "Predecessor", as stored: the parent's Code
  std::string AreaType;           // column "PlantAreaType", as stored
  cArea* Predecessor = nullptr;   // the parent found by the tree's LinkTree; none for a root
  bool WSExists = false;          // the area has a work site (given by the caller)
  int32_t RowID = 0;              // 1-based position of the row in its table
  std::vector<cArea*> Children;   // the child areas in the order they were added

  // Fills the fields from the row's "Code", "Desc", "Predecessor" and "PlantAreaType" and
  // its position; a missing column raises the row's error.
  void Initialize(QorWebRow& Row, bool WSFlag);
  void AddChild(cArea& Child) { Children.push_back(&Child); }
  // Cuts the links to parent and children; the children themselves are not touched.
  void Terminate();
};

}  // namespace qor::ashgrove
