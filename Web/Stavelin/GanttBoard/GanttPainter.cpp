/*
 * Paints the chart side of a Gantt board into a device context: the background first, then each
 * shown row as a technician row or a pool row. DrawChart leads and sets the clip, the background
 * mode and the font that the later steps work with. Positions come from the geometry, fills and
 * text colours from the board's colours by class number. Later fills lie over earlier ones, so the
 * order of the calls is part of the picture. EdgeAreas draws nothing and only reports rectangles
 * of a row tied to the chart's edges.
 */
#include "Web/Stavelin/GanttBoard/GanttPainter.h"

#include <algorithm>
#include <cmath>

#include "Platform/Gfx/Brush.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/TraceLog.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/Model/EntityColors.h"
#include "Web/Stavelin/Model/FSR.h"

namespace qor::stavelin {

namespace {

// Built on the first call and shared from then on, so repainting creates no new brush.
const gfx::Brush& Grey() {
  static const gfx::Brush brush = gfx::Brush::Solid(gfx::RGB(192, 192, 192));
  return brush;
}

const gfx::Brush& White() {
  static const gfx::Brush brush = gfx::Brush::Solid(gfx::RGB(255, 255, 255));
  return brush;
}

}  // namespace

const gfx::Brush& GanttPainter::Black() {
  static const gfx::Brush brush = gfx::Brush::Solid(gfx::RGB(0, 0, 0));
  return brush;
}

const gfx::Brush& GanttPainter::Red() {
  static const gfx::Brush brush = gfx::Brush::Solid(gfx::RGB(255, 0, 0));
  return brush;
}

// The trace switch is read once here. A board without a log leaves it false, which keeps Trace and
// the longer messages from using a null log.
GanttPainter::GanttPainter(GantScheds& board, const GanttGeometry& geometry, gfx::DeviceContext& dc)
    : board_(board),
      g_(geometry),
      dc_(dc),
      colors_(board.Colors()),
      font_(board.Font()),
      tracing_(board.Trace() && board.Trace()->Enabled()) {}

void GanttPainter::Trace(const char* text) const {
  if (tracing_) board_.Trace()->Write(text);
}

// Weighs the three channels equally: grey 192 has a mean of 192 and gets black text, pure red a
// mean of 85 and gets white. A mean of exactly 128 gets black.
void GanttPainter::SetContrastTextColor(gfx::Color colour, gfx::DeviceContext& dc) {
  const gfx::Color c = gfx::TranslateColor(colour) & 0xFFFFFF;
  const double mean = ((c & 0xFF) + (c >> 8 & 0xFF) + (c >> 16 & 0xFF)) / 3.0;
  dc.SetTextColor(mean < 128 ? gfx::RGB(255, 255, 255) : gfx::RGB(0, 0, 0));
}

void GanttPainter::DrawChart(const gfx::Rect* area) {
  Trace("GantScheds|DrawGant - Starting");
  if (board_.HideGantt()) {
    Trace("GantScheds|DrawGant - Exiting (mHideGantt is true)");
    return;
  }
  // A null area means the whole chart. The members' clip_ is kept beside the clip of the dc
  // because the row loop and Background use it to skip work.
  clip_ = gfx::Rect{g_.ChartLeft(), g_.ChartTop(), g_.ChartRight(), g_.Height()};
  if (area) clip_ = clip_.Intersect(*area);
  if (clip_.IsEmpty()) return;
  dc_.IntersectClipRect(clip_);
  dc_.SetBkMode(gfx::TRANSPARENT);
  // Fits measures and Text places with the font current in the dc, so it is selected before any
  // row is drawn.
  font_.SetBold(true);
  dc_.SelectFont(font_);
  // Comes before the test for rows, so a board with none still gets its background.
  Background();
  const int first = g_.FirstShownRow(), last = g_.LastShownRow();
  if (last < first) {
    Trace("GantScheds|DrawGant - Going to Finished (grFSR.RowFirstDisplayed = 0)");
    return;
  }
  // Rows are logged counting from 1. The test also saves building the strings when tracing is off.
  if (tracing_)
    board_.Trace()->Write("DrawGant - Entering FSR loop grFSR.RowFirstDisplayed = " + std::to_string(first + 1) +
                          ",  grFSR.RowLastDisplayed = " + std::to_string(last + 1));
  for (int row = first; row <= last; ++row) {
    const int top = g_.RowTop(row);
    if (top >= clip_.Bottom || top + g_.RowHeight() <= clip_.Top) continue;
    if (tracing_) board_.Trace()->Write("DrawGant|FSR Loop - i = " + std::to_string(row + 1));
    try {
      if (board_.TechBoard())
        TechRow(row);
      else
        PoolRow(row);
    } catch (const Error&) {
      // A row whose model fails is left as far as it was drawn; the next rows still are.
    }
  }
}

void GanttPainter::Background() {
  // A technician board stripes every second row across the whole chart (TechRow): where the
  // stripe is opaque the background under it would only be covered, so it is left out.
  int top = clip_.Top;
  // Class 25 and the row parity below must match the stripe in TechRow; a row left out here and
  // not filled there would stay unpainted.
  if (board_.TechBoard() && colors_.GetDisplayPattern(25).GetKind() == gfx::Brush::Kind::Solid) {
    for (int row = g_.FirstShownRow(); row <= g_.LastShownRow(); ++row) {
      const int y = g_.RowTop(row), bottom = y + g_.RowHeight();
      if ((row + 1) % 2 != 0 || bottom <= clip_.Top || y >= clip_.Bottom) continue;
      // With the clip's top at 40 and a stripe from 66 to 92, this paints 40 to 66 and goes on
      // from 92. A stripe that begins above the clip yields an empty band, which BackgroundBand
      // ignores.
      BackgroundBand(top, y);
      top = std::max(top, bottom);
    }
  }
  BackgroundBand(top, clip_.Bottom);
}

// Grey up to the current minute, white after it. With StartMinute 480, current minute 600 and 2
// pixels a minute, the change lies 240 pixels into the chart. If the current minute is not past
// StartMinute, the band is all white.
void GanttPainter::BackgroundBand(int top, int bottom) {
  if (bottom <= top) return;
  const int right = g_.ChartRight();
  int edge = g_.ChartLeft();
  if (board_.CurrentMinute() > board_.StartMinute()) {
    edge = std::min(right, g_.MinuteX(board_.CurrentMinute()));
    dc_.FillRect({g_.ChartLeft(), top, edge, bottom}, Grey());
  }
  if (edge < right) dc_.FillRect({edge, top, right, bottom}, White());
}

void GanttPainter::Fill(const gfx::Rect& r, int16_t cls) { FillWith(r, colors_.GetDisplayPattern(cls)); }

void GanttPainter::FillWith(const gfx::Rect& r, const gfx::Brush& brush) {
  // One brush that is neither solid nor hollow sets the flag, and later plain fills leave it set.
  patterned_ = patterned_ || (brush.GetKind() != gfx::Brush::Kind::Solid && brush.GetKind() != gfx::Brush::Kind::Hollow);
  dc_.FillRect(r, brush);
}

void GanttPainter::Frame(const gfx::Rect& r, const gfx::Brush& brush) { dc_.FrameRect(r, brush); }

// The width handed back includes 5 pixels of padding and is set even when the text doesn't fit.
// Text of 45 pixels counts as 50: it fits a room of 50 but not 49.
bool GanttPainter::Fits(const std::string& text, int room, int& width) {
  const auto& measure = board_.TextMeasure();
  width = (measure ? measure(text, dc_.CurrentFont()) : board_.ChartTextWidth(dc_, text)) + 5;
  return width <= room;
}

// Moves up from the middle of the rectangle by a share of the font size. From 5 to 23 with size 8
// and factor 0.8, y is 5 + 9 - 6.4 = 7.6, drawn at 8.
void GanttPainter::Text(int x, const gfx::Rect& r, const std::string& text, double factor) {
  const double y = r.Top + (r.Bottom - r.Top) / 2 - dc_.CurrentFont().Size() * factor;
  dc_.TextOut(x, static_cast<int>(std::nearbyint(y)), text);
}

// Starts from the dc's current font, so its other settings, such as bold, carry over to the new
// size.
void GanttPainter::SetFontSize(double points) {
  gfx::Font f = dc_.CurrentFont();
  f.SetSize(points);
  dc_.SelectFont(f);
}

void GanttPainter::TechRow(int row) {
  // The stripe is filled before the technician is looked up, because Background may have left this
  // row bare even when it has no technician.
  const int y = g_.RowTop(row);
  // Every second row of the list (1-based) is striped; the others keep the background.
  if ((row + 1) % 2 == 0) Fill({g_.ChartLeft(), y, g_.ChartRight(), y + g_.RowHeight()}, 25);
  const std::shared_ptr<FSR>& tech = board_.Rows()[static_cast<size_t>(row)].Tech;
  if (!tech) return;
  ShiftAreas(row, *tech);
  if (board_.FSRDisplay() != 2) {
    if (board_.SmartAssign()) SmartGaps(row, *tech);
    RouteEntities(row, *tech);
  }
  if (board_.FSRDisplay() != 1) StatusBand(row, *tech);
}

// The scale is rounded to whole twips first: 10.4 counts as 10, and 800 pixels show 1200 minutes.
// A scale that rounds to zero gives 0 instead of a division by zero.
int32_t GanttPainter::VisibleMinutes() const {
  const int twips = static_cast<int>(std::nearbyint(board_.TwipsPerMinute()));
  return twips > 0 ? (g_.ChartRight() - g_.ChartLeft()) * 15 / twips : 0;
}

std::vector<gfx::Rect> GanttPainter::EdgeAreas(int row, const GanttGeometry& before) const {
  std::vector<gfx::Rect> areas;
  if (row < 0 || row >= static_cast<int>(board_.Rows().size())) return areas;
  const std::shared_ptr<FSR>& tech = board_.Rows()[static_cast<size_t>(row)].Tech;
  if (!tech) return areas;
  const int32_t start = tech->StartMin(), stop = tech->StopMin(), first = board_.StartMinute();
  // These are the conditions under which ShiftAreas draws, joined into one; the two have to change
  // together.
  if ((start > first && start >= 1) || (stop > 0 && stop < first + VisibleMinutes()) || start == 0 || stop == 0)
    areas.push_back(g_.LaneRect(row, GanttGeometry::Lane::First));
  // Only a bar that truly crosses an edge is cut; one ending exactly on it is not. The test needs
  // BarBox, since BarRect never reaches past an edge. A bar cut in either geometry is reported, at
  // its place in the current one.
  auto cut = [](const GanttGeometry& g, const gfx::Rect& bar) {
    return (bar.Left < g.ChartLeft() && bar.Right > g.ChartLeft()) || (bar.Left < g.ChartRight() && bar.Right > g.ChartRight());
  };
  for (RouteEntityRef e = tech->SortFirst(); e; e = e->SortNext()) {
    if (e->EntityID() == reDepot) continue;
    if (cut(g_, g_.BarBox(row, *e)) || cut(before, before.BarBox(row, *e)))
      if (const gfx::Rect shown = g_.BarRect(row, *e); !shown.IsEmpty()) areas.push_back(shown);
  }
  return areas;
}

void GanttPainter::ShiftAreas(int row, FSR& tech) {
  const gfx::Rect lane = g_.LaneRect(row, GanttGeometry::Lane::First);
  const int32_t start = tech.StartMin(), stop = tech.StopMin(), first = board_.StartMinute();
  const int left = g_.ChartLeft(), right = g_.ChartRight();
  const int32_t visible = VisibleMinutes();
  const std::string& offDuty = board_.OffDutyText();
  int w = 0;
  if (start > first && start >= 1) {
    const gfx::Rect area{left, lane.Top, std::min(right, g_.MinuteX(start)), lane.Bottom};
    Fill(area, 17);
    Frame(area, Black());
    if (Fits(offDuty, area.Width(), w)) {
      SetContrastTextColor(colors_.GetDisplayColor(17), dc_);
      Text(left, area, offDuty, 0.8);
    }
  }
  // For a stop left of the chart the area starts one pixel outside it, where the clip hides that
  // column.
  if (stop < first + visible && stop > 0) {
    const gfx::Rect area{std::max(left - 1, g_.MinuteX(stop)), lane.Top, right, lane.Bottom};
    Fill(area, 17);
    if (Fits(offDuty, area.Width(), w)) {
      SetContrastTextColor(colors_.GetDisplayColor(17), dc_);
      Text(right - w, area, offDuty, 0.8);
    }
  }
  // A zero start or stop marks a technician as not scheduled. This fill comes last to go over what
  // the steps above drew, for example the area after the stop when start is 0 and stop 1020.
  if (start == 0 || stop == 0) {
    const gfx::Rect area{left, lane.Top, right, lane.Bottom};
    Fill(area, 18);
    const std::string& text = board_.NotScheduledText();
    if (Fits(text, area.Width(), w)) {
      SetContrastTextColor(colors_.GetDisplayColor(18), dc_);
      Text(left + area.Width() / 2 - w / 2, area, text, 0.8);
    }
  }
}

void GanttPainter::PoolRow(int row) {
  const RouteEntityRef& entity = board_.Rows()[static_cast<size_t>(row)].Entity;
  if (!entity) return;
  const int16_t cls = entity->DisplayClass();
  // The uncut bar is used, so a slot running off the chart shows no frame line at the chart's
  // edge; the clip trims it.
  const gfx::Rect slot = g_.BarBox(row, *entity);
  Fill(slot, cls);
  Frame(slot, Black());
  // Drawn after the slot, so the box and its text lie on top where both overlap. Selection changes
  // only the box's frame.
  const gfx::Rect box = g_.PoolBox(row, *entity);
  Fill(box, cls);
  Frame(box, Selected(*entity) ? Red() : Black());
  const std::string text = BarText(*entity);
  int w = 0;
  if (Fits(text, box.Width(), w)) {
    SetContrastTextColor(colors_.GetDisplayColor(cls), dc_);
    Text(static_cast<int>(std::nearbyint(box.Left + box.Width() / 2.0 - w / 2.0)), box, text, 0.7);
  }
}

}  // namespace qor::stavelin
