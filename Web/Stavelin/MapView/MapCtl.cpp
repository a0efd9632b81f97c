#include "Web/Stavelin/MapView/MapCtl.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/ControlConstants.h"
#include "Platform/Gfx/Brush.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Pen.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/ToolTip.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/Common/ConfigUtil.h"
#include "Web/Stavelin/MapView/MapControl.h"
#include "Web/Stavelin/MapView/MapOrtho.h"
#include "Web/Stavelin/Model/EntityColors.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/WorkOrders.h"

namespace qor::stavelin {

namespace {

constexpr int kBorderPixels = 2;  // the borders' width

const char* const kNavPhrases[8][2] = {
    {"Map-NavNorth", "Scroll North"},         {"Map-NavNorthEast", "Scroll North East"},
    {"Map-NavEast", "Scroll East"},           {"Map-NavNSouthEast", "Scroll South East"},
    {"Map-NavSouth", "Scroll South"},         {"Map-NavSouthWest", "Scroll South West"},
    {"Map-NavWest", "Scroll West"},           {"Map-NavNorthWest", "Scroll North West"},
};
const char* const kModePhrases[4][2] = {
    {"Map-GrabModeButton", "Grab Mode"},
    {"Map-ZoomModeButton", "Zoom Mode"},
    {"Map-RevertButton", "Revert to Previous Zoom"},
    {"Map-ZoomAllButton", "Zoom to All Jobs"},
};

// A pointer picture of 32 x 32 pixels: an open hand (grab), a closed one (dragging), a
// magnifier (zoom) or an hourglass (wait), black on a transparent ground.
gfx::Picture PointerPicture(int image) {
  const gfx::Color ground = gfx::RGB(255, 0, 255);
  gfx::Surface s(32, 32, ground);
  gfx::DeviceContext dc(s);
  dc.SelectPen(gfx::Pen::Solid(gfx::RGB(0, 0, 0), 2));
  dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(255, 255, 255)));
  switch (image) {
    case 1:
    case 2: {
      const int reach = image == 1 ? 6 : 2;
      dc.RoundRect({8, 12, 24, 28}, 6, 6);
      for (int f = 0; f < 4; ++f) dc.Rectangle({9 + f * 4, 12 - reach, 12 + f * 4, 14});
      break;
    }
    case 3:
      dc.Ellipse({4, 4, 20, 20});
      dc.MoveTo(18, 18);
      dc.LineTo(28, 28);
      break;
    default: {
      const gfx::Point glass[] = {{8, 4}, {24, 4}, {16, 16}, {24, 28}, {8, 28}, {16, 16}};
      dc.Polygon(glass);
      break;
    }
  }
  return gfx::Picture::FromSurface(s, ground);
}

}  // namespace

MapCtl::MapCtl(forms::Control& container, std::string name) : UserControl(container, std::move(name), "MapCtl") {
  SetBackColor(gfx::vbButtonFace);
  toolTips_ = std::make_unique<kit::ToolTip>();
  toolTips_->SetMaxTipWidth(400);
  toolTips_->AddTool(picMap.hWnd(), "");
  fraMap.SetCaption("");
  fraOvals.SetCaption("");
  // The two shapes draw the frames' borders; the frames themselves have none.
  fraMap.SetBorderStyle(forms::vbBSNone);
  fraOvals.SetBorderStyle(forms::vbBSNone);
  for (forms::Shape* border : {&shpMain, &shpButtons}) {
    border->SetBorderWidth(kBorderPixels);
    border->SetBorderColor(gfx::vbButtonShadow);
  }
  picMapContainer.SetBorderStyle(forms::vbBSNone);
  picMap.SetBorderStyle(forms::vbBSNone);
  picMap.SetBackColor(gfx::RGB(255, 255, 255));
  for (int i = 1; i <= 4; ++i) pointers_[i] = PointerPicture(i);
  for (int d = 0; d < 8; ++d) {
    NavButton& nav = Nav(d);
    nav.SetDirection(d);
    nav.Click.Connect([this, d] { NavClick(d); });
  }
  cmbPan.SetStyle(forms::vbComboDropdownList);
  cmbPan.Change.Connect([this] { PanChanged(); });
  cmbPan.Click.Connect([this] { PanChanged(); });
  timReload.SetEnabled(false);
  timReload.SetInterval(1000);
  timReload.Tick.Connect([this] { ReloadTick(); });
  lblScaleMiles.SetFont(gfx::Font("Arial", 8));
  lblScaleKms.SetFont(gfx::Font("Arial", 8));
  fraScale.SetCaption("Scale: ");
  fraPan.SetCaption("Pan Range: ");
  picMap.MouseDown.Connect([this](int button, int, float x, float y) { PointerDown(button, x, y); });
  picMap.MouseMove.Connect([this](int button, int, float x, float y) { PointerMove(button, x, y); });
  picMap.MouseUp.Connect([this](int button, int, float x, float y) { PointerUp(button, x, y); });
  picMap.DblClick.Connect([this] { PointerDoubleClick(); });
  CreateOverlayButtons();
  ArrangeButtons();
  colors_ = std::make_unique<EntityColors>();
  mapConfig_ = std::make_shared<QorWebTable>();
  mapConfig_->InitializeNew("MapConfig", "");
  mapConfig_->SetAutoCreate(true);
  projection_ = std::make_unique<MapOrtho>();
}

MapCtl::~MapCtl() = default;

NavButton& MapCtl::Nav(int direction) {
  NavButton* const navs[] = {&navNorth, &navNorthEast, &navEast, &navSouthEast,
                             &navSouth, &navSouthWest, &navWest, &navNorthWest};
  return *navs[direction];
}

// --- selection and members ---

void MapCtl::AddSelectedFSR(const std::shared_ptr<FSR>& fsr) {
  if (fsr && !IsSelectedFSR(*fsr)) selected_.push_back(fsr);
}

void MapCtl::RemoveSelectedFSR(const std::shared_ptr<FSR>& fsr) {
  if (!fsr) return;
  const std::string key = fsr->UniqueID() + "#";
  std::erase_if(selected_, [&](const std::shared_ptr<FSR>& f) { return f->UniqueID() + "#" == key; });
}

void MapCtl::ClearSelectedFSRs() { selected_.clear(); }

bool MapCtl::IsSelectedFSR(const FSR& fsr) const {
  // Asked for every technician of every layer of a pass: no key is made for no selection.
  if (selected_.empty()) return false;
  const std::string key = const_cast<FSR&>(fsr).UniqueID() + "#";
  return std::any_of(selected_.begin(), selected_.end(),
                     [&](const std::shared_ptr<FSR>& f) { return f->UniqueID() + "#" == key; });
}

int32_t MapCtl::TipDelay() const { return toolTips_->DelayTime(0); }

void MapCtl::SetTipDelay(int32_t ms) { toolTips_->SetDelayTime(0, static_cast<int16_t>(ms)); }

double MapCtl::ZoomSizeFactor() const {
  if (zoomLevel_ < 0) return 0.3;
  if (zoomLevel_ <= 3) return 0.4;
  if (zoomLevel_ <= 6) return 0.6;
  return 0.8;
}

bool MapCtl::RouteHasNoJobs(IRoute& route) {
  // Walked without references: asked for every route of every drawing pass.
  const RouteEntityRef first = route.First();
  for (IRouteEntity* e = first.get(); e; e = e->RouteNextPeek())
    if (e->EntityID() == reWorkOrder) return false;
  return true;
}

std::string MapCtl::Phrase(const std::string& code, const std::string& fallback) const {
  return xlat_ ? xlat_->Phrase(code, fallback) : fallback;
}

// --- lifecycle ---

void MapCtl::InitMap(std::shared_ptr<MapControl>& Mapper) {
  std::shared_ptr<Translate> keep = xlat_;
  InitMap(Mapper, false, nullptr, nullptr, keep);
}

void MapCtl::InitMap(std::shared_ptr<MapControl>& Mapper, bool Recenter, const std::shared_ptr<QorWebData>& ConfigData,
                     const std::shared_ptr<QorWebData>& MasterData, std::shared_ptr<Translate>& NewXlat) {
  if (NewXlat) {
    xlat_ = NewXlat;
  } else {
    // After a filter change no translations come: a translator of no phrases answers the
    // default texts.
    auto fresh = std::make_shared<Translate>();
    if (MasterData && MasterData->Exists("TranslationTable")) fresh->Initialize(*MasterData);
    xlat_ = fresh;
  }
  SetCaptions();
  if (ConfigData) LoadMapConfig(*ConfigData);
  mapper_ = Mapper;
  projection_->Initialize(mapper_);
  if (!mapper_) {
    SetControlsEnabled(false);
    Refresh();
    return;
  }
  if (Recenter) CenterMap();
  SetControlsEnabled(true);
  Refresh();
  if (Recenter) timReload.SetEnabled(true);
}

void MapCtl::InitMapZoomed(std::shared_ptr<MapControl>& Mapper, const std::shared_ptr<QorWebData>& ConfigData,
                           const std::shared_ptr<QorWebData>& MasterData, std::shared_ptr<Translate>& NewXlat,
                           const std::function<void()>& afterInit) {
  unseen_ = true;
  owed_ = false;
  // The passes left out are owed only while no clear came after them; one still owed is the
  // picture as it would have stood, so it is recorded now.
  const auto settle = [this] {
    unseen_ = false;
    const bool owed = std::exchange(owed_, false) && picMap.Clears() == owedClears_;
    if (owed) DrawMap();
  };
  {
    // Whatever leaves here, the passes after it are recorded.
    struct Reset {
      bool& unseen;
      ~Reset() { unseen = false; }
    } reset{unseen_};
    try {
      InitMap(Mapper, true, ConfigData, MasterData, NewXlat);
      if (afterInit) afterInit();
      ZoomComplete();
    } catch (const std::exception&) {  // the runtime's Error among them
      settle();
      throw;
    }
  }
  settle();
}

void MapCtl::CenterMap() {
  if (mapper_) {
    centerLat_ = mapper_->CentroidLat;
    centerLong_ = mapper_->CentroidLong;
  }
  panOffsetLat_ = panOffsetLong_ = 0;
  SetProjectionValues();
  DrawMap();
}

void MapCtl::Refresh() {
  picMap.SetAutoRedraw(true);
  picMap.SetPicture(mapPicture_);
  DrawMap();
  picMap.Repaint();
}

void MapCtl::ReloadMapImage() {
  if (!mapper_) return;
  try {
    panOffsetLat_ = panOffsetLong_ = 0;
    timReload.SetEnabled(false);
    timReload.SetEnabled(true);
    picMap.SetPicture(gfx::Picture());
    SetProjectionValues();
  } catch (const Error&) {
    // A view the projection cannot take yet (a picture of no size) is taken at the tick.
  }
}

void MapCtl::ReloadTick() {
  timReload.SetEnabled(false);
  if (grbOval(7).selected()) {
    const int pointer = picMap.MousePointer();
    const gfx::Picture icon = picMap.MouseIcon();
    picMap.SetMouseIcon(pointers_[4]);
    picMap.SetMousePointer(forms::vbCustom);
    struct Restore {
      MapCtl& map;
      int pointer;
      gfx::Picture icon;
      ~Restore() {
        map.picMap.SetMouseIcon(icon);
        map.picMap.SetMousePointer(pointer);
      }
    } restore{*this, pointer, icon};
    RequestMapImage();
  }
  Refresh();
}

void MapCtl::SetZoomLevel(int32_t level) {
  const int32_t lowest = projection_->TypeName() == "MapOrtho" ? 2 : 0;
  if (level == zoomLevel_) return;
  prevZoomLevel_ = zoomLevel_;
  zoomLevel_ = std::clamp(level, lowest, 12);
  picMap.SetPicture(gfx::Picture());
  ReloadMapImage();
}

// --- settings ---

void MapCtl::LoadMapConfig(QorWebData& doc) {
  mapConfig_ = doc.Exists("MapConfig") ? doc.Table("MapConfig") : doc.AddTable("MapConfig", "");
  mapConfig_->SetAutoCreate(true);
  ApplyMapConfig();
}

void MapCtl::ApplyMapConfig() {
  if (!mapConfig_) return;
  settingsBusy_ = noImageReload_ = true;
  if (mapConfig_->Count() == 0) mapConfig_->AddRow();
  const std::shared_ptr<QorWebRow> keep = mapConfig_->Row(1);
  QorWebRow* row = keep.get();
  ModeClick(static_cast<int>(std::stol(ConfigUtil::GetConfigValue(row, "CursorMode", "0", false))));
  SetOverlays([row](int i) { return ConfigUtil::GetConfigBool(row, "Overlay" + std::to_string(i), i <= 3 ? "0" : "-1"); });
  cmbPan.SetListIndex(static_cast<int>(std::stol(ConfigUtil::GetConfigValue(row, "PanLevel", "0", false))));
  settingsBusy_ = noImageReload_ = false;
}

void MapCtl::SaveMapConfig() {
  if (settingsBusy_ || !mapConfig_) return;
  settingsBusy_ = true;
  if (mapConfig_->Count() == 0) mapConfig_->AddRow();
  const std::shared_ptr<QorWebRow> keep = mapConfig_->Row(1);
  QorWebRow* row = keep.get();
  row->SetField("CursorMode", gbMode(0).selected() ? "0" : "1");
  ModeClick(static_cast<int>(std::stol(ConfigUtil::GetConfigValue(row, "CursorMode", "0", false))));
  for (int i = 1; i <= 7; ++i)
    row->SetField("Overlay" + std::to_string(i), ConfigUtil::BoolToConfigText(grbOval(i).selected()));
  row->SetField("PanLevel", std::to_string(cmbPan.ListIndex()));
  settingsBusy_ = false;
}

void MapCtl::SetCaptions() {
  settingsBusy_ = noImageReload_ = true;
  SetOverlays([this](int i) { return grbOval(i).selected(); });
  const int index = cmbPan.ListIndex();
  cmbPan.Clear();
  for (int i = 1; i <= 2; ++i) cmbPan.AddItem(Phrase("Map-Pan" + std::to_string(i), ""));
  cmbPan.SetListIndex(index);
  settingsBusy_ = noImageReload_ = false;
  for (int i = 0; i < 4; ++i) gbMode(i).SetToolTipText(Phrase(kModePhrases[i][0], kModePhrases[i][1]));
  for (int d = 0; d < 8; ++d) Nav(d).SetToolTipText(Phrase(kNavPhrases[d][0], kNavPhrases[d][1]));
  fraScale.SetCaption(Phrase("Map-ScaleFrame", "Scale:"));
  fraPan.SetCaption(Phrase("Map-PanFrame", "Pan Range:"));
}

void MapCtl::SetControlsEnabled(bool on) {
  picMap.SetEnabled(on);
  for (int i = 0; i < 4; ++i) gbMode(i).SetEnabled(on);
  for (int i = 1; i <= 7; ++i) grbOval(i).SetEnabled(on);
  for (int d = 0; d < 8; ++d) Nav(d).SetEnabled(on);
  cmbPan.SetEnabled(on);
}

// --- layout ---

void MapCtl::CreateOverlayButtons() {
  const char* const faces[] = {"", "Jobs", "Pool", "Techs", "Routes", "GPS", "GIS", "Map"};
  fraOvals.Move(0, 0, 1500, 6000);
  int y = 80;
  for (int i = 1; i <= 7; ++i) {
    auto b = std::make_unique<GraphicButton>(fraOvals, "grbOval");
    b->Move(fraOvals.Width() / 2 - 600, y, 1200, 300);
    b->SetFaceText(faces[i]);
    b->SetMode(1);
    b->Click.Connect([this, i] { OvalClick(i); });
    y += b->Height() + 80;
    ovals_[i] = std::move(b);
  }
}

void MapCtl::ArrangeButtons() {
  const char* const faces[] = {"Grab", "Zoom", "Back", "All"};
  const int w = fraOvals.Width();
  for (int i = 0; i < 4; ++i) {
    modes_[i] = std::make_unique<GraphicButton>(fraOvals, "gbMode");
    modes_[i]->SetFaceText(faces[i]);
    modes_[i]->Click.Connect([this, i] { ModeClick(i); });
  }
  const int bw = 600, bh = 300;
  const int top = grbOval(7).Top() + grbOval(7).Height() + 200;
  gbMode(0).Move(w / 4 - bw / 2, top, bw, bh);
  gbMode(1).Move(w / 4 - bw / 2 + w / 2, top, bw, bh);
  gbMode(0).SetMode(2);
  gbMode(1).SetMode(2);
  gbMode(0).Setselected(true);
  const int top2 = gbMode(0).Top() + gbMode(0).Height() + 80;
  gbMode(2).Move(w / 4 - bw / 2, top2, bw, bh);
  gbMode(3).Move(w / 4 - bw / 2 + w / 2, top2, bw, bh);
  fraScale.Move(60, gbMode(3).Top() + bh + 100, w - 120, 900);
  shScale.Move(120, 300, 1000, 60);
  lblScaleMiles.Move(120, 400, 1200, 220);
  lblScaleKms.Move(120, 620, 1200, 220);
  fraPan.Move(fraScale.Left(), fraScale.Top() + fraScale.Height() + 100, fraScale.Width(), 700);
  cmbPan.Move(80, 280, fraPan.Width() - 160, 315);
}

void MapCtl::Resized() {
  UserControl::Resized();
  // A step that cannot be taken (a control smaller than its button panel) is left out.
  auto step = [](auto&& f) {
    try {
      f();
    } catch (const Error&) {
    }
  };
  step([&] {
    timReload.SetEnabled(false);
    timReload.SetEnabled(true);
    picMap.SetPicture(gfx::Picture());
  });
  const float b = static_cast<float>(shpMain.BorderWidth() * forms::kTwipsPerPixel);
  step([&] { fraMap.Move(b, b, Width() - fraOvals.Width() - 4 * b, Height() - 2 * b - 80); });
  step([&] { ArrangeMapFrame(); });
  // The map's border runs half a border outside the frame; the panel's overlaps its right edge.
  step([&] {
    shpMain.Move(fraMap.Left() - b / 2, fraMap.Top() - b / 2, fraMap.Width() + b + b / 2,
                 fraMap.Height() + b + b / 2);
  });
  step([&] {
    const float left = shpMain.Left() + shpMain.Width() - b / 2;
    shpButtons.Move(left, shpMain.Top(), Width() - left - b / 2, shpMain.Height());
  });
  step([&] { fraOvals.Move(shpButtons.Left() + b, shpButtons.Top() + b, fraOvals.Width(), shpButtons.Height() - 2 * b); });
}

}  // namespace qor::stavelin
