#pragma once
// MapCtl: the map view of the dispatch board (MapCtl1). Technicians, their routes and jobs,
// the pool's jobs and the position tracks drawn over a background picture the host supplies
// on request (MapImageRequest, at most once per second of quiet), with navigation arrows,
// grab and zoom modes, seven overlay buttons, a pan range, a scale bar, tool tips and the
// board's right-click menus. Positions are twips of the map picture picMap (X right, Y
// down); a latitude or longitude of exactly 0 is no position.
//
// The implementation is split by concern: this file's source holds the lifecycle, settings
// and layout; MapCtlView.cpp the placement, the image request, navigation and zoom;
// MapCtlDraw.cpp the drawing, hit tests and tips; MapCtlPointer.cpp the pointer.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/Shape.h"
#include "Platform/Forms/Timer.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Gfx/Picture.h"
#include "Web/Stavelin/MapView/GraphicButton.h"
#include "Web/Stavelin/MapView/MapDrawList.h"
#include "Web/Stavelin/MapView/MapPictureBox.h"
#include "Web/Stavelin/MapView/NavButton.h"
#include "Web/Stavelin/Model/IRouteEntity.h"

namespace qor {
class QorWebData;
class QorWebTable;
}  // namespace qor

namespace qor::kit {
class ToolTip;
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

class EntityColors;
class FSR;
class FSRList;
class IMapProjection;
class IRoute;
class MapControl;
class TimeTrack;
class TimeTracks;
class WOFSRMenus;
class WorkOrders;
class Workorder;
using kit::Translate;

class MapCtl : public forms::UserControl {
 public:
  // The technician's truck centred on (x, y) device pixels, its outline times factor, filled
  // with the colour of his route's jeopardy as the list judges it (none without a list) and
  // framed black, 2 pixels wide when framed.
  static void PaintTruck(gfx::DeviceContext& dc, FSR& fsr, const FSRList* list, double x, double y, double factor,
                         bool framed);
  // The same recorded into a pass, with the truck's outline at the pass's zoom (VanRegion).
  static void PaintTruck(MapDrawList& out, const gfx::Region& van, FSR& fsr, const FSRList* list, double x, double y,
                         bool framed);
  // The truck's outline times factor, at the origin.
  static gfx::Region VanRegion(double factor);
  // What lies under a position of the map (GetEntityOrRoute): a route entity, a technician
  // or a track point; all empty for nothing.
  struct Hit {
    RouteEntityRef entity;
    std::shared_ptr<FSR> fsr;
    std::shared_ptr<TimeTrack> track;
    bool Empty() const { return !entity && !fsr && !track; }
  };

  MapCtl(forms::Control& container, std::string name);
  ~MapCtl() override;

  // --- the dispatch control's members ---
  // Enabled sets the control with its picture, buttons, arrows and pan list together.
  bool Enabled() const { return picMap.Enabled(); }
  void SetEnabled(bool on) override {
    UserControl::SetEnabled(on);
    SetControlsEnabled(on);
  }
  void AddSelectedFSR(const std::shared_ptr<FSR>& fsr);
  void RemoveSelectedFSR(const std::shared_ptr<FSR>& fsr);
  void ClearSelectedFSRs();
  bool IsSelectedFSR(const FSR& fsr) const;
  const std::vector<std::shared_ptr<FSR>>& SelectedFSRs() const { return selected_; }
  int32_t TipDelay() const;
  void SetTipDelay(int32_t ms);
  int32_t CurrentMinute() const { return currentMinute_; }
  void SetCurrentMinute(int32_t minute) { currentMinute_ = minute; }
  int16_t JeopardyThreshold() const { return jeopardyThreshold_; }
  void SetJeopardyThreshold(int16_t minutes) { jeopardyThreshold_ = minutes; }
  int32_t ComplianceType() const { return complianceType_; }
  void SetComplianceType(int32_t type) { complianceType_ = type; }
  void SetMenus(const std::shared_ptr<WOFSRMenus>& Menus) { menus_ = Menus; }
  const std::shared_ptr<WOFSRMenus>& Menus() const { return menus_; }
  int32_t ZoomLevel() const { return zoomLevel_; }
  // Clamped to 2..12 (0..12 for another projection); a new value clears the picture and
  // asks for a new one.
  void SetZoomLevel(int32_t level);
  int32_t PrevZoomLevel() const { return prevZoomLevel_; }
  // Zoom to everything the map data holds.
  void ZoomComplete();
  // Frames the technician's route, or centres on the technician when it has no located job.
  void CenterOnFSR(const std::shared_ptr<FSR>& fsr);
  // Centres on the entity at the same level.
  void CenterOnRe(const RouteEntityRef& entity);
  // Frames the located orders around their mean position; nothing when none is located.
  void CenterOnWOs(const WorkOrders& orders);
  // With nullptr as the only argument the view is empty and disabled.
  void InitMap(std::shared_ptr<MapControl>& Mapper);
  // Recenter (with data) centres on the centroid and asks for a picture a second later; a
  // null ConfigData keeps the settings; without a translator one is made from MasterData's
  // translations (or one answering the default texts).
  void InitMap(std::shared_ptr<MapControl>& Mapper, bool Recenter, const std::shared_ptr<QorWebData>& ConfigData,
               const std::shared_ptr<QorWebData>& MasterData, std::shared_ptr<Translate>& NewXlat);
  // The full reload's opening of the map: InitMap recentred with data, then afterInit, then
  // ZoomComplete. ZoomComplete ends by clearing the picture, so behind the Gantt view the
  // passes InitMap draws would wait and be dropped undrawn: they are not recorded. A pass that
  // no clear followed (ZoomComplete failed) is recorded then, before the failure goes on.
  void InitMapZoomed(std::shared_ptr<MapControl>& Mapper, const std::shared_ptr<QorWebData>& ConfigData,
                     const std::shared_ptr<QorWebData>& MasterData, std::shared_ptr<Translate>& NewXlat,
                     const std::function<void()>& afterInit);
  // Centres on the centroid and redraws, without asking for a picture.
  void CenterMap();
  // Redraws the overlays over the last picture.
  void Refresh();

  // MapImageRequest: centre latitude and longitude, width and height in degrees, width and
  // height in pixels, projection, pan range; the picture (the last one on entry) is
  // replaced by the handler when it has a new one.
  Event<double, double, double, double, int32_t, int32_t, int32_t, int32_t, gfx::Picture&> MapImageRequest;
  Event<const std::string&> StatusText;

  // --- state the view's parts share (read by tests too) ---
  const std::shared_ptr<MapControl>& Mapper() const { return mapper_; }
  double CenterLat() const { return centerLat_; }
  double CenterLong() const { return centerLong_; }
  double PanOffsetLat() const { return panOffsetLat_; }
  double PanOffsetLong() const { return panOffsetLong_; }
  bool GrabMode() const { return grabMode_; }
  bool RequestBusy() const { return requestBusy_; }
  const gfx::Picture& MapPicture() const { return mapPicture_; }
  IMapProjection& Projection() const { return *projection_; }
  QorWebTable* MapConfig() const { return mapConfig_.get(); }
  const std::shared_ptr<Translate>& Translator() const { return xlat_; }
  kit::ToolTip& ToolTips() const { return *toolTips_; }
  const std::shared_ptr<WorkOrders>& MenuOrders() const { return menuOrders_; }
  double ZoomSizeFactor() const;
  float MarkerBoxWidth() const { return static_cast<float>(33 * 15 * ZoomSizeFactor()); }
  float MarkerBoxHeight() const { return static_cast<float>(14 * 15 * ZoomSizeFactor()); }
  float MarkerIconWidth() const { return static_cast<float>(24 * 15 * ZoomSizeFactor()); }
  float MarkerIconHeight() const { return static_cast<float>(24 * 15 * ZoomSizeFactor()); }
  static bool RouteHasNoJobs(IRoute& route);
  // The object under a position and its tip text (SetTip sets the picture's tip).
  Hit GetEntityOrRoute(float X, float Y);
  void SetTip(const Hit& hit);
  // The texts of the scale labels.
  const std::string& ScaleMilesText() const { return lblScaleMiles.Caption(); }
  const std::string& ScaleKmsText() const { return lblScaleKms.Caption(); }
  double VisibleCenterLat();
  double VisibleCenterLong();
  // The view after a change of the visible area: offsets 0, picture cleared, the request
  // a second after the last change.
  void ReloadMapImage();
  void ZoomToExtent(double lat1, double lng1, double lat2, double lng2);
  void RequestMapImage();

  // --- child controls ---
  forms::Frame fraMap{*this, "fraMap"};
  forms::PictureBox picMapContainer{fraMap, "picMapContainer"};
  MapPictureBox picMap{picMapContainer, "picMap"};
  NavButton navNorth{fraMap, "navNorth"};
  NavButton navNorthEast{fraMap, "navNorthEast"};
  NavButton navEast{fraMap, "navEast"};
  NavButton navSouthEast{fraMap, "navSouthEast"};
  NavButton navSouth{fraMap, "navSouth"};
  NavButton navSouthWest{fraMap, "navSouthWest"};
  NavButton navWest{fraMap, "navWest"};
  NavButton navNorthWest{fraMap, "navNorthWest"};
  forms::Frame fraOvals{*this, "fraOvals"};
  forms::Frame fraScale{fraOvals, "fraScale"};
  forms::Shape shScale{fraScale, "shScale"};
  forms::Label lblScaleMiles{fraScale, "lblScaleMiles"};
  forms::Label lblScaleKms{fraScale, "lblScaleKms"};
  forms::Frame fraPan{fraOvals, "fraPan"};
  forms::ComboBox cmbPan{fraPan, "cmbPan"};
  // The borders around the map frame and around the button panel.
  forms::Shape shpMain{*this, "shpMain"};
  forms::Shape shpButtons{*this, "shpButtons"};
  forms::Timer timReload{*this, "timReload"};
  // Overlay i (1..7) and mode button i (0..3).
  GraphicButton& grbOval(int i) const { return *ovals_.at(i); }
  GraphicButton& gbMode(int i) const { return *modes_.at(i); }
  NavButton& Nav(int direction);

 private:
  // Settings, captions, enabling and layout.
  void LoadMapConfig(QorWebData& doc);
  void ApplyMapConfig();
  void SaveMapConfig();
  void SetCaptions();
  void SetControlsEnabled(bool on);
  void CreateOverlayButtons();
  void ArrangeButtons();
  void Resized() override;
  std::string Phrase(const std::string& code, const std::string& fallback) const;
  void ReloadTick();
  // Placement and scale.
  void ArrangeMapFrame();
  void FitMapPicture();
  void SetProjectionValues();
  void UpdateScaleLabels();
  // Navigation and buttons.
  void NavClick(int direction);
  void ModeClick(int index);
  void OvalClick(int index);
  // Sets the seven overlay buttons in turn while the settings are busy (no refresh draws on the
  // map between their clicks): the clicks that clear the picture clear it once, after the last.
  void SetOverlays(const std::function<bool(int)>& selected);
  void PanChanged();
  // Drawing: DrawMap fits the picture and records a pass (RecordMap) for picMap to draw.
  void DrawMap();
  void RecordMap(MapDrawList& out);
  void DrawTechnician(FSR& fsr, bool selected, const gfx::Region& van, MapDrawList& out);
  void DrawTrackLines(const TimeTracks& track, int16_t displayClass, bool selected, MapDrawList& out);
  void DrawTrackPoints(const TimeTracks& track, int16_t displayClass, bool selected, MapDrawList& out);
  void DrawRoute(IRoute& route, bool selected, MapDrawList& out);
  void DrawRouteJobs(IRoute& route, bool selected, MapDrawList& out);
  static RouteEntityRef NextLocated(RouteEntityRef entity, bool sortOrder, bool include);
  // The same without taking references (the drawing's walks).
  static IRouteEntity* NextLocatedPeek(IRouteEntity* entity, bool sortOrder, bool include);
  RouteEntityRef HitRouteEntity(IRoute& route, float X, float Y);
  bool HitTechnician(FSR& fsr, float X, float Y);
  std::shared_ptr<TimeTrack> HitTrackPoint(const TimeTracks& track, float X, float Y);
  // Pointer.
  void PointerDown(int button, float X, float Y);
  void PointerMove(int button, float X, float Y);
  void PointerMoveSteps(float X, float Y, std::string& step);
  void PointerUp(int button, float X, float Y);
  void PointerDoubleClick();
  void SetStartLatLong(float X, float Y);
  void SetEndLatLong(float X, float Y);
  void DrawZoomBox();
  void ZoomToBox();
  void DisplayLatLong();
  void ShowPointer(int image);

  std::shared_ptr<MapControl> mapper_;
  gfx::Picture mapPicture_;
  double centerLat_ = 0, centerLong_ = 0;
  double panOffsetLong_ = 0, panOffsetLat_ = 0;
  bool buttonDown_ = false;
  double downX_ = 0, downY_ = 0;
  std::unique_ptr<EntityColors> colors_;
  int32_t zoomLevel_ = 0;
  int32_t prevZoomLevel_ = 0;
  std::unique_ptr<IMapProjection> projection_;
  bool grabMode_ = true;
  double startLat_ = 0, startLong_ = 0, endLat_ = 0, endLong_ = 0;
  float startX_ = 0, startY_ = 0, endX_ = 0, endY_ = 0;
  bool noImageReload_ = false;
  // InitMapZoomed's passes over the hidden box: not recorded while unseen_; owed_ when one was
  // left out and the picture was not cleared since (its count of clears then in owedClears_).
  bool unseen_ = false, owed_ = false;
  size_t owedClears_ = 0;
  int16_t jeopardyThreshold_ = 30;
  int32_t complianceType_ = 0;
  int32_t currentMinute_ = 0;
  std::unique_ptr<kit::ToolTip> toolTips_;
  std::shared_ptr<WOFSRMenus> menus_;
  std::shared_ptr<WorkOrders> menuOrders_;
  std::vector<std::shared_ptr<FSR>> selected_;
  std::shared_ptr<QorWebData> configDoc_;
  std::shared_ptr<QorWebTable> mapConfig_;
  bool settingsBusy_ = false;
  std::shared_ptr<Translate> xlat_;
  bool requestBusy_ = false;
  bool modeBusy_ = false, ovalBusy_ = false;
  // While SetOverlays runs: a click's clear of the picture waits for the end (pictureClearDue_).
  bool holdPictureClear_ = false, pictureClearDue_ = false;
  std::array<std::unique_ptr<GraphicButton>, 8> ovals_;
  std::array<std::unique_ptr<GraphicButton>, 4> modes_;
  // The pointer pictures: grab, dragging, zoom, wait.
  std::array<gfx::Picture, 5> pointers_;
};

}  // namespace qor::stavelin
