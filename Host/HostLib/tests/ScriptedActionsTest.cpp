#include "Host/HostLib/Script/ScriptedActions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Framework/QorWebData/QorWebData.h"
#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/Clipboard.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/MonthView.h"
#include "Platform/Forms/OptionButton.h"
#include "Platform/Forms/TabStrip.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/DataObject.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/ListBox.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/ListGrid.h"
#include "Platform/Forms/Menu.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Forms/VScrollBar.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/DateTime.h"
#include "testing/HeadlessUi.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"
#include "Web/ControlKit/Picker.h"

namespace qor::host {
namespace {

class frmAsk : public forms::Form {
 public:
  frmAsk() : Form("frmAsk") {
    // Apart, as on a dialog: a step clicks a control in its middle.
    txtDate.Move(120, 120, 2400, 315);
    chkAll.Move(120, 600, 2400, 315);
    cmdOK.Move(120, 1080, 1200, 375);
    cmdOK.Click.Connect([this] { accepted = true; Hide(); });
  }
  forms::TextBox txtDate{*this, "txtDate"};
  forms::CheckBox chkAll{*this, "chkAll"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  bool accepted = false;
};

// The scripts set the clock themselves.
class ScriptedActionsTest : public qor::test::HeadlessUiTest {
 protected:
  ScriptedActionsTest() : HeadlessUiTest(qor::test::HeadlessUi::SystemClock{}) {}
};

TEST_F(ScriptedActionsTest, RunsAFormsActionsWhenItOpensAndAnswersMessageBoxes) {
  const ScriptedActions script = ScriptedActions::Parse(
      "# the dispatcher\n"
      "clock 2025-03-18 10:30\n"
      "\n"
      "when frmAsk\n"
      "  text txtDate 2025-03-18 (a Tuesday)\n"
      "  check chkAll 1\n"
      "\tclick cmdOK\n"
      "msgbox 7\n");
  ASSERT_EQ(script.Forms().size(), 1u);
  EXPECT_EQ(script.Forms()[0].steps.size(), 3u);
  script.Apply();
  EXPECT_TRUE(Clock::IsManual());
  const Date now = Clock::Now();
  EXPECT_EQ(Year(now) * 10000 + Month(now) * 100 + Day(now), 20250318);
  EXPECT_EQ(Hour(now) * 100 + Minute(now), 1030);
  frmAsk form;
  form.Show(forms::vbModal);
  EXPECT_TRUE(form.accepted);
  EXPECT_EQ(form.txtDate.Text(), "2025-03-18 (a Tuesday)");
  EXPECT_EQ(form.chkAll.Value(), 1);
  EXPECT_EQ(forms::MsgBox("Sure?", 4), 7);
}

TEST_F(ScriptedActionsTest, AFormsBlocksServeItsOpeningsInTurn) {
  ScriptedActions::Parse(
      "when frmAsk\n  text txtDate first\n  click cmdOK\n"
      "when frmAsk\n  text txtDate second\n  click cmdOK\n")
      .Apply();
  for (const char* expected : {"first", "second", "second"}) {
    frmAsk form;
    form.Show(forms::vbModal);
    EXPECT_EQ(form.txtDate.Text(), expected);
  }
}

TEST_F(ScriptedActionsTest, AFormOpenedLessOftenThanTheScriptExpectsIsAFailure) {
  // A section whose form never opened is told, not passed over: the run showed less than
  // the script says.
  const ScriptedActions script = ScriptedActions::Parse(
      "when frmAsk\n  click cmdOK\nwhen frmAsk\n  click cmdOK\nwhen frmNever\n  click cmdOK\n");
  script.Apply();
  frmAsk form;
  form.Show(forms::vbModal);
  script.NoteFormsNotOpened();
  EXPECT_EQ(script.Failures(), (std::vector<std::string>{"frmAsk: opened 1 of the script's 2 times",
                                                         "frmNever: opened 0 of the script's 1 times"}));
}

TEST_F(ScriptedActionsTest, AScrollStepDragsTheThumb) {
  struct frmRows : forms::Form {
    frmRows() : Form("frmRows") {
      vsRows.Move(0, 0, 255, 3000);
      vsRows.SetMax(100);
      vsRows.Scroll.Connect([this] { scrolled.push_back(vsRows.Value()); });
      vsRows.Change.Connect([this] {
        changed.push_back(vsRows.Value());
        if (vsRows.Value() == 40) Hide();
      });
    }
    forms::VScrollBar vsRows{*this, "vsRows"};
    std::vector<int> scrolled, changed;
  };
  ScriptedActions::Parse("when frmRows\n  scroll vsRows 40\n").Apply();
  frmRows form;
  form.Show(forms::vbModal);
  // A person's drag: the thumb passes values on its way, and the release changes the value once.
  ASSERT_GE(form.scrolled.size(), 2u);
  EXPECT_EQ(form.scrolled.back(), 40);
  EXPECT_EQ(form.changed, std::vector<int>{40});
  // Past the bar's end the step is refused, and says how far the bar runs.
  ScriptedActions::Parse("when frmRows\n  scroll vsRows 101\n").Apply();
  frmRows other;
  EXPECT_EQ(qor::test::ErrorOf([&] { other.Show(forms::vbModal); }), err::InvalidProcedureCall);
  EXPECT_EQ(qor::test::ErrorOf([] { ScriptedActions::Parse("when frmRows\n  scroll vsRows far\n"); }),
            err::InvalidProcedureCall);
}

TEST_F(ScriptedActionsTest, AScrollStepOnAListGridDragsItsThumbToTheRow) {
  struct frmList : forms::Form {
    explicit frmList(bool rowScrolling) : Form("frmList") {
      SetClientSize(6000, 4500);
      grid.Move(0, 0, 6000, 3150);
      cmdClose.Move(0, 3600, 1200, 375);
      cmdClose.Click.Connect([this] { Hide(); });
      grid.AddColumn("name", "Name", 0, -1, 120, true, false, 0, true, {}, false, 101);
      for (int r = 1; r <= 100; ++r) grid.CellDetails(r, 1, "row " + std::to_string(r));
      grid.SetRowScrolling(rowScrolling);
      grid.VertScroll.Connect([this] { ++scrolls; });
    }
    forms::ListGrid grid{*this, "grid"};
    forms::CommandButton cmdClose{*this, "cmdClose"};
    int scrolls = 0;
  };
  struct Case {
    bool rowScrolling;
    int row;        // the step's
    int first;      // the row at the top after (0: the last page's)
  };
  for (const Case c : {Case{true, 40, 40}, Case{false, 40, 40}, Case{true, 100, 0}, Case{false, 2, 2}}) {
    ScriptedActions::Parse("when frmList\n  scroll grid " + std::to_string(c.row) + "\n  click cmdClose\n").Apply();
    frmList form(c.rowScrolling);
    form.Show(forms::vbModal);
    if (c.first == 0) {
      EXPECT_EQ(form.grid.VertScrollValue(), form.grid.VertScrollMax());
      EXPECT_EQ(form.grid.RowLastDisplayed(), 100);
    } else {
      EXPECT_EQ(form.grid.RowFirstDisplayed(), c.first) << c.row;
    }
    EXPECT_GE(form.scrolls, c.row > 2 ? 2 : 1) << c.row;  // the thumb passes rows on its way
  }
  ScriptedActions::Parse("when frmList\n  scroll grid 101\n").Apply();
  frmList other(true);
  EXPECT_EQ(qor::test::ErrorOf([&] { other.Show(forms::vbModal); }), err::InvalidProcedureCall);
}

TEST_F(ScriptedActionsTest, AMenuStepChoosesTheItemOfAButtonsDropDown) {
  const ScriptedActions script = ScriptedActions::Parse("menu View Routes\nmenu View Missing\n");
  ASSERT_EQ(script.Steps().size(), 2u);
  EXPECT_EQ(script.Steps()[0].name, "View");
  EXPECT_EQ(script.Steps()[0].text, "Routes");
  forms::Form form("frmBar");
  form.Move(0, 0, 6000, 3000);
  forms::Toolbar bar(form, "tbBar");
  bar.Move(0, 0, 6000, 450);
  const auto view = bar.Buttons().Add(0, "View", "View", forms::tbrDropdown);
  view->ButtonMenus().Add(0, "Routes", "Routes");
  std::vector<std::string> chosen;
  bar.ButtonMenuClick.Connect([&](forms::ButtonMenu& m) { chosen.push_back(m.Key()); });
  form.Show();
  // An item the menu lacks is a failed step, after the items before it were chosen.
  EXPECT_EQ(qor::test::ErrorOf([&] { script.PressKeys(form); }), err::InvalidProcedureCall);
  EXPECT_EQ(chosen, (std::vector<std::string>{"Routes"}));
  EXPECT_EQ(qor::test::ErrorOf([] { ScriptedActions::Parse("menu View\n"); }), err::InvalidProcedureCall);
}

TEST_F(ScriptedActionsTest, UnknownLinesAndControlsAreErrors) {
  // A bad line is refused with its number and its text, whether at the top or in a block.
  for (const char* bad : {"click\n", "click cmdOK now\n", "key F5\n", "key 116 x\n", "  key 116\n", "when\n",
                          "when frmAsk now\n", "when frmAsk\n  press cmdOK\n", "when frmAsk\n  check chkAll 2\n",
                          "when frmAsk\n  click cmdOK now\n", "msgbox yes\n", "  text txtDate x\n",
                          "when frmAsk\n  tab Tabs\n", "when frmAsk\n  option opt(1) x\n", "click button\n",
                          "when frmAsk\n  picture a/b\n", "when frmAsk\n  key F5\n", "when frmAsk\n  date dp\n",
                          "drag pixel a 1 2 to pixel b 3\n", "drag pixel a 1 2 to pixel b 3 4 5\n",
                          "drag pixel a x 2 to pixel b 3 4\n", "drag pixel a 1 2 pixel b 3 4\n", "menu bar\n",
                          "picture\n", "picture a/b\n", "picture a b\n", "when frmAsk\n  wait soon\n",
                          "when frmAsk\n  printto a/b.pdf\n", "when frmAsk\n  clipboard c.txt now\n",
                          "when frmAsk\n  start\n", "when frmAsk\n  message a.xml\n", "start now\n",
                          "deliver\n", "message a/b.xml\n", "stopped now\n", "form frmAsk\n", "button Commit\n",
                          "snapshot a.png\n", "retype\n", "clock\n"}) {
    EXPECT_EQ(qor::test::ErrorOf([&] { ScriptedActions::Parse(bad); }), err::InvalidProcedureCall) << bad;
  }
  std::string said;
  EXPECT_EQ(qor::test::ErrorOf([] { ScriptedActions::Parse("# a comment\n\nwait 10\n  press cmdOK\n"); }, &said),
            err::InvalidProcedureCall);
  EXPECT_EQ(said, "Line 4 is not a step: press cmdOK");
  EXPECT_EQ(qor::test::ErrorOf([] { ScriptedActions::Load("/nonexistent/actions.txt"); }), err::FileNotFound);
  ScriptedActions::Parse("when frmAsk\n  click cmdMissing\n").Apply();
  frmAsk form;
  EXPECT_EQ(qor::test::ErrorOf([&] { form.Show(forms::vbModal); }), err::InvalidProcedureCall);
}

// Two boxes on a form: the left one starts a drag when the pointer moves with the button down,
// the right one takes it; both keep where the pointer was, in their own twips.
class frmDrag : public forms::Form {
 public:
  frmDrag() : Form("frmDrag") {
    Move(0, 0, 9000, 6000);
    from.Move(600, 300, 3000, 3000);
    to.Move(4500, 1500, 3000, 3000);
    // Borderless: the boxes' pixels and their twips count from the same corner.
    from.SetBorderStyle(0);
    to.SetBorderStyle(0);
    from.MouseDown.Connect([this](int, int, float x, float y) { pressed = {x, y}; });
    from.MouseMove.Connect([this](int button, int, float, float) {
      if (button == forms::vbLeftButton) from.OLEDrag();
    });
    from.OLEStartDrag.Connect([](forms::DataObject& data, int32_t& allowed) {
      data.SetData(Variant(std::string("WO-1")), forms::vbCFText);
      allowed = forms::vbDropEffectMove;
    });
    to.SetOLEDropMode(forms::vbOLEDropManual);
    to.OLEDragOver.Connect([](forms::DataObject&, int32_t& effect, int, int, float, float, int) {
      effect = forms::vbDropEffectMove;
    });
    to.OLEDragDrop.Connect([this](forms::DataObject&, int32_t&, int, int, float x, float y) { dropped = {x, y}; });
  }
  forms::PictureBox from{*this, "from"};
  forms::PictureBox to{*this, "to"};
  std::pair<float, float> pressed{-1, -1}, dropped{-1, -1};
};

// The drag verb presses at a pixel of the first control and releases at a pixel of the
// second, each counted from that control's own corner.
TEST_F(ScriptedActionsTest, ADragPressesAndReleasesAtTheControlsOwnPixels) {
  frmDrag form;
  form.Show();
  ScriptedActions::Parse("drag pixel from 10 20 to pixel to 30 40\n").PressKeys(form);
  const float twips = static_cast<float>(forms::Screen::TwipsPerPixelX());
  EXPECT_EQ(form.pressed, std::make_pair(10 * twips, 20 * twips));
  EXPECT_EQ(form.dropped, std::make_pair(30 * twips, 40 * twips));
  // A control the window lacks is an error, not a drag somewhere else.
  EXPECT_EQ(qor::test::ErrorOf([&] { ScriptedActions::Parse("drag pixel from 10 20 to pixel nowhere 1 1\n").PressKeys(form); }),
            err::InvalidProcedureCall);
}

// A form with the controls the dialogs' steps drive: tabs, options, a calendar, a pick list.
class frmPick : public forms::Form {
 public:
  frmPick() : Form("frmPick") {
    Move(0, 0, 9000, 7000);
    tabs.Move(120, 120, 8700, 6000);
    tabs.Tabs().Add(0, "", "One");
    tabs.Tabs().Add(0, "", "Two");
    optWhich(1).Move(240, 600, 1500, 300);
    optWhich(2).Move(240, 960, 1500, 300);
    calendar.Move(2000, 600, 3600, 3000);
    picker.InitNew();
    picker.Move(240, 3800, 3000, 2000);
    cmdOK.Move(6000, 6300, 1200, 375);
    cmdOK.Click.Connect([this] { Hide(); });
    lstWho.Move(6000, 600, 2400, 1500);
    for (const char* who : {"Ann", "Bea", "Cy"}) lstWho.AddItem(who);
  }
  forms::TabStrip tabs{*this, "tabs"};
  forms::ControlArray<forms::OptionButton> optWhich{*this, "optWhich", {1, 2}};
  forms::MonthView calendar{*this, "calendar"};
  kit::Picker picker{*this, "picker"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::ListBox lstWho{*this, "lstWho"};
};

TEST_F(ScriptedActionsTest, TabsOptionsDatesAndPickListsAreUsedAsAPersonWould) {
  qor::test::TempFolder out;
  const ScriptedActions script = ScriptedActions::Parse(
      "when frmPick\n"
      "  tab tabs 1\n"
      "  key 39\n"
      "  option optWhich(2)\n"
      "  date calendar 2025-05-02 2025-05-04\n"
      "  pick picker B C\n"
      "  click entry lstWho Bea\n"
      "  picture pick\n"
      "  click cmdOK\n"
      "when frmBroken\n"
      "  click cmdMissing\n");
  script.Apply(out.path().string());
  frmPick form;
  form.calendar.SetMultiSelect(true);
  form.calendar.SetValue(Variant(DateSerial(2025, 3, 18)));
  QorWebData doc;
  auto table = doc.AddTable("Codes", "code,desc");
  for (const char* row : {"A,Alpha", "B,Bravo", "C,Charlie"}) table->AddRowQuick(std::string(row));
  form.picker.LoadList(*table, 1, 2);
  form.Show(forms::vbModal);
  EXPECT_EQ(form.tabs.SelectedItem()->Index(), 2);  // the Right key after the click on tab 1
  EXPECT_TRUE(form.optWhich(2).Value());
  EXPECT_EQ(Day(form.calendar.SelStart()) * 100 + Day(form.calendar.SelEnd()), 204);
  EXPECT_EQ(Month(form.calendar.SelStart()), 5);
  EXPECT_EQ(form.picker.selected(), "1|B|C");
  EXPECT_EQ(form.lstWho.ListIndex(), 1);
  EXPECT_TRUE(std::filesystem::is_regular_file(out / "pick.png"));
  EXPECT_TRUE(script.Failures().empty());
  // A step that fails is told in the script's failures as well as raised.
  forms::Form broken("frmBroken");
  EXPECT_EQ(qor::test::ErrorOf([&] { broken.Show(forms::vbModal); }), err::InvalidProcedureCall);
  ASSERT_EQ(script.Failures().size(), 1u);
  EXPECT_EQ(script.Failures()[0], "frmBroken: frmBroken has no control cmdMissing");
}

// A tab and a day are found where the form draws them, so a press there chooses them as a
// person's does; what the form does not show is refused with the reason.
TEST_F(ScriptedActionsTest, TabsAndDaysAreFoundWhereTheyAreDrawn) {
  frmPick form;
  form.calendar.SetValue(Variant(DateSerial(2025, 3, 18)));
  form.Show();
  auto press = [&](const std::string& line) {
    std::vector<std::string> words{"click"};
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    ScriptTarget target;
    EXPECT_EQ(ScriptTargets::Parse(words, 1, target) + 1, words.size()) << line;
    const auto [x, y] = ScriptTargets::Point(form, target, {});
    forms::InputRouter::MouseDown(form, forms::vbLeftButton, 0, x, y);
    forms::InputRouter::MouseUp(form, forms::vbLeftButton, 0, x, y);
  };
  press("tab frmPick tabs 2");
  EXPECT_EQ(form.tabs.SelectedItem()->Index(), 2);
  press("day frmPick calendar 2025-03-27");
  EXPECT_EQ(Day(form.calendar.SelStart()), 27);
  press("tab frmPick tabs 1");
  EXPECT_EQ(form.tabs.SelectedItem()->Index(), 1);
  const struct {
    const char* line;
    const char* why;
  } refused[] = {
      {"tab frmPick tabs 3", "nothing shows tab frmPick tabs 3 (tabs has 2 tabs)"},
      {"tab frmPick cmdOK 1", "nothing shows tab frmPick cmdOK 1 (cmdOK is no tab strip)"},
      {"day frmPick calendar 2025-07-01", "nothing shows day frmPick calendar 2025-07-01 (calendar does not show 2025-07-01)"},
      {"day frmPick cmdOK 2025-03-19", "nothing shows day frmPick cmdOK 2025-03-19 (cmdOK shows no month calendar)"},
      {"day frmOther calendar 2025-03-19", "nothing shows day frmOther calendar 2025-03-19 (frmPick is in front)"},
  };
  for (const auto& r : refused) {
    std::vector<std::string> words{"click"};
    std::istringstream in(r.line);
    for (std::string w; in >> w;) words.push_back(w);
    ScriptTarget target;
    ASSERT_EQ(ScriptTargets::Parse(words, 1, target), 4u) << r.line;
    try {
      ScriptTargets::Point(form, target, {});
      ADD_FAILURE() << r.line;
    } catch (const Error& e) {
      EXPECT_EQ(e.Description(), r.why);
    }
  }
  for (const char* bad : {"click tab frmPick tabs\n", "click tab frmPick tabs 0\n", "click day frmPick calendar 19.3.2025x\n"})
    EXPECT_EQ(qor::test::ErrorOf([&] { ScriptedActions::Parse(bad); }), err::InvalidProcedureCall) << bad;
}

TEST_F(ScriptedActionsTest, KeysArePressedOnTheWindowAndWaitsRunTheClockInOrder) {
  // A wait runs the manual clock the script pins.
  const ScriptedActions script = ScriptedActions::Parse("clock 2026-03-09 10:30\nkey 116\nwait 5000\nkey 116 2\n");
  script.Apply();
  forms::Form form("frmBare");  // nothing in it takes the focus: the form gets the keys
  std::vector<std::pair<int, int>> pressed;
  const Date start = Clock::Now();
  std::vector<double> seconds;  // when each key came, seconds after the start
  form.KeyDown.Connect([&](int& key, int shift) {
    pressed.emplace_back(key, shift);
    seconds.push_back((Clock::Now().serial - start.serial) * 86400);
  });
  form.Show();
  script.PressKeys(form);
  EXPECT_EQ(pressed, (std::vector<std::pair<int, int>>{{116, 0}, {116, 2}}));
  ASSERT_EQ(seconds.size(), 2u);
  EXPECT_NEAR(seconds[0], 0, 1e-3);
  EXPECT_NEAR(seconds[1], 5, 1e-3);
  EXPECT_EQ(qor::test::ErrorOf([] { ScriptedActions::Parse("wait soon\n"); }), err::InvalidProcedureCall);
}

// A toolbar whose View button's menu holds One, Off (disabled), Hidden (hidden) and Two; the
// keys of the items chosen.
class frmViewBar : public forms::Form {
 public:
  frmViewBar() : Form("frmBar") {
    Move(0, 0, 6000, 3000);
    bar.Move(0, 0, 6000, 450);
    auto view = bar.Buttons().Add(0, "View", "", forms::tbrDropdown);
    view->ButtonMenus().Add(0, "vOne", "One");
    view->ButtonMenus().Add(0, "vOff", "Off")->SetEnabled(false);
    view->ButtonMenus().Add(0, "vHidden", "Hidden")->SetVisible(false);
    view->ButtonMenus().Add(0, "vTwo", "Two");
    bar.ButtonMenuClick.Connect([this](forms::ButtonMenu& m) { chosen.push_back(m.Key()); });
  }
  forms::Toolbar bar{*this, "tbMain"};
  std::vector<std::string> chosen;
};

TEST_F(ScriptedActionsTest, MenusAreChosenFromTheDropDownArrowAndSnapshotsWrittenInTheOutputFolder) {
  frmViewBar form;
  std::vector<std::string>& chosen = form.chosen;
  const std::filesystem::path out = std::filesystem::path(::testing::TempDir()) / "scripted-menus";
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  const ScriptedActions script = ScriptedActions::Parse("menu View vTwo\npicture bar\nmenu View vOne\n");
  script.Apply(out.string());
  form.Show();
  script.PressKeys(form);
  EXPECT_EQ(chosen, (std::vector<std::string>{"vTwo", "vOne"}));
  EXPECT_TRUE(std::filesystem::exists(out / "bar.png"));
  for (const char* text : {"menu Missing vOne\n", "menu View vNone\n"}) {
    chosen.clear();
    const ScriptedActions bad = ScriptedActions::Parse(text);
    bad.Apply(out.string());
    EXPECT_EQ(qor::test::ErrorOf([&] { bad.PressKeys(form); }), err::InvalidProcedureCall) << text;
  }
}

TEST_F(ScriptedActionsTest, AMenuStepClicksTheItemOnTheDrawnMenuHeadlessAndPlayed) {
  frmViewBar form;
  std::vector<std::string>& chosen = form.chosen;
  form.Show();
  // Headless: the item is clicked where the drawn menu shows it, so an item a person cannot
  // choose fails the step.
  ScriptedActions::Parse("menu View vTwo\n").PressKeys(form);
  EXPECT_EQ(chosen, (std::vector<std::string>{"vTwo"}));
  for (const char* text : {"menu View vOff\n", "menu View vHidden\n"})
    EXPECT_EQ(qor::test::ErrorOf([&] { ScriptedActions::Parse(text).PressKeys(form); }), err::InvalidProcedureCall)
        << text;
  EXPECT_EQ(chosen, (std::vector<std::string>{"vTwo"}));
  // Played, the menu waits for the person's input: the step clicks on it as it stands, and so
  // do an arrow target and a choose step.
  chosen.clear();
  const ScriptedActions play = ScriptedActions::Parse("menu View vOne\nclick arrow View\nchoose Two\nmenu View vOff\n");
  play.Play(form, {}, [](int) {}, [](int, forms::Control&) {});
  EXPECT_EQ(chosen, (std::vector<std::string>{"vOne", "vTwo"}));
  ASSERT_EQ(play.Failures().size(), 1u);
  EXPECT_NE(play.Failures()[0].find("line 4"), std::string::npos) << play.Failures()[0];
  EXPECT_EQ(forms::Screen::ModalForm(), nullptr) << "no menu is left open";
  EXPECT_FALSE(forms::Driver::Interactive());
}

TEST_F(ScriptedActionsTest, MenuItemsAreChosenAndTheClipboardWritten) {
  class frmMenu : public forms::Form {
   public:
    frmMenu() : Form("frmMenu") {
      mnuCopy.Click.Connect([] { forms::Clipboard::SetText("copied\tline"); });
      mnuOff.SetEnabled(false);
    }
    forms::Menu mnuEdit{*this, "mnuEdit"};
    forms::Menu mnuCopy{mnuEdit, "mnuCopy"};
    forms::Menu mnuOff{mnuEdit, "mnuOff"};
  };
  qor::test::TempFolder out;
  const ScriptedActions script =
      ScriptedActions::Parse("when frmMenu\n  click mnuCopy\n  clipboard copied.txt\n  click mnuOff\n");
  script.Apply(out.path().string());
  frmMenu form;
  // The disabled item is refused after the enabled one was chosen and its copy written.
  EXPECT_EQ(qor::test::ErrorOf([&] { form.Show(forms::vbModal); }), err::InvalidProcedureCall);
  std::ifstream copied(out.path().string() + "/copied.txt");
  std::string text;
  std::getline(copied, text);
  EXPECT_EQ(text, "copied\tline");
}

TEST_F(ScriptedActionsTest, TheSampleDaysScriptReads) {
  const ScriptedActions script = ScriptedActions::Load(std::string(QOR_SAMPLES) + "/day/actions.txt");
  ASSERT_EQ(script.Forms().size(), 18u);
  EXPECT_EQ(script.Forms()[0].form, "frmSelect");
  EXPECT_EQ(script.Forms()[1].form, "frmFilter");
  EXPECT_EQ(script.Forms()[2].form, "frmConfiguration");
  EXPECT_EQ(script.Forms()[3].form, "frmTimeSlotPriority");
  // The board's menus (three popups) and the two go-to dialogs.
  for (size_t i : {4, 5, 6}) EXPECT_EQ(script.Forms()[i].form, "PopupMenuForm");
  EXPECT_EQ(script.Forms()[7].form, "frmGotoTech");
  EXPECT_EQ(script.Forms()[8].form, "frmGotoWO");
  // The close-out: the filter and the go-to again, the order's menu, the close-out windows
  // (the equipment, the equipment added, the move, the reason and the survey question).
  const char* closeOut[] = {"frmFilter",    "frmGotoWO",  "PopupMenuForm", "frmWOSMain",   "frmWOSDialog",
                            "frmWOSDialog", "frmWOSMove", "frmWOSDialog",  "frmWOSDialog"};
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(script.Forms()[9 + i].form, closeOut[i]);
  EXPECT_EQ(script.Forms()[0].steps.back().target.name, "cmdOK");
  EXPECT_EQ(script.Clock(), "2025-03-18 10:30");
}

}  // namespace
}  // namespace qor::host

namespace qor::host {
namespace {

// A window with a menu that pops up at a right click.
class frmMenus : public forms::Form {
 public:
  frmMenus() : Form("frmMenus") {
    Move(0, 0, 6000, 4000);
    pad.Move(0, 0, 6000, 4000);
    pad.SetBorderStyle(0);  // its pixels and its twips count from the same corner
    mnuPop.SetVisible(false);
    mnuPop.SetCaption("Pop");
    mnuOne.SetCaption("&One");
    mnuTwo.SetCaption("Two");
    mnuOff.SetCaption("Off");
    mnuOff.SetEnabled(false);
    mnuThree.SetCaption("Three");
    for (forms::Menu* m : {&mnuOne, &mnuTwo, &mnuThree})
      m->Click.Connect([this, m] { chosen.push_back(m->PlainCaption()); });
    pad.MouseUp.Connect([this](int button, int, float x, float y) {
      if (button == forms::vbRightButton) forms::PopupMenu(pad, mnuPop, 0, x, y);
    });
  }
  forms::PictureBox pad{*this, "pad"};
  forms::Menu mnuPop{*this, "mnuPop"};
  forms::Menu mnuOne{mnuPop, "mnuOne"};
  forms::Menu mnuTwo{mnuPop, "mnuTwo"};
  forms::Menu mnuOff{mnuPop, "mnuOff"};
  forms::Menu mnuThree{mnuPop, "mnuThree"};
  std::vector<std::string> chosen;
};

// Right clicks open the popup as a drawn menu; the sections of PopupMenuForm answer the
// popups in turn, by caption and by keys (Down skips the disabled item), the last again.
TEST_F(ScriptedActionsTest, PopupsOpenedByRightClicksAreAnsweredSectionBySection) {
  const ScriptedActions script = ScriptedActions::Parse(
      "rclick pixel pad 20 20\n"
      "when PopupMenuForm\n"
      "  choose Two\n"
      "rclick pixel pad 40 40\n"
      "when PopupMenuForm\n"
      "  key 40\n"
      "  key 40\n"
      "  key 40\n"
      "  key 13\n"
      "rclick pixel pad 60 60\n");
  EXPECT_EQ(script.Steps().size(), 3u);
  script.Apply();
  frmMenus window;
  window.Show();
  script.PressKeys(window);
  EXPECT_EQ(window.chosen, (std::vector<std::string>{"Two", "Three", "Three"}));
  EXPECT_TRUE(script.Failures().empty());
  for (const char* bad : {"rclick pixel pad 1\n", "rclick pixel pad 1 2 3\n", "when PopupMenuForm\n  choose\n"})
    EXPECT_EQ(qor::test::ErrorOf([&] { ScriptedActions::Parse(bad); }), err::InvalidProcedureCall) << bad;
}

// A menu whose Use Profile item holds the profiles, popping up at a right click.
class frmProfileMenu : public forms::Form {
 public:
  frmProfileMenu() : Form("frmProfileMenu") {
    Move(0, 0, 6000, 4000);
    pad.Move(0, 0, 6000, 4000);
    pad.SetBorderStyle(0);
    mnuProfile.SetVisible(false);
    mnuSave.SetCaption("Save");
    mnuUse.SetCaption("Use Profile");
    mnuDefault.SetCaption("Default");
    mnuAlpha.SetCaption("Alpha");
    for (forms::Menu* m : {&mnuSave, &mnuUse, &mnuDefault, &mnuAlpha})
      m->Click.Connect([this, m] { chosen.push_back(m->PlainCaption()); });
    pad.MouseUp.Connect([this](int button, int, float x, float y) {
      if (button == forms::vbRightButton) forms::PopupMenu(pad, mnuProfile, 0, x, y);
    });
  }
  forms::PictureBox pad{*this, "pad"};
  forms::Menu mnuProfile{*this, "mnuProfile"};
  forms::Menu mnuSave{mnuProfile, "mnuSave"};
  forms::Menu mnuUse{mnuProfile, "mnuUse"};
  forms::Menu mnuDefault{mnuUse, "mnuDefault"};
  forms::Menu mnuAlpha{mnuUse, "mnuAlpha"};
  std::vector<std::string> chosen;
};

// A sub-menu's item is reached as a person reaches it: choose on its entry opens it, choose
// again picks in it; Right opens it by keys.
TEST_F(ScriptedActionsTest, SubMenusOfADrawnPopupAreOpenedAndChosenFrom) {
  const ScriptedActions script = ScriptedActions::Parse(
      "rclick pixel pad 20 20\n"
      "when PopupMenuForm\n"
      "  choose Use Profile\n"
      "  choose Alpha\n"
      "rclick pixel pad 30 30\n"
      "when PopupMenuForm\n"
      "  key 40\n"
      "  key 40\n"
      "  key 39\n"
      "  key 13\n");
  script.Apply();
  frmProfileMenu window;
  window.Show();
  script.PressKeys(window);
  EXPECT_EQ(window.chosen, (std::vector<std::string>{"Use Profile", "Alpha", "Use Profile", "Default"}));
  EXPECT_TRUE(script.Failures().empty());
}

// A drop-down list's text and a combo's pick are taken from the dropped list as a person
// takes them: the list opens (DropDown) and the entry is clicked (Click), scrolled to first.
TEST_F(ScriptedActionsTest, AComboBoxsEntryIsPickedFromItsDroppedList) {
  struct frmRoom : forms::Form {
    frmRoom() : Form("frmRoom") {
      Move(0, 0, 6000, 5000);
      cmbRoom.Move(120, 120, 3000);
      cmbRoom.SetStyle(forms::vbComboDropdownList);
      cmbCity.Move(120, 3600, 3000);
      for (const char* t : {"Bedroom", "Kitchen", "Office", "Garage", "Hall", "Attic", "Cellar", "Porch", "Study",
                            "Loft"})
        cmbRoom.AddItem(t);
      for (const char* t : {"Avon", "Bath"}) cmbCity.AddItem(t);
      for (forms::ComboBox* c : {&cmbRoom, &cmbCity}) {
        c->DropDown.Connect([this, c] { log.push_back(c->Name() + " DropDown"); });
        c->Click.Connect([this, c] { log.push_back(c->Name() + " Click " + c->Text()); });
      }
    }
    forms::ComboBox cmbRoom{*this, "cmbRoom"};
    forms::ComboBox cmbCity{*this, "cmbCity"};
    std::vector<std::string> log;
  };
  frmRoom window;
  window.Show();
  ScriptedActions::Parse("text cmbRoom loft\npick cmbCity Bath\n").PressKeys(window);
  EXPECT_EQ(window.log, (std::vector<std::string>{"cmbRoom DropDown", "cmbRoom Click Loft", "cmbCity DropDown",
                                                  "cmbCity Click Bath"}));
  EXPECT_EQ(window.cmbRoom.DroppedList(), nullptr);
  EXPECT_EQ(window.cmbCity.DroppedList(), nullptr);
  // A text no entry has is the box's own refusal, as setting it is.
  EXPECT_EQ(qor::test::ErrorOf([&] { ScriptedActions::Parse("text cmbRoom Nowhere\n").PressKeys(window); }), 383);
  EXPECT_EQ(window.cmbRoom.ListIndex(), 9);
  // A box with an edit field has such a text typed over what it holds, its list left shut.
  int changes = 0;
  window.cmbCity.Change.Connect([&] { ++changes; });
  ScriptedActions::Parse("pick cmbCity Nowhere\n").PressKeys(window);
  EXPECT_EQ(window.cmbCity.Text(), "Nowhere");
  EXPECT_EQ(window.cmbCity.ListIndex(), -1);
  EXPECT_EQ(window.cmbCity.DroppedList(), nullptr);
  EXPECT_EQ(changes, 7) << "a change per key, the first replacing what was selected";
}

// A double click lands on the control under the pixel, the pointer moved there first.
TEST_F(ScriptedActionsTest, ADoubleClickLandsAtItsPixel) {
  const ScriptedActions script = ScriptedActions::Parse("dblclick pixel pad 20 30\ndblclick pixel pad 5 6\n");
  ASSERT_EQ(script.Steps().size(), 2u);
  frmMenus window;
  std::vector<std::string> seen;
  window.pad.MouseMove.Connect([&](int, int, float x, float y) {
    seen.push_back("move " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
  });
  window.pad.DblClick.Connect([&] { seen.push_back("double"); });
  window.Show();
  script.PressKeys(window);
  EXPECT_EQ(seen, (std::vector<std::string>{"move 300,450", "double", "move 75,90", "double"}));
  for (const char* bad : {"dblclick pixel pad 1\n", "dblclick pixel pad 1 2 3\n", "dblclick\n"})
    EXPECT_EQ(qor::test::ErrorOf([&] { ScriptedActions::Parse(bad); }), err::InvalidProcedureCall) << bad;
}

// A held press is released where it was pressed (the clock run on between, as the board's
// road test shows with the strip's repeats); a slide moves the pointer in three steps of the
// window, whatever the control does meanwhile (a splitter moves under it).
TEST_F(ScriptedActionsTest, HoldsAndSlidesPressMoveAndRelease) {
  frmMenus window;
  window.Show();
  std::vector<std::string> seen;
  auto log = [&](const char* what) {
    return [&seen, what](int button, int, float x, float y) {
      seen.push_back(std::string(what) + " " + std::to_string(button) + " " + std::to_string(int(x / 15)) + "," +
                     std::to_string(int(y / 15)));
    };
  };
  window.pad.MouseDown.Connect(log("down"));
  window.pad.MouseMove.Connect(log("move"));
  window.pad.MouseUp.Connect(log("up"));
  const ScriptedActions script = ScriptedActions::Parse("clock 2025-03-18 10:30\nhold pixel pad 10 12 5\nslide pixel pad 10 12 30 -9\n");
  script.Apply();
  script.PressKeys(window);
  EXPECT_EQ(seen, (std::vector<std::string>{"down 1 10,12", "up 1 10,12", "down 1 10,12", "move 1 20,9", "move 1 30,6",
                                            "move 1 40,3", "up 1 40,3"}));
  for (const char* bad : {"hold pixel pad 1 2\n", "hold pixel pad 1 2 -5\n", "slide pixel pad 1 2 3\n", "slide pixel pad 1 2 3 4 5\n"})
    EXPECT_EQ(qor::test::ErrorOf([&] { ScriptedActions::Parse(bad); }), err::InvalidProcedureCall) << bad;
}

// A list with its column header, whose scale counts from under the header: a pixel given on
// it, by a played step or a pixel step, lands on the row drawn there, its lower part too.
class frmList : public forms::Form {
 public:
  frmList() : Form("frmList") {
    Move(0, 0, 6000, 4000);
    grList.Move(0, 0, 6000, 4000);
    grList.SetHeaderHeight(18);
    grList.SetDefaultRowHeight(20);
    grList.SetRowMode(true);
    grList.AddColumn("", "Order", 0, -1, 200);
    for (int r = 1; r <= 4; ++r) grList.CellDetails(r, 1, "WO-" + std::to_string(r));
    grList.DblClick.Connect([this](int row, int) { doubled = row; });
  }
  forms::ListGrid grList{*this, "grList"};
  int doubled = 0;
};

TEST_F(ScriptedActionsTest, APixelOnAListWithAHeaderLandsOnTheRowDrawnThere) {
  frmList window;
  window.Show();
  for (int row = 1; row <= 3; ++row) {
    const gfx::Rect drawn = window.grList.CellRect(row, 1);
    for (const int y : {drawn.Top + 1, drawn.Bottom - 2}) {
      SCOPED_TRACE(std::to_string(row) + " at " + std::to_string(y));
      const std::string at = "grList 40 " + std::to_string(y);
      ScriptedActions::Parse("click pixel " + at + "\n").Play(window, {}, [](int) {}, [](int, forms::Control&) {});
      EXPECT_EQ(window.grList.SelectedRow(), row);
      window.doubled = 0;
      ScriptedActions::Parse("dblclick pixel " + at + "\n").PressKeys(window);
      EXPECT_EQ(window.doubled, row);
    }
  }
}

// The entry control's steps and the scorecard's host script in the one language: the host's
// own steps (open, deliver, message, stopped, language, units, start, a later clock) are steps
// of their own; a block takes a person's steps and the delivery, never the host's messages.
TEST_F(ScriptedActionsTest, TheEntrysAndTheScorecardsScriptsReadInTheOneLanguage) {
  const ScriptedActions entry = ScriptedActions::Parse(
      "# c\nclick txtZip\ntype 40 712\nclick cmdSubmit\nopen 7005\npicture p\nclick button SearchWO\n"
      "retype 1\nwhen frmWOList\n  click row ListJobType/PickList 2\n  picture search\n  deliver answers\n"
      "when frmWOList\n\tclick cmdCancel\n");
  ASSERT_EQ(entry.Steps().size(), 7u);
  EXPECT_EQ(entry.Steps()[1].text, "40 712");
  EXPECT_EQ(entry.Steps()[3].verb + " " + entry.Steps()[3].name, "open 7005");
  EXPECT_EQ(entry.Steps()[6].text, "1");
  ASSERT_EQ(entry.Forms().size(), 2u);
  ASSERT_EQ(entry.Forms()[0].steps.size(), 3u);
  EXPECT_EQ(entry.Forms()[0].steps[0].target.name, "ListJobType/PickList");
  EXPECT_EQ(entry.Forms()[0].steps[0].target.x, 2);
  EXPECT_EQ(entry.Forms()[1].steps.size(), 1u);
  const ScriptedActions scorecard = ScriptedActions::Parse(
      "language EN\nunits N S W\nclock 2025-03-18 08:20\nstart\nmessage PLYData-0820.xml\n"
      "menu Profiles Use Profile|Default\nstopped\n");
  ASSERT_EQ(scorecard.Steps().size(), 7u);
  EXPECT_TRUE(scorecard.Clock().empty());  // not the first line: pinned when the script comes to it
  EXPECT_EQ(scorecard.Steps()[1].text, "N S W");
  EXPECT_EQ(scorecard.Steps()[2].verb + " " + scorecard.Steps()[2].text, "clock 2025-03-18 08:20");
  EXPECT_TRUE(scorecard.Starts());
  EXPECT_EQ(scorecard.Steps()[5].name + " / " + scorecard.Steps()[5].text, "Profiles / Use Profile|Default");
  for (const char* bad : {"jump txtZip", "click cmdSubmit now", "open", "picture", "  click cmdSubmit",
                          "when frmWOList\n  open 7005", "when frmWOList\n  message a.xml", "click row lvWO",
                          "when frmWOList now", "click button", "deliver", "deliver them", "language",
                          "message", "when frmX\n  language EN", "when frmX\n  clock 2025-03-18 08:20"}) {
    EXPECT_EQ(qor::test::ErrorOf([&] { ScriptedActions::Parse(bad); }), err::InvalidProcedureCall) << bad;
  }
  // The host's steps need a host that takes them.
  forms::Form form("frmBare");
  form.Show();
  EXPECT_EQ(qor::test::ErrorOf([&] { ScriptedActions::Parse("message a.xml\n").PressKeys(form); }),
            err::InvalidProcedureCall);
  EXPECT_EQ(qor::test::ErrorOf([&] { ScriptedActions::Parse("start\n").PressKeys(form); }), err::InvalidProcedureCall);
  std::vector<std::string> took;
  ScriptedActions::Hooks hooks;
  hooks.start = [&] { took.push_back("start"); };
  hooks.host = [&](const ScriptedActions::Step& s) { took.push_back(s.verb + " " + s.name + s.text); };
  hooks.settle = [&] { took.push_back("settle"); };
  ScriptedActions::Parse("language SP\nstart\nmessage a.xml\nstopped\n").PressKeys(form, hooks);
  EXPECT_EQ(took, (std::vector<std::string>{"language SP", "settle", "start", "settle", "message a.xml", "settle",
                                             "stopped ", "settle"}));
}

// The steps played after the start: each names what a person sees; a line that names nothing
// known is refused with its number.
TEST_F(ScriptedActionsTest, PlayedStepsNameTheirTargetsAndOddLinesAreRefused) {
  const ScriptedActions script = ScriptedActions::Parse(
      "click tech jmoreno\n"
      "drag order WO-0383 to route jmoreno 11:30\n"
      "rclick map-tech jmoreno\n"
      "choose Optimize Route\n"
      "dblclick control frmGotoWO txtWOID\n"
      "type WO-0383\n"
      "wheel pixel picMap 40 20 -3\n"
      "click button Commit\n"
      "dblclick pixel picSched 40 52\n"
      "click cmdOK\n"
      "click row lvWO 2\n"
      "dblclick item lvShift T1~2025-04-07\n"
      "click node tv NODE-101\n"
      "click entry lstCodes D7\n"
      "dblclick cell vsFlex(0) DISC 5\n"
      "click box vsFlex(0) AUDT\n"
      "click ListJobType/PickList\n");
  const auto& k = script.Steps();
  ASSERT_EQ(k.size(), 17u);
  EXPECT_EQ(k[0].verb + " " + k[0].target.kind + " " + k[0].target.key, "click tech jmoreno");
  EXPECT_EQ(k[1].target.text + " / " + k[1].target2.text + " " + std::to_string(k[1].target2.minute),
            "order WO-0383 / route jmoreno 11:30 690");
  EXPECT_EQ(k[3].text, "Optimize Route");
  EXPECT_EQ(k[4].target.key + "." + k[4].target.name, "frmGotoWO.txtWOID");
  EXPECT_EQ(k[6].target.name + " " + std::to_string(k[6].target.x) + " " + std::to_string(k[6].number), "picMap 40 -3");
  EXPECT_EQ(k[6].line, 7);
  EXPECT_EQ(k[8].target.kind + " " + k[8].target.name + " " + std::to_string(k[8].target.y), "pixel picSched 52");
  // A word that names no kind is a control of the window in front; the parts of lists, trees
  // and grids name their control and the part.
  const char* parts[] = {"name cmdOK  0", "row lvWO  2", "item lvShift T1~2025-04-07 0", "node tv NODE-101 0",
                         "entry lstCodes D7 0", "cell vsFlex(0) DISC 5", "box vsFlex(0) AUDT 0",
                         "name ListJobType/PickList  0"};
  for (size_t i = 0; i < 8; ++i)
    EXPECT_EQ(k[9 + i].target.kind + " " + k[9 + i].target.name + " " + k[9 + i].target.key + " " +
                  std::to_string(k[9 + i].target.x),
              parts[i]);
  for (const char* bad : {"click tech jmoreno cmdOK\n", "click tech\n", "click tech jmoreno now\n", "drag order WO-1 route x 9:00\n",
                          "drag order WO-1 to route x 25:00\n", "wheel tech x\n", "wheel tech x up\n", "type\n",
                          "choose\n", "click pixel 40\n", "rclick control frmX\n", "click row lvWO two\n",
                          "click row lvWO\n", "click cell vsFlex(0) DISC\n", "click cell vsFlex(0) DISC -1\n",
                          "click item lvShift\n", "click cmdOK cmdCancel\n", "wheel cmdOK\n", "hold cmdOK\n"}) {
    EXPECT_EQ(qor::test::ErrorOf([&] { ScriptedActions::Parse(bad); }), err::InvalidProcedureCall) << bad;
  }
}

}  // namespace
}  // namespace qor::host
