// Pellory: the outline state of the grids and the current profile's settings. A grid's
// collapsed nodes are kept by their row keys (grid 0's grand total in row 2 as "TOTAL"):
// across refills in a key list, and in the profile's table "CollapsedNodes" (rows
// "JobTypes", "BUWorkOrders", "BUPoints", the keys joined by "|"). "PLYSelect" holds the
// chosen units and the two options.
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Pellory/Scorecard/Pellory.h"

namespace qor::pellory {

namespace {

// The first node row of a grid: grid 0 keeps its grand total in row 2 apart.
int FirstNodeRow(int Index) { return Index == 0 ? 3 : 2; }

// A field of a row; a column the table does not have (a profile stored before it was added)
// reads as empty.
std::string FieldOrEmpty(QorWebTable& table, QorWebRow& row, const std::string& column) {
  return table.Exists(column) ? row.Field(column) : std::string();
}

// Drawing off for the life of the guard, so that a restored outline repaints once.
class DrawingOff {
 public:
  explicit DrawingOff(forms::OutlineGrid& grid) : grid_(grid) { grid_.SetDrawingOn(false); }
  ~DrawingOff() { grid_.SetDrawingOn(true); }
  DrawingOff(const DrawingOff&) = delete;
  DrawingOff& operator=(const DrawingOff&) = delete;

 private:
  forms::OutlineGrid& grid_;
};

}  // namespace

void Pellory::SaveCollapsedList(int Index, KeyedList& Keys) {
  try {
    forms::OutlineGrid& grid = vsFlex(Index);
    Keys.RemoveAll();
    if (Index == 0 && grid.RowCount() >= 4 && grid.NodeState(2) == forms::flexOutlineCollapsed)
      Keys.Add("TOTAL", "TOTAL");
    for (int r = FirstNodeRow(Index); r < grid.RowCount(); ++r) {
      if (!grid.IsNodeRow(r) || grid.NodeState(r) != forms::flexOutlineCollapsed) continue;
      const std::string& key = grid.RowKey(r);
      if (!Keys.Exists(key)) Keys.Add(key, key);
    }
  } catch (const Error& e) {
    Report(e, "Pellory.SaveCollapsedList");
  }
}

void Pellory::RestoreCollapsedList(int Index, const KeyedList& Keys) {
  try {
    if (Keys.Count() == 0) return;
    forms::OutlineGrid& grid = vsFlex(Index);
    if (Index == 0 && grid.RowCount() >= 4 && Keys.Exists("TOTAL")) grid.SetNodeState(2, forms::flexOutlineCollapsed);
    // The first row of each key, found in one walk over the rows rather than one per key.
    std::unordered_map<std::string_view, int> firstRow;
    for (const auto& [key, item] : Keys) firstRow.emplace(key, -1);
    for (int r = 0; r < grid.RowCount(); ++r) {
      auto at = firstRow.find(grid.RowKey(r));
      if (at != firstRow.end() && at->second < 0) at->second = r;
    }
    for (const auto& [key, item] : Keys) {
      const int row = firstRow.at(key);
      if (row >= 0) grid.SetNodeState(row, forms::flexOutlineCollapsed);
    }
  } catch (const Error& e) {
    Report(e, "Pellory.RestoreCollapsedList");
  }
}

void Pellory::ExpandNodes(int Index) {
  try {
    forms::OutlineGrid& grid = vsFlex(Index);
    if (grid.RowCount() <= (Index == 0 ? 3 : 2)) return;
    for (int r = 2; r < grid.RowCount(); ++r)
      if (grid.IsNodeRow(r)) grid.SetNodeState(r, forms::flexOutlineExpanded);
  } catch (const Error& e) {
    Report(e, "Pellory.ExpandNodes");
  }
}

void Pellory::SetCollapsedNodes(int Index, QorWebRow& Row) {
  try {
    const std::string list = Row.Field("List");
    if (list.empty()) return;
    KeyedList keys;
    for (const std::string& key : Split(list, "|")) keys.Add(key, key);  // a key named twice is 457
    DrawingOff off(vsFlex(Index));
    ExpandNodes(Index);
    RestoreCollapsedList(Index, keys);
  } catch (const Error& e) {
    Report(e, "Pellory.SetCollapsedNodes");
  }
}

void Pellory::RestoreNodes(const std::string& ID, int Index) {
  try {
    {
      DrawingOff off(vsFlex(Index));
      ExpandNodes(Index);
    }
    if (!mCurrentProfile) return;
    std::shared_ptr<QorWebTable> nodes = mCurrentProfile->WebData()->Table("CollapsedNodes");
    if (nodes->Count() != 3) return;
    for (int32_t i = 1; i <= 3; ++i) {
      std::shared_ptr<QorWebRow> row = nodes->Row(i);
      if (Trim(row->Field("ID")) != ID) continue;
      SetCollapsedNodes(Index, *row);
      break;
    }
  } catch (const Error& e) {
    Report(e, "Pellory.RestoreNodes");
  }
}

void Pellory::SaveNodesToProfile(QorWebTable& Nodes, const std::string& ID, int Index) {
  try {
    std::shared_ptr<QorWebRow> row = Nodes.Row(Index + 1);
    row->SetField("ID", ID);
    KeyedList keys;
    SaveCollapsedList(Index, keys);
    row->SetField("List", Join(keys.Keys(), "|"));
  } catch (const Error& e) {
    Report(e, "Pellory.SaveNodesToProfile");
  }
}

void Pellory::SelectDisplay(int Index) {
  optDisplay(Index).SetValue(true);
  optDisplay_Click(Index);
}

void Pellory::LoadProfileSettings() {
  try {
    std::shared_ptr<QorWebTable> table;
    std::shared_ptr<QorWebRow> select;
    try {
      table = mCurrentProfile->WebData()->Table("PLYSelect");
      select = table->Row(1);
    } catch (const Error&) {
      // No stored selection: the view's defaults, nothing reported.
      Err().Clear();
      optBU(0).SetValue(true);
      SelectDisplay(0);
      if (lvBU.ListItems().Count() > 0) {
        for (const auto& item : lvBU.ListItems()) item->SetSelected(false);
        lvBU.ListItems().Item(1)->SetSelected(true);
      }
      return;
    }
    const std::string summary = FieldOrEmpty(*table, *select, "SummaryOption");
    if (!summary.empty()) {
      mShowSingleBU = CBool(Variant(summary));
      optBU(mShowSingleBU ? 0 : 1).SetValue(true);
    } else {
      optBU(0).SetValue(true);
    }
    const std::string byOrders = FieldOrEmpty(*table, *select, "DisplayByWorkOrders");
    SelectDisplay(byOrders.empty() || CBool(Variant(byOrders)) ? 0 : 1);
    const std::string units = FieldOrEmpty(*table, *select, "BUList");
    if (!units.empty()) {
      const std::vector<std::string> ids = Split(units, "|");
      std::unordered_set<std::string_view> chosen;
      chosen.reserve(ids.size());
      for (const std::string& id : ids)
        if (!chosen.insert(id).second) Raise(err::KeyAlreadyAssociated);  // an ID named twice
      bool any = false;
      for (const auto& item : lvBU.ListItems()) {
        const bool on = chosen.count(std::string_view(item->Key()).substr(1)) > 0;
        item->SetSelected(on);
        any = any || on;
      }
      if (!any && lvBU.ListItems().Count() > 0) lvBU.ListItems().Item(1)->SetSelected(true);
    }
    if (mHierarchyFilled) {
      RestoreNodes("BUWorkOrders", 1);
      RestoreNodes("BUPoints", 2);
    }
  } catch (const Error& e) {
    Report(e, "Pellory.LoadProfileSettings");
  }
}

}  // namespace qor::pellory
