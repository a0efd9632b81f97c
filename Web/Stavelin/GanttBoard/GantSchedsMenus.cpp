// GantScheds: the list's menus (the column menu on the header, the menu controller's
// technician and work-order menus on the rows), the controller's requests, and the stacking
// of a route's entities.
#include <algorithm>
#include <string>

#include "Framework/QorUtility/Privileges.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Clipboard.h"
#include "Platform/Forms/DataObject.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Utf8.h"
#include "Web/Stavelin/DispatchActions/WOFSRMenus.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/GanttBoard/RouteStack.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "Web/Stavelin/Model/cDisplayCode.h"

namespace qor::stavelin {

namespace {

// The privilege that enables optimising all routes in the technician menu.
constexpr const char* kOptimizeAll = "OA";

}  // namespace

void GantScheds::SetMenus(const std::shared_ptr<WOFSRMenus>& Menus) {
  menuConnections_.clear();
  menus_ = Menus;
  if (!menus_) return;
  menuConnections_.emplace_back(menus_->BringToFront.Connect([this](std::shared_ptr<Workorder>& order) {
    if (techBoard_) BringOrderToFront(order);
  }));
  menuConnections_.emplace_back(menus_->GetMasterData.Connect(
      [this](std::string& first, std::string& second, std::shared_ptr<QorWebData>& data) {
        forms::Screen::SetMousePointer(forms::vbHourglass);
        GetMasterDataAnyBUID.Raise(first, second, data);
        forms::Screen::SetMousePointer(forms::vbDefault);
      }));
  menuConnections_.emplace_back(menus_->StackedJobs.Connect(
      [this](std::shared_ptr<Workorder>& order, std::shared_ptr<WorkOrders>& stacked,
             std::shared_ptr<cDisplayCode>& codes) { AnswerStackedJobs(order, stacked, codes); }));
}

void GantScheds::HeaderRightClicked(float x, float y) {
  bool selected = false;
  for (int k = 1; k <= grFSR.Columns() && !selected; ++k) selected = grFSR.ColumnSelected(k);
  if (selected) forms::PopupMenu(grFSR, mnuFSRListMenu, 0, x, y);
  // The sort of level 1 after the menu's action: the technician fill puts it back.
  const forms::GridSortObject& sort = grFSR.SortObject();
  if (sort.Count() < 1) return;
  savedSortColumn_ = static_cast<int16_t>(sort.SortColumn(1));
  savedSortOrder_ = sort.SortOrder(1);
  savedSortType_ = sort.SortType(1);
}

void GantScheds::ColumnMenuChosen(int index) {
  switch (index) {
    case 0: SortBySelectedColumns(forms::ecgSortAscending); break;
    case 1: SortBySelectedColumns(forms::ecgSortDescending); break;
    case 2: SetSelectedColumnsVisible(false); break;
    case 3: SetSelectedColumnsVisible(true); break;
    case 4: ShowAllColumns(); break;
    default: return;
  }
  SaveState();
}

// A right-button release on a row: the technician menu on the technician board, the
// work-order menu for the selection (the clicked order joining it) on the pool board.
void GantScheds::ListMouseUp(int button, float x, float y) {
  if (button != forms::vbRightButton) return;
  const bool optimizeAll = HasPrivilege(privilegeList_, kOptimizeAll);
  const float header = static_cast<float>(grFSR.HeaderHeight() * forms::kTwipsPerPixel);
  const int row = grFSR.RowAtPixel(static_cast<int>(y / forms::kTwipsPerPixel) + grFSR.HeaderHeight());
  const Variant none;
  const Variant& tag = row > 0 ? grFSR.RowTag(row) : none;
  if (techBoard_) {
    clickedFSR_ = tag.IsObject() ? tag.AsObjectOf<FSR>() : nullptr;
    if (clickedFSR_ && menus_) menus_->ShowFSRMenu(clickedFSR_, fsrList_, x, y + header, grFSR, optimizeAll);
    return;
  }
  clickedEntity_ = tag.IsObject() ? tag.AsObjectOf<IRouteEntity>() : nullptr;
  if (!clickedEntity_) return;
  if (!selectedWOs_) selectedWOs_ = std::make_shared<WorkOrders>();
  if (auto wo = std::dynamic_pointer_cast<Workorder>(clickedEntity_);
      wo && clickedEntity_->EntityID() == reWorkOrder && !selectedWOs_->Exists(wo->UniqueID()))
    selectedWOs_->Add(wo);
  if (menus_) menus_->ShowWOMenu(selectedWOs_, clickedEntity_, x, y + header, grFSR, true);
}

void GantScheds::BringOrderToFront(const std::shared_ptr<Workorder>& order) {
  if (!fsrList_ || !order) return;
  const std::string id = order->UniqueID();
  for (const auto& fsr : *fsrList_)
    for (RouteEntityRef e = fsr->First(); e; e = e->RouteNext()) {
      auto wo = std::dynamic_pointer_cast<Workorder>(e);
      if (e->EntityID() != reWorkOrder || !wo || wo->UniqueID() != id) continue;
      fsr->SortToBack(e);
      return;
    }
}

void GantScheds::AnswerStackedJobs(std::shared_ptr<Workorder>& order, std::shared_ptr<WorkOrders>& stacked,
                                   std::shared_ptr<cDisplayCode>& codes) {
  if (!techBoard_) return;
  int32_t count = 0;
  GetStackedJobs(order, count, stacked);
  codes = displayCode_;
}

bool GantScheds::NothingStackedOnTop(const RouteEntityRef& Entity) const {
  if (!Entity) return false;
  const RouteStack::Span s = RouteStack::SpanOf(*Entity, minDispJobDuration_);
  for (RouteEntityRef n = Entity->SortNext(); n; n = n->SortNext()) {
    const RouteStack::Span o = RouteStack::SpanOf(*n, minDispJobDuration_);
    const bool startIn = o.start >= s.start && o.start <= s.end, endIn = o.end >= s.start && o.end <= s.end;
    if (startIn || endIn) return false;
  }
  return true;
}

bool GantScheds::GetStackedJobs(const RouteEntityRef& Entity, int32_t& CoveredCount,
                                std::shared_ptr<WorkOrders>& StackedWOs) const {
  if (!Entity) return false;
  if (Entity->EntityID() == reWorkOrder) {
    if (!StackedWOs) StackedWOs = std::make_shared<WorkOrders>();
    StackedWOs->Clear();
  }
  const int lane = RouteStack::LaneOf(*Entity);
  const RouteStack::Span s = RouteStack::SpanOf(*Entity, minDispJobDuration_);
  CoveredCount = 0;
  bool covered = false;
  for (RouteEntityRef p = Entity->SortPrev(); p; p = p->SortPrev()) {
    if (RouteStack::LaneOf(*p) != lane) continue;
    const RouteStack::Span o = RouteStack::SpanOf(*p, minDispJobDuration_);
    if (!((s.start <= o.start && o.start < s.end) || (s.start < o.end && o.end < s.end))) continue;
    covered = true;
    if (p->EntityID() != reDepot) ++CoveredCount;
    if (auto wo = std::dynamic_pointer_cast<Workorder>(p); wo && StackedWOs && !StackedWOs->Exists(wo->UniqueID()))
      StackedWOs->Add(wo);
  }
  return covered;
}

// The format's data as text: its bytes are UTF-16 little-endian (a text placed there
// stands for those same bytes, so it is the text itself).
std::string GantScheds::DragText(const Variant& data) {
  if (!data.IsArray()) return CStr(data);
  const auto& items = data.AsArray().Items();
  std::u16string wide;
  wide.reserve(items.size() / 2);
  for (size_t i = 0; i + 1 < items.size(); i += 2)
    wide.push_back(static_cast<char16_t>(CByte(items[i]) | CByte(items[i + 1]) << 8));
  return utf8::FromUtf16(wide);
}

std::shared_ptr<WorkOrders> GantScheds::WOsFromDragData(forms::DataObject& Data) const {
  auto orders = std::make_shared<WorkOrders>();
  const int format = forms::Clipboard::RegisterFormat(kWorkOrderFormat);
  if (!Data.GetFormat(format)) return orders;
  std::string text;
  try {
    text = DragText(Data.GetData(format));
  } catch (const Error&) {
    return orders;  // declared but never rendered, or not bytes: no orders
  }
  // The payload's first web-data table; anything after it is not read.
  static constexpr std::string_view kEnd = "</WebTable>";
  const size_t end = text.find(kEnd);
  if (end == std::string::npos) return orders;
  auto table = std::make_shared<QorWebTable>();
  try {
    table->LoadXMLString(text.substr(0, end + kEnd.size()));
  } catch (const Error&) {
    return orders;
  }
  for (int32_t i = 1; i <= table->Count(); ++i) {
    try {
      auto wo = std::make_shared<Workorder>();
      wo->InitWorkOrderFromWebData(table->Row(i));
      if (!orders->Exists(wo->UniqueID())) orders->Add(wo);
    } catch (const Error&) {
      // An order that does not read is left out; the others are kept.
    }
  }
  return orders;
}

}  // namespace qor::stavelin
