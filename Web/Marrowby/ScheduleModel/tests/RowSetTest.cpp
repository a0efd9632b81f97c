#include <gtest/gtest.h>

#include "Web/Marrowby/ScheduleModel/ModelBrExcep.h"
#include "Web/Marrowby/ScheduleModel/ModelProf.h"
#include "Web/Marrowby/ScheduleModel/ModelProficiency.h"
#include "Web/Marrowby/ScheduleModel/ModelRoutingArea.h"
#include "Web/Marrowby/ScheduleModel/Models.h"
#include "Web/Marrowby/ScheduleModel/RowSet.h"
#include "Web/Marrowby/ScheduleModel/tests/MemberTreeTesting.h"
#include "testing/QorTesting.h"

namespace qor::marrowby::test {
namespace {

using qor::test::ErrorOf;
using Table = std::pair<std::string, std::vector<std::string>>;

// T1 in MID below ROOT, asked on Tuesday 2026-03-10. W2 gives LATE every day (pattern PL).
TEST(RowSetTest, TheModelInEffectFollowsExceptionsThenPatternsUpTheTree) {
  struct Case {
    const char* what;
    std::vector<Table> rows;
    const char* model;  // the model's code ("" for the kind's default)
    bool isModel, isBUModel, isException, isBUException;
    const char* level;  // BUSRQLevel
    const char* owner;  // CurrentBU
  };
  const Case cases[] = {
      {"nothing anywhere", {}, "", false, true, false, false, "Root unit", "ROOT"},
      {"own exception on the day",
       {{"UserShiftException", {"T1,2026-03-10,2026-03-10,LATE"}}}, "LATE", false, false, true, false, "", "T1"},
      {"own exception ending on the day",
       {{"UserShiftException", {"T1,2026-03-01,2026-03-10,LATE"}}}, "LATE", false, false, true, false, "", "T1"},
      {"own exception without end applies on no date",
       {{"UserShiftException", {"T1,2026-03-01,,LATE"}}}, "", false, true, false, false, "Root unit", "ROOT"},
      {"two own exceptions on one day: the first row",
       {{"UserShiftException", {"T1,2026-03-09,2026-03-11,OFF", "T1,2026-03-10,2026-03-10,LATE"}}}, "OFF", false,
       false, true, false, "", "T1"},
      {"inherited exception",
       {{"BUShiftException", {"MID,2026-03-01,2026-03-31,OFF"}}}, "OFF", false, false, false, true, "Middle unit",
       "MID"},
      {"own exception before the inherited one",
       {{"UserShiftException", {"T1,2026-03-10,2026-03-10,LATE"}}, {"BUShiftException", {"MID,2026-03-01,2026-03-31,OFF"}}},
       "LATE", false, false, true, false, "", "T1"},
      {"an inherited exception before the own pattern",
       {{"UserShift", {"T1,2026-01-01,PL,"}}, {"BUShiftException", {"ROOT,2026-03-10,2026-03-10,OFF"}}}, "OFF", false,
       false, false, true, "Root unit", "ROOT"},
      {"own pattern row", {{"UserShift", {"T1,2026-01-01,PL,"}}}, "LATE", true, false, false, false, "", "T1"},
      {"own row of the latest effective date",
       {{"UserShift", {"T1,2026-01-01,PL,", "T1,2026-03-01,P1,", "T1,2026-02-01,PL,"}}}, "DAY", true, false, false,
       false, "", "T1"},
      {"two own rows of one date: the first",
       {{"UserShift", {"T1,2026-03-01,P1,", "T1,2026-03-01,PL,"}}}, "DAY", true, false, false, false, "", "T1"},
      {"an own row effective the next day is ignored",
       {{"UserShift", {"T1,2026-03-11,PL,"}}, {"BUShift", {"ROOT,2026-01-01,P1,"}}}, "DAY", true, true, false, false,
       "Root unit", "ROOT"},
      {"inherited pattern row of the nearest unit",
       {{"BUShift", {"ROOT,2026-01-01,P1,", "MID,2026-01-01,PL,"}}}, "LATE", true, true, false, false, "Middle unit",
       "MID"},
      {"an own row whose pattern gives nothing does not fall back",
       {{"UserShift", {"T1,2026-01-01,P9,"}}, {"BUShift", {"ROOT,2026-01-01,PL,"}}}, "", false, false, false, false,
       "", "T1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemberTree tree;
    tree.Rows("WeeklyShift", {"W2,Late week,LATE,LATE,LATE,LATE,LATE,LATE,LATE"});
    tree.Rows("ShiftPattern", {"PL,Late,W2"});
    for (const Table& t : c.rows) tree.Rows(t.first, t.second);
    tree.Load();
    const auto rows = tree.Member("T1")->ShiftRowSet();
    for (int ask = 0; ask < 2; ++ask) {  // the second answer comes from the caches
      const ModelPtr model = rows->CurrentModel("2026-03-10");
      ASSERT_TRUE(model);
      EXPECT_EQ(model->ModelCode(), c.model);
      EXPECT_EQ(rows->IsModel(), c.isModel);
      EXPECT_EQ(rows->IsBUModel(), c.isBUModel);
      EXPECT_EQ(rows->IsException(), c.isException);
      EXPECT_EQ(rows->IsBUException(), c.isBUException);
      EXPECT_EQ(rows->BUSRQLevel(), c.level);
      ASSERT_TRUE(rows->CurrentBU());
      EXPECT_EQ(rows->CurrentBU()->UID, c.owner);
    }
  }
}

TEST(RowSetTest, AnEarlierDateAskedAgainGivesBackTheFlagsOfItsFirstAnswer) {
  MemberTree tree;
  tree.Rows("UserShift", {"T1,2026-03-11,P1,"});
  tree.Rows("BUShiftException", {"MID,2026-03-10,2026-03-10,LATE"});
  tree.Load();
  const auto rows = tree.Member("T1")->ShiftRowSet();
  struct Ask {
    const char* date;
    const char* model;
    bool isModel, isBUModel, isBUException;
    const char* level;
  };
  const Ask asks[] = {
      {"2026-03-10", "LATE", false, false, true, "Middle unit"},  // the unit's exception
      {"2026-03-11", "DAY", true, false, false, ""},              // the own row, from its date on
      {"2026-03-09", "", false, true, false, "Root unit"},        // nothing: up to the root
      {"2026-03-10", "LATE", false, false, true, "Middle unit"},
      {"2026-03-09", "", false, true, false, "Root unit"},
      {"2026-03-11", "DAY", true, false, false, ""},
  };
  for (const Ask& a : asks) {
    SCOPED_TRACE(a.date);
    EXPECT_EQ(rows->CurrentModel(a.date)->ModelCode(), a.model);
    EXPECT_EQ(rows->IsModel(), a.isModel);
    EXPECT_EQ(rows->IsBUModel(), a.isBUModel);
    EXPECT_EQ(rows->IsBUException(), a.isBUException);
    EXPECT_EQ(rows->BUSRQLevel(), a.level);
  }
  // ClearSearch reads the rows again: a row set made before a row was added does not see it,
  // a new one does.
  tree.Rows("UserShiftException", {"T1,2026-03-11,2026-03-11,LATE"});
  rows->ClearSearch();
  EXPECT_EQ(rows->CurrentModel("2026-03-11")->ModelCode(), "DAY");
  tree.Member("T1")->ResetInvocations(1);
  EXPECT_EQ(tree.Member("T1")->ShiftRowSet()->CurrentModel("2026-03-11")->ModelCode(), "LATE");
}

// Members without rows of their own answer from their unit's answers: whichever member asks
// and in whatever order, each date gives the unit's model with the flags, level and owner of
// a first asking; the date asked last, asked again, changes no exception flag.
TEST(RowSetTest, MembersWithoutRowsOfTheirOwnAnswerAsTheirUnitInAnyOrder) {
  MemberTree tree;
  tree.Rows("WeeklyShift", {"W2,Late week,LATE,LATE,LATE,LATE,LATE,LATE,LATE"});
  tree.Rows("ShiftPattern", {"PL,Late,W2"});
  tree.Rows("BUShift", {"ROOT,2026-01-01,P1,", "MID,2026-03-11,PL,"});
  tree.Rows("BUShiftException", {"MID,2026-03-10,2026-03-10,LATE"});
  tree.Load();
  struct Ask {
    const char* member;
    const char* date;
    const char* model;
    bool isModel, isBUModel, isBUException;
    const char* level;
    const char* owner;
  };
  const Ask asks[] = {
      {"T1", "2026-03-09", "DAY", true, true, false, "Root unit", "ROOT"},  // the root's row
      {"T2", "2026-03-11", "LATE", true, true, false, "Middle unit", "MID"},  // the unit's row from its date
      {"T1", "2026-03-10", "LATE", false, false, true, "Middle unit", "MID"},  // the unit's exception
      {"T2", "2026-03-09", "DAY", true, true, false, "Root unit", "ROOT"},
      {"T1", "2026-03-11", "LATE", true, true, false, "Middle unit", "MID"},
      {"T2", "2026-03-10", "LATE", false, false, true, "Middle unit", "MID"},
      {"T1", "2026-03-09", "DAY", true, true, false, "Root unit", "ROOT"},
      {"T1", "2026-03-09", "DAY", true, true, false, "Root unit", "ROOT"},
  };
  for (const Ask& a : asks) {
    SCOPED_TRACE(std::string(a.member) + " " + a.date);
    const auto rows = tree.Member(a.member)->ShiftRowSet();
    EXPECT_EQ(rows->CurrentModel(a.date)->ModelCode(), a.model);
    EXPECT_EQ(rows->IsModel(), a.isModel);
    EXPECT_EQ(rows->IsBUModel(), a.isBUModel);
    EXPECT_FALSE(rows->IsException());
    EXPECT_EQ(rows->IsBUException(), a.isBUException);
    EXPECT_EQ(rows->ExceptionShift(), a.isBUException ? "LATE" : "");
    EXPECT_EQ(rows->BUSRQLevel(), a.level);
    ASSERT_TRUE(rows->CurrentBU());
    EXPECT_EQ(rows->CurrentBU()->UID, a.owner);
  }
  const auto rows = tree.Member("T2")->ShiftRowSet();
  rows->SetIsBUException(false);
  EXPECT_EQ(rows->CurrentModel("2026-03-10")->ModelCode(), "LATE");  // T2's date asked last
  EXPECT_FALSE(rows->IsBUException());
  EXPECT_EQ(rows->CurrentModel("2026-03-09")->ModelCode(), "DAY");
  EXPECT_EQ(rows->CurrentModel("2026-03-10")->ModelCode(), "LATE");
  EXPECT_TRUE(rows->IsBUException());
  // The unit asked itself between its members' askings: each gets the model of its own
  // kind's collection, though the members hand on the unit's answer.
  const ModelPtr memberLate = tree.userTables->ShiftArchetype().ModelSet->item("LATE");
  const ModelPtr unitLate = tree.unitTables->ShiftArchetype().ModelSet->item("LATE");
  ASSERT_NE(memberLate, unitLate);
  const auto unit = tree.Member("MID")->ShiftRowSet();
  for (int ask = 0; ask < 3; ++ask) {
    EXPECT_EQ(tree.Member("T1")->ShiftRowSet()->CurrentModel("2026-03-12"), memberLate);
    EXPECT_EQ(unit->CurrentModel("2026-03-12"), unitLate);
    EXPECT_EQ(tree.Member("T2")->ShiftRowSet()->CurrentModel("2026-03-12"), memberLate);
  }
}

// A date asked again keeps its pattern's model only while the definitions and the model
// collection stay: a weekly changed, or the model dropped from the collection, gives the
// model read anew.
TEST(RowSetTest, AnAnswerKeptFollowsChangedWeekliesAndDroppedModels) {
  MemberTree tree;
  tree.Rows("WeeklyShift", {"W2,Late week,LATE,LATE,LATE,LATE,LATE,LATE,LATE"});
  tree.Rows("ShiftPattern", {"PL,Late,W2"});
  tree.Rows("UserShift", {"T1,2026-01-01,PL,"});
  tree.Load();
  const auto rows = tree.Member("T1")->ShiftRowSet();
  Models& models = *tree.userTables->ShiftArchetype().ModelSet;
  const ModelPtr first = rows->CurrentModel("2026-03-10");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->ModelCode(), "LATE");
  EXPECT_EQ(rows->CurrentModel("2026-03-10"), first);

  models.Remove("LATE");
  const ModelPtr rebuilt = rows->CurrentModel("2026-03-10");
  ASSERT_TRUE(rebuilt);
  EXPECT_NE(rebuilt, first);
  EXPECT_EQ(rebuilt, models.item("LATE"));
  EXPECT_TRUE(rows->IsModel());

  std::string columns = "Code", values = "W2";
  tree.store.Remove("WeeklyShift", columns, values);
  tree.Rows("WeeklyShift", {"W2,Day week,DAY,DAY,DAY,DAY,DAY,DAY,DAY"});
  const ModelPtr changed = rows->CurrentModel("2026-03-10");
  ASSERT_TRUE(changed);
  EXPECT_EQ(changed->ModelCode(), "DAY");
  EXPECT_TRUE(rows->IsModel());
}

TEST(RowSetTest, PatternWeeksRotateByTheRowsOffsetForEveryDateAndOffset) {
  // Pattern P3 of the weeks WA, WB, WC, each giving its own shift on every day.
  struct Case {
    const char* date;
    const char* offset;
    const char* model;
  };
  const Case cases[] = {
      {"1995-01-08", "1", "DAY"},     // week 2, (2 + 1) mod 3 = 0
      {"1995-01-07", "1", "OFF"},     // week 1, index 2
      {"1995-01-01", "-1", "DAY"},    // a negative offset: (1 - 1) mod 3 = 0
      {"1995-01-01", "-5", "OFF"},    // (1 - 5) mod 3 = 2
      {"1994-12-20", "", "OFF"},      // before the epoch: week -1 is index 2
      {"1994-12-10", "", "DAY"},      // week -3 is index 0
      {"2026-03-10", "1.5", "LATE"},  // an offset of 1.5 rounds to 2 (halves to even)
      {"2026-03-10", "3000000001", "DAY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " offset " + c.offset);
    MemberTree tree;
    tree.Rows("WeeklyShift", {"WA,A,DAY,DAY,DAY,DAY,DAY,DAY,DAY", "WB,B,LATE,LATE,LATE,LATE,LATE,LATE,LATE",
                              "WC,C,OFF,OFF,OFF,OFF,OFF,OFF,OFF"});
    tree.Rows("ShiftPattern", {"P3,Three,WA|WB|WC"});
    tree.Rows("UserShift", {std::string("T1,1990-01-01,P3,") + c.offset});
    tree.Load();
    EXPECT_EQ(tree.Member("T1")->ShiftRowSet()->CurrentModel(c.date)->ModelCode(), c.model);
  }
}

TEST(RowSetTest, AreaExceptionsBuildTheirOwnModel) {
  MemberTree tree;
  tree.Rows("UserRoutingAreaException", {"T1,2026-03-01,2026-03-31,R1,C,4"});
  tree.Load();
  const ModelPtr model = tree.Member("T1")->RoutingAreaRowSet()->CurrentModel("2026-03-10");
  auto area = std::dynamic_pointer_cast<ModelRoutingArea>(model);
  ASSERT_TRUE(area);
  EXPECT_EQ(area->ModelCode(), "R1");
  EXPECT_EQ(area->AreaList(), "A~2|B~1|C~4");
  // The shared model of R1 keeps its own areas.
  auto shared = std::dynamic_pointer_cast<ModelRoutingArea>(tree.userTables->RoutingAreaArchetype().ModelSet->item("R1"));
  EXPECT_EQ(shared->AreaList(), "A~2|B~1");
}

TEST(RowSetTest, BreakExceptionsRecurFromTheirDateOwnThenInherited) {
  struct Case {
    const char* date;
    std::vector<std::string> starts;  // the "StartTime" of each row taken, in order
  };
  const Case cases[] = {
      {"2005-03-01", {"09:00", "10:00", "11:00"}},
      {"2005-03-08", {"09:00", "11:00"}},
      {"2005-03-15", {"09:00"}},  // the inherited weekly one ended on 2005-03-08
      {"2005-03-09", {}},
      {"2005-02-22", {}},
  };
  MemberTree tree;
  tree.Rows("UserBreakException", {"T1,2005-03-01,09:00,15,0,7,,L,Tea", "T1,2005-03-01,10:00,15,0,0,,L,Once"});
  tree.Rows("BUBreakException", {"MID,2005-03-01,11:00,15,0,7,2005-03-08,L,Unit"});
  tree.Load();
  const auto rows = tree.Member("T1")->ShiftRowSet();
  for (const Case& c : cases) {
    std::vector<std::string> starts;
    for (const WebRowPtr& row : rows->CurrentBreakExceptions(c.date)) starts.push_back(row->Field(Variant("StartTime")));
    EXPECT_EQ(starts, c.starts) << c.date;
  }
  // A kind without an extra table cannot answer.
  EXPECT_EQ(ErrorOf([&] { tree.Member("T1")->QuotaAreaRowSet()->CurrentBreakExceptions("2005-03-01"); }),
            err::ObjectVariableNotSet);
}

TEST(RowSetTest, ProficienciesMultiplyDownTheTreeAndTheParentListsShowOwnRows) {
  MemberTree tree;
  tree.Rows("UserQuotaProficiency", {"T1,G2,50", "T2,G1,50"});
  tree.Rows("BUQuotaProficiency", {"ROOT,G1,80", "ROOT,G2,50"});
  tree.Rows("UserBreakException", {"T1,2026-03-02,10:00,15,0,0,,V,"});
  tree.Load();
  const auto t1 = tree.Member("T1")->QuotaGroupRowSet()->CurrentProficiency();
  EXPECT_FLOAT_EQ(t1->Proficiency("G1"), 0.8f);   // MID passes ROOT's on
  EXPECT_FLOAT_EQ(t1->Proficiency("G2"), 0.25f);  // 50% of ROOT's 50%
  EXPECT_TRUE(tree.Member("T1")->QuotaGroupRowSet()->IsExtra());
  EXPECT_EQ(tree.Member("T1")->QuotaGroupRowSet()->CurrentProficiency(), t1);  // kept
  EXPECT_EQ(tree.Member("T3")->QuotaGroupRowSet()->CurrentProficiency(),
            tree.Member("ROOT")->QuotaGroupRowSet()->CurrentProficiency());  // no rows: the parent's object
  // Without a code list there are no factors to give.
  EXPECT_EQ(ErrorOf([&] { tree.Member("T1")->ShiftRowSet()->CurrentProficiency(); }), err::ObjectVariableNotSet);

  const auto profs = tree.Member("ROOT")->QuotaProfRowSet()->ProfParentList();
  ASSERT_EQ(profs.size(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<ModelProf>(profs[0])->Prof, "80");
  EXPECT_EQ(profs[1]->ModelCode(), "G2");
  const auto none = tree.Member("MID")->QuotaProfRowSet()->ProfParentList();
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0], tree.unitTables->QuotaProfArchetype().ModelSet->DefaultModel());

  // The break type is found by its code and shown by its description.
  const auto breaks = tree.Member("T1")->BrExcepRowSet()->BrExcepParentList();
  ASSERT_EQ(breaks.size(), 1u);
  auto first = std::dynamic_pointer_cast<ModelBrExcep>(breaks[0]);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->ModelCode(), "2026-03-02~10:00");
  EXPECT_EQ(first->BreakType, "Leave");
  EXPECT_EQ(tree.Member("T1")->BrExcepRowSet()->CurrentBU(), tree.Member("T1").get());
  // The host's tables have no description column.
  const auto plain = MakeTable("UserBreakException",
                               "UID,ScheduleDate,StartTime,Duration,Variance,Recurrence,ScheduleDateEnd,BreakType",
                               {"T1,2026-03-02,10:00,15,0,,,V"});
  ModelBrExcep fromHost;
  fromHost.Initialize(*plain->Row(1));
  EXPECT_EQ(fromHost.ModelCode(), "2026-03-02~10:00");
  EXPECT_EQ(fromHost.Desc, "");
}

}  // namespace
}  // namespace qor::marrowby::test
