#pragma once
// GanttGeometry: where everything stands on a Gantt board (GantScheds), in the board's own
// pixels. The board's drawing, its hit tests and its tests all ask it, so a bar is hit where
// it is drawn. It is a small value built from the board's state at one moment (the board's
// Geometry()); it refers to the board's rows, so it is used at once and not kept.
//
// Layout, top to bottom: the information line (InfoHeight), the strip beside the list's
// column header (HeaderHeight), then the rows from FirstRow on, each RowHeight high (the
// board's row height; without one technician rows 26, pool rows 20), level with the list's
// rows. Left to right: the list (ListWidth: StretchRatio of the width, at least MinListWidth;
// 0 when both are), the splitter (SplitterWidth, 80 twips, the full height below the information
// line; a person drags it to give the list or the chart more room), then the chart from
// ChartLeft. Minute m of the day lies (m - StartMinute) x TwipsPerMinute twips right of
// ChartLeft, cut to whole pixels.
//
// The x of a minute is whole pixels from the start of the day, less those of StartMinute, so a
// change of StartMinute moves everything drawn by the same whole number of pixels.
//
// Lanes of a technician row (pixels below its top, with the board's metrics BarTop 5,
// BarHeight 20, StatusBandHeight 13, FSRHeight 40): the first lane BarTop to BarTop +
// BarHeight - 2 holds the shift areas, breaks, planned orders and their travel; the second
// lane, BarHeight lower, the orders fixed by their status; the smart gaps lie on the first
// lane less 2 pixels at top and bottom; the status band is BarTop to BarTop +
// StatusBandHeight, moved down by FSRHeight in display mode 0 and by about half the
// difference to the bar height in mode 2. A pool row (BarTop 3, FSRHeight 20) holds a box at
// BarTop to BarTop + FSRHeight, 10 pixels right of the chart's edge and as wide as the
// order's displayed duration, and the order's slot bar, a fifth of FSRHeight inside the
// box's height, over its time slot.
//
// Bars: a technician row has one bar per route entity but its depots, in route order; a
// work order is drawn at least MinDispJobDuration minutes long, every bar at least 2 pixels
// wide; a bar with travel starts one minute after its start, where its travel band ends.
// BarBox is the whole bar as drawn (it may reach off the chart), BarRect the part on the
// chart, which the hit test uses. Later bars of a row are drawn over earlier ones, so the
// hit test takes the last bar under a point.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Platform/Gfx/Geometry.h"
#include "Web/Stavelin/Model/IRouteEntity.h"

namespace qor::stavelin {

class FSR;

class GanttGeometry {
 public:
  // One row of a board: the technician of a technician row, the entity of a pool row.
  struct Row {
    std::shared_ptr<FSR> Tech;
    RouteEntityRef Entity;
  };
  // What the board lays out with.
  struct Layout {
    int Width = 0;   // the board, pixels
    int Height = 0;  // the board, pixels
    bool TechBoard = false;
    float StretchRatio = 0.25F;
    int32_t StartMinute = 0;
    float TwipsPerMinute = 1;
    int FirstRow = 0;  // the row shown first, below the information line
    int16_t MinDispJobDuration = 0;
    int RowHeight = 0;     // pixels; 0: the default of the board's kind
    int HeaderHeight = 0;  // the list's column header, pixels
    int MinListWidth = 0;  // pixels
    // Row metrics in pixels (see the lanes above); 0: the default of the board's kind.
    int BarTop = 0;
    int BarHeight = 0;
    int StatusBandHeight = 0;
    int FSRHeight = 0;
    int32_t Display = 0;  // technician board: 0 bars and statuses, 1 bars only, 2 statuses only
    int ScrollBarWidth = 0;  // the vertical scroll bar at the right edge, pixels
    bool operator==(const Layout&) const = default;
  };
  // The horizontal bands of a row.
  enum class Lane { First, Second, Gaps, Status, PoolBox, PoolSlot };
  // The part of a bar under a point: an end (EdgeWidth pixels of a bar at least three edges
  // wide whose end is on the chart) or the rest of it.
  enum class BarPart { None, Body, LeftEdge, RightEdge };
  static constexpr int EdgeWidth = 3;
  // What lies under a point: the row (-1: none), the bar's entity and part (none when no bar
  // is hit), the minute under x (none off the chart: in the list or off the board).
  struct Hit {
    int Row = -1;
    RouteEntityRef Entity;
    std::optional<int32_t> Minute;
    BarPart Part = BarPart::None;
  };

  GanttGeometry(const Layout& layout, const std::vector<Row>& rows);

  const Layout& GetLayout() const { return layout_; }
  int InfoHeight() const;
  // The splitter between the list and the chart: 80 twips, 5 pixels at 15 twips a pixel.
  static constexpr int SplitterWidth = 5;
  int ListWidth() const { return listWidth_; }
  int ChartLeft() const { return listWidth_ + SplitterWidth; }
  // The chart's right edge (exclusive): the board's, less the scroll bar standing there.
  int ChartRight() const { return std::max(ChartLeft(), layout_.Width - layout_.ScrollBarWidth); }
  // The top of the first row shown.
  int ChartTop() const { return InfoHeight() + layout_.HeaderHeight; }
  int RowHeight() const;
  int Width() const { return layout_.Width; }
  int Height() const { return layout_.Height; }

  // The x of a minute of the day (left of ChartLeft for a minute before StartMinute).
  int MinuteX(int32_t minute) const;
  // The minute whose x is nearest to x (halves to even), on the whole line, not only the
  // chart. At two or more pixels a minute, MinuteAt(MinuteX(m)) is m.
  int32_t MinuteAt(int x) const;
  // The last whole minute the chart shows.
  int32_t LastMinute() const;

  // The top of a row (index into the rows); rows before FirstRow lie above the chart.
  int RowTop(int row) const;
  // The rows the chart shows, in part or whole: First to Last (Last < First: none).
  int FirstShownRow() const;
  int LastShownRow() const;
  // A lane of a row across the whole chart (ChartLeft to Width).
  gfx::Rect LaneRect(int row, Lane lane) const;
  // The lane a route entity's bar and travel stand on: Second for a work order fixed by its
  // status, First for the rest.
  static Lane LaneOf(IRouteEntity& entity);
  // The minutes a bar stands for: a work order at least MinDispJobDuration, the rest as long
  // as they are.
  int32_t DisplayDuration(IRouteEntity& entity) const;
  // The row under y, -1 above the rows, below the last row or below the board.
  int RowAt(int y) const;

  // The entity's bar in a row as drawn: on a technician row on its lane, on a pool row the
  // slot bar; it may reach off the chart.
  gfx::Rect BarBox(int row, IRouteEntity& entity) const;
  // The part of BarBox on the chart; empty when the bar lies wholly off it.
  gfx::Rect BarRect(int row, IRouteEntity& entity) const;
  // The travel band before the entity's bar in a technician row, from one minute past the
  // start less the travel minutes to one minute past the start, on the bar's lane; cut to the
  // chart; empty without travel.
  gfx::Rect TravelBox(int row, IRouteEntity& entity) const;
  gfx::Rect TravelRect(int row, IRouteEntity& entity) const;
  // A route entity as a technician row draws it, each of its values read once: BarBox,
  // TravelBox and its travel minutes (on a pool row BarBox and no band).
  struct EntityBoxes {
    gfx::Rect Bar, Travel;
    int32_t TravelMin = 0;
  };
  EntityBoxes Boxes(int row, IRouteEntity& entity) const;
  // The part of a rectangle on the chart; empty when it lies wholly off it.
  gfx::Rect OnChart(const gfx::Rect& r) const;
  // The duration box of a pool row's order.
  gfx::Rect PoolBox(int row, IRouteEntity& entity) const;
  // Calls f with every bar of a row in drawing order, each with its rectangle (empty for a
  // bar off the chart).
  void ForEachBar(int row, const std::function<void(const RouteEntityRef&, const gfx::Rect&)>& f) const;

  // What lies under the point.
  Hit At(int x, int y) const;

 private:
  // The start and length in minutes a bar stands for.
  struct Span {
    int32_t start, length;
  };
  Span BarSpan(IRouteEntity& entity) const;
  // A technician row's bar from the entity's start, travel and displayed minutes.
  static Span RouteSpan(int32_t start, int32_t travel, int32_t duration);
  gfx::Rect BarOn(const gfx::Rect& lane, Span span) const;
  gfx::Rect TravelOn(const gfx::Rect& lane, int32_t start, int32_t travel) const;
  // Whole pixels from the start of the day to a minute.
  int64_t DayX(int32_t minute) const;
  int Metric(int value, int tech, int pool) const { return value > 0 ? value : layout_.TechBoard ? tech : pool; }
  BarPart PartAt(int x, const gfx::Rect& bar, IRouteEntity& entity) const;

  Layout layout_;
  const std::vector<Row>* rows_;
  int listWidth_;
};

}  // namespace qor::stavelin
