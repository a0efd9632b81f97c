// GanttPainter: a technician row's route entities, smart gaps and status band.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "Platform/Gfx/Brush.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Variant.h"
#include "Web/ControlKit/TraceLog.h"
#include "Web/ControlKit/modTimeLine.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/GanttBoard/GanttPainter.h"
#include "Web/Stavelin/GanttBoard/RouteStack.h"
#include "Web/Stavelin/Model/EntityColors.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/SmartGaps.h"
#include "Web/Stavelin/Model/UserStatuses.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "Web/Stavelin/Model/cDisplayCode.h"

namespace qor::stavelin {

namespace {

gfx::Rect Inside(const gfx::Rect& r) { return {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}; }

// Halves round to the even pixel in the default rounding mode: with a left edge of 10, a rectangle
// 21 wide and a text 10 wide, 15.5 becomes 16, and from a left edge of 11, 16.5 becomes 16 too.
int Centred(const gfx::Rect& r, int width) {
  return static_cast<int>(std::nearbyint(r.Left + r.Width() / 2.0 - width / 2.0));
}

// Runs one drawing step; a step whose model call fails is left out.
template <class F>
void Step(F&& step) {
  try {
    // Only a runtime Error ends here; other exceptions pass on. What the step drew or set before
    // failing stays, so variables shared with later steps need a usable value beforehand. Steps
    // nest: an inner one loses a detail, the outer one around Entity loses the rest of that
    // entity.
    step();
  } catch (const Error&) {
  }
}

}  // namespace

bool GanttPainter::Selected(IRouteEntity& entity) const {
  auto* order = dynamic_cast<Workorder*>(&entity);
  const auto& selected = board_.SelectedWOs();
  // Anything but a work order counts as not selected, and so does every order while the board has
  // no selection collection or an empty one.
  return order && selected && selected->Count() > 0 && selected->Exists(order->UniqueID());
}

std::string GanttPainter::BarText(IRouteEntity& entity) { return EntityText(board_.DisplayCode(), entity); }

std::string GanttPainter::EntityText(const std::shared_ptr<cDisplayCode>& codes, IRouteEntity& entity) {
  return EntityText(codes, entity, entity.ShortDesc());
}

std::string GanttPainter::EntityText(const std::shared_ptr<cDisplayCode>& codes, IRouteEntity& entity,
                                     const std::string& shortDesc) {
  std::string text = codes ? codes->UpdateJobTypeDisplayCode(shortDesc) : shortDesc;
  // Both tests are needed: the cast gives access to the call fields, the entity's id decides
  // whether it is shown as a work order.
  if (auto* order = dynamic_cast<Workorder*>(&entity); order && entity.EntityID() == reWorkOrder) {
    text += ' ';
    text += codes ? codes->UpdateIVRCallTypeDisplayCode(order->IVRCallType()) : order->IVRCallType();
    // No blank separates the two call codes: job type "AB", call type "C" and call status "D" give
    // "AB CD".
    text += codes ? codes->UpdateIVRCallStatusDisplayCode(order->IVRCallStatus()) : order->IVRCallStatus();
  }
  return text;
}

void GanttPainter::RouteEntities(int row, FSR& tech) {
  if (tracing_)
    board_.Trace()->Write("DrawGant|Starting Gantt Entity display for " + tech.LastName() + " " + tech.FirstName() +
                          ", LoginID = " + tech.LoginID());
  std::shared_ptr<Workorder> late;
  RouteStack stack(tech, board_.MinDispJobDuration());
  // The stack holds the sort order as it was before the loop, and k indexes that copy. Moving the
  // late order therefore waits until all entities are drawn. Each late order found overwrites the
  // one before, so the last in sort order remains.
  for (size_t k = 0; k < stack.Entities().size(); ++k) Step([&] { Entity(row, tech, stack, k, late); });
  // The row's last late order goes to the end of the sort order: on top from the next paint.
  if (late && tech.SortLast() != late) Step([&] { tech.SortToBack(late); });
  if (tracing_) board_.Trace()->Write("GantScheds|DrawGant - Ending Gant Entity Display for " + tech.LoginID());
}

void GanttPainter::Entity(int row, FSR& tech, RouteStack& stack, size_t k, std::shared_ptr<Workorder>& late) {
  const RouteEntityRef& entity = stack.Entities()[k];
  IRouteEntity& e = *entity;
  std::shared_ptr<Workorder> order =
      e.EntityID() == reWorkOrder ? std::dynamic_pointer_cast<Workorder>(entity) : nullptr;
  // Decided before the clip test below, so painting a small area finds the same late order as
  // painting the whole row.
  if (order && GanttGeometry::LaneOf(e) == GanttGeometry::Lane::First) {
    Step([&] {
      const int32_t est = order->EstSTDateTime(), slotEnd = e.SlotEnd();
      // Compliance type 1 also counts the job's duration: a start at 600 with 45 minutes against a
      // slot end of 630 is late there (645), but not under the other types.
      if (est > slotEnd || (board_.ComplianceType() == 1 && est + order->EstJobDuration() > slotEnd)) late = order;
    });
  }
  if (e.EntityID() == reDepot) {
    Trace("DrawGant| Skip Depot and going to end");
    Trace("DrawGant| at SkipToEnd");
    return;
  }
  // All of an entity lies between its travel's start and its bar's end: one wholly outside
  // the area drawn is passed over. The model is read once for all the entity's boxes.
  const GanttGeometry::EntityBoxes boxes = g_.Boxes(row, e);
  const gfx::Rect& bar = boxes.Bar;
  // The travel box counts only when there is travel time; otherwise the bar alone sets the left
  // limit.
  const int from = boxes.TravelMin > 0 ? std::min(bar.Left, boxes.Travel.Left) : bar.Left;
  if (bar.Right <= clip_.Left || from >= clip_.Right) {
    Trace("DrawGant| at SkipToEnd");
    return;
  }
  // Read outside any inner step: if it fails, the caller's step drops the whole entity, as no box
  // could be coloured.
  const int16_t cls = e.DisplayClass();
  const gfx::Brush* brush = &colors_.GetDisplayPattern(cls);
  bool selected = false;
  if (order) {
    selected = Selected(e);
    // Set before the status test, which may replace it: an order in error that is also the current
    // one gets the class 13 brush.
    if (order->Error()) brush = &Red();
    // The order the technician's last status names is the one worked on now.
    Step([&] {
      const auto statuses = tech.UserStatuses();
      if (order->SubStatus() == "ER" || !statuses || statuses->Count() < 1) return;
      // The collection counts from 1, so the item at Count is the last status.
      const auto last = statuses->Item(static_cast<int16_t>(statuses->Count()));
      // A status refers to its order as the SMSID, a hyphen and the work order id, such as
      // "12-345".
      if (last->Reference() != order->SMSID() + "-" + order->WorkOrderID()) return;
      const std::string status = order->JOBSTATUS();
      if (status != "JC" && status != "ND" && status != "CP" && status != "XO") brush = &colors_.GetDisplayPattern(13);
    });
  }
  // On top of others it covers: a second frame inside.
  int32_t covered = 0;
  bool stacked = false;
  // Covers fills the count before OnTop is asked, so the number drawn further down does not depend
  // on the bar being on top. Covering only depots gives the inner frame with a count of 0, hence
  // no number.
  Step([&] { stacked = stack.Covers(k, covered) && stack.OnTop(k); });
  if (boxes.TravelMin > 0) {
    Step([&] {
      const gfx::Rect& band = boxes.Travel;
      Fill(band, e.LastTardyMin() >= 1 ? 20 : 19);
      Frame(band, selected ? Red() : Black());
      if (stacked) Frame(Inside(band), Black());
    });
  }
  FillWith(bar, *brush);
  // While orders are being dragged the bar's frame turns black, though its travel band keeps the
  // red one.
  Frame(bar, selected && !board_.DraggingWOs() ? Red() : Black());
  if (stacked) Frame(Inside(bar), Black());
  // The label and the count stand in the part of the bar on the chart, so a bar cut at the
  // chart's edge still shows them where they fit.
  const gfx::Rect shown = g_.OnChart(bar);
  // The travel band alone can bring an entity this far while its bar lies beyond the chart's edge.
  if (shown.IsEmpty()) {
    Trace("DrawGant| at SkipToEnd");
    return;
  }
  // A textX of -1 marks a bar without a label, which leaves its whole width to the cover count.
  int textX = -1, w = 0;
  Step([&] {
    const std::string shortDesc = e.ShortDesc();
    // The plain description is measured first, so no display codes are looked up for a bar too
    // narrow for it. The coded text can be longer and must then fit as well.
    if (!Fits(shortDesc, shown.Width(), w)) return;
    SetContrastTextColor(colors_.GetDisplayColor(cls), dc_);
    const std::string text = EntityText(board_.DisplayCode(), e, shortDesc);
    if (!Fits(text, shown.Width(), w)) return;
    // w includes the 5 pixels of room: a part from 100 to 160 with a text 35 wide gives w = 40 and
    // textX = 110, leaving 10 pixels for the count.
    textX = Centred(shown, w);
    Text(textX, shown, text, 0.8);
  });
  // The cover count stands at the bar's left, in the room its own label leaves.
  if (covered >= 1) {
    Step([&] {
      const std::string count = std::to_string(covered);
      if (!Fits(count, textX >= 0 ? textX - shown.Left : shown.Width(), w)) return;
      SetContrastTextColor(colors_.GetDisplayColor(cls), dc_);
      Text(shown.Left + 3, shown, count, 0.8);
    });
  }
  Trace("DrawGant| at SkipToEnd");
}

void GanttPainter::SmartGaps(int row, FSR& tech) {
  Trace("DrawGant| Doing SmartAssign");
  const auto gaps = tech.SmartGaps();
  if (!gaps) return;
  const gfx::Rect lane = g_.LaneRect(row, GanttGeometry::Lane::Gaps);
  const double size = dc_.CurrentFont().Size();
  // The device context's font is shared with the rest of the paint, so the size read above is set
  // back after the loop. An Error inside one gap's step does not skip that.
  SetFontSize(size - 2);
  const std::string miles = board_.Phrase("GS-MilesAbbr", "mi"), kms = board_.Phrase("GS-KmsAbbr", "km");
  for (const auto& gap : *gaps) {
    Step([&] {
      const gfx::Rect r{g_.MinuteX(gap->StartTime()), lane.Top, g_.MinuteX(gap->EndTime()), lane.Bottom};
      Fill(r, 8);
      Frame(r, Black());
      const std::string mi = CStr(Variant(gap->Miles()));
      std::string label = "N/A";
      // A distance is shown only when both units are above zero, such as "5 mi (8 km)"; otherwise
      // the label stays "N/A".
      if (gap->Kms() > 0 && gap->Miles() > 0)
        label = mi + " " + miles + " (" + CStr(Variant(gap->Kms())) + " " + kms + ")";
      int w = 0;
      if (!Fits(label, r.Width(), w)) {
        // The shorter try keeps the miles alone; if that is too wide as well, the gap stays a
        // plain framed box.
        label = mi + " mi";
        if (!Fits(label, r.Width(), w)) return;
      }
      dc_.SetTextColor(gfx::RGB(0, 0, 0));
      Text(Centred(r, w), r, label, 0.8);
    });
  }
  SetFontSize(size);
}

void GanttPainter::StatusBand(int row, FSR& tech) {
  const auto statuses = tech.UserStatuses();
  if (!statuses || statuses->Count() < 1) return;
  const gfx::Rect band = g_.LaneRect(row, GanttGeometry::Lane::Status);
  const double size = dc_.CurrentFont().Size();
  SetFontSize(size - 2);
  std::shared_ptr<UserStatus> previous;
  int32_t from = -1;
  const int32_t now = board_.CurrentMinute();
  for (const auto& s : *statuses) {
    const int32_t t = kit::modTimeLine::TimeToMinutes(s->StartTime());
    // A status starting at the current minute or later neither draws nor ends the one before it.
    if (t >= now) continue;
    // A status has no end of its own, so it is drawn when the next one is reached. With starts at
    // 480 and 540 and now at 600, the first runs to 541 and the second from 540 to 600, drawn over
    // the shared minute. "OF" draws nothing but still ends its predecessor.
    if (previous && previous->StatusCode() != "OF")
      StatusSegment(band, from, t + 1, previous->ShortDesc(), previous->DisplayClass());
    previous = s;
    from = t;
  }
  // The last status started has no successor in the loop and runs up to now.
  if (previous && previous->StatusCode() != "OF")
    StatusSegment(band, from, now, previous->ShortDesc(), previous->DisplayClass());
  SetFontSize(size);
}

void GanttPainter::StatusSegment(const gfx::Rect& band, int32_t from, int32_t to, const std::string& text,
                                 int16_t cls) {
  // A segment that fails is left out by itself, so the band's other segments and the font's reset
  // still follow.
  Step([&] {
    const gfx::Rect r{g_.MinuteX(from), band.Top, g_.MinuteX(to), band.Bottom};
    Fill(r, cls);
    Frame(r, Black());
    int w = 0;
    if (!Fits(text, r.Width(), w)) return;
    SetContrastTextColor(colors_.GetDisplayColor(cls), dc_);
    Text(Centred(r, w), r, text, 0.7);
  });
}

}  // namespace qor::stavelin
