// Pellory: the business-unit hierarchy grids vsFlex 1 (work orders) and 2 (points): their
// structure, the tree of units and its figures, the rebuilding of lvBU from the tree, and the
// height of any of the three grids.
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

int PxTwips(int px) { return static_cast<int>(RoundHalfEven(px * static_cast<double>(forms::Screen::TwipsPerPixelX()))); }

Variant Colour(int r, int g, int b) { return Variant(static_cast<int32_t>(gfx::RGB(r, g, b))); }

// Adds value to a cell read as a whole number.
void AddTo(forms::OutlineGrid& grid, int row, int col, int32_t value) {
  int32_t sum = 0;
  if (__builtin_add_overflow(ReadWholeNumber(grid.CellText(row, col)), value, &sum)) Raise(err::Overflow);
  grid.SetCellText(row, col, std::to_string(sum));
}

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
  for (int index : {1, 2}) BuildTree(vsFlex(index), BUs);
  for (int index : {1, 2}) FillFigures(vsFlex(index), index, BUs);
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

void Pellory::BuildTree(forms::OutlineGrid& grid, BusinessUnits& BUs) {
  const std::string* rootCaption = mPLY->BUDescriptions.Find("#");
  grid.AddRow(rootCaption ? *rootCaption : std::string());
  grid.SetIsNodeRow(2, true);
  grid.SetRowLevel(2, 0);
  forms::OutlineNode root = grid.NodeAt(2);
  grid.SetRowKey(2, "#");
  for (const auto& [id, description] : mPLY->BUDescriptions) {
    if (id == "#") continue;
    forms::OutlineNode node = root.AddChildNode(forms::flexNTLastChild, description);
    grid.SetRowKey(node.NodeRow(), id);
  }
  for (const auto& [id, parent] : mPLY->BUParents) {
    // A root names no parent; the header rows are no unit's row.
    const int parentRow = parent.empty() ? -1 : grid.FindRowByKey(parent);
    if (parentRow < grid.FixedRowCount()) continue;
    grid.SetIsNodeRow(parentRow, true);
    forms::OutlineNode P = grid.NodeAt(parentRow);
    forms::OutlineNode N = grid.NodeAt(id);
    try {
      N.MoveUnder(forms::flexNMChildOf, P);
    } catch (const Error& e) {
      // A unit that is its own ancestor cannot go under its own subtree: it stays where it is.
      if (e.Number() != err::InvalidProcedureCall) throw;
    }
  }
  if (grid.RowCount() >= 3) {
    for (int r = grid.RowCount() - 1; r >= 2; --r) {
      forms::OutlineNode node = grid.NodeAt(r);
      if (node.ChildCount() == 0 && BUs.Item(grid.RowKey(r)) == nullptr) node.DeleteNode();
    }
  }
  if (grid.RowCount() >= 3) {
    for (int r = 2; r < grid.RowCount(); ++r) {
      if (!grid.IsNodeRow(r)) continue;
      forms::OutlineNode node = grid.NodeAt(r);
      if (node.ChildCount() > 0) node.SortChildren(1);
    }
  }
  grid.CellRange(forms::flexcpFontBold, 1, 0, grid.RowCount() - 1, 0, Variant(true));
  SizeGrid(grid.Index(), static_cast<int32_t>(RoundHalfEven(fraBU(1).Height())));
}

void Pellory::FillFigures(forms::OutlineGrid& grid, int g, BusinessUnits& BUs) {
  for (const auto& [s, item] : mSessionBUs) {
    const int r = grid.FindRowByKey(s);
    if (r < 0) continue;
    std::shared_ptr<KeyedList> ids = mPLY->GetBUIDList(s);
    if (!ids) continue;
    for (const auto& [d, same] : *ids) {
      BusinessUnit* U = BUs.Item(d);
      if (!U) continue;
      AddTo(grid, r, 1, U->TechCount);
      AddTo(grid, r, 2, U->HoursRemaining);
      AddTo(grid, r, 3, U->HoursWorked);
      for (int c = 4; c <= 10; ++c) AddTo(grid, r, c, U->GetGrandTotal(g == 1 ? c - 4 : c + 3));
      const int32_t done = ReadWholeNumber(grid.CellText(r, 8));
      const int32_t hours = ReadWholeNumber(grid.CellText(r, 3));
      grid.SetCellText(r, 11, RateText(SafeDivide(done, hours)));
    }
  }
  if (grid.RowCount() >= 3)
    for (int r = 2; r < grid.RowCount(); ++r)
      if (grid.CellText(r, 1).empty())
        grid.CellRange(forms::flexcpBackColor, r, 0, r, grid.ColCount() - 1, Variant(static_cast<int32_t>(kGreyRow)));
}

void Pellory::LoadBUListView() {
  try {
    std::shared_ptr<KeyedList> S = mPLY->GetBUList();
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
