// Scripted sessions through the input routing: the wheel over the day area scrolls the list,
// a click selects the member, a double-click on a day opens the assignment editor for that
// member and day (Saturday at the day area's right edge), a timed-out login or a missing
// privilege opens nothing, a selection of more than 200 members is refused, and the header's
// right click opens the column menu while columns are selected, a right-button release on the
// technicians' list the attribute menu of the view.
#include "Web/Marrowby/CalendarGrid/tests/GridTesting.h"

#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Forms.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/PopupMenuDriver.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleAssignment/FrmShift.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"

namespace qor::marrowby::test {
namespace {

using forms::UserInput;

class InteractionTest : public GridTest {
 protected:
  // t1 and n technicians more, u001 ..., all with the day pattern.
  void Technicians(int n) {
    std::vector<std::string> users, shifts{"T1,2026-01-01,PD,"};
    for (int i = 1; i <= n; ++i) {
      char id[16];
      std::snprintf(id, sizeof id, "u%03d", i);
      users.push_back(UserRow(id, "MID", id, "First", id, "TECH"));
      shifts.push_back(std::string(id) + ",2026-01-01,PD,");
    }
    Data({{"User", users}, {"UserShift", shifts}});
    form.Show();
    Start(UsrSched);
  }
  // The middle of list row r (1-based, from the first displayed) in twips from the rows' top.
  static float RowY(int r) { return static_cast<float>((r - 1) * 33 * 15 + 200); }

  struct Opened {
    int count = 0;
    std::string uid, day;
    int members = 0;
    int32_t mode = -1;
  };
  Opened opened;
  void OnEditor() {
    forms::Driver::OnForm<FrmShift>("FrmShift", [this](FrmShift& f) {
      ++opened.count;
      opened.uid = f.User() ? f.User()->UID : "";
      opened.day = modFormats::FormatIsoDate(f.EditDate());
      opened.members = f.Users() ? f.Users()->Count() : 0;
      opened.mode = f.Mode();
      forms::Unload(f);
    });
  }
};

TEST_F(InteractionTest, TheWheelOverTheDayAreaScrollsTheList) {
  Technicians(40);
  ASSERT_EQ(grid.grFSR.RowFirstDisplayed(), 1);
  struct Step {
    int delta, first;
  };
  // -120 one row down; +60 nothing; +240 two rows up (the top stops it).
  for (const Step& s : {Step{-120, 2}, Step{-360, 5}, Step{60, 5}, Step{240, 3}, Step{240, 1}}) {
    SCOPED_TRACE(s.delta);
    UserInput::Wheel(grid.picSched, s.delta, 0, 500, 500);
    EXPECT_EQ(grid.grFSR.RowFirstDisplayed(), s.first);
  }
}

TEST_F(InteractionTest, ClickAndDoubleClickOpenTheEditorForTheMemberAndDay) {
  Technicians(3);
  UserInput::ClickAt(grid.grFSR, 300, RowY(2));
  ASSERT_TRUE(grid.SelectedUser());
  EXPECT_EQ(grid.SelectedUser()->UID, "u001");

  OnEditor();
  const float day = static_cast<float>(grid.CalHeader1.WidthWeekHeader() / 7);
  struct Case {
    float x;
    int row;
    const char* uid;
    const char* date;
  };
  const float right = static_cast<float>(grid.picSched.Width()) - 20;
  for (const Case& c : {Case{right, 1, "T1", "2026-03-14"}, Case{day * 2 + 50, 3, "u002", "2026-03-10"}}) {
    SCOPED_TRACE(c.uid);
    const int before = opened.count;
    ui.Loop().AdvanceTime(1000);
    UserInput::MouseMove(grid.picSched, 0, 0, c.x, RowY(c.row));
    UserInput::DblClickAt(grid.picSched, c.x, RowY(c.row));
    EXPECT_EQ(opened.count, before + 1);
    EXPECT_EQ(opened.uid, c.uid);
    EXPECT_EQ(opened.day, c.date);
    EXPECT_EQ(grid.grFSR.SelectedRow(), c.row);
  }
  EXPECT_EQ(std::count(events.begin(), events.end(), "TimeOut"), 2);

  // A timed-out login, or the shift view without the schedule privilege, opens nothing.
  timedOut = true;
  ui.Loop().AdvanceTime(1000);
  UserInput::DblClickAt(grid.picSched, 50, RowY(1));
  timedOut = false;
  globals.SetPrivilegeSet(ConfigGlobals::PrivilegesOf("SR"));
  ui.Loop().AdvanceTime(1000);
  UserInput::DblClickAt(grid.picSched, 50, RowY(1));
  EXPECT_EQ(opened.count, 2);
}

TEST_F(InteractionTest, MoreThanTwoHundredSelectedMembersAreRefused) {
  Technicians(200);  // 201 rows with t1
  OnEditor();
  forms::ListGrid& list = grid.grFSR;
  struct Case {
    int last;  // the range selected is rows 1 to last
    int members, refusals;
  };
  for (const Case& c : {Case{200, 200, 0}, Case{201, 0, 1}}) {
    SCOPED_TRACE(c.last);
    list.EnsureVisible(1, 0, 1);
    UserInput::ClickAt(list, 300, RowY(1));
    list.EnsureVisible(c.last);
    const float y = RowY(c.last - list.RowFirstDisplayed() + 1);
    UserInput::ClickAt(list, 300, y, forms::vbShiftMask);
    ASSERT_EQ(list.SelectedRowCount(), c.last);
    opened = {};
    const size_t boxes = forms::Driver::Boxes().size();
    if (c.refusals) forms::Driver::QueueMsgBox(forms::vbOK);
    UserInput::DblClickAt(list, 300, y, forms::vbShiftMask);
    EXPECT_EQ(opened.count, c.refusals ? 0 : 1);
    EXPECT_EQ(opened.members, c.members);
    ASSERT_EQ(forms::Driver::Boxes().size(), boxes + static_cast<size_t>(c.refusals));
    if (c.refusals) {
      EXPECT_EQ(forms::Driver::Boxes().back().prompt, "Please select less than 200 Users/BU");
    }
  }
}


// A person's press and release of a button at the middle of a column's header.
void ClickHeader(forms::ListGrid& g, int column, int button, int shift = 0) {
  const gfx::Rect r = g.HeaderRect(column);
  const int x = forms::InputRouter::OriginX(g) + (r.Left + r.Right) / 2;
  const int y = forms::InputRouter::OriginY(g) + (r.Top + r.Bottom) / 2;
  forms::InputRouter::MouseDown(g.TopLevel(), button, shift, x, y);
  forms::InputRouter::MouseUp(g.TopLevel(), button, shift, x, y);
}

TEST_F(InteractionTest, TheHeadersRightClickOpensTheColumnMenuWhileColumnsAreSelected) {
  Technicians(2);
  forms::ListGrid& list = grid.grFSR;
  // No column selected: no menu.
  for (int k = 1; k <= list.Columns(); ++k) list.SetColumnSelected(k, false);
  ClickHeader(list, 3, forms::vbRightButton);
  EXPECT_TRUE(forms::PopupMenuDriver::Records().empty());
  ClickHeader(list, 3, forms::vbLeftButton);
  ASSERT_TRUE(list.ColumnSelected(3));
  struct Step {
    const char* choice;
    bool visible;  // column 3 afterwards
  };
  const Step steps[] = {{"Hide Column", false}, {"Show All", true}, {"Hide Column", false}, {"Show Column", true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.choice);
    forms::PopupMenuDriver::QueueChoice(s.choice);
    ClickHeader(list, 3, forms::vbRightButton);
    EXPECT_EQ(list.ColumnVisible(3), s.visible);
  }
  ASSERT_EQ(forms::PopupMenuDriver::Records().size(), 4u);
  EXPECT_EQ(forms::PopupMenuDriver::Records()[0].menu, "mnuFSRListMenu");
  // The descending sort keys the selected column.
  forms::PopupMenuDriver::QueueChoice("Sort Descending");
  ClickHeader(list, 3, forms::vbRightButton);
  ASSERT_EQ(list.SortObject().Count(), 1);
  EXPECT_EQ(list.SortObject().SortColumn(1), 3);
  EXPECT_EQ(list.SortObject().SortOrder(1), 2);
}


TEST_F(InteractionTest, ARightButtonReleaseOnTheTechniciansOpensTheAttributesOfTheView) {
  Technicians(2);
  // A person's press and release of the button on the first row.
  auto click = [this](int button) {
    const gfx::Rect r = grid.grFSR.CellRect(1, 2);
    const int x = forms::InputRouter::OriginX(grid.grFSR) + (r.Left + r.Right) / 2;
    const int y = forms::InputRouter::OriginY(grid.grFSR) + (r.Top + r.Bottom) / 2;
    forms::InputRouter::MouseDown(grid.grFSR.TopLevel(), button, 0, x, y);
    forms::InputRouter::MouseUp(grid.grFSR.TopLevel(), button, 0, x, y);
  };
  struct Case {
    int32_t member, mode;
    const char* privileges;
    int button;
    const char* shown;  // the visible items' captions; "-" for no menu
  };
  const Case cases[] = {
      {0, UsrSched, "SS|SR", forms::vbRightButton, "User Schedules"},
      {0, UsrSched, "SSV|SQ", forms::vbRightButton, "User Schedules|User Proficiencies"},
      {0, UsrRout, "SS|SR|SK", forms::vbRightButton, "User Routs|User Skills"},
      {0, UsrRout, "SR", forms::vbRightButton, "User Routs"},
      {0, UsrSched, "SR|SQ", forms::vbRightButton, "-"},
      {0, UsrSched, "SS", forms::vbLeftButton, "-"},
      {0, UsrPlant, "SS|SP", forms::vbRightButton, "-"},
      {1, UsrSched, "SS|SQ", forms::vbRightButton, "-"},  // business units, whatever the mode
  };
  std::string shown;
  forms::PopupMenuDriver::OnPopup([&](forms::Menu& popup) -> forms::Menu* {
    shown.clear();
    for (forms::Menu* item : popup.Items())
      if (item->Visible()) shown += (shown.empty() ? "" : "|") + item->Caption();
    return nullptr;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.privileges);
    globals.SetPrivilegeSet(ConfigGlobals::PrivilegesOf(c.privileges));
    grid.SetMember(c.member);
    grid.SetFilterWhat(c.mode);
    grid.RefreshControl(false);
    shown = "-";
    click(c.button);
    EXPECT_EQ(shown, c.shown);
  }
  // An item chosen asks for its attributes (with the edit code the editor asks for).
  globals.SetPrivilegeSet(ConfigGlobals::PrivilegesOf("SS|SR|SK"));
  grid.SetMember(0);
  grid.SetFilterWhat(UsrRout);
  grid.RefreshControl(false);
  OnEditor();
  forms::PopupMenuDriver::QueueChoice("User Routs");
  click(forms::vbRightButton);
  EXPECT_EQ(grid.ShownAttributes(), 1);
  EXPECT_EQ(opened.count, 1);
  EXPECT_EQ(opened.mode, UsrRout);
  forms::PopupMenuDriver::OnPopup(nullptr);
}

TEST_F(InteractionTest, AnAttributeItemOpensTheEditorInItsModeOnTheSelection) {
  Technicians(3);
  // The editor opens only under its mode's code.
  globals.SetPrivilegeSet(ConfigGlobals::PrivilegesOf("SS|SR|SK|SQ"));
  grid.SetFilterWhat(UsrSched);
  OnEditor();
  struct Case {
    int16_t index;
    std::vector<int> selected;  // rows selected before; none: row 1 is taken
    int32_t mode;               // -1: no editor
    std::string uid;
    int members;
  };
  const Case cases[] = {{2, {}, UsrSkill, "T1", 0},       {0, {2}, UsrSched, "u001", 0}, {3, {3}, UsrProf, "u002", 0},
                        {1, {1, 3}, UsrRout, "", 2},       {7, {2}, -1, "", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    grid.grFSR.SetSelectedRow(0);
    for (int r : c.selected) grid.grFSR.SetSelectedRow(r);
    opened = {};
    grid.ViewAttributes(c.index);
    EXPECT_EQ(opened.count, c.mode < 0 ? 0 : 1);
    if (c.mode < 0) continue;
    EXPECT_EQ(opened.mode, c.mode);
    EXPECT_EQ(opened.uid, c.uid);
    EXPECT_EQ(opened.members, c.members);
  }
  // A timed-out login opens nothing.
  timedOut = true;
  opened = {};
  grid.ViewAttributes(0);
  EXPECT_EQ(opened.count, 0);
}

}  // namespace
}  // namespace qor::marrowby::test
