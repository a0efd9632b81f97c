/*
 * Draws and runs a small strip of picture buttons whose clicks are raised at release. The buttons'
 * mouse events go to Press and Release, which flip a held flag and call ArrangeButtons to show it.
 * ArrangeButtons turns direction, orientation, zoom setting and held flags into pictures,
 * positions and the strip's size, and leaves that size in mFixedWidth and mFixedHeight for Resized
 * to enforce. A held arrow starts DelayTimer, which hands over to ScrollTimer for the repeats. The
 * images have to be in ilPics before the first ArrangeButtons.
 */
#include "Web/Stavelin/GanttBoard/ScrollSide.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "Platform/Forms/PaintContext.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Gfx/Brush.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Pen.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"

namespace qor::stavelin {

namespace {

// The timers' range; a longer wait is capped.
constexpr int32_t kTimerMax = 65535;
// The design sizes of the buttons, twips.
constexpr double kArrowWidth = 255, kArrowHeight = 450, kZoomWidth = 187, kZoomHeight = 218;

// The strip's images: black symbols on a transparent ground; pressed, the ground black and
// the symbol transparent.
gfx::Picture Symbol(int kind, bool pressed) {
  // The key colour is the one FromSurface makes transparent. In a pressed image the symbol itself
  // is drawn in it, so the button's background shows through the black.
  const gfx::Color key = gfx::RGB(255, 0, 255), ink = gfx::RGB(0, 0, 0);
  const bool arrow = kind == ScrollSide::kLeftArrow || kind == ScrollSide::kRightArrow;
  gfx::Surface s(arrow ? 17 : 13, arrow ? 31 : 15, pressed ? ink : key);
  const gfx::Color mark = pressed ? key : ink;
  if (arrow) {
    // A triangle 9 wide and 17 high over rows 7 to 23: its upright edge at column 11 (left
    // arrow) or 5 (right), its point at column 3 or 13.
    for (int y = 7; y <= 23; ++y) {
      // d is the distance from the middle row: row 15 fills columns 3 to 11, the 9-pixel width,
      // and rows 7 and 23 (d = 8) only column 11. The right arrow mirrors each column as 16 - x,
      // so 3 becomes 13.
      const int d = std::abs(y - 15);
      for (int x = 3 + d; x <= 11; ++x) s.SetPixel(kind == ScrollSide::kLeftArrow ? x : 16 - x, y, mark);
    }
    return gfx::Picture::FromSurface(s, key);
  }
  gfx::DeviceContext dc(s);
  dc.SelectPen(gfx::Pen::Solid(mark));
  dc.SelectBrush(gfx::Brush::Hollow());
  dc.Ellipse({1, 2, 12, 13});  // the ring, 11 pixels across, centred on (6, 7)
  dc.MoveTo(3, 7);
  dc.LineTo(10, 7);
  if (kind == ScrollSide::kPlus) {
    dc.MoveTo(6, 4);
    dc.LineTo(6, 11);
  }
  return gfx::Picture::FromSurface(s, key);
}

// Brings a stored time into the timers' range: -5 gives 0, 70000 gives 65535.
int32_t TimerInterval(int32_t ms) { return std::clamp(ms, 0, kTimerMax); }

}  // namespace

ScrollSide::ScrollSide(forms::Control& container, std::string name)
    : StoredSurface(container, std::move(name), "ScrollSide") {
  // The base setter is called directly: the class's own would run ArrangeButtons, which looks up
  // images that are not in ilPics yet.
  UserControl::SetBackColor(kDefaultBack);
  // The order of adding fixes the numbers: 1 to 4 are the plain kinds and 5 to 8 the same kinds
  // pressed, so a pressed right arrow is 2 + 4 = 6.
  for (bool pressed : {false, true})
    for (int kind = kLeftArrow; kind <= kMinus; ++kind) ilPics.ListImages().Add(0, "", Symbol(kind, pressed));
  // The buttons get their sizes only here; ArrangeButtons changes their positions and adds up
  // these sizes.
  picArrow.Move(0, 0, kArrowWidth, kArrowHeight);
  picPlus.Move(0, 0, kZoomWidth, kZoomHeight);
  picMinus.Move(0, 0, kZoomWidth, kZoomHeight);
  for (forms::PictureBox* b : {&picArrow, &picPlus, &picMinus}) b->SetBorderStyle(forms::vbBSNone);
  picPlus.SetToolTipText("Zoom In");
  picMinus.SetToolTipText("Zoom Out");
  DelayTimer.SetEnabled(false);
  ScrollTimer.SetEnabled(false);

  // Any button presses; the second press of a double click is a press too.
  picArrow.MouseDown.Connect([this](int, int, float, float) { ArrowPressed(); });
  // The second press of a quick pair arrives as DblClick and not as MouseDown. Without this
  // handler the held flag would stay false and the release that follows would raise no click.
  picArrow.DblClick.Connect([this] { ArrowPressed(); });
  picArrow.MouseUp.Connect([this](int, int, float, float) { ArrowReleased(); });
  picPlus.MouseDown.Connect([this](int, int, float, float) { Press(mPlusDown); });
  picPlus.DblClick.Connect([this] { Press(mPlusDown); });
  picPlus.MouseUp.Connect([this](int, int, float, float) { Release(mPlusDown, ZoomInClick); });
  picMinus.MouseDown.Connect([this](int, int, float, float) { Press(mMinusDown); });
  picMinus.DblClick.Connect([this] { Press(mMinusDown); });
  picMinus.MouseUp.Connect([this](int, int, float, float) { Release(mMinusDown, ZoomOutClick); });
  // Runs once per press, as it turns its own timer off. ScrollSpeed is read here, so a value set
  // during the delay still counts. With 800 and 40 ms, an arrow held for 1020 ms nominally clicks
  // at 840, 880, 920, 960 and 1000, and once more at the release.
  DelayTimer.Tick.Connect([this] {
    DelayTimer.SetEnabled(false);
    ScrollTimer.SetInterval(TimerInterval(mScrollSpeed));
    ScrollTimer.SetEnabled(true);
  });
  ScrollTimer.Tick.Connect([this] { ArrowClick.Raise(); });

  // The values of a new instance go straight into the fields, so no property is marked as changed;
  // the layout depends on two of them and is therefore redone at the end.
  InitProperties.Connect([this] {
    mEnabled = false;
    mScrollDirection = 0;
    mShowZoom = true;
    mDelayTime = 800;
    mScrollSpeed = 40;
    ArrangeButtons();
  });
  ReadProperties.Connect([this](forms::PropertyBag& bag) { ReadStoredProperties(bag); });
  WriteProperties.Connect([this](forms::PropertyBag& bag) { WriteStoredProperties(bag); });
  ArrangeButtons();
}

// The colour must be stored before ArrangeButtons runs, since that passes BackColor() on to the
// three buttons.
void ScrollSide::SetBackColor(forms::OleColor c) {
  UserControl::SetBackColor(c);
  PropertyChanged("BackColor");
  Repaint();
  ArrangeButtons();
}

// WriteStoredProperties saves mEnabled and not the base's state, so both are set here.
void ScrollSide::SetEnabled(bool on) {
  mEnabled = on;
  UserControl::SetEnabled(on);
  PropertyChanged("Enabled");
}

// The value is stored without a range check, as ArrangeButtons gives a meaning to all of them: 2
// hides the arrow while the zoom buttons are shown, but means a right arrow when they are not.
void ScrollSide::SetScrollDirection(int32_t direction) {
  mScrollDirection = direction;
  PropertyChanged("ScrollDirection");
  Cls();
  ArrangeButtons();
}

void ScrollSide::SetScrollOrientation(int32_t orientation) {
  mScrollOrientation = orientation;
  PropertyChanged("ScrollOrientation");
  Cls();
  ArrangeButtons();
}

void ScrollSide::SetShowZoom(bool on) {
  mShowZoom = on;
  PropertyChanged("ShowZoom");
  ArrangeButtons();
}

// Held minus, for example, takes image 4 + 4 = 8. The found image is used without a null check, so
// kind has to be 1 to 4 and the list filled.
void ScrollSide::SetButtonImage(forms::PictureBox& button, bool held, int kind) {
  button.SetPicture(ilPics.Find(held ? kind + kPressed : kind)->Picture());
}

// Lays out the strip from the current fields alone, so it can be called after a change to one of
// them; presses and releases use it just to swap pictures. wc and hc collect the size of the
// content, to which a pixel of margin on each side is added at the end.
void ScrollSide::ArrangeButtons() {
  // Zeros switch off the check in Resized. Otherwise the Move to a new size below would be
  // answered by a Move back to the old one.
  mFixedWidth = mFixedHeight = 0;
  const double tx = forms::Screen::TwipsPerPixelX(), ty = forms::Screen::TwipsPerPixelY();
  forms::PictureBox &arrow = picArrow, &plus = picPlus, &minus = picMinus;
  // Reads the position of plus when called, so plus has to be placed first.
  auto below = [&] { minus.Move(plus.Left(), plus.Top() + plus.Height()); };
  double wc = 0, hc = 0;
  if (!mShowZoom) {
    arrow.SetVisible(true);
    plus.SetVisible(false);
    minus.SetVisible(false);
    // With the arrow at its design width the first term is 0 and the arrow sits one pixel in from
    // the corner. The strip becomes 255 + 30 = 285 twips wide at 15 twips per pixel.
    arrow.Move(std::abs(kArrowWidth - arrow.Width()) / 2 + tx, ty);
    SetButtonImage(arrow, mArrowDown, mScrollDirection == 0 ? kLeftArrow : kRightArrow);
    wc = arrow.Width();
    hc = arrow.Height();
  } else if (mScrollDirection == 0 || mScrollDirection == 1) {
    for (forms::PictureBox* b : {&arrow, &plus, &minus}) b->SetVisible(true);
    if (mScrollDirection == 0) {
      // The arrow stands on the side towards the time line: for direction 0 the zoom column is at
      // 15 and the arrow at 15 + 187 = 202, for direction 1 the arrow comes first.
      plus.Move(tx, ty);
      arrow.Move(plus.Left() + plus.Width(), plus.Top());
      arrow.SetToolTipText("Scroll To Left");
    } else {
      arrow.Move(tx, ty);
      plus.Move(arrow.Left() + arrow.Width(), arrow.Top());
      arrow.SetToolTipText("Scroll To Right");
    }
    below();
    SetButtonImage(arrow, mArrowDown, mScrollDirection == 0 ? kLeftArrow : kRightArrow);
    wc = plus.Width() + kArrowWidth;
    hc = arrow.Height();
  } else {
    // Without an arrow the orientation decides. Stacked, the width is 187 + 15 + 30 = 232; side by
    // side it is 187 + 187 + 15 + 30 = 419, with one pixel between the buttons.
    arrow.SetVisible(false);
    plus.SetVisible(true);
    minus.SetVisible(true);
    plus.Move(tx, ty);
    if (mScrollOrientation == 0) {
      below();
      wc = plus.Width() + tx;
      hc = plus.Height() + minus.Height();
    } else {
      minus.Move(plus.Left() + plus.Width() + tx, plus.Top());
      wc = plus.Width() + minus.Width() + tx;
      hc = plus.Height();
    }
  }
  // Set for hidden zoom buttons too, so they have the right picture when ShowZoom brings them
  // back.
  SetButtonImage(plus, mPlusDown, kPlus);
  SetButtonImage(minus, mMinusDown, kMinus);
  for (forms::PictureBox* b : {&arrow, &plus, &minus}) b->SetBackColor(BackColor());
  // Converted to float once, for Move and for the fixed size alike, because Resized compares the
  // sizes exactly.
  const auto width = static_cast<float>(wc + 2 * tx), height = static_cast<float>(hc + 2 * ty);
  Move(Left(), Top(), width, height);
  mFixedWidth = width;
  mFixedHeight = height;
  arrow.Repaint();
}

// Undoes a size given from outside. If the Move back brings another Resized, that one finds the
// sizes equal and stops. While either fixed size is 0, during ArrangeButtons, a new size is let
// through.
void ScrollSide::Resized() {
  UserControl::Resized();
  if (mFixedWidth != 0 && mFixedHeight != 0 && (Width() != mFixedWidth || Height() != mFixedHeight))
    Move(Left(), Top(), mFixedWidth, mFixedHeight);
}

// Fills the ground, then draws the frame over it. For direction 0 a strip of 472 x 480 twips is 31
// x 32 pixels and its frame reaches to column 131, so the right edge is cut off; other directions
// lose the left edge.
void ScrollSide::Draw(const forms::PaintContext& pc) {
  gfx::DeviceContext& dc = pc.dc;
  const double wpx = Width() / forms::kTwipsPerPixel, hpx = Height() / forms::kTwipsPerPixel;
  dc.FillRect({0, 0, Whole(wpx), Whole(hpx)}, gfx::Brush::Solid(gfx::TranslateColor(BackColor())));
  // One side of the frame lies 100 pixels outside: open towards the time line.
  const gfx::Rect frame = mScrollDirection == 0 ? gfx::Rect{0, 0, Whole(wpx + 100), Whole(hpx)}
                                                : gfx::Rect{-100, 0, Whole(wpx), Whole(hpx)};
  dc.FrameRect(frame, gfx::Brush::Solid(gfx::TranslateColor(ForeColor())));
}

// Only records the press and shows it; the click waits for the release.
void ScrollSide::Press(bool& held) {
  held = true;
  ArrangeButtons();
}

// The flag is cleared before the event, so a handler that causes a new layout already sees the
// button up. A release without a recorded press raises nothing.
void ScrollSide::Release(bool& held, Event<>& click) {
  const bool was = std::exchange(held, false);
  if (was) click.Raise();
  ArrangeButtons();
}

// DelayTime is read at each press, which is why its setter only stores. With a delay of 0 the
// repeat never starts, but the release still clicks.
void ScrollSide::ArrowPressed() {
  Press(mArrowDown);
  DelayTimer.SetInterval(TimerInterval(mDelayTime));
  DelayTimer.SetEnabled(true);
}

// Both timers stop before the last ArrowClick is raised, so no repeat can tick while its handlers
// run.
void ScrollSide::ArrowReleased() {
  DelayTimer.SetEnabled(false);
  ScrollTimer.SetEnabled(false);
  Release(mArrowDown, ArrowClick);
}

// Each value has its own step, so one that fails to convert leaves its field as it was and the
// rest are still read. Fields and base setters are used directly, which marks nothing as changed.
void ScrollSide::ReadStoredProperties(forms::PropertyBag& bag) {
  TryStep([&] { UserControl::SetBackColor(ReadColor(bag, "BackColor", kDefaultBack)); });
  TryStep([&] { mEnabled = CBool(bag.ReadProperty("Enabled", false)); });
  TryStep([&] { backStyle_ = CInt(bag.ReadProperty("BackStyle", 1)); });
  TryStep([&] { borderStyle_ = CInt(bag.ReadProperty("BorderStyle", 0)); });
  TryStep([&] { mScrollDirection = CLng(bag.ReadProperty("ScrollDirection", 0)); });
  TryStep([&] { mScrollOrientation = CLng(bag.ReadProperty("ScrollOrientation", 0)); });
  TryStep([&] { mShowZoom = CBool(bag.ReadProperty("ShowZoom", true)); });
  // Comes after the values the layout depends on; the ones read below do not affect it.
  ArrangeButtons();
  TryStep([&] { UserControl::SetForeColor(ReadColor(bag, "ForeColor", kDefaultFore)); });
  TryStep([&] { mDelayTime = CLng(bag.ReadProperty("DelayTime", 800)); });
  TryStep([&] { mScrollSpeed = CLng(bag.ReadProperty("ScrollSpeed", 40)); });
}

// The defaults have to match those in ReadStoredProperties, which fill in for a value missing from
// the bag.
void ScrollSide::WriteStoredProperties(forms::PropertyBag& bag) {
  TryStep([&] { WriteColor(bag, "BackColor", BackColor(), kDefaultBack); });
  TryStep([&] { bag.WriteProperty("Enabled", mEnabled, false); });
  TryStep([&] { bag.WriteProperty("BackStyle", backStyle_, int16_t{1}); });
  TryStep([&] { bag.WriteProperty("BorderStyle", borderStyle_, int16_t{0}); });
  TryStep([&] { bag.WriteProperty("ScrollDirection", mScrollDirection, 0); });
  TryStep([&] { bag.WriteProperty("ScrollOrientation", mScrollOrientation, 0); });
  TryStep([&] { bag.WriteProperty("ShowZoom", mShowZoom, true); });
  TryStep([&] { WriteColor(bag, "ForeColor", ForeColor(), kDefaultFore); });
  TryStep([&] { bag.WriteProperty("DelayTime", mDelayTime, 800); });
  TryStep([&] { bag.WriteProperty("ScrollSpeed", mScrollSpeed, 40); });
}

}  // namespace qor::stavelin
