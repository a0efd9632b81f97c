#pragma once
// MapOrtho: an orthographic view of the globe centred on the view's centre. The picture's
// width spans 2^-level radians of arc (1.8 times that at level 10), and the vertical axis is
// stretched by (r + 1) and an aspect factor per level. Pi is 3.1415926 throughout, as the
// host's map server draws with it. Arithmetic failures (a zero-sized picture, a position
// off the globe's disc) are errors to the caller.

#include "Web/Stavelin/MapView/IMapProjection.h"

namespace qor::stavelin {

class MapOrtho : public IMapProjection {
 public:
  std::string TypeName() const override { return "MapOrtho"; }
  void Initialize(const std::shared_ptr<MapControl>& Mapper) override { mapper_ = Mapper; }
  void SetValues(int32_t Level, double CenterLat, double CenterLong, float Height, float Width) override;
  double SizeDegLat(float Twips) const override;
  double SizeDegLng(float Twips) const override;
  float SizeTwips(double Degrees) const override;
  int32_t ScaleToSize(double Lat1, double Lng1, double Lat2, double Lng2, int32_t Lowest, int32_t Highest) override;
  float LocYTwips(double Lat, double Lng) const override;
  float LocXTwips(double Lat, double Lng) const override;
  // The same values, the latitude's and the longitude's sine and cosine worked out once.
  void LocTwips(double Lat, double Lng, float& X, float& Y) const override;
  float LngDegs(float X, float Y) const override;
  float LatDegs(float X, float Y) const override;

  // The radians the picture's width spans at a level.
  static double Span(int32_t Level);

 private:
  struct Geo {
    float lat, lng;
  };
  void SetCentre(double lat, double lng);
  double Aspect() const;
  // Degrees at a picture position; with the aspect factor (the drawn points' inverse) or
  // without it (the length conversions).
  Geo Inverse(float x, float y, bool aspect) const;
  double Xu(double lat, double lng) const;
  double Yu(double lat, double lng) const;

  std::shared_ptr<MapControl> mapper_;
  int32_t level_ = 0;
  double centerLat_ = 0, centerLong_ = 0;
  double lambda0_ = 0;
  // The centre latitude's cosine and sine, taken when the centre is set: every position asks.
  double cosPhi0_ = 1, sinPhi0_ = 0;
  float height_ = 0, width_ = 0;
};

}  // namespace qor::stavelin
