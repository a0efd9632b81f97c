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

// Every entity of a route, from its first along the route links.
template <class F>
void EachEntity(const IRoute& route, F&& f) {
  for (RouteEntityRef e = route.First(); e; e = e->RouteNext()) f(*e);
}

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
    ProjectEntities();
    CalcCentroid();
  }
}

void MapControl::ProjectEntities() {
  auto project = [this](IRouteEntity& e) {
    const double lat = e.Latitude(), lon = e.Longitude();
    e.SetCoordY((lat - CentroidLat) * MilesPerDegree);
    const double whole = std::floor(lat);
    const int i = static_cast<int>(std::fabs(whole));
    if (i > 180) Raise(err::SubscriptOutOfRange);
    double s = longitudeTable_[i];
    if (i >= 1 && i < 90) s += (lat - whole) * (longitudeTable_[i - 1] - longitudeTable_[i]);
    e.SetCoordX((lon - CentroidLong) * kEarthMiles * s);
  };
  EachEntity(*pool_, [&](IRouteEntity& e) {
    if (e.EntityID() == reWorkOrder) project(e);
  });
  for (const auto& fsr : *fsrs_)
    EachEntity(*fsr, [&](IRouteEntity& e) {
      if (e.HasLocation()) project(e);
    });
}

void MapControl::Extend(double lat, double lon) {
  if (lat != 0 && (MinLat == 0 || lat < MinLat)) MinLat = lat;
  if (lon != 0 && (MinLong == 0 || lon < MinLong)) MinLong = lon;
  if (lat != 0 && (MaxLat == 0 || lat > MaxLat)) MaxLat = lat;
  if (lon != 0 && (MaxLong == 0 || lon > MaxLong)) MaxLong = lon;
}

void MapControl::CalcCentroid() {
  double sumLat = 0, sumLong = 0;
  int n = 0;
  auto route = [&](const IRoute& r) {
    EachEntity(r, [&](IRouteEntity& e) {
      // A job without a position (0) would pull the centre towards 0, 0.
      if (e.EntityID() == reWorkOrder && e.Latitude() != 0 && e.Longitude() != 0) {
        sumLat += e.Latitude();
        sumLong += e.Longitude();
        ++n;
      }
      Extend(e.Latitude(), e.Longitude());
    });
  };
  if (pool_) route(*pool_);
  if (fsrs_) {
    for (const auto& fsr : *fsrs_) {
      const double lat = Val(fsr->Latitude()), lon = Val(fsr->Longitude());
      if (lat != 0 && lon != 0) {
        sumLat += lat;
        sumLong += lon;
        ++n;
      }
      Extend(lat, lon);
      Extend(fsr->LastLatitude(), fsr->LastLongitude());
      route(*fsr);
    }
  }
  if (n > 0) {
    CentroidLat = sumLat / n;
    CentroidLong = sumLong / n;
  }
}

}  // namespace qor::stavelin
