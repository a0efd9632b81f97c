/*
 * Types into text boxes and the edit field of a combo box and checks text, selection, clipboard,
 * undo and the number of Change events, and at the end the drawn highlight. Keys turns each script
 * into key events, with Ctrl and a letter arriving as a character from 1 to 26. The clipboard
 * outlives a form, so the tests set its content before they rely on it and the fixture clears it
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Platform/Forms/Clipboard.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/tests/ControlsFixture.h"
#include "Platform/Forms/tests/KeyStrokes.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Surface.h"

namespace qor::forms::test {
namespace {

class frmTyping : public Form {
 public:
  frmTyping() : Form("frmTyping") {
    SetClientSize(6000, 3000);
    txtName.Move(120, 120, 3000, 315);
    txtNotes.Move(120, 600, 3000, 1200);
    txtNotes.SetMultiLine(true);
    cboCity.Move(3300, 120, 2400, 315);
    cmdOK.Move(3300, 600, 1200, 375);
    // A default button on the form lets the tests notice an Enter that should have stayed in the
    // multi-line box.
    cmdOK.SetDefault(true);
  }
  TextBox txtName{*this, "txtName"};
  TextBox txtNotes{*this, "txtNotes"};
  ComboBox cboCity{*this, "cboCity"};
  CommandButton cmdOK{*this, "cmdOK"};
};

// The clipboard is the process's: each case leaves it empty for the next test.
class KeyboardTextTest : public ControlsTest {
 protected:
  ~KeyboardTextTest() override { Clipboard::Clear(); }
};

// Every case builds a new form, sets up one box, sends the script and compares the full state, so
// an edit that leaves the right text but the wrong caret still fails.
TEST_F(KeyboardTextTest, KeysEditATextBoxAsOnTheDesk) {
  struct Case {
    const char* what;
    std::string text;
    int selStart, selLength;
    // 0 sets no limit.
    int maxLength = 0;
    bool locked = false, multiLine = false;
    std::string passwordChar;
    std::string clipboardBefore;
    std::string keys;
    std::string textAfter;
    // The start is the lower end whichever way the selection was made: Shift+Home from 4 gives
    // start 0 and length 4.
    int selStartAfter, selLengthAfter;
    std::string clipboardAfter;
    int changes;
  };
  // Positions count characters, with a line break as two. In "one\r\ntwo three\r\nxy" the second
  // line starts at 5, so 12 is column 7; Down stops at the end of "xy" and Up returns to column 7.
  // Undoing counts as one Change: "cd" and Ctrl+Z give three. With MaxLength 5, pasting "12345"
  // after "abc" keeps "12", and the "x" typed next changes nothing.
  const Case cases[] = {
      {"characters insert at the caret", "held", 2, 0, 0, false, false, "", "", "xy", "hexyld", 4, 0, "", 2},
      {"typing replaces the selection", "hello world", 6, 5, 0, false, false, "", "", "you", "hello you", 9, 0, "", 3},
      {"Backspace and Delete", "abcd", 2, 0, 0, false, false, "", "", "{Back}{Del}", "ad", 1, 0, "", 2},
      {"Backspace at the start and Delete at the end change nothing", "ab", 0, 0, 0, false, false, "", "",
       "{Back}{End}{Del}", "ab", 2, 0, "", 0},
      {"Shift with Left selects, typing replaces", "abc", 3, 0, 0, false, false, "", "", "{S+Left}{S+Left}X", "aX", 2,
       0, "", 1},
      {"Shift with End selects to the end, Left collapses to its start", "abcdef", 1, 0, 0, false, false, "", "",
       "{S+End}{Left}", "abcdef", 1, 0, "", 0},
      {"Shift with Home selects back to the start", "abcdef", 4, 0, 0, false, false, "", "", "{S+Home}", "abcdef", 0, 4,
       "", 0},
      {"Ctrl+A selects everything and Ctrl+C copies it", "secret", 2, 0, 0, false, false, "", "old", "{^A}{^C}",
       "secret", 0, 6, "secret", 0},
      {"Ctrl+X cuts the selection", "abcdef", 2, 2, 0, false, false, "", "", "{^X}", "abef", 2, 0, "cd", 1},
      {"Ctrl+V pastes over the selection", "abcdef", 1, 2, 0, false, false, "", "XY", "{^V}", "aXYdef", 3, 0, "XY", 1},
      {"a single-line box pastes up to the first line break", "", 0, 0, 0, false, false, "", "one\r\ntwo", "{^V}",
       "one", 3, 0, "one\r\ntwo", 1},
      {"a multi-line box pastes every line", "", 0, 0, 0, false, true, "", "one\r\ntwo", "{^V}", "one\r\ntwo", 8, 0,
       "one\r\ntwo", 1},
      {"a multi-line box takes Enter as a new line", "ab", 1, 0, 0, false, true, "", "", "{Enter}", "a\r\nb", 3, 0, "",
       1},
      {"paste and typing stop at MaxLength", "abc", 3, 0, 5, false, false, "", "12345", "{^V}x", "abc12", 5, 0,
       "12345", 1},
      {"a locked box selects and copies but takes no cut, paste or typing", "abc", 0, 0, 0, true, false, "", "Q",
       "{^A}{^C}{^X}{^V}z{Back}{Del}", "abc", 0, 3, "abc", 0},
      {"a password box never copies or cuts what it hides", "pw", 0, 0, 0, false, false, "*", "keep", "{^A}{^C}{^X}",
       "pw", 0, 2, "keep", 0},
      {"a password box takes a paste", "pw", 0, 2, 0, false, false, "*", "new", "{^V}", "new", 3, 0, "new", 1},
      {"an empty selection copies nothing", "abc", 1, 0, 0, false, false, "", "keep", "{^C}{^X}", "abc", 1, 0, "keep",
       0},
      {"Ctrl+Insert copies, Shift+Delete cuts and Shift+Insert pastes", "abcdef", 0, 3, 0, false, false, "", "",
       "{^Ins}{End}{S+Ins}{S+Left}{S+Left}{S+Del}", "abcdefa", 7, 0, "bc", 2},
      {"an empty clipboard pastes nothing", "abc", 1, 0, 0, false, false, "", "", "{^V}", "abc", 1, 0, "", 0},
      {"Ctrl+Z undoes a run of typing at once", "ab", 2, 0, 0, false, false, "", "", "cd{^Z}", "ab", 2, 0, "", 3},
      {"a second Ctrl+Z redoes it", "ab", 2, 0, 0, false, false, "", "", "cd{^Z}{^Z}", "abcd", 4, 0, "", 4},
      {"Ctrl+Z undoes a paste and puts the selection back", "abcdef", 1, 2, 0, false, false, "", "XY", "{^V}{^Z}",
       "abcdef", 1, 2, "XY", 2},
      {"a caret moved ends the run typed", "ab", 2, 0, 0, false, false, "", "", "c{Left}d{^Z}", "abc", 2, 0, "", 3},
      {"Backspace is an edit of its own, its character coming back selected", "abc", 3, 0, 0, false, false, "", "",
       "x{Back}{^Z}", "abcx", 3, 1, "", 3},
      {"the text as set has nothing to undo", "abc", 1, 0, 0, false, false, "", "", "{^Z}", "abc", 1, 0, "", 0},
      {"a multi-line box's Down and Up keep the column across a shorter line", "one\r\ntwo three\r\nxy", 12, 0,
       0, false, true, "", "", "{Down}{Up}", "one\r\ntwo three\r\nxy", 12, 0, "", 0},
      {"Shift with Up selects to the line above", "one\r\ntwo three\r\nxy", 12, 0, 0, false, true, "", "",
       "{S+Up}", "one\r\ntwo three\r\nxy", 3, 9, "", 0},
      {"the first line has none above, the last none below", "one\r\ntwo", 1, 0, 0, false, true, "", "",
       "{Up}{End}{Down}", "one\r\ntwo", 8, 0, "", 0},
      {"Down then typing types on the next line", "ab\r\ncd", 1, 0, 0, false, true, "", "", "{Down}X",
       "ab\r\ncXd", 6, 0, "", 1},
  };
  for (const Case& c : cases) {
    frmTyping f;
    // The multi-line cases need the box that accepts line breaks; the others use the single-line
    // one.
    TextBox& t = c.multiLine ? f.txtNotes : f.txtName;
    t.SetText(c.text);
    // Set after the text, in which the positions are counted, and before the focus arrives, which
    // must leave the selection as it is.
    t.SetSelStart(c.selStart);
    t.SetSelLength(c.selLength);
    t.SetMaxLength(c.maxLength);
    t.SetLocked(c.locked);
    t.SetPasswordChar(c.passwordChar);
    // Removes what the previous case copied; a case with no clipboard text of its own starts from
    // an empty one.
    Clipboard::Clear();
    if (!c.clipboardBefore.empty()) Clipboard::SetText(c.clipboardBefore);
    f.Show();
    t.SetFocus();
    int changes = 0;
    int clicks = 0;
    // Connected after the setup, so only changes made by the keys are counted.
    t.Change.Connect([&] { ++changes; });
    f.cmdOK.Click.Connect([&] { ++clicks; });
    Keys(f, c.keys);
    EXPECT_EQ(t.Text(), c.textAfter) << c.what;
    EXPECT_EQ(t.SelStart(), c.selStartAfter) << c.what;
    EXPECT_EQ(t.SelLength(), c.selLengthAfter) << c.what;
    EXPECT_EQ(Clipboard::GetText(), c.clipboardAfter) << c.what;
    EXPECT_EQ(changes, c.changes) << c.what;
    // No script may reach the default button, not even the one with Enter, which a multi-line box
    // keeps as a line break.
    EXPECT_EQ(clicks, 0) << c.what;
  }
}

// Copying, cutting and pasting follow the character in KeyPress, Delete the code in KeyDown, so
// each is refused in a different event.
TEST_F(KeyboardTextTest, AHandlerThatZeroesTheKeyCancelsWhatItWouldDo) {
  frmTyping f;
  f.txtName.SetText("abc");
  f.Show();
  f.txtName.SetFocus();
  Clipboard::SetText("XYZ");
  Log log;
  // Connected after the focus is set, so no focus event is logged, and ahead of the zeroing
  // handlers; the log shows 22 and 46 as they were sent.
  Record(f.txtName, log);
  f.txtName.Change.Connect([&] { log.push_back("Change " + f.txtName.Text()); });
  f.txtName.KeyPress.Connect([](int& keyAscii) {
    // 22 is Ctrl+V, as V is the 22nd letter. Ctrl+A (1) and Ctrl+X (24) pass unchanged.
    if (keyAscii == 22) keyAscii = 0;  // no pasting here
  });
  f.txtName.KeyDown.Connect([](int& keyCode, int) {
    if (keyCode == vbKeyDelete) keyCode = 0;
  });
  Keys(f, "{^A}{^V}{Del}{^X}");
  EXPECT_EQ(f.txtName.Text(), "");
  EXPECT_EQ(Clipboard::GetText(), "abc");
  // Delete gives no character and so has no KeyPress. The cut happens between KeyPress and KeyUp,
  // and by the time of Change the text is already empty.
  EXPECT_EQ(log, (Log{"txtName.KeyDown65", "txtName.KeyPress1", "txtName.KeyUp65",    // select all
                      "txtName.KeyDown86", "txtName.KeyPress22", "txtName.KeyUp86",   // refused paste
                      "txtName.KeyDown46", "txtName.KeyUp46",                         // refused delete
                      "txtName.KeyDown88", "txtName.KeyPress24", "Change ", "txtName.KeyUp88"}));
}

TEST_F(KeyboardTextTest, TheEditFieldOfAComboBoxTypesAndUsesTheClipboard) {
  frmTyping f;
  f.cboCity.AddItem("Leeds");
  f.cboCity.AddItem("York");
  f.cboCity.SetText("");
  f.Show();
  f.cboCity.SetFocus();
  Clipboard::SetText("Hull");
  int changes = 0;
  f.cboCity.Change.Connect([&] { ++changes; });
  // End drops the selection, so each Backspace removes one character. One paste, four Backspaces
  // and four typed letters make the nine changes.
  Keys(f, "{^V}{S+Home}{^C}{End}{Back}{Back}{Back}{Back}York");
  EXPECT_EQ(f.cboCity.Text(), "York");
  EXPECT_EQ(f.cboCity.ListIndex(), 1);  // the text typed is an entry's
  EXPECT_EQ(Clipboard::GetText(), "Hull");
  EXPECT_EQ(changes, 9);
  f.cboCity.SetLocked(true);
  // Locked, the field gives up nothing to a cut and takes no paste, so both text and clipboard
  // stay.
  Keys(f, "{^A}{^X}{^V}");
  EXPECT_EQ(f.cboCity.Text(), "York");
  EXPECT_EQ(Clipboard::GetText(), "Hull");
}

// Counts pixels of the highlight colour in the drawn form, since the selection properties alone do
// not show that anything was painted.
TEST_F(KeyboardTextTest, TheSelectionTheKeysMadeIsDrawnInTheHighlight) {
  frmTyping f;
  f.txtName.SetText("");
  f.Show();
  f.txtName.SetFocus();
  Keys(f, "Dispatch note{S+Left}{S+Left}{S+Left}{S+Left}");
  EXPECT_EQ(f.txtName.SelText(), "note");
  const gfx::Rect box = f.txtName.ScreenPixelRect();
  // The system colour is turned into an actual colour first, so that it can be compared with
  // pixels.
  const gfx::Color highlight = gfx::TranslateColor(gfx::vbHighlight);
  auto highlighted = [&](const gfx::Surface& s) {
    int n = 0;
    // Only the area of the text box is counted, so highlight elsewhere on the form has no effect.
    // Right and bottom edges are exclusive.
    for (int y = box.Top; y < box.Bottom; ++y)
      for (int x = box.Left; x < box.Right; ++x) n += s.Pixel(x, y) == highlight ? 1 : 0;
    return n;
  };
  // The pictures are for looking at; no check reads them back.
  const auto dir = std::filesystem::path(testing::TempDir()) / "forms-keyboard";
  std::filesystem::create_directories(dir);
  Snapshot(f, (dir / "selected.png").string());
  EXPECT_GT(highlighted(Render(f)), 100);
  // End gives up the selection and leaves the caret after the last character, where the later
  // Shift+Home starts to select everything.
  Keys(f, "{End}");
  EXPECT_EQ(highlighted(Render(f)), 0);
  Snapshot(f, (dir / "caret.png").string());
  // A password box shows its mask over what was typed, and the selection over the mask.
  f.txtName.SetPasswordChar("*");
  Keys(f, "{S+Home}");
  EXPECT_GT(highlighted(Render(f)), 100);
  Snapshot(f, (dir / "password.png").string());
}

}  // namespace
}  // namespace qor::forms::test
