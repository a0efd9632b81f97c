#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/ComboListWindow.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/LiveScreen.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/tests/ControlsFixture.h"
#include "Platform/Forms/tests/LiveInput.h"

namespace qor::forms::test {
namespace {

class frmPlaces : public Form {
 public:
  frmPlaces() : Form("frmPlaces") {
    SetClientSize(6000, 4000);
    cmbRoom.Move(300, 300, 3000);
    cmbRoom.SetStyle(vbComboDropdownList);
    cmbCity.Move(300, 3000, 3000);
    cmdGo.Move(300, 1200, 1200, 375);  // where cmbRoom's list drops
    cmdGo.Click.Connect([this] { log += "cmdGo.Click; "; });
    for (const char* t : {"Bedroom", "Kitchen", "Office", "Garage", "Hall", "Attic", "Cellar", "Porch", "Study",
                          "Loft"})
      cmbRoom.AddItem(t);
    for (const char* t : {"Avon", "Bath"}) cmbCity.AddItem(t);
    for (ComboBox* c : {&cmbRoom, &cmbCity}) {
      c->Click.Connect([this, c] { log += c->Name() + ".Click " + c->Text() + "; "; });
      c->DropDown.Connect([this, c] { log += c->Name() + ".DropDown; "; });
      c->GotFocus.Connect([this, c] { log += c->Name() + ".GotFocus; "; });
    }
  }
  ComboBox cmbRoom{*this, "cmbRoom"};
  ComboBox cmbCity{*this, "cmbCity"};
  CommandButton cmdGo{*this, "cmdGo"};
  std::string log;
};

gfx::Point EntryMiddle(const ComboListWindow& list, int index) { return MiddleOf(list, list.EntryRect(index)); }
// The middle of a combo box's drop-down arrow (the right 17 pixels), and a point of its text.
gfx::Point ArrowMiddle(const ComboBox& c) {
  const gfx::Point m = Middle(c);
  return {m.X - c.PixelWidth() / 2 + c.PixelWidth() - 10, m.Y};
}
gfx::Point TextPoint(const ComboBox& c) {
  const gfx::Point m = Middle(c);
  return {m.X - c.PixelWidth() / 2 + 10, m.Y};
}

class ComboListWindowTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Driver::SetInteractive(true);
    f.Show();
    f.cmbCity.SetFocus();
    f.log.clear();
  }
  frmPlaces f;
};

TEST_F(ComboListWindowTest, TheDroppedListIsAWindowOfTheScreenPickedByClickOrKeys) {
  using Act = std::function<void(frmPlaces&)>;
  struct Case {
    const char* what;
    Act act;
    int index;        // cmbRoom's ListIndex after
    const char* log;  // its events, in order
  };
  const Case cases[] = {
      {"a click on an entry picks it and closes the list",
       [](frmPlaces& f) {
         ClickAt(Middle(f.cmbRoom));
         ComboListWindow* list = f.cmbRoom.DroppedList();
         ASSERT_NE(list, nullptr);
         EXPECT_TRUE(OnLiveScreen(list));
         // Under the box, at least as wide as it.
         EXPECT_EQ(static_cast<int>(list->Top()) / kTwipsPerPixel,
                   static_cast<int>(f.Top()) / kTwipsPerPixel + InputRouter::OriginY(f.cmbRoom) + f.cmbRoom.PixelHeight());
         EXPECT_GE(list->PixelWidth(), f.cmbRoom.PixelWidth());
         ClickAt(EntryMiddle(*list, 2));
         EXPECT_FALSE(OnLiveScreen(list));
       },
       2, "cmbRoom.GotFocus; cmbRoom.DropDown; cmbRoom.Click Office; "},
      {"the pointer highlights, Down and Up move the choice in the open list, Enter closes it",
       [](frmPlaces& f) {
         ClickAt(Middle(f.cmbRoom));
         ComboListWindow* list = f.cmbRoom.DroppedList();
         ASSERT_NE(list, nullptr);
         const gfx::Point p = EntryMiddle(*list, 4);
         LiveScreen::MouseMove(0, 0, p.X, p.Y);
         EXPECT_EQ(list->Hot(), 4);
         KeyOn(vbKeyDown);
         KeyOn(vbKeyDown);
         KeyOn(vbKeyUp);
         EXPECT_EQ(list->Hot(), 0);  // the keys move the box's choice, not the pointer's entry
         EXPECT_NE(f.cmbRoom.DroppedList(), nullptr);
         KeyOn(vbKeyReturn);
         EXPECT_EQ(f.cmbRoom.DroppedList(), nullptr);
       },
       0, "cmbRoom.GotFocus; cmbRoom.DropDown; cmbRoom.Click Bedroom; cmbRoom.Click Kitchen; "
          "cmbRoom.Click Bedroom; "},
      {"the wheel scrolls the list to an entry below its eight rows",
       [](frmPlaces& f) {
         KeyOn(vbKeyTab, vbShiftMask);  // to cmbRoom
         KeyOn(vbKeyDown, vbAltMask);
         ComboListWindow* list = f.cmbRoom.DroppedList();
         ASSERT_NE(list, nullptr);
         EXPECT_EQ(list->EntryRect(9).Width(), 0);
         const gfx::Point p = EntryMiddle(*list, 0);
         LiveScreen::Wheel(-120, 0, p.X, p.Y);
         ASSERT_GT(list->EntryRect(9).Width(), 0);
         if (const char* keep = std::getenv("QOR_KEEP_SNAPSHOTS")) Snapshot(*list, std::string(keep) + "/ComboList.png");
         ClickAt(EntryMiddle(*list, 9));
       },
       9, "cmbRoom.GotFocus; cmbRoom.DropDown; cmbRoom.Click Loft; "},
      {"a press outside closes it with no choice and goes on to the box there",
       [](frmPlaces& f) {
         ClickAt(Middle(f.cmbRoom));
         ASSERT_NE(f.cmbRoom.DroppedList(), nullptr);
         ClickAt(Middle(f.cmbCity));
         EXPECT_EQ(f.cmbRoom.DroppedList(), nullptr);
         EXPECT_TRUE(f.cmbCity.HasFocus());
       },
       -1, "cmbRoom.GotFocus; cmbRoom.DropDown; cmbCity.GotFocus; "},
      {"input that came in at the form, under the list, closes it and goes to the form's button",
       [](frmPlaces& f) {
         ClickAt(Middle(f.cmbRoom));
         ComboListWindow* list = f.cmbRoom.DroppedList();
         ASSERT_NE(list, nullptr);
         const gfx::Point go = Middle(f.cmdGo);
         ASSERT_EQ(LiveScreen::WindowAt(go.X, go.Y), list);  // the list covers the button
         UserInput::Click(f.cmdGo);
         EXPECT_EQ(f.cmbRoom.DroppedList(), nullptr);
       },
       -1, "cmbRoom.GotFocus; cmbRoom.DropDown; cmdGo.Click; "},
      {"a click on the box closes its open list",
       [](frmPlaces& f) {
         ClickAt(Middle(f.cmbRoom));
         ClickAt(Middle(f.cmbRoom));
         EXPECT_EQ(f.cmbRoom.DroppedList(), nullptr);
       },
       -1, "cmbRoom.GotFocus; cmbRoom.DropDown; "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.cmbRoom.SetListIndex(-1);
    f.cmbCity.SetFocus();
    f.log.clear();
    c.act(f);
    EXPECT_EQ(f.cmbRoom.ListIndex(), c.index);
    EXPECT_EQ(f.log, c.log);
    EXPECT_EQ(InputRouter::Capture(), nullptr);
  }
}

TEST_F(ComboListWindowTest, ABoxWithAnEditFieldOpensOnItsArrow) {
  using Where = gfx::Point (*)(const ComboBox&);
  struct Case {
    const char* what;
    Where first, second;  // where the clicks go (second none: one click)
    bool open;            // cmbCity's list after
    const char* log;      // the events, in order
  };
  const Case cases[] = {
      {"a click on the arrow opens the list", ArrowMiddle, nullptr, true, "cmbCity.GotFocus; cmbCity.DropDown; "},
      {"a click on the text puts the focus there and opens nothing", TextPoint, nullptr, false, "cmbCity.GotFocus; "},
      {"a second click on the arrow closes it", ArrowMiddle, ArrowMiddle, false, "cmbCity.GotFocus; cmbCity.DropDown; "},
      {"a click on the text of the box whose list is open closes it", ArrowMiddle, TextPoint, false,
       "cmbCity.GotFocus; cmbCity.DropDown; "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.cmbCity.SetText("");
    f.cmbRoom.SetFocus();
    f.log.clear();
    ClickAt(c.first(f.cmbCity));
    if (c.second) ClickAt(c.second(f.cmbCity));
    EXPECT_TRUE(f.cmbCity.HasFocus());
    EXPECT_EQ(f.log, c.log);
    ASSERT_EQ(f.cmbCity.DroppedList() != nullptr, c.open);
    // The open list is the box's own: a click on an entry puts it in the edit field.
    if (c.open) ClickAt(EntryMiddle(*f.cmbCity.DroppedList(), 1));
    EXPECT_EQ(f.cmbCity.DroppedList(), nullptr);
    EXPECT_EQ(f.cmbCity.Text(), c.open ? "Bath" : "");
    EXPECT_EQ(InputRouter::Capture(), nullptr);
  }
}

TEST_F(ComboListWindowTest, TheListTakesThePressBehindAModalDialog) {
  // A modal dialog leaves windows of their own unreachable; the box holds the mouse for its
  // list, so the list is picked from all the same.
  f.Hide();
  bool picked = false;
  loop.Post([&] {
    ClickAt(Middle(f.cmbRoom));
    ComboListWindow* list = f.cmbRoom.DroppedList();
    ASSERT_NE(list, nullptr);
    ClickAt(EntryMiddle(*list, 3));
    picked = f.cmbRoom.ListIndex() == 3;
    f.Hide();
  });
  f.Show(vbModal);
  EXPECT_TRUE(picked);
}

}  // namespace
}  // namespace qor::forms::test
