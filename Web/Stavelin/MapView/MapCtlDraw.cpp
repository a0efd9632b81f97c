// MapCtl: the drawing pass over the map picture (recorded as a MapDrawList, which picMap
// draws at once or, behind the Gantt view, when shown), the hit tests of what is drawn and
// the picture's tool tip. Layers from bottom to top: technicians, tracks, routes, pool jobs,
// route jobs; selected technicians always, emphasised and on top of their layer. Hit tests
// look first at what lies on top.

#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "Platform/Gfx/Brush.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Pen.h"
#include "Platform/Gfx/Region.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/ToolTip.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/MapView/IMapProjection.h"
#include "Web/Stavelin/MapView/MapControl.h"
#include "Web/Stavelin/MapView/MapDrawList.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/Model/EntityColors.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/TimeTracks.h"

namespace qor::stavelin {

namespace {

// Keys handed to colors_->GetDisplayColor, which picks the colour of a track's line and of its
// point markers.
constexpr int16_t kGPSClass = 23;
constexpr int16_t kGISClass = 24;
constexpr int kHelpCursor = 14;

// In the default rounding mode halves go to the even neighbour: 16.5 gives 16, while 83.5 gives
// 84.
int Round(double v) { return static_cast<int>(std::nearbyint(v)); }
// A pixel is 15 twips, so 495 twips give 33 pixels. The result is left unrounded; callers round
// only once the whole coordinate is computed.
double PixelsX(double twips) { return twips / 15; }
double PixelsY(double twips) { return twips / 15; }

// The points scaled by s and rounded, point by point.
std::vector<gfx::Point> Scaled(std::initializer_list<gfx::Point> points, double s) {
  std::vector<gfx::Point> out;
  for (const gfx::Point& p : points) out.push_back({Round(p.X * s), Round(p.Y * s)});
  return out;
}

// The region moved so the centre of its bounding box lies on (x, y) pixels.
void Centre(gfx::Region& region, double x, double y) {
  // The shift uses only the box's size, so the region must come in with its box starting at (0,
  // 0), as the truck and triangle outlines do. For a box from 0 to 33 and x = 100 the shift is
  // 83.5, rounded to 84.
  const gfx::Rect box = region.Box();
  region.Offset(Round((box.Left - box.Right) / 2.0 + x), Round((box.Top - box.Bottom) / 2.0 + y));
}

// Tests a rectangle of half width hw and half height hh around (ox, oy), edges included. The
// bounds are narrowed to float so that they compare in the same precision as the pointer position.
bool Inside(float X, float Y, double ox, double oy, double hw, double hh) {
  return static_cast<float>(ox - hw) <= X && X <= static_cast<float>(ox + hw) && static_cast<float>(oy - hh) <= Y &&
         Y <= static_cast<float>(oy + hh);
}

}  // namespace

// Walks the sort chain or the route chain until an entity has a location. With include the entity
// itself may be the answer; without it the search starts at its successor, which is how a loop
// moves on. Null means the chain ended without a located entity.
RouteEntityRef MapCtl::NextLocated(RouteEntityRef entity, bool sortOrder, bool include) {
  if (!entity) return nullptr;
  auto next = [&](const RouteEntityRef& e) { return sortOrder ? e->SortNext() : e->RouteNext(); };
  RouteEntityRef c = include ? entity : next(entity);
  while (c && !c->HasLocation()) c = next(c);
  return c;
}

// The result is a bare pointer, so the caller must keep the route's entities alive for the whole
// walk.
IRouteEntity* MapCtl::NextLocatedPeek(IRouteEntity* entity, bool sortOrder, bool include) {
  if (!entity) return nullptr;
  auto next = [&](IRouteEntity* e) { return sortOrder ? e->SortNextPeek() : e->RouteNextPeek(); };
  IRouteEntity* c = include ? entity : next(entity);
  while (c && !c->HasLocation()) c = next(c);
  return c;
}

void MapCtl::DrawMap() {
  if (!mapper_) return;
  FitMapPicture();
  // The picture is already fitted at this point; only the recording is skipped. The count of
  // clears is kept so that a clear made after the skipped pass can be told from one made before
  // it.
  if (unseen_ && !picMap.IsVisibleOnScreen()) {
    owed_ = true;
    owedClears_ = picMap.Clears();
    return;
  }
  // The pass is recorded, then drawn now or, behind the Gantt view, when the map is next
  // shown (MapPictureBox); a failure part way hands over what was recorded before it, as a
  // drawing stopped there would have left it.
  MapDrawList pass;
  try {
    RecordMap(pass);
  } catch (const Error&) {
    picMap.DrawPass(std::move(pass));
    throw;
  } catch (const std::exception&) {
    picMap.DrawPass(std::move(pass));
    throw;
  }
  picMap.DrawPass(std::move(pass));
}

void MapCtl::RecordMap(MapDrawList& out) {
  // The list may be null. The overlays drawn through each then add nothing, while selected
  // technicians and the pool are still drawn.
  FSRList* fsrs = mapper_->FSRs().get();
  auto each = [&](auto&& f) {
    if (fsrs)
      for (const auto& fsr : *fsrs) f(*fsr);
  };
  // The truck's outline at this zoom, the same for every technician of the pass.
  const gfx::Region van = VanRegion(ZoomSizeFactor());
  // Selected technicians are left out here because the loop below draws them whether or not the
  // overlay is on.
  if (grbOval(3).selected()) each([&](FSR& f) {
      if (!IsSelectedFSR(f)) DrawTechnician(f, false, van, out);
    });
  for (const auto& f : selected_) DrawTechnician(*f, true, van, out);
  // Selected technicians are not left out of the track overlays. Their tracks are recorded thin
  // here and again with wider lines and frames further down, which covers the first drawing.
  if (grbOval(5).selected()) each([&](FSR& f) {
      DrawTrackLines(*f.GPSTracks(), kGPSClass, false, out);
      DrawTrackPoints(*f.GPSTracks(), kGPSClass, false, out);
    });
  if (grbOval(6).selected()) each([&](FSR& f) {
      DrawTrackLines(*f.GISTracks(), kGISClass, false, out);
      DrawTrackPoints(*f.GISTracks(), kGISClass, false, out);
    });
  for (const auto& f : selected_) {
    DrawTrackLines(*f->GPSTracks(), kGPSClass, true, out);
    DrawTrackPoints(*f->GPSTracks(), kGPSClass, true, out);
  }
  // GIS tracks come after GPS tracks and so lie above them; GetEntityOrRoute tests them in the
  // reverse order. Keep the two in step when changing the layers.
  for (const auto& f : selected_) {
    DrawTrackLines(*f->GISTracks(), kGISClass, true, out);
    DrawTrackPoints(*f->GISTracks(), kGISClass, true, out);
  }
  if (grbOval(4).selected()) each([&](FSR& f) {
      if (!IsSelectedFSR(f)) DrawRoute(f, false, out);
    });
  for (const auto& f : selected_) DrawRoute(*f, true, out);
  if (grbOval(2).selected() && mapper_->Pool()) DrawRouteJobs(*mapper_->Pool(), false, out);
  if (grbOval(1).selected()) each([&](FSR& f) {
      if (!IsSelectedFSR(f)) DrawRouteJobs(f, false, out);
    });
  for (const auto& f : selected_) DrawRouteJobs(*f, true, out);
}

void MapCtl::DrawTechnician(FSR& fsr, bool selected, const gfx::Region& van, MapDrawList& out) {
  if (fsr.LastLatitude() == 0 || fsr.LastLongitude() == 0) return;
  float X = 0, Y = 0;
  projection_->LocTwips(fsr.LastLatitude(), fsr.LastLongitude(), X, Y);
  PaintTruck(out, van, fsr, mapper_->FSRs().get(), PixelsX(X), PixelsY(Y), selected);
}

// At factor 1 the outline spans 33 by 14 pixels, the size MarkerBoxWidth and MarkerBoxHeight give
// to the hit test, so a change of shape must be made in both places. Its box starts at (0, 0), as
// Centre requires.
gfx::Region MapCtl::VanRegion(double factor) {
  const auto van = Scaled({{8, 0}, {33, 0}, {33, 12}, {31, 13}, {30, 14}, {26, 14}, {25, 13}, {9, 13}, {8, 14},
                           {4, 14}, {3, 13}, {2, 13}, {0, 11}, {0, 8}},
                          factor);
  return gfx::Region::FromPolygon(van, gfx::WINDING);
}

// Goes through a draw list holding one marker, so a truck painted directly looks the same as one
// in a map pass.
void MapCtl::PaintTruck(gfx::DeviceContext& dc, FSR& fsr, const FSRList* list, double x, double y, double factor,
                        bool framed) {
  MapDrawList truck;
  PaintTruck(truck, VanRegion(factor), fsr, list, x, y, framed);
  truck.Draw(dc);
}

void MapCtl::PaintTruck(MapDrawList& out, const gfx::Region& van, FSR& fsr, const FSRList* list, double x, double y,
                        bool framed) {
  // A copy, because Centre moves the region in place and the same outline serves every technician
  // of the pass.
  gfx::Region region = van;
  const int32_t j = list ? fsr.GetRouteJeopardy(list->CurrentTime(), list->JeopardyThreshold(), list->ComplianceType())
                         : -1;
  const int w = framed ? 2 : 1;
  Centre(region, x, y);
  // Indexed by the jeopardy value: 0 green, 1 yellow, 2 red. Any other value, including the -1
  // used without a list, passes no fill brush and leaves just the frame.
  static const gfx::Brush kJeopardy[] = {gfx::Brush::Solid(gfx::RGB(0, 192, 0)),
                                         gfx::Brush::Solid(gfx::RGB(255, 255, 0)),
                                         gfx::Brush::Solid(gfx::RGB(255, 0, 0))};
  static const gfx::Brush kFrame = gfx::Brush::Solid(gfx::RGB(0, 0, 0));
  out.Marker(std::move(region), j >= 0 && j <= 2 ? &kJeopardy[j] : nullptr, kFrame, w);
}

void MapCtl::DrawTrackLines(const TimeTracks& track, int16_t displayClass, bool selected, MapDrawList& out) {
  // Leaving before SelectPen keeps the pen calls paired: an empty track neither selects nor
  // restores one.
  if (track.Count() == 0) return;
  out.SelectPen(gfx::Pen::Solid(colors_->GetDisplayColor(displayClass), selected ? 4 : 2));
  std::shared_ptr<TimeTrack> prev;
  for (const auto& p : track) {
    // A line needs a position at both ends. As prev is the direct predecessor, even one without a
    // position, a gap is not bridged: for A, B without position, C, no line is drawn at all.
    if (p->Latitude() != 0 && p->Longitude() != 0 && prev && prev->Latitude() != 0 && prev->Longitude() != 0) {
      out.Line({Round(PixelsX(projection_->LocXTwips(prev->Latitude(), prev->Longitude()))),
                Round(PixelsY(projection_->LocYTwips(prev->Latitude(), prev->Longitude())))},
               {Round(PixelsX(projection_->LocXTwips(p->Latitude(), p->Longitude()))),
                Round(PixelsY(projection_->LocYTwips(p->Latitude(), p->Longitude())))});
    }
    prev = p;
  }
  out.RestorePen();
}

void MapCtl::DrawTrackPoints(const TimeTracks& track, int16_t displayClass, bool selected, MapDrawList& out) {
  out.Touch();
  const gfx::Brush fill = gfx::Brush::Solid(colors_->GetDisplayColor(displayClass));
  const gfx::Brush frame = gfx::Brush::Solid(gfx::RGB(0, 0, 0));
  const int w = selected ? 2 : 1;
  // The outline is scaled once for the whole track, and each point builds its own region from it
  // because Marker takes the region over. HitTrackPoint tests a box of 24 by 24 pixels times the
  // same factor, so the two sizes belong together.
  const auto triangle = Scaled({{0, 23}, {12, 0}, {23, 23}}, ZoomSizeFactor());
  for (const auto& p : track) {
    if (p->Latitude() == 0 || p->Longitude() == 0) continue;
    gfx::Region region = gfx::Region::FromPolygon(triangle, gfx::WINDING);
    Centre(region, PixelsX(projection_->LocXTwips(p->Latitude(), p->Longitude())),
           PixelsY(projection_->LocYTwips(p->Latitude(), p->Longitude())));
    out.Marker(std::move(region), &fill, frame, w);
  }
}

// Joins the located jobs in route order and closes the loop: A, B, C give the lines A-B, B-C and
// C-A.
void MapCtl::DrawRoute(IRoute& route, bool selected, MapDrawList& out) {
  if (RouteHasNoJobs(route)) return;
  out.SelectPen(selected ? gfx::Pen::Solid(gfx::RGB(0, 0, 0), 2) : gfx::Pen::Styled(gfx::PS_DOT, gfx::RGB(0, 0, 0), 1));
  auto at = [&](IRouteEntity* e) {
    float X = 0, Y = 0;
    projection_->LocTwips(e->Latitude(), e->Longitude(), X, Y);
    return gfx::Point{Round(PixelsX(X)), Round(PixelsY(Y))};
  };
  // The route is walked without references: nothing changes it while a pass is recorded.
  const RouteEntityRef first = route.First();
  for (IRouteEntity* c = NextLocatedPeek(first.get(), false, true); c; c = NextLocatedPeek(c, false, false)) {
    // Checked in addition to HasLocation: an entity with a coordinate of 0 gets no line to it or
    // from it, and its neighbours are not joined across it.
    if (c->Latitude() == 0 || c->Longitude() == 0) continue;
    IRouteEntity* n = NextLocatedPeek(c, false, false);
    // After the last located job the search restarts at the head of the route. It finds at least c
    // itself, so n is not null below; a single located job yields a line from the point to itself.
    if (!n) n = NextLocatedPeek(first.get(), false, true);
    if (n->Latitude() == 0 || n->Longitude() == 0) continue;
    out.Line(at(c), at(n));
  }
  out.RestorePen();
}

void MapCtl::DrawRouteJobs(IRoute& route, bool selected, MapDrawList& out) {
  if (RouteHasNoJobs(route)) return;
  out.SelectPen(gfx::Pen::Solid(gfx::RGB(0, 0, 0), selected ? 2 : 1));
  // Radius in twips, the same formula as in HitRouteEntity. At factor 1 it is 100, so a centre at
  // 1500 twips runs from 1400 to 1600, which is pixels 93 to 107.
  const double r = Round(ZoomSizeFactor() * 100);
  const RouteEntityRef first = route.SortFirst();
  // Jobs are walked in sort order, not route order, so where circles overlap the later one in the
  // sort lies on top.
  for (IRouteEntity* c = NextLocatedPeek(first.get(), true, true); c; c = NextLocatedPeek(c, true, false)) {
    if (c->Latitude() == 0 || c->Longitude() == 0) continue;
    float x = 0, y = 0;
    projection_->LocTwips(c->Latitude(), c->Longitude(), x, y);
    const double X = x, Y = y;
    out.Ellipse(colors_->GetDisplayPattern(c->DisplayClass()),
                {Round(PixelsX(X - r)), Round(PixelsY(Y - r)), Round(PixelsX(X + r)), Round(PixelsY(Y + r))});
  }
  out.RestorePen();
}

// --- hit tests ---

RouteEntityRef MapCtl::HitRouteEntity(IRoute& route, float X, float Y) {
  if (RouteHasNoJobs(route)) return nullptr;
  // Half the side of a square around the drawn circle, so a position just outside the circle near
  // a corner still counts as a hit.
  const double h = Round(ZoomSizeFactor() * 100);
  for (RouteEntityRef e = route.First(); e; e = e->RouteNext()) {
    if (!e->HasLocation()) continue;
    if (Inside(X, Y, projection_->LocXTwips(e->Latitude(), e->Longitude()),
               projection_->LocYTwips(e->Latitude(), e->Longitude()), h, h)) {
      // A hit also changes the pointer over the map. A miss leaves it as it is, so resetting it is
      // up to the caller; the other hit tests work the same way.
      picMap.SetMousePointer(kHelpCursor);
      return e;
    }
  }
  return nullptr;
}

bool MapCtl::HitTechnician(FSR& fsr, float X, float Y) {
  if (fsr.LastLatitude() == 0 || fsr.LastLongitude() == 0) return false;
  // The whole box around the truck counts, not its outline. MarkerBoxWidth and MarkerBoxHeight are
  // full sizes in twips, hence the halves.
  if (!Inside(X, Y, projection_->LocXTwips(fsr.LastLatitude(), fsr.LastLongitude()),
              projection_->LocYTwips(fsr.LastLatitude(), fsr.LastLongitude()), MarkerBoxWidth() / 2.0,
              MarkerBoxHeight() / 2.0))
    return false;
  picMap.SetMousePointer(kHelpCursor);
  return true;
}

std::shared_ptr<TimeTrack> MapCtl::HitTrackPoint(const TimeTracks& track, float X, float Y) {
  // Where markers overlap, the first point in track order wins.
  for (const auto& p : track) {
    if (p->Latitude() == 0 || p->Longitude() == 0) continue;
    if (Inside(X, Y, projection_->LocXTwips(p->Latitude(), p->Longitude()),
               projection_->LocYTwips(p->Latitude(), p->Longitude()), MarkerIconWidth() / 2.0,
               MarkerIconHeight() / 2.0)) {
      picMap.SetMousePointer(kHelpCursor);
      return p;
    }
  }
  return nullptr;
}

MapCtl::Hit MapCtl::GetEntityOrRoute(float X, float Y) {
  Hit hit;
  if (!mapper_) return hit;
  // Selected technicians are tested whatever the overlay buttons say, since they are always drawn.
  // For each one his jobs come before his truck, because jobs lie in a higher layer.
  for (const auto& f : selected_) {
    if ((hit.entity = HitRouteEntity(*f, X, Y))) return hit;
    if (HitTechnician(*f, X, Y)) return {nullptr, f, nullptr};
  }
  // Tested before the check of the list, so pool jobs can be hit even when there is no technician
  // list.
  if (grbOval(2).selected() && mapper_->Pool())
    if ((hit.entity = HitRouteEntity(*mapper_->Pool(), X, Y))) return hit;
  const std::shared_ptr<FSRList>& fsrs = mapper_->FSRs();
  if (!fsrs) return hit;
  if (grbOval(1).selected())
    for (const auto& f : *fsrs)
      if ((hit.entity = HitRouteEntity(*f, X, Y))) return hit;
  // With the overlay on, the tracks of all listed technicians are searched; with it off, only
  // those of the selected ones, which are drawn regardless. The accessor passed as which chooses
  // between GPS and GIS tracks, and the point found is left in hit.track.
  auto tracks = [&](bool all, auto which) {
    if (all) {
      for (const auto& f : *fsrs)
        if ((hit.track = HitTrackPoint(*which(*f), X, Y))) return true;
    } else {
      for (const auto& f : selected_)
        if ((hit.track = HitTrackPoint(*which(*f), X, Y))) return true;
    }
    return false;
  };
  if (tracks(grbOval(6).selected(), [](FSR& f) { return f.GISTracks(); })) return hit;
  if (tracks(grbOval(5).selected(), [](FSR& f) { return f.GPSTracks(); })) return hit;
  // Trucks are the bottom layer, so they are tried last, after jobs and track points.
  if (grbOval(3).selected())
    for (const auto& f : *fsrs)
      if (HitTechnician(*f, X, Y)) return {nullptr, f, nullptr};
  return hit;
}

void MapCtl::SetTip(const Hit& hit) {
  // Stays empty when nothing was hit and is still passed on below, so the text of an earlier hit
  // does not remain.
  std::string text;
  if (hit.fsr) {
    text = hit.fsr->LongDesc();
  } else if (hit.entity) {
    text = hit.entity->LongDesc();
  } else if (hit.track) {
    // Stands in when the control has no translator, so the phrase can be asked for in the same way
    // in both cases.
    const Translate none;
    const Translate& xlat = xlat_ ? *xlat_ : none;
    text = xlat.Phrase(hit.track->TrackType() == 0 ? "Map-GPSTip" : "Map-GISTip", "", hit.track->Time(),
                       hit.track->LoginID());
  }
  toolTips_->SetToolTipText(picMap.hWnd(), text);
}

}  // namespace qor::stavelin
