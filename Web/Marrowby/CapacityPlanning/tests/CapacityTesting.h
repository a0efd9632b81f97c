#pragma once
// A calendar for the capacity run, pinned at Monday 2026-03-09. Units ROOT and MID below it;
// T1 (in MID, active 2026-03-03 to 2026-03-28) works DAY (08:00-17:00, lunch 12:00-13:00),
// T2 (in ROOT) works LATE (12:00-20:00, a break 15:00-15:15). Time slots AM 08-12, PM 12-17,
// EV 17-00. ROOT plans area A1 (QM1), MID area A2 (QM2, overbooking 120); the groups G1 60
// and G2 40, the sources S1 3 and S2 1 are ROOT's. T1's proficiency in G1 is 50.
// A test replaces any table (Tables) before the calendar is made.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Web/Marrowby/CapacityPlanning/UserSearch.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/tests/MasterDataTesting.h"
#include "Web/Marrowby/MasterData/tests/MemberScheduleTesting.h"
#include "Web/Marrowby/ScheduleModel/tests/ScheduleModelTesting.h"

namespace qor::marrowby::test {

struct TableRows {
  std::string head;
  std::vector<std::string> rows;
};
using Tables = std::map<std::string, TableRows>;

inline Tables CapacityTables() {
  const std::string week = "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday";
  const std::string assign = "UID,EffectiveDate,Pattern,RotationOffset";
  return {
      {"BusinessUnit", {"UID,BusinessUnitDesc,ParentBUID", {"ROOT,Root unit,ROOT", "MID,Middle unit,ROOT"}}},
      {"User",
       {kMemberUserHead,
        {"T1,MID,t1,Tia,One,TECH,K1,K2,,,,,2026-03-03,2026-03-28,MCA,,,",
         "T2,ROOT,t2,Tom,Two,LEAD,K1,,,,,,1990-01-01,,MCA,,,"}}},
      {"TimeSlot", {"Code,Desc,timeslotstart,timeslotend", {"AM,Morning,08:00,12:00", "PM,Afternoon,12:00,17:00",
                                                            "EV,Evening,17:00,00:00"}}},
      {"UserShift", {assign, {"T1,2026-01-01,PD,", "T2,2026-01-01,PL,"}}},
      {"WeeklyShift", {week, {"WA,Days,DAY,DAY,DAY,DAY,DAY,DAY,DAY", "WB,Lates,LATE,LATE,LATE,LATE,LATE,LATE,LATE"}}},
      {"ShiftPattern", {"Code,Desc,Weekly", {"PD,Days,WA", "PL,Lates,WB"}}},
      {"UserBreakException",
       {"UID,ScheduleDate,StartTime,Duration,Variance,Recurrence,ScheduleDateEnd,BreakType,desc", {}}},
      {"QuotaArea",
       {"Code,Desc,Overbooking,TravelTime,Discrete,TZ,DST",
        {"A1,North,100,15,1,,", "A2,South,120,0,0,,", "A3,East,100,0,0,,"}}},
      {"QuotaAreaModel", {"Code,desc", {"QM1,North", "QM2,South", "QM3,Half and half"}}},
      {"QAMList", {"Model,Code,Proportion,AllocationPriority", {"QM1,A1,1,2", "QM2,A2,1,1", "QM3,A1,1,3", "QM3,A3,1,1"}}},
      {"WeeklyQuotaArea", {week, {"WQ1,North,QM1,QM1,QM1,QM1,QM1,QM1,QM1", "WQ2,South,QM2,QM2,QM2,QM2,QM2,QM2,QM2"}}},
      {"QuotaAreaPattern", {"Code,Desc,Weekly", {"PQ1,North,WQ1", "PQ2,South,WQ2"}}},
      {"BUQuotaArea", {assign, {"ROOT,2026-01-01,PQ1,", "MID,2026-01-01,PQ2,"}}},
      {"QuotaGroup", {"code,desc,Overbooking,RequiredSkill", {"G1,Repairs,,", "G2,Installs,,"}}},
      {"QuotaSource", {"Code,Desc,Overbooking,RequiredSkill", {"S1,Phone,,", "S2,Web,,"}}},
      {"QuotaGroupModel", {"Code,desc,Redistribute", {"QG1,Groups,"}}},
      {"WeeklyQuotaGroup", {week, {"WG1,Groups,QG1,QG1,QG1,QG1,QG1,QG1,QG1"}}},
      {"QuotaGroupPattern", {"Code,Desc,Weekly", {"PG1,Groups,WG1"}}},
      {"BUQuotaGroup", {assign, {"ROOT,2026-01-01,PG1,"}}},
      {"UserQuotaProficiency", {"UID,QuotaGroup,Proficiency", {"T1,G1,50"}}},
      {"QuotaSourceModel", {"Code,desc,Redistribute", {"QS1,Sources,"}}},
      {"WeeklyQuotaSource", {week, {"WS1,Sources,QS1,QS1,QS1,QS1,QS1,QS1,QS1"}}},
      {"QuotaSourcePattern", {"Code,Desc,Weekly", {"PS1,Sources,WS1"}}},
      {"BUQuotaSource", {assign, {"ROOT,2026-01-01,PS1,"}}},
  };
}

inline std::shared_ptr<QorWebData> CapacityDocument(const Tables& changes) {
  Tables tables = CapacityTables();
  for (const auto& [name, table] : changes) tables[name] = table;
  auto doc = std::make_shared<QorWebData>();
  for (const FixtureTable& t : ScheduleTables()) {
    const auto own = tables.find(t.name);
    if (own != tables.end()) continue;
    const std::string name = t.name;
    // The shared fixture's assignments belong to its own members.
    const bool assignments = name.rfind("User", 0) == 0 || name.rfind("BU", 0) == 0;
    AddTable(*doc, t.name, t.head, assignments ? std::vector<std::string>{} : t.rows, false);
  }
  for (const auto& [name, table] : tables) AddTable(*doc, name, table.head, table.rows, false);
  return doc;
}

struct CapacityCalendar {
  explicit CapacityCalendar(const Tables& changes = {}, const std::string& privileges = "SS|SQ") {
    globals.SetPrivilegeSet(ConfigGlobals::PrivilegesOf(privileges));
    std::string units = "ROOT,MID", role, key1, key2;
    controller.Initialize(CapacityDocument(changes), units, role, key1, key2);
    UserSearch::RebuildUserTree(controller);
  }
  ConfigGlobals globals{PinnedContext()};
  QIMController controller{globals};
};

}  // namespace qor::marrowby::test
