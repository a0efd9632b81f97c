#pragma once
// TimeLine: the ruler above the Gantt boards, the window of the day that the boards show.
// The window starts at StartMinute and is as wide as the control at TwipPerMinute (the zoom
// level times 15000 / 1440 twips per minute). It draws the hours of its window with ticks
// and labels.

#include <cstdint>

#include "Platform/Forms/UserControl.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Variant.h"

namespace qor::stavelin {

class TimeLine : public forms::UserControl {
 public:
  TimeLine(forms::Control& container, std::string name);

  int16_t StartMinute() const { return startMinute_; }
  // Stores the start (no bounds check), repaints and raises StartChanged with the old start.
  void SetStartMinute(int16_t minute);
  // ZoomLevel x 15000 / 1440.
  float TwipPerMinute() const;
  // The minutes the window shows: the width in twips \ TwipPerMinute (0 on a failure).
  int16_t WidthMinute() const;
  int16_t ZoomLevel() const { return zoomLevel_; }
  // 1 to 9 (a value beyond is brought to the nearer end); repaints.
  void SetZoomLevel(int16_t level);
  // Centres the window on the time of day of Time.
  void CenterToTime(Date& Time);
  // The minute under the x position X (twips).
  int16_t GetTime(float& X) const;
  // The current minute of the day, marked on the ruler (-1: none).
  int32_t CurrentMinute() const { return currentMinute_; }
  void SetCurrentMinute(int32_t minute);

  void Draw(const forms::PaintContext& pc) override;

  Event<int16_t&> StartChanged;

 private:
  int16_t startMinute_ = 0;
  int16_t zoomLevel_ = 5;
  int32_t currentMinute_ = -1;
};

}  // namespace qor::stavelin
