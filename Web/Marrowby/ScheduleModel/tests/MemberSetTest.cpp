/*
 * Loads business units and technicians from rows, links them into one tree by their parent keys,
 * and checks what the members then offer. Load has to run before members, levels or link reports
 * can be asked for. Row sets are built lazily along the parent links, and they need the archetype
 * set that supplies the tables. Searches, skill matching and tooltips are checked on the same
 * members.
 */
#include <gtest/gtest.h>

#include "Web/Marrowby/MasterData/CalendarErrors.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/ScheduleModel/ToolTipSource.h"
#include "Web/Marrowby/ScheduleModel/tests/MemberTreeTesting.h"
#include "testing/QorTesting.h"

namespace qor::marrowby::test {
namespace {

using qor::test::ErrorOf;

// Keeps the order of the collection, so comparisons with it check the order of the members as well
// as their presence.
std::vector<std::string> Keys(const Scheduler::Members& members) {
  std::vector<std::string> keys;
  for (const auto& m : members) keys.push_back(m->UID);
  return keys;
}

// Bad parent keys must not stop the loading: the member concerned becomes a root at level 1, an
// error is recorded in links, and the remaining members are still linked.
TEST(MemberSetTest, TheTreeLinksEveryMemberWithItsLevelWhateverTheParentKeys) {
  struct Case {
    const char* what;
    std::vector<std::string> units;
    std::vector<std::pair<const char*, int>> levels;  // member, level
    std::vector<std::pair<const char*, const char*>> parents;  // member, parent ("" root)
    // Error numbers in the order they were reported; a root that names itself is normal and
    // reports nothing.
    std::vector<int32_t> reports;
  };
  // In the cycle case ROOT is linked below MID first. MID then asks for ROOT, which already lies
  // below it, so MID becomes the root at level 1. That puts ROOT, LOW and T1 at level 2, and T3, a
  // child of ROOT, at 3.
  const Case cases[] = {
      {"a root naming itself",
       {"ROOT,Root unit,ROOT", "MID,Middle unit,ROOT"},
       {{"ROOT", 1}, {"MID", 2}, {"T1", 3}, {"T3", 2}},
       {{"ROOT", ""}, {"MID", "ROOT"}, {"T1", "MID"}, {"T3", "ROOT"}},
       {}},
      {"a missing parent makes a root; the later members still link",
       {"MID,Middle unit,GONE", "ROOT,Root unit,ROOT"},
       {{"MID", 1}, {"ROOT", 1}, {"T1", 2}},
       {{"MID", ""}, {"T1", "MID"}},
       {kErrMemberNoParent.Number}},
      {"a cycle is broken at the member that closes it",
       {"ROOT,Root unit,MID", "MID,Middle unit,ROOT", "LOW,Low unit,MID"},
       {{"ROOT", 2}, {"MID", 1}, {"LOW", 2}, {"T1", 2}, {"T3", 3}},
       {{"ROOT", "MID"}, {"MID", ""}, {"LOW", "MID"}},
       {kErrMemberParentCycle.Number}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemberTree tree(c.units);
    tree.Load();
    std::vector<int32_t> reports;
    for (const Error& e : tree.links) reports.push_back(e.Number());
    EXPECT_EQ(reports, c.reports);
    for (const auto& [uid, level] : c.levels) EXPECT_EQ(tree.Member(uid)->level, level) << uid;
    for (const auto& [uid, parent] : c.parents) {
      const auto& p = tree.Member(uid)->Parent;
      EXPECT_EQ(p ? p->UID : "", parent) << uid;
    }
    // Lookups up the tree end: the shift in effect is the default everywhere.
    for (const auto& m : tree.technicians.NewEnum()) EXPECT_TRUE(m->ShiftRowSet()->CurrentModel("2026-03-10"));
  }
  // A goes below B first, so B is the member that closes the cycle and the one the message calls a
  // root.
  MemberTree cycle({"A,Unit A,B", "B,Unit B,A"}, {});
  cycle.Load();
  ASSERT_EQ(cycle.links.size(), 1u);
  EXPECT_EQ(cycle.links[0].Description(), "The parent business unit A of member B lies below it; the member is a root.");
}

// The role text is a list split at "|" and compared entry by entry with exact case. "SR|MCA"
// qualifies, while "MCAX|mca" does not, although it contains the letters MCA.
TEST(MemberSetTest, OnlyUsersHoldingTheWholeEntryMCAAreTechnicians) {
  MemberTree tree({"ROOT,Root unit,ROOT"}, {"U1,ROOT,a,,,,,,,,,,,,SR|MCA,", "U2,ROOT,b,,,,,,,,,,,,MCAX|mca,",
                                           "U3,ROOT,c,,,,,,,,,,,,,", "U4,ROOT,d,,,,,,,,,,,,MCA,"});
  tree.Load();
  EXPECT_EQ(Keys(tree.technicians.NewEnum()), (std::vector<std::string>{"U1", "U4"}));
  EXPECT_EQ(tree.technicians.item("U2"), nullptr);
  // A number beyond the two technicians gives null, as an unknown UID does, and raises no error.
  EXPECT_EQ(tree.technicians.item(7), nullptr);
  // A row of a UID already held fails with the collection's duplicate key.
  tree.Rows("User", {"U1,ROOT,again,,,,,,,,,,,,MCA,"});
  MemberSet again;
  again.Initialize(0, tree.userTables);
  EXPECT_EQ(ErrorOf([&] { again.Load(true); }), err::KeyAlreadyAssociated);
}

// The search goes down through units at any depth but collects technicians, not the units
// themselves.
TEST(MemberSetTest, SearchesCollectTheTechniciansBelowMembersOnceEach) {
  MemberTree tree({"ROOT,Root unit,ROOT", "MID,Middle unit,ROOT", "LOW,Low unit,MID"},
                  {"T1,MID,,,,,,,,,,,,,MCA,", "T2,LOW,,,,,,,,,,,,,MCA,", "T3,ROOT,,,,,,,,,,,,,MCA,"});
  tree.Load();
  // The calls below add to this collection and do not clear it. LOW is listed beside its parent
  // MID, yet T2 comes once; the later search from ROOT meets T2 and T1 again and adds T3 alone.
  Scheduler::Members found;
  // MID's children in linking order: the unit LOW (units link first), then T1.
  tree.units.LookUpChildren({"MID", "LOW", "NONE"}, found);
  EXPECT_EQ(Keys(found), (std::vector<std::string>{"T2", "T1"}));
  tree.units.LookUpChildren({"ROOT"}, found);
  EXPECT_EQ(Keys(found), (std::vector<std::string>{"T2", "T1", "T3"}));
  Scheduler::Members onLevel;
  tree.Member("ROOT")->FindChildrenOnLevel("T3", onLevel);
  EXPECT_EQ(Keys(onLevel), (std::vector<std::string>{"T3"}));
  tree.Member("ROOT")->FindChildrenOnLevel("MID", onLevel);  // MID is passed the same key: no T1 there
  EXPECT_EQ(Keys(onLevel), (std::vector<std::string>{"T3"}));

  // Removing terminates the member; a missing key is ignored.
  const auto t3 = tree.technicians.item("T3");
  tree.technicians.Remove("T3");
  tree.technicians.Remove("T3");
  EXPECT_EQ(tree.technicians.Count(), 2);
  EXPECT_EQ(t3->Parent, nullptr);
}

// Asking T1 for a row set also makes those of MID and ROOT, since each row set points to the one
// of the parent member. Later calls return the same object until a reset.
TEST(MemberSetTest, RowSetsAreMadeOnFirstUseUpToTheRootAndReleasedByKind) {
  MemberTree tree;
  tree.Load();
  const auto t1 = tree.Member("T1");
  const auto shift = t1->ShiftRowSet();
  EXPECT_EQ(shift, t1->ShiftRowSet());
  EXPECT_EQ(shift->Parent, tree.Member("MID")->ShiftRowSet());
  EXPECT_EQ(shift->Parent->Parent, tree.Member("ROOT")->ShiftRowSet());
  EXPECT_EQ(shift->Parent->Parent->Parent, nullptr);
  // Keeping the old row sets in variables makes the comparisons after the reset sound: while they
  // live, no new object can have their address.
  const auto group = t1->QuotaGroupRowSet();
  const auto prof = t1->QuotaProfRowSet();
  t1->dDaySchedule = std::make_shared<Dictionary<std::string, Variant>>();
  // Kind 3 releases the quota row sets and leaves the shift row set alone; the day schedule goes
  // too, though it was not named.
  t1->ResetInvocations(3);
  EXPECT_NE(t1->QuotaGroupRowSet(), group);
  EXPECT_NE(t1->QuotaProfRowSet(), prof);
  EXPECT_EQ(t1->ShiftRowSet(), shift);
  EXPECT_EQ(t1->dDaySchedule, nullptr);
  t1->ResetInvocations(1);
  EXPECT_NE(t1->ShiftRowSet(), shift);
  EXPECT_EQ(shift->Parent, nullptr);  // the released row set let go of its links
  // Resetting drops derived data only, so the member keeps its place in the tree.
  EXPECT_EQ(t1->GetLevel(), 3);
}

// The getters build on the tables of the archetype set, so a scheduler without one must raise an
// error where a null row set could pass for an empty schedule.
TEST(MemberSetTest, AMemberWithoutItsArchetypeSetHasNoRowSets) {
  Scheduler bare;
  bare.UID = "T9";
  using Getter = Scheduler::RowSetPtr (Scheduler::*)();
  for (Getter get : {&Scheduler::ShiftRowSet, &Scheduler::QuotaAreaRowSet, &Scheduler::QuotaProfRowSet,
                     &Scheduler::BrExcepRowSet, &Scheduler::QuotaSourceRowSet, &Scheduler::RoutingAreaRowSet,
                     &Scheduler::PlantAreaRowSet, &Scheduler::MarketAreaRowSet})
    EXPECT_EQ(ErrorOf([&] { (bare.*get)(); }), err::ObjectVariableNotSet);
  EXPECT_EQ(ErrorOf([&] { bare.QuotaGroupRowSet(); }), err::ObjectVariableNotSet);
}

// Each required code is looked up among "code~proficiency" entries, and the lowest value found,
// divided by 100, is the fitness: 80 and 60 give 0.6. One missing code makes the answer false with
// fitness 0, whatever the others are.
TEST(MemberSetTest, SkillFitnessIsTheLowestProficiencyFoundAndAZeroCounts) {
  struct Case {
    std::vector<std::string> required, skills;
    bool can;
    float fitness;
  };
  const Case cases[] = {
      {{"A", "B"}, {"A~80", "B~60"}, true, 0.6f},
      {{"A", "C"}, {"A~80", "B~60"}, false, 0.0f},
      {{"A", "B"}, {"A~0", "B~50"}, true, 0.0f},  // a skill held at 0 is a real minimum
      {{"B"}, {"A~80", "B~50"}, true, 0.5f},
      {{"a"}, {"A~80"}, false, 0.0f},  // codes compare exactly
  };
  for (const Case& c : cases) {
    // Starts at a value no match can give, so an expected 0 proves that the call wrote it.
    float fitness = -1;
    EXPECT_EQ(Scheduler::MatchSkills(c.required, c.skills, fitness), c.can) << c.required.size();
    EXPECT_FLOAT_EQ(fitness, c.fitness);
  }
  float fitness = 0;
  // An entry without "~" has no proficiency part to read, which raises an error and does not count
  // as a missing skill.
  EXPECT_EQ(ErrorOf([&] { Scheduler::MatchSkills({"A"}, {"A80"}, fitness); }), err::SubscriptOutOfRange);

  // The fitness of the quota groups and sources from the technicians' skill lists.
  MemberTree tree({"ROOT,Root unit,ROOT"}, {"T1,ROOT,,,,,,,,,,,,,MCA,EL~70|GAS~90", "T2,ROOT,,,,,,,,,,,,,MCA,GAS~40"});
  tree.Load();
  struct Ask {
    const char* member;
    const char* kind;
    const char* code;
    bool can;
    float fitness;
  };
  // T1's 0.7 for G1 is its EL~70, the lower of its two skills. T2 holds GAS alone and cannot do
  // G1. A unit such as ROOT is not matched against skills: it can do everything asked here at 1,
  // even an unknown kind.
  const Ask asks[] = {
      {"T1", "QuotaGroup", "G1", true, 0.7f},   {"T1", "QuotaGroup", "G2", true, 1.0f},
      {"T1", "QuotaSource", "S1", true, 0.7f},  {"T2", "QuotaGroup", "G1", false, 0.0f},
      {"T2", "QuotaSource", "S2", true, 1.0f},  {"T1", "RoutingArea", "A", false, 0.0f},
      {"ROOT", "QuotaGroup", "G1", true, 1.0f}, {"ROOT", "Anything", "X", true, 1.0f},
  };
  for (const Ask& a : asks) {
    float f = -1;
    EXPECT_EQ(tree.Member(a.member)->CanDo(a.kind, a.code, f), a.can) << a.member << " " << a.code;
    EXPECT_FLOAT_EQ(f, a.fitness) << a.member << " " << a.code;
  }
}

// The text is read character by character, so "12" means the same as "1|2", and characters that
// stand for no kind are skipped, as in "x5y3".
TEST(MemberSetTest, TheArchetypeSetLoadsTheKindsItsTextNames) {
  struct Case {
    const char* kinds;
    bool shift, quota, routing, plant, market;
  };
  const Case cases[] = {
      {"1", true, false, false, false, false},
      {"1|2|3|4|5|6", true, true, true, true, true},
      {"12", true, false, true, false, false},
      {"", false, false, false, false, false},
      {"x5y3", false, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kinds);
    MemberTree tree;
    Archetypes set;
    // The last argument is a set of bits: 6 is 4 + 2, so the flags 2 and 4 test true below and 1
    // tests false.
    set.Initialize(tree.store, 1, c.kinds, 6);
    EXPECT_EQ(set.ShiftArchetype().ModelTable != nullptr, c.shift);
    // Break exceptions have no kind of their own in the text; they come with the shifts, just as
    // one quota kind fills four archetypes.
    EXPECT_EQ(set.BrExcepArchetype().ModelTable != nullptr, c.shift);
    for (Archetype* a : {&set.QuotaAreaArchetype(), &set.QuotaGroupArchetype(), &set.QuotaSourceArchetype(),
                         &set.QuotaProfArchetype()})
      EXPECT_EQ(a->ModelTable != nullptr, c.quota);
    EXPECT_EQ(set.QuotaGroups != nullptr, c.quota);
    EXPECT_EQ(set.QuotaSources != nullptr, c.quota);
    EXPECT_EQ(set.RoutingAreaArchetype().ModelTable != nullptr, c.routing);
    EXPECT_EQ(set.PlantAreaArchetype().ModelTable != nullptr, c.plant);
    EXPECT_EQ(set.MarketAreaArchetype().ModelTable != nullptr, c.market);
    EXPECT_EQ(set.MemberTable()->Name(), "BusinessUnit");
    EXPECT_TRUE(set.TestFlag(2));
    EXPECT_TRUE(set.TestFlag(4));
    EXPECT_FALSE(set.TestFlag(1));
    set.Terminate();
    // A second Terminate must do no harm, as the set may already have been shut down.
    set.Terminate();
  }
  // Trucks: no member table, and the shift kind's truck tables are not in the document.
  MemberTree tree;
  Archetypes trucks;
  // Kind 1 fails on its missing truck table, and the error ends Initialize before the routing
  // areas of kind 2 are loaded.
  EXPECT_EQ(ErrorOf([&] { trucks.Initialize(tree.store, 2, "1|2", 6); }), qorwderrDataInvalidTable);
  EXPECT_EQ(trucks.MemberTable(), nullptr);
  EXPECT_EQ(trucks.RoutingAreaArchetype().ModelTable, nullptr);
}

// Answers with the UID and day it was given, so that the tip text shows what the member passed on.
class FixedTips : public ToolTipSource {
 public:
  std::string GetToolTip(Scheduler& Member, const std::string& Day) override { return Member.UID + "@" + Day; }
};

TEST(MemberSetTest, FieldsComeFromTheRowsAndTipsFromTheirSources) {
  MemberTree tree;
  tree.Load();
  const auto t1 = tree.Member("T1");
  EXPECT_EQ(t1->BUID, "MID");
  // A technician's parent is the unit it belongs to, so both fields hold the same key.
  EXPECT_EQ(t1->ParentBUID, "MID");
  EXPECT_EQ(t1->LoginID, "t1");
  EXPECT_EQ(t1->Key1, "k1");
  EXPECT_EQ(t1->RoleDesc, "Tech");
  EXPECT_EQ(t1->Phone, "555");
  EXPECT_EQ(t1->BUIDDesc, "");
  EXPECT_TRUE(t1->leafFlag);
  const auto mid = tree.Member("MID");
  EXPECT_EQ(mid->BUIDDesc, "Middle unit");
  EXPECT_EQ(mid->activation, "2000-01-01");
  EXPECT_EQ(mid->deactivation, "9999-01-01");
  EXPECT_FALSE(mid->leafFlag);
  // The tip source must be set first; asking without one is an error and not an empty tip.
  EXPECT_EQ(ErrorOf([&] { t1->ToolTipFSR(); }), err::ObjectVariableNotSet);
  t1->SetTips(std::make_shared<FixedTips>());
  t1->SetSchedTips(std::make_shared<FixedTips>());
  // This tip has no day, so the source gets an empty one and nothing follows the "@"; the schedule
  // tip passes its day through.
  EXPECT_EQ(t1->ToolTipFSR(), "T1@");
  EXPECT_EQ(t1->ToolTipSched("2026-03-10"), "T1@2026-03-10");
}

}  // namespace
}  // namespace qor::marrowby::test
