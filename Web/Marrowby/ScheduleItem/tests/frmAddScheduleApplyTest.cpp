#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Forms/Screen.h"
#include "Web/Marrowby/ScheduleModel/ModelShift.h"
#include "Web/Marrowby/ScheduleItem/tests/ItemDialogTesting.h"

namespace qor::marrowby::test {
namespace {

constexpr const char* kSaved = "Record has been saved";
constexpr const char* kPast = "Can't create/change schedule for the past date";
constexpr const char* kEndBefore = "Schedule End Date has to be past Schedule Start Date";

class frmAddScheduleApplyTest : public ItemDialogFixture {
 protected:
  frmAddScheduleApplyTest() {
    tree.Rows("UserShift", {"T1,2026-12-17,P1,0"});
    tree.Rows("QuotaGroup", {"\"G,1\",Comma,,"});
    tree.Rows("UserQuotaProficiency", {"T1,\"G,1\",1.0"});
    LoadTree();
  }
  // Applies the page's item and answers the prompts it showed.
  std::vector<std::string> Apply() {
    const size_t mark = Mark();
    Ok();
    return Since(mark);
  }
  static void SetDates(frmAddSchedule& d, const std::string& From, const std::string& To) {
    d.FromCalendar()->SetValue(Variant(IsoDay(From)));
    if (d.ToCalendar()) d.ToCalendar()->SetValue(Variant(IsoDay(To)));
  }
};

TEST_F(frmAddScheduleApplyTest, APatternForTwoMembersRewritesOneRowAddsTheOtherAndShowsOneOwnerRow) {
  auto before1 = tree.Member("T1")->ShiftRowSet(), before2 = tree.Member("T2")->ShiftRowSet();
  frmAddSchedule& d = OpenItem(UsrSched, 1, {"T1", "T2"});
  ClickEntry(d.lstShift, "P4");
  forms::UserInput::Click(d.cmdOffSet(2));
  EXPECT_EQ(Apply(), (std::vector<std::string>{kSaved}));
  EXPECT_TRUE(d.ItemSaved());
  const std::vector<std::string> rows = Rows("UserShift");
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "T1,2026-12-17,P4,1"), 1);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "T1,2026-12-17,P1,0"), 0);
  EXPECT_EQ(rows.back(), "T2,2026-12-17,P4,1");
  // The undo stack: the rewritten row first, then the new one, each tagged with its key.
  EXPECT_EQ(Pending("UserShift"), (std::vector<std::string>{"T1,2026-12-17,P4,1", "T2,2026-12-17,P4,1"}));
  // Both members' cached rows were released.
  EXPECT_NE(tree.Member("T1")->ShiftRowSet(), before1);
  EXPECT_NE(tree.Member("T2")->ShiftRowSet(), before2);
  EXPECT_EQ(OwnerRows(1), (std::vector<std::string>{"T1|T2~2026-12-17=12/17/2026|P4|1"}));

  // Applying it again replaces the owner's row and the rows waiting for the commit (the
  // undo stack keeps a row by its tag); a date of yesterday is refused.
  forms::UserInput::Click(d.cmdOffSet(2));
  Apply();
  EXPECT_EQ(OwnerRows(1), (std::vector<std::string>{"T1|T2~2026-12-17=12/17/2026|P4|2"}));
  EXPECT_EQ(Pending("UserShift"), (std::vector<std::string>{"T1,2026-12-17,P4,2", "T2,2026-12-17,P4,2"}));
  d.Cal.SetValue(Variant(IsoDay("2026-12-16")));
  const size_t count = Rows("UserShift").size();
  EXPECT_EQ(Apply(), (std::vector<std::string>{kPast}));
  EXPECT_EQ(Rows("UserShift").size(), count);
}

TEST_F(frmAddScheduleApplyTest, AnOwnerRowWithoutDetailsIsReplacedOrLeftToTheEditorsRefill) {
  // The editor lists the row the first Apply wrote; the second opening finds it without details.
  prepareEditor = [](FrmShift& e) {
    forms::ListViewItems& rows = e.lvShift(1).ListItems();
    if (rows.Exists("T1~2026-12-17")) rows.Remove("T1~2026-12-17");
    rows.Add(0, "T1~2026-12-17", "stale");
  };
  OpenItem(UsrSched, 1, {"T1"});
  Apply();
  EXPECT_EQ(OwnerRows(1), (std::vector<std::string>{"T1~2026-12-17=12/17/2026|P1|0"}));
  std::vector<int16_t> refilled;
  OpenItem(UsrSched, 1, {"T1"});
  dialog->RefillOwnerList = [&](int16_t Tab) { refilled.push_back(Tab); };
  EXPECT_EQ(Apply(), (std::vector<std::string>{kSaved}));
  EXPECT_EQ(refilled, (std::vector<int16_t>{1}));
  EXPECT_EQ(OwnerRows(1), (std::vector<std::string>{"T1~2026-12-17=stale"}));
}

TEST_F(frmAddScheduleApplyTest, ExceptionDatesAreCheckedAgainstTodayAndEachOther) {
  struct Case {
    const char *from, *to;
    std::vector<std::string> prompts;
  };
  const Case cases[] = {
      {"2026-12-16", "2026-12-24", {kPast}},  // the start is checked on its own
      {"2026-12-16", "2026-12-16", {kPast}},
      {"2026-12-24", "2026-12-18", {kEndBefore}},
      {"2026-12-17", "2026-12-17", {kSaved}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + ".." + c.to);
    frmAddSchedule& d = OpenItem(UsrSched, 2, {"T1"});
    ClickRow(d.lvShift, "xDAY");
    SetDates(d, c.from, c.to);
    EXPECT_EQ(Apply(), c.prompts);
  }
  EXPECT_EQ(Rows("UserShiftException"), (std::vector<std::string>{"T1,2026-12-17,2026-12-17,DAY"}));
  // The same start again rewrites that row; a day off stores an empty model and shows the
  // day-off text.
  ClickRow(dialog->lvShift, "x");
  SetDates(*dialog, "2026-12-17", "2026-12-19");
  Apply();
  EXPECT_EQ(Rows("UserShiftException"), (std::vector<std::string>{"T1,2026-12-17,2026-12-19,"}));
  EXPECT_EQ(OwnerRows(2), (std::vector<std::string>{"T1~2026-12-17=12/17/2026|12/19/2026|<Day Off>"}));
  // A single-choice list without a choice asks for one.
  OpenItem(UsrSched, 2, {"T1"});
  EXPECT_EQ(Apply(), (std::vector<std::string>{"Field Shift List is required."}));
}

TEST_F(frmAddScheduleApplyTest, ARoutingExceptionStoresItsModelsAreasAndPriority) {
  frmAddSchedule& d = OpenItem(UsrRout, 2, {"T1"});
  ClickRow(d.lvShift, "xR1");
  ClickRow(d.lvShift, "xR2", forms::vbCtrlMask);
  d.lvRoutAreas.ListItems().Item("xB")->SetChecked(true);
  d.lvRoutAreas.ListItems().Item("xC")->SetChecked(true);
  TypeInto(d.txtPriority, "2x");
  EXPECT_EQ(d.txtPriority.Text(), "2");
  EXPECT_EQ(Apply(), (std::vector<std::string>{kSaved}));
  EXPECT_EQ(Rows("UserRoutingAreaException"), (std::vector<std::string>{"T1,2026-12-17,2026-12-17,R1|R2,B|C,2"}));
  EXPECT_EQ(OwnerRows(2), (std::vector<std::string>{"T1~2026-12-17=12/17/2026|12/17/2026|R1|R2|B|C|2"}));
  auto row = editor->lvShift(2).ListItems().Item("T1~2026-12-17");
  EXPECT_EQ(row->ListSubItems()(3)->ToolTipText(), "B|C");
  // Without areas the priority shows 0; an emptied priority becomes 1 when left.
  OpenItem(UsrRout, 2, {"T1"});
  ClickRow(dialog->lvShift, "xR1");
  TypeInto(dialog->txtPriority, "");
  forms::UserInput::Click(dialog->lvRoutAreas);
  EXPECT_EQ(dialog->txtPriority.Text(), "1");
  for (const auto& item : dialog->lvRoutAreas.ListItems()) item->SetChecked(false);
  Apply();
  EXPECT_EQ(OwnerRows(2).back(), "T1~2026-12-17=12/17/2026|12/17/2026|R1||0");
}

TEST_F(frmAddScheduleApplyTest, BreaksAreCutAtMidnightAndRefusedEntriesWriteNothing) {
  struct Case {
    const char *start, *duration, *variance, *recurrence;
    std::vector<std::string> prompts;
    const char* stored;  // the duration written and shown; "" when refused
  };
  const std::string dur = "Field Duration is required.";
  const Case cases[] = {
      {"23:00", "120", "", "0", {kSaved}, "60"},
      {"23:00", "30", "5", "", {kSaved}, "30"},
      {"00:00", "1440", "", "0", {kSaved}, "1440"},
      {"22:00", "120", "", "0", {kSaved}, "120"},
      {"10:00", "", "", "0", {dur}, ""},
      {"10:00", "0", "", "0", {dur}, ""},
      {"10:00", "1441", "", "0", {dur}, ""},
      {"10:00", "1.5", "", "0", {dur}, ""},
      {"10:00", "30", "1e2", "-1",
       {"Field Variance requires numeric value", "Field Recurrence requires numeric value"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.duration + " " + c.variance + " " + c.recurrence);
    frmAddSchedule& d = OpenItem(UsrSched, 3, {"T1"});
    d.FraClock.SetText(c.start);
    d.txtDuration.SetText(c.duration);
    d.txtVariance.SetText(c.variance);
    d.txtRecurrence.SetText(c.recurrence);
    const size_t before = Rows("UserBreakException").size();
    EXPECT_EQ(Apply(), c.prompts);
    if (*c.stored) {
      EXPECT_EQ(d.txtDuration.Text(), c.stored);
      EXPECT_EQ(Rows("UserBreakException").back(), std::string("T1,2026-12-17,") + c.start + "," + c.stored + "," +
                                                       c.variance + "," + c.recurrence + ",,");
      EXPECT_EQ(editor->lvShift(3).ListItems().Item(std::string("T1~2026-12-17~") + c.start)->SubItems(2), c.stored);
    } else {
      EXPECT_EQ(Rows("UserBreakException").size(), before);
    }
  }
  // The focus ends on the last box refused.
  EXPECT_EQ(forms::Screen::ActiveControl(), &dialog->txtRecurrence.txtTextBox);
}

// T3 works the night from 22:00 to 06:00 today.
class NightShiftBreakTest : public ItemDialogFixture {
 protected:
  NightShiftBreakTest() {
    tree.Rows("Shift", {"NITE,Night,22:00,06:00,,"});
    tree.Rows("UserShiftException", {"T3,2026-12-17,2026-12-17,NITE"});
    LoadTree();
  }
};

TEST_F(NightShiftBreakTest, ABreakOutsideTheMembersShiftIsTakenAsAnyOther) {
  // The page checks its entries and its dates, not the member's shift: a break the night shift
  // does not hold is written and saved like one it holds (the shift's model cuts nothing for it).
  const auto night = std::dynamic_pointer_cast<ModelShift>(tree.Member("T3")->ShiftRowSet()->CurrentModel(kToday));
  ASSERT_TRUE(night);
  ASSERT_EQ(night->ShiftStart + "-" + night->ShiftStop, "22:00-06:00");
  for (const char* start : {"14:15", "23:00"}) {
    SCOPED_TRACE(start);
    frmAddSchedule& d = OpenItem(UsrSched, 3, {"T3"});
    d.FraClock.SetText(start);
    TypeInto(d.txtDuration.txtTextBox, "30");
    const size_t mark = Mark();
    Ok();
    EXPECT_EQ(Since(mark), (std::vector<std::string>{kSaved}));
    EXPECT_EQ(Rows("UserBreakException").back(), std::string("T3,2026-12-17,") + start + ",30,,0,,");
  }
}

TEST_F(frmAddScheduleApplyTest, AnExpiredSessionOrAMissingRightWritesNothing) {
  frmAddSchedule& d = OpenItem(UsrSched, 1, {"T1"});
  ClickEntry(d.lstShift, "P4");
  timedOut = true;
  const int asked = timeOutQuestions;
  EXPECT_TRUE(Apply().empty());
  EXPECT_EQ(timeOutQuestions, asked + 1);
  EXPECT_FALSE(d.Loaded());
  EXPECT_FALSE(d.ItemSaved());
  timedOut = false;
  // The shift edit code is "SS": "SSV" alone, or a code holding it, does not do.
  for (const char* privileges : {"SSV", "SSX|SR"}) {
    SCOPED_TRACE(privileges);
    globals.SetPrivileges(ConfigGlobals::PrivilegesOf(privileges));
    OpenItem(UsrSched, 1, {"T1"});
    ClickEntry(dialog->lstShift, "P4");
    EXPECT_EQ(Apply(), (std::vector<std::string>{
                           "Please contact System Administrator for privileges to Add/Edit/Delete schedule."}));
  }
  EXPECT_EQ(Rows("UserShift"), (std::vector<std::string>{"U1,2026-01-01,P1,", "T1,2026-12-17,P1,0"}));
  EXPECT_TRUE(Pending("UserShift").empty());
  // Routing items cannot be added in the modes that offer no list.
  globals.SetPrivileges(ConfigGlobals::PrivilegesOf(kEveryEditCode));
  OpenItem(Routing, 2, {"T1"});
  EXPECT_EQ(Apply(), (std::vector<std::string>{"No routing item can be added here."}));
}

TEST_F(frmAddScheduleApplyTest, ProficienciesFindTheirRowByValueAndSkillsWriteARowEach) {
  cTableColumns row;
  row.QuotaGroup() = "G,1";
  frmAddSchedule& d = OpenItem(UsrProf, 3, {"T1"}, {"", 0, std::nullopt, std::nullopt, row});
  ASSERT_EQ(d.cboQGroup.Text(), "G,1");
  d.cboQProf(1).SetListIndex(2);
  EXPECT_EQ(Apply(), (std::vector<std::string>{kSaved}));
  EXPECT_EQ(Rows("UserQuotaProficiency"), (std::vector<std::string>{"U1,G1,80", "T1,\"G,1\",3"}));
  EXPECT_EQ(OwnerRows(3), (std::vector<std::string>{"T1~G,1=G,1|3"}));

  // Skills: one row per selected skill; none selected asks for one.
  frmAddSchedule& s = OpenItem(UsrSkill, 3, {"T1", "T2"});
  EXPECT_EQ(Apply(), (std::vector<std::string>{"Field Skill Code is required."}));
  ClickRow(s.lvSkill, "xEL");
  ClickRow(s.lvSkill, "xGAS", forms::vbCtrlMask);
  s.cboPriority.SetListIndex(1);
  EXPECT_EQ(Apply(), (std::vector<std::string>{kSaved}));
  EXPECT_EQ(Rows("UserSkill"), (std::vector<std::string>{"U1,EL,80,1", "T1,EL,1.0,2", "T2,EL,1.0,2", "T1,GAS,1.0,2",
                                                          "T2,GAS,1.0,2"}));
  EXPECT_EQ(OwnerRows(3), (std::vector<std::string>{"T1|T2~EL=EL|Electrics|1.0|2", "T1|T2~GAS=GAS|Gas|1.0|2"}));
}

TEST_F(frmAddScheduleApplyTest, SkillExceptionsAreKeyedByBothDates) {
  frmAddSchedule& d = OpenItem(UsrSkill, 2, {"T1"});
  ClickRow(d.lvRemoveSkills, "xEL");
  ClickRow(d.lvAddSkills, "xGAS");
  SetDates(d, "2026-12-18", "2026-12-20");
  EXPECT_EQ(Apply(), (std::vector<std::string>{kSaved}));
  SetDates(d, "2026-12-18", "2026-12-22");
  Apply();
  EXPECT_EQ(Rows("UserSkillException"),
            (std::vector<std::string>{"T1,2026-12-18,2026-12-20,EL,GAS,1.0,1", "T1,2026-12-18,2026-12-22,EL,GAS,1.0,1"}));
  EXPECT_EQ(OwnerRows(3), (std::vector<std::string>{"T1~2026-12-18~2026-12-20=12/18/2026|12/20/2026|EL|GAS|1.0|1",
                                                     "T1~2026-12-18~2026-12-22=12/18/2026|12/22/2026|EL|GAS|1.0|1"}));
  // Tagged by both dates, the two wait apart for the commit.
  EXPECT_EQ(Pending("UserSkillException").size(), 2u);
  SetDates(d, "2026-12-22", "2026-12-20");
  EXPECT_EQ(Apply(), (std::vector<std::string>{kEndBefore}));
}

}  // namespace
}  // namespace qor::marrowby::test
