#include "Platform/Forms/LiveScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/DataObject.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/Menu.h"
#include "Platform/Forms/ToolTipWindow.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Forms/tests/Probe.h"
#include "Platform/Forms/tests/ToolTipTools.h"

namespace qor::forms::test {
namespace {

const int kLivePx = Screen::TwipsPerPixelX();

// A form at screen pixels (x, y), w x h outside, with probes in its inner area: pic at
// (10, 20) 40 x 30 and picEdge against its right edge (inner pixels).
class frmPlaced : public Form {
 public:
  frmPlaced(std::string name, int x, int y, int w = 300, int h = 200) : Form(std::move(name)) {
    SetCaption(Name());
    Move(x * kLivePx, y * kLivePx, w * kLivePx, h * kLivePx);
    picEdge.Move(ScaleWidth() - 40 * kLivePx, 60 * kLivePx, 40 * kLivePx, 30 * kLivePx);
  }
  Probe pic{*this, "pic", 10 * kLivePx, 20 * kLivePx, 40 * kLivePx, 30 * kLivePx};
  Probe picEdge{*this, "picEdge"};

  // A point of the inner area in screen pixels.
  int ScreenX(int x) const { return static_cast<int>(Left()) / kLivePx + ClientOffsetX() + x; }
  int ScreenY(int y) const { return static_cast<int>(Top()) / kLivePx + ClientOffsetY() + y; }
};

// Keeps every notice, and the names of the windows it has seen (a hidden one is gone).
struct NoticeRecorder : LiveScreen::Listener {
  std::vector<LiveScreen::Notice> notices;
  std::map<HWnd, std::string> names;
  void ScreenChanged(const LiveScreen::Notice& notice) override {
    for (const LiveWindow& w : notice.Windows) names[w.Handle] = w.Window->Name();
    notices.push_back(notice);
  }
};

std::vector<std::string> WindowNames(const std::vector<LiveWindow>& windows) {
  std::vector<std::string> names;
  for (const LiveWindow& w : windows) names.push_back(w.Window->Name());
  return names;
}

// Logs "name.Event x y" (pixels of the control) for a control's mouse events.
void LogMouse(Control& c, Log& log) {
  const std::string n = c.Name();
  auto at = [n, &log](const char* e) {
    return [n, &log, e](int, int, float x, float y) {
      log.push_back(n + "." + e + " " + std::to_string(static_cast<int>(x) / kLivePx) + " " +
                    std::to_string(static_cast<int>(y) / kLivePx));
    };
  };
  c.MouseDown.Connect(at("MouseDown"));
  c.MouseMove.Connect(at("MouseMove"));
  c.MouseUp.Connect(at("MouseUp"));
}

class LiveScreenTest : public FormsTest {
 protected:
  ~LiveScreenTest() override { LiveScreen::Attach(nullptr); }

  // One turn of the event loop: the notices it told.
  std::vector<LiveScreen::Notice> Turn() {
    rec.notices.clear();
    loop.DoEvents();
    return rec.notices;
  }
  // A notice's changes as "Kind name".
  std::vector<std::string> Told(const LiveScreen::Notice& n) {
    static const char* const kinds[] = {"Shown", "Hidden", "Moved", "Raised"};
    std::vector<std::string> told;
    for (const auto& c : n.Changes)
      told.push_back(std::string(kinds[static_cast<int>(c.What)]) + " " + rec.names[c.Handle]);
    return told;
  }
  // A notice's changed pixels as "name whole" or "name part".
  std::vector<std::string> Damaged(const LiveScreen::Notice& n) {
    std::vector<std::string> damaged;
    for (const auto& d : n.Damage) {
      const LiveWindow* w = nullptr;
      for (const LiveWindow& x : n.Windows)
        if (x.Handle == d.Handle) w = &x;
      const bool whole = w && d.Area == gfx::Rect{0, 0, w->Place.Width(), w->Place.Height()};
      damaged.push_back(rec.names[d.Handle] + (whole ? " whole" : " part"));
    }
    return damaged;
  }
  static void Click(int x, int y) {
    LiveScreen::MouseDown(vbLeftButton, 0, x, y);
    LiveScreen::MouseUp(vbLeftButton, 0, x, y);
  }

  NoticeRecorder rec;
};

TEST_F(LiveScreenTest, OneNoticePerTurnWithTheChangedPixelsInTheWindowsPixels) {
  frmPlaced a("frmA", 100, 50);
  a.Show();
  loop.DoEvents();  // painted while nobody listens: nothing is told
  LiveScreen::Attach(&rec);
  auto first = Turn();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(Told(first[0]), (std::vector<std::string>{"Shown frmA"}));
  EXPECT_EQ(Damaged(first[0]), (std::vector<std::string>{"frmA whole"}));
  EXPECT_EQ(first[0].Windows[0].Place, (gfx::Rect{100, 50, 400, 250}));
  EXPECT_EQ(first[0].Windows[0].Caption, "frmA");
  EXPECT_TRUE(first[0].Windows[0].Active);
  EXPECT_TRUE(first[0].PointerChanged);

  // Two marks in one turn: one notice, their union, in the window's pixels.
  a.pic.Invalidate();
  a.picEdge.Invalidate();
  auto marked = Turn();
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_TRUE(marked[0].Changes.empty());
  ASSERT_EQ(marked[0].Damage.size(), 1u);
  const int ox = a.ClientOffsetX(), oy = a.ClientOffsetY();
  EXPECT_EQ(marked[0].Damage[0].Area, (gfx::Rect{ox + 10, oy + 20, a.PixelWidth() - a.BorderPixels(), oy + 90}));
  EXPECT_FALSE(marked[0].PointerChanged);
  EXPECT_TRUE(Turn().empty());  // nothing changed, nothing told

  // A page joining late gets every window whole again, though nothing changed.
  LiveScreen::ResendAll();
  auto again = Turn();
  ASSERT_EQ(again.size(), 1u);
  EXPECT_TRUE(again[0].Changes.empty());
  EXPECT_EQ(Damaged(again[0]), (std::vector<std::string>{"frmA whole"}));

  // The pointer: moving onto a control with its own pointer tells it.
  a.pic.SetMousePointer(vbCrosshair);
  LiveScreen::MouseMove(0, 0, a.ScreenX(15), a.ScreenY(25));
  auto moved = Turn();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_TRUE(moved[0].PointerChanged);
  EXPECT_EQ(moved[0].Pointer.MousePointer, vbCrosshair);

  LiveScreen::Attach(nullptr);
  a.pic.Invalidate();
  EXPECT_TRUE(Turn().empty());
  EXPECT_FALSE(LiveScreen::Attached());
}

TEST_F(LiveScreenTest, WindowsShownHiddenMovedAndRaisedInTheirStacking) {
  frmPlaced a("frmA", 100, 100), b("frmB", 500, 100), c("frmC", 300, 400);
  LiveScreen::Attach(&rec);
  ASSERT_EQ(Turn().size(), 1u);  // the empty screen
  using Strings = std::vector<std::string>;
  struct Step {
    const char* what;
    std::function<void()> act;
    Strings told;     // the notice's changes
    Strings damaged;  // its changed pixels
    Strings order;    // the shown windows, back to front
  };
  const Step steps[] = {
      {"show A", [&] { a.Show(); }, {"Shown frmA"}, {"frmA whole"}, {"frmA"}},
      // The form that was active shows it on its title bar.
      {"show B", [&] { b.Show(); }, {"Shown frmB", "Moved frmA"}, {"frmA part", "frmB whole"}, {"frmA", "frmB"}},
      // A window moved keeps its pixels; one resized comes whole.
      {"move A", [&] { a.Move(a.Left() + 10 * kLivePx); }, {"Moved frmA"}, {}, {"frmA", "frmB"}},
      {"resize A", [&] { a.SetWidth(a.Width() + 20 * kLivePx); }, {"Moved frmA"}, {"frmA whole"}, {"frmA", "frmB"}},
      {"press on A", [&] { Click(a.ScreenX(100), a.ScreenY(100)); },
       {"Moved frmB", "Moved frmA", "Raised frmA"}, {"frmB part", "frmA part"}, {"frmB", "frmA"}},
      {"caption of B", [&] { b.SetCaption("Second"); }, {"Moved frmB"}, {"frmB part"}, {"frmB", "frmA"}},
      {"B topmost", [&] { Window::SetTopMost(b.hWnd(), true); }, {"Raised frmB"}, {}, {"frmA", "frmB"}},
      // Shown and active, C still stands behind the topmost band.
      {"show C", [&] { c.Show(); }, {"Shown frmC", "Moved frmA"}, {"frmA part", "frmC whole"},
       {"frmA", "frmC", "frmB"}},
      {"hide C", [&] { c.Hide(); }, {"Hidden frmC", "Moved frmA"}, {"frmA part"}, {"frmA", "frmB"}},
      {"unload A", [&] { Unload(a); }, {"Hidden frmA", "Moved frmB"}, {"frmB part"}, {"frmB"}},
      {"nothing", [] {}, {}, {}, {"frmB"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    auto notices = Turn();
    EXPECT_EQ(WindowNames(LiveScreen::Windows()), step.order);
    if (step.told.empty() && step.damaged.empty()) {
      EXPECT_TRUE(notices.empty());
      continue;
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(Told(notices[0]), step.told);
    EXPECT_EQ(Damaged(notices[0]), step.damaged);
    EXPECT_EQ(WindowNames(notices[0].Windows), step.order);
  }
}

class frmLiveDialog : public Form {
 public:
  frmLiveDialog() : Form("frmDialog") {
    SetStartUpPosition(vbStartUpOwner);
    SetClientSize(200 * kLivePx, 100 * kLivePx);
    cmdOK.Move(60 * kLivePx, 60 * kLivePx, 80 * kLivePx, 25 * kLivePx);
    cmdOK.Click.Connect([this] { Hide(); });
    mnuPop.SetVisible(false);
    mnuOne.SetCaption("One");
    mnuTwo.SetCaption("Two");
  }
  CommandButton cmdOK{*this, "cmdOK"};
  Menu mnuPop{*this, "mnuPop"};
  Menu mnuOne{mnuPop, "mnuOne"};
  Menu mnuTwo{mnuPop, "mnuTwo"};
};

// The middle of a control in screen pixels.
gfx::Point ScreenMiddle(const Control& c) {
  const Control& top = c.TopLevel();
  return {static_cast<int>(top.Left()) / kLivePx + InputRouter::OriginX(c) + c.PixelWidth() / 2,
          static_cast<int>(top.Top()) / kLivePx + InputRouter::OriginY(c) + c.PixelHeight() / 2};
}

TEST_F(LiveScreenTest, AModalDialogAndItsPopupMenuStandInFrontAndTakeTheInput) {
  Driver::SetInteractive(true);
  frmPlaced main("frmMain", 0, 0, 600, 400);
  main.Show();
  frmLiveDialog dlg;
  LiveScreen::Attach(&rec);
  ASSERT_EQ(Turn().size(), 1u);
  // Runs f in the next modal loop, after the notice of what it showed.
  auto inTheLoop = [this](std::function<void()> f) { loop.Post([this, f] { loop.Post(f); }); };
  std::vector<LiveWindow> inDialog, inMenu;
  std::vector<std::string> toldInDialog, namesInMenu;  // the menu is gone after
  Control *keyInDialog = nullptr, *keyInMenu = nullptr, *keyAfterMenu = nullptr;
  bool pressBehind = true;
  inTheLoop([&] {
    inDialog = LiveScreen::Windows();
    toldInDialog = Told(rec.notices.back());
    // The form behind the dialog takes nothing, nor the keys.
    const gfx::Point behind{main.ScreenX(5), main.ScreenY(5)};
    pressBehind = LiveScreen::MouseDown(vbLeftButton, 0, behind.X, behind.Y);
    LiveScreen::MouseUp(vbLeftButton, 0, behind.X, behind.Y);
    keyInDialog = LiveScreen::KeyWindow();
    inTheLoop([&] {
      inMenu = LiveScreen::Windows();
      namesInMenu = WindowNames(inMenu);
      keyInMenu = LiveScreen::KeyWindow();
      Click(1000, 700);  // a press on no window: the menu holds the mouse, and closes
    });
    PopupMenu(dlg, dlg.mnuPop);
    keyAfterMenu = LiveScreen::KeyWindow();
    const gfx::Point ok = ScreenMiddle(dlg.cmdOK);
    Click(ok.X, ok.Y);
  });
  dlg.Show(vbModal, &main);

  EXPECT_EQ(WindowNames(inDialog), (std::vector<std::string>{"frmMain", "frmDialog"}));
  ASSERT_EQ(inDialog.size(), 2u);
  EXPECT_TRUE(inDialog[1].Modal && inDialog[1].Active);
  EXPECT_FALSE(inDialog[0].Modal || inDialog[0].Active);
  EXPECT_EQ(toldInDialog, (std::vector<std::string>{"Shown frmDialog", "Moved frmMain"}));
  EXPECT_FALSE(pressBehind);
  EXPECT_EQ(keyInDialog, &dlg);
  EXPECT_EQ(namesInMenu, (std::vector<std::string>{"frmMain", "frmDialog", "PopupMenuForm"}));
  ASSERT_EQ(inMenu.size(), 3u);
  EXPECT_TRUE(inMenu[2].Modal && inMenu[2].Active);
  EXPECT_EQ(inMenu[2].Caption, "");  // no title bar
  EXPECT_EQ(keyInMenu, inMenu[2].Window);
  EXPECT_EQ(keyAfterMenu, &dlg);
  EXPECT_FALSE(dlg.Visible());
  EXPECT_EQ(WindowNames(LiveScreen::Windows()), (std::vector<std::string>{"frmMain"}));
  EXPECT_EQ(LiveScreen::KeyWindow(), &main);
}

TEST_F(LiveScreenTest, APressHeldOverTheEdgeStillGoesToThePressedWindow) {
  frmPlaced a("frmA", 100, 100), b("frmB", 400, 100);
  a.Show();
  b.Show();
  Log log;
  for (Control* c : {static_cast<Control*>(&a.picEdge), static_cast<Control*>(&b), static_cast<Control*>(&b.pic)})
    LogMouse(*c, log);
  const int x = a.ScreenX(a.picEdge.Left() / kLivePx + 20), y = a.ScreenY(70);
  EXPECT_TRUE(LiveScreen::MouseDown(vbLeftButton, 0, x, y));
  // Over B, then over no window at all, then back: all of it to the pressed control.
  EXPECT_TRUE(LiveScreen::MouseMove(vbLeftButton, 0, x + 60, y));
  EXPECT_TRUE(LiveScreen::MouseMove(vbLeftButton, 0, x + 60, y + 300));
  EXPECT_TRUE(LiveScreen::MouseUp(vbLeftButton, 0, x + 60, y + 300));
  // The press is over: the next move goes to the window under the point.
  EXPECT_TRUE(LiveScreen::MouseMove(0, 0, b.ScreenX(15), b.ScreenY(25)));
  EXPECT_FALSE(LiveScreen::MouseMove(0, 0, 1000, 700));  // no window there
  EXPECT_EQ(log, (Log{"picEdge.MouseDown 20 10", "picEdge.MouseMove 80 10", "picEdge.MouseMove 80 310",
                      "picEdge.MouseUp 80 310", "pic.MouseMove 5 5"}));
  EXPECT_EQ(InputRouter::PointerWindow(), nullptr);  // the pointer left our windows
}

TEST_F(LiveScreenTest, ALeftPressOnTheTitleBarMovesTheFormWithoutTheRouter) {
  auto titleBar = [](const Form& f) { return gfx::Point{f.BorderPixels() + 40, f.BorderPixels() + 5}; };
  struct Case {
    const char* where;
    std::function<gfx::Point(const Form&)> at;  // a point of the form's pixels
    int button;
    bool moves;
  };
  const Case cases[] = {
      {"title bar", titleBar, vbLeftButton, true},
      {"title bar, right button", titleBar, vbRightButton, false},
      {"frame", [](const Form&) { return gfx::Point{1, 100}; }, vbLeftButton, false},
      {"inner area", [](const Form& f) { return gfx::Point{f.ClientOffsetX() + 100, f.ClientOffsetY() + 100}; },
       vbLeftButton, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    frmPlaced a("frmA", 100, 100), b("frmB", 500, 300);
    a.Show();
    b.Show();  // A is not active
    Log log;
    LogMouse(a, log);
    const gfx::Point p = c.at(a);
    const int x = 100 + p.X, y = 100 + p.Y;
    LiveScreen::MouseDown(c.button, 0, x, y);
    LiveScreen::MouseMove(c.button, 0, x + 40, y + 25);
    if (c.moves) {
      EXPECT_EQ(InputRouter::Capture(), nullptr);
    }
    LiveScreen::MouseMove(c.button, 0, x - 30, y + 60);
    LiveScreen::MouseUp(c.button, 0, x - 30, y + 60);
    const Log routed = log;
    LiveScreen::MouseMove(0, 0, x + 200, y + 200);  // after the release: no more moving
    const gfx::Rect place = LiveScreen::Windows()[1].Place;
    EXPECT_EQ(LiveScreen::Windows()[1].Window, &a);  // pressed, it came to the front
    EXPECT_EQ(Screen::ActiveForm(), &a);
    if (c.moves) {
      // The pressed point stayed under the pointer; the router saw none of it.
      EXPECT_EQ(place.Left + p.X, x - 30);
      EXPECT_EQ(place.Top + p.Y, y + 60);
      EXPECT_EQ(a.Left(), (100 - 30) * kLivePx);
      EXPECT_TRUE(routed.empty());
      EXPECT_EQ(LiveScreen::KeyWindow(), &a);
    } else {
      EXPECT_EQ(place.Left, 100);
      EXPECT_EQ(place.Top, 100);
    }
    if (std::string(c.where) == "inner area") {
      EXPECT_FALSE(routed.empty());
    }
  }
  // A maximised form stays where it covers the screen.
  frmPlaced big("frmBig", 100, 100);
  big.Show();
  big.SetWindowState(vbMaximized);
  const gfx::Point p = titleBar(big);
  LiveScreen::MouseDown(vbLeftButton, 0, p.X, p.Y);
  LiveScreen::MouseMove(vbLeftButton, 0, p.X + 40, p.Y + 25);
  LiveScreen::MouseUp(vbLeftButton, 0, p.X + 40, p.Y + 25);
  EXPECT_EQ(LiveScreen::Windows()[0].Place, (gfx::Rect{0, 0, 1024, 768}));
}

TEST_F(LiveScreenTest, TheKeysGoToThePressedWindowOrTheFormThatBecameActive) {
  frmPlaced a("frmA", 100, 100), b("frmB", 500, 100), c("frmC", 300, 400);
  auto uc = std::make_unique<UserControl>("ucHosted", "Hosted");
  uc->Move(0, 600 * kLivePx, 200 * kLivePx, 100 * kLivePx);
  a.Show();
  b.Show();
  Log keys;
  for (Control* p : {static_cast<Control*>(&a.pic), static_cast<Control*>(&b.pic), static_cast<Control*>(&c.pic),
                     static_cast<Control*>(uc.get())})
    p->KeyDown.Connect(
        [&keys, p](int& k, int) { keys.push_back(p->TopLevel().Name() + "." + p->Name() + " " + std::to_string(k)); });
  struct Step {
    const char* what;
    std::function<void()> act;
    Control* key;
    const char* typed;  // who gets a key typed now
  };
  const Step steps[] = {
      {"B shown last", [] {}, &b, "frmB.pic"},
      {"press on A", [&] { Click(a.ScreenX(100), a.ScreenY(100)); }, &a, "frmA.pic"},
      {"press on the hosted control", [&] { Click(10, 610); }, uc.get(), "ucHosted.ucHosted"},
      {"C shown", [&] { c.Show(); }, &c, "frmC.pic"},
      {"C hidden: A is active again", [&] { c.Hide(); }, &a, "frmA.pic"},
      {"press on the hosted control again", [&] { Click(10, 610); }, uc.get(), "ucHosted.ucHosted"},
      // The window of the press gone: the front-most.
      {"the hosted control gone", [&] { uc.reset(); }, &a, "frmA.pic"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(LiveScreen::KeyWindow(), step.key);
    keys.clear();
    EXPECT_TRUE(LiveScreen::KeyDown(vbKeyF5, 0));
    LiveScreen::KeyUp(vbKeyF5, 0);
    EXPECT_EQ(keys, (Log{std::string(step.typed) + " " + std::to_string(vbKeyF5)}));
  }
}

TEST_F(LiveScreenTest, WindowAtFindsTheFrontMostWindowTheMouseStopsAt) {
  frmPlaced a("frmA", 100, 100), b("frmB", 300, 200);
  a.Show();
  b.Show();
  ToolTipWindow tip;
  AddTool(tip, a.pic, "a tip");
  LiveScreen::MouseMove(0, 0, a.ScreenX(15), a.ScreenY(25));
  loop.AdvanceTime(600);
  ASSERT_TRUE(tip.Showing());
  a.Show();  // A active, in front of B: the tip stays in front of both
  EXPECT_EQ(WindowNames(LiveScreen::Windows()), (std::vector<std::string>{"frmB", "frmA", "ToolTip"}));
  const gfx::Rect tipAt = LiveScreen::Windows()[2].Place;
  struct Case {
    const char* where;
    int x, y;
    Control* expected;
  };
  const Case cases[] = {
      {"A only", 110, 110, &a},
      {"where A covers B", 350, 250, &a},
      {"B only", 590, 390, &b},
      {"past B's right edge", 600, 390, nullptr},
      {"on the tip, over A", tipAt.Left + 1, tipAt.Top + 1, &a},
      {"nowhere", 1000, 700, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(LiveScreen::WindowAt(c.x, c.y), c.expected);
  }
}

TEST_F(LiveScreenTest, TheScreensSizeIsThePagesAtLeast320By240) {
  struct Case {
    int width, height;
    int expectedWidth, expectedHeight;  // pixels
  };
  const Case cases[] = {
      {1280, 800, 1280, 800},
      {100, 1000, 320, 1000},
      {2000, -5, 2000, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    LiveScreen::SetSize(c.width, c.height);
    EXPECT_EQ(Screen::Width(), c.expectedWidth * kLivePx);
    EXPECT_EQ(Screen::Height(), c.expectedHeight * kLivePx);
  }
  LiveScreen::SetSize(1280, 800);
  frmPlaced centred("frmCentred", 0, 0, 400, 300);
  centred.SetStartUpPosition(vbStartUpScreen);
  centred.Show();
  EXPECT_EQ(centred.Left(), (1280 - 400) / 2 * kLivePx);
  EXPECT_EQ(centred.Top(), (800 - 300) / 2 * kLivePx);
  centred.SetWindowState(vbMaximized);
  EXPECT_EQ(LiveScreen::Windows()[0].Place, (gfx::Rect{0, 0, 1280, 800}));
}

// A dialog 300 x 200 pixels outside that leaves its place to Show unless a case gives it one.
class frmDialog : public Form {
 public:
  frmDialog() : Form("frmDialog") { Move(0, 0, 300 * kLivePx, 200 * kLivePx); }
};

TEST_F(LiveScreenTest, ADialogThatDoesNotPlaceItselfOpensCentredOnItsOwner) {
  LiveScreen::SetSize(1280, 800);
  frmPlaced owner("frmMain", 100, 50, 800, 600);
  const gfx::Rect onOwner{100 + 250, 50 + 200, 100 + 550, 50 + 400};
  const gfx::Rect onScreen{490, 300, 790, 500};
  struct Case {
    const char* what;
    std::function<void(frmDialog&)> prepare;  // before the click that shows it
    bool ownerShown;
    bool ownerGiven;
    gfx::Rect expected;
  };
  const Case cases[] = {
      {"shown by its owner", [](frmDialog&) {}, true, true, onOwner},
      {"no owner given: the active form is it", [](frmDialog&) {}, true, false, onOwner},
      {"no form to own it", [](frmDialog&) {}, false, false, onScreen},
      {"its Load places it",
       [](frmDialog& d) { d.Load.Connect([&d] { d.Move(40 * kLivePx, 30 * kLivePx); }); }, true, true,
       {40, 30, 340, 230}},
      {"placed before it is shown", [](frmDialog& d) { d.Move(0, 600 * kLivePx); }, true, true, {0, 600, 300, 800}},
      {"manual", [](frmDialog& d) { d.SetStartUpPosition(vbStartUpManual); }, true, true, {0, 0, 300, 200}},
      {"centred on the screen", [](frmDialog& d) { d.SetStartUpPosition(vbStartUpScreen); }, true, true, onScreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frmDialog dialog;
    c.prepare(dialog);
    std::unique_ptr<UserControl> hosted;
    if (c.ownerShown) {
      owner.Show();
      owner.pic.Click.Connect([&] { dialog.Show(vbModeless, c.ownerGiven ? &owner : nullptr); });
      Click(owner.ScreenX(15), owner.ScreenY(25));
    } else {
      // The control hosted alone, which is no form, shows it.
      hosted = std::make_unique<UserControl>("ucHosted", "Hosted");
      hosted->Move(0, 0, 1280 * kLivePx, 800 * kLivePx);
      hosted->Click.Connect([&] { dialog.Show(vbModeless); });
      Click(10, 10);
    }
    ASSERT_TRUE(dialog.Visible());
    EXPECT_EQ(LiveScreen::Windows().back().Window, &dialog);
    EXPECT_EQ(LiveScreen::Windows().back().Place, c.expected);
    // Shown again it keeps its place, also after the owner moved.
    dialog.Hide();
    owner.Move(300 * kLivePx, 100 * kLivePx);
    dialog.Show(vbModeless, c.ownerGiven ? &owner : nullptr);
    EXPECT_EQ(LiveScreen::Windows().back().Place, c.expected);
    Unload(dialog);
    Unload(owner);
    owner.Move(100 * kLivePx, 50 * kLivePx);
    owner.pic.Click.DisconnectAll();
  }
}

TEST_F(LiveScreenTest, WhenTheInputIsLostWhatWasHeldIsLetGo) {
  Driver::SetInteractive(true);
  frmPlaced a("frmA", 100, 100, 400, 300);
  a.pic.SetOLEDragMode(vbOLEDragAutomatic);
  a.picEdge.SetOLEDropMode(vbOLEDropManual);
  Log log;
  a.picEdge.OLEDragOver.Connect(
      [&](DataObject&, int32_t&, int, int, float, float, int state) { log.push_back("Over" + std::to_string(state)); });
  a.picEdge.OLEDragDrop.Connect([&](DataObject&, int32_t&, int, int, float, float) { log.push_back("Drop"); });
  a.pic.OLECompleteDrag.Connect([&](int32_t& effect) { log.push_back("Complete" + std::to_string(effect)); });
  a.pic.KeyUp.Connect([&](int& k, int) { log.push_back("KeyUp" + std::to_string(k)); });
  a.Show();

  // A drag over a target when the page goes: cancelled, nothing dropped.
  loop.Post([&] {
    LiveScreen::MouseMove(vbLeftButton, 0, a.ScreenX(a.picEdge.Left() / kLivePx + 10), a.ScreenY(70));
    LiveScreen::InputLost();
  });
  LiveScreen::MouseDown(vbLeftButton, 0, a.ScreenX(20), a.ScreenY(30));
  LiveScreen::MouseMove(vbLeftButton, 0, a.ScreenX(30), a.ScreenY(30));  // starts the session
  EXPECT_EQ(log, (Log{"Over0", "Over2", "Over1", "Complete0"}));
  EXPECT_FALSE(UserInput::Dragging());
  EXPECT_EQ(InputRouter::Capture(), nullptr);

  // A key held and a move by the title bar.
  log.clear();
  LiveScreen::KeyDown(vbKeyF5, 0);
  const int x = 100 + a.BorderPixels() + 40, y = 100 + a.BorderPixels() + 5;
  LiveScreen::MouseDown(vbLeftButton, 0, x, y);
  LiveScreen::MouseMove(vbLeftButton, 0, x + 10, y);
  LiveScreen::InputLost();
  LiveScreen::MouseMove(0, 0, x + 50, y + 50);
  EXPECT_EQ(a.Left(), 110 * kLivePx);  // the move ended where it was
  EXPECT_EQ(log, (Log{"KeyUp" + std::to_string(vbKeyF5)}));
  EXPECT_FALSE(InputRouter::IsKeyDown(vbKeyF5));
}

TEST_F(LiveScreenTest, ResetForgetsTheListenerThePressTheKeyWindowAndTheSize) {
  UserControl uc("ucHosted", "Hosted");
  uc.Move(0, 600 * kLivePx, 200 * kLivePx, 100 * kLivePx);
  frmPlaced b("frmB", 500, 100);
  b.Show();
  LiveScreen::Attach(&rec);
  LiveScreen::SetSize(1600, 900);
  Log log;
  LogMouse(uc, log);
  LiveScreen::MouseDown(vbLeftButton, 0, 10, 610);
  ASSERT_EQ(LiveScreen::KeyWindow(), &uc);
  LiveScreen::Reset();
  InputRouter::Reset();
  EXPECT_FALSE(LiveScreen::Attached());
  EXPECT_EQ(Screen::Width(), 1024 * kLivePx);
  EXPECT_EQ(Screen::Height(), 768 * kLivePx);
  EXPECT_TRUE(Turn().empty());  // the turn posted before is not told
  // The press is forgotten: a move over B goes to B, not to the pressed control.
  LiveScreen::MouseMove(0, 0, b.ScreenX(15), b.ScreenY(25));
  EXPECT_EQ(log, (Log{"ucHosted.MouseDown 10 10"}));
  // The windows alive are still known, in their stacking; the keys go to the front-most.
  EXPECT_EQ(WindowNames(LiveScreen::Windows()), (std::vector<std::string>{"ucHosted", "frmB"}));
  EXPECT_EQ(LiveScreen::KeyWindow(), &b);
}

}  // namespace
}  // namespace qor::forms::test
