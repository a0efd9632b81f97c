// Pellory: the summary grid vsFlex 0 (its fixed structure and empty state) and the summary
// fill: the eleven value labels and the rows by job type and job class of the units chosen
// in lvBU.
#include <unordered_map>

#include "Framework/QorUtility/QorTranslator.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Tab.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/Pellory/Model/Globals.h"
#include "Web/Pellory/Scorecard/Pellory.h"

namespace qor::pellory {

namespace {

constexpr int kSummaryCols = 17;
constexpr int kFirstCounterCol = 3;
const gfx::Color kNodeColour = gfx::RGB(224, 224, 224);

// Row 1's phrase codes of columns 2 to 16.
const char* const kSummaryHeaders[] = {"JobTypesAndJobClasses", "Open", "Warning", "Jeopardy", "Late", "Completed",
                                       "Canceled", "NotDone", "Open", "Warning", "Jeopardy", "Late", "Completed",
                                       "Canceled", "NotDone"};

// The description of a code, or the code when it has none.
std::string DescriptionOf(const KeyedList& descriptions, const std::string& code) {
  const std::string* found = descriptions.Find(code);
  return found && !found->empty() ? *found : code;
}

// Adds values to columns 3 to 16 of row (each cell read as a whole number).
void AddCounters(forms::OutlineGrid& grid, int row, const std::array<int32_t, kCounterCount>& values) {
  for (int i = 0; i < kCounterCount; ++i) {
    const int col = kFirstCounterCol + i;
    grid.SetCellText(row, col, std::to_string(AddWhole(ReadWholeNumber(grid.CellText(row, col)), values[i])));
  }
}

// The sums of columns 3 to 16 of a row while many figures are added to it: each figure is
// added in turn as AddCounters would add it to the cells (a sum out of range raises at the
// same figure), and the cells are written once, also when a sum fails.
class RowSums {
 public:
  // From the row's cells as they stand (from 0 when fresh).
  RowSums(forms::OutlineGrid& grid, int row, bool fresh) {
    if (!fresh)
      for (int i = 0; i < kCounterCount; ++i) sums_[i] = ReadWholeNumber(grid.CellText(row, kFirstCounterCol + i));
  }
  void Add(const std::array<int32_t, kCounterCount>& values) { AddWholes(sums_, values); }
  void Write(forms::OutlineGrid& grid, int row) const {
    for (int i = 0; i < kCounterCount; ++i) grid.SetCellText(row, kFirstCounterCol + i, std::to_string(sums_[i]));
  }

 private:
  std::array<int32_t, kCounterCount> sums_{};
};

}  // namespace

void Pellory::InitSingleBUGrid() {
  try {
    forms::OutlineGrid& g = vsFlex(0);
    g.ClearCells();
    g.SetRowCount(0);
    g.SetColCount(kSummaryCols);
    g.SetFixedColCount(0);
    g.SetColumnWidth(0, PxTwips(15));
    g.SetColumnWidth(1, 0);
    g.SetColumnWidth(2, PxTwips(111));
    for (int c = 3; c < g.ColCount(); ++c) g.SetColumnWidth(c, PxTwips(52));
    g.SetRowCount(12);
    g.SetFixedRowCount(2);
    g.SetRowHeightAt(1, 2 * g.RowHeightAt(0));
    const int last = g.ColCount() - 1;
    g.CellRange(forms::flexcpBackColor, 0, 0, 1, last, Variant(static_cast<int32_t>(gfx::RGB(253, 252, 217))));
    g.CellRange(forms::flexcpBackColor, 0, 3, 1, 9, Variant(static_cast<int32_t>(gfx::RGB(198, 253, 250))));
    g.CellRange(forms::flexcpBackColor, 0, 10, 1, 16, Variant(static_cast<int32_t>(gfx::RGB(252, 230, 234))));
    g.CellRange(forms::flexcpFontBold, 0, 0, 0, last, Variant(true));
    g.CellRange(forms::flexcpText, 0, 3, 0, 9, Variant(Phrase("WorkOrders")));
    g.CellRange(forms::flexcpText, 0, 10, 0, last, Variant(Phrase("Points")));
    for (int c = 2; c <= last; ++c) g.SetCellText(1, c, Phrase(kSummaryHeaders[c - 2]));
    // The group captions read as one over their columns.
    g.SetMergeAcross(0, true);
  } catch (const Error& e) {
    Report(e, "Pellory.InitSingleBUGrid");
  }
}

void Pellory::ClearSingleBU() {
  for (forms::Label* value : {&lblTechCount(1), &lblHrsWorked(1), &lblHrsRemaining(1), &lblWODone(1), &lblWOOpen(1),
                              &lblPtsDone(1), &lblPtsOpen(1), &lblWOsPerHrToday, &lblWOsPerHrReq, &lblPtsPerHrToday,
                              &lblPtsPerHrReq})
    value->SetCaption("0");
  forms::OutlineGrid& g = vsFlex(0);
  g.Group(forms::flexSTClear);
  if (g.RowCount() >= 3) g.CellRange(forms::flexcpText, 2, 0, g.RowCount() - 1, g.ColCount() - 1, Variant(""));
  g.SetRowCount(2);
}

void Pellory::ShowBUs(BusinessUnits& BUs) {
  forms::OutlineGrid& g = vsFlex(0);
  try {
    FillSummary(BUs);
  } catch (const Error& e) {
    // The flag and the drawing are restored at every exit, so one failure does not stop the
    // later messages.
    g.SetDrawingOn(true);
    if (mPLY) mPLY->SingleBUBusy = false;
    Report(e, "Pellory.ShowBUs");
    return;
  }
  g.SetDrawingOn(true);
  if (mPLY) mPLY->SingleBUBusy = false;
  EnableControls(true);
}

void Pellory::FillSummary(BusinessUnits& BUs) {
  forms::OutlineGrid& g = vsFlex(0);
  mPLY->SingleBUBusy = true;
  std::shared_ptr<KeyedList> L = std::make_shared<KeyedList>();
  if (lvBU.ListItems().Count() > 0) {
    std::shared_ptr<KeyedList> selected = mPLY->GetBUList();
    mLastSelectedBUs = selected ? *selected : KeyedList();
    mShowSingleBU = optBU(0).Value();
    std::shared_ptr<KeyedList> units = mShowSingleBU ? selected : mPLY->GetAggregateBUList();
    L = units ? units : std::make_shared<KeyedList>();
    mSummaryBUs = std::move(*L);  // the list read below from here on
  }
  const KeyedList& chosen = lvBU.ListItems().Count() > 0 ? mSummaryBUs : *L;
  KeyedList collapsed;
  if (mProfileApplied) SaveCollapsedList(0, collapsed);
  g.SetDrawingOn(false);
  ClearSingleBU();

  // Step 5: the labels and one row per job type and class (rows only appended here).
  std::array<int32_t, 7> sums{};  // technicians, hours worked, hours remaining, WO done, WO open, points done, open
  std::unordered_map<std::string, int> rowOfKey;
  std::vector<std::array<int32_t, kCounterCount>> counters;
  std::vector<BusinessUnit*> units;
  std::string typeClass;  // a row's key, "type|class"
  // The classes met under each job type's code with their places in counters: a row's key
  // is made and looked up once for each pair of codes. Codes are compared packed (PackCode),
  // a type code that does not pack found by the map.
  struct Met {
    uint64_t packed;
    std::string code;
    size_t place;
  };
  std::vector<std::vector<Met>> classesOfType;
  std::vector<std::pair<uint64_t, size_t>> packedTypes;  // a packed type code, its classes
  std::unordered_map<std::string, size_t> otherTypes;     // any other type code, its classes
  auto classesOf = [&](const std::string& type) -> std::vector<Met>& {
    const uint64_t packed = PackCode(type);
    if (packed != 0) {
      for (const auto& [word, at] : packedTypes)
        if (word == packed) return classesOfType[at];
      packedTypes.emplace_back(packed, classesOfType.size());
    } else {
      const auto [found, added] = otherTypes.emplace(type, classesOfType.size());
      if (!added) return classesOfType[found->second];
    }
    return classesOfType.emplace_back();
  };
  for (const auto& [id, item] : chosen)
    if (BusinessUnit* unit = BUs.Item(id)) units.push_back(unit);
  for (BusinessUnit* U : units) {
    const int32_t add[7] = {U->TechCount,        U->HoursWorked,      U->HoursRemaining,  U->GetGrandTotal(4),
                            U->GetGrandTotal(0), U->GetGrandTotal(11), U->GetGrandTotal(7)};
    for (size_t i = 0; i < sums.size(); ++i) sums[i] = AddWhole(sums[i], add[i]);
    for (const auto& T : U->JobTypes) {
      std::vector<Met>& met = classesOf(T->Code());
      for (const auto& C : T->JobClasses) {
        size_t at = counters.size();
        const uint64_t packed = PackCode(C->Code());
        for (const Met& m : met)
          if (packed != 0 ? m.packed == packed : m.code == C->Code()) {
            at = m.place;
            break;
          }
        if (at == counters.size()) {
          typeClass.assign(T->Code()).append(1, '|').append(C->Code());
          auto found = rowOfKey.find(typeClass);
          if (found == rowOfKey.end()) {
            g.AddRow("");
            const int row = g.RowCount() - 1;
            g.SetRowKey(row, typeClass);
            g.SetCellText(row, 1, DescriptionOf(mPLY->JobTypeDescriptions, T->Code()));
            g.SetCellText(row, 2, DescriptionOf(mPLY->JobClassDescriptions, C->Code()));
            found = rowOfKey.emplace(typeClass, static_cast<int>(counters.size())).first;
            counters.push_back({});
          }
          at = static_cast<size_t>(found->second);
          met.push_back({packed, C->Code(), at});
        }
        AddWholes(counters[at], C->Details());
      }
    }
  }
  forms::Label* labels[7] = {&lblTechCount(1), &lblHrsWorked(1), &lblHrsRemaining(1), &lblWODone(1),
                             &lblWOOpen(1),    &lblPtsDone(1),   &lblPtsOpen(1)};
  for (size_t i = 0; i < sums.size(); ++i) labels[i]->SetCaption(std::to_string(sums[i]));
  lblWOsPerHrToday.SetCaption(RateText(SafeDivide(sums[3], sums[1])));
  lblPtsPerHrToday.SetCaption(RateText(SafeDivide(sums[5], sums[1])));
  lblWOsPerHrReq.SetCaption(RateText(SafeDivide(sums[4], sums[2])));
  lblPtsPerHrReq.SetCaption(RateText(SafeDivide(sums[6], sums[2])));
  for (size_t r = 0; r < counters.size(); ++r) AddCounters(g, 2 + static_cast<int>(r), counters[r]);

  // Step 6.
  g.SetMergeAcross(0, true);
  g.Group(forms::flexSTClear);
  const int last = g.ColCount() - 1;
  const std::string total = Phrase("Total");
  if (g.RowCount() > 2) {
    // 7.1: a placeholder row, then every row sorted by job type and class description.
    g.AddRow("", 2);
    g.SelectRange(2, 1, 2, 2);
    g.SortSelection(7);
    // 7.2, 7.3: a node above each job type, with the sums of its classes.
    g.SetCaptionCol(2);
    g.Group(forms::flexSTNone, 1, kNodeColour, true);
    for (int c = kFirstCounterCol; c <= last; ++c) g.Group(forms::flexSTSum, 1, c, "#", true);
    // 7.4, 7.5: the placeholder's node is the grand total.
    g.SetCellText(2, 1, total);
    g.SetCellText(2, 2, total);
    {
      RowSums grand(g, 2, false);
      try {
        std::array<int32_t, kCounterCount> values{};
        for (BusinessUnit* U : units) {
          for (int i = 0; i < kCounterCount; ++i) values[i] = U->GetGrandTotal(i);
          grand.Add(values);
        }
      } catch (const Error&) {
        grand.Write(g, 2);
        throw;
      }
      grand.Write(g, 2);
    }
    // 7.6: one total row per job class under the grand total (rows are inserted above the
    // others, so each row's sums are kept by its key and written at the end).
    std::vector<std::pair<std::string, RowSums>> classTotals;
    std::unordered_map<std::string, size_t> totalOfKey;
    std::vector<std::pair<uint64_t, size_t>> totalOfPacked;  // a class code met, packed (PackCode)
    auto writeTotals = [&] {
      for (const auto& [key, sums] : classTotals) sums.Write(g, g.FindRowByKey(key));
    };
    try {
      std::array<int32_t, kCounterCount> values{};
      std::string key;
      for (BusinessUnit* U : units)
        for (const auto& C : U->TotalJobType->JobClasses) {
          // A code that packs and was met before is found by its word, without its key.
          const uint64_t packed = PackCode(C->Code());
          size_t place = classTotals.size();
          if (packed != 0)
            for (const auto& [word, at] : totalOfPacked)
              if (word == packed) {
                place = at;
                break;
              }
          if (place == classTotals.size()) {
            key.assign(1, '|').append(C->Code());
            // A key met before is at the row found then: rows inserted since hold other keys.
            auto found = totalOfKey.find(key);
            if (found == totalOfKey.end()) {
              int row = g.FindRowByKey(key);
              if (row < 0) {
                g.AddRow("", 3);
                row = 3;
                g.SetRowKey(row, key);
                g.SetCellText(row, 1, total);
                g.SetCellText(row, 2, DescriptionOf(mPLY->JobClassDescriptions, C->Code()));
              }
              found = totalOfKey.emplace(key, classTotals.size()).first;
              classTotals.emplace_back(key, RowSums(g, row, false));
            }
            place = found->second;
            if (packed != 0) totalOfPacked.emplace_back(packed, place);
          }
          values = C->Details();
          classTotals[place].second.Add(values);
        }
    } catch (const Error&) {
      writeTotals();
      throw;
    }
    writeTotals();
    // 7.7: the class total rows by description. One row needs no sorting (a selection of
    // one row would sort the whole grid).
    const int32_t n = GetMaxClassCnt(BUs, chosen);
    if (n >= 2) {
      g.SelectRange(3, 2, n + 2, 3);
      g.SortSelection(7);
    }
    g.SelectRange(0, 0, 0, 0);
    // 7.8: the placeholder goes; a job-type node whose sum is empty under "#" stays.
    for (int r = g.RowCount() - 1; r >= 2; --r)
      if (!g.IsNodeRow(r) && g.RowKey(r).empty() && g.CellText(r, kFirstCounterCol).empty()) g.RemoveRow(r);
    // 7.9: a job-type node takes its job type's code, the grand total the empty text.
    for (int r = g.RowCount() - 2; r >= 2; --r) {
      if (!g.IsNodeRow(r)) continue;
      const std::string& next = g.RowKey(r + 1);
      const size_t bar = next.find('|');
      if (bar != std::string::npos) g.SetRowKey(r, next.substr(0, bar));
    }
  } else {
    // 8: no counters: a single "Total" row of zeros.
    g.AddRow("");
    g.SetCellText(2, 2, total);
    g.CellRange(forms::flexcpText, 2, 3, 2, last, Variant("0"));
    g.CellRange(forms::flexcpFontBold, 2, 0, 2, last, Variant(true));
    g.CellRange(forms::flexcpBackColor, 2, 2, 2, last, Variant(static_cast<int32_t>(kNodeColour)));
  }
  SizeGrid(0, static_cast<int32_t>(RoundHalfEven(fraBU(0).Height())));
  g.CellRange(forms::flexcpFontBold, 0, 1, g.RowCount() - 1, 1, Variant(true));
  if (Tabs.SelectedItem() == Tabs.Tabs().Item(1)) g.SetVisible(true);
  if (mProfileApplied) {
    RestoreCollapsedList(0, collapsed);
  } else {
    RestoreNodes("JobTypes", 0);
  }
}

int32_t Pellory::GetMaxClassCnt(BusinessUnits& BUs, const KeyedList& List) {
  int32_t m = 0;
  try {
    for (const auto& [id, item] : List)
      if (BusinessUnit* unit = BUs.Item(id))
        if (unit->TotalJobType) m = std::max(m, unit->TotalJobType->JobClasses.Count());
  } catch (const Error& e) {
    Report(e, "Pellory.GetMaxClassCnt");
  }
  return m;
}

}  // namespace qor::pellory
