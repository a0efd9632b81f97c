/*
 * Checks the schedule item dialog as a whole: which page, title and calendar each mode and item
 * class gives, how a row being changed fills the fields, and how dates, recurrence and window size
 * behave. Most tests open the dialog through OpenItem and then act on it as a user would. Two go
 * further out: one adds items through the editor with a dialog kept between openings, the other
 * calls the dialog through its interface. Both register a form handler first, because the dialog
 * is worked from inside that handler while it is shown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Marrowby/ScheduleItem/tests/ItemDialogTesting.h"

namespace qor::marrowby::test {
namespace {

class frmAddScheduleTest : public ItemDialogFixture {
 protected:
  frmAddScheduleTest() { LoadTree(); }
};

TEST_F(frmAddScheduleTest, EachModeAndClassOpensItsPageTitleButtonsAndDates) {
  struct Case {
    int32_t mode, itemClass;
    std::vector<std::string> members;
    int page;
    std::string title, listCaption;
    bool areas;
    const char* owner;  // the owner's calendar the page follows
  };
  // With one member the title carries that member's name; with two it is the bare kind and has no
  // leading blank.
  const Case cases[] = {
      {UsrSched, 1, {"T1"}, 1, " Schedule : t1", "Shift Pattern List", false, "Cal"},
      {UsrSched, 1, {"T1", "T2"}, 1, "Schedule", "Shift Pattern List", false, "Cal"},
      {UsrSched, 2, {"T1"}, 2, " Shift Exception : t1", "Shift List", false, "CalShiftException"},
      {UsrSched, 3, {"T1"}, 3, " Unavailable : t1", "Shift Pattern List", false, "calBreakException"},
      {BUSched, 2, {"MID"}, 2, " Shift Exception : Middle unit", "Shift List", false, "CalShiftException"},
      {UsrRout, 2, {"T1"}, 2, " RoutingAreaException : t1", "Routing Area Model List", true, "CalShiftException"},
      {UsrMarket, 1, {"T1"}, 1, " MarketPattern : t1", "Market Area Pattern List", false, "Cal"},
      {UsrProf, 3, {"T1"}, 4, " Proficiency : t1", "", false, ""},
      {UsrSkill, 3, {"T1"}, 5, " Skill : t1", "", false, ""},
      {UsrSkill, 2, {"T1"}, 6, " User Skill Exception : t1", "", false, "CalShiftException"},
      // A mode without a title of its own.
      {UsrQuota, 1, {"T1"}, 1, "  : t1", "", false, "Cal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.itemClass) + "/" + std::to_string(c.members.size()));
    frmAddSchedule& d = OpenItem(c.mode, c.itemClass, c.members);
    // Fatal, because the checks that follow read controls of an open form.
    ASSERT_TRUE(d.Loaded());
    EXPECT_EQ(d.Page(), c.page);
    EXPECT_EQ(d.Caption(), c.title);
    EXPECT_TRUE(d.cmdApply(c.page).Default());
    EXPECT_TRUE(d.cmdClose(c.page).Cancel());
    // Item class 2 has its list label at index 2; the other classes are checked against label 1,
    // even on pages that leave it empty.
    EXPECT_EQ(d.LblLstShift(c.itemClass == 2 ? 2 : 1).Caption(), c.listCaption);
    EXPECT_EQ(d.fraAreas.Visible(), c.areas);
    // A page that follows no calendar gives a null pointer, which the table writes as an empty
    // name.
    EXPECT_EQ(d.OwnerCalendar() ? d.OwnerCalendar()->Name() : "", c.owner);
    // Page 6 has a frame of its own outside the FraSched array, so it can't be reached by its page
    // number.
    forms::Frame& page = c.page == 6 ? d.fraSkillException : d.FraSched(c.page);
    EXPECT_TRUE(page.Visible());
    EXPECT_EQ(d.Width(), page.Width() + (c.page == 1 ? 200 : 100));  // the pattern page follows the window
    // Pages without a starting date return null here and skip the check.
    if (d.FromCalendar()) {
      EXPECT_EQ(modFormats::FormatIsoDate(d.FromCalendar()->Value()), kToday);
    }
    EXPECT_EQ(d.MemberUIDs(), c.members);
  }
}

TEST_F(frmAddScheduleTest, ARowBeingChangedGivesTheStartingDatesAndValues) {
  cTableColumns exception;
  exception.ScheduleDateStart() = "2026-12-20";
  exception.ScheduleDateEnd() = "2026-12-24";
  exception.Priority = 4;
  exception.RoutingModel() = "R1";
  exception.RoutingAreas() = "A|C";
  frmAddSchedule& d = OpenItem(UsrRout, 2, {"T1"}, {"", 0, std::nullopt, exception, std::nullopt});
  EXPECT_EQ(modFormats::FormatIsoDate(d.CalShiftException(1).Value()), "2026-12-20");
  EXPECT_EQ(modFormats::FormatIsoDate(d.CalShiftException(2).Value()), "2026-12-24");
  EXPECT_EQ(d.txtPriority.Text(), "4");
  // List keys are an "x" followed by the code, so the bare "x" is the entry with an empty code. It
  // must lose the selection to R1.
  EXPECT_TRUE(d.lvShift.ListItems().Item("xR1")->Selected());
  EXPECT_FALSE(d.lvShift.ListItems().Item("x")->Selected());
  std::vector<std::string> checked;
  for (const auto& item : d.lvRoutAreas.ListItems())
    if (item->Checked()) checked.push_back(item->Key());
  // The stored text "A|C" is split at the bar, and B, which lies between the two, stays unchecked.
  EXPECT_EQ(checked, (std::vector<std::string>{"xA", "xC"}));
  // "Uncheck All" clears the check marks and nothing else.
  forms::UserInput::Click(d.cmdUncheckAll);
  for (const auto& item : d.lvRoutAreas.ListItems()) EXPECT_FALSE(item->Checked());
  // Selection and check mark are separate states of an entry, and the button touches the second
  // alone.
  EXPECT_TRUE(d.lvRoutAreas.ListItems().Item("xA")->Selected());

  // A new routing exception starts with priority 1.
  OpenItem(UsrRout, 2, {"T1"});
  // Read through dialog, since the item was opened again after d was taken.
  EXPECT_EQ(dialog->txtPriority.Text(), "1");

  // A skill exception row without dates starts on the owner's date; without a row both skill
  // lists open unmarked.
  cTableColumns skills;
  // RangeStart is left empty on purpose: the first calendar then falls back to the owner's date
  // while the second still takes the row's end date.
  skills.RangeEnd() = "2026-12-31";
  skills.Sk_ACode = "GAS";
  OpenItem(UsrSkill, 2, {"T1"}, {"", 0, std::nullopt, std::nullopt, skills});
  EXPECT_EQ(modFormats::FormatIsoDate(dialog->CalSkillException(0).Value()), kToday);
  EXPECT_EQ(modFormats::FormatIsoDate(dialog->CalSkillException(1).Value()), "2026-12-31");
  EXPECT_TRUE(dialog->lvAddSkills.ListItems().Item("xGAS")->Selected());
  OpenItem(UsrSkill, 2, {"T1"});
  // The count makes sure the loop below has entries to look at; on an empty list it would pass
  // without testing anything.
  EXPECT_EQ(dialog->lvAddSkills.ListItems().Count(), 2);
  for (const auto& item : dialog->lvAddSkills.ListItems()) EXPECT_FALSE(item->Selected());

  // A break being changed: its values, End By with its end date.
  cTableColumns brk;
  brk.ScheduleDate() = "2026-12-19";
  brk.StartTime() = "13:15";
  brk.Duration() = "45";
  brk.Recurrence() = "2";
  brk.BreakType() = "L";
  // The end date is what selects the second option, End By, when the break opens.
  brk.BreakDateEnd() = "2027-01-09";
  OpenItem(UsrSched, 3, {"T1"}, {"", 0, brk, std::nullopt, std::nullopt});
  EXPECT_EQ(modFormats::FormatIsoDate(dialog->calBreakException.Value()), "2026-12-19");
  EXPECT_EQ(dialog->FraClock.Text(), "13:15");
  EXPECT_EQ(dialog->txtDuration.Text(), "45");
  EXPECT_EQ(dialog->lstBreakTypes.Text(), "L");
  EXPECT_TRUE(dialog->optEndDate(1).Value());
  EXPECT_TRUE(dialog->CalBreakExceptionEnd.Enabled());
  EXPECT_EQ(modFormats::FormatIsoDate(CDate(dialog->CalBreakExceptionEnd.Value())), "2027-01-09");
  // The break types offer an empty entry and no time-off type.
  std::vector<std::string> types;
  for (int i = 0; i < dialog->lstBreakTypes.ListCount(); ++i) types.push_back(dialog->lstBreakTypes.List(i));
  EXPECT_EQ(types, (std::vector<std::string>{"", "L"}));
}

TEST_F(frmAddScheduleTest, ProficiencyAndPriorityPreselectNumericallyAndTheGroupsKeepTheirOrder) {
  // A0 is appended behind G1 and G2, so it comes last in the table but first in a sorted list.
  // That difference lets the test tell the two orders apart.
  tree.store.Table("QuotaGroup")->AddRow(Variant("A0,First,,"));
  cTableColumns row;
  row.QuotaGroup() = "G2";
  // The row holds "1" while the list shows "1.0"; a comparison as text would find no match.
  row.Proficiency() = "1";
  frmAddSchedule& d = OpenItem(UsrProf, 3, {"T1"}, {"", 0, std::nullopt, std::nullopt, row});
  EXPECT_EQ(d.cboQGroup.List(0), "A0");  // the list is sorted
  EXPECT_EQ(d.cboQGroup.Text(), "G2");
  EXPECT_EQ(d.cboQProf(1).Text(), "1.0");
  // The shared table keeps its order for the other readers.
  EXPECT_EQ(tree.store.Table("QuotaGroup")->Row(1)->Field(Variant("code")), "G1");
  // A group that is not listed selects the first.
  row.QuotaGroup() = "G9";
  OpenItem(UsrProf, 3, {"T1"}, {"", 0, std::nullopt, std::nullopt, row});
  EXPECT_EQ(dialog->cboQGroup.ListIndex(), 0);
}

TEST_F(frmAddScheduleTest, EndByShowsItsDateInTheRegionalDateFormat) {
  // The host writes its date format as the Format function reads it ("mm" next to a day or
  // year is the month); the picker must not show minutes there.
  struct Case {
    const char* dateFormat;
    const char* shown;
  };
  // The 26th can't be read as a month, so swapped day and month would show. The March date tells
  // "mm" (03) from "m" (3), and the escaped format with blanks around it must come out as
  // 2027-03-26, without the backslashes or the blanks.
  const Case cases[] = {
      {"mm/dd/yyyy", "03/26/2027"},
      {"dd/mm/yyyy", "26/03/2027"},
      {"m/d/yyyy", "3/26/2027"},
      {" yyyy\\-mm\\-dd ", "2027-03-26"},
      {"dd mmm yyyy", "26 Mar 2027"},
  };
  cTableColumns brk;
  brk.ScheduleDate() = "2026-12-19";
  brk.StartTime() = "13:15";
  brk.Duration() = "45";
  brk.Recurrence() = "2";
  brk.BreakDateEnd() = "2027-03-26";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dateFormat);
    // The format has to be set before the dialog opens, because the picker is filled while
    // opening.
    globals.SetCalendarFormats(c.dateFormat, "hh:nn AM/PM");
    OpenItem(UsrSched, 3, {"T1"}, {"", 0, brk, std::nullopt, std::nullopt});
    EXPECT_EQ(dialog->CalBreakExceptionEnd.Text(), c.shown);
  }
}

TEST_F(frmAddScheduleTest, TheEndDateRangeFollowsTheRecurrenceAndTheOptions) {
  frmAddSchedule& d = OpenItem(UsrSched, 3, {"T1"});
  // A new break does not recur, so there is no range to end and the whole frame is off.
  EXPECT_EQ(d.txtRecurrence.Text(), "0");
  EXPECT_FALSE(d.fraDateRange.Enabled());
  EXPECT_TRUE(d.optEndDate(0).Value());
  TypeInto(d.txtRecurrence.txtTextBox, "2");
  EXPECT_TRUE(d.fraDateRange.Enabled());
  EXPECT_TRUE(d.optEndDate(1).Enabled());
  forms::UserInput::Click(d.optEndDate(1));
  // The frame's Tag repeats the index of the chosen option, so it must move together with the
  // option buttons.
  EXPECT_EQ(d.fraDateRange.Tag(), "1");
  EXPECT_TRUE(d.CalBreakExceptionEnd.Enabled());
  EXPECT_FALSE(d.optEndDate(0).Value());
  forms::UserInput::Click(d.optEndDate(0));
  EXPECT_EQ(d.fraDateRange.Tag(), "0");
  EXPECT_FALSE(d.CalBreakExceptionEnd.Enabled());
  EXPECT_FALSE(d.optEndDate(1).Value());
  // End By is chosen again so that the return to recurrence 0 has something to undo: the date is
  // disabled and the Tag goes from "1" back to "0".
  forms::UserInput::Click(d.optEndDate(1));
  TypeInto(d.txtRecurrence.txtTextBox, "0");
  EXPECT_FALSE(d.fraDateRange.Enabled());
  EXPECT_FALSE(d.CalBreakExceptionEnd.Enabled());
  EXPECT_EQ(d.fraDateRange.Tag(), "0");
}

// What a page's fields hold, one text: the break page's boxes, break types and end-date
// options, the pattern list and the proficiency page's lists, each list with its choice.
std::string PageFields(const frmAddSchedule& d) {
  // Joins the entries with commas and adds the chosen index after "@". A list holding an empty
  // entry and L with nothing chosen reads ",L @-1". The parameter is generic because the lists are
  // different control types.
  auto entries = [](const auto& list) {
    std::string text;
    for (int i = 0; i < list.ListCount(); ++i) text += (i ? "," : "") + list.List(i);
    return text + " @" + std::to_string(list.ListIndex());
  };
  return "duration=" + d.txtDuration.Text() + " variance=" + d.txtVariance.Text() + " recurrence=" +
         d.txtRecurrence.Text() + " types=" + entries(d.lstBreakTypes) + " type=" + d.lstBreakTypes.Text() +
         " endBy=" + (d.optEndDate(1).Value() ? "1" : "0") + " patterns=" + entries(d.lstShift) +
         " groups=" + entries(d.cboQGroup) + " profs=" + entries(d.cboQProf(1));
}

TEST_F(frmAddScheduleTest, ANewItemStartsFromTheDesignWhateverTheLastMembersItemLeft) {
  // The calendar keeps one dialog for every editor it opens: the second technician's Add
  // opens it as the first one's did, whatever the first one typed and chose.
  struct Case {
    int32_t mode;
    int tab;  // the editor's tab chosen first (0: the one it opens on)
    int16_t add;  // its Add button
    // Returns void, as the ASSERT macros require. A failed ASSERT leaves just this function, so
    // the handler still presses Apply and Close and the dialog does not stay open.
    std::function<void(frmAddSchedule&)> edit;
    const char* fresh;  // the page's fields as a new item opens it
  };
  const Case cases[] = {
      {UsrSched, 3, 3,
       [](frmAddSchedule& d) {
         TypeInto(d.txtDuration.txtTextBox, "45");
         TypeInto(d.txtVariance.txtTextBox, "5");
         TypeInto(d.txtRecurrence.txtTextBox, "2");
         forms::UserInput::Click(d.optEndDate(1));
         ASSERT_TRUE(d.lstBreakTypes.ChooseFromList(1));
       },
       "duration= variance= recurrence=0 types=,L @-1 type= endBy=0 patterns= @-1 groups= @-1 profs= @-1"},
      {UsrSched, 1, 1, [](frmAddSchedule& d) { ClickEntry(d.lstShift, "P4"); },
       "duration= variance= recurrence= types= @-1 type= endBy=0 patterns=P1,P4 @0 groups= @-1 profs= @-1"},
      {UsrProf, 0, 3, [](frmAddSchedule& d) { ASSERT_TRUE(d.cboQProf(1).ChooseFromList(2)); },
       "duration= variance= recurrence= types= @-1 type= endBy=0 patterns= @-1 groups=G1,G2 @0 profs=1.0,2,3 @0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.tab));
    // One dialog per case, living across both members; a fresh one for each member would hide
    // values left over from the first.
    frmAddSchedule kept;
    std::vector<std::string> opened;
    // Runs each time the form opens. The fields are recorded before anything is touched; the first
    // opening is then edited and applied, the second just closed.
    forms::Driver::OnForm<frmAddSchedule>("frmAddSchedule", [&](frmAddSchedule& d) {
      opened.push_back(PageFields(d));
      if (opened.size() == 1) {
        c.edit(d);
        forms::UserInput::Click(d.cmdApply(d.Page()));
      }
      forms::UserInput::Click(d.cmdClose(d.Page()));
    });
    for (const char* member : {"T1", "T2"}) {
      OpenEditor(c.mode, {member});
      // The new editor has to receive the kept dialog before its Add button is pressed, so that
      // both members go through the same object.
      editor->ItemDialog(&kept);
      if (c.tab) ChooseTab(c.tab);
      forms::UserInput::Click(editor->cmdAdd(c.add));
    }
    // Both openings must have been seen before the list is indexed.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], c.fresh);
    EXPECT_EQ(opened[1], c.fresh);
  }
}

TEST_F(frmAddScheduleTest, DatesPickedMoveTheOwnersCalendarAndClosingRedrawsIt) {
  frmAddSchedule& d = OpenItem(UsrSched, 2, {"T1", "T2"});
  // The end date is picked first and the start date second, with different days, so each pick has
  // to move the owner's calendar on its own.
  ASSERT_TRUE(d.CalShiftException(2).ClickDate(Variant(IsoDay("2026-12-23"))));
  EXPECT_EQ(modFormats::FormatIsoDate(editor->CalShiftException.Value()), "2026-12-23");
  ASSERT_TRUE(d.CalShiftException(1).ClickDate(Variant(IsoDay("2026-12-21"))));
  EXPECT_EQ(modFormats::FormatIsoDate(editor->CalShiftException.Value()), "2026-12-21");
  forms::UserInput::Click(d.cmdClose(2));
  EXPECT_FALSE(d.Loaded());
  // Closing also lets go of the members the item was opened for.
  EXPECT_TRUE(d.MemberUIDs().empty());
  // A date picked on the pattern page leaves the owner's calendar alone.
  OpenItem(UsrSched, 1, {"T1"});
  ASSERT_TRUE(dialog->Cal.ClickDate(Variant(IsoDay("2026-12-22"))));
  EXPECT_EQ(modFormats::FormatIsoDate(editor->Cal.Value()), kToday);
}

TEST_F(frmAddScheduleTest, TheSkillExceptionWindowGrowsOverTheEditorsSecondTab) {
  // The height is copied as a number before the dialog is opened a second time.
  const double plain = OpenItem(UsrSkill, 2, {"T1"}).Height();
  // The hook acts on the editor before the item opens, so the dialog already finds the second tab
  // chosen when it works out its height.
  prepareEditor = [this](FrmShift&) { ChooseTab(2); };
  EXPECT_EQ(OpenItem(UsrSkill, 2, {"T1"}).Height(), plain + 1250);
}

TEST_F(frmAddScheduleTest, TheEditorShowsItModallyThroughItsInterfaceAndReadsTheFlag) {
  OpenEditor(UsrSched, {"T1"});
  frmAddSchedule made;
  IScheduleItemDialog& d = made;
  // Everything the dialog needs is handed over before Show, the way a caller that knows nothing
  // but the interface has to do it.
  d.SetShift("");
  d.SetDate(IsoDay(kToday));
  d.SetRotationOffset(0);
  d.SetBreakException(std::nullopt);
  d.SetException(std::nullopt);
  d.SetUser(tree.Member("T1"));
  d.BUID("MID");
  d.SetTranslate(translator);
  d.Controller(controller.get());
  d.Owner(editor.get());
  d.SetScheduleItem(1);
  d.FormMode(UsrSched);
  d.FormMember(0);
  bool shown = false;
  // Registered before Show, because a modal Show does not return until the form is closed. Without
  // the Close click in here the test would hang.
  forms::Driver::OnForm<frmAddSchedule>("frmAddSchedule", [&](frmAddSchedule& f) {
    shown = f.IsModal();
    forms::UserInput::Click(f.cmdApply(1));
    forms::UserInput::Click(f.cmdClose(1));
  });
  d.Show(editor.get());
  EXPECT_TRUE(shown);
  // The saved flag is read after the form has closed, so it has to outlive the unloading.
  EXPECT_TRUE(d.ItemSaved());
  EXPECT_FALSE(made.Loaded());
  EXPECT_EQ(Prompts(), (std::vector<std::string>{"Record has been saved"}));
  // Without an owner it does not open.
  frmAddSchedule alone;
  EXPECT_THROW(alone.Show(nullptr), Error);
}

TEST_F(frmAddScheduleTest, ThePatternWindowKeepsItsLeastSize) {
  frmAddSchedule& d = OpenItem(UsrSched, 1, {"T1"});
  // The least width is the sum of the controls that stand side by side plus fixed gaps, so it
  // follows the design if a control changes its width.
  const int least = static_cast<int>(d.Cal.Width() + d.lstShift.Width() + 2 * d.cmdApply(1).Width() + 1950);
  // Asks for less than the minimum both ways; the window must stop at its least width and at a
  // height of 5535.
  d.Move(d.Left(), d.Top(), 3000, 2000);
  EXPECT_EQ(d.Width(), least);
  EXPECT_EQ(d.Height(), 5535);
  d.Move(d.Left(), d.Top(), least + 1000, 7000);
  EXPECT_EQ(d.GridPattern.Width(), d.FraSched(1).Width() - 400);
  // The frame keeps 200 less than the window, and the grid 400 less than the frame: a width of
  // least + 1000 gives a frame of least + 800 and a grid of least + 400.
  EXPECT_EQ(d.FraSched(1).Width(), least + 1000 - 200);
}

}  // namespace
}  // namespace qor::marrowby::test
