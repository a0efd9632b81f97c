// MapCtl: the picture's placement in its container, the scale bar, the map image request,
// navigation, zoom and the mode, overlay and pan buttons.

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <utility>

#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Variant.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/MapView/IMapProjection.h"
#include "Web/Stavelin/MapView/MapControl.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {

// "####": the digits of the whole number, nothing for 0.
std::string Digits(double v) {
  // Rounds to the nearest whole number, with halves going to the even one by default: 1234.6 gives
  // "1235", 2.5 gives "2" and 0.4 gives an empty text.
  const double n = std::nearbyint(v);
  return n == 0 ? std::string() : std::to_string(static_cast<long long>(n));
}

// Clears a busy flag on every way out.
struct ClearOnExit {
  // The flag is set to false whatever it was before, so the object may be made only after the busy
  // test has passed. Made earlier, it would clear the flag of the call still running.
  bool& flag;
  ~ClearOnExit() { flag = false; }
};

int Pixels(double twips) { return static_cast<int>(std::nearbyint(twips / 15)); }

// The smallest and largest latitude and longitude of located points, each extreme taken
// from the first point while it is still 0.
struct Bounds {
  double minLat = 0, minLng = 0, maxLat = 0, maxLng = 0;
  int n = 0;
  // Callers leave out points with a 0 coordinate, because 0 marks an extreme not yet taken. The
  // count n tells them whether there was a point at all.
  void Add(double lat, double lng) {
    if (minLat == 0 || lat < minLat) minLat = lat;
    if (minLng == 0 || lng < minLng) minLng = lng;
    if (maxLat == 0 || lat > maxLat) maxLat = lat;
    if (maxLng == 0 || lng > maxLng) maxLng = lng;
    ++n;
  }
};

}  // namespace

// Places the container, the picture in it and the eight buttons around it. Each move runs in its
// own step, which swallows an Error so that the others are still made. The container comes first
// because FitMapPicture reads its size.
void MapCtl::ArrangeMapFrame() {
  auto step = [](auto&& f) {
    try {
      f();
    } catch (const Error&) {
    }
  };
  // A smaller frame is laid out as if it had this size, which keeps the container from shrinking
  // away. With all buttons 400 wide the least width is 1360, leaving 1360 - 800 - 160 = 400 for
  // the container.
  const double minW = navNorth.Width() + 2 * navNorthEast.Width() + 160;
  const double minH = navEast.Height() + 2 * navNorthEast.Height() + 160;
  const int W = static_cast<int>(std::max(fraMap.Width(), minW)), H = static_cast<int>(std::max(fraMap.Height(), minH));
  step([&] {
    picMapContainer.Move(navWest.Width() + 80, navNorth.Height() + 80, W - navEast.Width() - navWest.Width() - 160,
                         H - navNorth.Height() - navSouth.Height() - 160);
  });
  step([&] { FitMapPicture(); });
  // The offsets count for one fit only; the next one starts from the centred place, even if this
  // one failed.
  panOffsetLong_ = panOffsetLat_ = 0;
  auto place = [&](NavButton& b, int left, int top) { step([&] { b.Move(left, top, b.Width(), b.Height()); }); };
  // The places are worked out from navNorth's size for all eight buttons, while each button keeps
  // its own size.
  const int w = static_cast<int>(navNorth.Width()), h = static_cast<int>(navNorth.Height());
  place(navNorthWest, 80, 80);
  place(navNorth, W / 2 - w / 2, 80);
  place(navNorthEast, W - w - 80, 80);
  place(navWest, 80, H / 2 - h / 2);
  place(navEast, W - w - 80, H / 2 - h / 2);
  place(navSouthWest, 80, H - h - 80);
  place(navSouth, W / 2 - w / 2, H - h - 80);
  place(navSouthEast, W - w - 80, H - h - 80);
}

// Sizes the picture to a multiple of the container, or to its image if that is larger either way,
// then places it by the pan offsets and brings it back where it would uncover the container. An
// offset that was cut is written back in degrees, so it matches what is shown.
void MapCtl::FitMapPicture() {
  // With nothing selected ListIndex is -1, which is taken as 0: a picture as large as the
  // container.
  const int n = std::max(0, cmbPan.ListIndex());
  const double cw = picMapContainer.Width(), ch = picMapContainer.Height();
  double pw = (n + 1) * cw, ph = (n + 1) * ch;
  const gfx::Picture& image = picMap.Picture();
  if (image.WidthTwips() > pw || image.HeightTwips() > ph) {
    pw = image.WidthTwips();
    ph = image.HeightTwips();
  }
  // The offsets move the picture from its centred place, within what the view holds.
  projection_->SetValues(zoomLevel_, centerLat_, centerLong_, static_cast<float>(ph), static_cast<float>(pw));
  // SizeTwips and the SizeDeg calls below depend on the values just set. For a container of 4000
  // and a picture of 12000 the centred left is -4000; an offset of 5000 twips would give 1000, so
  // left becomes 0 and the offset the degrees of 4000 twips.
  double top = -(ph - ch) / 2 + projection_->SizeTwips(panOffsetLat_);
  double left = -(pw - cw) / 2 + projection_->SizeTwips(panOffsetLong_);
  if (static_cast<float>(pw + left) < cw) {
    left = cw - pw;
    panOffsetLong_ = projection_->SizeDegLng(static_cast<float>(left + (pw - cw) / 2));
  }
  if (static_cast<float>(ph + top) < ch) {
    top = ch - ph;
    panOffsetLat_ = projection_->SizeDegLat(static_cast<float>(top + (ph - ch) / 2));
  }
  // This test has to follow the one for the far edge. A picture narrower than the container gets a
  // positive left there, which is set to 0 here.
  if (left > 0) {
    left = 0;
    panOffsetLong_ = projection_->SizeDegLng(static_cast<float>((pw - cw) / 2));
  }
  if (top > 0) {
    top = 0;
    panOffsetLat_ = projection_->SizeDegLat(static_cast<float>((ph - ch) / 2));
  }
  picMap.Move(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), static_cast<int>(pw),
              static_cast<int>(ph));
  // Set again after the move, because picMap now has whole-number sizes and the projection must
  // match them.
  SetProjectionValues();
  UpdateScaleLabels();
}

// The projection works in the picture's own coordinates, so it needs this after a change of the
// picture's size, the zoom level or the centre. Otherwise positions and markers no longer fit the
// image.
void MapCtl::SetProjectionValues() {
  projection_->SetValues(zoomLevel_, centerLat_, centerLong_, static_cast<float>(picMap.Height()),
                         static_cast<float>(picMap.Width()));
}

void MapCtl::UpdateScaleLabels() {
  if (!mapper_ || !xlat_) return;
  // The degrees of longitude under the scale bar give its length. Below one mile or kilometre the
  // smaller unit is used: 0.25 miles reads "1320 ft", while 1.4 miles reads "1 mi".
  const double d = projection_->SizeDegLng(static_cast<float>(shScale.Width()));
  const double miles = mapper_->MilesPerDegree * d;
  lblScaleMiles.SetCaption(miles < 1 ? xlat_->Phrase("Map-Feet", "%0% ft", Digits(miles * 5280))
                                     : xlat_->Phrase("Map-Miles", "%0% mi", Digits(miles)));
  const double km = mapper_->KmPerDegree * d;
  lblScaleKms.SetCaption(km < 1 ? xlat_->Phrase("Map-Meters", "%0% m", Digits(km * 1000))
                                : xlat_->Phrase("Map-Kilometers", "%0% km", Digits(km)));
}

// Turns the container's middle into picture coordinates by taking off the picture's place. With a
// container 4000 wide and Left at -4000 that is 6000, the middle of a 12000 picture. After a drag
// this differs from centerLat_.
double MapCtl::VisibleCenterLat() {
  return projection_->LatDegs(static_cast<float>(picMapContainer.Width() / 2.0 - picMap.Left()),
                              static_cast<float>(picMapContainer.Height() / 2.0 - picMap.Top()));
}

double MapCtl::VisibleCenterLong() {
  return projection_->LngDegs(static_cast<float>(picMapContainer.Width() / 2.0 - picMap.Left()),
                              static_cast<float>(picMapContainer.Height() / 2.0 - picMap.Top()));
}

// Asks for an image through the MapImageRequest event and shows what the handler leaves in
// picture. A hidden map asks for nothing, and a request made while one is running is dropped.
void MapCtl::RequestMapImage() {
  if (!Visible()) return;
  if (requestBusy_) return;
  requestBusy_ = true;
  // Cleared on every way out, so one failed request cannot stop the map from asking again.
  const ClearOnExit busy{requestBusy_};
  const bool ortho = projection_->TypeName() == "MapOrtho";
  const float W = static_cast<float>(picMap.Width()), H = static_cast<float>(picMap.Height());
  double degWidth = 0, degHeight = 0;
  if (ortho) {
    // The longitude span is measured along the middle row, the latitude span along the right edge.
    // Either can raise an error if an edge lies off the globe.
    degWidth = std::fabs(projection_->LngDegs(W, H / 2) - projection_->LngDegs(0, H / 2));
    degHeight = std::fabs(projection_->LatDegs(W, H) - projection_->LatDegs(W, 0));
  } else {
    degWidth = projection_->SizeDegLng(W);
    degHeight = projection_->SizeDegLat(H);
  }
  // The handler works on a local picture; if it fails, the assignment to mapPicture_ is not
  // reached.
  gfx::Picture picture = mapPicture_;
  MapImageRequest.Raise(centerLat_, centerLong_, degWidth, degHeight, Pixels(W), Pixels(H), ortho ? zoomLevel_ : 1,
                        cmbPan.ListIndex(), picture);
  mapPicture_ = picture;
  picMap.SetPicture(mapPicture_);
}

void MapCtl::ZoomToExtent(double lat1, double lng1, double lat2, double lng2) {
  // Kept for ModeClick, whose case 2 goes back to this level.
  prevZoomLevel_ = zoomLevel_;
  SetZoomLevel(projection_->ScaleToSize(lat1, lng1, lat2, lng2, -20, 20));
  // The middle comes out the same for either order of the corners: 42 and 40 give 40 + 2 / 2 = 41.
  centerLat_ = std::min(lat1, lat2) + std::fabs(lat1 - lat2) / 2;
  centerLong_ = std::min(lng1, lng2) + std::fabs(lng1 - lng2) / 2;
  picMap.Move((picMapContainer.Width() - picMap.Width()) / 2, (picMapContainer.Height() - picMap.Height()) / 2,
              picMap.Width(), picMap.Height());
  ReloadMapImage();
}

void MapCtl::ZoomComplete() {
  if (!mapper_) Raise(err::ObjectVariableNotSet);
  ZoomToExtent(mapper_->MinLat, mapper_->MinLong, mapper_->MaxLat, mapper_->MaxLong);
}

// Zooms to the FSR's located jobs. If there are none, the map moves to its last position and the
// zoom level stays.
void MapCtl::CenterOnFSR(const std::shared_ptr<FSR>& fsr) {
  if (!fsr) return;
  Bounds b;
  if (!RouteHasNoJobs(*fsr))
    for (RouteEntityRef e = NextLocated(fsr->First(), false, true); e; e = NextLocated(e, false, false))
      if (e->Latitude() != 0 && e->Longitude() != 0) b.Add(e->Latitude(), e->Longitude());
  if (b.n == 0) {
    centerLat_ = fsr->LastLatitude();
    centerLong_ = fsr->LastLongitude();
    ReloadMapImage();
    return;
  }
  ZoomToExtent(b.minLat, b.minLng, b.maxLat, b.maxLng);
  centerLat_ = b.minLat + (b.maxLat - b.minLat) / 2;
  centerLong_ = b.minLng + (b.maxLng - b.minLng) / 2;
  ReloadMapImage();
}

void MapCtl::CenterOnRe(const RouteEntityRef& entity) {
  if (!entity) return;
  centerLat_ = entity->Latitude();
  centerLong_ = entity->Longitude();
  ReloadMapImage();
}

void MapCtl::CenterOnWOs(const WorkOrders& orders) {
  Bounds b;
  double sumLat = 0, sumLng = 0;
  for (const auto& wo : orders) {
    if (wo->Latitude() == 0 || wo->Longitude() == 0) continue;
    b.Add(wo->Latitude(), wo->Longitude());
    sumLat += wo->Latitude();
    sumLng += wo->Longitude();
  }
  if (b.n == 0) return;
  // The zoom comes from the bounds but the centre from the mean, which leans to where most orders
  // are: latitudes 40, 40 and 43 give 41, not 41.5. ZoomToExtent sets a centre of its own, so the
  // mean has to be stored after it.
  ZoomToExtent(b.minLat, b.minLng, b.maxLat, b.maxLng);
  centerLat_ = sumLat / b.n;
  centerLong_ = sumLng / b.n;
  ReloadMapImage();
}

// Moves the centre by the degrees that 500 twips cover, starting from what is visible, so an
// earlier drag is kept. The direction must be 0 to 7, as it is not checked; 3 gives -1 north and 1
// east, which is south-east.
void MapCtl::NavClick(int direction) {
  // North-south and east-west signs of each direction, clockwise from north.
  static const int kNorth[8] = {1, 1, 0, -1, -1, -1, 0, 1};
  static const int kEast[8] = {0, 1, 1, 1, 0, -1, -1, -1};
  const double ns = projection_->SizeDegLat(500), ew = projection_->SizeDegLng(500);
  const double lat = VisibleCenterLat(), lng = VisibleCenterLong();
  centerLat_ = lat + kNorth[direction] * ns;
  centerLong_ = lng + kEast[direction] * ew;
  ReloadMapImage();
}

void MapCtl::PanChanged() {
  // Set by OvalClick while overlay 7, the image, is off.
  if (noImageReload_) return;
  ReloadMapImage();
  Refresh();
}

void MapCtl::ModeClick(int index) {
  // Setting a button's selected state can bring a click back here; the flag ends that inner call.
  if (modeBusy_) return;
  modeBusy_ = true;
  const ClearOnExit done{modeBusy_};
  switch (index) {
    case 0:
      gbMode(0).Setselected(true);
      gbMode(1).Setselected(false);
      break;
    case 1:
      gbMode(0).Setselected(false);
      gbMode(1).Setselected(true);
      break;
    case 2:
      SetZoomLevel(prevZoomLevel_);
      break;
    case 3:
      ZoomComplete();
      break;
    default:
      break;
  }
  // Taken from the button after every click, so the two zoom commands, which leave the buttons
  // alone, keep the mode.
  grabMode_ = gbMode(0).selected();
  modeBusy_ = false;
  SaveMapConfig();
}

// Sets the seven overlays with at most one clearing of the picture. OvalClick sees
// holdPictureClear_ and only notes that a clear is due. A failing overlay ends the loop, and its
// error is passed on after the noted clear is made.
void MapCtl::SetOverlays(const std::function<bool(int)>& selected) {
  pictureClearDue_ = false;
  std::exception_ptr failure;
  {
    holdPictureClear_ = true;
    const ClearOnExit hold{holdPictureClear_};
    try {
      for (int i = 1; i <= 7; ++i) grbOval(i).Setselected(selected(i));
    } catch (const Error&) {
      failure = std::current_exception();  // the clears asked for before it are still made
    }
  }
  if (std::exchange(pictureClearDue_, false)) picMap.SetPicture(gfx::Picture());
  if (failure) std::rethrow_exception(failure);
}

void MapCtl::OvalClick(int index) {
  if (ovalBusy_) return;
  ovalBusy_ = true;
  const ClearOnExit done{ovalBusy_};
  if (!xlat_) xlat_ = std::make_shared<Translate>();
  GraphicButton& b = grbOval(index);
  b.SetToolTipText(
      xlat_->Phrase((b.selected() ? "Map-OverlayActive" : "Map-OverlayInactive") + std::to_string(index), ""));
  // Overlay 7 is the map image itself. Switching any overlay while it is off clears the picture,
  // but mapPicture_ is emptied at once even when the visible clear is held back.
  const bool image = grbOval(7).selected();
  if (!image) {
    if (holdPictureClear_) pictureClearDue_ = true;
    else picMap.SetPicture(gfx::Picture());
    mapPicture_ = gfx::Picture();
  }
  noImageReload_ = !image;
  if (!image && !settingsBusy_) Refresh();
  if (!noImageReload_) {
    // Off and on again starts the timer's interval anew, so clicks in quick succession do not each
    // load an image.
    timReload.SetEnabled(false);
    timReload.SetEnabled(true);
  }
  ovalBusy_ = false;
  SaveMapConfig();
}

}  // namespace qor::stavelin
