// Stavelin: captions, enabling, the layout of the child controls and the time window.
#include "Web/Stavelin/Shell/Stavelin.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

void Stavelin::EnableStatusLabels(bool on) {
  for (auto* label : {&stlOptimize_, &stlRefresh_, &stlRules_, &stlSmartAssign_,
                      &stlStatusDisplay_, &stlTechFiltered_, &stlUnaFiltered_})
    TryStep([&] { label->SetEnabled(on); });
}

void Stavelin::UpdateControlStates(int state) {
  bool on = state == 1;
  DoEnable(on);
  if (state == 2) TryStep([&] { tbMain_.SetEnabled(true); });
  TryStep([&] { cmbSortBy_.SetEnabled(on); });
  TryStep([&] { chkJeop_.SetEnabled(on); });
}

// --- the board's layout and views ----------------------------------------------------

void Stavelin::SwitchToGanttView() {
  mMapMode = false;
  TryStep([&] { tbMain_.Buttons().Item(std::string("Gantt"))->SetValue(forms::tbrPressed); });
  ArrangeControls(false);
}

void Stavelin::SwitchToMapView() {
  mMapMode = true;
  TryStep([&] { tbMain_.Buttons().Item(std::string("Map"))->SetValue(forms::tbrPressed); });
  ArrangeControls(false);
}

void Stavelin::ArrangeControls(bool) {
  EndQuietlyOnError([&] {
    constexpr double px = 15;  // twips per pixel
    double width = ScaleWidth(), height = ScaleHeight();
    if (width <= 0 || height <= 0) return;
    double toolbarHeight = tbMain_.ButtonHeight() + 4 * px;
    tbMain_.Move(0, 0, width, toolbarHeight);
    double statusHeight = 20 * px;
    double statusTop = height - statusHeight;
    // The state labels share the status row; the indicators sit at its right end.
    double indicators = 2 * 24 * px;
    // Each label as wide as its caption (icon and gaps included), narrower alike when the
    // row is short.
    const StateLabel* labels[] = {&stlRefresh_,       &stlRules_,        &stlOptimize_,
                                  &stlSmartAssign_,   &stlStatusDisplay_, &stlTechFiltered_,
                                  &stlUnaFiltered_};
    static_assert(std::size(labels) == sizeof measuredCaptions_ / sizeof measuredCaptions_[0]);
    double wanted[std::size(labels)];
    double total = 0;
    for (size_t i = 0; i < std::size(labels); ++i) {
      int state = std::clamp(labels[i]->CurrentState(), 0, 2);
      wanted[i] = CaptionWidth(i, labels[i]->Caption(state)) + 36 * px;
      total += wanted[i];
    }
    double scale = total > 0 ? std::min(1.0, std::max(0.0, width - indicators) / total) : 1.0;
    double left = 0;
    for (size_t i = 0; i < std::size(labels); ++i) {
      double w = std::floor(wanted[i] * scale / px) * px;
      const_cast<StateLabel*>(labels[i])->Move(left, statusTop + 2 * px, w, statusHeight - 2 * px);
      left += w;
    }
    picMail_.Move(width - indicators, statusTop + 2 * px, 20 * px, 16 * px);
    picMailPic_.Move(width - indicators, statusTop + 2 * px, 20 * px, 16 * px);
    picHighImpPic_.Move(width - indicators, statusTop + 2 * px, 20 * px, 16 * px);
    picResponse_.Move(width - indicators / 2, statusTop + 2 * px, 20 * px, 16 * px);
    picRespPic_.Move(width - indicators / 2, statusTop + 2 * px, 20 * px, 16 * px);
    imgFM_.Move(0, 0, 0, 0);

    double areaTop = toolbarHeight;
    double areaHeight = std::max(0.0, statusTop - areaTop);
    bool map = mMapMode;
    mapCtl1_.SetVisible(map);
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &gantScheds1_, &poolScheds1_, &timeLine1_, &scrollSide1_, &scrollSide2_,
             &picStretch_})
      c->SetVisible(!map);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lblSortBy_, &cmbSortBy_, &chkJeop_})
      c->SetVisible(!map);
    if (map) {
      mapCtl1_.Move(0, areaTop, width, areaHeight);
      return;
    }
    double timeLineHeight = 24 * px;
    double sideWidth = 16 * px;
    double ratio = gantScheds1_.StretchRatio();
    double nameWidth = std::floor(width * ratio / px) * px;
    // The technicians' sort choice and the jeopardy switch above the name column.
    lblSortBy_.Move(4 * px, areaTop + 5 * px, 44 * px, 16 * px);
    cmbSortBy_.Move(48 * px, areaTop + 1 * px, std::max(40 * px, nameWidth - sideWidth - 140 * px));
    chkJeop_.Move(std::max(0.0, nameWidth - sideWidth - 86 * px), areaTop + 3 * px, 82 * px, 18 * px);
    double boardsTop = areaTop + timeLineHeight;
    double boardsHeight = std::max(0.0, statusTop - boardsTop);
    double stretch = 5 * px;
    double poolHeight = std::floor(boardsHeight * mUnaRatio / px) * px;
    double techHeight = std::max(0.0, boardsHeight - poolHeight - stretch);
    gantScheds1_.Move(0, boardsTop, width, techHeight);
    picStretch_.Move(0, boardsTop + techHeight, width, stretch);
    poolScheds1_.Move(0, boardsTop + techHeight + stretch, width, poolHeight);
    // The time line starts where the boards' charts start, so their minutes line up.
    const double chartLeft = gantScheds1_.GanttLeft();
    scrollSide1_.Move(std::max(0.0, chartLeft - sideWidth), areaTop, sideWidth, timeLineHeight);
    scrollSide2_.Move(width - sideWidth, areaTop, sideWidth, timeLineHeight);
    timeLine1_.Move(chartLeft, areaTop, std::max(0.0, width - chartLeft - sideWidth), timeLineHeight);
    // The boards show the time line's window of the day.
    for (auto* board : {&gantScheds1_, &poolScheds1_}) {
      board->SetStartMinute(timeLine1_.StartMinute());
      board->SetTwipsPerMinute(timeLine1_.TwipPerMinute());
    }
  });
}

void Stavelin::MoveTimeWindow(int direction) {
  TryStep([&] {
    int16_t step = static_cast<int16_t>(std::max<int>(15, timeLine1_.WidthMinute() / 4));
    int start = timeLine1_.StartMinute() + direction * step;
    start = std::clamp(start, 0, 1440 - timeLine1_.WidthMinute());
    timeLine1_.SetStartMinute(static_cast<int16_t>(std::max(0, start)));
    ArrangeControls(false);
  });
}

double Stavelin::CaptionWidth(size_t label, const std::string& caption) {
  MeasuredCaption& m = measuredCaptions_[label];
  const double unitsPerDevice = ScaleX(1, gfx::vbPixels);
  if (m.width < 0 || m.caption != caption || !(m.font == Font()) || m.unitsPerDevice != unitsPerDevice) {
    m.width = TextWidth(caption);
    m.caption = caption;
    m.font = Font();
    m.unitsPerDevice = unitsPerDevice;
  }
  return m.width;
}

void Stavelin::CenterToNow(Date& CurrentTime) {
  bool dontCenter = false;
  CenterToNow(CurrentTime, dontCenter);
}

void Stavelin::CenterToNow(Date& CurrentTime, bool& DontCenter) {
  TryStep([&] {
    int32_t minute = static_cast<int32_t>(std::lround((CurrentTime.serial - std::floor(CurrentTime.serial)) * 1440));
    timeLine1_.SetCurrentMinute(minute);
    gantScheds1_.SetCurrentMinute(minute);
    poolScheds1_.SetCurrentMinute(minute);
    if (!DontCenter) timeLine1_.CenterToTime(CurrentTime);
    ArrangeControls(false);
  });
}

}  // namespace qor::stavelin
