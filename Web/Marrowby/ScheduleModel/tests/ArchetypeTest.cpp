/*
 * Initializes an Archetype from a ScheduleStore and compares the names of the tables it took. The
 * model passed in decides the definition tables, while the load type chooses between assignment
 * tables such as "UserShift" for 0 and "BUShift" for 1. The archetype shares its tables with the
 * store, so a later change on one side shows on the other. If a needed table is absent, Initialize
 * raises an error and the archetype is left empty.
 */
#include <gtest/gtest.h>

#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Platform/Runtime/Error.h"
#include "Web/Marrowby/ScheduleModel/Archetype.h"
#include "Web/Marrowby/ScheduleModel/ModelArea.h"
#include "Web/Marrowby/ScheduleModel/ModelBrExcep.h"
#include "Web/Marrowby/ScheduleModel/ModelGroup.h"
#include "Web/Marrowby/ScheduleModel/ModelMarketArea.h"
#include "Web/Marrowby/ScheduleModel/ModelPlantArea.h"
#include "Web/Marrowby/ScheduleModel/ModelProf.h"
#include "Web/Marrowby/ScheduleModel/ModelRoutingArea.h"
#include "Web/Marrowby/ScheduleModel/ModelShift.h"
#include "Web/Marrowby/ScheduleModel/ModelSource.h"
#include "Web/Marrowby/ScheduleModel/tests/ScheduleModelTesting.h"
#include "testing/QorTesting.h"

namespace qor::marrowby::test {
namespace {

using qor::test::ErrorOf;

// The names of the twelve table fields, "-" for none, in field order: pre-base, base, model,
// list, pattern, weekly, schedule, exception, extra, skill, skill exception.
std::vector<std::string> TableNames(const Archetype& a) {
  // The order of the fields in this loop is the order of the expected lists in the tests, so a
  // field moved here shifts their columns. A null table pointer becomes "-" because Name() cannot
  // be called on it.
  std::vector<std::string> names;
  for (const WebTablePtr& t : {a.PreBaseTable, a.BaseTable, a.ModelTable, a.ListTable, a.PatternTable, a.WeeklyTable,
                               a.ScheduleTable, a.ExceptionTable, a.ExtraTable, a.SkillTable, a.SkillExceptionTable})
    names.push_back(t ? t->Name() : "-");
  return names;
}

using Names = std::vector<std::string>;

// Kinds differ in which fields they fill. ModelProf, for instance, takes "QuotaGroup" as its model
// table and has no base table, and ModelArea at load type 0 has no schedule table. The routing
// areas take "UserSkill" under load type 1 too, although their schedule table changes to
// "BURoutingArea".
TEST(ArchetypeTest, EachKindLoadsItsTablesForItsLoadType) {
  struct Case {
    // A factory rather than a model, so that each run of Initialize gets a prototype of its own.
    std::function<ModelPtr()> kind;
    int32_t loadType;
    Names tables;
  };
  const Case cases[] = {
      {[] { return std::make_shared<ModelShift>(); }, 0,
       {"BreakType", "Break", "Shift", "-", "ShiftPattern", "WeeklyShift", "UserShift", "UserShiftException",
        "UserBreakException", "-", "-"}},
      {[] { return std::make_shared<ModelShift>(); }, 1,
       {"BreakType", "Break", "Shift", "-", "ShiftPattern", "WeeklyShift", "BUShift", "BUShiftException",
        "BUBreakException", "-", "-"}},
      {[] { return std::make_shared<ModelArea>(); }, 0,
       {"-", "QuotaArea", "QuotaAreaModel", "QAMList", "QuotaAreaPattern", "WeeklyQuotaArea", "-", "-", "-", "-", "-"}},
      {[] { return std::make_shared<ModelGroup>(); }, 0,
       {"-", "QuotaGroup", "QuotaGroupModel", "QGMList", "QuotaGroupPattern", "WeeklyQuotaGroup", "-", "-",
        "UserQuotaProficiency", "-", "-"}},
      {[] { return std::make_shared<ModelSource>(); }, 1,
       {"-", "QuotaSource", "QuotaSourceModel", "QSMList", "QuotaSourcePattern", "WeeklyQuotaSource", "BUQuotaSource",
        "BUQuotaSourceException", "-", "-", "-"}},
      {[] { return std::make_shared<ModelProf>(); }, 1,
       {"-", "-", "QuotaGroup", "-", "-", "-", "BUQuotaProficiency", "-", "-", "-", "-"}},
      {[] { return std::make_shared<ModelBrExcep>(); }, 0,
       {"BreakType", "-", "Break", "-", "-", "-", "UserBreakException", "-", "-", "-", "-"}},
      {[] { return std::make_shared<ModelRoutingArea>(); }, 1,
       {"-", "RoutingArea", "RoutingAreaModel", "RAMList", "RoutingAreaPattern", "WeeklyRoutingArea", "BURoutingArea",
        "BURoutingAreaException", "-", "UserSkill", "UserSkillException"}},
      {[] { return std::make_shared<ModelPlantArea>(); }, 0,
       {"PlantAreaType", "PlantArea", "PlantAreaModel", "PAMList", "PlantAreaPattern", "WeeklyPlantArea",
        "UserPlantArea", "UserPlantAreaException", "-", "-", "-"}},
      {[] { return std::make_shared<ModelMarketArea>(); }, 1,
       {"-", "MarketArea", "MarketAreaModel", "MAMList", "MarketAreaPattern", "WeeklyMarketArea", "BUMarketArea",
        "BUMarketAreaException", "-", "-", "-"}},
      {[] { return std::make_shared<ModelRoutingArea>(); }, 0,
       {"-", "RoutingArea", "RoutingAreaModel", "RAMList", "RoutingAreaPattern", "WeeklyRoutingArea", "UserRoutingArea",
        "UserRoutingAreaException", "-", "UserSkill", "UserSkillException"}},
      // Another load type takes no assignment table; the definitions load as usual.
      {[] { return std::make_shared<ModelShift>(); }, 7,
       {"BreakType", "Break", "Shift", "-", "ShiftPattern", "WeeklyShift", "-", "-", "-", "-", "-"}},
  };
  // One store serves all the cases, so Initialize must leave it as it was for the next one.
  ScheduleStore fixture;
  for (const Case& c : cases) {
    Archetype a;
    a.Initialize(fixture.store, c.kind(), c.loadType, nullptr);
    // The trace text asks the archetype for its kind, which it holds only after a successful
    // Initialize, so this line cannot move up.
    SCOPED_TRACE(a.KindModel()->TypeName() + " " + std::to_string(c.loadType));
    EXPECT_EQ(TableNames(a), c.tables);
    ASSERT_TRUE(a.ModelSet);
    EXPECT_EQ(a.dModelTable, nullptr);
    // The dictionary of skill names goes with the skill table: both are there, as for the routing
    // areas, or neither is.
    EXPECT_EQ(a.SkillBase != nullptr, a.SkillTable != nullptr);
  }
}

// The skill tables do not depend on the load type, unlike the assignment tables, and the "Skill"
// table is turned into a dictionary from code to description.
TEST(ArchetypeTest, TheSkillTablesAreTheDocumentsWheneverItHasThem) {
  ScheduleStore fixture;
  Archetype users, units;
  users.Initialize(fixture.store, std::make_shared<ModelRoutingArea>(), 0, nullptr);
  units.Initialize(fixture.store, std::make_shared<ModelRoutingArea>(), 1, nullptr);
  ASSERT_TRUE(units.SkillBase);
  EXPECT_EQ(units.SkillBase->Keys(), (std::vector<std::string>{"EL", "GAS"}));
  EXPECT_EQ(units.SkillBase->Item("GAS"), "Gas");
  // Added after both archetypes were initialized, yet both count two rows, so they look at the
  // same "UserSkill" table and hold no copies of it.
  fixture.store.Add("UserSkill", "U2,GAS,50,1");
  EXPECT_EQ(users.SkillTable->Count(), 2);
  EXPECT_EQ(units.SkillTable->Count(), 2);

  // Without "UserSkill" the skill table and its dictionary stay none; an empty "Skill" table
  // gives an empty dictionary.
  ScheduleStore noSkills({"UserSkill"});
  Archetype bare;
  bare.Initialize(noSkills.store, std::make_shared<ModelRoutingArea>(), 0, nullptr);
  EXPECT_EQ(bare.SkillTable, nullptr);
  EXPECT_EQ(bare.SkillBase, nullptr);
  // The exception table is looked up on its own and does not need "UserSkill" to be there.
  EXPECT_NE(bare.SkillExceptionTable, nullptr);
  ScheduleStore emptySkills;
  // The higher row goes first because removing row 1 would renumber the other one, and
  // RemoveRow(2) would then miss it.
  emptySkills.store.Table("Skill")->RemoveRow(2);
  emptySkills.store.Table("Skill")->RemoveRow(1);
  Archetype empty;
  empty.Initialize(emptySkills.store, std::make_shared<ModelRoutingArea>(), 0, nullptr);
  ASSERT_TRUE(empty.SkillBase);
  EXPECT_EQ(empty.SkillBase->Count(), 0);
}

// A failed Initialize must not leave a half-filled archetype, since its users test the table
// pointers to see what is loaded.
TEST(ArchetypeTest, AMissingTableFailsNamingItAndLeavesTheArchetypeEmpty) {
  struct Case {
    // Tables the store is built without; an empty list gives the usual store.
    std::vector<std::string> without;
    std::function<ModelPtr()> kind;
    int32_t loadType;
    // The table the error text has to name.
    const char* table;
  };
  const Case cases[] = {
      {{"Break"}, [] { return std::make_shared<ModelShift>(); }, 0, "Break"},
      {{"UserBreakException"}, [] { return std::make_shared<ModelShift>(); }, 0, "UserBreakException"},
      {{}, [] { return std::make_shared<ModelShift>(); }, 2, "TruckShift"},  // the store loads no truck tables
      {{"QGMList"}, [] { return std::make_shared<ModelGroup>(); }, 1, "QGMList"},
      {{"Skill"}, [] { return std::make_shared<ModelRoutingArea>(); }, 0, "Skill"},
  };
  for (const Case& c : cases) {
    ScheduleStore fixture(c.without);
    Archetype a;
    std::string description;
    // ErrorOf gives the number of the error raised and fills description, so the text can be
    // compared only after this call.
    EXPECT_EQ(ErrorOf([&] { a.Initialize(fixture.store, c.kind(), c.loadType, nullptr); }, &description),
              qorwderrDataInvalidTable)
        << c.table;
    EXPECT_EQ(description, std::string("The specified table does not exist. Table: ") + c.table);
    // Eleven "-" entries, one for each field TableNames visits: tables found before the missing
    // one must be let go again.
    EXPECT_EQ(TableNames(a), Names(11, "-")) << c.table;
    EXPECT_EQ(a.ModelSet, nullptr);
    EXPECT_EQ(a.KindModel(), nullptr);
  }
  // A skill code met twice in "Skill" fails the dictionary.
  ScheduleStore fixture;
  // "EL" is already a code of the "Skill" table, so building the dictionary meets its key a second
  // time.
  fixture.store.Add("Skill", "EL,Again");
  Archetype a;
  EXPECT_EQ(ErrorOf([&] { a.Initialize(fixture.store, std::make_shared<ModelRoutingArea>(), 0, nullptr); }),
            err::KeyAlreadyAssociated);
  // The failure comes from the dictionary and not from a table lookup, but the model set is none
  // here as well.
  EXPECT_EQ(a.ModelSet, nullptr);
}

TEST(ArchetypeTest, TheTablesAreViewsOfTheStoresTables) {
  ScheduleStore fixture;
  Archetype a;
  a.Initialize(fixture.store, std::make_shared<ModelShift>(), 0, nullptr);
  // The row arrives after Initialize. It must count in ModelTable and also be found by the model
  // set, which therefore cannot be limited to the rows present at the start.
  fixture.store.Add("Shift", "NIGHT,Night,22:00,06:00,,");
  EXPECT_EQ(a.ModelTable->Count(), 5);
  auto night = std::dynamic_pointer_cast<ModelShift>(a.ModelSet->item("NIGHT"));
  ASSERT_TRUE(night);
  // The shift runs over midnight: 22:00 to 24:00 is 120 minutes and 00:00 to 06:00 is 360,
  // together 480. A plain end minus start would give -960.
  EXPECT_EQ(night->BaseMinutes(), 480);
  std::string columns = "UID", values = "U1";
  // Columns and values together select the rows to remove, here those whose UID is U1, which
  // leaves the table empty.
  fixture.store.Remove("UserShift", columns, values);
  EXPECT_EQ(a.ScheduleTable->Count(), 0);
  // The other direction: a row added through the archetype's table turns up in the store's.
  a.ScheduleTable->AddRow(Variant("U9,2026-01-01,P1,"));
  EXPECT_EQ(fixture.store.Table("UserShift")->Count(), 1);
}

}  // namespace
}  // namespace qor::marrowby::test
