// MapCtl: the pointer on the map picture: the position under it as status text, its tool
// tip, dragging the picture in grab mode, the rubber band and its zoom in zoom mode, the
// double click's centring and the right-click menus.

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Platform/Forms/FormConstants.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchActions/WOFSRMenus.h"
#include "Web/Stavelin/MapView/IMapProjection.h"
#include "Web/Stavelin/MapView/MapControl.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/WorkOrders.h"

namespace qor::stavelin {

namespace {

// "##0.000000".
std::string Degrees(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  return buf;
}

// A coordinate as decimal text ("1234.5").
std::string Decimal(float v) {
  // At most seven significant digits are kept, so 1234.5 stays "1234.5" while 1234567.8 becomes
  // "1234568".
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", v);
  return buf;
}

}  // namespace

// While the picture has tool tip text the pointer keeps its present look. PointerMoveSteps
// therefore sets the tip before it calls this.
void MapCtl::ShowPointer(int image) {
  if (!toolTips_->ToolTipText(picMap.hWnd()).empty()) return;
  picMap.SetMouseIcon(pointers_[image]);
  picMap.SetMousePointer(forms::vbCustom);
}

// Sets the start of a box, or the plain position under the pointer when no button is down. The
// variable step names the last step begun, for the error report. A projection failure is reported
// here and does not reach the caller, so the move goes on to its next step.
void MapCtl::SetStartLatLong(float X, float Y) {
  const char* step = "SetStartLatLong DebugStr 1";
  try {
    startX_ = X;
    startY_ = Y;
    step = "SetStartLatLong DebugStr 2";
    startLat_ = projection_->LatDegs(X, Y);
    step = "SetStartLatLong DebugStr 3";
    startLong_ = projection_->LngDegs(X, Y);
    step = "SetStartLatLong DebugStr 4";
    // 0 means "not set": DisplayLatLong then shows one position, and DrawZoomBox and ZoomToBox do
    // nothing until SetEndLatLong has run.
    endLat_ = endLong_ = 0;
    endX_ = endY_ = 0;
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), std::string(step) + " " + e.Description(), "MouseMove", xlat_, this);
  }
}

void MapCtl::SetEndLatLong(float X, float Y) {
  endX_ = X;
  endY_ = Y;
  endLat_ = projection_->LatDegs(X, Y);
  endLong_ = projection_->LngDegs(X, Y);
}

// The band is toggled, so a second call with the same corners takes it away again. The start, the
// end and the projection must not change between the two calls. The division turns twips into
// pixels: 1500 twips is pixel 100.
void MapCtl::DrawZoomBox() {
  if (startLat_ == 0 || startLong_ == 0 || endLat_ == 0 || endLong_ == 0) return;
  auto corner = [&](double lat, double lng) {
    return gfx::Point{static_cast<int>(std::nearbyint(projection_->LocXTwips(lat, lng) / 15)),
                      static_cast<int>(std::nearbyint(projection_->LocYTwips(lat, lng) / 15))};
  };
  picMap.ToggleBand(corner(startLat_, startLong_), corner(endLat_, endLong_));
}

// With no start position an empty text is still raised, which replaces the former status.
void MapCtl::DisplayLatLong() {
  if (!xlat_) return;
  std::string text;
  if (startLat_ != 0 && startLong_ != 0) {
    text = xlat_->Phrase("Map-LatLongStatus", "Lat: %0%, Long: %1%", Degrees(startLat_), Degrees(startLong_));
    if (endLat_ != 0 && endLong_ != 0)
      text += " ---> " + xlat_->Phrase("Map-LatLongStatus", "Lat: %0%, Long: %1%", Degrees(endLat_), Degrees(endLong_));
  }
  StatusText.Raise(text);
}

void MapCtl::ZoomToBox() {
  // Both sides must be longer than 10, so a click or a nearly straight drag does not zoom: from
  // (100, 100) to (105, 900) the width is 5 and nothing happens.
  if (std::fabs(startX_ - endX_) > 10 && std::fabs(startY_ - endY_) > 10 && startLat_ != 0 && startLong_ != 0 &&
      endLat_ != 0 && endLong_ != 0)
    ZoomToExtent(startLat_, startLong_, endLat_, endLong_);
}

void MapCtl::PointerDown(int, float X, float Y) {
  // A second button pressed during a drag must not move the point the drag started from.
  if (buttonDown_) return;
  buttonDown_ = true;
  downX_ = X;
  downY_ = Y;
  if (!grabMode_) SetStartLatLong(X, Y);
}

void MapCtl::PointerMove(int, float X, float Y) {
  // A failure is shown with the step it happened at; the move ends there.
  std::string step = "SetTip GetEntityOrRoute(X, Y) X:" + Decimal(X) + ",Y:" + Decimal(Y);
  try {
    PointerMoveSteps(X, Y, step);
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), step + " " + e.Description(), "MouseMove", xlat_, this);
  }
}

// Handles one move in three ways: dragging the picture, showing the position, or stretching the
// zoom box. The caller reads step after a failure, so it is set before the work it names.
void MapCtl::PointerMoveSteps(float X, float Y, std::string& step) {
  SetTip(GetEntityOrRoute(X, Y));
  if (grabMode_ && buttonDown_) {
    const int n = cmbPan.ListIndex() + 1;
    const int cw = picMapContainer.Width(), ch = picMapContainer.Height();
    const int pw = n * cw, ph = n * ch;
    ShowPointer(2);
    // X is measured on the picture, which moves along, so downX_ stays valid for the whole drag.
    // With downX_ 300, X 340 and Left -1000 the picture goes to -960, and the pointer is at 300 on
    // it again.
    float left = static_cast<float>(picMap.Left() + (X - downX_));
    float top = static_cast<float>(picMap.Top() + (Y - downY_));
    // Keeps the container covered. With a container 4000 wide and n = 3 the picture is 12000 wide,
    // and left stays within -8000 to 0.
    if (left > 0)
      left = 0;
    else if (pw + left < cw)
      left = static_cast<float>(cw - pw);
    if (top > 0)
      top = 0;
    else if (ph + top < ch)
      top = static_cast<float>(ch - ph);
    picMap.Move(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), pw, ph);
    SetProjectionValues();
    UpdateScaleLabels();
    picMap.Repaint();
    return;
  }
  if (grabMode_) {
    step = "In Else Debug1";
    ShowPointer(1);
    step = "SetStartLatLong X, Y X:" + Decimal(X) + ",Y:" + Decimal(Y);
    SetStartLatLong(X, Y);
    step = "DisplayLatLong";
  } else {
    step = "In Else";
    ShowPointer(3);
    if (buttonDown_) {
      // The old band has to be toggled off before SetEndLatLong replaces its corner; the call
      // after it draws the new one.
      DrawZoomBox();
      SetEndLatLong(X, Y);
      DrawZoomBox();
    } else {
      step = "Before SetStartLatLong ";
      SetStartLatLong(X, Y);
    }
    step = "Before DisplayLatLong";
  }
  DisplayLatLong();
}

void MapCtl::PointerUp(int button, float X, float Y) {
  if (button == forms::vbLeftButton) {
    buttonDown_ = false;
    if (!grabMode_) {
      // Takes the band away before the zoom changes the projection its corners come from. The box
      // ends at the last move, not at this X and Y.
      DrawZoomBox();
      ZoomToBox();
    }
    return;
  }
  if (button != forms::vbRightButton) return;
  buttonDown_ = false;
  const Hit hit = GetEntityOrRoute(X, Y);
  if (!menus_) return;
  // An FSR under the pointer wins over an entity at the same place.
  if (hit.fsr) {
    std::shared_ptr<FSR> fsr = hit.fsr;
    std::shared_ptr<FSRList> fsrs = mapper_ ? mapper_->FSRs() : nullptr;
    menus_->ShowFSRMenu(fsr, fsrs, X, Y, picMap, true);
  } else if (hit.entity) {
    // The list is a member, so it outlives this call while the menu may still use it.
    menuOrders_ = std::make_shared<WorkOrders>();
    RouteEntityRef entity = hit.entity;
    menus_->ShowWOMenu(menuOrders_, entity, X, Y, picMap, true);
  }
}

void MapCtl::PointerDoubleClick() {
  if (!grabMode_) return;
  // In grab mode the start position is the one stored by the last move without a button down. The
  // pan offsets go to 0 so that FitMapPicture puts the picture in its centred place.
  centerLat_ = startLat_;
  centerLong_ = startLong_;
  panOffsetLat_ = panOffsetLong_ = 0;
  ReloadMapImage();
}

}  // namespace qor::stavelin
