#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Forms/Form.h"
#include "Platform/Forms/PaintContext.h"
#include "Platform/Forms/PropertyBag.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Surface.h"
#include "Web/Stavelin/GanttBoard/ScrollSide.h"
#include "Web/Stavelin/GanttBoard/tests/GanttTesting.h"

namespace qor::stavelin::test {
namespace {

using forms::UserInput;
using forms::vbLeftButton;

class ScrollSideTest : public NeighbourTest {
 protected:
  ScrollSideTest() {
    frm.SetClientSize(3000, 1500);
    side.Move(300, 300);
    side.ArrowClick.Connect([this] { ++arrows; });
    side.ZoomInClick.Connect([this] { ++zoomIns; });
    side.ZoomOutClick.Connect([this] { ++zoomOuts; });
    frm.Show();
  }
  const gfx::Picture& Image(int index) { return side.ilPics.Find(index)->Picture(); }

  forms::Form frm{"frmStrip", "Form"};
  ScrollSide side{frm, "ScrollSide1"};
  int arrows = 0, zoomIns = 0, zoomOuts = 0;
};

TEST_F(ScrollSideTest, TheStripFitsItsButtonsExactlyAndKeepsItsSize) {
  struct Place {
    bool shown;
    double left, top;
  };
  struct Case {
    bool zoom;
    int32_t direction, orientation;
    double width, height;
    Place arrow, plus, minus;
    int arrowImage;
    const char* tip;
  };
  const Place none{false, 0, 0};
  for (const Case& c : {
           Case{false, 0, 0, 285, 480, {true, 15, 15}, none, none, ScrollSide::kLeftArrow, ""},
           Case{false, 2, 0, 285, 480, {true, 15, 15}, none, none, ScrollSide::kRightArrow, ""},
           Case{true, 0, 0, 472, 480, {true, 202, 15}, {true, 15, 15}, {true, 15, 233}, ScrollSide::kLeftArrow,
                "Scroll To Left"},
           Case{true, 1, 0, 472, 480, {true, 15, 15}, {true, 270, 15}, {true, 270, 233}, ScrollSide::kRightArrow,
                "Scroll To Right"},
           Case{true, 2, 0, 232, 466, none, {true, 15, 15}, {true, 15, 233}, 0, ""},
           Case{true, 2, 1, 419, 248, none, {true, 15, 15}, {true, 217, 15}, 0, ""},
           // Back from no arrow to one.
           Case{true, 0, 1, 472, 480, {true, 202, 15}, {true, 15, 15}, {true, 15, 233}, ScrollSide::kLeftArrow,
                "Scroll To Left"},
       }) {
    const std::string name =
        std::to_string(c.zoom) + "/" + std::to_string(c.direction) + "/" + std::to_string(c.orientation);
    side.picArrow.SetToolTipText("");
    side.SetShowZoom(c.zoom);
    side.SetScrollOrientation(c.orientation);
    side.SetScrollDirection(c.direction);
    EXPECT_EQ(side.Width(), c.width) << name;
    EXPECT_EQ(side.Height(), c.height) << name;
    auto check = [&](forms::PictureBox& b, const Place& p, const char* what) {
      EXPECT_EQ(b.Visible(), p.shown) << name << " " << what;
      if (!p.shown) return;
      EXPECT_EQ(b.Left(), p.left) << name << " " << what;
      EXPECT_EQ(b.Top(), p.top) << name << " " << what;
    };
    check(side.picArrow, c.arrow, "arrow");
    check(side.picPlus, c.plus, "plus");
    check(side.picMinus, c.minus, "minus");
    if (c.arrowImage) {
      EXPECT_EQ(side.picArrow.Picture(), Image(c.arrowImage)) << name;
    }
    if (c.arrow.shown) {
      EXPECT_EQ(side.picArrow.ToolTipText(), c.tip) << name;
    }
  }
  EXPECT_EQ(side.picPlus.ToolTipText(), "Zoom In");
  EXPECT_EQ(side.picMinus.ToolTipText(), "Zoom Out");
  // A host cannot give the strip another size.
  side.Move(0, 0, 2000, 200);
  EXPECT_EQ(side.Width(), 472);
  EXPECT_EQ(side.Height(), 480);
  EXPECT_EQ(side.Left(), 0);
}

TEST_F(ScrollSideTest, TheImagesAreDrawnToTheirPixelsAndTheFrameIsOpenOnTheArrowsSide) {
  struct Dot {
    int image, x, y;
    bool opaque;
  };
  for (const Dot& d : {Dot{1, 11, 7, true}, Dot{1, 11, 23, true}, Dot{1, 3, 15, true}, Dot{1, 2, 15, false},
                       Dot{1, 12, 15, false}, Dot{1, 11, 24, false}, Dot{1, 3, 14, false}, Dot{2, 5, 7, true},
                       Dot{2, 13, 15, true}, Dot{2, 14, 15, false}, Dot{3, 6, 7, true}, Dot{3, 6, 4, true},
                       Dot{3, 3, 7, true}, Dot{3, 1, 7, true}, Dot{3, 0, 7, false}, Dot{4, 6, 4, false},
                       Dot{4, 3, 7, true}, Dot{5, 0, 0, true}, Dot{5, 11, 15, false}, Dot{7, 6, 7, false},
                       Dot{7, 0, 0, true}}) {
    uint32_t colour = 0;
    EXPECT_EQ(Image(d.image).PixelAt(d.x, d.y, colour), d.opaque) << d.image << " " << d.x << "," << d.y;
    if (d.opaque) {
      EXPECT_EQ(colour, gfx::RGB(0, 0, 0));
    }
  }
  EXPECT_EQ(Image(1).WidthPixels(), 17);
  EXPECT_EQ(Image(1).HeightPixels(), 31);
  EXPECT_EQ(Image(3).WidthPixels(), 13);
  EXPECT_EQ(Image(3).HeightPixels(), 15);

  side.SetForeColor(gfx::RGB(0, 0, 0));
  side.SetBackColor(gfx::RGB(255, 255, 255));
  for (int32_t direction : {0, 1}) {
    side.SetScrollDirection(direction);
    gfx::Surface s(side.PixelWidth(), side.PixelHeight());
    gfx::DeviceContext dc(s);
    const gfx::Rect all{0, 0, s.Width(), s.Height()};
    side.Draw(forms::PaintContext{dc, all, all});
    const gfx::Color black = gfx::RGB(0, 0, 0), white = gfx::RGB(255, 255, 255);
    const int mid = s.Height() / 2, right = s.Width() - 1;
    EXPECT_EQ(s.Pixel(0, mid), direction == 0 ? black : white) << direction;
    EXPECT_EQ(s.Pixel(right, mid), direction == 0 ? white : black) << direction;
    EXPECT_EQ(s.Pixel(right / 2, 0), black);
    EXPECT_EQ(s.Pixel(right / 2, s.Height() - 1), black);
  }
}

TEST_F(ScrollSideTest, AHeldArrowRepeatsAfterTheDelayAndEveryClickCountsAtTheRelease) {
  // Held one second with the defaults: nothing for 0.8 s, then one every 40 ms, one more at
  // the release; the held image shows meanwhile.
  UserInput::MouseDown(side.picArrow, vbLeftButton, 0, 60, 60);
  EXPECT_EQ(side.picArrow.Picture(), Image(ScrollSide::kLeftArrow + ScrollSide::kPressed));
  loop.AdvanceTime(799);
  EXPECT_EQ(arrows, 0);
  loop.AdvanceTime(1);
  loop.AdvanceTime(39);
  EXPECT_EQ(arrows, 0);
  loop.AdvanceTime(161);
  EXPECT_EQ(arrows, 5);
  UserInput::MouseUp(side.picArrow, vbLeftButton, 0, 60, 60);
  EXPECT_EQ(arrows, 6);
  EXPECT_EQ(side.picArrow.Picture(), Image(ScrollSide::kLeftArrow));
  loop.AdvanceTime(1000);
  EXPECT_EQ(arrows, 6);
  // A short click counts at the release; a double click twice; a release far outside the
  // strip still counts.
  arrows = 0;
  UserInput::MouseDown(side.picArrow, vbLeftButton, 0, 60, 60);
  EXPECT_EQ(arrows, 0);
  UserInput::MouseUp(side.picArrow, vbLeftButton, 0, 60, 60);
  EXPECT_EQ(arrows, 1);
  UserInput::DblClick(side.picArrow);
  EXPECT_EQ(arrows, 3);
  UserInput::MouseDown(side.picArrow, vbLeftButton, 0, 60, 60);
  UserInput::MouseUp(side.picArrow, vbLeftButton, 0, 20000, 9000);
  EXPECT_EQ(arrows, 4);
  // A wait of 0 never fires: only the release counts. One beyond the timers' range is capped.
  for (int32_t delay : {0, 800}) {
    side.SetDelayTime(delay);
    side.SetScrollSpeed(delay == 0 ? 40 : 0);
    arrows = 0;
    UserInput::MouseDown(side.picArrow, vbLeftButton, 0, 60, 60);
    loop.AdvanceTime(5000);
    UserInput::MouseUp(side.picArrow, vbLeftButton, 0, 60, 60);
    EXPECT_EQ(arrows, 1) << delay;
  }
  side.SetDelayTime(100000);
  UserInput::MouseDown(side.picArrow, vbLeftButton, 0, 60, 60);
  EXPECT_EQ(side.DelayTimer.Interval(), 65535);
  UserInput::MouseUp(side.picArrow, vbLeftButton, 0, 60, 60);
  EXPECT_EQ(side.DelayTime(), 100000);
}

TEST_F(ScrollSideTest, TheZoomButtonsClickAtTheReleaseAndDoNotRepeat) {
  UserInput::MouseDown(side.picPlus, vbLeftButton, 0, 30, 30);
  EXPECT_EQ(side.picPlus.Picture(), Image(ScrollSide::kPlus + ScrollSide::kPressed));
  loop.AdvanceTime(3000);
  EXPECT_EQ(zoomIns, 0);
  UserInput::MouseUp(side.picPlus, vbLeftButton, 0, 30, 30);
  EXPECT_EQ(zoomIns, 1);
  EXPECT_EQ(side.picPlus.Picture(), Image(ScrollSide::kPlus));
  UserInput::DblClick(side.picMinus);
  EXPECT_EQ(zoomOuts, 2);
  EXPECT_EQ(arrows, 0);
}

TEST_F(ScrollSideTest, StoredPropertiesLeaveDefaultsOutAndArrangeTheStripWhenRead) {
  ScrollSide fresh(frm, "fresh");
  fresh.InitNew();
  EXPECT_EQ(fresh.Save().ToText(), "");
  EXPECT_TRUE(fresh.ShowZoom());
  EXPECT_EQ(fresh.DelayTime(), 800);
  EXPECT_EQ(fresh.ScrollSpeed(), 40);
  fresh.SetScrollDirection(2);
  fresh.SetScrollOrientation(1);
  fresh.SetDelayTime(500);
  fresh.SetEnabled(true);
  const forms::PropertyBag bag = fresh.Save();
  EXPECT_EQ(bag.Names(), (std::vector<std::string>{"Enabled", "ScrollDirection", "ScrollOrientation", "DelayTime"}));
  ScrollSide back(frm, "back");
  back.Load(bag);
  EXPECT_EQ(back.ScrollDirection(), 2);
  EXPECT_EQ(back.DelayTime(), 500);
  EXPECT_EQ(back.Width(), 419);
  EXPECT_EQ(back.Height(), 248);
  EXPECT_EQ(back.Save().ToText(), bag.ToText());
}

}  // namespace
}  // namespace qor::stavelin::test
