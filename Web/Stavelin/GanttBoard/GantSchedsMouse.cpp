// The chart's mouse: hit tests through the board's geometry, selection by click, the double
// click that reorders stacked entities, the right-click menu, the wheel, the tool tips, the
// auto-scroller's zones, the splitter between the list and the chart, and the timer that
// starts a drag from the chart.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Window.h"
#include "Platform/Runtime/Error.h"
#include "Framework/QorUtility/Privileges.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/DispatchActions/WOFSRMenus.h"
#include "Web/ControlKit/ToolTip.h"
#include "Web/ControlKit/modTimeLine.h"
#include "Web/Stavelin/Model/EntityColors.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/UserStatus.h"
#include "Web/Stavelin/Model/UserStatuses.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {
namespace {

constexpr float kDragDistance = 10;  // twips the pointer moves, in x or y, before a drag starts

int TwipsToPixels(float twips) { return static_cast<int>(std::floor(twips / static_cast<float>(forms::kTwipsPerPixel))); }

}  // namespace

bool GantScheds::CanAssign() const { return HasPrivilege(privilegeList_, "AS"); }

bool GantScheds::CanUnassign() const { return HasPrivilege(privilegeList_, "UN"); }

float GantScheds::ListToBoardY(float y) const {
  return y + static_cast<float>(Geometry().ChartTop()) * forms::kTwipsPerPixel;
}

int GantScheds::RowAtY(float y) const {
  const int row = Geometry().RowAt(TwipsToPixels(y));
  return row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1;
}

std::shared_ptr<FSR> GantScheds::FSRAtY(float y) const {
  if (!techBoard_ || !fsrList_) return nullptr;
  const int row = RowAtY(y);
  return row < 0 ? nullptr : rows_[row].Tech;
}

RouteEntityRef GantScheds::EntityAtPoint(float x, float y) const {
  if (!techBoard_ || fsrDisplay_ == 2) return nullptr;
  return Geometry().At(TwipsToPixels(x), TwipsToPixels(y)).Entity;
}

RouteEntityRef GantScheds::PoolEntityAtY(float y) const {
  if (techBoard_) return nullptr;
  const int row = RowAtY(y);
  return row < 0 ? nullptr : rows_[row].Entity;
}

int16_t GantScheds::DropMinute(float x) const {
  const double minute = std::nearbyint(x / twipsPerMinute_) + startMinute_;
  return static_cast<int16_t>(std::clamp(minute, 0.0, 1439.0));
}

std::string GantScheds::ChartTipText(float x, float y) const {
  try {
    if (!techBoard_) {
      const RouteEntityRef e = PoolEntityAtY(y);
      return e ? e->LongDesc() : std::string();
    }
    const GanttGeometry g = Geometry();
    const int row = RowAtY(y);
    const RouteEntityRef e = EntityAtPoint(x, y);
    const bool inBand = fsrDisplay_ == 2 || (fsrDisplay_ == 0 && row >= 0 &&
                                             TwipsToPixels(y) - g.RowTop(row) > fsrHeight_);
    if (inBand && row >= 0) {
      const auto statuses = rows_[row].Tech->UserStatuses();
      const int32_t minute = g.MinuteAt(TwipsToPixels(x));
      std::shared_ptr<UserStatus> hit;
      if (statuses)
        for (const auto& s : *statuses)
          if (kit::modTimeLine::TimeToMinutes(s->StartTime()) < minute) hit = s;
      if (hit) return hit->LongDesc() + " at " + hit->StartTime();
    }
    return e ? e->LongDesc() : std::string();
  } catch (const Error&) {
    return {};  // a tip that cannot be made is empty
  }
}

std::string GantScheds::ListTipText(float y) const {
  try {
    if (techBoard_) {
      auto fsr = FSRAtY(y);
      return fsr ? fsr->LongDesc() : std::string();
    }
    const RouteEntityRef e = PoolEntityAtY(y);
    return e ? e->LongDesc() : std::string();
  } catch (const Error&) {
    return {};
  }
}

void GantScheds::ShadeTechnicianRows() {
  if (!techBoard_) return;
  try {
    for (int r = 1; r <= grFSR.Rows(); ++r) {
      const gfx::Color back = r % 2 == 0 ? Colors().GetDisplayColor(25) : gfx::RGB(255, 255, 255);
      for (int c = 1; c <= grFSR.Columns(); ++c) {
        grFSR.SetCellBackColor(r, c, back);
        grFSR.SetCellForeColor(r, c, gfx::RGB(0, 0, 0));
      }
    }
  } catch (const Error&) {
    // The stripes end at a failure.
  }
}

void GantScheds::WireMouse() {
  DragTim.SetInterval(50);
  DragTim.SetEnabled(false);
  DragTim.Tick.Connect([this] { DragTick(); });
  MouseDown.Connect([this](int button, int shift, float x, float y) { ChartDown(button, shift, x, y); });
  MouseMove.Connect([this](int button, int, float x, float y) {
    ChartMove(button, x, y);
    const std::string tip = ChartTipText(x, y);
    SetToolTipText(tip);
    ToolTips().SetToolTipText(hWnd(), tip);
  });
  grFSR.MouseMove.Connect([this](int, int, float, float y) {
    const std::string tip = ListTipText(ListToBoardY(y));
    grFSR.SetToolTipText(tip);
    ToolTips().SetToolTipText(grFSR.hWnd(), tip);
  });
  // The dispatcher's column changes are kept; those of a fill or a restore are not.
  grFSR.ColumnOrderChanged.Connect([this] {
    if (!fillingList_) SaveState();
  });
  grFSR.ColumnWidthChanged.Connect([this](int, int, bool&) {
    if (!fillingList_) SaveState();
  });
  MouseUp.Connect([this](int button, int, float x, float y) { ChartUp(button, x, y); });
  Click.Connect([this] { ChartClick(); });
  DblClick.Connect([this] { ChartDblClick(); });
  grFSR.MouseDown.Connect([this](int, int, float x, float y, bool&) {
    listDownX_ = x;
    listDownY_ = y;
  });
  grFSR.DblClick.Connect([this](int, int) {
    // The list's y counts from the top of its rows; the board's row there.
    if (auto fsr = FSRAtY(ListToBoardY(listDownY_))) FSRInfoRequested.Raise(fsr);
  });
  grFSR.SelectionChange.Connect([this](int row, int) {
    if (!techBoard_ || fillingList_) return;
    selectedFSR_.reset();
    if (row > 0) selectedFSR_ = grFSR.RowTag(row).AsObjectOf<FSR>();
    // The chart shows nothing of the selected technician (it frames the selected orders), and
    // the list draws its own selection: the board's redraw would give the same pixels, and
    // drawing and sending the whole chart again made a click on a row cost ten times a row.
    auto fsr = selectedFSR_;
    FSRSelected.Raise(fsr);
  });
}

kit::ToolTip& GantScheds::ToolTips() const {
  const forms::HWnd owner = forms::Window::Parent(hWnd());
  if (!toolTips_ || owner != tipsOwner_) {
    toolTips_ = std::make_unique<kit::ToolTip>();
    toolTips_->AddTool(hWnd(), "");
    toolTips_->AddTool(grFSR.hWnd(), "");
    toolTips_->SetMaxTipWidth(400);
    toolTips_->SetDelayTime(0, tipDelay_);
    tipsOwner_ = owner;
  }
  return *toolTips_;
}

int16_t GantScheds::TipDelay() const { return static_cast<int16_t>(ToolTips().DelayTime(0)); }

void GantScheds::SetTipDelay(int16_t ms) {
  tipDelay_ = ms;
  ToolTips().SetDelayTime(0, ms);
}

void GantScheds::PlaceAutoScroll() {
  const GanttGeometry g = Geometry();
  const auto twips = [](int px) { return static_cast<float>(px * forms::kTwipsPerPixel); };
  SchedScroll.SetArea(twips(g.ChartLeft()), twips(g.ChartTop()), twips(std::max(1, g.ChartRight() - g.ChartLeft())),
                      twips(std::max(1, g.Height() - g.ChartTop())));
}

bool GantScheds::InSplitter(float x) const {
  const GanttGeometry g = Geometry();
  const int px = TwipsToPixels(x);
  return px >= g.ListWidth() && px < g.ChartLeft();
}

void GantScheds::ChartDown(int button, int shift, float x, float y) {
  if (InSplitter(x)) {
    stretching_ = true;
    // Where on the splitter it was taken: that point stays under the pointer.
    stretchGrab_ = x - static_cast<float>(Geometry().ListWidth() * forms::kTwipsPerPixel);
    return;
  }
  downX_ = moveX_ = x;
  downY_ = moveY_ = y;
  downShift_ = static_cast<int16_t>(shift);
  if (button & forms::vbLeftButton) DragTim.SetEnabled(true);
}

void GantScheds::ChartMove(int button, float x, float y) {
  if (stretching_) {
    // The splitter's new left, taken only where it leaves the list and, beside the scroll
    // bar, the chart some room; the host hears of every move.
    const float width = static_cast<float>(PixelWidth()) * forms::kTwipsPerPixel;
    const float bar = static_cast<float>(forms::Screen::VScrollBarPixels()) * forms::kTwipsPerPixel;
    const float splitter = static_cast<float>(GanttGeometry::SplitterWidth * forms::kTwipsPerPixel);
    const float left = x - stretchGrab_;
    if (left > 0 && left < width - bar - splitter && width > 0) SetStretchRatio(left / width);
    Stretch.Raise();
    return;
  }
  // Over the splitter the pointer shows that it moves sideways.
  SetMousePointer(InSplitter(x) ? forms::vbSizeWE : forms::vbDefault);
  (void)button;
  moveX_ = x;
  moveY_ = y;
}

void GantScheds::ChartUp(int button, float x, float y) {
  if (stretching_) {
    stretching_ = false;
    return;
  }
  if (button != forms::vbRightButton) {
    dragImage_.Unload();
    DragTim.SetEnabled(false);
    return;
  }
  if (techBoard_) {
    clickedEntity_ = EntityAtPoint(x, y);
    clickedFSR_ = FSRAtY(y);
  } else {
    clickedEntity_ = PoolEntityAtY(y);
  }
  auto order = std::dynamic_pointer_cast<Workorder>(clickedEntity_);
  if (!order || !selectedWOs_->Exists(order->UniqueID())) selectedWOs_ = std::make_shared<WorkOrders>();
  if (order && !selectedWOs_->Exists(order->UniqueID())) selectedWOs_->Add(order);
  if (!techBoard_) MarkPoolSelection();
  RedrawAll();
  if (menus_) menus_->ShowWOMenu(selectedWOs_, clickedEntity_, x, y, *this, !techBoard_);
}

void GantScheds::ToggleSelected(const std::shared_ptr<Workorder>& order, bool keep) {
  if (!keep) selectedWOs_ = std::make_shared<WorkOrders>();
  if (selectedWOs_->Exists(order->UniqueID())) selectedWOs_->Remove(order->UniqueID());
  else selectedWOs_->Add(order);
}

void GantScheds::ChartClick() {
  if (InSplitter(downX_) || TwipsToPixels(downX_) < Geometry().ChartLeft()) return;
  const bool keep = (downShift_ & (forms::vbShiftMask | forms::vbCtrlMask)) != 0;
  if (techBoard_) {
    const RouteEntityRef entity = EntityAtPoint(downX_, downY_);
    if (auto order = std::dynamic_pointer_cast<Workorder>(entity); order && entity->EntityID() == reWorkOrder) {
      ToggleSelected(order, keep);
      RedrawAll();
    } else if (!entity && selectedWOs_->Count() > 0) {
      selectedWOs_ = std::make_shared<WorkOrders>();
      RedrawAll();
    }
    return;
  }
  if (auto order = std::dynamic_pointer_cast<Workorder>(PoolEntityAtY(downY_))) {
    ToggleSelected(order, keep);
    MarkPoolSelection();
    RedrawAll();
  }
}

void GantScheds::ChartDblClick() {
  if (!techBoard_) return;
  auto fsr = FSRAtY(downY_);
  const RouteEntityRef entity = EntityAtPoint(downX_, downY_);
  if (!fsr || !entity) return;
  fsr->SortToFront(entity);
  RedrawAll();
}

// A notch away from the person scrolls the list up a row, one toward the person down a row.
void GantScheds::ChartWheel(int delta) {
  const int notches = delta / 120;
  try {
    grFSR.SetVertScrollValue(std::max(0, grFSR.VertScrollValue() - notches * grFSR.DefaultRowHeight()));
  } catch (const Error&) {
    // A value beyond the list's range scrolls nothing.
  }
}

forms::LResult GantScheds::WindowMessage(uint32_t m, forms::WParam wParam, forms::LParam lParam) {
  if (m == forms::msg::WM_MOUSEWHEEL) {
    // The point comes in pixels of the top-level window.
    const int x = forms::LowWordSigned(static_cast<intptr_t>(lParam)) - ScreenPixelX();
    const int y = forms::HighWordSigned(static_cast<intptr_t>(lParam)) - ScreenPixelY();
    const GanttGeometry g = Geometry();
    if (x >= g.ChartLeft() && x < g.ChartRight() && y >= g.ChartTop() && y < g.Height())
      ChartWheel(forms::HighWordSigned(static_cast<intptr_t>(wParam)));
  }
  return UserControl::WindowMessage(m, wParam, lParam);
}

void GantScheds::DragTick() {
  if (dragTicking_) return;
  if (!CanAssign()) {
    DragTim.SetEnabled(false);
    return;
  }
  dragTicking_ = true;
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{dragTicking_};
  if (std::abs(downX_ - moveX_) > kDragDistance || std::abs(downY_ - moveY_) > kDragDistance) {
    DragTim.SetEnabled(false);
    OLEDrag();
  }
}

}  // namespace qor::stavelin
