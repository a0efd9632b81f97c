#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Forms/Form.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/PaintContext.h"
#include "Platform/Forms/PropertyBag.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Web/ControlKit/TraceLog.h"
#include "Web/Stavelin/GanttBoard/ScrollSide.h"
#include "Web/Stavelin/GanttBoard/TimeLine.h"
#include "Web/Stavelin/GanttBoard/tests/GanttTesting.h"

namespace qor::stavelin::test {
namespace {

using forms::InputRouter;
using forms::UserInput;
using forms::vbLeftButton;
using Starts = std::vector<int16_t>;

// A ruler 9000 twips wide (600 pixels) and 300 high (20 pixels) on a shown form.
class TimeLineTest : public NeighbourTest {
 protected:
  TimeLineTest() {
    frm.SetClientSize(9600, 1200);
    line.Move(300, 300, 9000, 300);
    line.StartChanged.Connect([this](int16_t& old) { starts.push_back(old); });
    frm.Show();
  }
  Starts Take() { return std::exchange(starts, {}); }
  // The ruler as drawn, black on white.
  gfx::Surface Paint() {
    line.SetForeColor(gfx::RGB(0, 0, 0));
    line.SetBackColor(gfx::RGB(255, 255, 255));
    gfx::Surface s(line.PixelWidth(), line.PixelHeight());
    gfx::DeviceContext dc(s);
    const gfx::Rect all{0, 0, s.Width(), s.Height()};
    line.Draw(forms::PaintContext{dc, all, all});
    return s;
  }
  // Pixels of the form's window for a point of the ruler in twips.
  int WindowX(float x) const { return InputRouter::OriginX(line) + static_cast<int>(x / 15); }
  int WindowY() const { return InputRouter::OriginY(line) + 10; }

  forms::Form frm{"frmRuler", "Form"};
  TimeLine line{frm, "TimeLine1"};
  Starts starts;
};

TEST_F(TimeLineTest, TheScaleFollowsTheZoomLevelAndPositionsTurnIntoWholeMinutes) {
  struct Case {
    int16_t zoom;
    float twips;     // per minute
    int16_t width;   // minutes in 9000 twips: 9000 \ whole(twips)
  };
  for (const Case& c : {Case{1, 10.416667F, 900}, Case{2, 20.833334F, 428}, Case{5, 52.083332F, 173},
                        Case{6, 62.5F, 145}, Case{9, 93.75F, 95}}) {
    line.SetZoomLevel(c.zoom);
    EXPECT_FLOAT_EQ(line.TwipPerMinute(), c.twips) << c.zoom;
    EXPECT_EQ(line.WidthMinute(), c.width) << c.zoom;  // zoom 6: 62.5 rounds to 62
  }
  line.SetZoomLevel(12);
  EXPECT_EQ(line.ZoomLevel(), 9);
  line.SetZoomLevel(0);
  EXPECT_EQ(line.ZoomLevel(), 1);
  line.SetZoomLevel(5);
  line.SetStartMinute(420);
  float x = 1000;
  EXPECT_EQ(line.GetTime(x), 439);
  Take();
  // Centring sets the start itself: no StartChanged.
  line.Move(300, 300, 7500, 300);
  Date halfPastEight = TimeSerial(8, 30, 0);
  line.CenterToTime(halfPastEight);
  EXPECT_EQ(line.StartMinute(), 510 - 3750 / 52);
  Date tenPast = TimeSerial(0, 10, 0);
  line.CenterToTime(tenPast);
  EXPECT_EQ(line.StartMinute(), 0);
  EXPECT_EQ(Take(), Starts{});
}

TEST_F(TimeLineTest, TheWindowStaysInsideTheDayAndEverySetRaisesStartChanged) {
  line.Move(300, 300, 90 * 52, 300);  // 90 minutes at zoom 5
  line.SetStartMinute(600);
  EXPECT_EQ(Take(), Starts{0});
  line.SetStartMinute(600);  // unchanged, raised all the same
  EXPECT_EQ(Take(), Starts{600});
  // Past the end: the repaint pulls it back first, with an event of its own.
  line.SetStartMinute(1400);
  EXPECT_EQ(line.StartMinute(), 1350);
  EXPECT_EQ(Take(), (Starts{1400, 600}));
  // Before midnight: 0 without an event of the repaint's.
  line.SetStartMinute(-30);
  EXPECT_EQ(line.StartMinute(), 0);
  EXPECT_EQ(Take(), Starts{1350});
  // A lower zoom level widens the window past the end of the day: pulled back.
  line.SetStartMinute(1350);
  Take();
  line.SetZoomLevel(4);  // 4680 \ 42 = 111 minutes
  EXPECT_EQ(line.StartMinute(), 1440 - 111);
  EXPECT_EQ(Take(), Starts{1350});
}

TEST_F(TimeLineTest, DraggingTheRulerThroughTheRoutingMovesTheDayUnderTheClosedHand) {
  line.SetStartMinute(480);
  Take();
  std::vector<bool> draggingAtDown;
  line.MouseDown.Connect([&](int, int, float, float) { draggingAtDown.push_back(line.Dragging()); });
  EXPECT_EQ(InputRouter::PointerShown().MousePointer, forms::vbDefault);  // not over it yet
  InputRouter::MouseMove(frm, 0, 0, WindowX(3000), WindowY());
  const auto open = InputRouter::PointerShown();
  EXPECT_EQ(open.MousePointer, forms::vbCustom);
  EXPECT_EQ(open.HotSpot, (gfx::Point{8, 10}));
  EXPECT_EQ(open.Icon.WidthPixels(), 32);
  InputRouter::MouseDown(frm, vbLeftButton, 0, WindowX(3000), WindowY());
  EXPECT_EQ(draggingAtDown, std::vector<bool>{true});  // MouseDown comes after the grab
  const auto closed = InputRouter::PointerShown();
  EXPECT_EQ(closed.HotSpot, (gfx::Point{9, 13}));
  EXPECT_FALSE(closed.Icon == open.Icon);
  // 525 twips left: 10 minutes later; 45 twips: no whole minute, raised all the same; then
  // 1560 right of the press: 30 minutes earlier. Off the ruler the capture keeps the drag.
  for (float x : {3000.0F - 525, 3000.0F - 45, 3000.0F + 1560})
    InputRouter::MouseMove(frm, vbLeftButton, 0, WindowX(x), WindowY());
  EXPECT_EQ(line.StartMinute(), 450);
  InputRouter::MouseMove(frm, vbLeftButton, 0, WindowX(3000 + 30000), WindowY() + 200);
  EXPECT_EQ(line.StartMinute(), 0);  // 576 minutes earlier than 480 is before midnight
  EXPECT_EQ(Take(), (Starts{480, 490, 480, 450, 0}));
  InputRouter::MouseUp(frm, vbLeftButton, 0, WindowX(3000), WindowY());
  EXPECT_FALSE(line.Dragging());
  EXPECT_EQ(InputRouter::PointerShown().HotSpot, (gfx::Point{8, 10}));
  // Moves without the press move nothing.
  InputRouter::MouseMove(frm, 0, 0, WindowX(6000), WindowY());
  EXPECT_EQ(Take(), Starts{});
}

TEST_F(TimeLineTest, ADoubleClickCentresOnThePressThatBeganIt) {
  std::vector<std::string> log;
  line.DblClick.Connect([&] { log.push_back("DblClick"); });
  line.StartChanged.Connect([&](int16_t& old) { log.push_back("StartChanged " + std::to_string(old)); });
  auto doubleClick = [&](float x) {
    InputRouter::MouseDown(frm, vbLeftButton, 0, WindowX(x), WindowY());
    InputRouter::MouseUp(frm, vbLeftButton, 0, WindowX(x), WindowY());
    InputRouter::DoubleClick(frm, vbLeftButton, 0, WindowX(x), WindowY());
    InputRouter::MouseUp(frm, vbLeftButton, 0, WindowX(x), WindowY());
  };
  line.SetStartMinute(480);
  log.clear();
  // 6000 \ 52 + 480 - (9000 \ 52) \ 2.
  doubleClick(6000);
  EXPECT_EQ(line.StartMinute(), 115 + 480 - 86);
  EXPECT_EQ(log, (std::vector<std::string>{"DblClick", "StartChanged 480"}));
  // Near the end of the day the repaint pulls the window back, with its own event first.
  line.SetStartMinute(1260);
  log.clear();
  doubleClick(6000);  // 1289 + 173 would pass 1440
  EXPECT_EQ(line.StartMinute(), 1440 - 173);
  EXPECT_EQ(log, (std::vector<std::string>{"StartChanged 1289", "DblClick", "StartChanged 1260"}));
}

// The ruler 20 pixels high: ticks from both edges, of 8 (half hours above zoom 2), 6
// (quarter hours above zoom 2), 4 (five minutes) and 3 (single minutes) pixels; an hour's
// line runs the full height.
TEST_F(TimeLineTest, TicksAndLabelsFollowTheZoomLevel) {
  gfx::Font tiny = line.Font();
  tiny.SetSize(1);  // labels of a pixel or two, in the middle rows, clear of the ticks
  line.SetFont(tiny);
  // How far the mark of a column reaches from the top edge (row 0 is the frame's).
  auto reach = [](const gfx::Surface& s, int x) {
    int y = 1;
    while (y < s.Height() - 1 && s.Pixel(x, y) == gfx::RGB(0, 0, 0)) ++y;
    return y == s.Height() - 1 ? s.Height() : y;
  };
  auto bottomReach = [](const gfx::Surface& s, int x) {
    int y = s.Height() - 2;
    while (y > 0 && s.Pixel(x, y) == gfx::RGB(0, 0, 0)) --y;
    return s.Height() - 1 - y;
  };
  struct Case {
    int16_t zoom;
    int32_t minute;  // from midnight, the window starting at 0
    int length;      // 0: nothing drawn
  };
  for (const Case& c : {Case{1, 60, 20}, Case{1, 30, 5}, Case{1, 15, 0}, Case{1, 5, 0}, Case{2, 30, 6},
                        Case{2, 45, 5}, Case{2, 5, 0}, Case{3, 90, 8}, Case{3, 75, 6}, Case{3, 70, 0},
                        Case{5, 150, 8}, Case{5, 135, 6}, Case{5, 140, 4}, Case{5, 141, 0}, Case{7, 101, 3},
                        Case{9, 61, 3}, Case{9, 65, 4}}) {
    line.SetZoomLevel(c.zoom);
    line.SetStartMinute(0);
    const gfx::Surface s = Paint();
    const int x = static_cast<int>(RoundHalfEven(c.minute * line.TwipPerMinute() / 15));
    const int expected = c.length == 0 ? 1 : c.length;  // row 0 is the frame
    EXPECT_EQ(reach(s, x), expected) << "zoom " << c.zoom << " minute " << c.minute;
    if (c.length > 0 && c.length < 20) {
      EXPECT_EQ(bottomReach(s, x), c.length) << "zoom " << c.zoom << " minute " << c.minute;
    }
  }
  // The labels: "00:00" three pixels right of midnight, in the row whole(20 \ 2 - 0.7).
  line.SetFont(gfx::Font("Arial", 8));
  line.SetZoomLevel(5);
  const gfx::Surface s = Paint();
  const int width = line.Font().TextWidth("00:00");
  int left = s.Width(), right = -1, top = s.Height(), bottom = -1;
  for (int y = 1; y < s.Height() - 1; ++y)
    for (int x = 1; x < 60; ++x)
      if (s.Pixel(x, 1) != gfx::RGB(0, 0, 0) && s.Pixel(x, y) != gfx::RGB(255, 255, 255)) {  // not a tick
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
      }
  EXPECT_GE(left, 3);
  EXPECT_LE(left, 5);
  EXPECT_LE(right, 3 + width);
  EXPECT_GE(top, static_cast<int>(RoundHalfEven(10 - 8 * 0.7)));
  EXPECT_GT(bottom, top + 4);
}

TEST_F(TimeLineTest, StoredPropertiesLeaveDefaultsOutAndBringAZoomLevelIntoRange) {
  forms::AmbientProperties ambient;
  ambient.Font = gfx::Font("Tahoma", 9);
  TimeLine fresh(frm, "fresh");
  fresh.SetAmbient(ambient);
  fresh.InitNew();
  EXPECT_EQ(fresh.Save().ToText(), "");
  EXPECT_EQ(fresh.ZoomLevel(), 5);
  EXPECT_EQ(fresh.BackColor(), gfx::vbButtonFace);
  fresh.SetZoomLevel(7);
  fresh.SetStartMinute(300);
  fresh.SetBackStyle(0);
  fresh.SetForeColor(gfx::RGB(1, 2, 3));
  EXPECT_EQ(fresh.ChangedProperties(),
            (std::vector<std::string>{"ZoomLevel", "StartMinute", "BackStyle", "ForeColor"}));
  const forms::PropertyBag bag = fresh.Save();
  EXPECT_EQ(bag.Names(), (std::vector<std::string>{"ForeColor", "BackStyle", "StartMinute", "ZoomLevel"}));
  TimeLine back(frm, "back");
  back.SetAmbient(ambient);
  back.Load(bag);
  EXPECT_EQ(back.ZoomLevel(), 7);
  EXPECT_EQ(back.StartMinute(), 300);
  EXPECT_EQ(back.ForeColor(), gfx::RGB(1, 2, 3));
  EXPECT_EQ(back.BackStyle(), 0);
  EXPECT_EQ(back.Font(), ambient.Font);
  for (int stored : {0, 12}) {
    forms::PropertyBag edited;
    edited.WriteProperty("ZoomLevel", stored);
    TimeLine read(frm, "read");
    read.Load(edited);
    EXPECT_EQ(read.ZoomLevel(), stored == 0 ? 1 : 9);
    EXPECT_GT(read.WidthMinute(), 0);
  }
}

TEST_F(TimeLineTest, AFailureIsTracedWithItsPlaceAndEndsTheCall) {
  kit::TraceLog trace("unused.log");
  const std::string file = ui.Settings() / "trace.log";
  trace.SetPath(file);
  trace.SetEnabled(true);
  line.SetTrace(&trace);
  line.SetStartMinute(300);
  float far = 3.0e7F;  // 576000 minutes: no 16-bit minute
  EXPECT_EQ(line.GetTime(far), 0);
  const std::string text = TextFile::ReadAllText(file);
  EXPECT_NE(text.find("Err#: 6  Err_Desc: Overflow  At: TimeLine.GetTime"), std::string::npos) << text;
  EXPECT_EQ(line.StartMinute(), 300);
}

// The test that the board's tests held for the ruler and the strip before they had tests
// of their own; centring sets the start without StartChanged.
TEST_F(TimeLineTest, TimeLineAndScrollStrips) {
  forms::Form& host = frm;
  TimeLine line(host, "TimeLine1");
  line.Move(0, 0, 9000, 375);
  std::vector<int16_t> starts;
  line.StartChanged.Connect([&](int16_t& old) { starts.push_back(old); });
  line.SetZoomLevel(12);
  EXPECT_EQ(line.ZoomLevel(), 9);
  line.SetZoomLevel(0);
  EXPECT_EQ(line.ZoomLevel(), 1);
  line.SetZoomLevel(5);
  EXPECT_FLOAT_EQ(line.TwipPerMinute(), 5 * 15000.0F / 1440);
  line.SetStartMinute(480);
  EXPECT_EQ(line.WidthMinute(), 9000 / 52);
  float x = 5200;
  EXPECT_EQ(line.GetTime(x), 480 + 100);
  Date noon = TimeSerial(12, 0, 0);
  line.CenterToTime(noon);
  EXPECT_EQ(line.StartMinute(), 720 - line.WidthMinute() / 2);
  EXPECT_EQ(starts, (std::vector<int16_t>{0}));

  ScrollSide left(host, "ScrollSide1");
  left.Move(0, 0, 240, 375);
  int clicks = 0;
  left.ArrowClick.Connect([&] { ++clicks; });
  host.Show();
  forms::UserInput::Click(left);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace qor::stavelin::test
