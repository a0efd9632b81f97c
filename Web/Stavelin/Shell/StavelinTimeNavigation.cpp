// Stavelin: time navigation: the strips' arrow and zoom buttons, the boards' scroll requests
// while something is dragged near their edges, the time line's events, the board's time and
// CenterToNow.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/modTimeLine.h"
#include "Web/Stavelin/Common/ConfigUtil.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/DispatchSelection/FMFilter.h"
#include "Web/Stavelin/DispatchSelection/FMSelect.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Shell/Stavelin.h"

namespace qor::stavelin {

namespace {

// The seconds since midnight of a date-time value, to the nearest second.
int32_t SecondsOfDay(Date d) {
  const double fraction = d.serial - std::floor(d.serial);
  return std::min<int32_t>(static_cast<int32_t>(std::lround(fraction * 86400)), 86399);
}

}  // namespace

void Stavelin::ConnectViewHandlers() {
  picStretch_.MouseDown.Connect([this](int, int, float, float) { picStretch_MouseDown(); });
  picStretch_.MouseMove.Connect([this](int, int, float, float y) { picStretch_MouseMove(y); });
  picStretch_.MouseUp.Connect([this](int, int, float, float) { picStretch_MouseUp(); });
  gantScheds1_.Stretch.Connect([this] { GantScheds1_Stretch(); });
  poolScheds1_.Stretch.Connect([this] { PoolScheds1_Stretch(); });
  scrollSide1_.ArrowClick.Connect([this] { ScrollSide1_ArrowClick(); });
  scrollSide2_.ArrowClick.Connect([this] { ScrollSide2_ArrowClick(); });
  scrollSide2_.ZoomInClick.Connect([this] { ScrollSide2_ZoomInClick(); });
  scrollSide2_.ZoomOutClick.Connect([this] { ScrollSide2_ZoomOutClick(); });
  // Both boards scroll the day while orders are dragged near their chart's edges.
  for (GantScheds* board : {&gantScheds1_, &poolScheds1_}) {
    board->ScrollLeft.Connect([this] { ScrollSide1_ArrowClick(); });
    board->ScrollRight.Connect([this] { ScrollSide2_ArrowClick(); });
  }
  timeLine1_.MouseMove.Connect([this](int, int, float x, float) { TimeLine1_MouseMove(x); });
  timeLine1_.StartChanged.Connect([this](int16_t&) { ArrangeControls(false); });
  stlRules_.Click.Connect([this] { stlRules_Click(); });
  stlRefresh_.Click.Connect([this] { stlRefresh_Click(); });
  stlStatusDisplay_.Click.Connect([this] { stlStatusDisplay_Click(); });
  stlOptimize_.Click.Connect([this] { stlOptimize_Click(); });
  stlTechFiltered_.Click.Connect([this] {
    TryStep([&] { Need(Filter_).SetTechFiltering(stlTechFiltered_.CurrentState() == 0); });
  });
  stlUnaFiltered_.Click.Connect([this] {
    TryStep([&] { Need(Filter_).SetPoolFiltering(stlUnaFiltered_.CurrentState() == 0); });
  });
}

int32_t Stavelin::ScrollStep() {
  int32_t unit = 1;
  TryStep([&] { unit = Need(Config_).ScrollScroll(); });
  // A scroll unit of 0 (or less) must not turn the arrows round.
  return std::max<int32_t>(1, unit * 10 - timeLine1_.ZoomLevel());
}

void Stavelin::MoveStart(int direction) {
  EndQuietlyOnError([&] {
    const int32_t start = timeLine1_.StartMinute() + direction * ScrollStep();
    if (start < std::numeric_limits<int16_t>::min() || start > std::numeric_limits<int16_t>::max()) return;
    // The time line's StartChanged lays the boards out again.
    timeLine1_.SetStartMinute(static_cast<int16_t>(start));
  });
}

void Stavelin::ScrollSide1_ArrowClick() { MoveStart(-1); }

void Stavelin::ScrollSide2_ArrowClick() { MoveStart(1); }

void Stavelin::ScrollSide2_ZoomInClick() {
  EndQuietlyOnError([&] {
    timeLine1_.SetZoomLevel(static_cast<int16_t>(timeLine1_.ZoomLevel() + 1));
    ArrangeControls(false);
  });
}

void Stavelin::ScrollSide2_ZoomOutClick() {
  EndQuietlyOnError([&] {
    timeLine1_.SetZoomLevel(static_cast<int16_t>(timeLine1_.ZoomLevel() - 1));
    ArrangeControls(false);
  });
}

void Stavelin::TimeLine1_MouseMove(float X) {
  int32_t minute = timeLine1_.StartMinute();
  TryStep([&] {
    const auto perMinute = static_cast<int32_t>(RoundHalfEven(timeLine1_.TwipPerMinute()));
    minute += static_cast<int32_t>(RoundHalfEven(X)) / perMinute;
  });
  TryStep([&] {
    timeLine1_.SetToolTipText(Phrase("SV-TLMouseMove", "Time") + ": " + kit::modTimeLine::MinutesToHHMM(minute));
  });
}

Date Stavelin::GetBoardTime() {
  const Date now = mCurrentTime;
  const std::string today = ConfigUtil::FormatIsoDate(Date{std::floor(now.serial)});
  const std::string workDate = Selector_ ? Selector_->WorkDate : today;
  int32_t seconds = SecondsOfDay(now);
  if (workDate > today)
    seconds = 0;
  else if (workDate < today)
    seconds = 86399;
  return Date{seconds / 86400.0};
}

void Stavelin::CenterToNow(Date& CurrentTime) {
  bool dontCenter = false;
  CenterToNow(CurrentTime, dontCenter);
}

void Stavelin::CenterToNow(Date&, bool& DontCenter) {
  EndQuietlyOnError([&] {
    Date t = GetBoardTime();
    if (!DontCenter) timeLine1_.CenterToTime(t);
    gantScheds1_.SetStartMinute(timeLine1_.StartMinute());
    const int32_t minute = SecondsOfDay(t) / 60;
    gantScheds1_.SetCurrentMinute(minute);
    timeLine1_.SetCurrentMinute(minute);
    poolScheds1_.SetStartMinute(gantScheds1_.StartMinute());
    poolScheds1_.SetCurrentMinute(gantScheds1_.CurrentMinute());
    mapCtl1_.SetCurrentMinute(gantScheds1_.CurrentMinute());
    Need(mFSRList).SetCurrentTime(static_cast<int16_t>(gantScheds1_.CurrentMinute()));
    if (mFSRShowList) mFSRShowList->SetCurrentTime(static_cast<int16_t>(gantScheds1_.CurrentMinute()));
  });
}

}  // namespace qor::stavelin
