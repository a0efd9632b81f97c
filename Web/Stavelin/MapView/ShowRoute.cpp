#include "Web/Stavelin/MapView/ShowRoute.h"

#include <algorithm>
#include <cmath>

#include "Platform/Forms/PictureBox.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/Model/EntityColors.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/IRoute.h"

namespace qor::stavelin {

void ShowRoute::Initialize(const std::shared_ptr<FSRList>& FSRs, const std::shared_ptr<IRoute>& Route,
                           forms::PictureBox* Pic, const RouteEntityRef& Highlight, int16_t InsertMinute,
                           int16_t Size) {
  fsrs_ = FSRs;
  route_ = Route;
  highlight_ = Highlight;
  if (InsertMinute != 0) insertMinute_ = InsertMinute;
  if (Size != 0) sizePercent_ = Size;
  if (pic_ != Pic) {
    pic_ = Pic;
    paint_ = Pic ? Pic->Paint.Connect([this] { TryStep([&] { Draw(); }); }) : Connection();
  }
  ComputeScale();
  Draw();
}

RouteEntityRef ShowRoute::NextLocated(const RouteEntityRef& e, bool includeItself) {
  if (!e) return nullptr;
  if (includeItself && e->HasLocation()) return e;
  for (RouteEntityRef n = e->RouteNext(); n; n = n->RouteNext())
    if (n->HasLocation()) return n;
  return nullptr;
}

void ShowRoute::Widen(double latitude, double longitude) {
  if (latitude != 0) maxLat_ = std::max(maxLat_, latitude), minLat_ = std::min(minLat_, latitude);
  if (longitude != 0) maxLon_ = std::max(maxLon_, longitude), minLon_ = std::min(minLon_, longitude);
}

void ShowRoute::ComputeScale() {
  if (!pic_) Raise(err::ObjectVariableNotSet);
  maxLat_ = -999, minLat_ = 999, maxLon_ = -999, minLon_ = 999;
  if (route_)
    for (RouteEntityRef e = NextLocated(route_->First(), true); e; e = NextLocated(e, false))
      Widen(e->Latitude(), e->Longitude());
  if (highlight_) Widen(highlight_->Latitude(), highlight_->Longitude());
  if (auto* fsr = dynamic_cast<FSR*>(route_.get())) Widen(fsr->LastLatitude(), fsr->LastLongitude());
  const double width = pic_->ScaleWidth(), height = pic_->ScaleHeight();
  const double lonRange = maxLon_ - minLon_ == 0 ? 1 : maxLon_ - minLon_;
  const double latRange = maxLat_ - minLat_ == 0 ? 1 : maxLat_ - minLat_;
  scaleX_ = static_cast<float>(0.8 * width / lonRange);
  scaleY_ = static_cast<float>(0.8 * height / latRange);
  scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
  latOrigin_ = static_cast<float>(-maxLat_);
  lonOrigin_ = static_cast<float>(-minLon_);
  offsetX_ = offsetY_ = 0;
  offsetX_ = static_cast<float>((width - std::abs(LongitudeX(maxLon_) - LongitudeX(minLon_))) / 2);
  offsetY_ = static_cast<float>((height - std::abs(LatitudeY(maxLat_) - LatitudeY(minLat_))) / 2);
  pic_->SetBackColor(0xC0FFFF);
}

double ShowRoute::LongitudeX(double longitude) const { return (lonOrigin_ + longitude) * scaleX_ + offsetX_; }
double ShowRoute::LatitudeY(double latitude) const { return -(latOrigin_ + latitude) * scaleY_ + offsetY_; }

double ShowRoute::MarkerSize() const {
  return (sizePercent_ / 100.0 * pic_->ScaleWidth() + sizePercent_ / 100.0 * pic_->ScaleHeight()) / 2;
}

void ShowRoute::Draw() {
  if (!route_ || !pic_) return;
  forms::PictureBox& pic = *pic_;
  if (auto* fsr = dynamic_cast<FSR*>(route_.get()); fsr && fsr->LastLatitude() != 0 && fsr->LastLongitude() != 0) {
    const double factor = MarkerSize() / pic.ScaleX(6, gfx::vbPixels);
    MapCtl::PaintTruck(pic.hDC(), *fsr, fsrs_.get(), pic.DeviceX(LongitudeX(fsr->LastLongitude())),
                       pic.DeviceY(LatitudeY(fsr->LastLatitude())), factor, false);
  }
  pic.SetForeColor(0);
  pic.SetDrawWidth(1);
  auto x = [this](IRouteEntity& e) { return LongitudeX(e.Longitude()); };
  auto y = [this](IRouteEntity& e) { return LatitudeY(e.Latitude()); };
  auto line = [&](IRouteEntity& a, IRouteEntity& b) { pic.Line(x(a), y(a), x(b), y(b), gfx::Color(0)); };
  const RouteEntityRef first = NextLocated(route_->First(), true);
  // Without a highlight the chain simply closes back to its first entity.
  bool placed = !highlight_;
  for (RouteEntityRef cur = first; cur; cur = NextLocated(cur, false)) {
    const RouteEntityRef next = NextLocated(cur, false);
    const RouteEntityRef to = next ? next : first;
    if (!placed && (!next || (cur->StartMin() <= insertMinute_ && insertMinute_ <= next->StartMin()))) {
      line(*cur, *highlight_);
      line(*highlight_, *to);
      placed = true;
    } else {
      line(*cur, *to);
    }
  }
  const EntityColors colors;
  pic.SetFillStyle(gfx::vbFSSolid);
  for (RouteEntityRef e = first; e; e = NextLocated(e, false)) {
    pic.SetDrawWidth(1);
    pic.SetFillColor(colors.GetDisplayColor(e->DisplayClass()));
    pic.Circle(x(*e), y(*e), MarkerSize(), gfx::Color(0));
  }
  if (highlight_) {
    pic.SetDrawWidth(2);
    pic.SetFillColor(colors.GetDisplayColor(highlight_->DisplayClass()));
    pic.Circle(x(*highlight_), y(*highlight_), MarkerSize(), gfx::Color(0));
  }
}

}  // namespace qor::stavelin
