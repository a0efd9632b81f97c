/*
 * Sends mouse presses and scripted keys to forms built here and checks which control has the focus
 * afterwards and which events were raised on the way. Two forms serve the tests: frmOrder, with
 * nested, disabled and hidden stops and a user control, and frmVisit, whose captions carry access
 * keys. Input goes through InputRouter, directly for the mouse and by way of Keys for the
 * keyboard, and FocusName reads back the result. Both forms rely on the order their members are
 * declared in, because controls are created in that order and the expected tab stops follow it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Image.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/Menu.h"
#include "Platform/Forms/OptionButton.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/PopupMenuDriver.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Forms/tests/ControlsFixture.h"
#include "Platform/Forms/tests/KeyStrokes.h"

namespace qor::forms::test {
namespace {

// A user control made of two text boxes, as a code and its description.
class CodePicker : public UserControl {
 public:
  CodePicker(Control& container, std::string name) : UserControl(container, std::move(name), "CodePicker") {
    txtCode.Move(0, 0, 900, 315);
    txtText.Move(1000, 0, 1800, 315);
    // Both boxes start empty, so a test can compare the whole text with what it typed.
    txtCode.SetText("");
    txtText.SetText("");
  }
  // Declared first, so it is the picker's first stop: the focus given to the picker lands here.
  TextBox txtCode{*this, "txtCode"};
  TextBox txtText{*this, "txtText"};
};

// Pixel positions: the form has no border, so its pixels are its inner area's.
class frmOrder : public Form {
 public:
  frmOrder() : Form("frmOrder") {
    SetBorderStyle(vbBSNone);
    SetClientSize(9000, 6000);
    // Positions are in twips, 15 to the pixel: 1500 by 315 becomes 100 by 21. A child counts from
    // its container, so txtSite1 begins at (600 + 300) / 15 = pixel 60 down the form.
    txtA.Move(0, 0, 1500, 315);                 // pixels 0..100 x 0..21
    fraSite.Move(0, 600, 4500, 1500);           // pixels 0..300 x 40..140
    txtSite1.Move(150, 300, 1500, 315);         // in the frame: pixels 10..110 x 60..81
    txtSite2.Move(1800, 300, 1500, 315);
    lblNote.Move(150, 900, 1500, 315);          // in the frame: pixels 10..110 x 100..121
    picker.Move(0, 2400, 3000, 600);            // pixels 0..200 x 160..200
    txtB.Move(0, 3300, 1500, 315);              // pixels 0..100 x 220..241
    txtOff.Move(1800, 3300, 1500, 315);         // pixels 120..220 x 220..241
    // A disabled box takes the focus neither from a press nor from Tab, and so stays out of every
    // expected walk.
    txtOff.SetEnabled(false);
    txtNoStop.Move(3600, 3300, 1500, 315);
    // Enabled and visible, yet left out of the tab walk by its TabStop alone.
    txtNoStop.SetTabStop(false);
    fraHidden.Move(5000, 0, 3000, 1500);
    // Hiding the frame takes txtHidden out of the walk too, though the box itself is not changed.
    fraHidden.SetVisible(false);
    cboKind.Move(0, 4000, 2000, 315);           // pixels 0..133 x 266..287
    cmdOK.Move(5000, 4000, 1200, 375);
    // Enter reaches this button from controls that do not use the key themselves, as Escape
    // reaches cmdCancel.
    cmdOK.SetDefault(true);
    cmdCancel.Move(6500, 4000, 1200, 375);
    cmdCancel.SetCancel(true);
  }
  // The order of these declarations is the default tab order. Moving one changes the lists that
  // the Tab test expects.
  TextBox txtA{*this, "txtA"};
  Frame fraSite{*this, "fraSite"};
  TextBox txtSite1{fraSite, "txtSite1"};
  TextBox txtSite2{fraSite, "txtSite2"};
  Label lblNote{fraSite, "lblNote"};
  CodePicker picker{*this, "picker"};
  TextBox txtB{*this, "txtB"};
  TextBox txtOff{*this, "txtOff"};
  TextBox txtNoStop{*this, "txtNoStop"};
  Frame fraHidden{*this, "fraHidden"};
  TextBox txtHidden{fraHidden, "txtHidden"};
  ComboBox cboKind{*this, "cboKind"};
  CommandButton cmdOK{*this, "cmdOK"};
  CommandButton cmdCancel{*this, "cmdCancel"};
};

class KeyboardFocusTest : public ControlsTest {};

// Gives a readable name even when no control has the focus, so a failed comparison prints text and
// no null pointer is followed.
std::string FocusName(Form& f) {
  Control* c = f.FocusedControl();
  return c ? c->Name() : "(none)";
}

// Each point is given in form pixels and chosen to hit one control of frmOrder. A target that
// cannot take the focus must leave it where it was.
TEST_F(KeyboardFocusTest, APressFocusesTheControlUnderItWhenItCanTakeTheFocus) {
  struct Case {
    const char* what;
    int x, y;
    std::string focused;  // afterwards, from txtB
  };
  const Case cases[] = {
      {"a text box", 50, 10, "txtA"},
      {"a text box in a frame", 50, 70, "txtSite1"},
      {"a label keeps the focus where it was", 50, 110, "txtB"},
      {"the frame itself keeps it too", 250, 120, "txtB"},
      {"a disabled text box too", 150, 230, "txtB"},
      {"a user control's own area hands it to its first text box", 150, 190, "txtCode"},
      {"a text box of the user control", 100, 170, "txtText"},
      {"the form's own area", 400, 350, "txtB"},
  };
  for (const Case& c : cases) {
    frmOrder f;
    f.Show();
    // Starting from txtB, which no case presses, makes "focus unchanged" differ from "focus moved
    // to the first control".
    f.txtB.SetFocus();
    InputRouter::MouseDown(f, vbLeftButton, 0, c.x, c.y);
    InputRouter::MouseUp(f, vbLeftButton, 0, c.x, c.y);
    EXPECT_EQ(FocusName(f), c.focused) << c.what;
  }
  // A press on the user control while one of its boxes has the focus leaves it there.
  frmOrder f;
  f.Show();
  f.picker.txtText.SetFocus();
  // The picker covers pixel rows 160 to 200 and its boxes end at 181, so row 190 hits the picker's
  // own area. From txtB the same press led to txtCode; here the focus is already inside and must
  // not jump there.
  InputRouter::MouseDown(f, vbLeftButton, 0, 150, 190);
  EXPECT_EQ(FocusName(f), "txtText");
}

// Checks the full cycle in both directions for each arrangement. An expected list names its first
// stop again at the end, which proves the wrap.
TEST_F(KeyboardFocusTest, TabWalksTheTabOrderThroughContainersAndWraps) {
  struct Case {
    const char* what;
    std::function<void(frmOrder&)> arrange;
    std::vector<std::string> forward;  // the stops from the first, Tab after Tab, wrapping
  };
  // TabIndex counts through the whole form and not within a container: txtSite2 with index 0 comes
  // before txtA, although its frame stays second. Index 0 on the picker moves both of its boxes
  // along.
  const std::vector<Case> cases = {
      {"in the order the controls were made",
       [](frmOrder&) {},
       {"txtA", "txtSite1", "txtSite2", "txtCode", "txtText", "txtB", "cboKind", "cmdOK", "cmdCancel", "txtA"}},
      {"a user control moved first takes its boxes with it",
       [](frmOrder& f) { f.picker.SetTabIndex(0); },
       {"txtCode", "txtText", "txtA", "txtSite1", "txtSite2", "txtB", "cboKind", "cmdOK", "cmdCancel", "txtCode"}},
      {"TabIndex moves a control inside a frame",
       [](frmOrder& f) { f.txtSite2.SetTabIndex(0); },
       {"txtSite2", "txtA", "txtSite1", "txtCode", "txtText", "txtB", "cboKind", "cmdOK", "cmdCancel", "txtSite2"}},
      {"a user control without TabStop of its own is still walked through",
       [](frmOrder& f) { f.picker.SetTabStop(false); },
       {"txtA", "txtSite1", "txtSite2", "txtCode", "txtText", "txtB", "cboKind", "cmdOK", "cmdCancel", "txtA"}},
      {"a box of the user control without TabStop is passed over",
       [](frmOrder& f) { f.picker.txtCode.SetTabStop(false); },
       {"txtA", "txtSite1", "txtSite2", "txtText", "txtB", "cboKind", "cmdOK", "cmdCancel", "txtA"}},
      {"a disabled frame and a shown one",
       [](frmOrder& f) {
         // Disabling the frame drops txtSite1 and txtSite2 together. Showing the other one adds
         // txtHidden between txtB and cboKind, its place by creation order.
         f.fraSite.SetEnabled(false);
         f.fraHidden.SetVisible(true);
       },
       {"txtA", "txtCode", "txtText", "txtB", "txtHidden", "cboKind", "cmdOK", "cmdCancel", "txtA"}},
  };
  for (const Case& c : cases) {
    frmOrder f;
    // Arranged before Show, because the first stop checked is the one Show gives the focus to.
    c.arrange(f);
    f.Show();
    std::vector<std::string> seen{FocusName(f)};
    // The first name is already there, so a list of ten names takes nine Tabs.
    for (size_t i = 1; i < c.forward.size(); ++i) {
      Keys(f, "{Tab}");
      seen.push_back(FocusName(f));
    }
    EXPECT_EQ(seen, c.forward) << c.what;
    // Shift+Tab walks the same stops back.
    std::vector<std::string> back{FocusName(f)};
    // The forward walk ended on the first stop, so the first Shift+Tab already has to wrap back to
    // the last one.
    for (size_t i = 1; i < c.forward.size(); ++i) {
      Keys(f, "{S+Tab}");
      back.push_back(FocusName(f));
    }
    EXPECT_EQ(back, std::vector<std::string>(c.forward.rbegin(), c.forward.rend())) << c.what;
  }
}

// Follows the focus into a user control and tells apart who holds it, whom the form reports as
// active, and what Validate can stop.
TEST_F(KeyboardFocusTest, FocusGivenToAUserControlGoesToTheFirstBoxItHolds) {
  frmOrder f;
  f.Show();
  Log log;
  // The picker is recorded as well, so the expected log also shows that it raises no focus event
  // of its own.
  for (Control* c : std::vector<Control*>{&f.txtA, &f.picker, &f.picker.txtCode}) Record(*c, log);
  EXPECT_TRUE(f.picker.SetFocus());
  EXPECT_EQ(f.FocusedControl(), &f.picker.txtCode);
  // The control left is validated before it loses the focus, and only then does the new one get
  // it.
  EXPECT_EQ(log, (Log{"txtA.Validate", "txtA.LostFocus", "txtCode.GotFocus"}));
  // The form answers for the user control it gave the focus to, until the focus is given
  // elsewhere; a box given the focus itself answers for itself.
  EXPECT_EQ(f.ActiveControl(), &f.picker);
  EXPECT_EQ(Screen::ActiveControl(), &f.picker);
  EXPECT_TRUE(f.picker.HasFocus());
  EXPECT_TRUE(f.picker.txtCode.HasFocus());
  // Tab moves from txtCode to txtText inside the picker. From then on the box is the active
  // control, and the picker no longer counts as having the focus.
  Keys(f, "{Tab}");
  EXPECT_EQ(f.ActiveControl(), &f.picker.txtText);
  EXPECT_FALSE(f.picker.HasFocus());
  // Tab out of it validates the box, and a Cancel keeps the focus there.
  f.picker.txtText.SetFocus();
  f.picker.txtText.Validate.Connect([](bool& cancel) { cancel = true; });
  // The refused Tab leaves the focus in txtText, so the "x" that follows is typed there, which the
  // text confirms.
  Keys(f, "{Tab}x");
  EXPECT_EQ(FocusName(f), "txtText");
  EXPECT_EQ(f.picker.txtText.Text(), "x");
}

TEST_F(KeyboardFocusTest, APictureBoxTakesTheFocusFromABoxInsideIt) {
  // Only a user control hands its focus on: a picture box is a stop of its own.
  Form f("frmPicture");
  PictureBox picChart{f, "picChart"};
  TextBox txtLabel{picChart, "txtLabel"};
  f.Show();
  txtLabel.SetFocus();
  EXPECT_TRUE(picChart.SetFocus());
  EXPECT_EQ(FocusName(f), "picChart");
  // The box inside is simply the next stop after its container.
  Keys(f, "{Tab}");
  EXPECT_EQ(FocusName(f), "txtLabel");
}

// Checks who uses Enter and Escape first: the focused control when it has a use for the key,
// otherwise the default or the cancel button.
TEST_F(KeyboardFocusTest, EnterAndEscapeGoToTheButtonsUnlessTheFocusedControlTakesThem) {
  struct Case {
    const char* what;
    std::function<void(frmOrder&)> focus;
    std::string keys;
    Log clicks;
  };
  // In the open combo box cases F4 drops the list, the first Enter or Escape closes it without a
  // click, and the second finds it closed and goes on to the button. Two keys therefore give one
  // click.
  const std::vector<Case> cases = {
      {"a text box", [](frmOrder& f) { f.txtA.SetFocus(); }, "{Enter}{Esc}", {"cmdOK", "cmdCancel"}},
      {"a focused button takes Enter itself", [](frmOrder& f) { f.cmdCancel.SetFocus(); }, "{Enter}", {"cmdCancel"}},
      {"a closed combo box", [](frmOrder& f) { f.cboKind.SetFocus(); }, "{Enter}{Esc}", {"cmdOK", "cmdCancel"}},
      {"an open combo box closes on Enter", [](frmOrder& f) { f.cboKind.SetFocus(); }, "{F4}{Enter}{Enter}",
       {"cmdOK"}},
      {"an open combo box closes on Escape", [](frmOrder& f) { f.cboKind.SetFocus(); }, "{F4}{Esc}{Esc}",
       {"cmdCancel"}},
      {"no default button when it is disabled", [](frmOrder& f) {
         f.txtA.SetFocus();
         // With the default button disabled Enter clicks nothing; it does not pass to another
         // button.
         f.cmdOK.SetEnabled(false);
       }, "{Enter}", {}},
  };
  for (const Case& c : cases) {
    frmOrder f;
    f.cboKind.AddItem("Repair");
    f.Show();
    c.focus(f);
    Log clicks;
    f.cmdOK.Click.Connect([&] { clicks.push_back("cmdOK"); });
    f.cmdCancel.Click.Connect([&] { clicks.push_back("cmdCancel"); });
    Keys(f, c.keys);
    EXPECT_EQ(clicks, c.clicks) << c.what;
    // Holds for every case: a list that F4 opened must be closed again, and Enter or Escape must
    // not open one.
    EXPECT_FALSE(f.cboKind.DroppedDown()) << c.what;
  }
}

// Captions with access keys: a label before its text box, a check box, a frame of option
// buttons, buttons and a menu.
class frmVisit : public Form {
 public:
  frmVisit() : Form("frmVisit") {
    SetClientSize(9000, 6000);
    lblCode.SetCaption("&Code:");
    txtCode.SetText("");
    // A doubled ampersand stands for the character itself, so the access key here is P and not the
    // space after the pair.
    lblSalt.SetCaption("Salt && &Pepper");
    chkUrgent.SetCaption("&Urgent");
    fraKind.SetCaption("&Kind");
    optRepair.SetCaption("&Repair");
    optService.SetCaption("Ser&vice");
    optInstall.SetCaption("&Install");
    optRepair.Move(150, 300, 1500, 315);
    optService.Move(150, 700, 1500, 315);
    optInstall.Move(150, 1100, 1500, 315);
    fraKind.Move(0, 1500, 3000, 1600);
    cmdSave.SetCaption("&Save");
    cmdSave.Move(0, 3500, 1200, 375);
    cmdClose.SetCaption("Close");
    cmdClose.Move(1500, 3500, 1200, 375);
    mnuFile.SetCaption("&File");
    mnuOpen.SetCaption("&Open");
  }
  // A label passes its access key to the control created after it, so each label must stay
  // directly in front of its text box.
  Label lblCode{*this, "lblCode"};
  TextBox txtCode{*this, "txtCode"};
  Label lblSalt{*this, "lblSalt"};
  TextBox txtSalt{*this, "txtSalt"};
  CheckBox chkUrgent{*this, "chkUrgent"};
  Frame fraKind{*this, "fraKind"};
  forms::Image imgKind{fraKind, "imgKind"};  // no tab index: the group's walk passes it by
  OptionButton optRepair{fraKind, "optRepair"};
  OptionButton optService{fraKind, "optService"};
  OptionButton optInstall{fraKind, "optInstall"};
  CommandButton cmdSave{*this, "cmdSave"};
  CommandButton cmdClose{*this, "cmdClose"};
  Menu mnuFile{*this, "mnuFile"};
  Menu mnuOpen{mnuFile, "mnuOpen"};
};

// Alt with a letter looks for the caption that marks it, and what follows depends on the kind of
// control found: focus only, focus and click, or a menu opening.
TEST_F(KeyboardFocusTest, AltWithAnAccessKeyActsOnTheControlWhoseCaptionMarksIt) {
  struct Case {
    const char* what;
    std::string keys;
    std::string focused;
    Log events;
  };
  const Case cases[] = {
      {"a label gives the focus to the text box after it", "{A+C}", "txtCode", {}},
      {"an ampersand doubled is no access key", "{A+P}", "txtSalt", {}},
      {"a check box takes the focus and toggles", "{A+U}", "chkUrgent", {"chkUrgent.Click"}},
      {"an option button takes the focus and is chosen", "{A+V}", "optService", {"optService.Click"}},
      {"a frame gives the focus to its first stop", "{A+K}", "optRepair", {}},
      {"a button takes the focus and clicks", "{A+S}", "cmdSave", {"cmdSave.Click"}},
      {"a menu of the menu bar opens", "{A+F}", "txtSalt", {"mnuFile.Click", "mnuOpen.Click"}},
      {"a letter no caption marks is the focused control's key", "{A+Q}", "txtSalt", {"txtSalt.KeyDown81"}},
  };
  // A matched access key is used up: txtSalt has the focus, yet its KeyDown is logged for Q alone,
  // whose code is 81.
  for (const Case& c : cases) {
    frmVisit f;
    f.Show();
    f.txtSalt.SetFocus();
    Log log;
    for (Control* k : std::vector<Control*>{&f.chkUrgent, &f.optService, &f.cmdSave, &f.cmdClose, &f.mnuFile,
                                            &f.mnuOpen})
      k->Click.Connect([&log, k] { log.push_back(k->Name() + ".Click"); });
    f.txtSalt.KeyDown.Connect([&](int& key, int) { log.push_back("txtSalt.KeyDown" + std::to_string(key)); });
    // Queued before the keys are sent, since the menu opens while Keys is running and needs its
    // choice ready.
    PopupMenuDriver::QueueChoice(f.mnuOpen);
    Keys(f, c.keys);
    EXPECT_EQ(FocusName(f), c.focused) << c.what;
    EXPECT_EQ(log, c.events) << c.what;
    // Only the Alt+F case opens a menu. Resetting keeps a choice left over in the other cases from
    // reaching the next one.
    PopupMenuDriver::Reset();
  }
}

TEST_F(KeyboardFocusTest, OptionButtonsAreOneTabStopAndTheArrowsChooseAmongThem) {
  frmVisit f;
  // Chosen before the Click handlers are connected, so the log holds only what the keys do.
  f.optService.SetValue(true);
  f.Show();
  f.chkUrgent.SetFocus();
  Log log;
  for (Control* k : std::vector<Control*>{&f.optRepair, &f.optService, &f.optInstall})
    k->Click.Connect([&log, k] { log.push_back(k->Name() + ".Click"); });
  Keys(f, "{Tab}");
  EXPECT_EQ(FocusName(f), "optService");  // the chosen one, not the first
  // The arrows go round the group: Down to optInstall, Right past the end to optRepair, Up back to
  // optInstall, then Left to optService, optRepair and again optInstall. Each step moves the
  // focus, chooses the button and clicks it.
  Keys(f, "{Down}{Right}{Up}{Left}{Left}{Left}");
  EXPECT_EQ(FocusName(f), "optInstall");
  EXPECT_TRUE(f.optInstall.Value());
  EXPECT_FALSE(f.optService.Value());
  EXPECT_EQ(log, (Log{"optInstall.Click", "optRepair.Click", "optInstall.Click", "optService.Click",
                      "optRepair.Click", "optInstall.Click"}));
  // One Tab leaves the whole group, and Shift+Tab comes back to the button now chosen, not to the
  // nearest one.
  Keys(f, "{Tab}");
  EXPECT_EQ(FocusName(f), "cmdSave");
  Keys(f, "{S+Tab}");
  EXPECT_EQ(FocusName(f), "optInstall");
  // A disabled button of the group is passed over.
  f.optRepair.SetEnabled(false);
  // Down from optInstall wraps to the disabled optRepair and goes on to optService.
  Keys(f, "{Down}");
  EXPECT_EQ(FocusName(f), "optService");
}

}  // namespace
}  // namespace qor::forms::test
