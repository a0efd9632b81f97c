#pragma once
// ShowRoute: one technician's route as a small diagram in a picture box, without a map:
// straight lines between the located entities in time order, closing back to the first, a
// circle for each, the truck at the technician's last position coloured by the route's
// jeopardy, and one highlighted entity (the job being placed) put into the line at a minute
// and drawn with a thicker outline. Latitude and longitude are scaled alike to fit.

#include <cstdint>
#include <memory>

#include "Platform/Runtime/Event.h"
#include "Web/Stavelin/Model/IRouteEntity.h"

namespace qor::forms {
class PictureBox;
}  // namespace qor::forms

namespace qor::stavelin {

class FSRList;
class IRoute;

class ShowRoute {
 public:
  // Keeps the list, route, picture and highlight; a minute or size of 0 keeps the previous
  // one; then scales to fit (clearing the picture) and draws.
  void Initialize(const std::shared_ptr<FSRList>& FSRs, const std::shared_ptr<IRoute>& Route, forms::PictureBox* Pic,
                  const RouteEntityRef& Highlight, int16_t InsertMinute, int16_t Size);
  int16_t SizePercent() const { return sizePercent_; }
  void SetSizePercent(int16_t v) { sizePercent_ = v; }
  const RouteEntityRef& HighlightRe() const { return highlight_; }
  void SetHighlightRe(const RouteEntityRef& e) { highlight_ = e; }
  // Draws again with the scale last computed.
  void Refresh() { Draw(); }

 private:
  void ComputeScale();
  double LongitudeX(double longitude) const;
  double LatitudeY(double latitude) const;
  double MarkerSize() const;
  void Draw();
  void Widen(double latitude, double longitude);
  static RouteEntityRef NextLocated(const RouteEntityRef& e, bool includeItself);

  std::shared_ptr<IRoute> route_;
  RouteEntityRef highlight_;
  float scaleX_ = 0, scaleY_ = 0, offsetX_ = 0, offsetY_ = 0, latOrigin_ = 0, lonOrigin_ = 0;
  int16_t sizePercent_ = 3;
  int16_t insertMinute_ = 0;
  std::shared_ptr<FSRList> fsrs_;
  double maxLat_ = -999, minLat_ = 999, maxLon_ = -999, minLon_ = 999;
  forms::PictureBox* pic_ = nullptr;
  Connection paint_;
};

}  // namespace qor::stavelin
