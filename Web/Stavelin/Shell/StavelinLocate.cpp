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

// A point in pixels of the board's top-level window.
struct LocatePoint {
  int X = 0, Y = 0;
};

// A point of a control's pixels in its top-level window's.
LocatePoint LocateInWindow(const forms::Control& c, int x, int y) {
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

std::optional<LocatePoint> LocateTech(const GantScheds& board, const std::string& login, std::optional<int32_t> minute) {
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

std::optional<LocatePoint> LocateBar(const GantScheds& board, const std::string& id) {
  if (!LocateShown(board)) return std::nullopt;
  const GanttGeometry g = board.Geometry();
  std::optional<LocatePoint> found;
  for (int r = g.FirstShownRow(); r <= g.LastShownRow() && !found; ++r) {
    if (g.RowTop(r) < g.ChartTop()) continue;
    g.ForEachBar(r, [&](const RouteEntityRef& e, const gfx::Rect& bar) {
      if (!found && bar.Width() > 0 && bar.Height() > 0 && LocateIsOrder(e, id))
        found = LocateInWindow(board, bar.Left + bar.Width() / 2, bar.Top + bar.Height() / 2);
    });
  }
  return found;
}

// The middle of an order's row in the pool's list.
std::optional<LocatePoint> LocatePoolRow(const GantScheds& pool, const std::string& id) {
  if (!LocateShown(pool)) return std::nullopt;
  const GanttGeometry g = pool.Geometry();
  const auto row = LocateRow(pool, g, [&](const GanttGeometry::Row& r) { return LocateIsOrder(r.Entity, id); });
  if (!row) return std::nullopt;
  return LocateInWindow(pool, g.ListWidth() / 2, g.RowTop(*row) + g.RowHeight() / 2);
}

// A position on the map, when it lies on the part of the picture shown.
std::optional<LocatePoint> LocateOnMap(const MapCtl& map, double lat, double lon) {
  if (!LocateShown(map) || !map.Mapper() || lat == 0 || lon == 0) return std::nullopt;
  const int x = static_cast<int>(map.Projection().LocXTwips(lat, lon) / 15);
  const int y = static_cast<int>(map.Projection().LocYTwips(lat, lon) / 15);
  const LocatePoint p = LocateInWindow(map.picMap, x, y);
  const LocatePoint corner = LocateInWindow(map.picMapContainer, 0, 0);
  if (p.X < corner.X || p.Y < corner.Y || p.X >= corner.X + map.picMapContainer.PixelWidth() ||
      p.Y >= corner.Y + map.picMapContainer.PixelHeight())
    return std::nullopt;
  return p;
}

// What the board shows of a technician or an order, through its public parts.
std::optional<LocatePoint> LocateOnBoard(const Stavelin& board, const std::string& What, const std::string& Key,
                                   int32_t Minute) {
  if (What == "tech") return LocateTech(board.GantScheds1(), Key, std::nullopt);
  if (What == "route") return LocateTech(board.GantScheds1(), Key, Minute);
  if (What == "order") {
    if (auto bar = LocateBar(board.GantScheds1(), Key)) return bar;
    return LocatePoolRow(board.PoolScheds1(), Key);
  }
  const std::shared_ptr<MapControl>& map = board.Map();
  if ((What != "map-tech" && What != "map-job") || !map || !map->FSRs()) return std::nullopt;
  for (const auto& fsr : *map->FSRs()) {
    if (What == "map-tech" && fsr->LoginID() == Key)
      return LocateOnMap(board.MapCtl1(), fsr->LastLatitude(), fsr->LastLongitude());
    if (What != "map-job") continue;
    for (RouteEntityRef e = fsr->First(); e; e = e->RouteNext())
      if (LocateIsOrder(e, Key) && e->HasLocation()) return LocateOnMap(board.MapCtl1(), e->Latitude(), e->Longitude());
  }
  if (What == "map-job" && map->Pool())
    for (RouteEntityRef e = map->Pool()->First(); e; e = e->RouteNext())
      if (LocateIsOrder(e, Key) && e->HasLocation()) return LocateOnMap(board.MapCtl1(), e->Latitude(), e->Longitude());
  return std::nullopt;
}

}  // namespace

std::optional<std::pair<int, int>> Stavelin::Locate(const std::string& What, const std::string& Key,
                                                    int32_t Minute) const {
  const std::optional<LocatePoint> p = LocateOnBoard(*this, What, Key, Minute);
  if (!p) return std::nullopt;
  return std::make_pair(p->X, p->Y);
}

}  // namespace qor::stavelin
