// Pellory: the business-unit hierarchy grids vsFlex 1 (work orders) and 2 (points): their
// structure, the tree of units and its figures, the rebuilding of lvBU from the tree, and the
// height of any of the three grids.
#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>

#include "Framework/QorUtility/QorTranslator.h"
#include "Platform/Forms/ColumnHeader.h"
#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/Pellory/Model/Globals.h"
#include "Web/Pellory/Scorecard/Pellory.h"

namespace qor::pellory {

namespace {

constexpr int kHierarchyCols = 12;
const gfx::Color kGreyRow = gfx::RGB(208, 208, 208);

const char* const kHierarchyHeaders[] = {"BusinessUnits", "TechCount", "HoursRemaining", "HoursCompleted",
                                         "Open",          "Warning",   "Jeopardy",       "Late",
                                         "Completed",     "Canceled",  "NotDone"};

Variant Colour(int r, int g, int b) { return Variant(static_cast<int32_t>(gfx::RGB(r, g, b))); }

}  // namespace

void Pellory::InitBUHierarchyGrid() {
  try {
    for (int index : {1, 2}) {
      forms::OutlineGrid& g = vsFlex(index);
      g.ClearCells();
      g.SetRowCount(0);
      g.SetBackColorFixed(gfx::RGB(253, 252, 217));
      g.SetColCount(kHierarchyCols);
      g.SetFixedColCount(0);
      g.SetRowCount(2);
      g.SetFixedRowCount(2);
      for (int c = 1; c < g.ColCount(); ++c) g.SetColumnWidth(c, PxTwips(63));
      g.SetColumnWidth(0, PxTwips(150));
      g.SetMergeAcross(0, true);
      g.SetRowHeightAt(1, 2 * g.RowHeightAt(0));
      const int last = g.ColCount() - 1;
      g.CellRange(forms::flexcpBackColor, 0, 0, 1, 3, Colour(253, 252, 217));
      g.CellRange(forms::flexcpFontBold, 0, 0, 0, last, Variant(true));
      g.CellRange(forms::flexcpBackColor, 0, last, 1, last, Colour(227, 254, 228));
      g.SetCellText(0, last, Phrase("Productivity"));
      for (int c = 0; c <= 10; ++c) g.SetCellText(1, c, Phrase(kHierarchyHeaders[c]));
      const bool workOrders = index == 1;
      g.CellRange(forms::flexcpText, 0, 4, 0, last - 1, Variant(Phrase(workOrders ? "WorkOrders" : "Points")));
      g.SetCellText(1, last, Phrase(workOrders ? "WOsPerHour" : "PtsPerHour"));
      g.CellRange(forms::flexcpBackColor, 0, 4, 1, last - 1,
                  workOrders ? Colour(198, 253, 250) : Colour(252, 230, 234));
    }
  } catch (const Error& e) {
    Report(e, "Pellory.InitBUHierarchyGrid");
  }
}

void Pellory::ClearHierarchyGrids() {
  for (int index : {1, 2}) {
    vsFlex(index).Group(forms::flexSTClear);
    vsFlex(index).SetRowCount(2);
  }
}

void Pellory::mPLY_FillBUHierarchyGrid(BusinessUnits& BUs) {
  std::array<KeyedList, 2> collapsed;
  try {
    FillHierarchy(BUs, collapsed);
  } catch (const Error& e) {
    for (int index : {1, 2}) vsFlex(index).SetDrawingOn(true);
    if (mPLY) mPLY->HierarchyBusy = false;
    Report(e, "Pellory.mPLY_FillBUHierarchyGrid");
    return;
  }
  mPLY_FillSingleBUGrid(BUs);
}

void Pellory::FillHierarchy(BusinessUnits& BUs, std::array<KeyedList, 2>& collapsed) {
  mPLY->HierarchyBusy = true;
  if (mHierarchyFilled) {
    SaveCollapsedList(1, collapsed[0]);
    SaveCollapsedList(2, collapsed[1]);
  }
  for (int index : {1, 2}) vsFlex(index).SetDrawingOn(false);
  ClearHierarchyGrids();
  BuildTree(BUs);
  std::vector<std::optional<std::vector<BusinessUnit*>>> units;
  for (int index : {1, 2}) FillFigures(vsFlex(index), index, BUs, units);
  if (mHierarchyFilled) {
    RestoreCollapsedList(1, collapsed[0]);
    RestoreCollapsedList(2, collapsed[1]);
  } else {
    RestoreNodes("BUWorkOrders", 1);
    RestoreNodes("BUPoints", 2);
  }
  for (int index : {1, 2}) vsFlex(index).SetDrawingOn(true);
  LoadBUListView();
  mHierarchyFilled = true;
  mPLY->HierarchyBusy = false;
}

void Pellory::BuildTree(BusinessUnits& BUs) {
  // The tree is worked out once before it goes into both grids, with the result the outline
  // operations give step by step (a node under the root for every unit, each moved under its
  // parent's node, the leaves without a unit deleted from the bottom up, every node's
  // children sorted by caption) at a cost that does not grow with the rows squared.
  struct Node {
    std::string key, caption;
    int parent = -1;
    size_t slot = 0;  // its place among its parent's children
    std::vector<int> children;
  };
  std::vector<Node> nodes;
  std::unordered_map<std::string, int> nodeOf;  // the first node of each key, as a row search finds it
  const std::string* rootCaption = mPLY->BUDescriptions.Find("#");
  nodes.push_back({"#", rootCaption ? *rootCaption : std::string(), -1, 0, {}});
  nodeOf.emplace("#", 0);
  for (const auto& [id, description] : mPLY->BUDescriptions) {
    if (id == "#") continue;
    const int n = static_cast<int>(nodes.size());
    nodes.push_back({id, description, 0, nodes[0].children.size(), {}});
    nodes[0].children.push_back(n);
    nodeOf.emplace(id, n);
  }
  auto within = [&](int node, int ancestor) {
    for (int at = node; at >= 0; at = nodes[static_cast<size_t>(at)].parent)
      if (at == ancestor) return true;
    return false;
  };
  for (const auto& [id, parent] : mPLY->BUParents) {
    // A root names no parent.
    const auto p = parent.empty() ? nodeOf.end() : nodeOf.find(parent);
    const auto n = nodeOf.find(id);
    if (p == nodeOf.end() || n == nodeOf.end()) continue;
    // A unit that is its own ancestor cannot go under its own subtree: it stays where it is.
    if (within(p->second, n->second)) continue;
    // The node goes to the end of its parent's children; its former place is left below,
    // all at once.
    auto& children = nodes[static_cast<size_t>(p->second)].children;
    nodes[static_cast<size_t>(n->second)].parent = p->second;
    nodes[static_cast<size_t>(n->second)].slot = children.size();
    children.push_back(n->second);
  }
  for (size_t n = 0; n < nodes.size(); ++n) {
    auto& children = nodes[n].children;
    size_t kept = 0;
    for (size_t k = 0; k < children.size(); ++k) {
      const Node& child = nodes[static_cast<size_t>(children[k])];
      if (child.parent == static_cast<int>(n) && child.slot == k) children[kept++] = children[k];
    }
    children.resize(kept);
  }
  // Leaves without a unit go, and parents left without children after them.
  std::function<bool(int)> keep = [&](int n) {
    auto& children = nodes[static_cast<size_t>(n)].children;
    children.erase(std::remove_if(children.begin(), children.end(), [&](int c) { return !keep(c); }), children.end());
    return !children.empty() || BUs.Item(nodes[static_cast<size_t>(n)].key) != nullptr;
  };
  const bool any = keep(0);
  // The rows in order, each node's children sorted by caption before they follow it.
  std::vector<std::pair<int, int>> order;  // node, level
  std::function<void(int, int)> walk = [&](int n, int level) {
    order.emplace_back(n, level);
    auto& children = nodes[static_cast<size_t>(n)].children;
    std::stable_sort(children.begin(), children.end(), [&](int a, int b) {
      return forms::FlexGrid::CompareTexts(forms::flexSortGenericAscending, nodes[static_cast<size_t>(a)].caption,
                                           nodes[static_cast<size_t>(b)].caption) < 0;
    });
    for (int c : children) walk(c, level + 1);
  };
  if (any) walk(0, 0);
  for (int index : {1, 2}) {
    forms::OutlineGrid& grid = vsFlex(index);
    for (const auto& [n, level] : order) {
      const Node& node = nodes[static_cast<size_t>(n)];
      grid.AddRow("");
      const int row = grid.RowCount() - 1;
      grid.SetIsNodeRow(row, true);
      grid.SetRowLevel(row, level);
      grid.SetRowKey(row, node.key);
      grid.SetCellText(row, 0, node.caption);
    }
    grid.CellRange(forms::flexcpFontBold, 1, 0, grid.RowCount() - 1, 0, Variant(true));
    SizeGrid(index, static_cast<int32_t>(RoundHalfEven(fraBU(1).Height())));
  }
}

void Pellory::FillFigures(forms::OutlineGrid& grid, int g, BusinessUnits& BUs,
                          std::vector<std::optional<std::vector<BusinessUnit*>>>& units) {
  std::unordered_map<std::string, int> rowOf;  // the first row of each key, as a row search finds it
  for (int r = grid.FixedRowCount(); r < grid.RowCount(); ++r) rowOf.emplace(grid.RowKey(r), r);
  units.resize(static_cast<size_t>(mSessionBUs.Count()));
  size_t at = 0;
  for (const auto& [s, item] : mSessionBUs) {
    std::optional<std::vector<BusinessUnit*>>& found = units[at++];
    const auto row = rowOf.find(s);
    if (row == rowOf.end()) continue;
    const int r = row->second;
    if (!found) {
      std::vector<BusinessUnit*> list;
      if (!mPLY->ListUnits(s, BUs, list)) continue;
      found.emplace(std::move(list));
    }
    // Columns 1 to 10 of the row as whole numbers, each sum written as the cell's text: the
    // technicians, hours remaining and worked, then the seven counters of the grid's kind.
    std::array<int32_t, 10> sums{};
    for (int c = 1; c <= 10; ++c) sums[static_cast<size_t>(c - 1)] = ReadWholeNumber(grid.CellText(r, c));
    const bool added = !found->empty();
    const size_t first = g == 1 ? 0 : 7;
    for (BusinessUnit* U : *found) {
      std::array<int32_t, 10> values{U->TechCount, U->HoursRemaining, U->HoursWorked};
      const auto& totals = U->GrandTotals();
      for (size_t k = 0; k < 7; ++k) values[3 + k] = totals[first + k];
      AddWholes(sums, values);
    }
    if (!added) continue;
    for (int c = 1; c <= 10; ++c) grid.SetCellText(r, c, std::to_string(sums[static_cast<size_t>(c - 1)]));
    grid.SetCellText(r, 11, RateText(SafeDivide(sums[7], sums[2])));
  }
  if (grid.RowCount() >= 3)
    for (int r = 2; r < grid.RowCount(); ++r)
      if (grid.CellText(r, 1).empty())
        grid.CellRange(forms::flexcpBackColor, r, 0, r, grid.ColCount() - 1, Variant(static_cast<int32_t>(kGreyRow)));
}

void Pellory::LoadBUListView() {
  try {
    std::shared_ptr<KeyedList> S = mPLY->GetBUList();
    // The items go in unsorted and are sorted once at the end, in the order adding them to a
    // sorted list would give (each after the items equal to it).
    lvBU.SetSorted(false);
    lvBU.ListItems().Clear();
    if (lvBU.ColumnHeaders().Count() == 1) lvBU.ColumnHeaders().Remove(1);
    lvBU.ColumnHeaders().Add(0, "", "", lvBU.Width() - PxTwips(21));
    forms::OutlineGrid& g = vsFlex(1);
    if (g.RowCount() >= 3)
      for (int r = 2; r < g.RowCount(); ++r) {
        const std::string& key = g.RowKey(r);
        if (!mSessionBUs.Exists(key)) continue;
        const std::string* description = mPLY->BUDescriptions.Find(key);
        lvBU.ListItems().Add(0, "_" + key, description ? *description : std::string());
      }
    lvBU.SetSortOrder(forms::lvwAscending);
    lvBU.SetSorted(true);
    bool any = false;
    for (const auto& item : lvBU.ListItems()) {
      item->SetSelected(false);
      if (S && S->Exists(item->Key().substr(1))) {
        item->SetSelected(true);
        any = true;
      }
    }
    if (!any && lvBU.ListItems().Count() > 0) lvBU.ListItems().Item(1)->SetSelected(true);
  } catch (const Error& e) {
    Report(e, "Pellory.LoadBUListView");
  }
}

void Pellory::SizeGrid(int Index, int32_t MaxHeight) {
  forms::OutlineGrid& g = vsFlex(Index);
  const double p = forms::Screen::TwipsPerPixelY();
  TryStep([&] {
    const double h0 = g.RowHeightAt(0);
    if (g.RowCount() == 2) {
      g.SetHeight(4.25 * h0);
      return;
    }
    const double h = RoundHalfEven((g.RowCount() + 2.25) * h0);
    if (g.Top() + h + 3 * p > MaxHeight) {
      g.SetHeight(std::max(0.0, MaxHeight - g.Top() - 3 * p));
    } else {
      g.SetHeight(h);
    }
  });
  Err().Clear();
}

}  // namespace qor::pellory
