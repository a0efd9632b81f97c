#include "Web/Marrowby/CalendarGrid/SRQDetail.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include <algorithm>

#include "Platform/Gfx/Brush.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Web/Marrowby/CapacityPlanning/UserSearch.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleModel/IModel.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/ScheduleModel/RowSet.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"

namespace qor::marrowby {

SRQDetail::SRQDetail(forms::Control& container, std::string name, ConfigGlobals& globals)
    : forms::UserControl(container, std::move(name), "SRQDetail"), globals_(globals) {
  SetBackColor(gfx::vbWindowBackground);
}

SRQDetail::~SRQDetail() = default;

void SRQDetail::InitControl(std::shared_ptr<UserSearch>& CapacitySearch, std::shared_ptr<QIMController>& Controller,
                            std::shared_ptr<Object>& /*TimeOffController*/, std::string& BUList,
                            const std::shared_ptr<QorWebData>& /*ProfileData*/, int32_t /*Flags*/,
                            Object* /*Unused*/, std::shared_ptr<CalParams>& Record) {
  if (!Controller) Controller = std::make_shared<QIMController>(globals_);
  controller_ = Controller;
  std::shared_ptr<QorWebData> document;
  if (pending_) {
    // The commit's update: the answer's master data comes back as the document.
    std::shared_ptr<CalParams> update = std::move(pending_);
    if (Record && Record != update) *Record = *update;
    PutMasterDataRequest.Raise(*update, document);
  } else {
    if (!Record) Record = std::make_shared<CalParams>();
    Record->TableNames = Variant(globals_.BuildMasterTableList());
    Record->FieldList = globals_.BuildMasterFieldList();
    std::string bu = "#", unused;
    GetMasterData.Raise(bu, *Record, document, unused);
  }
  if (!document) return;
  document_ = document;
  std::string role, key1, key2;
  Controller->Initialize(document, BUList, role, key1, key2);
  // The technicians, linked below their units.
  auto& users = Controller->UserTree();
  users = std::make_shared<MemberSet>();
  users->Initialize(0, Controller->UserTables());
  users->Load(true);
  users->LinkTheTree(*Controller->BusUnitTree());
  if (!CapacitySearch) CapacitySearch = std::make_shared<UserSearch>();
  Invalidate();
}

void SRQDetail::RefreshControl(bool /*Reload*/) {
  ++refreshes_;
  Invalidate();
}

void SRQDetail::RedrawControl(bool /*Reload*/) {
  ++redraws_;
  Invalidate();
}

void SRQDetail::PrintFile(forms::Control& /*Caption*/, forms::Control& /*Owner*/) {
  qor::Raise(err::InvalidProcedureCall, "SRQDetail.PrintFile", "The calendar grid has nothing to print yet.");
}

// A name column and the seven days of the week: the technicians (or business units) of the
// loaded master data, one row each.
void SRQDetail::Draw(const forms::PaintContext& pc) {
  forms::UserControl::Draw(pc);
  gfx::DeviceContext& dc = pc.dc;
  const gfx::Rect& r = pc.client;
  constexpr int kNameWidth = 180, kRow = 20, kHead = 22;
  const gfx::Brush line = gfx::Brush::Solid(gfx::Color{0xD4D0C8});
  const gfx::Brush head = gfx::Brush::Solid(gfx::Color{0xF0F0F0});
  dc.FillRect(gfx::Rect{r.Left, r.Top, r.Right, r.Top + kHead}, head);
  dc.SetBkMode(gfx::TRANSPARENT);
  dc.SetTextColor(gfx::Color{0});
  const int dayWidth = std::max(1, (r.Width() - kNameWidth) / 7);
  static const char* kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  dc.TextOut(r.Left + 6, r.Top + 4, member_ == 1 ? "Business unit" : "Technician");
  Date first{0};
  const bool dated = !today_.empty() && TryStep([&] { first = CDate(Variant(today_)); });
  for (int d = 0; d < 7; ++d) {
    const int x = r.Left + kNameWidth + d * dayWidth;
    dc.FillRect(gfx::Rect{x, r.Top, x + 1, r.Bottom}, line);
    std::string caption = kDays[d];
    if (dated) {
      const Date day{first.serial + d};
      caption += " " + std::to_string(Month(day)) + "/" + std::to_string(Day(day));
    }
    dc.TextOut(x + 6, r.Top + 4, caption);
  }
  dc.FillRect(gfx::Rect{r.Left, r.Top + kHead - 1, r.Right, r.Top + kHead}, line);
  if (!document_ || !controller_) return;
  const std::shared_ptr<MemberSet>& members = member_ == 1 ? controller_->BusUnitTree() : controller_->UserTree();
  if (!members) return;
  const char* table = member_ == 1 ? "BusinessUnit" : "User";
  auto rows = document_->Exists(table) ? document_->Table(Variant(table)) : nullptr;
  int y = r.Top + kHead;
  for (int32_t i = 1; rows && i <= rows->Count() && y < r.Bottom; ++i) {
    auto row = rows->Row(i);
    auto member = members->item(row->Field(Variant("UID")));
    if (!member) continue;
    std::string name = member_ == 1 ? row->Field(Variant("BusinessUnitDesc"))
                                    : row->Field(Variant("LastName")) + ", " + row->Field(Variant("FirstName"));
    dc.TextOut(r.Left + 6, y + 3, name);
    // Each day's shift in effect (the grid proper paints the shift bars).
    for (int d = 0; dated && d < 7; ++d) {
      TryStep([&] {
        auto model = member->ShiftRowSet()->CurrentModel(modFormats::FormatIsoDate(Date{first.serial + d}));
        if (model && !model->ModelCode().empty())
          dc.TextOut(r.Left + kNameWidth + d * dayWidth + 6, y + 3, model->ModelDesc());
      });
    }
    dc.FillRect(gfx::Rect{r.Left, y + kRow - 1, r.Right, y + kRow}, line);
    y += kRow;
  }
}

}  // namespace qor::marrowby
