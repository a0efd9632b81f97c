#include "Web/Stavelin/MapView/MapControl.h"

#include <cmath>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"

namespace qor::stavelin {

namespace {

constexpr double kDegree = 57.2958;
constexpr double kEarthMiles = 3958.75;

}  // namespace

MapControl::MapControl() {
  for (int i = 0; i <= 90; ++i) {
    const double r = i / kDegree;
    const double c = std::sin(r) * std::sin(r) + std::cos(r) * std::cos(r) * std::cos(1 / kDegree);
    longitudeTable_[i] = std::atan(std::sqrt(1 - c * c) / c);
  }
  MilesPerDegree = longitudeTable_[0] * kEarthMiles;
  KmPerDegree = MilesPerDegree * 1.609;
}

double MapControl::LongitudeScale(double& Latitude) const {
  const double whole = std::floor(Latitude);
  const int i = static_cast<int>(std::fabs(whole));
  if (i >= 180) return 0;
  double v = longitudeTable_[i];
  if (i < 90) {
    const double f = Latitude - whole;
    v += i > 0 ? f * (longitudeTable_[i - 1] - longitudeTable_[i]) : f * longitudeTable_[0];
  }
  return v / longitudeTable_[0] * 0.8;
}

void MapControl::Initialize(std::shared_ptr<FSR>& Pool, std::shared_ptr<FSRList>& FSRs) {
  pool_ = Pool;
  fsrs_ = FSRs;
  if (!pool_ && !fsrs_) {
    CentroidLat = CentroidLong = MinLat = MinLong = MaxLat = MaxLong = 0;
    return;
  }
  if (pool_ && fsrs_) {
    // The centre first, so the coordinates are measured from today's centre.
    Walk(false);
    Walk(true);
  }
}

void MapControl::CalcCentroid() { Walk(false); }

void MapControl::Project(IRouteEntity& e, double lat, double lon) const {
  const double y = (lat - CentroidLat) * MilesPerDegree;
  const double whole = std::floor(lat);
  const int i = static_cast<int>(std::fabs(whole));
  if (i > 180) {
    // The latitude is set before the longitude's scale is found to be out of range.
    e.SetCoordY(y);
    Raise(err::SubscriptOutOfRange);
  }
  double s = longitudeTable_[i];
  if (i >= 1 && i < 90) s += (lat - whole) * (longitudeTable_[i - 1] - longitudeTable_[i]);
  e.SetCoords((lon - CentroidLong) * kEarthMiles * s, y);
}

void MapControl::Extend(Extent& x, double lat, double lon) {
  if (lat != 0 && (x.minLat == 0 || lat < x.minLat)) x.minLat = lat;
  if (lon != 0 && (x.minLong == 0 || lon < x.minLong)) x.minLong = lon;
  if (lat != 0 && (x.maxLat == 0 || lat > x.maxLat)) x.maxLat = lat;
  if (lon != 0 && (x.maxLong == 0 || lon > x.maxLong)) x.maxLong = lon;
}

void MapControl::Walk(bool project) {
  // Projecting measures from the centroid held now and changes nothing else; otherwise the
  // walk computes the centroid and an extent of today's entities only, set once the whole
  // walk is done.
  Extent x{0, 0, 0, 0};
  double sumLat = 0, sumLong = 0;
  int n = 0;
  auto route = [&](IRoute& r, bool pool) {
    r.EachEntity([&](IRouteEntity& e) {
      const bool job = e.EntityID() == reWorkOrder;
      const double lat = e.Latitude(), lon = e.Longitude();
      if (project) {
        if (pool ? job : e.HasLocation()) Project(e, lat, lon);
        return;
      }
      // A job without a position (0) would pull the centre towards 0, 0.
      if (job && lat != 0 && lon != 0) {
        sumLat += lat;
        sumLong += lon;
        ++n;
      }
      Extend(x, lat, lon);
    });
  };
  if (pool_) route(*pool_, true);
  if (project) {
    if (fsrs_)
      for (const auto& fsr : *fsrs_) route(*fsr, false);
    return;
  }
  if (fsrs_) {
    for (const auto& fsr : *fsrs_) {
      const double lat = Val(fsr->Latitude()), lon = Val(fsr->Longitude());
      if (lat != 0 && lon != 0) {
        sumLat += lat;
        sumLong += lon;
        ++n;
      }
      Extend(x, lat, lon);
      Extend(x, fsr->LastLatitude(), fsr->LastLongitude());
      route(*fsr, false);
    }
  }
  MinLat = x.minLat;
  MinLong = x.minLong;
  MaxLat = x.maxLat;
  MaxLong = x.maxLong;
  if (n > 0) {
    CentroidLat = sumLat / n;
    CentroidLong = sumLong / n;
  }
}

}  // namespace qor::stavelin
