/*
 * Converts minutes and row numbers into board pixels and back, working from a copied layout and a
 * pointer to the caller's rows, so the row vector has to outlive the object. A bar's x runs
 * through DayX and MinuteX, its y through RowTop and LaneRect; BarOn and TravelOn join the two
 * into boxes, and OnChart cuts these to the chart. ForEachBar hands out the cut bars and At tests
 * a point against them. Only the list width is computed ahead; entity values are read anew on each
 * call.
 */
#include "Web/Stavelin/GanttBoard/GanttGeometry.h"

#include <algorithm>
#include <cmath>

#include "Platform/Forms/FormConstants.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {

constexpr int kInfoHeight = 18;
constexpr int kTechRowHeight = 26;
constexpr int kPoolRowHeight = 20;
constexpr int kMinBarWidth = 2;
// A pool row's duration box starts this far right of the chart's edge.
constexpr int kPoolBoxLeft = 10;

// The day's end is itself a valid minute, so a bar can run right up to midnight.
constexpr int32_t kDayEnd = 1440;

// A minute kept inside the day, so bad input is drawn at the day's edge.
int32_t InDay(int64_t minute) { return static_cast<int32_t>(std::clamp<int64_t>(minute, 0, kDayEnd)); }

// Whole pixels, halves to the even neighbour.
int64_t Whole(double v) { return std::llrint(v); }

}  // namespace

// The stretched width is cut to whole pixels before the comparison: 1000 pixels at 0.25 give 250,
// and a MinListWidth of 300 then wins.
GanttGeometry::GanttGeometry(const Layout& layout, const std::vector<Row>& rows)
    : layout_(layout),
      rows_(&rows),
      listWidth_(std::max(layout.MinListWidth, static_cast<int>(layout.Width * layout.StretchRatio))) {}

int GanttGeometry::InfoHeight() const { return kInfoHeight; }

// The result is above zero in every case, which RowAt and LastShownRow rely on when they divide by
// it.
int GanttGeometry::RowHeight() const {
  if (layout_.RowHeight > 0) return layout_.RowHeight;
  return layout_.TechBoard ? kTechRowHeight : kPoolRowHeight;
}

int64_t GanttGeometry::DayX(int32_t minute) const {
  return Whole(static_cast<double>(minute) * layout_.TwipsPerMinute / forms::kTwipsPerPixel);
}

// Subtracting two rounded values can put neighbouring minutes on one pixel. At 10 twips a minute
// and 15 a pixel, minutes 60, 61 and 62 have DayX 40, 41 and 41. The clamp keeps the cast to int
// in range and leaves BarOn room to add its minimum width.
int GanttGeometry::MinuteX(int32_t minute) const {
  const int64_t x = ChartLeft() + DayX(minute) - DayX(layout_.StartMinute);
  return static_cast<int>(std::clamp<int64_t>(x, -(int64_t{1} << 30), int64_t{1} << 30));
}

// Undoes MinuteX by adding back the pixels of StartMinute before dividing. At 2 pixels a minute
// and StartMinute 480, a point 5 pixels into the chart gives 965 / 2 = 482.5, hence 482. The floor
// of 0.01 prevents a division by zero when the scale is zero or negative.
int32_t GanttGeometry::MinuteAt(int x) const {
  const double pixels = static_cast<double>(x - ChartLeft() + DayX(layout_.StartMinute));
  const double perMinute = std::max(0.01, layout_.TwipsPerMinute / static_cast<double>(forms::kTwipsPerPixel));
  return static_cast<int32_t>(std::nearbyint(pixels / perMinute));
}

int32_t GanttGeometry::LastMinute() const {
  const double perMinute = layout_.TwipsPerMinute / static_cast<double>(forms::kTwipsPerPixel);
  if (perMinute <= 0) return layout_.StartMinute;
  // The cap keeps the sum within 32 bits when the scale is tiny. ChartRight is exclusive: with 100
  // pixels at 2 a minute the estimate is StartMinute + 50, whose x is ChartRight itself, so the
  // first loop steps back to 49.
  const double span = std::min(1e7, (ChartRight() - ChartLeft()) / perMinute);
  auto m = static_cast<int32_t>(layout_.StartMinute + span);
  // The estimate is a minute or two off where x is rounded; at most a few steps put it right.
  for (int i = 0; i < 4 && m > layout_.StartMinute && MinuteX(m) >= ChartRight(); ++i) --m;
  for (int i = 0; i < 4 && MinuteX(m + 1) < ChartRight(); ++i) ++m;
  return m;
}

int GanttGeometry::RowTop(int row) const { return ChartTop() + (row - layout_.FirstRow) * RowHeight(); }

int GanttGeometry::RowAt(int y) const {
  // Points above the rows must be turned away before the division, which truncates toward zero and
  // would count them to FirstRow.
  if (y < ChartTop() || y >= layout_.Height) return -1;
  const int row = layout_.FirstRow + (y - ChartTop()) / RowHeight();
  return row < static_cast<int>(rows_->size()) ? row : -1;
}

int GanttGeometry::FirstShownRow() const { return std::max(0, layout_.FirstRow); }

int GanttGeometry::LastShownRow() const {
  const int count = static_cast<int>(rows_->size());
  // Returning one less than the first row makes a loop from first to last run zero times. An empty
  // board gets there too, as count - 1 is then -1.
  if (layout_.Height <= ChartTop()) return FirstShownRow() - 1;
  // A row counts once a single pixel of it shows. With ChartTop 40 and rows 26 high, a Height of
  // 92 gives 51 / 26 = 1, and 93 gives 2.
  const int last = layout_.FirstRow + (layout_.Height - ChartTop() - 1) / RowHeight();
  return std::min(count - 1, last);
}

// With the default technician metrics the first lane spans 5 to 23 pixels below the row's top, the
// second 25 to 43 and the gaps 7 to 21.
gfx::Rect GanttGeometry::LaneRect(int row, Lane lane) const {
  const int y = RowTop(row);
  const int barTop = Metric(layout_.BarTop, 5, 3), barHeight = Metric(layout_.BarHeight, 20, 20);
  const int band = Metric(layout_.StatusBandHeight, 13, 13), fsrHeight = Metric(layout_.FSRHeight, 40, 20);
  int top = y + barTop, bottom = y + barTop + barHeight - 2;
  switch (lane) {
    case Lane::First: break;
    case Lane::Second: top += barHeight, bottom += barHeight; break;
    case Lane::Gaps: top += 2, bottom -= 2; break;
    case Lane::Status: {
      // Rounded from the chart's own top, as the band's half-pixel shift in mode 2 needs.
      double shift = 0;
      if (layout_.Display == 0) shift = fsrHeight;
      // The defaults give (20 - 13) / 2 - 1 = 2.5. For the row at the chart's top the band then
      // runs from 7.5 to 20.5, which rounds to 8 and 20.
      if (layout_.Display == 2) shift = (barHeight - band) / 2.0 - 1;
      const int chartY = y - ChartTop();
      top = y - chartY + static_cast<int>(Whole(chartY + barTop + shift));
      bottom = y - chartY + static_cast<int>(Whole(chartY + barTop + band + shift));
      break;
    }
    case Lane::PoolBox: bottom = y + barTop + fsrHeight; break;
    // By default the pool box spans 3 to 23 and the slot 7 to 19 pixels below the row's top.
    case Lane::PoolSlot: top += fsrHeight / 5, bottom = y + barTop + fsrHeight - fsrHeight / 5; break;
  }
  return {ChartLeft(), top, ChartRight(), bottom};
}

GanttGeometry::Lane GanttGeometry::LaneOf(IRouteEntity& entity) {
  if (entity.EntityID() != reWorkOrder) return Lane::First;
  auto* order = dynamic_cast<Workorder*>(&entity);
  return order && order->Scheduling() == 1 ? Lane::Second : Lane::First;
}

int32_t GanttGeometry::DisplayDuration(IRouteEntity& entity) const {
  const int32_t duration = entity.Duration();
  if (entity.EntityID() == reWorkOrder && duration < layout_.MinDispJobDuration) return layout_.MinDispJobDuration;
  return duration;
}

// A rectangle that merely touches a chart edge counts as off it. Only left and right are cut; top
// and bottom pass through.
gfx::Rect GanttGeometry::OnChart(const gfx::Rect& r) const {
  if (r.Right <= ChartLeft() || r.Left >= ChartRight()) return {};
  return {std::max(r.Left, ChartLeft()), r.Top, std::min(r.Right, ChartRight()), r.Bottom};
}

GanttGeometry::Span GanttGeometry::BarSpan(IRouteEntity& entity) const {
  // A pool order stands over its time slot; a route entity from its start (after its travel).
  // Minutes outside the day, and an end before the start, are drawn cut to the day.
  if (!layout_.TechBoard) {
    const int32_t start = InDay(entity.SlotStart());
    return {start, std::max(start, InDay(entity.SlotEnd())) - start};
  }
  const int32_t start = entity.StartMin(), travel = entity.TravelMin();
  return RouteSpan(start, travel, DisplayDuration(entity));
}

// Travel moves the start by a minute but not the end: start 480, travel 15 and duration 60 give
// 481 to 540, a length of 59. The sums are made in 64 bits so that they can't overflow before
// InDay cuts them.
GanttGeometry::Span GanttGeometry::RouteSpan(int32_t start, int32_t travel, int32_t duration) {
  const int32_t from = InDay(int64_t{start} + (travel >= 1 ? 1 : 0));
  return {from, std::max(from, InDay(int64_t{start} + duration)) - from};
}

// The right edge comes from the end minute, not from a scaled length, so a bar ends on the very
// pixel where one starting at that minute begins.
gfx::Rect GanttGeometry::BarOn(const gfx::Rect& lane, Span span) const {
  const int x0 = MinuteX(span.start), x1 = MinuteX(span.start + span.length);
  return {x0, lane.Top, std::max(x0 + kMinBarWidth, x1), lane.Bottom};
}

// Start 480 with travel 15 gives a band from 466 to 481, meeting the bar from RouteSpan. Start 5
// with travel 20 begins at 0, not at -14.
gfx::Rect GanttGeometry::TravelOn(const gfx::Rect& lane, int32_t start, int32_t travel) const {
  const int32_t end = InDay(int64_t{start} + 1);
  return {MinuteX(InDay(int64_t{end} - travel)), lane.Top, MinuteX(end), lane.Bottom};
}

gfx::Rect GanttGeometry::BarBox(int row, IRouteEntity& entity) const {
  const Span span = BarSpan(entity);
  return BarOn(LaneRect(row, layout_.TechBoard ? LaneOf(entity) : Lane::PoolSlot), span);
}

gfx::Rect GanttGeometry::BarRect(int row, IRouteEntity& entity) const { return OnChart(BarBox(row, entity)); }

gfx::Rect GanttGeometry::TravelBox(int row, IRouteEntity& entity) const {
  if (!layout_.TechBoard || entity.TravelMin() <= 0) return {};
  const gfx::Rect lane = LaneRect(row, LaneOf(entity));
  return TravelOn(lane, entity.StartMin(), entity.TravelMin());
}

// Repeats the steps of BarBox and TravelBox on values held in locals, so a change to either rule
// has to be made here as well.
GanttGeometry::EntityBoxes GanttGeometry::Boxes(int row, IRouteEntity& entity) const {
  if (!layout_.TechBoard) return {BarBox(row, entity), {}, entity.TravelMin()};
  const int32_t start = entity.StartMin(), travel = entity.TravelMin();
  const Span span = RouteSpan(start, travel, DisplayDuration(entity));
  const gfx::Rect lane = LaneRect(row, LaneOf(entity));
  return {BarOn(lane, span), travel > 0 ? TravelOn(lane, start, travel) : gfx::Rect{}, travel};
}

gfx::Rect GanttGeometry::TravelRect(int row, IRouteEntity& entity) const {
  const gfx::Rect band = TravelBox(row, entity);
  // A short travel can have both ends on one pixel; it comes back as the empty rectangle, not as
  // one with height but no width.
  return band.Right > band.Left ? OnChart(band) : gfx::Rect{};
}

// The box shows a length, not a time of day, so StartMinute plays no part. Sixty minutes at 10
// twips and 15 twips a pixel are 40 pixels, from ChartLeft + 10 to ChartLeft + 50. It is not cut
// to the chart.
gfx::Rect GanttGeometry::PoolBox(int row, IRouteEntity& entity) const {
  const gfx::Rect lane = LaneRect(row, Lane::PoolBox);
  const int left = ChartLeft() + kPoolBoxLeft;
  const auto width = Whole(static_cast<double>(layout_.TwipsPerMinute) * DisplayDuration(entity) / forms::kTwipsPerPixel);
  return {left, lane.Top, left + static_cast<int>(std::clamp<int64_t>(width, 0, 1 << 20)), lane.Bottom};
}

void GanttGeometry::ForEachBar(int row,
                               const std::function<void(const RouteEntityRef&, const gfx::Rect&)>& f) const {
  // At passes on the -1 of RowAt unchecked, so this test is what stops it from indexing the rows.
  if (row < 0 || row >= static_cast<int>(rows_->size())) return;
  const Row& r = (*rows_)[row];
  if (layout_.TechBoard) {
    if (!r.Tech) return;
    for (RouteEntityRef e = r.Tech->SortFirst(); e; e = e->SortNext()) {
      if (e->EntityID() == reDepot) continue;
      f(e, BarRect(row, *e));
    }
  } else if (r.Entity) {
    f(r.Entity, BarRect(row, *r.Entity));
  }
}

GanttGeometry::BarPart GanttGeometry::PartAt(int x, const gfx::Rect& bar, IRouteEntity& entity) const {
  // Bars under 9 pixels are body throughout, as two edges would leave too little between them. On
  // a bar from 100 to 120, 100 to 102 is the left edge and 117 onwards the right.
  if (bar.Width() < 3 * EdgeWidth) return BarPart::Body;
  // A bar cut at the chart's left edge has no left end to take.
  if (x < bar.Left + EdgeWidth && MinuteX(BarSpan(entity).start) >= ChartLeft()) return BarPart::LeftEdge;
  if (x >= bar.Right - EdgeWidth) return BarPart::RightEdge;
  return BarPart::Body;
}

// Filled in stages: a point over the list still gets its row, and one on the chart below the last
// row still gets its minute. The entity and part are overwritten by each match, so the loop must
// not stop at the first.
GanttGeometry::Hit GanttGeometry::At(int x, int y) const {
  Hit hit;
  if (x < 0 || x >= layout_.Width || y < 0 || y >= layout_.Height) return hit;
  hit.Row = RowAt(y);
  if (x < ChartLeft() || x >= ChartRight()) return hit;
  hit.Minute = MinuteAt(x);
  ForEachBar(hit.Row, [&](const RouteEntityRef& e, const gfx::Rect& bar) {
    // Both ends count: the pixel of the bar's last minute is its end too.
    if (bar.IsEmpty() || x < bar.Left || x > bar.Right || y < bar.Top || y >= bar.Bottom) return;
    hit.Entity = e;
    hit.Part = PartAt(x, bar, *e);
  });
  return hit;
}

}  // namespace qor::stavelin
