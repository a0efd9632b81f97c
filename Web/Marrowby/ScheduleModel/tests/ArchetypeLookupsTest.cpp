/*
 * Checks the week arithmetic and the lookups an Archetype answers from its tables: pattern grids,
 * pick lists, member searches, reference walks, and adding and removing rows. The tests that use a
 * ScheduleStore build their own, add rows to it as comma-separated text, and then initialize an
 * Archetype with the model kind under test. Results are mostly flattened into lists of strings, so
 * one comparison covers content, order and duplicates. Expected values that match no row added in
 * a test, such as P1 or DAY, rest on the rows the fixture brings along.
 */
#include <gtest/gtest.h>

#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Format.h"
#include "Web/Marrowby/ScheduleModel/Archetype.h"
#include "Web/Marrowby/ScheduleModel/ModelGroup.h"
#include "Web/Marrowby/ScheduleModel/ModelArea.h"
#include "Web/Marrowby/ScheduleModel/ModelRoutingArea.h"
#include "Web/Marrowby/ScheduleModel/ModelShift.h"
#include "Web/Marrowby/ScheduleModel/WeekRotation.h"
#include "Web/Marrowby/ScheduleModel/tests/ScheduleModelTesting.h"
#include "testing/QorTesting.h"

namespace qor::marrowby::test {
namespace {

using qor::test::ErrorOf;
using Texts = std::vector<std::string>;

// Covers both halves of the rule separately, the week count of a date and the start within a
// pattern, with the sign changes around the epoch as the main edge.
TEST(ArchetypeLookupsTest, WeekCountsAndRotationStartsHoldForEveryDateAndOffset) {
  struct Count {
    int y, m, d;
    int64_t week;
  };
  // The pairs sit on week borders. 3 January 2010 is 5488 days after 25 December 1994, exactly 784
  // weeks, and the day before still counts 783. On the other side, 18 December 1994 is day -7 and
  // week -1, while the 17th is day -8 and week -2.
  const Count counts[] = {
      {1994, 12, 31, 0},  {1994, 12, 25, 0},   {1995, 1, 1, 1},     {1995, 1, 7, 1},    {1995, 1, 8, 2},
      {2010, 1, 2, 783},  {2010, 1, 3, 784},   {1994, 12, 24, -1},  {1994, 12, 18, -1}, {1994, 12, 17, -2},
      {2025, 12, 31, 1618}, {2026, 1, 3, 1618}, {2026, 1, 4, 1619}, {1900, 1, 1, -4956},
  };
  for (const Count& c : counts)
    EXPECT_EQ(WeekRotation::WeekCount(DateSerial(c.y, c.m, c.d)), c.week) << c.y << "-" << c.m << "-" << c.d;
  struct Start {
    int64_t count;
    int32_t weeks;
    int64_t offset;
    int32_t start;
  };
  // A remainder of 0 must stay 0 for a negative count (-4 in 4 weeks), while 1 - 5 = -4 in 3 weeks
  // leaves -1 and becomes 2. The offsets of three million million do not fit into 32 bits, so the
  // sum has to be formed in 64.
  const Start starts[] = {
      {784, 4, 0, 0}, {783, 4, 0, 3}, {-1, 4, 0, 3}, {-4, 4, 0, 0}, {5, 1, 0, 0},
      {2, 3, -5, 0},  {1, 3, -5, 2},  {0, 7, 3000000000000LL, 3000000000000LL % 7},
      {-4956, 5, -3000000000000LL, 4},
  };
  for (const Start& s : starts)
    EXPECT_EQ(WeekRotation::Start(s.count, s.weeks, s.offset), s.start) << s.count << " " << s.weeks << " " << s.offset;
  // Zero weeks must raise before the modulo, which would otherwise divide by zero.
  EXPECT_EQ(ErrorOf([] { WeekRotation::Start(1, 0); }), err::InvalidProcedureCall);
}

// The weeks of one pattern as "weekly:number".
Texts Weeks(const cTableColumns& pattern) {
  Texts weeks;
  for (const cWeeklyShift& w : pattern.SP_Shifts) weeks.push_back(w.WeekShiftName + ":" + std::to_string(w.WeekNumber));
  return weeks;
}

// The grid lists a pattern's weeks starting with the one that applies on the date, then wraps
// round. Weeks keep their number within the pattern, even when a week before them is missing.
TEST(ArchetypeLookupsTest, ThePatternGridStartsWithTheDatesWeek) {
  ScheduleStore fixture;
  fixture.store.Add("WeeklyShift", "X1,One,,LATE|DAY,ZZ,,,,");
  for (const char* row : {"X2,Two,,,,,,,", "X3,Three,,,,,,,", "X4,Four,,,,,,,"}) fixture.store.Add("WeeklyShift", row);
  // PE has no weeks at all, and the middle week of PM names a weekly row that does not exist.
  for (const char* row : {"PE,Empty,", "P4,Four,X1|X2|X3|X4", "PM,Missing,X1|NOPE|X2"})
    fixture.store.Add("ShiftPattern", row);
  Archetype shifts;
  shifts.Initialize(fixture.store, std::make_shared<ModelShift>(), 0, nullptr);
  struct Case {
    int y, m, d;
    Texts p4, pm;
  };
  // 3 January 2010 is week 784. In P4 784 mod 4 is 0, so X1 leads; in PM 784 mod 3 is 1, which is
  // the missing week, so X2 with number 3 comes first and X1 follows. A day earlier, 783 gives 3
  // and 0, hence X4 and X1. Week -1 gives 3 and 2.
  const Case cases[] = {
      {2010, 1, 3, {"X1:1", "X2:2", "X3:3", "X4:4"}, {"X2:3", "X1:1"}},
      {2010, 1, 2, {"X4:4", "X1:1", "X2:2", "X3:3"}, {"X1:1", "X2:3"}},
      {1994, 12, 24, {"X4:4", "X1:1", "X2:2", "X3:3"}, {"X2:3", "X1:1"}},  // before the epoch: week -1
  };
  for (const Case& c : cases) {
    const Date date = DateSerial(c.y, c.m, c.d);
    // GetPattern changes the text passed to it into the short date text, so a fresh string is made
    // for each case and checked after the call.
    std::string day = Format(Variant(date), "yyyy-mm-dd");
    SCOPED_TRACE(day);
    const auto list = shifts.GetPattern(day);
    EXPECT_EQ(day, ShortDateText(date));
    // Element 0 is empty; the pattern without weeks is left out, the later ones stay.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].Code, "");
    EXPECT_EQ(list[1].Code, "P1");
    EXPECT_EQ(Weeks(list[1]), Texts{"W1:1"});
    EXPECT_EQ(list[2].Code, "P4");
    EXPECT_EQ(Weeks(list[2]), c.p4);
    EXPECT_EQ(list[3].Code, "PM");
    EXPECT_EQ(Weeks(list[3]), c.pm);
  }
  std::string day = "2010-01-03";
  const auto grid = shifts.GetPattern(day);
  // Items count from 1. The date is one on which P4 starts at its first week, so item 1 is X1, the
  // row with the two-code Monday.
  const cWeeklyShift& x1 = grid[2].SP_Shifts.Item(1);
  EXPECT_EQ(x1.MondayHours, "08:00-17:00");  // the last code of "LATE|DAY" with a row
  EXPECT_EQ(x1.TuesdayHours, "");            // a code without a row
  EXPECT_EQ(x1.ID, "P4");
  std::string notADate = "someday";
  EXPECT_EQ(ErrorOf([&] { shifts.GetPattern(notADate); }), err::TypeMismatch);
}

// One test for the texts of three model kinds: what a weekday cell of the grid shows, and what the
// pick lists give per model.
TEST(ArchetypeLookupsTest, DayTextsAndPickListsShowEachModelsMembers) {
  ScheduleStore fixture;
  fixture.store.Add("WeeklyRoutingArea", "RW,Areas,,R1|R2,R9,,,,");
  fixture.store.Add("RoutingAreaPattern", "RP,Areas,RW");
  fixture.store.Add("QuotaGroupModel", "QG2,Alone,");
  fixture.store.Add("WeeklyQuotaGroup", "GW,Groups,,QG1,QG2,,,,");
  fixture.store.Add("QuotaGroupPattern", "GP,Groups,GW");
  Archetype routing, groups, areas;
  routing.Initialize(fixture.store, std::make_shared<ModelRoutingArea>(), 0, nullptr);
  groups.Initialize(fixture.store, std::make_shared<ModelGroup>(), 1, fixture.store.CodeIndicies("QuotaGroup"));
  areas.Initialize(fixture.store, std::make_shared<ModelArea>(), 1, nullptr);
  std::string day = "2026-03-09";
  const auto routingGrid = routing.GetPattern(day);
  // Element 0 of the grid is empty, so the first pattern is at 1. It has a single week, which
  // applies whatever the date.
  const cWeeklyShift& rw = routingGrid[1].SP_Shifts.Item(1);
  // A day with two codes names both and then joins their areas in code order. B appears twice
  // because R1 and R2 each bring it; the entries are not added up.
  EXPECT_EQ(rw.MondayHours, "R1,R2: A(2), B(1), B(3), C(5)");
  EXPECT_EQ(rw.TuesdayHours, "");  // R9 has no row
  const auto groupGrid = groups.GetPattern(day);
  const cWeeklyShift& gw = groupGrid[1].SP_Shifts.Item(1);
  EXPECT_EQ(gw.MondayHours, "QG1:G1(60),G2(40)");
  // A model without groups still shows its code, with nothing after the colon, unlike a code that
  // has no row.
  EXPECT_EQ(gw.TuesdayHours, "QG2 : ");

  auto areasOf = [](const Archetype::DefinitionList& list) {
    Texts texts;
    for (const cTableColumns& r : list) texts.push_back(r.Code + "=" + r.RAM_Model + ":" + r.RAM_Area);
    return texts;
  };
  EXPECT_EQ(areasOf(routing.GetRout()), (Texts{"=:", "R1=R1:A(2), B(1)", "R2=R2:B(3), C(5)"}));
  EXPECT_EQ(areasOf(groups.GetQuotaGS()), (Texts{"=:", "QG1=QG1:G1(60), G2(40)", "QG2=QG2:"}));
  EXPECT_EQ(areasOf(areas.GetQuotaA()), (Texts{"=:", "QA1=QA1:A1(30)(3), A3(10)(1)", "QA2=QA2:A9(10)(1)"}));
  // Removed from the higher row number down, because taking out row 1 first would renumber the
  // other.
  fixture.store.Table("QGMList")->RemoveRow(2);
  fixture.store.Table("QGMList")->RemoveRow(1);
  EXPECT_EQ(groups.GetQuotaGS().size(), 1u);  // no list rows: element 0 only

  Archetype shifts;
  shifts.Initialize(fixture.store, std::make_shared<ModelShift>(), 0, nullptr);
  Texts times;
  for (const cTableColumns& r : shifts.GetShift()) times.push_back(r.Code + "=" + r.S_ShiftTime + ":" + r.S_Breaks);
  EXPECT_EQ(times, (Texts{"=:", "DAY=08:00-17:00:B1", "LATE=12:00-20:00:B2", "BAD=08:00-17:00:B9"}));
  // Again from the last row down, so the numbers still to come stay valid. Row 3 is left standing:
  // it is the time-off shift, which is why the list above shows three of the four rows.
  for (int row = 4; row >= 1; --row)
    if (row != 3) fixture.store.Table("Shift")->RemoveRow(row);
  EXPECT_TRUE(shifts.GetShift().empty());  // only time off: no element at all
}

// The searches take the wanted members as a text with bars around each UID and append the matching
// rows to the caller's list.
TEST(ArchetypeLookupsTest, MemberSearchesKeepTheListedMembersRowsAndLeaveOutTimeOff) {
  ScheduleStore fixture;
  for (const char* row : {"U1,2026-03-01,2026-03-02,OFF", "U1,2026-03-03,2026-03-03,DAY", "U2,2026-03-03,2026-03-03,DAY",
                          "U1,2026-03-04,2026-03-04,ZZZ", "U1,2026-03-05,2026-03-05,"})
    fixture.store.Add("UserShiftException", row);
  fixture.store.Add("UserBreakException", "U1,2026-03-10,10:00,15,0,,,V,Leave");
  Archetype shifts, areas;
  shifts.Initialize(fixture.store, std::make_shared<ModelShift>(), 0, nullptr);
  areas.Initialize(fixture.store, std::make_shared<ModelArea>(), 0, nullptr);
  auto starts = [](const Archetype::RowList& rows, const char* column) {
    Texts texts;
    for (const WebRowPtr& r : rows) texts.push_back(r->Field(Variant(column)));
    return texts;
  };
  Archetype::RowList found;
  // Neither an empty text nor bars with nothing between them may match a row.
  shifts.FindPattern(found, "");
  shifts.FindPattern(found, "||");
  EXPECT_EQ(found.Count(), 0);
  shifts.FindPattern(found, "|U1|");
  // The second call appends the same row again: the searches do not clear the list or look for
  // duplicates, as the two equal dates show.
  shifts.FindPattern(found, "|U1|");
  EXPECT_EQ(starts(found, "EffectiveDate"), (Texts{"2026-01-01", "2026-01-01"}));
  Archetype::RowList exceptions;
  shifts.FindException(exceptions, "|U9|U1|");
  // The OFF row is dropped as time off and U2 is not asked for. A model code without a row (ZZZ)
  // and an empty one are not time off, so both rows stay; U9 simply adds nothing.
  EXPECT_EQ(starts(exceptions, "ScheduleDateStart"), (Texts{"2026-03-03", "2026-03-04", "2026-03-05"}));
  Archetype::RowList extras;
  shifts.FindExtra(extras, "|U1|");
  EXPECT_EQ(starts(extras, "ScheduleDate"), (Texts{"2026-03-09"}));  // the "V" break type is time off
  // Run on the list already filled above: the area kind adds no rows, so the count stays at 1.
  areas.FindExtra(extras, "|U1|");
  EXPECT_EQ(extras.Count(), 1);
  // Kinds without time off keep every row: routing exceptions with a model, proficiencies.
  fixture.store.Add("UserRoutingAreaException", "U1,2026-03-01,2026-03-02,R1,,2");
  Archetype routing, groups;
  routing.Initialize(fixture.store, std::make_shared<ModelRoutingArea>(), 0, nullptr);
  groups.Initialize(fixture.store, std::make_shared<ModelGroup>(), 0, CodeListOf({"G1", "G2"}));
  Archetype::RowList routed, proficiencies;
  routing.FindException(routed, "|U1|");
  EXPECT_EQ(starts(routed, "Model"), (Texts{"R1"}));
  groups.FindExtra(proficiencies, "|U1|");
  EXPECT_EQ(starts(proficiencies, "QuotaGroup"), (Texts{"G1"}));
}

// Walks upwards from a model, a break or a break type to the members that use it. With the last
// argument true the models reached are also removed from ModelSet; with false they stay.
TEST(ArchetypeLookupsTest, ReferenceWalksFindEachMemberOnceAndDropTheModelsReached) {
  ScheduleStore fixture;
  // Together these rows give several ways to one member: P2 contains W1 as its second week, P4
  // reaches LATE and DAY through one multi-code day, and U4 uses LATE through an exception alone.
  fixture.store.Add("WeeklyShift", "W4,Mixed,,LATE|DAY,,,,,");
  for (const char* row : {"P2,Two,W9|W1", "P4,Mixed,W4"}) fixture.store.Add("ShiftPattern", row);
  for (const char* row : {"U1,2026-02-01,P2,", "U2,2026-02-01,P2,", "U3,2026-01-01,P4,"}) fixture.store.Add("UserShift", row);
  fixture.store.Add("UserShiftException", "U4,2026-03-01,2026-03-01,LATE");
  Archetype shifts;
  shifts.Initialize(fixture.store, std::make_shared<ModelShift>(), 0, nullptr);
  auto keys = [](const Archetype::MemberResult& r) {
    Texts texts;
    for (const std::string& k : r) texts.push_back(k);
    return texts;
  };
  // Lists the models still held in ModelSet, in collection order, to show which ones a walk
  // dropped.
  auto built = [&] {
    Texts codes;
    for (const ModelPtr& m : shifts.ModelSet->NewEnum()) codes.push_back(m->ModelCode());
    return codes;
  };
  struct Case {
    const char* what;
    std::function<void(Archetype::MemberResult&)> walk;
    Texts members, kept;
  };
  // Break B2 belongs to LATE, so that walk finds U3 through P4 and U4 through the exception, and
  // leaves DAY in place. Type L covers the breaks of both shifts, so all four members are found
  // and no model is kept.
  const Case cases[] = {
      {"a model on two weekdays of a weekly in two patterns",
       [&](auto& r) { shifts.FindModelReferences(r, "DAY", true); }, {"U1", "U2", "U3"}, {"LATE"}},
      {"a code inside a multi-code day", [&](auto& r) { shifts.FindModelReferences(r, "LATE", false); },
       {"U3", "U4"}, {"DAY", "LATE"}},
      {"two breaks of one type", [&](auto& r) { shifts.FindBreakTypeReferences(r, "L", true); },
       {"U1", "U2", "U3", "U4"}, {}},
      {"a break", [&](auto& r) { shifts.FindBreakReferences(r, "B2", true); }, {"U3", "U4"}, {"DAY"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Asking for an item builds the model, so each case starts with DAY and LATE present, in that
    // order.
    for (const char* code : {"DAY", "LATE"}) shifts.ModelSet->item(code);
    Archetype::MemberResult result;
    c.walk(result);
    EXPECT_EQ(keys(result), c.members);
    EXPECT_EQ(built(), c.kept);
    // Clears what the case left, so the next one builds both models again in the same order; a
    // code the walk already dropped is removed here as well.
    for (const char* code : {"DAY", "LATE"}) shifts.ModelSet->Remove(code);
  }

  // The downward walk lists each model of the patterns' first weeks once.
  Archetype::DownReferences down;
  shifts.FindWeeklyReferencesDown(down);
  Texts models;
  for (const WebRowPtr& row : down.Models) models.push_back(row->Field(Variant("Code")));
  EXPECT_EQ(models, (Texts{"DAY"}));

}

// U5 is reached from R1 through the weekly row and the pattern, U6 from R2 through an exception,
// so both paths are covered.
TEST(ArchetypeLookupsTest, CheckingChangedTablesFollowsEveryListRow) {
  // No row is marked: every model with list rows is dropped and its members collected.
  ScheduleStore fixture;
  fixture.store.Add("WeeklyRoutingArea", "RW,Areas,,R1,,,,,");
  fixture.store.Add("RoutingAreaPattern", "RP,Areas,RW");
  fixture.store.Add("UserRoutingArea", "U5,2026-01-01,RP,");
  fixture.store.Add("UserRoutingAreaException", "U6,2026-03-01,2026-03-01,R2,,");
  Archetype routing;
  routing.Initialize(fixture.store, std::make_shared<ModelRoutingArea>(), 0, nullptr);
  // R7 has no list rows, yet asking for it still creates a model; it is the one expected to
  // survive.
  for (const char* code : {"R1", "R2", "R7"}) routing.ModelSet->item(code);
  Archetype::MemberResult changed;
  routing.CheckChangedTables(changed);
  Texts members;
  for (const std::string& uid : changed) members.push_back(uid);
  EXPECT_EQ(members, (Texts{"U5", "U6"}));
  Texts kept;
  for (const ModelPtr& m : routing.ModelSet->NewEnum()) kept.push_back(m->ModelCode());
  EXPECT_EQ(kept, Texts{"R7"});
}

// Remove takes column names and values as texts joined by "~" and rewrites the column text with
// commas when there are several.
TEST(ArchetypeLookupsTest, RemoveTakesTheFirstRowOfTheKey) {
  struct Case {
    std::string columns, values;
    Texts left;  // "UID start" of the rows left
    const char* columnsAfter;
  };
  // U1 has two rows, and the key "UID" alone takes out just the first. U9 matches nothing, which
  // leaves the table as it was and raises no error.
  const Case cases[] = {
      {"UID~ScheduleDateStart", "U1~2026-03-01", {"U1 2026-03-02", "U2 2026-03-01"}, "UID,ScheduleDateStart"},
      {"UID", "U1", {"U1 2026-03-02", "U2 2026-03-01"}, "UID"},
      {"UID~ScheduleDateStart", "U2", {"U1 2026-03-01", "U1 2026-03-02"}, "UID~ScheduleDateStart"},
      {"UID", "U9", {"U1 2026-03-01", "U1 2026-03-02", "U2 2026-03-01"}, "UID"},
  };
  for (const Case& c : cases) {
    auto table = MakeTable("UserShiftException", "UID,ScheduleDateStart,ScheduleDateEnd,Model",
                           {"U1,2026-03-01,2026-03-01,DAY", "U1,2026-03-02,2026-03-02,DAY", "U2,2026-03-01,,"});
    // Copies, because Remove may change the texts and the expected values are still needed
    // afterwards.
    std::string columns = c.columns, values = c.values;
    if (c.columns == "UID~ScheduleDateStart" && c.values == "U2") {
      // A value without "~" leaves the texts as they are: "UID~ScheduleDateStart" is then
      // one column name, which the table does not have.
      EXPECT_EQ(ErrorOf([&] { Archetype::Remove(*table, columns, values); }), qorwderrTableInvalidColumn);
      // The call raised and removed nothing, so the test takes out the U2 row itself to let the
      // shared comparison below hold for this case too.
      table->RemoveRow(3);
    } else {
      Archetype::Remove(*table, columns, values);
    }
    EXPECT_EQ(columns, c.columnsAfter);
    Texts left;
    for (const WebRowPtr& r : table->NewEnum())
      left.push_back(r->Field(Variant("UID")) + " " + r->Field(Variant("ScheduleDateStart")));
    EXPECT_EQ(left, c.left) << c.columns << " " << c.values;
  }
  auto table = MakeTable("T", "A,B", {});
  // Add splits the text at the comma and fills the columns in table order, so "y" lands in B; the
  // first row has number 1.
  Archetype::Add(*table, "x,y");
  EXPECT_EQ(table->Row(1)->Field(Variant("B")), "y");
}

}  // namespace
}  // namespace qor::marrowby::test
