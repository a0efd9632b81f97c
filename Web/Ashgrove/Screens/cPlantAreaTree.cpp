/*
 * Turns plant area rows into linked cArea objects and mirrors them as nodes of a tree view.
 * AddPArea stores an area in areas_, which owns it, and in byCode_, which finds it by code;
 * LinkTree then resolves the predecessor codes to pointers, and DisplayNodes rebuilds the view
 * from those links. IsChild reads the area links, while DeleteNode and PreSelectNode work on the
 * view's nodes, so taking out a node and taking out an area are separate steps.
 */
#include "Web/Ashgrove/Screens/cPlantAreaTree.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/Node.h"
#include "Platform/Forms/TreeView.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"

namespace qor::ashgrove {

cArea* cPlantAreaTree::Item(const std::string& PAID) const {
  const auto found = byCode_.find(PAID);
  return found == byCode_.end() ? nullptr : found->second;
}

void cPlantAreaTree::Initialize(forms::TreeView& Tree) {
  owner_ = &Tree;
  treeViewCtl_ = nullptr;
  areas_.clear();
  removed_.clear();
  byCode_.clear();
  Tree.Nodes().Clear();
}

void cPlantAreaTree::AddPArea(QorWebRow& Row, bool WSExists) {
  auto area = std::make_unique<cArea>();
  area->Initialize(Row, WSExists);
  // The code is known once Initialize has read the row. A duplicate is refused before either
  // container changes, so the two stay in step.
  if (byCode_.count(area->Code)) Raise(err::KeyAlreadyAssociated);
  byCode_[area->Code] = area.get();
  areas_.push_back(std::move(area));
}

// Unlike Initialize, this keeps the tree view attached, so rows can be added and linked again
// straight away.
void cPlantAreaTree::ClearTree() {
  if (owner_) owner_->Nodes().Clear();
  for (auto& area : areas_) area->Terminate();
  areas_.clear();
  removed_.clear();
  byCode_.clear();
}

void cPlantAreaTree::RemoveFromTree(const std::string& PAID) {
  const auto found = byCode_.find(PAID);
  if (found == byCode_.end()) return;
  cArea* area = found->second;
  byCode_.erase(found);
  area->Terminate();
  const auto at = std::find_if(areas_.begin(), areas_.end(), [area](const auto& a) { return a.get() == area; });
  // Moving the pointer out first leaves an empty slot for erase to drop, so the area itself
  // survives in removed_.
  removed_.push_back(std::move(*at));
  areas_.erase(at);
}

void cPlantAreaTree::LinkTree() {
  for (auto& owned : areas_) {
    cArea& area = *owned;
    cArea* parent = Item(area.PredecessorID);
    // "#" names itself; a parent not in the tree leaves a root too.
    if (parent == &area || parent == nullptr) continue;
    // A parent whose own chain leads back here would close a cycle: this area stays a root,
    // so the cycle is shown once, from here.
    bool cycle = false;
    // Example: A names B, B names C, C names A, added in that order. A goes under B and B under C;
    // for C the walk goes A, B, C and meets itself, so C stays a root. Since each link is checked
    // before it is made, the walk itself ends.
    for (const cArea* up = parent; up; up = up->Predecessor) {
      if (up == &area) {
        cycle = true;
        break;
      }
    }
    if (cycle) continue;
    area.Predecessor = parent;
    parent->AddChild(area);
  }
  DisplayNodes();
}

// A child is attached through its parent's key, so the parent's node must already be in the view;
// AddSubtree adds them in that order.
void cPlantAreaTree::AddNode(const cArea& area, const cArea* parent) {
  forms::Nodes& nodes = treeViewCtl_->Nodes();
  const std::string text = area.Code + " " + area.Desc + " " + area.AreaType;
  auto node = parent ? nodes.Add(forms::ItemRef(NodeKey(parent->Code)), forms::tvwChild, NodeKey(area.Code), text,
                                 forms::ItemRef("Wire"))
                     : nodes.Add(std::nullopt, forms::tvwLast, NodeKey(area.Code), text, forms::ItemRef("Wire"));
  node->SetTag(Variant(area.RowID));
  node->SetForeColor(area.WSExists ? kWorkSiteColor : kPlainColor);
}

void cPlantAreaTree::AddSubtree(const cArea& top) {
  AddNode(top, nullptr);
  // Depth first, children in the order added; a stack instead of recursion, since host data
  // may nest thousands deep.
  std::vector<std::pair<const cArea*, size_t>> stack{{&top, 0}};
  while (!stack.empty()) {
    auto& [area, next] = stack.back();
    if (next == area->Children.size()) {
      stack.pop_back();
      continue;
    }
    // The index moves on before push_back, which may reallocate the stack and leave the references
    // area and next dangling; neither may be used after it.
    const cArea* child = area->Children[next++];
    AddNode(*child, area);
    stack.push_back({child, 0});
  }
}

void cPlantAreaTree::DisplayNodes() {
  // From here on DeleteNode and PreSelectNode have a view to work on.
  treeViewCtl_ = owner_;
  if (!treeViewCtl_) return;
  treeViewCtl_->Nodes().Clear();
  const cArea* top = Item("#");
  if (top) {
    AddSubtree(*top);
    // Expanded once its children are there: a node without children ignores it.
    treeViewCtl_->Nodes().Item(forms::ItemRef(NodeKey("#")))->SetExpanded(true);
  }
  for (const auto& area : areas_) {
    if (area.get() != top && area->Predecessor == nullptr) AddSubtree(*area);
  }
}

void cPlantAreaTree::DeleteNode(const std::string& Key) {
  if (!treeViewCtl_) Raise(err::CtlElementNotFound);
  treeViewCtl_->Nodes().Remove(forms::ItemRef(NodeKey(Key)));
}

void cPlantAreaTree::tvMouseMove(int, int, float X, float Y) {
  if (!owner_) return;
  const auto node = owner_->HitTest(X, Y);
  if (node) owner_->SetToolTipText(CStr(node->Tag()));
}

void cPlantAreaTree::PreSelectNode(const std::string& Key) {
  if (!treeViewCtl_) return;
  treeViewCtl_->SetSelectedItem(treeViewCtl_->Nodes().Item(forms::ItemRef(NodeKey(Key))));
}

// Walks down the Children links, so it needs LinkTree to have run. With A above B, IsChild("A",
// "B") is true and IsChild("B", "A") false.
bool cPlantAreaTree::IsChild(const std::string& PAID, const std::string& NewPredecessor) const {
  const cArea* start = Item(PAID);
  if (!start) return false;
  // A visited set ends the walk on host data that loops.
  std::unordered_set<const cArea*> seen{start};
  std::vector<const cArea*> todo{start};
  while (!todo.empty()) {
    const cArea* area = todo.back();
    todo.pop_back();
    if (area->Code == NewPredecessor) return true;
    for (const cArea* child : area->Children)
      if (seen.insert(child).second) todo.push_back(child);
  }
  return false;
}

}  // namespace qor::ashgrove
