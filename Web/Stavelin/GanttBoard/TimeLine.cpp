#include "Web/Stavelin/GanttBoard/TimeLine.h"

#include <algorithm>

#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/PaintContext.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/DateTime.h"

namespace qor::stavelin {

TimeLine::TimeLine(forms::Control& container, std::string name) : UserControl(container, std::move(name), "TimeLine") {
  SetBackColor(gfx::vbButtonFace);
}

void TimeLine::SetStartMinute(int16_t minute) {
  int16_t old = startMinute_;
  startMinute_ = minute;
  PropertyChanged("StartMinute");
  Invalidate();
  StartChanged.Raise(old);
}

float TimeLine::TwipPerMinute() const { return zoomLevel_ * 15000.0F / 1440.0F; }

int16_t TimeLine::WidthMinute() const {
  const auto perMinute = static_cast<int32_t>(TwipPerMinute());
  if (perMinute <= 0) return 0;
  return static_cast<int16_t>(static_cast<int32_t>(Width()) / perMinute);
}

void TimeLine::SetZoomLevel(int16_t level) {
  zoomLevel_ = std::clamp<int16_t>(level, 1, 9);
  PropertyChanged("ZoomLevel");
  Invalidate();
}

void TimeLine::CenterToTime(Date& Time) {
  const int32_t minute = Hour(Time) * 60 + Minute(Time);
  SetStartMinute(static_cast<int16_t>(std::max(0, minute - WidthMinute() / 2)));
}

int16_t TimeLine::GetTime(float& X) const {
  const auto perMinute = static_cast<int32_t>(TwipPerMinute());
  return static_cast<int16_t>(static_cast<int32_t>(X) / std::max(1, perMinute) + startMinute_);
}

void TimeLine::SetCurrentMinute(int32_t minute) {
  currentMinute_ = minute;
  Invalidate();
}

void TimeLine::Draw(const forms::PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int w = PixelWidth(), h = PixelHeight();
  forms::flat::Fill(dc, {0, 0, w, h}, gfx::TranslateColor(BackColor()));
  forms::flat::Frame(dc, {0, 0, w, h}, forms::flat::kFrame);
  const gfx::Color ink = Enabled() ? gfx::RGB(0, 0, 0) : gfx::TranslateColor(gfx::vbGrayText);
  const float pxPerMinute = TwipPerMinute() / forms::kTwipsPerPixel;
  // A tick every quarter hour, a long one and the hour's label every hour.
  for (int32_t m = (startMinute_ + 14) / 15 * 15;; m += 15) {
    const int x = static_cast<int>((m - startMinute_) * pxPerMinute);
    if (x >= w) break;
    const bool hour = m % 60 == 0;
    forms::flat::Fill(dc, {x, hour ? h / 2 : h * 3 / 4, x + 1, h}, ink);
    if (hour) {
      const int hh = (m / 60) % 24;
      const std::string label = (hh < 10 ? "0" : "") + std::to_string(hh) + ":00";
      forms::flat::Text(dc, label, {x + 2, 0, x + 60, h / 2 + 2}, gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE, Font(),
                 ink, true);
    }
  }
  if (currentMinute_ >= 0) {
    const int x = static_cast<int>((currentMinute_ - startMinute_) * pxPerMinute);
    if (x >= 0 && x < w) forms::flat::Fill(dc, {x, 0, x + 2, h}, gfx::RGB(255, 0, 0));
  }
}

}  // namespace qor::stavelin
