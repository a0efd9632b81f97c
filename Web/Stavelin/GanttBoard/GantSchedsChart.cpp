// GantScheds: the chart drawn into an image it keeps, moved on a scroll, and redrawn by rows.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Forms/PaintContext.h"
#include "Platform/Gfx/DcGuard.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Surface.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/GanttBoard/GanttPainter.h"

namespace qor::stavelin {

namespace {

// The layouts differ in nothing but the chart's place on the day and its first row.
bool SameButMoved(GanttGeometry::Layout a, GanttGeometry::Layout b) {
  a.StartMinute = b.StartMinute;
  a.FirstRow = b.FirstRow;
  return a == b;
}

bool Covers(const std::vector<gfx::Rect>& rects, const gfx::Rect& area) {
  gfx::Rect all;
  for (const gfx::Rect& r : rects) all = all.IsEmpty() ? r : all.Union(r);
  return area.IsEmpty() || all.Intersect(area) == area;
}

// The pixels a hatch pattern repeats after.
constexpr int kChartHatchCell = 8;

}  // namespace

gfx::Rect GantScheds::OpaqueArea() const {
  if (hideGantt_ || redrawing_) return {};
  const GanttGeometry g = Geometry();
  return gfx::Rect{g.ChartLeft(), g.ChartTop(), g.ChartRight(), g.Height()};
}

void GantScheds::RedrawAll() {
  chart_.valid = false;
  chartMoved_ = false;
  dirtyRows_.clear();
  Invalidate();
}

void GantScheds::RedrawRow(int row) {
  if (row < 0) return;
  const GanttGeometry g = Geometry();
  dirtyRows_.push_back(row);
  const gfx::Rect r = gfx::Rect{g.ChartLeft(), g.RowTop(row), g.ChartRight(), g.RowTop(row) + g.RowHeight()}.Intersect(
      gfx::Rect{g.ChartLeft(), g.ChartTop(), g.ChartRight(), g.Height()});
  if (!r.IsEmpty()) Invalidate(r);
}

void GantScheds::RedrawFSR(const std::shared_ptr<FSR>& fsr) { RedrawRow(RowIndexOf(fsr)); }

void GantScheds::RedrawWO(const std::shared_ptr<Workorder>& order) { RedrawRow(RowIndexOf(order)); }

void GantScheds::DrawChart(const forms::PaintContext& pc, const GanttGeometry& g) {
  chartStrips_.clear();
  const bool moved = std::exchange(chartMoved_, false);
  const std::vector<int> rows = std::exchange(dirtyRows_, {});
  const gfx::Rect area{g.ChartLeft(), g.ChartTop(), g.ChartRight(), g.Height()};
  ChartImage& c = chart_;
  const GanttGeometry::Layout& now = g.GetLayout();
  const bool kept = c.valid && c.front && c.front->Width() == g.Width() && c.front->Height() == g.Height() &&
                    c.currentMinute == currentMinute_ && SameButMoved(c.layout, now);
  const bool shifted = kept && c.layout.StartMinute != now.StartMinute;
  const bool scrolled = kept && c.layout.FirstRow != now.FirstRow;
  std::vector<gfx::Rect> strips;
  for (int row : rows) strips.push_back(gfx::Rect{area.Left, g.RowTop(row), area.Right, g.RowTop(row) + g.RowHeight()});
  int dx = 0, dy = 0;
  bool whole = true;
  if (area.IsEmpty() || hideGantt_) {
    whole = true;
  } else if (moved && shifted && !scrolled) {
    // The day moved: the old image moves with it; the strip that came in is drawn, and what
    // stands against the chart's edges (on a pool row its duration box, where it stands and
    // where the move put its old picture). Hatches are laid from the window's corner, so an
    // image holding one moved by other than whole hatch cells would show them out of step with
    // a fresh drawing: such a move draws the chart anew.
    dx = g.MinuteX(c.layout.StartMinute) - g.ChartLeft();
    if (std::abs(dx) < area.Width() && (!c.patterned || dx % kChartHatchCell == 0)) {
      whole = false;
      strips.push_back(dx > 0 ? gfx::Rect{area.Left, area.Top, area.Left + dx, area.Bottom}
                              : gfx::Rect{area.Right + dx, area.Top, area.Right, area.Bottom});
      const GanttGeometry before(c.layout, Rows());
      GanttPainter edges(*this, g, pc.dc);
      for (int row = g.FirstShownRow(); row <= g.LastShownRow(); ++row) {
        if (techBoard_) {
          for (const gfx::Rect& r : edges.EdgeAreas(row, before)) strips.push_back(r);
        } else if (const RouteEntityRef& e = Rows()[static_cast<size_t>(row)].Entity) {
          const gfx::Rect box = g.PoolBox(row, *e);
          strips.push_back(box.Union(box.Offset(dx, 0)).Intersect(area));
        }
      }
    }
  } else if (moved && scrolled && !shifted) {
    dy = (c.layout.FirstRow - now.FirstRow) * g.RowHeight();
    if (std::abs(dy) < area.Height() && (!c.patterned || dy % kChartHatchCell == 0)) {
      whole = false;
      strips.push_back(dy > 0 ? gfx::Rect{area.Left, area.Top, area.Right, area.Top + dy}
                              : gfx::Rect{area.Left, area.Bottom + dy, area.Right, area.Bottom});
    }
  } else if (kept && !shifted && !scrolled && !rows.empty() && Covers(strips, pc.invalid.Intersect(area))) {
    whole = false;  // only the rows that changed
  }
  if (area.IsEmpty() || hideGantt_) {
    c.valid = false;
    GanttPainter(*this, g, pc.dc).DrawChart();
    return;
  }
  if (!c.front || c.front->Width() != g.Width() || c.front->Height() != g.Height()) {
    c.front = std::make_unique<gfx::Surface>(g.Width(), g.Height());
    c.back = std::make_unique<gfx::Surface>(g.Width(), g.Height());
  }
  if (whole) {
    strips = {area};
  } else if (dx != 0 || dy != 0) {
    gfx::DeviceContext back(*c.back);
    back.IntersectClipRect(area);
    back.BitBlt(area.Left + dx, area.Top + dy, area.Width(), area.Height(), *c.front, area.Left, area.Top);
    std::swap(c.front, c.back);
  }
  if (whole) c.patterned = false;
  {
    gfx::DeviceContext front(*c.front);
    for (const gfx::Rect& strip : strips) {
      gfx::DcGuard keep(front);
      GanttPainter painter(*this, g, front);
      painter.DrawChart(&strip);
      c.patterned = c.patterned || painter.Patterned();
    }
  }
  c.valid = true;
  c.layout = now;
  c.currentMinute = currentMinute_;
  chartStrips_ = strips;
  pc.dc.BitBlt(area.Left, area.Top, area.Width(), area.Height(), *c.front, area.Left, area.Top);
}

}  // namespace qor::stavelin
