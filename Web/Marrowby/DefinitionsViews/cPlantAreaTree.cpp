/*
 * Keeps the plant areas in memory and shows them as a tree. AddPArea collects the rows in any
 * order, LinkTree then turns the predecessor codes into pointers both ways and redraws the nodes
 * through DisplayNodes. order_ owns the areas and keeps their loading order, while areas_ finds
 * them by code, so both must change together.
 */
#include "Web/Marrowby/DefinitionsViews/cPlantAreaTree.h"

#include <algorithm>
#include <set>

#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/Node.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"

namespace qor::marrowby {

namespace {

// Code of the area that is listed first and shown expanded.
constexpr const char* kTop = "#";

// Whether Area lies on the chain from Start up through the linked predecessors.
bool Above(const cArea* Start, const cArea* Area) {
  // Ends the walk even if the chain should loop.
  std::set<const cArea*> visited;
  for (const cArea* a = Start; a && visited.insert(a).second; a = a->Predecessor)
    if (a == Area) return true;
  return false;
}

}  // namespace

cArea* cPlantAreaTree::Item(const std::string& PAID) const {
  const auto found = areas_.find(PAID);
  return found == areas_.end() ? nullptr : found->second;
}

void cPlantAreaTree::AddPArea(QorWebRow& Row) {
  auto area = std::make_unique<cArea>();
  area->Code = Row.Field(Variant(std::string("Code")));
  area->Desc = Row.Field(Variant(std::string("Desc")));
  area->PredecessorID = Row.Field(Variant(std::string("Predecessor")));
  area->AreaType = Row.Field(Variant(std::string("PlantAreaType")));
  // Checked before either container changes, so a duplicate code leaves the collection as it was.
  if (areas_.count(area->Code)) Raise(err::KeyAlreadyAssociated, "cPlantAreaTree.AddPArea");
  areas_[area->Code] = area.get();
  order_.push_back(std::move(area));
}

void cPlantAreaTree::ClearTree() {
  tv_.Nodes().Clear();
  areas_.clear();
  order_.clear();
}

// Leaves the displayed nodes alone; DeleteNode removes those. Children of the removed area lose
// their predecessor and would become roots at the next DisplayNodes.
void cPlantAreaTree::RemoveFromTree(const std::string& PAID) {
  cArea* area = Item(PAID);
  if (!area) return;
  areas_.erase(PAID);
  // The others' links to it are cut, so nothing refers to a forgotten area.
  for (const auto& other : order_) {
    if (other->Predecessor == area) other->Predecessor = nullptr;
    auto& children = other->Children;
    children.erase(std::remove(children.begin(), children.end(), area), children.end());
  }
  // Comes last because it destroys the area that the steps above still compare with.
  order_.erase(std::find_if(order_.begin(), order_.end(), [&](const auto& a) { return a.get() == area; }));
}

void cPlantAreaTree::LinkTree() {
  // All old links go first, so that Above follows only links made in this run. If A and B name
  // each other and A was loaded first, A goes under B and B stays at the top.
  for (const auto& area : order_) {
    area->Predecessor = nullptr;
    area->Children.clear();
  }
  for (const auto& area : order_) {
    cArea* parent = Item(area->PredecessorID);
    // Itself, missing or below it: the area stays at the top level.
    if (!parent || parent == area.get() || Above(parent, area.get())) continue;
    area->Predecessor = parent;
    parent->Children.push_back(area.get());
  }
  DisplayNodes();
}

void cPlantAreaTree::DisplayNodes() {
  tv_.Nodes().Clear();
  displayed_ = true;
  std::map<const cArea*, bool> shown;
  std::vector<const cArea*> roots;
  // Placed ahead of the other roots, whatever its loading position.
  if (const cArea* top = Item(kTop); top && !top->Predecessor) roots.push_back(top);
  for (const auto& area : order_)
    if (!area->Predecessor && area->Code != kTop) roots.push_back(area.get());
  for (const cArea* root : roots) {
    const auto node = tv_.Nodes().Add(std::nullopt, forms::tvwLast, KeyOf(root->Code), TextOf(*root));
    // tvMouseMove shows this tag as the tool tip.
    node->SetTag(Variant(node->Text()));
    shown[root] = true;
    AddChildNodes(*root, shown);
    if (root->Code == kTop) node->SetExpanded(true);
  }
}

// The parent's node must already exist, as each child is added by its parent's key; hence the
// descent from the roots.
void cPlantAreaTree::AddChildNodes(const cArea& Area, std::map<const cArea*, bool>& Shown) {
  for (const cArea* child : Area.Children) {
    if (Shown[child]) continue;
    Shown[child] = true;
    const auto node = tv_.Nodes().Add(forms::ItemRef(KeyOf(Area.Code)), forms::tvwChild, KeyOf(child->Code),
                                      TextOf(*child));
    node->SetTag(Variant(node->Text()));
    AddChildNodes(*child, Shown);
  }
}

void cPlantAreaTree::DeleteNode(const std::string& Key) { tv_.Nodes().Remove(forms::ItemRef(KeyOf(Key))); }

void cPlantAreaTree::tvMouseMove(int16_t, int16_t, float X, float Y) {
  if (const auto node = tv_.HitTest(X, Y)) tv_.SetToolTipText(CStr(node->Tag()));
}

void cPlantAreaTree::PreSelectNode(const std::string& Key) {
  // Until DisplayNodes has run once, nothing is selected.
  if (!displayed_ || !tv_.Nodes().Exists(forms::ItemRef(KeyOf(Key)))) return;
  const auto node = tv_.Nodes()(forms::ItemRef(KeyOf(Key)));
  node->EnsureVisible();  // the chosen area's branch opens
  tv_.SetSelectedItem(node);
}

// The walk starts at the area itself, so an area counts as its own child; an unknown PAID gives
// false.
bool cPlantAreaTree::IsChild(const std::string& PAID, const std::string& NewPredecessor) const {
  const cArea* area = Item(PAID);
  if (!area) return false;
  // The links hold no cycle, so the walk down ends; the visited set keeps it so.
  std::set<const cArea*> visited;
  std::vector<const cArea*> pending{area};
  while (!pending.empty()) {
    const cArea* a = pending.back();
    pending.pop_back();
    if (!visited.insert(a).second) continue;
    if (a->Code == NewPredecessor) return true;
    for (const cArea* child : a->Children) pending.push_back(child);
  }
  return false;
}

std::string cPlantAreaTree::TextOf(const cArea& Area) { return Area.Code + " " + Area.Desc + " " + Area.AreaType; }

}  // namespace qor::marrowby
