// GantScheds: the list grid's column sets and its technician and pool rows.
#include <algorithm>
#include <iterator>
#include <utility>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/GridConstants.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Format.h"
#include "Web/ControlKit/Translate.h"
#include "Web/ControlKit/modTimeLine.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/GanttBoard/PoolRowTexts.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {

using forms::ecgSortDate;
using forms::ecgSortIcon;
using forms::ecgSortNumeric;
using forms::ecgSortStringCaseSensitive;

struct ColumnDef {
  const char* phrase;
  const char* header;
  int width;
  int sortType;
};

constexpr int kText = ecgSortStringCaseSensitive;

// The cells' text flags: the grid's own, centred in the row's height.
constexpr int kCellFlags = forms::ecgDefaultCellFlags | gfx::DT_VCENTER;

// The technician columns, by position.
constexpr ColumnDef kTechColumns[] = {
    {"GS-GridColumnSched1", "Jeopardy", 20, ecgSortIcon},
    {"GS-GridColumnSched34", "Route Jeopardy", 20, ecgSortIcon},
    {"GS-GridColumnSched2", "Connection Status", 20, ecgSortIcon},
    {"GS-GridColumnSched3", "Login ID", 50, kText},
    {"GS-GridColumnSched4", "First Name", 70, kText},
    {"GS-GridColumnSched5", "Last Name", 90, kText},
    {"GS-GridColumnSched6", "BUID", 20, kText},
    {"GS-GridColumnSched7", "Key 1", 20, kText},
    {"GS-GridColumnSched8", "Key 2", 20, kText},
    {"GS-GridColumnSched9", "Role", 20, kText},
    {"GS-GridColumnSched11", "GPS Unit", 20, kText},
    {"GS-GridColumnSched12", "Phone Number", 50, kText},
};

// The pool's work-order columns, by position.
constexpr ColumnDef kPoolColumns[] = {
    {"GS-GridColumnPool1", "Jeopardy", 20, ecgSortIcon},
    {"GS-GridColumnPool2", "Work Order ID", 50, kText},
    {"GS-GridColumnPool3", "Job ID", 20, kText},
    {"GS-GridColumnPool4", "Job Type", 20, kText},
    {"GS-GridColumnPool5", "Job Class", 20, kText},
    {"GS-GridColumnPool6", "Job Status", 20, kText},
    {"GS-GridColumnPool7", "Substatus", 20, kText},
    {"GS-GridColumnPool8", "First Name", 30, kText},
    {"GS-GridColumnPool9", "Last Name", 60, kText},
    {"GS-GridColumnPool10", "Address", 60, kText},
    {"GS-GridColumnPool11", "City", 40, kText},
    {"GS-GridColumnPool12", "State", 15, kText},
    {"GS-GridColumnPool13", "ZIP", 20, kText},
    {"GS-GridColumnPool14", "Phone1", 30, kText},
    {"GS-GridColumnPool15", "Phone2", 30, kText},
    {"GS-GridColumnPool16", "Key 1", 20, kText},
    {"GS-GridColumnPool17", "Key 2", 20, kText},
    {"GS-GridColumnPool18", "Routing", 20, kText},
    {"GS-GridColumnPool19", "Sched Date", 40, ecgSortDate},
    {"GS-GridColumnPool20", "Order Date", 40, ecgSortDate},
    {"GS-GridColumnPool30", "Due Date", 40, ecgSortDate},
    {"GS-GridColumnPool21", "Partition", 20, kText},
    {"GS-GridColumnPool22", "Priority", 20, ecgSortNumeric},
    {"GS-GridColumnPool23", "Time Slot", 20, kText},
    {"GS-GridColumnPool24", "Slot Start", 20, kText},
    {"GS-GridColumnPool25", "Slot End", 20, kText},
    {"GS-GridColumnPool26", "Duration", 20, ecgSortNumeric},
    {"GS-GridColumnPool27", "Version", 10, ecgSortNumeric},
    {"GS-GridColumnPool28", "Latitude", 30, ecgSortNumeric},
    {"GS-GridColumnPool29", "Longitude", 30, ecgSortNumeric},
    {"GS-GridColumnPool31", "IVRCallType", 30, ecgSortNumeric},
    {"GS-GridColumnPool32", "IVRCallStatus", 30, ecgSortNumeric},
    {"GS-GridColumnPool33", "Account ID", 50, kText},
    {"GS-GridColumnPool34", "IVR Call OutCome", 30, kText},
    {"GS-GridColumnPool35", "SMS Job Number", 30, kText},
    {"GS-GridColumnPool36", "Rework", 30, kText},
    {"GS-GridColumnPool37", "Rework Count", 30, kText},
};

// The smart-distance columns the technician fill adds in smart-assign mode.
constexpr const char* kSmartKms = "SmartKms";
constexpr const char* kSmartMiles = "SmartMiles";

// A distance as the smart columns show it: zero-padded, so that the texts sort as numbers.
std::string SmartDistance(double value) { return Format(Variant(value), "00000000.0000"); }

}  // namespace

void GantScheds::SetupColumns() {
  grFSR.SetRedraw(false);
  grFSR.SetScrollBarStyle(forms::ecgSbrRegular);
  grFSR.SetImageList(&ilIcons5);
  while (grFSR.Columns() > 0) grFSR.RemoveColumn(1);
  while (grFSR.Rows() > 0) grFSR.RemoveRow(1);
  auto add = [&](const ColumnDef& c) {
    grFSR.AddColumn("", Phrase(c.phrase, c.header), 0, -1, c.width, true, c.sortType == ecgSortIcon, 0, true, "", false,
                    c.sortType);
  };
  if (techBoard_)
    for (const ColumnDef& c : kTechColumns) add(c);
  else
    for (const ColumnDef& c : kPoolColumns) add(c);
  grFSR.SetMultiSelect(false);
  grFSR.SetRedraw(true);
  rows_.clear();
}

void GantScheds::FillList(bool smart, bool visibleOnly, bool sortAfterFill) {
  if (techBoard_)
    AddFSRsToGrid(smart, visibleOnly);
  else
    AddWOsToGrid(sortAfterFill, visibleOnly);
}

void GantScheds::ReadRouteJeopardySort() {
  if (!masterData_ || !masterData_->Exists("MCAOption")) return;
  auto table = masterData_->Table(Variant("MCAOption"));
  if (!table->Exists("Code")) return;
  for (int32_t i = 1; i <= table->Count(); ++i) {
    auto row = table->Row(i);
    if (row->Field(Variant("Code")) != "RouteJeopardySort") continue;
    routeJeopardySort_ = table->Exists("Enabled") && row->Field(Variant("Enabled")) == "1";
    return;
  }
}

void GantScheds::WriteTechRow(int r, const std::shared_ptr<FSR>& fsr, bool smart, bool& routeMark) {
  FSR& t = *fsr;
  const int16_t now = static_cast<int16_t>(currentMinute_);
  grFSR.CellDetails(r, 1, "", forms::ecgDefaultCellFlags, t.GetRouteJeopardy(now, jeopardyThreshold_, complianceType_));
  if (t.GetProactiveJeopardy(complianceType_) == 3) {
    grFSR.CellDetails(r, 2, "", forms::ecgDefaultCellFlags, 7);
    routeMark = true;
  }
  grFSR.CellDetails(r, 3, "", forms::ecgDefaultCellFlags, t.HHStatusCode() + 3);
  std::string texts[] = {t.LoginID(), t.FirstName(), t.LastName(), t.BUIDDesc(), t.Key1Desc(),
                         t.Key2Desc(), t.RoleDesc(), t.GPSUnitID(), t.PhoneNumber()};
  grFSR.CellTexts(r, 4, texts, kCellFlags);
  if (smart) {
    const int kms = grFSR.ColumnIndex(kSmartKms), miles = grFSR.ColumnIndex(kSmartMiles);
    const bool known = t.MinSmartDistKms() > 0;
    grFSR.CellDetails(r, kms, known ? SmartDistance(t.MinSmartDistKms()) : "??", kCellFlags);
    grFSR.CellDetails(r, miles, known ? SmartDistance(t.MinSmartDistMiles()) : "??", kCellFlags);
  }
  grFSR.SetRowHeight(r, rowHeight_);
  grFSR.SetRowTag(r, fsr);
}

void GantScheds::AddFSRsToGrid(bool SmartAssign, bool VisibleRowsOnly) {
  const std::shared_ptr<FSR> first = FirstDisplayedFSR(), selected = selectedFSR_;
  grFSR.SetRedraw(false);
  try {
    // The smart-distance columns, added or removed as the mode asks.
    if (SmartAssign) {
      if (grFSR.ColumnIndex(kSmartKms) == 0) grFSR.AddColumn(kSmartKms, Phrase("GS-Kms", "Kms"), 0, -1, 20, true);
      if (grFSR.ColumnIndex(kSmartMiles) == 0)
        grFSR.AddColumn(kSmartMiles, Phrase("GS-Miles", "Miles"), 0, -1, 20, true);
    } else {
      for (const char* key : {kSmartKms, kSmartMiles})
        if (grFSR.ColumnIndex(key) != 0) grFSR.RemoveColumn(key);
    }
    grFSR.Clear(false);
    if (fsrList_) {
      const int n = fsrList_->Count();
      fillingList_ = true;
      grFSR.SetDefaultRowHeight(rowHeight_);
      int limit = n;
      if (VisibleRowsOnly && n > grFSR.EstimatedVisibleRows()) limit = grFSR.EstimatedVisibleRows();
      bool routeMark = false;
      int r = 0;
      grFSR.ReserveRows(limit);
      for (const auto& fsr : *fsrList_) {
        if (limit > 0 && r >= limit) break;
        WriteTechRow(++r, fsr, SmartAssign, routeMark);
      }
      fillingList_ = false;
      RestoreState(SmartAssign);
      ReadRouteJeopardySort();
      if (routeMark && routeJeopardySort_) {
        savedSortColumn_ = 2;
        savedSortOrder_ = forms::ecgSortDescending;
        savedSortType_ = ecgSortIcon;
      }
      forms::GridSortObject& sort = grFSR.SortObject();
      if (!SmartAssign) {
        if (savedSortColumn_ >= 1) {
          sort.SetSortColumn(1, savedSortColumn_);
          sort.SetSortOrder(1, savedSortOrder_);
          sort.SetSortType(1, savedSortType_);
          grFSR.Sort();
        }
      } else {
        if (sort.Count() >= 1) {
          savedSortColumn_ = static_cast<int16_t>(sort.SortColumn(1));
          savedSortOrder_ = sort.SortOrder(1);
          savedSortType_ = sort.SortType(1);
        }
        sort.Clear();
        sort.SetSortColumn(1, grFSR.ColumnIndex(kSmartKms));
        sort.SetSortOrder(1, forms::ecgSortAscending);
        sort.SetSortType(1, ecgSortStringCaseSensitive);
        grFSR.Sort();
        grFSR.SetColumnWidth(grFSR.ColumnIndex(kSmartKms), 40);
        grFSR.SetColumnWidth(grFSR.ColumnIndex(kSmartMiles), 40);
      }
    }
  } catch (const Error& e) {
    fillingList_ = false;
    grFSR.SetRedraw(true);
    BuildRows();
    frmError::ReportError(e.Number(), e.Description(), "GantSched.AddFSRsToGrid", xlat_, this);
    return;
  }
  grFSR.SetRowScrolling(true);
  grFSR.SetDefaultRowHeight(rowHeight_);
  grFSR.SetColumnSelect(true);
  BuildRows();
  ShadeTechnicianRows();
  if (first) SetFirstDisplayedFSR(first);
  SetSelectedFSR(selected);
  grFSR.SetRedraw(true);
}

namespace {

bool Blank(const std::string& format) { return format.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::string GantScheds::RegionalText(const std::string& text, const std::string& format) {
  Date date;
  if (Blank(format) || !TryParseDate(text, date)) return text;
  return Format(Variant(date), format);
}

void GantScheds::SetRegionalFormats(const std::string& DateFormat, const std::string& DateTimeFormat) {
  regionalDate_ = DateFormat;
  regionalDateTime_ = DateTimeFormat;
  RedrawAll();
}

void GantScheds::WritePoolRow(int r, const RouteEntityRef& entity, PoolRowTexts& texts) {
  IRouteEntity& e = *entity;
  const int16_t now = static_cast<int16_t>(currentMinute_);
  grFSR.CellDetails(r, 1, "", forms::ecgDefaultCellFlags, e.GetJeopardy(now, jeopardyThreshold_, complianceType_));
  grFSR.SetRowTag(r, entity);
  auto* wo = dynamic_cast<Workorder*>(&e);
  if (!wo) return;
  Workorder& w = *wo;
  // Every text is made before the first is written: a field that fails leaves the row's
  // texts unwritten. The texts are made in the cells' order (the plain columns in runs, see
  // PoolRowTexts::Columns), then each is handed to its cell without a copy.
  PoolRowTexts::Columns& read = texts.columns;
  std::string cells[36];
  std::string field;
  cells[0] = w.WorkOrderID();
  read.ids.Read(w, &cells[1]);
  cells[4] = w.JOBSTATUS();
  read.customer.Read(w, &cells[5]);
  cells[17] = texts.SchedDate(e.SchedDate());
  read.orderDate.Read(w, &field);
  cells[18] = texts.DateTime(field);
  read.dueDate.Read(w, &field);
  cells[19] = texts.DateTime(field);
  read.partition.Read(w, &cells[20]);
  cells[21] = std::to_string(w.Priority());
  read.slot.Read(w, &cells[22]);
  cells[23] = texts.SlotTime(e.SlotStart());
  cells[24] = texts.SlotTime(e.SlotEnd());
  cells[25] = std::to_string(e.Duration());
  read.version.Read(w, &cells[26]);
  std::string_view invariant;
  const double latitude = w.Latitude(invariant);
  cells[27] = PoolRowTexts::Number(latitude, invariant);
  const double longitude = w.Longitude(invariant);
  cells[28] = PoolRowTexts::Number(longitude, invariant);
  read.calls.Read(w, &cells[29]);  // the rework flag lands in the rework cell's place
  cells[34] = texts.Rework(cells[34]);
  cells[35] = std::to_string(w.ReworkCount());
  static_assert(std::size(cells) == 36);
  grFSR.CellTexts(r, 2, cells, kCellFlags);
}

void GantScheds::AddWOsToGrid(bool SortAfterFill, bool VisibleRowsOnly) {
  grFSR.SetRedraw(false);
  try {
    grFSR.Clear(false);
    grFSR.SetDefaultRowHeight(rowHeight_);
    if (pool_) {
      fillingList_ = true;
      const int n = pool_->SortCount();
      if (n == 0) {
        fillingList_ = false;
        grFSR.SetRedraw(true);
        BuildRows();
        return;
      }
      int limit = n;
      if (VisibleRowsOnly && n > grFSR.EstimatedVisibleRows()) limit = grFSR.EstimatedVisibleRows();
      int r = 0;
      PoolRowTexts texts(regionalDate_, regionalDateTime_,
                         [this](const std::string& code, const std::string& text) { return Phrase(code, text); });
      grFSR.ReserveRows(limit);
      for (RouteEntityRef e = pool_->SortFirst(); e && (limit == 0 || r < limit); e = e->SortNext())
        WritePoolRow(++r, e, texts);
      fillingList_ = false;
    }
    grFSR.SetMultiSelect(true);
    grFSR.SetDefaultRowHeight(rowHeight_);
    grFSR.SetRowScrolling(true);
    grFSR.SetColumnSelect(true);
    SetFSRDisplay(1);
    if (grFSR.SortObject().Count() >= 1 && SortAfterFill) grFSR.Sort();
  } catch (const Error&) {
    // The pool fill ends quietly at its failure; what was written stays.
    fillingList_ = false;
  }
  grFSR.SetRedraw(true);
  BuildRows();
  RestorePoolSelection();
}

void GantScheds::RestorePoolSelection() {
  if (!selectedWOs_ || techBoard_) return;
  const bool filling = std::exchange(fillingList_, true);
  grFSR.SetSelectedRow(0);
  // With no order chosen no row is chosen again: the walk would only ask every row.
  if (selectedWOs_->Count() > 0)
    for (int r = 1; r <= grFSR.Rows(); ++r) {
      auto wo = grFSR.RowTag(r).AsObjectOf<Workorder>();
      if (wo && selectedWOs_->Exists(wo->UniqueID())) grFSR.SetSelectedRow(r);
    }
  fillingList_ = filling;
}

void GantScheds::MarkPoolSelection() {
  if (!selectedWOs_) return;
  grFSR.SetRedraw(false);
  for (int r = 1; r <= grFSR.Rows(); ++r) {
    auto wo = grFSR.RowTag(r).AsObjectOf<Workorder>();
    grFSR.SetCellSelected(r, 1, wo && selectedWOs_->Exists(wo->UniqueID()));
  }
  grFSR.SetRedraw(true);
}

void GantScheds::TakePoolSelection() {
  if (!selectedWOs_) selectedWOs_ = std::make_shared<WorkOrders>();
  for (int r = 1; r <= grFSR.Rows(); ++r) {
    auto wo = grFSR.RowTag(r).AsObjectOf<Workorder>();
    if (!wo) continue;
    const std::string id = wo->UniqueID();
    if (grFSR.CellSelected(r, 1)) {
      if (!selectedWOs_->Exists(id)) selectedWOs_->Add(wo);
    } else if (selectedWOs_->Exists(id)) {
      selectedWOs_->Remove(id);
    }
  }
  Invalidate();
  WOSelected.Raise(selectedWOs_);
}

int GantScheds::RouteJeopardyImage(const std::shared_ptr<FSR>& Technician) {
  if (!Technician) return -1;
  const int32_t jeopardy =
      Technician->GetRouteJeopardy(static_cast<int16_t>(currentMinute_), jeopardyThreshold_, complianceType_);
  return jeopardy >= 0 && jeopardy <= 2 ? jeopardy : -1;
}

}  // namespace qor::stavelin
