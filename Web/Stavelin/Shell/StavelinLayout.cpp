// Stavelin: captions, enabling, the board view's layout, its splitter and its two views.
#include "Web/Stavelin/Shell/Stavelin.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/Image.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/GanttBoard/ScrollSide.h"
#include "Web/Stavelin/GanttBoard/TimeLine.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Web/Stavelin/Common/ConfigUtil.h"
#include "Web/Stavelin/Common/StateLabel.h"

namespace qor::stavelin {

// --- captions and enabling -----------------------------------------------------------

void Stavelin::SetCaptions() {
  struct LabelCaption {
    StateLabel* label;
    int state;
    const char* code;
    const char* text;
  };
  const LabelCaption labels[] = {
      {&stlOptimize_, 0, "SV-Ctl-stlOptimize1", "Optimize Route"},
      {&stlOptimize_, 2, "SV-Ctl-stlOptimize2", "No Optimization"},
      {&stlRefresh_, 0, "SV-Ctl-stlRefresh1", "Refresh Automatic"},
      {&stlRefresh_, 1, "SV-Ctl-stlRefresh2", "Refresh Disabled"},
      {&stlRefresh_, 2, "SV-Ctl-stlRefresh3", "Refresh Manual"},
      {&stlRules_, 0, "SV-Ctl-stlRules1", "Rules Enabled"},
      {&stlRules_, 2, "SV-Ctl-stlRules2", "Rules Disabled"},
      {&stlSmartAssign_, 0, "SV-Ctl-stlSmartAssign1", "Normal Assign"},
      {&stlSmartAssign_, 2, "SV-Ctl-stlSmartAssign2", "Smart Assign"},
      {&stlStatusDisplay_, 0, "SV-Ctl-stlStatusDisplay1", "Jobs and Statuses"},
      {&stlStatusDisplay_, 1, "SV-Ctl-stlStatusDisplay2", "Hide Statuses"},
      {&stlStatusDisplay_, 2, "SV-Ctl-stlStatusDisplay3", "Hide Jobs"},
      {&stlTechFiltered_, 0, "SV-Ctl-stlTechFiltered1", "All Techs Shown"},
      {&stlTechFiltered_, 2, "SV-Ctl-stlTechFiltered2", "Techs Filtered"},
      {&stlUnaFiltered_, 0, "SV-Ctl-stlUnaFiltered1", "All Pool Jobs Shown"},
      {&stlUnaFiltered_, 2, "SV-Ctl-stlUnaFiltered2", "Pool Jobs are Filtered"},
  };
  for (const auto& l : labels) TryStep([&] { l.label->SetCaption(l.state, Phrase(l.code, l.text)); });
  struct ButtonTip {
    const char* key;
    const char* code;
    const char* text;
  };
  const ButtonTip buttons[] = {
      {"Select", "SV-Ctl-tbMain1", "Select and Reload"},
      {"Filter", "SV-Ctl-tbMain2", "Filtering"},
      {"Config", "SV-Ctl-tbMain3", "Configuration"},
      {"Refresh", "SV-Ctl-tbMain5", "Refresh Display"},
      {"Profile", "SV-Ctl-tbMain6", "Save Settings to Profile"},
      {"Reset", "SV-Ctl-tbMain8", "Reset Pending Changes"},
      {"Commit", "SV-Ctl-tbMain9", "Commit Pending Changes"},
      {"ZoomIn", "SV-Ctl-tbMain11", "Zoom In"},
      {"ZoomOut", "SV-Ctl-tbMain12", "Zoom Out"},
      {"Center", "SV-Ctl-tbMain13", "Center to Now"},
      {"Mail", "SV-Ctl-tbMain15", "Open Crewpost"},
      {"Gantt", "SV-Ctl-tbMain17", "Gantt Display Mode"},
      {"Map", "SV-Ctl-tbMain18", "Map Display Mode"},
      {"Help", "SV-Ctl-tbMain20", "About Stavelin"},
      {"GotoTech", "SV-Ctl-tbMain21", "Go To Technician"},
      {"GoToWO", "SV-Ctl-tbMain22", "Go To Workorder"},
  };
  for (const auto& b : buttons)
    TryStep([&] { tbMain_.Buttons().Item(std::string(b.key))->SetToolTipText(Phrase(b.code, b.text)); });
  for (auto* pic : {&picMail_, &picMailPic_}) {
    TryStep([&] {
      pic->SetToolTipText(mHighImportanceMail ? Phrase("SV-Ctl-HighImportanceMail", "You Have High Importance Mail")
                                              : Phrase("SV-Ctl-BlinkingMail", "You Have Mail"));
    });
  }
  for (auto* pic : {&picResponse_, &picRespPic_})
    TryStep([&] { pic->SetToolTipText(Phrase("SV-Ctl-BlinkingError", "Transaction Responses")); });
}

void Stavelin::DoEnable(bool& flag) {
  bool on = flag;
  TryStep([&] { tbMain_.SetEnabled(on); });
  TryStep([&] { mapCtl1_.SetEnabled(on); });
  TryStep([&] { gantScheds1_.SetEnabled(on); });
  TryStep([&] { poolScheds1_.SetEnabled(on); });
  TryStep([&] { scrollSide1_.SetEnabled(on); });
  TryStep([&] { scrollSide2_.SetEnabled(on); });
  TryStep([&] { timeLine1_.SetEnabled(on); });
  TryStep([&] { EnableStatusLabels(on); });
  for (auto* pic : {&picMail_, &picStretch_, &picRespPic_, &picResponse_})
    TryStep([&] { pic->SetEnabled(on); });
}

// --- the board view's layout ---------------------------------------------------------

namespace {

constexpr float kGap = 30;             // above the status row, and each label's left inset
constexpr float kSplitterHeight = 40;
constexpr float kLeastPool = 100;      // the layout never makes the pool lower
constexpr float kPoolFloor = 600;      // the splitter's bounds (exclusive)
constexpr float kLeastTechBoard = 600;
constexpr float kStatusLabelHeight = 300;
constexpr float kIconGap = 80;
constexpr int kButtonWidth = 50;   // pixels: the toolbar's buttons where the row has room
constexpr int vbSizeNS = 7;

// A ratio as its shortest single-precision text, read back as a double and times 100, in
// the general form of up to 15 digits ("." always: the settings row is no regional text).
std::string RatioText(float ratio) {
  char shortest[32];
  auto end = std::to_chars(shortest, shortest + sizeof shortest, ratio).ptr;
  double percent = std::strtod(std::string(shortest, end).c_str(), nullptr) * 100;
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", percent);
  return text;
}

}  // namespace

void Stavelin::SetDesignSizes() {
  // The right strip shows its arrow alone, the left its zoom buttons side by side; each
  // takes the size its buttons need.
  scrollSide1_.SetScrollDirection(1);
  scrollSide1_.SetShowZoom(false);
  scrollSide2_.SetScrollDirection(2);
  scrollSide2_.SetScrollOrientation(1);
  scrollSide2_.SetShowZoom(true);
  for (auto* strip : {&scrollSide1_, &scrollSide2_}) {
    strip->SetDelayTime(800);
    strip->SetScrollSpeed(40);
  }
  // The time line and its strips lie over the technician board's chart header.
  for (forms::Control* c : std::initializer_list<forms::Control*>{&timeLine1_, &scrollSide1_, &scrollSide2_})
    c->ZOrder();
  for (auto* label : {&stlTechFiltered_, &stlUnaFiltered_, &stlRules_, &stlRefresh_, &stlSmartAssign_,
                      &stlStatusDisplay_, &stlOptimize_})
    label->SetHeight(kStatusLabelHeight);
  picStretch_.SetHeight(kSplitterHeight);
  picStretch_.SetMousePointer(vbSizeNS);
  // The icons stand at the toolbar's right end; the layout moves them along it.
  for (auto* pic : {&picMail_, &picMailPic_, &picHighImpPic_, &picResponse_, &picRespPic_})
    pic->Move(0, 2 * 15, 20 * 15, 16 * 15);
  // The sort choice and the jeopardy switch are not part of the board view.
  for (forms::Control* c : std::initializer_list<forms::Control*>{&lblSortBy_, &cmbSortBy_, &chkJeop_})
    c->SetVisible(false);
}

// The toolbar leaves the row's right end to the icons (step 12 puts them there, on the
// toolbar's row): it ends a gap before the leftmost icon's place, and its buttons narrow from
// their design width, down to what their longest caption needs, so that as many as can fit
// stand clear of the icons.
void Stavelin::FitToolbar(float W) {
  const float iconsLeft = W - kIconGap - static_cast<float>(picMail_.Width()) - kIconGap -
                          static_cast<float>(picResponse_.Width());
  const float width = std::max(0.0f, iconsLeft - kIconGap);
  int buttons = 0, rowEnd = 0;
  for (const auto& b : tbMain_.Buttons()) {
    if (b->Style() == forms::tbrSeparator || b->Style() == forms::tbrPlaceholder || !b->Visible()) continue;
    ++buttons;
    rowEnd = std::max(rowEnd, tbMain_.ButtonRect(*b).Right);
  }
  if (buttons > 0) {
    const int current = static_cast<int>(tbMain_.ButtonWidth()) / 15;
    const int fixed = rowEnd - buttons * current;  // separators and drop-down arrows
    const int fit = (static_cast<int>(width) / 15 - fixed) / buttons;
    tbMain_.SetButtonWidth(std::clamp(fit, std::min(tbMain_.CaptionWidthPixels(), kButtonWidth), kButtonWidth) * 15);
  }
  tbMain_.Move(0, 0, width, tbMain_.ButtonHeight() + 2 * 15);
}

void Stavelin::WriteSetting(const char* column, const std::string& value) {
  if (!mConfigTable) return;
  TryStep([&] { Need(mConfigTable->Row(1)).SetField(Variant(std::string(column)), value); });
}

void Stavelin::WriteRatio(const char* column, float ratio) { WriteSetting(column, RatioText(ratio)); }

void Stavelin::ArrangeControls(bool) {
  // A child moved here may ask for a layout (the time line pulling its start back into the
  // day): that one runs once this one has ended, so the boards get the last start.
  if (arranging_) {
    arrangeAgain_ = true;
    return;
  }
  arranging_ = true;
  for (int pass = 0; pass < 3; ++pass) {
    arrangeAgain_ = false;
    const float W = static_cast<float>(ScaleWidth()), H = static_cast<float>(ScaleHeight());
    float T = 0;
    TryStep([&] {
      FitToolbar(W);
      T = static_cast<float>(tbMain_.Height());
    });
    const bool map = mMapMode;
    GantScheds& tech = gantScheds1_;
    GantScheds& pool = poolScheds1_;
    TryStep([&] {
      tech.SetHideGantt(map);
      pool.SetHideGantt(map);
      pool.SetVisible(!map);
      picStretch_.SetVisible(!map);
      timeLine1_.SetVisible(!map);
      // The strips belong to the time line.
      scrollSide1_.SetVisible(!map);
      scrollSide2_.SetVisible(!map);
      if (map != mapCtl1_.Visible()) mapCtl1_.SetVisible(map);
    });
    const float labelHeight = static_cast<float>(stlTechFiltered_.Height());
    if (map) TryStep([&] { tech.Move(0, T, W, H - T - labelHeight - kGap); });
    TryStep([&] {
      mapCtl1_.Move(tech.GanttLeft(), tech.GanttTop() + T, tech.GanttWidth(), tech.GanttHeight());
    });
    TryStep([&] {
      tech.SetStartMinute(timeLine1_.StartMinute());
      tech.SetMinWidth(static_cast<float>(scrollSide2_.Width()));
      tech.SetTwipsPerMinute(timeLine1_.TwipPerMinute());
      pool.SetStartMinute(tech.StartMinute());
      pool.SetTwipsPerMinute(tech.TwipsPerMinute());
      pool.SetMinWidth(tech.MinWidth());
    });
    TryStep([&] {
      float height = (H - static_cast<float>(scrollSide1_.Height())) * mUnaRatio;
      pool.Move(0, T, W, height < kLeastPool ? kLeastPool : height);
    });
    TryStep([&] {
      const float top = static_cast<float>(pool.Top() + pool.Height()) - kSplitterHeight + kSplitterHeight;
      picStretch_.Move(pool.Left(), top, pool.Width(), kSplitterHeight);
    });
    if (!map) {
      TryStep([&] {
        const float top = static_cast<float>(picStretch_.Top() + picStretch_.Height()) + 20;
        tech.Move(0, top, W, H - top - labelHeight - kGap);
      });
    }
    TryStep([&] {
      // The chart here holds its scroll bar at its right edge: the time line leaves the
      // right strip its width there, so the arrow stands inside the control over the bar,
      // and the two cover the chart's header.
      timeLine1_.Move(tech.Left() + tech.SchedListWidth(), tech.Top(),
                      std::max(0.0f, tech.SchedItemWidth() - static_cast<float>(scrollSide1_.Width())),
                      tech.ListHeaderHeight());
    });
    TryStep([&] {
      scrollSide1_.Move(timeLine1_.Left() + timeLine1_.Width(), timeLine1_.Top());
      scrollSide2_.Move(timeLine1_.Left() - scrollSide2_.Width(), timeLine1_.Top());
    });
    TryStep([&] {
      const float cell = W / 7;
      const float top = static_cast<float>(tech.Top() + tech.Height()) + kGap;
      StateLabel* row[] = {&stlTechFiltered_,  &stlUnaFiltered_,   &stlRules_,   &stlRefresh_,
                           &stlSmartAssign_,   &stlStatusDisplay_, &stlOptimize_};
      for (int k = 0; k < 7; ++k) {
        StateLabel* label = row[k];
        TryStep([&] { label->Move(k * cell + kGap, top, cell - 2 * kGap, label->Height()); });
      }
    });
    TryStep([&] {
      picMail_.SetLeft(W - kIconGap - static_cast<float>(picMail_.Width()));
      picResponse_.SetLeft(static_cast<float>(picMail_.Left()) - kIconGap - static_cast<float>(picResponse_.Width()));
      // The pictures the icons blink between stand where the icons do.
      picMailPic_.SetLeft(picMail_.Left());
      picHighImpPic_.SetLeft(picMail_.Left());
      picRespPic_.SetLeft(picResponse_.Left());
    });
    WriteRatio("UnaRatio", mUnaRatio);
    WriteSetting("ZoomLevel", std::to_string(timeLine1_.ZoomLevel()));
    WriteSetting("ZoomLevelMap", std::to_string(mapCtl1_.ZoomLevel()));
    if (!arrangeAgain_) break;
  }
  arranging_ = false;
}

// --- the splitter between the boards -------------------------------------------------------

float Stavelin::PoolHeightLimit() {
  const float H = static_cast<float>(ScaleHeight());
  // Below the pool: the splitter and its gap, the technician board at its smallest, the
  // status row.
  const float fixed = static_cast<float>(tbMain_.Height()) + kSplitterHeight + 20 + kLeastTechBoard +
                      static_cast<float>(stlTechFiltered_.Height()) + kGap;
  return std::min(H - 300, H - fixed);
}

void Stavelin::SetPoolHeight(float height) {
  EndQuietlyOnError([&] {
    if (!(height > kPoolFloor && height < PoolHeightLimit())) return;
    mUnaRatio = height / (static_cast<float>(ScaleHeight()) - static_cast<float>(scrollSide1_.Height()));
    ArrangeControls(false);
  });
}

void Stavelin::picStretch_MouseDown() { mStretching = true; }

void Stavelin::picStretch_MouseUp() { mStretching = false; }

void Stavelin::picStretch_MouseMove(float Y) {
  if (!mStretching) return;
  EndQuietlyOnError([&] {
    float height = static_cast<float>(picStretch_.Top()) + Y - static_cast<float>(poolScheds1_.Top());
    // A drag past either end stops there: the pool keeps just over its floor, the
    // technician board its smallest height.
    const float lowest = kPoolFloor + 1, highest = PoolHeightLimit() - 1;
    if (highest < lowest) return;
    SetPoolHeight(std::clamp(height, lowest, highest));
  });
}

// --- the boards' list/chart ratio ----------------------------------------------------------

void Stavelin::GantScheds1_Stretch() {
  EndQuietlyOnError([&] {
    poolScheds1_.SetStretchRatio(gantScheds1_.StretchRatio());
    WriteRatio("GantStretchRatio", gantScheds1_.StretchRatio());
    ArrangeControls(false);
  });
}

void Stavelin::PoolScheds1_Stretch() {
  EndQuietlyOnError([&] {
    gantScheds1_.SetStretchRatio(poolScheds1_.StretchRatio());
    WriteRatio("GantStretchRatio", poolScheds1_.StretchRatio());
    ArrangeControls(false);
  });
}

// --- the views -----------------------------------------------------------------------------

void Stavelin::SetViewMode(bool map) {
  tbMain_.Buttons().Item(std::string("Gantt"))->SetEnabled(map);
  tbMain_.Buttons().Item(std::string("Map"))->SetEnabled(!map);
  mMapMode = map;
  WriteSetting("MapMode", ConfigUtil::BoolToConfigText(map));
  ArrangeControls(false);
}

void Stavelin::SwitchToGanttView() {
  EndQuietlyOnError([&] {
    SetViewMode(false);
    Status.Raise(Phrase("SV-SwitchGantt", "Switching to Gantt View"));
  });
}

void Stavelin::SwitchToMapView() {
  EndQuietlyOnError([&] {
    SetViewMode(true);
    // The map is pointed at the board's selection: the chosen technician, else the orders
    // chosen on the technician board, else the pool's, else its own default view.
    mapCtl1_.ClearSelectedFSRs();
    auto chosen = [](const GantScheds& board) {
      std::shared_ptr<WorkOrders> orders = board.SelectedWOs();
      return orders && orders->Count() > 0 ? orders : nullptr;
    };
    std::shared_ptr<WorkOrders> orders = chosen(gantScheds1_);
    if (!orders) orders = chosen(poolScheds1_);
    if (auto tech = gantScheds1_.SelectedFSR()) {
      mapCtl1_.AddSelectedFSR(tech);
      mapCtl1_.CenterOnFSR(tech);
    } else if (orders && orders->Count() == 1) {
      mapCtl1_.CenterOnRe(orders->item(1));
    } else if (orders) {
      mapCtl1_.CenterOnWOs(*orders);
    } else {
      mapCtl1_.CenterMap();
    }
    Status.Raise(Phrase("SV-SwitchMap", "Switching to Map View"));
  });
}

}  // namespace qor::stavelin
