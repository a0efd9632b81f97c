/*
 * Shows a window of the day as a ruler and moves it by dragging, double click or call.
 * mStartMinute and mZoomLevel are the state everything else is derived from: the scale comes from
 * the zoom, the width in minutes from the scale and the control's width. Changes of start or zoom
 * end in Refresh, which lets KeepInDay correct the start before painting, so Draw can take it as
 * it is. Public entry points run their work in Guarded, which traces a failure instead of passing
 * it on, while loading and saving skip a failing value with TryStep.
 */
#include "Web/Stavelin/GanttBoard/TimeLine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/PaintContext.h"
#include "Platform/Forms/StdFont.h"
#include "Platform/Gfx/Brush.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Pen.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Format.h"
#include "Web/ControlKit/TraceLog.h"
#include "Web/ControlKit/modTimeLine.h"

namespace qor::stavelin {

namespace {

constexpr int32_t kDayMinutes = 1440;
// Where each pointer's point lies in its picture.
constexpr gfx::Point kOpenHandSpot{8, 10};
constexpr gfx::Point kClosedHandSpot{9, 13};

// Zoom 5 gives 75000 / 1440, about 52.08 twips a minute, and zoom 9 gives 93.75.
float PerMinute(int16_t zoom) { return static_cast<float>(zoom) * 15000.0F / 1440.0F; }

// A hand pointer, drawn black on white with a transparent background: open, the four
// fingers spread above the palm; closed, the fingers folded into a row of knuckles.
gfx::Picture Hand(bool closed) {
  // The key colour becomes transparent in the finished picture. The palm is drawn last in both
  // hands, so it covers the lower ends of the fingers and the root of the thumb.
  const gfx::Color key = gfx::RGB(255, 0, 255);
  gfx::Surface s(32, 32, key);
  gfx::DeviceContext dc(s);
  dc.SelectPen(gfx::Pen::Solid(gfx::RGB(0, 0, 0)));
  dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(255, 255, 255)));
  if (closed) {
    // Knuckles 5 wide at a step of 4 overlap by a column, so neighbours share one outline.
    for (int i = 0; i < 4; ++i) dc.RoundRect({9 + 4 * i, 9, 14 + 4 * i, 17}, 4, 4);
    const gfx::Point thumb[] = {{5, 15}, {9, 13}, {12, 17}, {9, 21}};
    dc.Polygon(thumb);
    dc.RoundRect({8, 14, 26, 28}, 8, 8);
  } else {
    // The outer two fingers start at row 6, the inner two at row 3.
    for (int i = 0; i < 4; ++i) dc.RoundRect({9 + 4 * i, 3 + (i == 0 || i == 3 ? 3 : 0), 13 + 4 * i, 18}, 4, 4);
    const gfx::Point thumb[] = {{2, 12}, {5, 11}, {11, 18}, {9, 22}};
    dc.Polygon(thumb);
    dc.RoundRect({8, 15, 26, 29}, 8, 8);
  }
  return gfx::Picture::FromSurface(s, key);
}

}  // namespace

TimeLine::TimeLine(forms::Control& container, std::string name)
    : StoredSurface(container, std::move(name), "TimeLine") {
  UserControl::SetBackColor(kDefaultBack);
  // The order gives the numbers ShowHand uses, 1 open and 2 closed, and both must be added before
  // it is first called.
  ilIcons.ListImages().Add(0, "", Hand(false));
  ilIcons.ListImages().Add(0, "", Hand(true));
  ShowHand(1);
  InitProperties.Connect([this] {
    UserControl::SetFont(Ambient().Font);
    mStartMinute = 0;
    mZoomLevel = 5;
  });
  ReadProperties.Connect([this](forms::PropertyBag& bag) { ReadStoredProperties(bag); });
  WriteProperties.Connect([this](forms::PropertyBag& bag) { WriteStoredProperties(bag); });
}

template <class F>
bool TimeLine::Guarded(const char* location, F&& body) {
  // Catches only Error; other exceptions pass through. What body changed before it failed stays
  // changed. The result lets WindowMessage stop handling a message whose step failed.
  try {
    body();
    return true;
  } catch (const Error& e) {
    if (trace_) trace_->Write(kit::TraceLog::ErrorText(e, location));
    return false;
  }
}

void TimeLine::SetBackColor(forms::OleColor c) {
  UserControl::SetBackColor(c);
  PropertyChanged("BackColor");
}

void TimeLine::SetEnabled(bool on) {
  UserControl::SetEnabled(on);
  PropertyChanged("Enabled");
}

// The hour labels are drawn in this font and placed by its size, so a new one needs a repaint.
void TimeLine::SetFont(const gfx::Font& font) {
  UserControl::SetFont(font);
  Invalidate();
  PropertyChanged("Font");
}

void TimeLine::Refresh() {
  KeepInDay();
  Repaint();
}

// A new width shows more or fewer minutes, so the window may now pass the end of the day.
void TimeLine::Resized() {
  UserControl::Resized();
  Refresh();
}

void TimeLine::KeepInDay() {
  // A failing step (a zoom level of 0 divides by zero) is skipped; the paint goes on.
  for (int pass = 0; pass < 2; ++pass) {
    mTwipPerMinute = PerMinute(mZoomLevel);
    bool pulled = false;
    TryStep([&] {
      mWidthMinute = CInt(IntDiv(Width(), mTwipPerMinute));
      // Leaves only this step, with pulled still false, which ends the loop.
      if (mStartMinute + mWidthMinute <= kDayMinutes) return;
      int16_t old = mStartMinute;
      mStartMinute = CInt(kDayMinutes - mWidthMinute);
      pulled = true;
      StartChanged.Raise(old);
    });
    if (!pulled) break;
  }
  // Has to follow the loop, which itself makes the start negative when the window is wider than
  // the day: 18000 twips at zoom 1 are 1800 minutes, and 1440 - 1800 = -360 becomes 0.
  if (mStartMinute <= 0) mStartMinute = 0;
}

// The event comes after Refresh, so its handlers read the corrected start. Going from 600 to 1300
// with a window of 173 minutes raises two events: first the pull-back's with 1300, then this one
// with 600.
void TimeLine::SetStartMinute(int16_t minute) {
  Guarded("TimeLine.StartMinute (Let)", [&] {
    int16_t old = mStartMinute;
    mStartMinute = minute;
    PropertyChanged("StartMinute");
    Refresh();
    StartChanged.Raise(old);
  });
}

// Worked out anew at each call, so it is right even before the first Refresh.
float TimeLine::TwipPerMinute() {
  Guarded("TimeLine.TwipPerMinute (Get)", [&] { mTwipPerMinute = PerMinute(mZoomLevel); });
  return mTwipPerMinute;
}

// Has its own catch instead of Guarded, so a failure here leaves no trace line.
int16_t TimeLine::WidthMinute() {
  try {
    mWidthMinute = CInt(IntDiv(Width(), TwipPerMinute()));
    return mWidthMinute;
  } catch (const Error&) {
    return 0;
  }
}

// The clamp keeps the scale above 0: 0 becomes 1 and 12 becomes 9. The start minute is kept, so
// the ruler stretches from its left edge unless Refresh pulls the window back.
void TimeLine::SetZoomLevel(int16_t level) {
  Guarded("TimeLine.ZoomLevel (Let)", [&] {
    mZoomLevel = std::clamp(level, kMinZoom, kMaxZoom);
    PropertyChanged("ZoomLevel");
    Refresh();
  });
}

void TimeLine::CenterToTime(Date& Time) {
  Guarded("TimeLine.CenterToTime", [&] {
    // Formatting only the time of day drops the date part before the conversion to minutes.
    const int32_t minute = kit::modTimeLine::TimeToMinutes(Format(Variant(Time), "HH:NN:SS"));
    CenterTime(CInt(minute));
  });
}

void TimeLine::CenterTime(int16_t Minute) {
  Guarded("TimeLine.CenterTime", [&] {
    mStartMinute = CInt(Minute - IntDiv(IntDiv(Width(), 2), TwipPerMinute()));
    Refresh();
  });
}

// Makes the minute under X the middle one: start 600, X 5200 and width 8320 at zoom 5 give 100 +
// 600 - 160 / 2 = 620. It raises no StartChanged for the move itself, so UserDoubleClicked does
// that.
void TimeLine::CenterLine(float X) {
  Guarded("TimeLine.CenterLine", [&] {
    const float perMinute = TwipPerMinute();
    mStartMinute = CInt(IntDiv(X, perMinute) + mStartMinute - IntDiv(Width(), perMinute) / 2);
    Refresh();
  });
}

int16_t TimeLine::GetTime(float& X) {
  int16_t minute = 0;
  Guarded("TimeLine.GetTime", [&] { minute = CInt(IntDiv(X, TwipPerMinute()) + mStartMinute); });
  return minute;
}

// Moves the window by the whole minutes the pointer moved since the press, the other way:
// the point of the day under the pointer stays under it.
void TimeLine::DragLine(float X) {
  // Measured from the press and not from the last move, so the dropped fractions do not add up.
  // Dragging 520 twips to the right at zoom 5 moves a start of 600 to 590.
  const int32_t moved = IntDiv(X - mDownX, PerMinute(mZoomLevel));
  // CInt runs before SetStartMinute and so outside its guard; a result too large for 16 bits is
  // caught here and the move is skipped.
  TryStep([&] { SetStartMinute(CInt(mDownStart - moved)); });
  TryStep([&] {
    if (mStartMinute <= 0) SetStartMinute(0);
  });
  Refresh();
}

// The two pictures have different hot spots, so picture and spot must be changed together.
void TimeLine::ShowHand(int image) {
  const forms::ListImage* hand = ilIcons.Find(image);
  SetMousePointer(forms::vbCustom);
  SetMouseIcon(hand->Picture(), image == 1 ? kOpenHandSpot : kClosedHandSpot);
}

forms::LResult TimeLine::WindowMessage(uint32_t m, forms::WParam wParam, forms::LParam lParam) {
  // The position is signed: left of the ruler it is negative, and read unsigned, -5 would be 65531
  // and throw the drag far off.
  const float x = ScaleFromPixelsX(forms::LowWordSigned(lParam));
  switch (m) {
    case forms::msg::WM_LBUTTONDOWN:
    case forms::msg::WM_RBUTTONDOWN:
    case forms::msg::WM_MBUTTONDOWN:
      // The three buttons grab alike. If the step fails, the message ends here and the base class
      // does not get it.
      if (!Guarded("TimeLine.UserControl.MouseDown", [&] {
            mDragging = true;
            // Kept after the release, as the double click centres on it.
            mDownX = x;
            mDownStart = mStartMinute;
            ShowHand(2);
          }))
        return 0;
      break;
    case forms::msg::WM_MOUSEMOVE:
      if (mDragging && !Guarded("TimeLine.UserControl.MouseMove", [&] { DragLine(x); })) return 0;
      break;
    case forms::msg::WM_LBUTTONUP:
    case forms::msg::WM_RBUTTONUP:
    case forms::msg::WM_MBUTTONUP:
      // The release of one button ends the drag even if another is still down.
      if (!Guarded("TimeLine.UserControl.MouseUp", [&] {
            mDragging = false;
            ShowHand(1);
          }))
        return 0;
      break;
    default:
      break;
  }
  // The base comes last, so whatever it calls already sees the new drag state and start.
  return UserControl::WindowMessage(m, wParam, lParam);
}

// The double click centres on the press that began it, then raises DblClick and the
// StartChanged of the move.
void TimeLine::UserDoubleClicked() {
  Guarded("TimeLine.UserControl.DblClick", [&] {
    // Taken before CenterLine, which overwrites the start. The second press of a double click
    // comes as its own message and not as a button-down, so mDownX still holds the first press.
    int16_t old = mStartMinute;
    CenterLine(mDownX);
    DblClick.Raise();
    StartChanged.Raise(old);
  });
}

void TimeLine::Draw(const forms::PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const int hpx = Whole(Height() / forms::kTwipsPerPixel);
  const int wpx = Whole(Width() / forms::kTwipsPerPixel);
  const gfx::Color fore = gfx::TranslateColor(ForeColor());
  dc.FillRect({0, 0, wpx, hpx}, gfx::Brush::Solid(gfx::TranslateColor(BackColor())));
  dc.FrameRect({0, 0, wpx, hpx}, gfx::Brush::Solid(fore));
  dc.SelectPen(gfx::Pen::Solid(fore));
  dc.SelectFont(Font());
  dc.SetTextColor(fore);
  dc.SetBkMode(gfx::TRANSPARENT);
  const float perMinute = PerMinute(mZoomLevel);
  // In a ruler 40 pixels high with a font of size 8 the labels start at 20 - 5.6, rounded to row
  // 14.
  const int labelY = Whole(hpx / 2 - Font().Size() * 0.7);
  // Draws one mark from the top edge and its mirror from the bottom. The length is the height
  // divided by divisor, rounded down, but not below least: at 40 pixels a divisor of 3.2 gives 12.
  auto tick = [&](int x, double divisor, int least = 0) {
    const int length = std::max(least, static_cast<int>(std::floor(hpx / divisor)));
    dc.MoveTo(x, 0);
    dc.LineTo(x, length);
    dc.MoveTo(x, hpx - 1);
    dc.LineTo(x, hpx - 1 - length);
  };
  const int z = mZoomLevel;
  for (int32_t m = mStartMinute; m <= kDayMinutes; ++m) {
    // Multiplied out from the start for each minute, so rounding does not build up along the
    // ruler. At zoom 5 the minute 60 after the start lies at 3125 twips, pixel 208.
    const float twips = static_cast<float>(m - mStartMinute) * perMinute;
    const int x = Whole(twips / forms::kTwipsPerPixel);
    if (x > wpx) break;  // beyond the right edge nothing shows
    // Tested from the coarsest division down, so a minute gets one kind of mark. A quarter hour at
    // zoom 1 fails its own zoom test and the finer ones below, and stays blank.
    if (m % 60 == 0) {
      dc.MoveTo(x, 0);
      dc.LineTo(x, hpx);
      dc.TextOut(x + 3, labelY, Format(Variant(m / 60), "00") + ":" + Format(Variant(m % 60), "00"));
    } else if (m % 30 == 0) {
      // Low zooms get shorter ticks: at 40 pixels high 16 from zoom 3 up, 13 at zoom 2 and 10 at
      // zoom 1.
      tick(x, 2.4 + (z == 1 ? 1.6 : 0) + (z == 2 ? 0.6 : 0));
    } else if (m % 15 == 0 && z > 1) {
      tick(x, 3.2 + (z == 2 ? 0.6 : 0));
    } else if (m % 5 == 0 && z > 3) {
      tick(x, 4.7);
    } else if (z > 6) {
      // The minimum of 3 pixels keeps minute ticks visible in a low ruler, where 14 / 7 would
      // leave 2.
      tick(x, 7, 3);
    }
  }
}

// The base setters are used so that loading marks nothing as changed; a step that fails leaves the
// value already there.
void TimeLine::ReadStoredProperties(forms::PropertyBag& bag) {
  TryStep([&] { UserControl::SetBackColor(ReadColor(bag, "BackColor", kDefaultBack)); });
  TryStep([&] { UserControl::SetForeColor(ReadColor(bag, "ForeColor", kDefaultFore)); });
  TryStep([&] { UserControl::SetEnabled(CBool(bag.ReadProperty("Enabled", true))); });
  TryStep([&] { UserControl::SetFont(bag.ReadFont("Font", Ambient().Font)); });
  TryStep([&] { backStyle_ = CInt(bag.ReadProperty("BackStyle", 1)); });
  TryStep([&] { borderStyle_ = CInt(bag.ReadProperty("BorderStyle", 0)); });
  // Not checked against the day here; the next Refresh does that, once the zoom is known.
  TryStep([&] { mStartMinute = CInt(bag.ReadProperty("StartMinute", 0)); });
  // A zoom level only an edited bag can hold is brought into the ruler's range, so the
  // scale never comes out 0.
  TryStep([&] { mZoomLevel = std::clamp(CInt(bag.ReadProperty("ZoomLevel", 5)), kMinZoom, kMaxZoom); });
  TryStep([&] { ShowHand(1); });
}

// The defaults repeat those of ReadStoredProperties and must change together with them; for the
// font that is the host's ambient font in both.
void TimeLine::WriteStoredProperties(forms::PropertyBag& bag) {
  TryStep([&] { WriteColor(bag, "BackColor", BackColor(), kDefaultBack); });
  TryStep([&] { WriteColor(bag, "ForeColor", ForeColor(), kDefaultFore); });
  TryStep([&] { bag.WriteProperty("Enabled", Enabled(), true); });
  TryStep([&] { bag.WriteFont("Font", Font(), Ambient().Font); });
  TryStep([&] { bag.WriteProperty("BackStyle", backStyle_, int16_t{1}); });
  TryStep([&] { bag.WriteProperty("BorderStyle", borderStyle_, int16_t{0}); });
  TryStep([&] { bag.WriteProperty("StartMinute", mStartMinute, int16_t{0}); });
  TryStep([&] { bag.WriteProperty("ZoomLevel", mZoomLevel, int16_t{5}); });
}

}  // namespace qor::stavelin
