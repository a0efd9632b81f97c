/*
 * Checks the table names that each model kind reports, and how the Models set of an archetype
 * builds, shares, merges and drops models by code. The naming tests need no data, only a new model
 * per case. The others load an Archetype over the fixture's schedule store and work through its
 * ModelSet: item builds a model on the first request, keeps it under its code and hands the same
 * pointer to later callers. A build that fails gives null and is not kept, so a later request
 * tries again.
 */
#include <gtest/gtest.h>

#include <functional>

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

// The last three arrays are indexed by the member number 0 to 2, which the table names show as
// User, BU and Truck. An empty text means that the kind must answer with an empty name there.
struct KindCase {
  std::function<ModelPtr()> make;
  int32_t type;
  const char* model;
  const char* list;
  const char* preBase;
  const char* base;
  const char* weekly;
  const char* pattern;
  const char* skill;
  const char* skillException;
  std::array<const char*, 3> sched, exception, extra;
};

// Gives a factory instead of a model, so the static case table holds no live models and a test
// gets a new one on each call.
template <class M>
std::function<ModelPtr()> Make() {
  return [] { return std::make_shared<M>(); };
}

// The list is built once, on the first call, in the order of the type numbers 0 to 8. One table
// can serve two kinds: UserQuotaProficiency is the extra table of kind 2 and the schedule table of
// kind 5, and UserBreakException is shared by kinds 0 and 6 in the same way, so a renamed table
// has to change in both rows.
const std::vector<KindCase>& Kinds() {
  static const std::vector<KindCase> kinds = {
      {Make<ModelShift>(), 0, "Shift", "", "BreakType", "Break", "WeeklyShift", "ShiftPattern", "", "",
       {"UserShift", "BUShift", "TruckShift"},
       {"UserShiftException", "BUShiftException", "TruckShiftException"},
       {"UserBreakException", "BUBreakException", "TruckBreakException"}},
      {Make<ModelArea>(), 1, "QuotaAreaModel", "QAMList", "", "QuotaArea", "WeeklyQuotaArea", "QuotaAreaPattern", "",
       "", {"", "BUQuotaArea", ""}, {"", "BUQuotaAreaException", ""}, {"", "", ""}},
      {Make<ModelGroup>(), 2, "QuotaGroupModel", "QGMList", "", "QuotaGroup", "WeeklyQuotaGroup", "QuotaGroupPattern",
       "", "", {"", "BUQuotaGroup", ""}, {"", "BUQuotaGroupException", ""},
       {"UserQuotaProficiency", "BUQuotaProficiency", ""}},
      {Make<ModelSource>(), 3, "QuotaSourceModel", "QSMList", "", "QuotaSource", "WeeklyQuotaSource",
       "QuotaSourcePattern", "", "", {"", "BUQuotaSource", ""}, {"", "BUQuotaSourceException", ""}, {"", "", ""}},
      {Make<ModelRoutingArea>(), 4, "RoutingAreaModel", "RAMList", "", "RoutingArea", "WeeklyRoutingArea",
       "RoutingAreaPattern", "UserSkill", "UserSkillException", {"UserRoutingArea", "BURoutingArea", ""},
       {"UserRoutingAreaException", "BURoutingAreaException", ""}, {"", "", ""}},
      {Make<ModelProf>(), 5, "QuotaGroup", "", "", "", "", "", "", "", {"UserQuotaProficiency", "BUQuotaProficiency", ""},
       {"", "", ""}, {"", "", ""}},
      {Make<ModelBrExcep>(), 6, "Break", "", "BreakType", "", "", "", "", "", {"UserBreakException", "BUBreakException", ""},
       {"", "", ""}, {"", "", ""}},
      {Make<ModelPlantArea>(), 7, "PlantAreaModel", "PAMList", "PlantAreaType", "PlantArea", "WeeklyPlantArea",
       "PlantAreaPattern", "", "", {"UserPlantArea", "BUPlantArea", ""},
       {"UserPlantAreaException", "BUPlantAreaException", ""}, {"", "", ""}},
      {Make<ModelMarketArea>(), 8, "MarketAreaModel", "MAMList", "", "MarketArea", "WeeklyMarketArea",
       "MarketAreaPattern", "", "", {"UserMarketArea", "BUMarketArea", ""},
       {"UserMarketAreaException", "BUMarketAreaException", ""}, {"", "", ""}},
  };
  return kinds;
}

TEST(ModelKindTest, EachKindNamesItsTablesPerMemberKind) {
  for (const KindCase& k : Kinds()) {
    ModelPtr m = k.make();
    SCOPED_TRACE(m->TypeName());
    EXPECT_EQ(m->ModelType(), k.type);
    EXPECT_EQ(m->ModelName(), k.model);
    EXPECT_EQ(m->ModelListName(), k.list);
    EXPECT_EQ(m->PreBaseName(), k.preBase);
    EXPECT_EQ(m->BaseName(), k.base);
    EXPECT_EQ(m->WeeklyName(), k.weekly);
    EXPECT_EQ(m->PatternName(), k.pattern);
    EXPECT_EQ(m->SkillName(), k.skill);
    EXPECT_EQ(m->SkillExceptionName(), k.skillException);
    for (int32_t member = 0; member < 3; ++member) {
      EXPECT_EQ(m->SchedName(member), k.sched[static_cast<size_t>(member)]) << member;
      EXPECT_EQ(m->ExceptionName(member), k.exception[static_cast<size_t>(member)]) << member;
      EXPECT_EQ(m->ExtraName(member), k.extra[static_cast<size_t>(member)]) << member;
    }
    // Member numbers outside 0 to 2 give an empty name instead of reading past a table of names.
    for (int32_t member : {-1, 3, 5}) {
      EXPECT_EQ(m->SchedName(member), "");
      EXPECT_EQ(m->ExceptionName(member), "");
      EXPECT_EQ(m->ExtraName(member), "");
    }
  }
}

// Asking a ModelShift for a name has a side effect: it sets a public flag for certain member
// numbers. Code that calls these methods just to look at a name therefore changes the model.
TEST(ModelKindTest, TheShiftKindNotesWhichAssignmentTablesWereAsked) {
  struct Case {
    std::function<void(ModelShift&)> ask;
    bool bu, buException, buBreak, exception, breakException;
  };
  // The flags are not symmetric. SchedName notes only member 1, while ExceptionName and ExtraName
  // note members 0 and 1 in separate flags. Member 2 sets no flag in the calls tried here, and in
  // the last case it also leaves the flag set by member 1 standing.
  const Case cases[] = {
      {[](ModelShift& s) { s.SchedName(1); }, true, false, false, false, false},
      {[](ModelShift& s) { s.SchedName(0); s.SchedName(2); }, false, false, false, false, false},
      {[](ModelShift& s) { s.ExceptionName(0); }, false, false, false, true, false},
      {[](ModelShift& s) { s.ExceptionName(1); }, false, true, false, false, false},
      {[](ModelShift& s) { s.ExtraName(0); }, false, false, false, false, true},
      {[](ModelShift& s) { s.ExtraName(1); s.ExtraName(2); }, false, false, true, false, false},
  };
  int i = 0;
  for (const Case& c : cases) {
    // A new shift per case is needed because a flag set by one case would still be set in the
    // next.
    ModelShift shift;
    c.ask(shift);
    EXPECT_EQ(shift.IsBUShift, c.bu) << i;
    EXPECT_EQ(shift.IsBUShiftException, c.buException) << i;
    EXPECT_EQ(shift.IsBUBreakException, c.buBreak) << i;
    EXPECT_EQ(shift.IsShiftException, c.exception) << i;
    EXPECT_EQ(shift.IsBreakException, c.breakException) << i;
    ++i;
  }
}

class ModelsTest : public ::testing::Test {
 protected:
  // The archetype is held by unique_ptr, so the returned reference stays valid when a later Load
  // makes the vector grow. Tests rely on this when they use two sets side by side.
  Archetype& Load(ModelPtr kind, int32_t loadType = 0) {
    auto archetype = std::make_unique<Archetype>();
    archetype->Initialize(fixture.store, std::move(kind), loadType, nullptr);
    archetypes.push_back(std::move(archetype));
    return *archetypes.back();
  }

  // Declared before the archetypes because members are destroyed in reverse order: the archetypes,
  // which were initialized on this store, go first.
  ScheduleStore fixture;
  std::vector<std::unique_ptr<Archetype>> archetypes;
};

TEST_F(ModelsTest, ACodeGivesOneSharedModelInAnyLetterCase) {
  Models& shifts = *Load(std::make_shared<ModelShift>()).ModelSet;
  ModelPtr day = shifts.item("DAY");
  ASSERT_TRUE(day);
  EXPECT_EQ(day->ModelDesc(), "Day");
  EXPECT_EQ(shifts.item("DAY"), day);
  EXPECT_EQ(shifts.item("day"), day);  // kept keys ignore letter case
  EXPECT_EQ(shifts.Count(), 1);
  // A first request in other letter case searches the definitions exactly: no row.
  ModelPtr late = shifts.item("late");
  // The request still gives a model, but a default one, with an empty description and the code
  // just as it was asked for.
  ASSERT_TRUE(late);
  EXPECT_EQ(late->ModelDesc(), "");
  EXPECT_EQ(late->ModelCode(), "late");
  // Holders share changes made to a model.
  Models& profs = *Load(std::make_shared<ModelProf>(), 1).ModelSet;
  auto g1 = std::dynamic_pointer_cast<ModelProf>(profs.item("G1"));
  ASSERT_TRUE(g1);
  EXPECT_EQ(g1->Desc, "Repairs");
  EXPECT_EQ(g1->Prof, "");
  // The change goes through one pointer and is read back through another request, in other letter
  // case, which shows that item hands out the kept model and not a copy.
  g1->Prof = "80";
  EXPECT_EQ(std::dynamic_pointer_cast<ModelProf>(profs.item("g1"))->Prof, "80");
}

TEST_F(ModelsTest, EachUndefinedCodeGetsADefaultModelOfItsOwn) {
  Models& shifts = *Load(std::make_shared<ModelShift>()).ModelSet;
  ModelPtr kindDefault = shifts.DefaultModel();
  EXPECT_EQ(shifts.DefaultModel(), kindDefault);
  // The kind's default model is not an entry of the set, so asking for it leaves the count at 0.
  EXPECT_EQ(shifts.Count(), 0);
  ModelPtr x1 = shifts.item("X1");
  ModelPtr x2 = shifts.item("X2");
  ASSERT_TRUE(x1 && x2);
  EXPECT_NE(x1, x2);
  EXPECT_NE(x1, kindDefault);
  EXPECT_EQ(x1->ModelCode(), "X1");  // a later code leaves the earlier holder's code alone
  EXPECT_EQ(x2->ModelCode(), "X2");
  EXPECT_EQ(kindDefault->ModelCode(), "");
  EXPECT_EQ(shifts.Count(), 2);
  EXPECT_EQ(std::dynamic_pointer_cast<ModelShift>(x1)->BaseMinutes(), 0);  // set up as the default shift

  // The default copies are set up afresh, not copied from a changed shared default.
  Models& areas = *Load(std::make_shared<ModelArea>(), 1).ModelSet;
  auto shared = std::dynamic_pointer_cast<ModelArea>(areas.DefaultModel());
  // Spoils the shared default on purpose. If item copied that object, the model for NONE could
  // carry the change along; instead it has its own code and the single "@" member of a new
  // default.
  shared->Code = "changed";
  auto own = std::dynamic_pointer_cast<ModelArea>(areas.item("NONE"));
  EXPECT_EQ(own->Code, "NONE");
  EXPECT_EQ(own->Count(), 1);
  EXPECT_EQ(own->AllocationPriority("@"), 99);
}

TEST_F(ModelsTest, RemoveDropsAModelSoItIsBuiltAgain) {
  Models& shifts = *Load(std::make_shared<ModelShift>()).ModelSet;
  ModelPtr day = shifts.item("DAY");
  shifts.item("LATE");
  // Removing a key that is not in the set neither fails nor changes the count.
  shifts.Remove("nothing");
  EXPECT_EQ(shifts.Count(), 2);
  shifts.Remove("day");
  EXPECT_EQ(shifts.Count(), 1);
  ModelPtr again = shifts.item("DAY");
  // The test still holds the old model through day, so the new one cannot reuse its address and
  // the comparison means something.
  EXPECT_NE(again, day);
  EXPECT_EQ(again->ModelDesc(), "Day");
  std::vector<std::string> order;
  for (const ModelPtr& m : shifts.NewEnum()) order.push_back(m->ModelCode());
  // The set is walked in the order of insertion, so the rebuilt DAY now comes after LATE.
  EXPECT_EQ(order, (std::vector<std::string>{"LATE", "DAY"}));
}

TEST_F(ModelsTest, AKeyOfSeveralCodesTakesTheFirstDefinitionOrMergesAreas) {
  Models& shifts = *Load(std::make_shared<ModelShift>()).ModelSet;
  // NONE has no definition and is passed over, LATE is the first code that has one, and DAY is not
  // used. The model still answers to the whole key as its code.
  auto shift = std::dynamic_pointer_cast<ModelShift>(shifts.item("NONE|LATE|DAY"));
  ASSERT_TRUE(shift);
  EXPECT_EQ(shift->Desc, "Late");
  EXPECT_EQ(shift->ModelCode(), "NONE|LATE|DAY");

  Models& routes = *Load(std::make_shared<ModelRoutingArea>()).ModelSet;
  auto merged = std::dynamic_pointer_cast<ModelRoutingArea>(routes.item("R1|R2"));
  ASSERT_TRUE(merged);
  // R1 alone gives A~2 and B~1, and merging with R2 adds C~5 as a third area.
  EXPECT_EQ(merged->RoutingAreaList(), "A~2|B~1|C~5");
  EXPECT_EQ(merged->Count(), 3);
  EXPECT_EQ(merged->Code, "R1|R2");
  // Asking for R1 by itself after the merge still gives its own two areas.
  EXPECT_EQ(std::dynamic_pointer_cast<ModelRoutingArea>(routes.item("R1"))->RoutingAreaList(), "A~2|B~1");
}

TEST_F(ModelsTest, AFailedBuildGivesNoneAndKeepsNothing) {
  Models& shifts = *Load(std::make_shared<ModelShift>()).ModelSet;
  EXPECT_EQ(shifts.item("BAD"), nullptr);  // its break B9 is not defined
  // item reports a failed build by returning null, and the reason is left in Err() instead of
  // being thrown.
  EXPECT_NE(Err().Number, 0);
  EXPECT_EQ(shifts.Count(), 0);
  // Supplies the missing break. The retry can succeed only because the failure was not kept and
  // the break rows are looked up again.
  fixture.store.Add("Break", "B9,Late,16:00,30,0,L,");
  ASSERT_TRUE(shifts.item("BAD"));  // tried again, and the new break row is seen
  EXPECT_EQ(std::dynamic_pointer_cast<ModelShift>(shifts.item("BAD"))->BaseMinutes(), 510);

  Models& areas = *Load(std::make_shared<ModelArea>(), 1).ModelSet;
  EXPECT_EQ(areas.item("QA2"), nullptr);  // its member A9 is not a quota area

  Archetype& gone = Load(std::make_shared<ModelShift>());
  Models& orphan = *gone.ModelSet;
  gone.Terminate();
  // DAY is defined in the store, so the null comes from the terminated archetype and not from an
  // unknown code.
  EXPECT_EQ(orphan.item("DAY"), nullptr);
}

}  // namespace
}  // namespace qor::marrowby::test
