#pragma once
// MapPicture: the host stand-in's map server. It draws the picture a map asks for: a plain
// ground with streets (a line every 0.01 degree each way and two avenues across), the
// requested degrees spread over the requested pixels about the requested centre, as PNG.

#include <cstdint>
#include <string>

namespace qor::host {

struct MapRequest {
  double CenterLat = 0, CenterLong = 0;
  double DegWidth = 0, DegHeight = 0;
  int32_t PixelWidth = 0, PixelHeight = 0;
};

class MapPicture {
 public:
  static constexpr int32_t kMaxSide = 4096;

  // The PNG bytes; error 380 for a size outside 1..kMaxSide or no extent.
  static std::string Draw(const MapRequest& request);
};

}  // namespace qor::host
