#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Forms/ImageList.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/ListImage.h"
#include "Platform/Forms/Menu.h"
#include "Platform/Forms/PopupMenuDriver.h"
#include "Platform/Forms/PopupMenuForm.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Forms/tests/CommonControlsFixture.h"
#include "Platform/Forms/tests/KeyStrokes.h"

namespace qor::forms::test {
namespace {

class frmTools : public Form {
 public:
  frmTools() : Form("frmTools") {
    SetClientSize(9000, 3000);
    tbMain.Move(0, 0, 9000, 450);
    auto& b = tbMain.Buttons();
    b.Add(0, "Reload", "", tbrDefault);
    b.Add(0, "", "", tbrSeparator);
    b.Add(0, "Gantt", "", tbrButtonGroup);
    b.Add(0, "Map", "", tbrButtonGroup);
    b.Add(0, "Both", "", tbrButtonGroup);
    b.Add(0, "Lock", "", tbrCheck);
    b.Add(0, "Day", "", tbrButtonGroup);  // a group of its own: Lock stands between
    auto pto = b.Add(0, "PTO", "", tbrDropdown);
    pto->ButtonMenus().Add(0, "PTOPolicy", "Policy");
    pto->ButtonMenus().Add(0, "PTORequest", "Request");
    pto->ButtonMenus().Add(0, "PTOHidden", "Hidden")->SetVisible(false);
  }
  Toolbar tbMain{*this, "tbMain"};
};

class ToolbarTest : public ControlsTest {};

std::string Values(const Toolbar& t) {
  std::string out;
  for (const auto& b : t.Buttons()) out += b->Value() == tbrPressed ? '1' : '0';
  return out;
}

TEST_F(ToolbarTest, CheckAndGroupButtonsKeepOnePressedPerGroup) {
  struct Step {
    const char* key;
    bool person;  // a person's click, else code setting Value pressed
    const char* values;
    int clicks;  // ButtonClick events so far
  };
  // Buttons: Reload, sep, Gantt, Map, Both, Lock, Day, PTO.
  const Step steps[] = {
      {"Gantt", true, "00100000", 1},
      {"Map", true, "00010000", 2},
      {"Map", true, "00010000", 3},   // a pressed group button stays pressed
      {"Both", false, "00001000", 3},  // code releases the rest of the group, no event
      {"Lock", true, "00001100", 4},   // a check button toggles
      {"Day", true, "00001110", 5},    // another group: Both stays pressed
      {"Lock", true, "00001010", 6},
      {"Reload", true, "00001010", 7},
  };
  frmTools f;
  f.Show();
  int clicks = 0;
  std::vector<std::string> keys;
  f.tbMain.ButtonClick.Connect([&](Button& b) {
    ++clicks;
    keys.push_back(b.Key());
  });
  for (const auto& s : steps) {
    auto button = f.tbMain.Buttons()(s.key);
    if (s.person) ASSERT_TRUE(ClickPart(f.tbMain, f.tbMain.ButtonRect(*button))) << s.key;
    else button->SetValue(tbrPressed);
    EXPECT_EQ(Values(f.tbMain), s.values) << s.key;
    EXPECT_EQ(clicks, s.clicks) << s.key;
  }
  EXPECT_EQ(keys.back(), "Reload");
  // Pressed on one button and released on another: no click.
  const gfx::Rect gantt = f.tbMain.ButtonRect(*f.tbMain.Buttons()("Gantt"));
  const gfx::Rect map = f.tbMain.ButtonRect(*f.tbMain.Buttons()("Map"));
  UserInput::MouseDown(f.tbMain, vbLeftButton, 0, static_cast<float>((gantt.Left + 5) * 15), 150);
  UserInput::MouseUp(f.tbMain, vbLeftButton, 0, static_cast<float>((map.Left + 5) * 15), 150);
  EXPECT_EQ(clicks, 7);
  EXPECT_EQ(Values(f.tbMain), "00001010");
  // A disabled or hidden button gets no click; a click on the bar past the buttons is Click.
  auto reload = f.tbMain.Buttons()("Reload");
  reload->SetEnabled(false);
  ClickPart(f.tbMain, f.tbMain.ButtonRect(*reload));
  EXPECT_EQ(clicks, 7);
  int barClicks = 0;
  f.tbMain.Click.Connect([&] { ++barClicks; });
  ASSERT_TRUE(UserInput::ClickAt(f.tbMain, 8800, 200));
  EXPECT_EQ(barClicks, 1);
  reload->SetVisible(false);
  EXPECT_TRUE(f.tbMain.ButtonRect(*reload).IsEmpty());
  EXPECT_EQ(f.tbMain.ButtonRect(*f.tbMain.Buttons()(2)).Left, 0) << "the buttons after it move left";
}

// The toolbar's events as a log, with the items each popup showed.
struct ToolLog {
  explicit ToolLog(Toolbar& bar) {
    bar.ButtonClick.Connect([this](Button& b) { log.push_back("ButtonClick " + b.Key()); });
    bar.ButtonDropDown.Connect([this](Button& b) { log.push_back("ButtonDropDown " + b.Key()); });
    bar.ButtonMenuClick.Connect([this](ButtonMenu& m) {
      log.push_back("ButtonMenuClick " + m.Key() + " of " + m.Parent()->Key());
    });
  }
  Log log;
};

TEST_F(ToolbarTest, ADropDownArrowRaisesButtonDropDownThenTheChosenMenuItem) {
  // Headless, the popup driver answers the button's menu by the items' texts.
  frmTools f;
  f.Show();
  ToolLog events(f.tbMain);
  auto pto = f.tbMain.Buttons()("PTO");
  struct Case {
    const char* answer;  // the person's choice in the open menu; nullptr: closed unchosen
    Log expected;
  };
  const Case cases[] = {
      {"Request", {"ButtonDropDown PTO", "ButtonMenuClick PTORequest of PTO"}},
      {"Policy", {"ButtonDropDown PTO", "ButtonMenuClick PTOPolicy of PTO"}},
      {nullptr, {"ButtonDropDown PTO"}},
  };
  for (const auto& c : cases) {
    events.log.clear();
    std::vector<std::string> shown;
    PopupMenuDriver::Queue([&](Menu& popup) {
      for (Menu* item : popup.Items()) shown.push_back(item->Caption());
      return c.answer ? PopupMenuDriver::FindByPath(popup, c.answer) : nullptr;
    });
    ASSERT_TRUE(ClickPart(f.tbMain, f.tbMain.DropDownRect(*pto)));
    EXPECT_EQ(events.log, c.expected) << (c.answer ? c.answer : "closed");
    EXPECT_EQ(shown, (std::vector<std::string>{"Policy", "Request"})) << "the hidden item is not on the menu";
  }
  ASSERT_EQ(PopupMenuDriver::Records().size(), 3u);
  EXPECT_EQ(PopupMenuDriver::Records().back().menu, "PTO");
  EXPECT_EQ(PopupMenuDriver::Records()[0].chosen, "PTORequest");
  // A disabled item is on the menu but cannot be chosen.
  pto->ButtonMenus()("PTORequest")->SetEnabled(false);
  events.log.clear();
  PopupMenuDriver::QueueChoice("Request");
  EXPECT_EQ(ErrorOf([&] { ClickPart(f.tbMain, f.tbMain.DropDownRect(*pto)); }), 5);
  EXPECT_EQ(events.log, (Log{"ButtonDropDown PTO"}));
  // A menu that shows nothing opens no popup: ButtonDropDown alone (its handler may show one).
  for (const char* key : {"PTOPolicy", "PTORequest"}) pto->ButtonMenus()(key)->SetVisible(false);
  events.log.clear();
  ClickPart(f.tbMain, f.tbMain.DropDownRect(*pto));
  EXPECT_EQ(events.log, (Log{"ButtonDropDown PTO"}));
  // The face of a drop-down button is a plain button.
  events.log.clear();
  gfx::Rect face = f.tbMain.ButtonRect(*pto);
  face.Right = f.tbMain.DropDownRect(*pto).Left;
  ClickPart(f.tbMain, face);
  EXPECT_EQ(events.log, (Log{"ButtonClick PTO"}));
  EXPECT_EQ(PopupMenuDriver::PendingCount(), 0u);
}

// The drawn menu in the interactive mode: what a person does once the arrow opened it.
class ToolbarMenuTest : public ToolbarTest {
 protected:
  void SetUp() override {
    ToolbarTest::SetUp();
    Driver::SetInteractive(true);
    f.Show();
  }
  // The person presses the PTO button's arrow, and acts on the menu once it is open; answers
  // whether a menu opened.
  bool OpenAndAct(const std::function<void(PopupMenuForm&)>& act) {
    bool opened = false;
    loop.Post([&] {
      auto* popup = dynamic_cast<PopupMenuForm*>(Screen::ModalForm());
      if (!popup) return;
      opened = true;
      act(*popup);
    });
    EXPECT_TRUE(ClickPart(f.tbMain, f.tbMain.DropDownRect(*f.tbMain.Buttons()("PTO"))));
    loop.DoEvents();
    return opened;
  }
  // A pixel of the popup's item in the form's pixels.
  std::pair<int, int> ItemPixel(const PopupMenuForm& popup, int item) const {
    const gfx::Rect r = popup.ItemRect(item);
    return {static_cast<int>(popup.Left() - f.Left()) / kTwipsPerPixel + (r.Left + r.Right) / 2,
            static_cast<int>(popup.Top() - f.Top()) / kTwipsPerPixel + (r.Top + r.Bottom) / 2};
  }
  frmTools f;
  ToolLog events{f.tbMain};
};

TEST_F(ToolbarMenuTest, TheArrowOpensThePopupUnderTheButtonForTheMouseAndTheKeys) {
  auto pto = f.tbMain.Buttons()("PTO");
  pto->ButtonMenus().Add(0, "PTOOff", "Off")->SetEnabled(false);
  using Act = std::function<void(PopupMenuForm&)>;
  struct Case {
    const char* what;
    Act act;
    const char* chosen;  // the item's key; nullptr: none
  };
  auto click = [this](PopupMenuForm& p, int item) {
    const auto [x, y] = ItemPixel(p, item);
    InputRouter::MouseMove(f, 0, 0, x, y);
    InputRouter::MouseDown(f, vbLeftButton, 0, x, y);
    InputRouter::MouseUp(f, vbLeftButton, 0, x, y);
  };
  const Case cases[] = {
      {"a click on the second item", [&](PopupMenuForm& p) { click(p, 1); }, "PTORequest"},
      {"Down, Enter", [](PopupMenuForm& p) { Keys(p, "{Down}{Enter}"); }, "PTOPolicy"},
      // Down skips the disabled item and wraps; Up goes back.
      {"Down three times, Up, Enter", [](PopupMenuForm& p) {
         Keys(p, "{Down}{Down}{Down}");
         EXPECT_EQ(p.Highlighted(), 0);
         Keys(p, "{Up}{Enter}");
       }, "PTORequest"},
      {"Escape", [](PopupMenuForm& p) { Keys(p, "{Down}{Esc}"); }, nullptr},
      {"a click on the disabled item, then a press outside",
       [&](PopupMenuForm& p) {
         click(p, 2);
         EXPECT_TRUE(p.Visible()) << "the disabled item chooses nothing";
         InputRouter::MouseDown(f, vbLeftButton, 0, 580, 180);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events.log.clear();
    std::vector<std::string> shown;
    ASSERT_TRUE(OpenAndAct([&](PopupMenuForm& p) {
      for (Menu* item : p.Items()) shown.push_back(item->Caption());
      c.act(p);
    }));
    EXPECT_EQ(shown, (std::vector<std::string>{"Policy", "Request", "Off"}));
    Log expected{"ButtonDropDown PTO"};
    if (c.chosen) expected.push_back(std::string("ButtonMenuClick ") + c.chosen + " of PTO");
    EXPECT_EQ(events.log, expected);
    EXPECT_EQ(Screen::ModalForm(), nullptr) << "the menu closed";
  }
}

TEST_F(ToolbarMenuTest, ItStandsUnderTheButtonAndTheFaceStillRunsTheFaceCommand) {
  auto pto = f.tbMain.Buttons()("PTO");
  const gfx::Rect button = f.tbMain.ButtonRect(*pto), arrow = f.tbMain.DropDownRect(*pto);
  ASSERT_TRUE(OpenAndAct([&](PopupMenuForm& p) {
    // In the form's pixels: its top at the button's bottom, its left at the button's left,
    // the arrow above it.
    const int left = static_cast<int>(p.Left() - f.Left()) / kTwipsPerPixel - InputRouter::OriginX(f.tbMain);
    const int top = static_cast<int>(p.Top() - f.Top()) / kTwipsPerPixel - InputRouter::OriginY(f.tbMain);
    EXPECT_EQ(top, button.Bottom);
    EXPECT_EQ(left, button.Left);
    EXPECT_GE(left + p.PixelWidth(), arrow.Right);
    if (const char* keep = std::getenv("QOR_KEEP_SNAPSHOTS")) Snapshot(p, std::string(keep) + "/ToolbarMenu.png");
    Keys(p, "{Esc}");
  }));
  events.log.clear();
  gfx::Rect face = button;
  face.Right = arrow.Left;
  ASSERT_TRUE(ClickPart(f.tbMain, face));
  EXPECT_EQ(events.log, (Log{"ButtonClick PTO"}));
  EXPECT_EQ(PopupMenuDriver::Records().size(), 1u) << "the face opened no menu";
}

TEST_F(ToolbarTest, ButtonsByIndexAndKeySizesAndErrors) {
  frmTools f;
  auto& b = f.tbMain.Buttons();
  EXPECT_EQ(b(3)->Key(), "Gantt");
  EXPECT_EQ(b("Gantt")->Index(), 3);
  EXPECT_EQ(ErrorOf([&] { b("gantt"); }), 35601);
  EXPECT_EQ(ErrorOf([&] { b(9); }), 35600);
  EXPECT_EQ(ErrorOf([&] { b.Add(0, "Map"); }), 35602);
  EXPECT_EQ(ErrorOf([&] { b.Add(0, "x", "", 6); }), 380);
  EXPECT_EQ(ErrorOf([&] { b(1)->SetValue(2); }), 380);
  EXPECT_EQ(ErrorOf([&] { b("PTO")->ButtonMenus()("Nope"); }), 35601);
  // 23 by 22 pixels without images; separators 8; a drop-down 13 wider.
  EXPECT_EQ(f.tbMain.ButtonWidth(), 23 * 15);
  EXPECT_EQ(f.tbMain.ButtonHeight(), 22 * 15);
  EXPECT_EQ(b(2)->Width(), 8 * 15);
  EXPECT_EQ(b("PTO")->Width(), 36 * 15);
  EXPECT_EQ(b(3)->Left(), (23 + 8) * 15);
  b.Remove("Map");
  EXPECT_EQ(b(4)->Key(), "Both");
  f.tbMain.SetButtonWidth(450);
  EXPECT_EQ(b(1)->Width(), 450);
}

TEST_F(ToolbarTest, TheCaptionWidthIsTheLongestShownCaptionInsideItsInsets) {
  // What a narrowed toolbar may go down to: the shown buttons' longest caption and the two
  // pixels the face keeps either side of it; a hidden button and a separator count nothing.
  Form f("frmCaptionWidth");
  Toolbar bar(f, "tbWidth");
  EXPECT_EQ(bar.CaptionWidthPixels(), 0);
  bar.Buttons().Add(0, "Map", "Map");
  bar.Buttons().Add(0, "About", "About");
  bar.Buttons().Add(0, "Gap", "A caption no separator shows", tbrSeparator);
  bar.Buttons().Add(0, "Hidden", "A much longer hidden caption")->SetVisible(false);
  EXPECT_EQ(bar.CaptionWidthPixels(), std::max(bar.Font().TextWidth("Map"), bar.Font().TextWidth("About")) + 4);
}

TEST_F(ToolbarTest, CaptionsWithoutImagesKeepNoRoomForAnImage) {
  // A toolbar of captions is as high as its designs give it (360 twips with its margin);
  // with images the caption goes below them.
  Form f("frmCaptions");
  Toolbar bar(f, "tbCaptions");
  bar.Buttons().Add(0, "Save", "Save");
  const int line = bar.Font().Metrics().Height;
  EXPECT_EQ(bar.ButtonHeight(), std::max(22, line + 8) * 15);
  EXPECT_LE(bar.ButtonHeight() + 2 * 15, 360);
  ImageList images(f, "ilIcons");
  images.SetImageHeight(16);
  bar.SetImageList(&images);
  EXPECT_EQ(bar.ButtonHeight(), (16 + 6 + line + 1) * 15);
}

TEST_F(ToolbarTest, ADisabledButtonsImageIsEmbossedWithoutItsWhitePixels) {
  // An 8 by 8 image: a black frame around white paper. Greyed, the frame is drawn in the
  // shadow colour with the highlight a pixel down and right; the paper drops out.
  gfx::Surface art(8, 8, gfx::RGB(255, 255, 255));
  for (int i = 0; i < 8; ++i)
    for (const auto& [x, y] : {std::pair{i, 0}, std::pair{i, 7}, std::pair{0, i}, std::pair{7, i}}) art.SetPixel(x, y, 0);
  Form f("frmImages");
  ImageList images(f, "ilIcons");
  const auto image = images.ListImages().Add(0, "", gfx::Picture::FromSurface(art));
  const gfx::Color face = gfx::RGB(10, 20, 30);
  gfx::Surface shown(12, 12, face);
  gfx::DeviceContext dc(shown);
  image->DrawDisabled(dc, 1, 1);
  const gfx::Color shadow = gfx::TranslateColor(gfx::vbButtonShadow), light = gfx::TranslateColor(gfx::vb3DHighlight);
  struct Case {
    int x, y;
    gfx::Color want;
    const char* what;
  };
  for (const Case& c : {Case{1, 1, shadow, "the frame's corner"}, Case{8, 4, shadow, "the frame's right side"},
                        Case{4, 4, face, "the paper"}, Case{6, 6, face, "the paper by the frame"},
                        Case{9, 9, light, "the highlight past the frame's far corner"},
                        Case{9, 4, light, "the highlight past the right side"}, Case{0, 0, face, "outside"}})
    EXPECT_EQ(shown.Pixel(c.x, c.y), c.want) << c.what;
}

}  // namespace
}  // namespace qor::forms::test
