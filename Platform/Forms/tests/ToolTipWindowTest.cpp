#include <gtest/gtest.h>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/LiveScreen.h"
#include "Platform/Forms/ToolTipWindow.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Forms/tests/PickersFixture.h"
#include "Platform/Forms/tests/Probe.h"
#include "Platform/Forms/tests/ToolTipTools.h"

namespace qor::forms::test {
namespace {

class frmTips : public Form {
 public:
  frmTips() : Form("frmTips") {
    SetClientSize(6000, 3000);
    cmdA.Move(300, 300, 1500, 450);
    cmdB.Move(2400, 300, 1500, 450);
    cmdC.Move(300, 1500, 1500, 450);
  }
  CommandButton cmdA{*this, "cmdA"};
  CommandButton cmdB{*this, "cmdB"};
  CommandButton cmdC{*this, "cmdC"};  // never a tool
};

// A control hosted alone (no form around it), as the live page shows one, with a tool
// inside it.
class ucTips : public UserControl {
 public:
  ucTips() : UserControl("ucTips", "Tips") { Move(0, 0, 800 * kTwipsPerPixel, 600 * kTwipsPerPixel); }
  Probe pic{*this, "pic", 0, 0, 800 * kTwipsPerPixel, 600 * kTwipsPerPixel};
};

// A form with a toolbar: A and B with tool tips, a separator between them, C without one.
class frmBar : public Form {
 public:
  frmBar() : Form("frmBar") {
    SetClientSize(6000, 3000);
    Move(1500, 1500);
    bar.Move(0, 0, 6000, 26 * kTwipsPerPixel);
    bar.SetButtonWidth(50 * kTwipsPerPixel);
    bar.Buttons().Add(0, "A", "A")->SetToolTipText("Alpha tip");
    bar.Buttons().Add(0, "", "", tbrSeparator);
    bar.Buttons().Add(0, "B", "B")->SetToolTipText("Bravo tip");
    bar.Buttons().Add(0, "C", "C");
  }
  Toolbar bar{*this, "bar"};
  // The middle of a button in screen pixels.
  gfx::Point At(const ItemRef& which, int dx = 0) const {
    const gfx::Rect r = bar.ButtonRect(*bar.Buttons().Item(which));
    return {static_cast<int>(Left()) / kTwipsPerPixel + InputRouter::OriginX(bar) + (r.Left + r.Right) / 2 + dx,
            static_cast<int>(Top()) / kTwipsPerPixel + InputRouter::OriginY(bar) + (r.Top + r.Bottom) / 2};
  }
};

// The tool tip the screen shows now; nullptr when none.
ToolTipWindow* ShownTip() {
  for (const LiveWindow& w : LiveScreen::Windows())
    if (auto* tip = dynamic_cast<ToolTipWindow*>(w.Window)) return tip;
  return nullptr;
}

class ToolTipWindowTest : public PickersTest {
 protected:
  // The pointer at the middle of a control (its form's pixels).
  static void MoveOnto(Control& c) {
    const gfx::Rect r = c.ScreenPixelRect();
    InputRouter::MouseMove(c.TopLevel(), 0, 0, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  static void MoveBy(Control& c, int dx) {
    const gfx::Rect r = c.ScreenPixelRect();
    InputRouter::MouseMove(c.TopLevel(), 0, 0, (r.Left + r.Right) / 2 + dx, (r.Top + r.Bottom) / 2);
  }
};

TEST_F(ToolTipWindowTest, ToolsAreRegisteredOncePerWindowAndEnumerated) {
  frmTips f;
  ToolTipWindow tip(TTS_ALWAYSTIP | TTS_NOPREFIX);
  EXPECT_EQ(Window::ClassName(tip.hWnd()), "tooltips_class32");
  EXPECT_TRUE(AddTool(tip, f.cmdA, "first"));
  EXPECT_FALSE(AddTool(tip, f.cmdA, "second"));  // the first text stays
  EXPECT_TRUE(AddTool(tip, f.cmdB, "bee"));
  EXPECT_EQ(Window::SendMessage(tip.hWnd(), msg::TTM_GETTOOLCOUNT), 2);
  ToolInfo ti;
  EXPECT_EQ(Window::SendMessage(tip.hWnd(), msg::TTM_ENUMTOOLSW, 0, reinterpret_cast<LParam>(&ti)), 1);
  EXPECT_EQ(ti.uId, static_cast<uintptr_t>(f.cmdA.hWnd()));
  EXPECT_EQ(ti.text, "first");
  EXPECT_EQ(Window::SendMessage(tip.hWnd(), msg::TTM_ENUMTOOLSW, 2, reinterpret_cast<LParam>(&ti)), 0);
  // New text for a tool, then removing it; removing what is no tool changes nothing.
  ToolInfo update;
  update.hwnd = f.hWnd();
  update.uId = static_cast<uintptr_t>(f.cmdA.hWnd());
  update.text = "changed";
  Window::SendMessage(tip.hWnd(), msg::TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LParam>(&update));
  ToolInfo read = update;
  read.text.clear();
  Window::SendMessage(tip.hWnd(), msg::TTM_GETTEXTW, 0, reinterpret_cast<LParam>(&read));
  EXPECT_EQ(read.text, "changed");
  Window::SendMessage(tip.hWnd(), msg::TTM_DELTOOLW, 0, reinterpret_cast<LParam>(&update));
  ToolInfo other;
  other.hwnd = f.hWnd();
  other.uId = static_cast<uintptr_t>(f.cmdC.hWnd());
  Window::SendMessage(tip.hWnd(), msg::TTM_DELTOOLW, 0, reinterpret_cast<LParam>(&other));
  EXPECT_EQ(Window::SendMessage(tip.hWnd(), msg::TTM_GETTOOLCOUNT), 1);
}

TEST_F(ToolTipWindowTest, SettingsReadBackAsTheyWereSet) {
  ToolTipWindow tip;
  const HWnd h = tip.hWnd();
  EXPECT_EQ(Window::SendMessage(h, msg::TTM_GETMAXTIPWIDTH), -1);  // no limit at first
  EXPECT_EQ(Window::SendMessage(h, msg::TTM_SETMAXTIPWIDTH, 0, 400), -1);  // answers the one before
  EXPECT_EQ(Window::SendMessage(h, msg::TTM_GETMAXTIPWIDTH), 400);
  Window::SendMessage(h, msg::TTM_SETMAXTIPWIDTH, 0, -7);  // any negative width is no limit
  EXPECT_EQ(Window::SendMessage(h, msg::TTM_GETMAXTIPWIDTH), -1);
  // Delays: the defaults, one set alone, all from the automatic one, the defaults again.
  struct Delays {
    LResult reshow, autoPop, initial;
  };
  auto delays = [&] {
    return Delays{Window::SendMessage(h, msg::TTM_GETDELAYTIME, TTDT_RESHOW),
                  Window::SendMessage(h, msg::TTM_GETDELAYTIME, TTDT_AUTOPOP),
                  Window::SendMessage(h, msg::TTM_GETDELAYTIME, TTDT_INITIAL)};
  };
  auto expect = [&](Delays d, const char* what) {
    const Delays got = delays();
    EXPECT_EQ(got.reshow, d.reshow) << what;
    EXPECT_EQ(got.autoPop, d.autoPop) << what;
    EXPECT_EQ(got.initial, d.initial) << what;
  };
  expect({100, 5000, 500}, "defaults");
  Window::SendMessage(h, msg::TTM_SETDELAYTIME, TTDT_INITIAL, MakeLParam(50, 0));
  expect({100, 5000, 50}, "initial alone");
  Window::SendMessage(h, msg::TTM_SETDELAYTIME, TTDT_AUTOMATIC, MakeLParam(1000, 0));
  expect({200, 10000, 1000}, "automatic");
  Window::SendMessage(h, msg::TTM_SETDELAYTIME, TTDT_AUTOMATIC, MakeLParam(-1, 0));
  expect({100, 5000, 500}, "automatic -1");
  // Margins and colours.
  gfx::Rect margin{4, 2, 6, 3};
  Window::SendMessage(h, msg::TTM_SETMARGIN, 0, reinterpret_cast<LParam>(&margin));
  gfx::Rect back{};
  Window::SendMessage(h, msg::TTM_GETMARGIN, 0, reinterpret_cast<LParam>(&back));
  EXPECT_EQ(back.Left, 4);
  EXPECT_EQ(back.Bottom, 3);
  Window::SendMessage(h, msg::TTM_SETTIPBKCOLOR, 0x00C0FFFF);
  Window::SendMessage(h, msg::TTM_SETTIPTEXTCOLOR, 0x00800000);
  EXPECT_EQ(Window::SendMessage(h, msg::TTM_GETTIPBKCOLOR), 0x00C0FFFF);
  EXPECT_EQ(Window::SendMessage(h, msg::TTM_GETTIPTEXTCOLOR), 0x00800000);
  // The title in its wide form.
  const std::u16string title = u"Stra\u00dfe";
  EXPECT_EQ(Window::SendMessage(h, msg::TTM_SETTITLEW, TTI_INFO, reinterpret_cast<LParam>(title.c_str())), 1);
  EXPECT_EQ(tip.Title(), "Stra\xC3\x9F" "e");
}

TEST_F(ToolTipWindowTest, ATipShowsAfterTheInitialDelayAndPopsAfterTheAutoPopDelay) {
  frmTips f;
  f.Show();
  ToolTipWindow tip;
  AddTool(tip, f.cmdA, "Alpha tip");
  MoveOnto(f.cmdA);
  loop.AdvanceTime(499);
  EXPECT_FALSE(tip.Showing());
  MoveBy(f.cmdA, 3);  // a move restarts the initial delay
  loop.AdvanceTime(499);
  EXPECT_FALSE(tip.Showing());
  loop.AdvanceTime(1);
  ASSERT_TRUE(tip.Showing());
  EXPECT_EQ(tip.CurrentToolWindow(), f.cmdA.hWnd());
  ToolInfo current;
  EXPECT_EQ(Window::SendMessage(tip.hWnd(), msg::TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LParam>(&current)), 1);
  EXPECT_EQ(current.text, "Alpha tip");
  // Under the pointer, on the screen.
  EXPECT_GT(tip.Top(), f.Top() + f.cmdA.ScreenPixelY() * kTwipsPerPixel);
  MoveBy(f.cmdA, -3);  // moving within the tool keeps it
  loop.AdvanceTime(4999);
  EXPECT_TRUE(tip.Showing());
  loop.AdvanceTime(1);
  EXPECT_FALSE(tip.Showing());
  EXPECT_EQ(Window::SendMessage(tip.hWnd(), msg::TTM_GETCURRENTTOOLW, 0, 0), 0);
  // With no initial delay the next rest shows it at once.
  loop.AdvanceTime(1000);
  Window::SendMessage(tip.hWnd(), msg::TTM_SETDELAYTIME, TTDT_INITIAL, MakeLParam(0, 0));
  MoveBy(f.cmdA, 1);
  EXPECT_TRUE(tip.Showing());
}

TEST_F(ToolTipWindowTest, LeavingPressingAndDeactivatingHideTheTip) {
  frmTips f;
  f.Show();
  ToolTipWindow tip;
  AddTool(tip, f.cmdA, "Alpha tip");
  AddTool(tip, f.cmdB, "Bravo tip");
  MoveOnto(f.cmdA);
  loop.AdvanceTime(500);
  ASSERT_TRUE(tip.Showing());
  MoveOnto(f.cmdC);  // off the tool onto a control that is none
  EXPECT_FALSE(tip.Showing());
  // Straight on to another tool within the reshow delay: it shows after that delay.
  MoveOnto(f.cmdB);
  loop.AdvanceTime(99);
  EXPECT_FALSE(tip.Showing());
  loop.AdvanceTime(1);
  EXPECT_EQ(tip.CurrentToolWindow(), f.cmdB.hWnd());
  // A press hides it, and it stays hidden while the pointer is on that tool.
  UserInput::Click(f.cmdB);
  EXPECT_FALSE(tip.Showing());
  MoveBy(f.cmdB, 2);
  loop.AdvanceTime(1000);
  EXPECT_FALSE(tip.Showing());
  // Inactive, no tip shows; TTM_POP hides one that shows.
  Window::SendMessage(tip.hWnd(), msg::TTM_ACTIVATE, 0);
  MoveOnto(f.cmdA);
  loop.AdvanceTime(1000);
  EXPECT_FALSE(tip.Showing());
  Window::SendMessage(tip.hWnd(), msg::TTM_ACTIVATE, 1);
  MoveBy(f.cmdA, 1);
  loop.AdvanceTime(1000);
  ASSERT_TRUE(tip.Showing());
  Window::SendMessage(tip.hWnd(), msg::TTM_POP);
  EXPECT_FALSE(tip.Showing());
}

TEST_F(ToolTipWindowTest, AnEmptyTextShowsNothingAndRemovedToolsNoLongerTip) {
  frmTips f;
  f.Show();
  ToolTipWindow tip;
  AddTool(tip, f.cmdA, "");
  AddTool(tip, f.cmdB, "Bravo tip");
  MoveOnto(f.cmdA);
  loop.AdvanceTime(1000);
  EXPECT_FALSE(tip.Showing());
  ToolInfo b;
  b.hwnd = f.hWnd();
  b.uId = static_cast<uintptr_t>(f.cmdB.hWnd());
  Window::SendMessage(tip.hWnd(), msg::TTM_DELTOOLW, 0, reinterpret_cast<LParam>(&b));
  MoveOnto(f.cmdB);
  loop.AdvanceTime(1000);
  EXPECT_FALSE(tip.Showing());
  // The button still gets its own mouse messages after the subclass went.
  int clicks = 0;
  f.cmdB.Click.Connect([&] { ++clicks; });
  UserInput::Click(f.cmdB);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ToolTipWindowTest, ASubclassOverTheTipsStaysWorkingWhenTheTipGoes) {
  frmTips f;
  f.Show();
  int seen = 0;
  WindowProc previous;
  {
    ToolTipWindow tip;
    AddTool(tip, f.cmdA, "Alpha tip");
    previous = Window::SetWindowProc(f.cmdA.hWnd(), [&](HWnd h, uint32_t m, WParam w, LParam l) {
      if (m == msg::WM_MOUSEMOVE) ++seen;
      return Window::CallWindowProc(previous, h, m, w, l);
    });
  }
  MoveOnto(f.cmdA);  // the tip is gone; its procedure under ours only passes on
  EXPECT_EQ(seen, 1);
  Window::SetWindowProc(f.cmdA.hWnd(), previous);
}

TEST_F(ToolTipWindowTest, ATipStandsBelowAndRightOfThePointerInsideTheScreen) {
  LiveScreen::SetSize(800, 600);
  ucTips hosted;
  ToolTipWindow tip;
  AddTool(tip, hosted.pic, "A tip of some length");
  struct Case {
    const char* where;
    int x, y;
    int left, top;  // the tip's corner; -1: against the screen's right edge
    bool above;     // the tip ends at the pointer's height
  };
  const Case cases[] = {
      {"in the middle", 300, 200, 300, 220, false},
      {"near the right edge", 790, 200, -1, 220, false},
      {"near the bottom edge", 300, 590, 300, -1, true},
      {"at the bottom right corner", 799, 599, -1, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    LiveScreen::MouseMove(0, 0, c.x, c.y);
    loop.AdvanceTime(500);
    ASSERT_EQ(ShownTip(), &tip);
    const gfx::Rect place = LiveScreen::Windows().back().Place;
    if (c.left >= 0) EXPECT_EQ(place.Left, c.left);
    else EXPECT_EQ(place.Right, 800);
    if (c.above) EXPECT_EQ(place.Bottom, c.y);
    else EXPECT_EQ(place.Top, c.top);
    EXPECT_GE(place.Left, 0);
    EXPECT_LE(place.Bottom, 600);
    Window::SendMessage(tip.hWnd(), msg::TTM_POP);
    loop.AdvanceTime(1000);  // past the reshow delay
  }
}

TEST_F(ToolTipWindowTest, AToolbarsButtonsShowTheirToolTipsAtThePointer) {
  frmBar f;
  f.Show();
  auto moveTo = [](gfx::Point p) { LiveScreen::MouseMove(0, 0, p.X, p.Y); };
  moveTo(f.At("A"));
  loop.AdvanceTime(499);
  EXPECT_EQ(ShownTip(), nullptr);
  moveTo(f.At("A", 2));  // a move restarts the delay
  loop.AdvanceTime(499);
  EXPECT_EQ(ShownTip(), nullptr);
  loop.AdvanceTime(1);
  ASSERT_NE(ShownTip(), nullptr);
  EXPECT_EQ(ShownTip()->ShownText(), "Alpha tip");
  const gfx::Point a = f.At("A", 2);
  EXPECT_EQ(LiveScreen::Windows().back().Place.Left, a.X);
  EXPECT_EQ(LiveScreen::Windows().back().Place.Top, a.Y + 20);
  // Within the button it stays; on to the next button it shows that one's after the reshow
  // delay; over a separator or a button without a tip nothing shows.
  moveTo(f.At("A", -3));
  EXPECT_EQ(ShownTip()->ShownText(), "Alpha tip");
  moveTo(f.At("B"));
  EXPECT_EQ(ShownTip(), nullptr);
  loop.AdvanceTime(100);
  ASSERT_NE(ShownTip(), nullptr);
  EXPECT_EQ(ShownTip()->ShownText(), "Bravo tip");
  EXPECT_EQ(LiveScreen::Windows().back().Place.Left, f.At("B").X);
  moveTo(f.At(2));  // the separator
  EXPECT_EQ(ShownTip(), nullptr);
  moveTo(f.At("C"));
  loop.AdvanceTime(1000);
  EXPECT_EQ(ShownTip(), nullptr);
  // A press hides it and keeps it hidden while the pointer stays on the button.
  moveTo(f.At("B"));
  loop.AdvanceTime(500);
  ASSERT_NE(ShownTip(), nullptr);
  const gfx::Point b = f.At("B");
  LiveScreen::MouseDown(vbLeftButton, 0, b.X, b.Y);
  LiveScreen::MouseUp(vbLeftButton, 0, b.X, b.Y);
  EXPECT_EQ(ShownTip(), nullptr);
  moveTo(f.At("B", 3));
  loop.AdvanceTime(1000);
  EXPECT_EQ(ShownTip(), nullptr);
  // Off the toolbar the tip goes, and when the pointer leaves the screen; a toolbar that
  // shows no tips shows none.
  moveTo(f.At("A"));
  loop.AdvanceTime(500);
  ASSERT_NE(ShownTip(), nullptr);
  moveTo({a.X, a.Y + 100});
  EXPECT_EQ(ShownTip(), nullptr);
  moveTo(f.At("A"));
  loop.AdvanceTime(500);
  ASSERT_NE(ShownTip(), nullptr);
  LiveScreen::PointerLeft();
  EXPECT_EQ(ShownTip(), nullptr);
  f.bar.SetShowTips(false);
  moveTo(f.At("A"));
  loop.AdvanceTime(1000);
  EXPECT_EQ(ShownTip(), nullptr);
}

}  // namespace
}  // namespace qor::forms::test
