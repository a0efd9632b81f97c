#pragma once
// MapControl: the map data of the dispatch board: the pool and the technicians it was given,
// their centroid (the mean position of the located jobs and of the technicians' home
// positions) and their extent (of today's entities, rebuilt by every CalcCentroid), and each
// entity's map coordinates in miles east (CoordX) and north (CoordY) of that centroid. A
// latitude or longitude of exactly 0 means no position.

#include <array>
#include <memory>

namespace qor::stavelin {

class FSR;
class FSRList;
class IRouteEntity;

class MapControl {
 public:
  MapControl();

  double CentroidLat = 0;
  double CentroidLong = 0;
  double MinLat = 0;
  double MinLong = 0;
  double MaxLat = 0;
  double MaxLong = 0;
  double MilesPerDegree = 0;
  double KmPerDegree = 0;

  // Relative length of a degree of longitude at Latitude (0.8 at the equator).
  double LongitudeScale(double& Latitude) const;
  const std::shared_ptr<FSR>& Pool() const { return pool_; }
  const std::shared_ptr<FSRList>& FSRs() const { return fsrs_; }
  // Keeps both; with both given, recomputes the centroid, then projects every entity from
  // it. With none for both the map data is emptied (centroid and extent 0).
  void Initialize(std::shared_ptr<FSR>& Pool, std::shared_ptr<FSRList>& FSRs);
  // Recomputes the centroid and the extent.
  void CalcCentroid();

 private:
  struct Extent {
    double minLat, minLong, maxLat, maxLong;
  };
  // Sets the entity's map coordinates from its position.
  void Project(IRouteEntity& e, double lat, double lon) const;
  static void Extend(Extent& x, double lat, double lon);
  // One walk over the pool and the routes: projects the entities (project), or sets the
  // centroid and the extent.
  void Walk(bool project);

  std::shared_ptr<FSR> pool_;
  std::shared_ptr<FSRList> fsrs_;
  // For latitude i degrees (0..90): the angle in radians between (i, 0) and (i, 1).
  std::array<double, 181> longitudeTable_{};
};

}  // namespace qor::stavelin
