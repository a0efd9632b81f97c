#pragma once
// TimeLine: the ruler above the Gantt boards, the window of the day that the boards show.
// The day runs from minute 0 to minute 1440; the window starts at StartMinute and is
// WidthMinute minutes wide at TwipPerMinute = ZoomLevel x 15000 / 1440 (single precision: a
// whole day is ZoomLevel x 15000 twips). Positions are twips from the ruler's left edge.
// Where a position becomes minutes both operands are rounded (halves to even) and divided
// with the fraction dropped: the minute under x is whole(x) \ whole(TwipPerMinute) +
// StartMinute.
//
// The paint draws every minute from StartMinute to 1440: at each hour a full-height line and
// its label ("08:00", the last "24:00"), and by zoom level ticks from both edges at half
// hours, quarter hours (zoom 2 up), five minutes (zoom 4 up) and single minutes (zoom 7 up).
// Refresh first keeps the window inside the day: a window whose end would pass 1440 is
// pulled back to end there (StartChanged with the start before), a negative start becomes
// 0 (no event).
//
// A press grabs the day (closed hand) and every move while held drags it under the pointer
// through StartMinute; the release shows the open hand again. A double click centres the
// window on the point of the press that began it. The procedures that fail write one
// trace line ("Err#: n  Err_Desc: d  At: TimeLine.X") when a trace is set, and end.

#include <cstdint>

#include "Platform/Forms/ImageList.h"
#include "Platform/Runtime/Event.h"
#include "Web/Stavelin/GanttBoard/StoredSurface.h"
#include "Platform/Runtime/Variant.h"

namespace qor::kit {
class TraceLog;
}  // namespace qor::kit

namespace qor::stavelin {

class TimeLine : public StoredSurface {
 public:
  static constexpr int16_t kMinZoom = 1;
  static constexpr int16_t kMaxZoom = 9;

  TimeLine(forms::Control& container, std::string name);

  // The control's surface; each setter marks its stored property as changed (the fore
  // colour, back and border style: StoredSurface).
  void SetBackColor(forms::OleColor c) override;
  void SetEnabled(bool on) override;
  void SetFont(const gfx::Font& font) override;
  // Keeps the window inside the day and paints at once.
  void Refresh();

  int16_t StartMinute() const { return mStartMinute; }
  // Stores the start (no bounds check), Refresh (which may pull it back, with a
  // StartChanged of its own), then StartChanged with the start before: also when the value
  // is unchanged.
  void SetStartMinute(int16_t minute);
  // ZoomLevel x 15000 / 1440, kept as the ruler's scale.
  float TwipPerMinute();
  // whole(width) \ whole(TwipPerMinute); 0 on any failure.
  int16_t WidthMinute();
  int16_t ZoomLevel() const { return mZoomLevel; }
  // Brought to 1..9, then Refresh; raises no event itself.
  void SetZoomLevel(int16_t level);
  // Centres the window on the time of day of Time (no StartChanged but a pull-back's).
  void CenterToTime(Date& Time);
  // The minute under x position X (twips); 0 on a failure.
  int16_t GetTime(float& X);
  // The current minute of the day as the host last gave it (-1: none); the ruler does not
  // draw it, the charts do.
  int32_t CurrentMinute() const { return currentMinute_; }
  void SetCurrentMinute(int32_t minute) { currentMinute_ = minute; }
  // Where failures are traced (nullptr: nowhere).
  void SetTrace(const kit::TraceLog* trace) { trace_ = trace; }
  bool Dragging() const { return mDragging; }

  void Draw(const forms::PaintContext& pc) override;

  // The open hand (image 1) and the closed hand (image 2), 32 x 32 pixels.
  forms::ImageList ilIcons{*this, "ilIcons"};

  Event<int16_t&> StartChanged;  // OldStartMinute

 protected:
  forms::LResult WindowMessage(uint32_t msg, forms::WParam wParam, forms::LParam lParam) override;
  void UserDoubleClicked() override;
  void Resized() override;

 private:
  // Steps 1 to 4 of the paint: the scale and width, then the window kept inside the day.
  void KeepInDay();
  void CenterLine(float X);
  void CenterTime(int16_t Minute);
  void DragLine(float X);
  void ShowHand(int image);
  // Runs body; a failure is traced under location and ends it. Answers whether it ran through.
  template <class F>
  bool Guarded(const char* location, F&& body);
  void ReadStoredProperties(forms::PropertyBag& bag);
  void WriteStoredProperties(forms::PropertyBag& bag);

  int16_t mStartMinute = 0;
  int16_t mWidthMinute = 0;
  float mTwipPerMinute = 0;
  int16_t mZoomLevel = 5;
  bool mDragging = false;
  float mDownX = 0;
  int32_t mDownStart = 0;
  int32_t currentMinute_ = -1;
  const kit::TraceLog* trace_ = nullptr;
};

}  // namespace qor::stavelin
