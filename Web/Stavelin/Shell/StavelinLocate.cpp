// Stavelin: where the board shows a technician, an order, or either on the map, for a host
// that plays a person's steps. Everything is read from the boards' geometry and the map's
// projection; nothing is changed.
#include <optional>

#include "Platform/Forms/InputRouter.h"
#include "Web/Stavelin/GanttBoard/GanttGeometry.h"
#include "Web/Stavelin/MapView/IMapProjection.h"
#include "Web/Stavelin/MapView/MapControl.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "Web/Stavelin/Shell/Stavelin.h"

namespace qor::stavelin {

namespace {

using Point = IStavelin::Point;

// A point of a control's pixels in its top-level window's.
Point LocateInWindow(const forms::Control& c, int x, int y) {
  return {forms::InputRouter::OriginX(c) + x, forms::InputRouter::OriginY(c) + y};
}

bool LocateShown(const forms::Control& c) {
  for (const forms::Control* p = &c; p; p = p->Container())
    if (!p->Visible()) return false;
  return true;
}

bool LocateIsOrder(const RouteEntityRef& e, const std::string& id) {
  if (!e || e->EntityID() != reWorkOrder) return false;
  auto* order = dynamic_cast<Workorder*>(e.get());
  return order && order->WorkOrderID() == id;
}

// The row of a board the test picks among those shown whole below the column header.
template <class Test>
std::optional<int> LocateRow(const GantScheds& board, const GanttGeometry& g, Test test) {
  const auto& rows = board.Rows();
  for (int r = g.FirstShownRow(); r <= g.LastShownRow() && r < static_cast<int>(rows.size()); ++r)
    if (g.RowTop(r) >= g.ChartTop() && g.RowTop(r) + g.RowHeight() <= g.Height() && test(rows[r])) return r;
  return std::nullopt;
}

std::optional<Point> LocateTech(const GantScheds& board, const std::string& login, std::optional<int32_t> minute) {
  if (!LocateShown(board)) return std::nullopt;
  const GanttGeometry g = board.Geometry();
  const auto row = LocateRow(board, g, [&](const GanttGeometry::Row& r) { return r.Tech && r.Tech->LoginID() == login; });
  if (!row) return std::nullopt;
  if (!minute) return LocateInWindow(board, g.ListWidth() / 2, g.RowTop(*row) + g.RowHeight() / 2);
  const gfx::Rect lane = g.LaneRect(*row, GanttGeometry::Lane::First);
  const int x = g.MinuteX(*minute);
  if (x < g.ChartLeft() || x >= g.ChartRight()) return std::nullopt;
  return LocateInWindow(board, x, lane.Top + lane.Height() / 2);
}

std::optional<Point> LocateBar(const GantScheds& board, const std::string& id) {
  if (!LocateShown(board)) return std::nullopt;
  const GanttGeometry g = board.Geometry();
  std::optional<Point> found;
  for (int r = g.FirstShownRow(); r <= g.LastShownRow() && !found; ++r) {
    if (g.RowTop(r) < g.ChartTop()) continue;
    g.ForEachBar(r, [&](const RouteEntityRef& e, const gfx::Rect& bar) {
      if (!found && bar.Width() > 0 && bar.Height() > 0 && LocateIsOrder(e, id))
        found = LocateInWindow(board, bar.Left + bar.Width() / 2, bar.Top + bar.Height() / 2);
    });
  }
  return found;
}

// A pool row of the list, a few pixels below its top: a press lower down in a pool row of the
// list takes the order of the next row.
std::optional<Point> LocatePoolRow(const GantScheds& pool, const std::string& id) {
  if (!LocateShown(pool)) return std::nullopt;
  const GanttGeometry g = pool.Geometry();
  const auto row = LocateRow(pool, g, [&](const GanttGeometry::Row& r) { return LocateIsOrder(r.Entity, id); });
  if (!row) return std::nullopt;
  return LocateInWindow(pool, g.ListWidth() / 2, g.RowTop(*row) + 4);
}

// A position on the map, when it lies on the part of the picture shown.
std::optional<Point> LocateOnMap(const MapCtl& map, double lat, double lon) {
  if (!LocateShown(map) || !map.Mapper() || lat == 0 || lon == 0) return std::nullopt;
  const int x = static_cast<int>(map.Projection().LocXTwips(lat, lon) / 15);
  const int y = static_cast<int>(map.Projection().LocYTwips(lat, lon) / 15);
  const Point p = LocateInWindow(map.picMap, x, y);
  const Point corner = LocateInWindow(map.picMapContainer, 0, 0);
  if (p.X < corner.X || p.Y < corner.Y || p.X >= corner.X + map.picMapContainer.PixelWidth() ||
      p.Y >= corner.Y + map.picMapContainer.PixelHeight())
    return std::nullopt;
  return p;
}

}  // namespace

std::optional<IStavelin::Point> Stavelin::Locate(const std::string& What, const std::string& Key,
                                                 int32_t Minute) const {
  if (What == "tech") return LocateTech(gantScheds1_, Key, std::nullopt);
  if (What == "route") return LocateTech(gantScheds1_, Key, Minute);
  if (What == "order") {
    if (auto bar = LocateBar(gantScheds1_, Key)) return bar;
    return LocatePoolRow(poolScheds1_, Key);
  }
  if (What != "map-tech" && What != "map-job") return std::nullopt;
  if (!mMap || !mMap->FSRs()) return std::nullopt;
  for (const auto& fsr : *mMap->FSRs()) {
    if (What == "map-tech" && fsr->LoginID() == Key) return LocateOnMap(mapCtl1_, fsr->LastLatitude(), fsr->LastLongitude());
    if (What != "map-job") continue;
    for (RouteEntityRef e = fsr->First(); e; e = e->RouteNext())
      if (LocateIsOrder(e, Key) && e->HasLocation()) return LocateOnMap(mapCtl1_, e->Latitude(), e->Longitude());
  }
  if (What == "map-job" && mMap->Pool())
    for (RouteEntityRef e = mMap->Pool()->First(); e; e = e->RouteNext())
      if (LocateIsOrder(e, Key) && e->HasLocation()) return LocateOnMap(mapCtl1_, e->Latitude(), e->Longitude());
  return std::nullopt;
}

}  // namespace qor::stavelin
