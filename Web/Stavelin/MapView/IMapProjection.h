#pragma once
// IMapProjection: the map's conversion between degrees and twips of the map picture (X to
// the right, Y downward, origin at the picture's top-left corner) for the view last given
// to SetValues; lengths both ways and the level at which an extent fits the picture.

#include <cstdint>
#include <memory>
#include <string>

namespace qor::stavelin {

class MapControl;

class IMapProjection {
 public:
  virtual ~IMapProjection() = default;
  // The class name the map control asks for ("MapOrtho").
  virtual std::string TypeName() const = 0;
  virtual void Initialize(const std::shared_ptr<MapControl>& Mapper) = 0;
  virtual void SetValues(int32_t Level, double CenterLat, double CenterLong, float Height, float Width) = 0;
  virtual double SizeDegLat(float Twips) const = 0;
  virtual double SizeDegLng(float Twips) const = 0;
  virtual float SizeTwips(double Degrees) const = 0;
  virtual int32_t ScaleToSize(double Lat1, double Lng1, double Lat2, double Lng2, int32_t Lowest,
                              int32_t Highest) = 0;
  virtual float LocYTwips(double Lat, double Lng) const = 0;
  virtual float LocXTwips(double Lat, double Lng) const = 0;
  // Both at once (LocXTwips, then LocYTwips), for a projection that shares their work.
  virtual void LocTwips(double Lat, double Lng, float& X, float& Y) const {
    X = LocXTwips(Lat, Lng);
    Y = LocYTwips(Lat, Lng);
  }
  virtual float LngDegs(float X, float Y) const = 0;
  virtual float LatDegs(float X, float Y) const = 0;
};

}  // namespace qor::stavelin
