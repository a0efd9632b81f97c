#include <gtest/gtest.h>

#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/tests/Probe.h"
#include "Platform/Gfx/Surface.h"

namespace qor::forms::test {
namespace {

const int kPx = Screen::TwipsPerPixelX();

class frmPointers : public Form {
 public:
  explicit frmPointers(const std::string& name = "frmPointers") : Form(name) { SetClientSize(200 * kPx, 100 * kPx); }
  Probe picHand{*this, "picHand", 0, 0, 100 * kPx, 100 * kPx};
  Probe picCross{*this, "picCross", 100 * kPx, 0, 100 * kPx, 100 * kPx};
  int X(int x) const { return ClientOffsetX() + x; }
  int Y(int y) const { return ClientOffsetY() + y; }
};

gfx::Picture Hand() {
  gfx::Surface s(32, 32, gfx::RGB(10, 20, 30));
  return gfx::Picture::FromSurface(s);
}

class PointerTest : public FormsTest {};

TEST_F(PointerTest, ThePointerIsWhereTheLastMouseInputCameInAndItsWindowIsForgottenWithIt) {
  EXPECT_EQ(InputRouter::PointerWindow(), nullptr);
  EXPECT_EQ(InputRouter::ControlUnderPointer(), nullptr);
  frmPointers f;
  f.Show();
  {
    frmPointers g("frmOther");
    g.Move(6000, 0);
    g.Show();
    InputRouter::MouseMove(f, 0, 0, f.X(150), f.Y(20));
    EXPECT_EQ(InputRouter::PointerWindow(), &f);
    EXPECT_EQ(InputRouter::PointerPosition(), (gfx::Point{f.X(150), f.Y(20)}));
    EXPECT_EQ(InputRouter::ControlUnderPointer(), &f.picCross);
    // A press on the first window holds the capture, yet the pointer is over the other one.
    InputRouter::MouseDown(f, vbLeftButton, 0, f.X(10), f.Y(10));
    InputRouter::MouseMove(g, vbLeftButton, 0, g.X(120), g.Y(5));
    EXPECT_EQ(InputRouter::Capture(), &f.picHand);
    EXPECT_EQ(InputRouter::PointerWindow(), &g);
    EXPECT_EQ(InputRouter::ControlUnderPointer(), &g.picCross);
    InputRouter::MouseUp(g, vbLeftButton, 0, g.X(120), g.Y(5));
    // The wheel moves it too; the title bar is nobody's.
    InputRouter::Wheel(g, 120, 0, 5, 5);
    EXPECT_EQ(InputRouter::PointerWindow(), &g);
    EXPECT_EQ(InputRouter::ControlUnderPointer(), nullptr);
  }
  EXPECT_EQ(InputRouter::PointerWindow(), nullptr);
}

TEST_F(PointerTest, ThePointerShownIsTheScreensOrTheOwnOneOfTheControlWithTheMouse) {
  frmPointers f;
  f.picHand.SetMousePointer(vbCustom);
  f.picHand.SetMouseIcon(Hand(), {8, 10});
  f.picCross.SetMousePointer(vbCrosshair);
  f.Show();
  auto shown = [] { return InputRouter::PointerShown(); };
  InputRouter::MouseMove(f, 0, 0, f.X(20), f.Y(20));
  EXPECT_EQ(shown().MousePointer, vbCustom);
  EXPECT_EQ(shown().Icon, f.picHand.MouseIcon());
  EXPECT_EQ(shown().HotSpot, (gfx::Point{8, 10}));
  InputRouter::MouseMove(f, 0, 0, f.X(150), f.Y(20));
  EXPECT_EQ(shown().MousePointer, vbCrosshair);
  EXPECT_TRUE(shown().Icon.IsEmpty());
  // While a press holds the mouse, the pressed control's pointer stays wherever it goes.
  InputRouter::MouseDown(f, vbLeftButton, 0, f.X(20), f.Y(20));
  InputRouter::MouseMove(f, vbLeftButton, 0, f.X(150), f.Y(20));
  EXPECT_EQ(shown().MousePointer, vbCustom);
  InputRouter::MouseUp(f, vbLeftButton, 0, f.X(150), f.Y(20));
  EXPECT_EQ(shown().MousePointer, vbCrosshair);
  // The screen's pointer covers every control's; a custom one without a picture is the default.
  Screen::SetMousePointer(vbHourglass);
  EXPECT_EQ(shown().MousePointer, vbHourglass);
  Screen::SetMousePointer(vbCustom);
  EXPECT_EQ(shown().MousePointer, vbDefault);
  Screen::SetMousePointer(vbDefault);
  f.picCross.SetMousePointer(vbCustom);
  EXPECT_EQ(shown().MousePointer, vbDefault);
  InputRouter::MouseMove(f, 0, 0, 2, 2);  // the frame: nobody's
  EXPECT_EQ(shown().MousePointer, vbDefault);
}

TEST_F(PointerTest, ADragAndDropSessionMovesThePointerAlongItsCourse) {
  frmPointers f;
  f.picHand.SetOLEDragMode(vbOLEDragAutomatic);
  f.picCross.SetOLEDropMode(vbOLEDropManual);
  f.Show();
  std::vector<const Control*> under;
  std::vector<gfx::Point> at;
  f.picCross.OLEDragOver.Connect([&](DataObject&, int32_t&, int, int, float, float, int) {
    under.push_back(InputRouter::ControlUnderPointer());
    at.push_back(InputRouter::PointerPosition());
  });
  UserInput::Drag(f.picHand, 20 * kPx, 20 * kPx, f.picCross, 30 * kPx, 40 * kPx);
  ASSERT_FALSE(under.empty());
  EXPECT_EQ(under.back(), &f.picCross);
  EXPECT_EQ(at.back(), (gfx::Point{f.X(130), f.Y(40)}));
}

}  // namespace
}  // namespace qor::forms::test
