#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/LiveScreen.h"
#include "Platform/Forms/Menu.h"
#include "Platform/Forms/PopupMenuDriver.h"
#include "Platform/Forms/PopupMenuForm.h"
#include "Platform/Forms/PopupSubMenu.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/tests/ControlsFixture.h"
#include "Platform/Forms/tests/LiveInput.h"

namespace qor::forms::test {
namespace {

class frmPopup : public Form {
 public:
  frmPopup() : Form("frmPopup") {
    SetClientSize(6000, 4500);
    mnuListMenu.SetVisible(false);
    mnuList(0).SetCaption("Sort &Ascending");
    mnuList(1).SetCaption("-");
    mnuList(2).SetCaption("Hide Column");
    mnuList(2).SetEnabled(false);
    mnuList(3).SetCaption("Show All");
    mnuList(3).SetChecked(true);
  }
  Menu mnuListMenu{*this, "mnuListMenu"};
  ControlArray<Menu> mnuList{mnuListMenu, "mnuList", {0, 1, 2, 3}};
};

// The point of a popup's item in pixels of the window that opened it.
struct At {
  int x, y;
};
At ItemPoint(const Form& host, const PopupMenuForm& popup, int item) {
  const gfx::Rect r = popup.ItemRect(item);
  return {static_cast<int>(popup.Left() - host.Left()) / kTwipsPerPixel + (r.Left + r.Right) / 2,
          static_cast<int>(popup.Top() - host.Top()) / kTwipsPerPixel + (r.Top + r.Bottom) / 2};
}

void Press(Control& window, int key) {
  InputRouter::KeyDown(window, key, 0);
  InputRouter::KeyUp(window, key, 0);
}

class PopupMenuFormTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Driver::SetInteractive(true);
    f.Show();
    f.mnuList.Connect(&Menu::Click, [this](int index) { clicks += std::to_string(index); });
  }
  frmPopup f;
  std::string clicks;
};

TEST_F(PopupMenuFormTest, TheDrawnMenuIsChosenByClickOrKeysAndClosedByEscapeOrAClickOutside) {
  using Act = std::function<void(Form& host, PopupMenuForm& popup)>;
  struct Case {
    const char* what;
    Act act;
    int chosen;  // index of the item chosen; -1 none
  };
  const Case cases[] = {
      {"click on the first item",
       [](Form& h, PopupMenuForm& p) {
         const At a = ItemPoint(h, p, 0);
         InputRouter::MouseDown(h, vbLeftButton, 0, a.x, a.y);
         InputRouter::MouseUp(h, vbLeftButton, 0, a.x, a.y);
       },
       0},
      // Down skips the separator and the disabled item: the second Down reaches Show All.
      {"Down, Down, Enter", [](Form&, PopupMenuForm& p) {
         Press(p, vbKeyDown);
         Press(p, vbKeyDown);
         EXPECT_EQ(p.Highlighted(), 3);
         Press(p, vbKeyReturn);
       }, 3},
      {"Up wraps to the last item", [](Form&, PopupMenuForm& p) {
         Press(p, vbKeyUp);
         Press(p, vbKeyReturn);
       }, 3},
      {"a click on the disabled item, then Escape",
       [](Form& h, PopupMenuForm& p) {
         const At a = ItemPoint(h, p, 2);
         InputRouter::MouseDown(h, vbLeftButton, 0, a.x, a.y);
         InputRouter::MouseUp(h, vbLeftButton, 0, a.x, a.y);
         EXPECT_TRUE(p.Visible());
         Press(p, vbKeyEscape);
       },
       -1},
      {"a click outside", [](Form& h, PopupMenuForm&) { InputRouter::MouseDown(h, vbLeftButton, 0, 20, 250); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicks.clear();
    bool shown = false;
    loop.Post([&] {
      auto* popup = dynamic_cast<PopupMenuForm*>(Screen::ModalForm());
      ASSERT_NE(popup, nullptr);
      shown = true;
      c.act(f, *popup);
    });
    Menu* chosen = PopupMenu(f, f.mnuListMenu, 0, 1500.f, 1200.f);
    EXPECT_TRUE(shown);
    EXPECT_EQ(chosen, c.chosen < 0 ? nullptr : &f.mnuList(c.chosen));
    EXPECT_EQ(clicks, c.chosen < 0 ? "" : std::to_string(c.chosen));
  }
  EXPECT_TRUE(PopupMenuDriver::Records().size() == 5u);
}

TEST_F(PopupMenuFormTest, ItStandsAtThePointAndDrawsCheckedAndDisabledItems) {
  loop.Post([&] {
    auto* popup = dynamic_cast<PopupMenuForm*>(Screen::ModalForm());
    ASSERT_NE(popup, nullptr);
    // At (100, 80) pixels of the form's inner area.
    EXPECT_EQ(static_cast<int>(popup->Left() - f.Left()) / kTwipsPerPixel, InputRouter::OriginX(f) + 100);
    EXPECT_EQ(static_cast<int>(popup->Top() - f.Top()) / kTwipsPerPixel, InputRouter::OriginY(f) + 80);
    ASSERT_EQ(popup->Items().size(), 4u);
    Press(*popup, vbKeyDown);
    const gfx::Surface shot = Render(*popup);
    if (const char* keep = std::getenv("QOR_KEEP_SNAPSHOTS")) Snapshot(*popup, std::string(keep) + "/PopupMenu.png");
    // The highlighted first item's back; the tick of the checked item; the disabled text grey.
    const gfx::Rect first = popup->ItemRect(0), checked = popup->ItemRect(3);
    EXPECT_EQ(shot.Pixel(first.Right - 3, first.Top + 2), gfx::RGB(204, 224, 255));
    bool tick = false;
    for (int x = checked.Left; x < checked.Left + 20; ++x)
      for (int y = checked.Top; y < checked.Bottom; ++y) tick = tick || shot.Pixel(x, y) == gfx::RGB(0, 0, 0);
    EXPECT_TRUE(tick);
    const gfx::Rect off = popup->ItemRect(2);
    bool grey = false, black = false;
    for (int x = off.Left + 20; x < off.Right; ++x)
      for (int y = off.Top; y < off.Bottom; ++y) {
        grey = grey || shot.Pixel(x, y) == gfx::RGB(160, 160, 160);
        black = black || shot.Pixel(x, y) == gfx::RGB(0, 0, 0);
      }
    EXPECT_TRUE(grey);
    EXPECT_FALSE(black);
    Press(*popup, vbKeyEscape);
  });
  EXPECT_EQ(PopupMenu(f, f.mnuListMenu, 0, 1500.f, 1200.f), nullptr);
  // Headless again, the driver answers.
  Driver::SetInteractive(false);
  PopupMenuDriver::QueueChoice(f.mnuList(3));
  EXPECT_EQ(PopupMenu(f, f.mnuListMenu), &f.mnuList(3));
}


// A profile menu as the scorecard has one: Use Profile holds the profiles.
class frmProfiles : public Form {
 public:
  frmProfiles() : Form("frmProfiles") {
    SetClientSize(6000, 4500);
    mnuProfile.SetVisible(false);
    mnuSave.SetCaption("Save");
    mnuUse.SetCaption("Use Profile");
    mnuUseItem(0).SetCaption("Default");
    mnuUseItem(1).SetCaption("Alpha");
    mnuManage.SetCaption("Manage");
  }
  Menu mnuProfile{*this, "mnuProfile"};
  Menu mnuSave{mnuProfile, "mnuSave"};
  Menu mnuUse{mnuProfile, "mnuUse"};
  ControlArray<Menu> mnuUseItem{mnuUse, "mnuUseItem", {0, 1}};
  Menu mnuManage{mnuProfile, "mnuManage"};
};

// A level's item in screen pixels, as the page sends a person's pointer.
gfx::Point ScreenPoint(PopupMenuForm& popup, int level, int item) {
  Control& w = popup.Level(level);
  const gfx::Rect r = popup.ItemRect(item, level);
  return {static_cast<int>(w.Left()) / kTwipsPerPixel + (r.Left + r.Right) / 2,
          static_cast<int>(w.Top()) / kTwipsPerPixel + (r.Top + r.Bottom) / 2};
}
void HoverOn(PopupMenuForm& popup, int level, int item) {
  const gfx::Point p = ScreenPoint(popup, level, item);
  LiveScreen::MouseMove(0, 0, p.X, p.Y);
}
void ClickOn(PopupMenuForm& popup, int level, int item) {
  const gfx::Point p = ScreenPoint(popup, level, item);
  LiveScreen::MouseMove(0, 0, p.X, p.Y);
  LiveScreen::MouseDown(vbLeftButton, 0, p.X, p.Y);
  LiveScreen::MouseUp(vbLeftButton, 0, p.X, p.Y);
}

class PopupSubMenuTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Driver::SetInteractive(true);
    f.Show();
    for (Menu* m : {&f.mnuSave, &f.mnuUse, &f.mnuManage})
      m->Click.Connect([this, m] { clicks += m->Name() + " "; });
    f.mnuUseItem.Connect(&Menu::Click, [this](int index) { clicks += "mnuUseItem" + std::to_string(index) + " "; });
  }
  // Pops the menu up at (x, y) twips of the form and runs act on it once it is open.
  Menu* Pop(const std::function<void(PopupMenuForm&)>& act, float x = 1500.f, float y = 1200.f) {
    loop.Post([&] {
      auto* popup = dynamic_cast<PopupMenuForm*>(Screen::ModalForm());
      ASSERT_NE(popup, nullptr);
      act(*popup);
    });
    return PopupMenu(f, f.mnuProfile, 0, x, y);
  }
  frmProfiles f;
  std::string clicks;
};

TEST_F(PopupSubMenuTest, SubMenusOpenAndCloseByPointerAndKeysAndTheirItemsAreChosen) {
  using Act = std::function<void(PopupMenuForm&)>;
  struct Case {
    const char* what;
    Act act;
    const Menu* chosen;
    const char* clicks;  // the Click events, in order
  };
  const Case cases[] = {
      {"the pointer on the entry opens it, a click in it chooses",
       [](PopupMenuForm& p) {
         HoverOn(p, 0, 1);
         ASSERT_EQ(p.OpenSubMenus(), 1);
         EXPECT_TRUE(OnLiveScreen(p.Level(1)));
         EXPECT_EQ(p.Items(1).size(), 2u);
         ClickOn(p, 1, 1);
       },
       &f.mnuUseItem(1), "mnuUse mnuUseItem1 "},
      {"a click on the entry opens it and chooses nothing; Escape closes one level, then the menu",
       [](PopupMenuForm& p) {
         ClickOn(p, 0, 1);
         EXPECT_EQ(p.OpenSubMenus(), 1);
         EXPECT_TRUE(p.Visible());
         EXPECT_EQ(p.Chosen(), nullptr);
         KeyOn(vbKeyEscape);
         EXPECT_EQ(p.OpenSubMenus(), 0);
         EXPECT_TRUE(p.Visible());
         KeyOn(vbKeyEscape);
       },
       nullptr, ""},
      {"Down, Down, Right opens it on its first item; Down, Enter chooses",
       [](PopupMenuForm& p) {
         KeyOn(vbKeyDown);
         KeyOn(vbKeyDown);
         KeyOn(vbKeyRight);
         ASSERT_EQ(p.OpenSubMenus(), 1);
         EXPECT_EQ(p.Highlighted(1), 0);
         KeyOn(vbKeyDown);
         KeyOn(vbKeyReturn);
       },
       &f.mnuUseItem(1), "mnuUse mnuUseItem1 "},
      {"Left closes it and keeps the entry; Enter opens it again; Enter chooses",
       [](PopupMenuForm& p) {
         KeyOn(vbKeyDown);
         KeyOn(vbKeyDown);
         KeyOn(vbKeyRight);
         KeyOn(vbKeyLeft);
         EXPECT_EQ(p.OpenSubMenus(), 0);
         EXPECT_EQ(p.Highlighted(), 1);
         KeyOn(vbKeyReturn);
         EXPECT_EQ(p.OpenSubMenus(), 1);
         KeyOn(vbKeyReturn);
       },
       &f.mnuUseItem(0), "mnuUse mnuUseItem0 "},
      {"the pointer on another entry closes it",
       [](PopupMenuForm& p) {
         HoverOn(p, 0, 1);
         Control& sub = p.Level(1);
         EXPECT_TRUE(OnLiveScreen(sub));
         HoverOn(p, 0, 2);
         EXPECT_EQ(p.OpenSubMenus(), 0);
         ClickOn(p, 0, 2);
       },
       &f.mnuManage, "mnuManage "},
      {"a press outside every level closes the whole menu",
       [](PopupMenuForm& p) {
         HoverOn(p, 0, 1);
         LiveScreen::MouseDown(vbLeftButton, 0, 5, 400);
         LiveScreen::MouseUp(vbLeftButton, 0, 5, 400);
       },
       nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicks.clear();
    EXPECT_EQ(Pop(c.act), c.chosen);
    EXPECT_EQ(clicks, c.clicks);
    // Every level is gone from the screen with the menu.
    for (const LiveWindow& w : LiveScreen::Windows()) EXPECT_EQ(dynamic_cast<PopupSubMenu*>(w.Window), nullptr);
  }
}

TEST_F(PopupSubMenuTest, ASubMenuStandsRightOfItsEntryOrLeftOfItAtTheScreensEdge) {
  const int screenWide = Screen::Width() / kTwipsPerPixel;
  struct Case {
    const char* what;
    float x;  // where the menu pops up, twips of the form
    bool right;
  };
  const Case cases[] = {{"room on the right", 1500.f, true},
                        {"the screen's edge near", static_cast<float>((screenWide - 130) * kTwipsPerPixel), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pop(
        [&](PopupMenuForm& p) {
          HoverOn(p, 0, 1);
          ASSERT_EQ(p.OpenSubMenus(), 1);
          const int rootLeft = static_cast<int>(p.Left()) / kTwipsPerPixel;
          const int rootRight = rootLeft + p.PixelWidth();
          Control& sub = p.Level(1);
          const int subLeft = static_cast<int>(sub.Left()) / kTwipsPerPixel;
          EXPECT_EQ(subLeft, c.right ? rootRight : rootLeft - sub.PixelWidth());
          EXPECT_LE(subLeft + sub.PixelWidth(), screenWide);
          // Its first item level with the entry.
          EXPECT_EQ(ScreenPoint(p, 1, 0).Y, ScreenPoint(p, 0, 1).Y);
          if (const char* keep = std::getenv("QOR_KEEP_SNAPSHOTS")) {
            Snapshot(p, std::string(keep) + "/PopupMenuWithSubMenu.png");
            Snapshot(sub, std::string(keep) + "/PopupSubMenu.png");
          }
          KeyOn(vbKeyEscape);
          KeyOn(vbKeyEscape);
        },
        c.x);
  }
}

TEST_F(PopupSubMenuTest, WithNoPlaceGivenTheMenuOpensAtThePointerAndStaysOnTheScreen) {
  const int screenWide = Screen::Width() / kTwipsPerPixel, screenHigh = Screen::Height() / kTwipsPerPixel;
  struct Case {
    const char* what;
    int x, y;       // the pointer on the screen
    bool flipped;   // the menu ends at the pointer instead of starting there
  };
  const Case cases[] = {{"room around the pointer", 120, 150, false},
                        {"near the screen's bottom right corner", screenWide - 20, screenHigh - 10, true}};
  f.Move(0, 0, static_cast<float>(screenWide * kTwipsPerPixel), static_cast<float>(screenHigh * kTwipsPerPixel));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LiveScreen::MouseMove(0, 0, c.x, c.y);
    loop.Post([&] {
      auto* p = dynamic_cast<PopupMenuForm*>(Screen::ModalForm());
      ASSERT_NE(p, nullptr);
      const int left = static_cast<int>(p->Left()) / kTwipsPerPixel, top = static_cast<int>(p->Top()) / kTwipsPerPixel;
      EXPECT_EQ(left, c.flipped ? c.x - p->PixelWidth() : c.x);
      EXPECT_EQ(top, c.flipped ? c.y - p->PixelHeight() : c.y);
      EXPECT_LE(left + p->PixelWidth(), screenWide);
      EXPECT_LE(top + p->PixelHeight(), screenHigh);
      KeyOn(vbKeyEscape);
    });
    EXPECT_EQ(PopupMenu(f, f.mnuProfile), nullptr);
  }
}

}  // namespace
}  // namespace qor::forms::test
