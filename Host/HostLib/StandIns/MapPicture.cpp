#include "Host/HostLib/StandIns/MapPicture.h"

#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Pen.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/TextFile.h"

namespace qor::host {

std::string MapPicture::Draw(const MapRequest& r) {
  if (r.PixelWidth < 1 || r.PixelHeight < 1 || r.PixelWidth > kMaxSide || r.PixelHeight > kMaxSide ||
      !(r.DegWidth > 0) || !(r.DegHeight > 0))
    Raise(err::InvalidPropertyValue, "MapPicture");
  gfx::Surface s(r.PixelWidth, r.PixelHeight, gfx::RGB(238, 234, 222));
  gfx::DeviceContext dc(s);
  const double west = r.CenterLong - r.DegWidth / 2, north = r.CenterLat + r.DegHeight / 2;
  auto x = [&](double lng) { return static_cast<int>(std::lround((lng - west) / r.DegWidth * r.PixelWidth)); };
  auto y = [&](double lat) { return static_cast<int>(std::lround((north - lat) / r.DegHeight * r.PixelHeight)); };
  // Streets every 0.01 degree, thinned out so that no more than about 80 lines cross a side.
  double step = 0.01;
  while (r.DegWidth / step > 80 || r.DegHeight / step > 80) step *= 2;
  dc.SelectPen(gfx::Pen::Solid(gfx::RGB(255, 255, 255), 2));
  for (double lng = std::ceil(west / step) * step; lng <= west + r.DegWidth; lng += step) {
    dc.MoveTo(x(lng), 0);
    dc.LineTo(x(lng), r.PixelHeight);
  }
  for (double lat = std::floor(north / step) * step; lat >= north - r.DegHeight; lat -= step) {
    dc.MoveTo(0, y(lat));
    dc.LineTo(r.PixelWidth, y(lat));
  }
  // Two avenues through the centre, a tenth of a degree of slope.
  dc.SelectPen(gfx::Pen::Solid(gfx::RGB(246, 200, 120), 4));
  dc.MoveTo(x(west), y(r.CenterLat - r.DegWidth / 20));
  dc.LineTo(x(west + r.DegWidth), y(r.CenterLat + r.DegWidth / 20));
  dc.MoveTo(x(r.CenterLong - r.DegHeight / 20), y(north));
  dc.LineTo(x(r.CenterLong + r.DegHeight / 20), y(north - r.DegHeight));
  const std::string file =
      (std::filesystem::temp_directory_path() / ("qorhost-map-" + std::to_string(::getpid()) + ".png")).string();
  s.WriteToPng(file);
  std::string bytes = TextFile::ReadAllBytes(file);
  std::error_code ec;
  std::filesystem::remove(file, ec);
  return bytes;
}

}  // namespace qor::host
