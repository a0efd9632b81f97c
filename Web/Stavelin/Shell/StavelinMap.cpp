// Stavelin: the map's requests (its picture and its status texts) and the technician
// board's request for a technician's details.

#include <string>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Variant.h"
#include "Web/Stavelin/Common/SVParams.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/MapView/PictureFromArray.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Shell/Stavelin.h"

namespace qor::stavelin {

namespace {

// The bytes of a byte array; false for anything else (empty, another kind, other items).
bool ByteArray(const Variant& v, std::string& bytes) {
  if (!v.IsArray()) return false;
  const auto& items = v.AsArray().Items();
  bytes.clear();
  bytes.reserve(items.size());
  for (const Variant& item : items) {
    if (item.VarType() != vbByte) return false;
    bytes.push_back(static_cast<char>(CByte(item)));
  }
  return !bytes.empty();
}

}  // namespace

void Stavelin::ConnectMap() {
  mapCtl1_.MapImageRequest.Connect([this](double lat, double lng, double degW, double degH, int32_t pxW, int32_t pxH,
                                          int32_t projection, int32_t pan, gfx::Picture& map) {
    MapCtl1_RetrieveMap(lat, lng, degW, degH, pxW, pxH, projection, pan, map);
  });
  mapCtl1_.StatusText.Connect([this](const std::string& text) { MapCtl1_Status(text); });
  gantScheds1_.FSRInfoRequested.Connect(
      [this](std::shared_ptr<FSR>& fsr) { EndQuietlyOnError([&] { GantScheds1_FSRInfoRequested(fsr); }); });
  poolScheds1_.EntityInfoRequested.Connect(
      [this](RouteEntityRef& entity) { EndQuietlyOnError([&] { RequestWorkOrderInfo(entity); }); });
}

void Stavelin::MapCtl1_RetrieveMap(double CenterLat, double CenterLong, double DegWidth, double DegHeight,
                                   int32_t PixelWidth, int32_t PixelHeight, int32_t ProjectionType, int32_t PanRange,
                                   gfx::Picture& Map) {
  SVParams params;
  try {
    params.MapCenterLat = CenterLat;
    params.MapCenterLong = CenterLong;
    params.MapDegHeight = DegHeight;
    params.MapDegWidth = DegWidth;
    params.MapPixelHeight = PixelHeight;
    params.MapPixelWidth = PixelWidth;
    params.MapUseProjection = ProjectionType;
    params.MapPanRange = PanRange;
    requests_.Raise("RetrieveMap", params);
  } catch (const Error& e) {
    // The map keeps its picture and asks again at its next change.
    Status.Raise(e.Description());
    return;
  }
  std::string bytes;
  if (ByteArray(params.ResultBinary, bytes)) {
    std::string failure;
    gfx::Picture picture = PictureFromArray::Convert(bytes, &failure);
    if (failure.empty())
      Map = picture;
    else
      Status.Raise(failure);
  }
  Variant answer(params.ResultXML);
  CheckError(answer, "RetrieveMap");
}

void Stavelin::MapCtl1_Status(const std::string& Text) { Status.Raise(Text); }

void Stavelin::GantScheds1_FSRInfoRequested(std::shared_ptr<FSR>& Tech) { RClickMenus_FSRInfoRequested(Tech); }

}  // namespace qor::stavelin
