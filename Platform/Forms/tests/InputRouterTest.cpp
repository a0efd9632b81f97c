#include <gtest/gtest.h>

#include <functional>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/Shape.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Forms/tests/Probe.h"

namespace qor::forms::test {
namespace {

const int kPx = Screen::TwipsPerPixelX();

// Controls placed in pixels of the form's inner area. txtOver comes before lblUnder in
// z-order, yet the windowless label lies beneath it; picB is in front of picA.
class frmBoard : public Form {
 public:
  frmBoard() : Form("frmBoard") {
    SetClientSize(400 * kPx, 266 * kPx);
    lblUnder.Move(0, 0, 100 * kPx, 40 * kPx);
    fraBox.Move(200 * kPx, 0, 150 * kPx, 150 * kPx);
    shpMark.Move(300 * kPx, 180 * kPx, 50 * kPx, 40 * kPx);
    cmdGo.Move(100 * kPx, 200 * kPx, 75 * kPx, 23 * kPx);
  }
  Probe txtOver{*this, "txtOver", 50 * kPx, 0, 100 * kPx, 40 * kPx};
  Label lblUnder{*this, "lblUnder"};
  Probe picA{*this, "picA", 0, 100 * kPx, 100 * kPx, 60 * kPx};
  Probe picB{*this, "picB", 50 * kPx, 100 * kPx, 100 * kPx, 60 * kPx};
  Frame fraBox{*this, "fraBox"};
  Probe inFrame{fraBox, "inFrame", 10 * kPx, 10 * kPx, 50 * kPx, 50 * kPx};
  Probe picOff{*this, "picOff", 200 * kPx, 180 * kPx, 50 * kPx, 40 * kPx};
  Probe picHidden{*this, "picHidden", 0, 0, 40 * kPx, 40 * kPx};
  Shape shpMark{*this, "shpMark"};
  CommandButton cmdGo{*this, "cmdGo"};

  // A point of the inner area in pixels of the window (frame and title bar first).
  int X(int x) const { return ClientOffsetX() + x; }
  int Y(int y) const { return ClientOffsetY() + y; }
};

// Logs "name.Event x y" (twips) for the mouse events of the controls.
void RecordMouse(Control& c, Log& log) {
  const std::string n = c.Name();
  auto at = [n, &log](const char* e) {
    return [n, &log, e](int, int, float x, float y) {
      log.push_back(n + "." + e + " " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
    };
  };
  c.MouseDown.Connect(at("MouseDown"));
  c.MouseMove.Connect(at("MouseMove"));
  c.MouseUp.Connect(at("MouseUp"));
  c.Click.Connect([n, &log] { log.push_back(n + ".Click"); });
}

class InputRouterTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    f.picOff.SetEnabled(false);
    f.picHidden.SetVisible(false);
    f.Show();
    for (Control* c : f.AllControls()) RecordMouse(*c, log);
    RecordMouse(f, log);
  }
  frmBoard f;
  Log log;
};

TEST_F(InputRouterTest, APressGoesToTheControlUnderThePoint) {
  struct Case {
    int x, y;              // pixels of the inner area
    const char* expected;  // who takes the press; "" for nobody
  };
  const Case cases[] = {
      {75, 20, "txtOver"},     // windowed over the windowless label in front of it
      {25, 20, "lblUnder"},    // the label where nothing windowed covers it (the hidden probe is passed over)
      {75, 130, "picB"},       // the front-most of two windowed controls
      {20, 130, "picA"},
      {215, 15, "inFrame"},    // a child before its container
      {300, 100, "fraBox"},
      {210, 190, "frmBoard"},  // a point on a disabled control goes to its container
      {310, 190, "frmBoard"},  // the mouse passes through a shape
      {390, 250, "frmBoard"},
      {-2, 10, ""},            // the frame
      {10, -10, ""},           // the title bar
  };
  for (const Case& c : cases) {
    log.clear();
    InputRouter::MouseDown(f, vbLeftButton, 0, f.X(c.x), f.Y(c.y));
    InputRouter::MouseUp(f, vbLeftButton, 0, f.X(c.x), f.Y(c.y));
    const std::string who = log.empty() ? "" : log.front().substr(0, log.front().find('.'));
    EXPECT_EQ(who, c.expected) << c.x << "," << c.y;
    EXPECT_EQ(InputRouter::Capture(), nullptr) << "the release ends the capture";
  }
  // Bringing picA to the front makes it take the overlap.
  f.picA.ZOrder();
  EXPECT_EQ(InputRouter::ControlAt(f, f.X(75), f.Y(130)), &f.picA);
  // The same paint order serves drawing: windowless first, then windowed, each in z-order.
  std::vector<std::string> order;
  for (Control* c : f.PaintOrder()) order.push_back(c->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"lblUnder", "shpMark", "txtOver", "picB", "fraBox", "picOff", "picHidden",
                                             "cmdGo", "picA"}));
}

// A press reports the point in the control's inner area: inside a picture box's border and
// inside the form's frame, not that border taken off a second time; the host's conversion of a
// window pixel gives the same point.
TEST_F(InputRouterTest, APressReportsItsPointInsideTheBorder) {
  PictureBox picFramed{f, "picFramed"};
  picFramed.SetBorderStyle(vbFixedSingle);
  picFramed.Move(300 * kPx, 20 * kPx, 80 * kPx, 60 * kPx);
  ASSERT_GT(picFramed.ClientOffsetX(), 0);
  RecordMouse(picFramed, log);
  struct Case {
    Control* target;
    int x, y;  // pixels of the target's inner area
    const char* expected;
  };
  const Case cases[] = {{&f, 390, 250, "frmBoard.MouseDown 5850 3750"}, {&picFramed, 10, 20, "picFramed.MouseDown 150 300"}};
  for (const Case& c : cases) {
    log.clear();
    const int wx = InputRouter::OriginX(*c.target) + c.x, wy = InputRouter::OriginY(*c.target) + c.y;
    InputRouter::MouseDown(f, vbLeftButton, 0, wx, wy);
    InputRouter::MouseUp(f, vbLeftButton, 0, wx, wy);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), c.expected);
    EXPECT_EQ(UserInput::ScaleX(*c.target, wx), static_cast<float>(c.x * kPx));
    EXPECT_EQ(UserInput::ScaleY(*c.target, wy), static_cast<float>(c.y * kPx));
  }
}

TEST_F(InputRouterTest, APressCapturesTheMouseUntilTheRelease) {
  // Down in picA, on across picB and out of the window, up over the title bar: picA
  // gets it all, relative to itself (negative to its left and above it), and no Click.
  InputRouter::MouseDown(f, vbLeftButton, 0, f.X(10), f.Y(110));
  EXPECT_EQ(InputRouter::Capture(), &f.picA);
  InputRouter::MouseMove(f, vbLeftButton, 0, f.X(120), f.Y(90));
  InputRouter::MouseUp(f, vbLeftButton, 0, 1, 1);
  const int upX = (1 - f.X(0)) * kPx, upY = (1 - f.Y(100)) * kPx;
  EXPECT_EQ(log, (Log{"picA.MouseDown 150 150", "picA.MouseMove 1800 -150",
                      "picA.MouseUp " + std::to_string(upX) + " " + std::to_string(upY)}));
  EXPECT_EQ(InputRouter::Capture(), nullptr);
  // The same press released inside clicks; a move without buttons goes by the point.
  log.clear();
  InputRouter::MouseDown(f, vbLeftButton, 0, f.X(10), f.Y(110));
  InputRouter::MouseUp(f, vbLeftButton, 0, f.X(11), f.Y(111));
  InputRouter::MouseMove(f, 0, 0, f.X(140), f.Y(110));
  EXPECT_EQ(log, (Log{"picA.MouseDown 150 150", "picA.MouseUp 165 165", "picA.Click", "picB.MouseMove 1350 150"}));
}

TEST_F(InputRouterTest, SetCaptureHoldsTheMouseUntilReleaseCapture) {
  InputRouter::SetCapture(f.inFrame);
  InputRouter::MouseMove(f, 0, 0, f.X(20), f.Y(110));
  InputRouter::MouseDown(f, vbRightButton, 0, f.X(20), f.Y(110));
  InputRouter::MouseUp(f, vbRightButton, 0, f.X(20), f.Y(110));
  EXPECT_EQ(InputRouter::Capture(), &f.inFrame);  // a release does not end it
  InputRouter::ReleaseCapture();
  InputRouter::MouseMove(f, 0, 0, f.X(20), f.Y(110));
  const std::string rel = std::to_string((20 - 210) * kPx) + " " + std::to_string((110 - 10) * kPx);
  EXPECT_EQ(log, (Log{"inFrame.MouseMove " + rel, "inFrame.MouseDown " + rel, "inFrame.MouseUp " + rel,
                      "picA.MouseMove 300 150"}));
  // A control that goes while it has the mouse takes the capture with it.
  {
    Probe temp(f, "temp");
    InputRouter::SetCapture(temp);
  }
  EXPECT_EQ(InputRouter::Capture(), nullptr);
}

TEST_F(InputRouterTest, ACommandButtonClicksBeforeMouseUpAndHasNoDoubleClick) {
  int dbl = 0;
  f.cmdGo.DblClick.Connect([&] { ++dbl; });
  UserInput::DblClick(f.cmdGo);
  EXPECT_EQ(dbl, 0);
  ASSERT_EQ(log.size(), 6u);
  const std::string order[] = {"MouseDown", "Click", "MouseUp", "MouseDown", "Click", "MouseUp"};
  for (size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i].rfind("cmdGo." + order[i], 0), 0u) << log[i];
}

class frmKeys : public Form {
 public:
  frmKeys() : Form("frmKeys") {
    SetKeyPreview(true);
    cmdOK.SetDefault(true);
  }
  Probe txtA{*this, "txtA"};
  CommandButton cmdOK{*this, "cmdOK"};
};

TEST_F(FormsTest, KeysGoDownGiveTheirCharacterAndGoUpSeparately) {
  frmKeys k;
  k.Show();
  Log log;
  Record(k, log);
  Record(k.txtA, log);
  Record(k.cmdOK, log);
  struct Step {
    std::function<bool()> call;
    Log expected;
    bool aHeld;  // the A key reads as held down afterwards
  };
  const Step steps[] = {
      {[&] { return InputRouter::KeyDown(k, 'A', 0); }, {"frmKeys.KeyDown65", "txtA.KeyDown65"}, true},
      {[&] { return InputRouter::KeyPress(k, 'a'); }, {"frmKeys.KeyPress97", "txtA.KeyPress97"}, true},
      {[&] { return InputRouter::KeyUp(k, 'A', 0); }, {"frmKeys.KeyUp65", "txtA.KeyUp65"}, false},
      // Enter clicks the default button on the way down; its character and release are swallowed.
      {[&] { return InputRouter::KeyDown(k, vbKeyReturn, 0); }, {"cmdOK.Click"}, false},
      {[&] { return InputRouter::KeyPress(k, '\r'); }, {}, false},
      {[&] { return InputRouter::KeyUp(k, vbKeyReturn, 0); }, {}, false},
      {[&] { return InputRouter::KeyDown(k, vbKeyTab, 0); }, {"txtA.Validate", "txtA.LostFocus", "cmdOK.GotFocus"}, false},
      {[&] { return InputRouter::KeyUp(k, vbKeyTab, 0); }, {}, false},
      // On the focused button the keys are its own.
      {[&] { return InputRouter::KeyDown(k, vbKeySpace, vbShiftMask); }, {"frmKeys.KeyDown32", "cmdOK.KeyDown32"}, false},
  };
  int i = 0;
  for (const Step& s : steps) {
    log.clear();
    EXPECT_TRUE(s.call()) << i;
    EXPECT_EQ(log, s.expected) << i;
    EXPECT_EQ(InputRouter::IsKeyDown('A'), s.aHeld) << i;
    ++i;
  }
  EXPECT_TRUE(InputRouter::IsKeyDown(vbKeySpace));
  EXPECT_FALSE(InputRouter::IsKeyDown(vbKeyShift));  // held for the one event only
}

}  // namespace
}  // namespace qor::forms::test
