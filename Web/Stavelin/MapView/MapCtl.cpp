#include "Web/Stavelin/MapView/MapCtl.h"

#include <algorithm>
#include <cmath>

#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/PaintContext.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Conversions.h"
#include "Web/Stavelin/MapView/MapControl.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"

namespace qor::stavelin {

namespace {

const gfx::Color kLand = gfx::RGB(236, 240, 228);
const gfx::Color kJob = gfx::RGB(0, 96, 192);
const gfx::Color kPoolJob = gfx::RGB(220, 120, 0);
const gfx::Color kTech = gfx::RGB(0, 128, 0);
const gfx::Color kSelected = gfx::RGB(255, 0, 0);

}  // namespace

MapCtl::MapCtl(forms::Control& container, std::string name) : UserControl(container, std::move(name), "MapCtl") {
  SetBackColor(gfx::vbButtonFace);
}

void MapCtl::InitMap(std::shared_ptr<MapControl>& Mapper) {
  std::shared_ptr<Translate> keep = xlat_;
  InitMap(Mapper, false, nullptr, nullptr, keep);
}

void MapCtl::InitMap(std::shared_ptr<MapControl>& Mapper, bool Recenter, const std::shared_ptr<QorWebData>& ConfigData,
                     const std::shared_ptr<QorWebData>& MasterData, std::shared_ptr<Translate>& NewXlat) {
  mapper_ = Mapper;
  if (ConfigData) configData_ = ConfigData;
  if (MasterData) masterData_ = MasterData;
  xlat_ = NewXlat;
  if (Recenter && mapper_) {
    centerLat_ = mapper_->CentroidLat;
    centerLong_ = mapper_->CentroidLong;
  }
  Invalidate();
}

void MapCtl::ClearSelectedFSRs() {
  selected_.clear();
  Invalidate();
}

void MapCtl::AddSelectedFSR(const std::shared_ptr<FSR>& fsr) {
  if (fsr && std::find(selected_.begin(), selected_.end(), fsr) == selected_.end()) selected_.push_back(fsr);
  Invalidate();
}

void MapCtl::CenterOnFSR(const std::shared_ptr<FSR>& fsr) {
  if (!fsr) return;
  double lat = fsr->LastLatitude(), lon = fsr->LastLongitude();
  if (lat == 0 || lon == 0) {
    lat = Val(fsr->Latitude());
    lon = Val(fsr->Longitude());
  }
  if (lat == 0 || lon == 0) return;
  centerLat_ = lat;
  centerLong_ = lon;
  Invalidate();
}

void MapCtl::Draw(const forms::PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  forms::flat::Fill(dc, {0, 0, w, h}, gfx::TranslateColor(BackColor()));
  if (!mapper_) return;
  const MapControl& m = *mapper_;
  forms::flat::Fill(dc, {4, 4, w - 4, h - 4}, kLand);
  forms::flat::Frame(dc, {4, 4, w - 4, h - 4}, forms::flat::kFrame);
  if (m.MaxLat == 0 || m.MaxLong == 0) return;
  // The extent fills the view around its centre, the same scale both ways (a degree of
  // longitude shortened by the latitude), larger with each zoom level.
  double midLat = centerLat_ != 0 ? centerLat_ : (m.MinLat + m.MaxLat) / 2;
  double midLong = centerLong_ != 0 ? centerLong_ : (m.MinLong + m.MaxLong) / 2;
  const double lonScale = std::max(0.05, std::cos(midLat * 3.14159265358979 / 180));
  const double spanLat = std::max(1e-4, m.MaxLat - m.MinLat), spanLong = std::max(1e-4, (m.MaxLong - m.MinLong) * lonScale);
  double pxPerDegree = std::min((w - 24) / spanLong, (h - 24) / spanLat) * std::pow(1.5, std::max(0, zoomLevel_));
  auto point = [&](double lat, double lon, gfx::Color color, int r) {
    if (lat == 0 || lon == 0) return;
    const int x = w / 2 + static_cast<int>((lon - midLong) * lonScale * pxPerDegree);
    const int y = h / 2 - static_cast<int>((lat - midLat) * pxPerDegree);
    if (x < 4 || y < 4 || x >= w - 4 || y >= h - 4) return;
    forms::flat::Fill(dc, {x - r, y - r, x + r + 1, y + r + 1}, color);
  };
  if (m.Pool())
    for (RouteEntityRef e = m.Pool()->First(); e; e = e->RouteNext())
      if (e->EntityID() == reWorkOrder) point(e->Latitude(), e->Longitude(), kPoolJob, 2);
  if (m.FSRs()) {
    for (const auto& fsr : *m.FSRs()) {
      for (RouteEntityRef e = fsr->First(); e; e = e->RouteNext())
        if (e->EntityID() == reWorkOrder) point(e->Latitude(), e->Longitude(), kJob, 2);
      const bool selected = std::find(selected_.begin(), selected_.end(), fsr) != selected_.end();
      point(Val(fsr->Latitude()), Val(fsr->Longitude()), selected ? kSelected : kTech, selected ? 5 : 3);
    }
  }
}

}  // namespace qor::stavelin
