#include "Web/Marrowby/CapacityPlanning/QuotaSlot.h"

#include <gtest/gtest.h>

#include <functional>

#include "Web/Marrowby/CapacityPlanning/UserSearch.h"
#include "Web/Marrowby/ScheduleModel/ModelArea.h"
#include "testing/QorTesting.h"

namespace qor::marrowby::test {
namespace {

using qor::test::ErrorOf;

// One date of a default area with one slot of two groups and one source; units join with
// the given priorities (U1 at position 1, ...).
class QuotaSlotTest : public ::testing::Test {
 protected:
  QuotaSlotTest() {
    auto slot = std::make_shared<QuotaSlotTemplate>();
    slot->Code = "AM";
    slot->GroupCount = 2;
    slot->SourceCount = 1;
    run.QuotaSlotTemplates.Add(slot, std::string_view("AM"));
    area.DefaultInit(run);
    date = area.Add("2026-03-09");
    model.DefaultInit();
  }
  QuotaSlot& Slot() { return date->item("AM"); }
  int16_t Unit(const std::string& Id, int16_t Priority, bool Redistribute = false) {
    const int16_t at = date->BUIDindex(Id, model, Redistribute, Redistribute);
    date->BusUnits.Item(Id)->Priority = Priority;
    return at;
  }
  // A planned unit: its raw minutes (all to group 1 and source 1) checked into the plan.
  void Plan(int16_t At, int32_t Minutes) {
    Slot().IncrementOrgPlan(At, Minutes);
    Slot().IncrementGroupPlan(At, 1, Minutes);
    Slot().IncrementSourcePlan(At, 1, Minutes);
  }

  UserSearch run;
  QuotaArea area;
  std::shared_ptr<QuotaDate> date;
  ModelArea model;
};

TEST_F(QuotaSlotTest, RawMinutesGrowTheUnitsAndTheCheckMovesThemIntoThePlan) {
  QuotaSlot& slot = Slot();
  EXPECT_EQ(slot.Units(), 2);
  EXPECT_TRUE(slot.needsRebook);
  EXPECT_EQ(Unit("U1", 1), 1);
  EXPECT_EQ(Unit("U2", 1), 2);
  EXPECT_EQ(Unit("U1", 1), 1);  // known: the same position
  slot.IncrementGroupPlan(1, 2, 125);
  slot.IncrementOrgPlan(3, 7);  // a fourth position grows every plan, keeping the values
  EXPECT_EQ(slot.Units(), 3);
  EXPECT_EQ(slot.GroupPlan(2, QuotaSlot::kRaw, 1), 125);
  slot.IncrementSourcePlan(2, 1, -5);  // a negative amount marks "no limit"
  slot.IncrementSourcePlan(2, 1, 3);
  EXPECT_EQ(slot.SourcePlan(1, QuotaSlot::kRaw, 2), 2);
  slot.CheckPlan(0);
  EXPECT_EQ(slot.GroupPlan(2, 0, 1), 125);
  EXPECT_EQ(slot.GroupPlan(2, QuotaSlot::kRaw, 1), 0);
  EXPECT_EQ(slot.SourcePlan(1, 0, 2), 2);
  EXPECT_TRUE(slot.needsPersist);
  slot.needsPersist = false;
  slot.CheckPlan(0);  // nothing new: the plan becomes 0
  EXPECT_EQ(slot.GroupPlan(2, 0, 1), 0);
  EXPECT_TRUE(slot.needsPersist);
  slot.IncrementSourcePlan(1, 1, -1);
  slot.CheckPlan(0);
  EXPECT_EQ(slot.SourcePlan(1, 0, 1), -1);

  slot.IncrementOrgPlan(1, INT32_MAX);
  EXPECT_EQ(ErrorOf([&] { slot.IncrementOrgPlan(1, 1); }), err::Overflow);
  EXPECT_EQ(slot.DumpStats(0).substr(0, 13), "  G(0)=0,0,0,");
}

// Every cell of the three plans keeps its value when the units grow, and the actuals of all
// three go back to 0.
TEST_F(QuotaSlotTest, GrowingTheUnitsKeepsEveryCellOfTheThreePlans) {
  QuotaSlot& slot = Slot();
  auto value = [](int plan, int16_t unit, int16_t code) { return 1000 * plan + 10 * unit + code + 1; };
  for (int16_t b = 0; b <= 2; ++b) {
    for (int16_t g = 0; g <= 2; ++g) slot.IncrementGroupPlan(b, g, value(1, b, g));
    for (int16_t s = 0; s <= 1; ++s) slot.IncrementSourcePlan(b, s, value(2, b, s));
    slot.IncrementOrgPlan(b, value(3, b, 0));
  }
  slot.IncrementOrgPlan(6, 5);  // units 3 to 6 come, at 0
  ASSERT_EQ(slot.Units(), 6);
  for (int16_t b = 0; b <= 6; ++b) {
    SCOPED_TRACE(b);
    const bool held = b <= 2;
    for (int16_t g = 0; g <= 2; ++g) EXPECT_EQ(slot.GroupPlan(g, QuotaSlot::kRaw, b), held ? value(1, b, g) : 0);
    for (int16_t s = 0; s <= 1; ++s) EXPECT_EQ(slot.SourcePlan(s, QuotaSlot::kRaw, b), held ? value(2, b, s) : 0);
    EXPECT_EQ(slot.OrgPlan(QuotaSlot::kRaw, b), held ? value(3, b, 0) : b == 6 ? 5 : 0);
  }
  Unit("U1", 1);
  slot.CheckPlan(0);
  slot.BookJob(2, 1, 7);
  const int16_t booked = slot.BookedUnit();
  EXPECT_EQ(slot.GroupPlan(2, 1, booked), 7);
  EXPECT_EQ(slot.SourcePlan(1, 2, booked), 1);
  EXPECT_EQ(slot.OrgPlan(1, booked), 7);
  slot.ReinitializeActuals();
  for (int measure : {1, 2}) {
    EXPECT_EQ(slot.GroupPlan(2, measure, booked), 0);
    EXPECT_EQ(slot.SourcePlan(1, measure, booked), 0);
    EXPECT_EQ(slot.OrgPlan(measure, booked), 0);
  }
  EXPECT_EQ(slot.GroupPlan(2, 0, 1), value(1, 1, 2));
}

// An area holds each "date~code" of its slots once: what would hold a key again raises 457,
// however the dates and slots came.
TEST_F(QuotaSlotTest, AnAreaHoldsEachKeyOfItsSlotsOnce) {
  auto addTemplate = [&](const std::string& Code) {
    auto slot = std::make_shared<QuotaSlotTemplate>();
    slot->Code = Code;
    run.QuotaSlotTemplates.TryAdd(slot, Code);
  };
  struct Case {
    const char* name;
    std::function<void(QuotaArea&)> steps;
    int32_t error;
  } cases[] = {
      {"dates of different texts", [](QuotaArea& a) {
         a.Add("2026-03-10");
         a.Add("2026-03-11");
       },
       0},
      {"a \"~\" of the text and one of the code",
       [&](QuotaArea& a) {
         addTemplate("x~AM");
         a.Add("D");  // D~AM and D~x~AM
         run.QuotaSlotTemplates.Remove("x~AM");
         a.Add("d~X");  // d~X~AM
       },
       err::KeyAlreadyAssociated},
      {"a date added again after it was removed",
       [](QuotaArea& a) {
         a.Add("2026-03-10");
         a.Remove(1);
         a.Add("2026-03-10");
       },
       err::KeyAlreadyAssociated},
      {"a slot added again", [](QuotaArea& a) { a.AddQuotaSlot(a.Add("2026-03-10")->NewEnum().Item(1)); },
       err::KeyAlreadyAssociated},
      {"a date that let its slots go made again",
       [](QuotaArea& a) {
         const auto date = a.Add("2026-03-10");
         date->Terminate();
         date->Initialize(a, "2026-03-10");
       },
       err::KeyAlreadyAssociated},
      {"a date made for the area by itself", [](QuotaArea& a) {
         a.Add("2026-03-10");
         QuotaDate other;
         other.Initialize(a, "2026-03-10");
       },
       err::KeyAlreadyAssociated},
      {"a slot of a date given another's text",
       [&](QuotaArea& a) {
         const auto first = a.Add("2026-03-10"), second = a.Add("2026-03-11");
         addTemplate("PM");
         first->item("PM");
         second->ScheduleDate = "2026-03-10";
         second->item("PM");
       },
       err::KeyAlreadyAssociated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuotaArea other;
    other.DefaultInit(run);
    EXPECT_EQ(ErrorOf([&] { c.steps(other); }), c.error);
    other.Terminate();
  }
}

TEST_F(QuotaSlotTest, ThePlanCheckKeepsTheBookedMinutesWhenTheUnitRedistributes) {
  struct Case {
    bool redistribute;
    int32_t group1, group2;
  } cases[] = {
      // 400 raw, 100 booked (50 in each group): F = 0.75, 0.75 x 200 + 50 = 200 and 0 + 50.
      {true, 200, 50},
      {false, 200, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.redistribute);
    date = area.Add(c.redistribute ? "2026-03-10" : "2026-03-11");
    QuotaSlot& slot = Slot();
    const int16_t u = Unit("U1", 1, c.redistribute);
    slot.IncrementOrgPlan(u, 400);
    slot.IncrementGroupPlan(u, 1, 200);
    slot.IncrementGroupPlan(u, 2, 200);
    slot.IncrementSourcePlan(u, 1, 400);
    slot.CheckPlan(0);
    slot.BookJob(1, 1, 50);
    slot.BookJob(2, 1, 50);
    EXPECT_EQ(slot.BookedUnit(), u);
    EXPECT_EQ(slot.OrgPlan(1, u), 100);
    EXPECT_EQ(slot.GroupPlan(1, 2, u), 1);  // one job
    slot.IncrementOrgPlan(u, 400);
    slot.IncrementGroupPlan(u, 1, 200);
    slot.CheckPlan(0);
    EXPECT_EQ(slot.GroupPlan(1, 0, u), c.group1);
    EXPECT_EQ(slot.GroupPlan(2, 0, u), c.group2);
    slot.ReinitializeActuals();
    EXPECT_EQ(slot.OrgPlan(1, u), 0);
  }
}

TEST_F(QuotaSlotTest, AJobGoesToTheFirstPriorityWithRoomThenToTheLighterLoad) {
  struct Case {
    const char* name;
    std::vector<std::tuple<int16_t, int32_t, int32_t>> units;  // priority, planned, booked before
    int32_t minutes;
    int16_t expected;
  } cases[] = {
      {"the smaller priority wins", {{3, 100, 0}, {1, 100, 0}}, 30, 2},
      {"no room: recorded at #", {{1, 20, 0}, {1, 30, 0}}, 30, 0},
      {"equal priority: the smaller load after the job", {{1, 100, 50}, {1, 300, 100}}, 10, 2},
      {"equal loads: the later unit", {{1, 100, 0}, {1, 100, 0}}, 10, 2},
      {"taking back: the greater load", {{1, 100, 60}, {1, 300, 60}}, -20, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    date = area.Add(c.name);
    int16_t n = 0;
    for (auto [priority, planned, booked] : c.units) {
      const int16_t u = Unit("U" + std::to_string(++n), priority);
      Plan(u, planned);
    }
    QuotaSlot& slot = Slot();
    slot.CheckPlan(0);
    n = 0;
    for (auto [priority, planned, booked] : c.units) {
      ++n;
      if (booked == 0) continue;
      date->BusUnits.Item("U" + std::to_string(n))->Priority = 0;  // steer the booking to this unit
      for (const auto& u : date->BusUnits)
        if (u->Code != "U" + std::to_string(n) && u->Code != "#") u->Priority = 50;
      slot.BookJob(1, 1, booked);
      ASSERT_EQ(slot.BookedUnit(), n);
      int16_t k = 0;
      for (auto [p, pl, b] : c.units) date->BusUnits.Item("U" + std::to_string(++k))->Priority = p;
    }
    EXPECT_EQ(slot.CanDoJob(1, 1, c.minutes), c.expected != 0);
    slot.BookJob(1, 1, c.minutes);
    EXPECT_EQ(slot.BookedUnit(), c.expected);
    EXPECT_EQ(slot.GroupPlan(1, 1, c.expected) - (c.expected ? std::get<2>(c.units[c.expected - 1]) : 0), c.minutes);
  }
}

TEST_F(QuotaSlotTest, PriorityLevelsComeInOrder) {
  for (auto [id, priority] : {std::pair{"U1", 3}, {"U2", 1}, {"U3", 99}, {"U4", 1}}) Unit(id, priority);
  struct Step {
    int16_t level;
    std::vector<std::string> units;
  } steps[] = {{1, {"U2", "U4"}}, {3, {"U1"}}, {99, {"U3"}}, {0, {}}};
  int16_t level = 0;
  for (const Step& s : steps) {
    std::vector<std::string> units;
    for (const auto& u : date->NextBuPriority(level)) units.push_back(u->Code);
    EXPECT_EQ(level, s.level);
    EXPECT_EQ(units, s.units);
  }
  EXPECT_EQ(date->BUIDbyIndex(0), "#");
  EXPECT_EQ(date->BUIDbyIndex(5), "");
  EXPECT_EQ(ErrorOf([&] { date->item("PM"); }), err::ObjectVariableNotSet);  // no template
}

}  // namespace
}  // namespace qor::marrowby::test
