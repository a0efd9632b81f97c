/*
 * Drives list boxes, combo boxes, a list view, two grids and a check box with scripted keys and
 * compares the position reached and the events raised. The fixture puts all of them on one form
 * with the same thirty entries and writes their events to one shared log. Tests clear that log
 * after their own setup and before the keys they check, and read positions through Position, which
 * hides that some controls count from 0 and others from 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/FlexGrid.h"
#include "Platform/Forms/ListBox.h"
#include "Platform/Forms/ListGrid.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/tests/ControlsFixture.h"
#include "Platform/Forms/tests/KeyStrokes.h"

namespace qor::forms::test {
namespace {

// Long enough for two full pages down in each control, so the paging test is not cut short by the
// last entry.
constexpr int kEntries = 30;

class frmLists : public Form {
 public:
  frmLists() : Form("frmLists") {
    SetClientSize(12000, 9000);
    lstCodes.Move(0, 0, 2000, 1500);
    cboList.Move(2200, 0, 2000, 315);
    cboList.SetStyle(vbComboDropdownList);
    cboEdit.Move(2200, 600, 2000, 315);
    lvJobs.Move(4400, 0, 3000, 1500);
    lvJobs.SetView(lvwReport);
    lvJobs.ColumnHeaders().Add(0, "Job", "Job", 2000);
    fg.Move(0, 2000, 4000, 1500);
    fg.SetCols(2);
    // One row more than the entries, because row 0 is the heading and the entries fill rows 1 to
    // 30.
    fg.SetRows(kEntries + 1);
    grid.Move(4400, 2000, 4000, 1500);
    grid.AddColumn("c1", "Job", 0, -1, 80, true, false, 0, true, {}, false, ecgSortString);
    grid.SetRowMode(true);
    chkDone.Move(0, 4000, 2000, 315);
    for (int i = 1; i <= kEntries; ++i) {
      const std::string text = "job " + std::to_string(i);
      lstCodes.AddItem(text);
      cboList.AddItem(text);
      cboEdit.AddItem(text);
      lvJobs.ListItems().Add(0, "", text);
      fg.SetTextMatrix(i, 0, text);
      grid.CellDetails(i, 1, text);
    }
    // The editable combo box starts with an empty edit field although its list is filled.
    cboEdit.SetText("");
  }
  ListBox lstCodes{*this, "lstCodes"};
  ComboBox cboList{*this, "cboList"};
  ComboBox cboEdit{*this, "cboEdit"};
  ListView lvJobs{*this, "lvJobs"};
  FlexGrid fg{*this, "fg"};
  ListGrid grid{*this, "grid"};
  CheckBox chkDone{*this, "chkDone"};
};

class KeyboardListsTest : public ControlsTest {
 protected:
  // Connects every control to the one log, so an event from a control other than the one tested
  // shows up as well. Click is connected for the list view and the grids too: their expected logs
  // show that keys raise the more specific event without a Click.
  KeyboardListsTest() {
    for (Control* c : std::vector<Control*>{&f.lstCodes, &f.cboList, &f.cboEdit, &f.lvJobs, &f.fg, &f.grid,
                                            &f.chkDone})
      c->Click.Connect([this, c] { log.push_back(c->Name() + ".Click"); });
    f.lvJobs.ItemClick.Connect([this](ListItem& i) { log.push_back("ItemClick " + i.Text()); });
    f.fg.RowColChange.Connect([this] { log.push_back("RowColChange " + std::to_string(f.fg.Row())); });
    f.grid.SelectionChange.Connect([this](int r, int) { log.push_back("SelectionChange " + std::to_string(r)); });
    f.Show();
  }
  // What the control shows as chosen now: the 0-based entry, or the 1-based item or row.
  int Position(Control& c) {
    if (&c == &f.lstCodes) return f.lstCodes.ListIndex();
    if (&c == &f.cboList) return f.cboList.ListIndex();
    if (&c == &f.cboEdit) return f.cboEdit.ListIndex();
    // Without a selected item the answer is 0, which no item has, since they count from 1.
    if (&c == &f.lvJobs) return f.lvJobs.SelectedItem() ? f.lvJobs.SelectedItem()->Index() : 0;
    if (&c == &f.fg) return f.fg.Row();
    if (&c == &f.grid) return f.grid.SelectedRow();
    return f.chkDone.Value();
  }
  frmLists f;
  Log log;
};

// Compares the whole log, so a missing, doubled or additional event fails as well as a wrong final
// position.
TEST_F(KeyboardListsTest, TheKeysMoveTheSelectionAndReportItAsAMouseChoiceDoes) {
  struct Case {
    const char* what;
    Control& control;
    std::string keys;
    int position;
    Log events;
  };
  // A key that cannot move raises nothing: Home on the first entry followed by PgDn gives one
  // Click and entry 7. Typing "j" on the last entry searches on from the top and finds entry 0, as
  // all entries begin with that letter. An editable combo box starts at -1, so two Downs reach
  // entry 1.
  const Case cases[] = {
      {"a list box steps down and up", f.lstCodes, "{Down}{Down}{Up}", 1,
       {"lstCodes.Click", "lstCodes.Click", "lstCodes.Click"}},
      {"a list box goes to its ends", f.lstCodes, "{End}{Home}", 0, {"lstCodes.Click", "lstCodes.Click"}},
      {"a list box types to the entry beginning with the character", f.lstCodes, "{End}j", 0,
       {"lstCodes.Click", "lstCodes.Click"}},
      {"a drop-down list steps and pages", f.cboList, "{Down}{PgDn}{PgUp}{Up}", 0,
       {"cboList.Click", "cboList.Click", "cboList.Click", "cboList.Click"}},
      {"a drop-down list goes to its ends", f.cboList, "{End}{Home}", 0, {"cboList.Click", "cboList.Click"}},
      {"a drop-down list pages down by the rows it shows", f.cboList, "{Home}{PgDn}", 7, {"cboList.Click"}},
      {"a drop-down combo changes its entry with Up and Down", f.cboEdit, "{Down}{Down}", 1,
       {"cboEdit.Click", "cboEdit.Click"}},
      {"a drop-down combo's Home and End move in its text", f.cboEdit, "{Down}{End}{Home}", 0, {"cboEdit.Click"}},
      {"an open drop-down combo's Home and End go through its list", f.cboEdit, "{F4}{End}{Home}{F4}", 0,
       {"cboEdit.Click", "cboEdit.Click"}},
      {"a list view raises ItemClick for each item reached", f.lvJobs, "{Down}{Down}{Up}", 2,
       {"ItemClick job 2", "ItemClick job 3", "ItemClick job 2"}},
      {"a list view goes to its ends", f.lvJobs, "{End}{Home}{Home}", 1, {"ItemClick job 30", "ItemClick job 1"}},
      {"a flex grid moves its current row", f.fg, "{Down}{Down}{Up}", 2,
       {"RowColChange 2", "RowColChange 3", "RowColChange 2"}},
      {"a flex grid goes to its ends with Ctrl", f.fg, "{^End}{^Home}", 1, {"RowColChange 30", "RowColChange 1"}},
      {"a list grid moves its selected row", f.grid, "{Down}{Down}{End}", 30,
       {"SelectionChange 1", "SelectionChange 2", "SelectionChange 30"}},
      {"a check box toggles on Space", f.chkDone, "{Space}{Space}{Space}", vbChecked,
       {"chkDone.Click", "chkDone.Click", "chkDone.Click"}},
  };
  for (const Case& c : cases) {
    // Each case starts at the top: the lists on their first entry, the combo box on none.
    f.lstCodes.SetListIndex(0);
    // The flex grid and the list grid are not set back here. The first flex grid case counts on
    // row 1, where a new grid stands, and leaves row 2 for the next case; the list grid has a
    // single case, which starts with no row selected.
    f.cboList.SetListIndex(0);
    f.cboEdit.SetListIndex(-1);
    f.lvJobs.SetSelectedItem(f.lvJobs.ListItems()(1));
    f.chkDone.SetValue(vbUnchecked);
    c.control.SetFocus();
    // Cleared after the positions and the focus are set, so events raised by the setup are not
    // counted.
    log.clear();
    Keys(f, c.keys);
    EXPECT_EQ(Position(c.control), c.position) << c.what;
    EXPECT_EQ(log, c.events) << c.what;
  }
}

// The page size is measured from the first PgDn and not fixed, as the controls differ in how many
// rows they show. With a page of 6, for example, rows 1, 7 and 13 follow each other, and two PgUp
// lead back to 1.
TEST_F(KeyboardListsTest, PageKeysMoveByTheRowsInViewAndComeBack) {
  for (Control* c : std::vector<Control*>{&f.lstCodes, &f.lvJobs, &f.fg, &f.grid}) {
    c->SetFocus();
    Keys(f, c == &f.fg ? "{^Home}" : "{Down}{Home}");  // a flex grid's Home goes to the first column
    const int first = Position(*c);
    Keys(f, "{PgDn}");
    const int page = Position(*c) - first;
    // More than two rows shows a real page and not a single step.
    EXPECT_GT(page, 2) << c->Name();
    Keys(f, "{PgDn}");
    EXPECT_EQ(Position(*c), first + 2 * page) << c->Name();
    Keys(f, "{PgUp}{PgUp}");
    EXPECT_EQ(Position(*c), first) << c->Name();
    Keys(f, "{PgUp}");
    EXPECT_EQ(Position(*c), first) << c->Name();  // the first row is as far as it goes
  }
}

// Extended selection follows the arrows; simple selection changes only with Space, while the
// arrows just move the focus.
TEST_F(KeyboardListsTest, AnExtendedListSelectsWithTheKeysAndASimpleOneWithSpace) {
  auto selected = [this] {
    std::vector<int> on;
    for (int i = 0; i < f.lstCodes.ListCount(); ++i)
      if (f.lstCodes.Selected(i)) on.push_back(i);
    return on;
  };
  f.lstCodes.SetMultiSelect(vbMultiSelectExtended);
  f.lstCodes.SetFocus();
  log.clear();
  // From no entry, the Downs reach 0 and then 1, each replacing the selection. Shift then extends
  // from 1 to 2 and to 3, which gives four Clicks in all.
  Keys(f, "{Down}{Down}{S+Down}{S+Down}");
  EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(f.lstCodes.ListIndex(), 3);
  Keys(f, "{^Down}");  // Ctrl alone moves the focus only
  EXPECT_EQ(selected(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(f.lstCodes.ListIndex(), 4);
  EXPECT_EQ(log.size(), 4u);

  f.lstCodes.SetMultiSelect(vbMultiSelectSimple);
  // Entries selected in extended mode would otherwise remain and mix with the new choice. The log
  // is cleared after this loop for the same reason as in the other tests.
  for (int i = 0; i < f.lstCodes.ListCount(); ++i) f.lstCodes.SetSelected(i, false);
  log.clear();
  // Space selects 0, then switches 2 on and off again, and after Up selects 1. The four Clicks
  // come from the four Spaces; Home and the arrows raise none.
  Keys(f, "{Home}{Space}{Down}{Down}{Space}{Space}{Up}{Space}");
  EXPECT_EQ(selected(), (std::vector<int>{0, 1}));
  EXPECT_EQ(log, (Log{"lstCodes.Click", "lstCodes.Click", "lstCodes.Click", "lstCodes.Click"}));
}

// KeyDown passes the key code by reference, and a handler that sets it to 0 stops the control from
// acting on the key.
TEST_F(KeyboardListsTest, AHandlerThatZeroesTheKeyCodeKeepsTheSelection) {
  for (Control* c : std::vector<Control*>{&f.lstCodes, &f.cboList, &f.lvJobs, &f.fg, &f.grid}) {
    c->KeyDown.Connect([](int& keyCode, int) {
      if (keyCode == vbKeyDown) keyCode = 0;
    });
    c->SetFocus();
    // Home still works because the handler zeroes only Down, so each control has a settled
    // position to compare with.
    Keys(f, "{Home}");
    const int before = Position(*c);
    log.clear();
    Keys(f, "{Down}");
    EXPECT_EQ(Position(*c), before) << c->Name();
    EXPECT_EQ(log, Log{}) << c->Name();
  }
}

}  // namespace
}  // namespace qor::forms::test
