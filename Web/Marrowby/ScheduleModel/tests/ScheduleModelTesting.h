/*
 * Builds the in-memory tables that schedule tests run against. One static list describes each
 * table by name, column list and rows; a fixture copies the wanted tables into a document and then
 * loads a store from it. Each fixture object makes its own document and store, while the list
 * behind them is const and shared. Two free functions serve tests that need just a single table or
 * a code list, with no document or store behind them, and the code list is itself loaded from such
 * a table.
 */
#pragma once
// A master document with every model kind's tables for the users and the business units,
// under the calendar's local column names, and a store over it. A test may leave a table out
// (the constructor's argument) or add rows through the store.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/tests/MasterDataTesting.h"
#include "Web/Marrowby/ScheduleModel/IModel.h"

namespace qor::marrowby::test {

// One table as text. Each entry of rows is a whole row, its cells separated by commas in the order
// of head: "W1,Week,,DAY,DAY,DAY,DAY,DAY," fills nine columns and leaves Sunday and Saturday
// empty. The trailing comma matters, as it stands for an empty last cell.
struct FixtureTable {
  // The struct does not own the text of name and head, so both must point to something that
  // outlives it, as string literals do.
  const char* name;
  const char* head;
  std::vector<std::string> rows;
};

// Rows refer to one another by code, so a code cannot be renamed in one table alone. U1 in
// UserShift names pattern P1, P1 names weekly W1, W1 names DAY for Monday to Friday, DAY names
// break B1, and B1 names break type L. Two references lead nowhere: shift BAD names break B9 and
// model QA2 lists area A9, and neither code has a row in its table.
inline const std::vector<FixtureTable>& ScheduleTables() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Because the function is inline, every source file that includes this header shares the
  // one list.
  static const std::vector<FixtureTable> tables = {
      {"BreakType", "Code,Desc,PTORelated", {"L,Lunch,", "V,Leave,1"}},
      {"Break", "Code,Desc,StartTime,Duration,Variance,BreakType,PTORelated",
       {"B1,Lunch,12:00,60,10,L,", "B2,Coffee,15:00,15,5,L,"}},
      {"Shift", "Code,Desc,StartTime,StopTime,Breaks,PTORelated",
       {"DAY,Day,08:00,17:00,B1,", "LATE,Late,12:00,20:00,B2,", "OFF,Leave,00:00,00:00,,1", "BAD,Broken,08:00,17:00,B9,"}},
      {"WeeklyShift", "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday",
       {"W1,Week,,DAY,DAY,DAY,DAY,DAY,"}},
      {"ShiftPattern", "Code,Desc,Weekly", {"P1,One week,W1"}},
      {"UserShift", "UID,EffectiveDate,Pattern,RotationOffset", {"U1,2026-01-01,P1,"}},
      {"UserShiftException", "UID,ScheduleDateStart,ScheduleDateEnd,Model", {}},
      {"UserBreakException", "UID,ScheduleDate,StartTime,Duration,Variance,Recurrence,ScheduleDateEnd,BreakType,desc",
       {"U1,2026-03-09,10:00,15,0,,2026-03-09,L,Tea"}},
      {"BUShift", "UID,EffectiveDate,Pattern,RotationOffset", {"BU1,2026-01-01,P1,"}},
      {"BUShiftException", "UID,ScheduleDateStart,ScheduleDateEnd,Model", {}},
      {"BUBreakException", "UID,ScheduleDate,StartTime,Duration,Variance,Recurrence,ScheduleDateEnd,BreakType,desc", {}},
      {"QuotaArea", "Code,Desc,Overbooking", {"A1,North,", "A2,South,150", "A3,East,"}},
      {"QuotaAreaModel", "Code,desc", {"QA1,Two areas", "QA2,Bad member"}},
      {"QAMList", "Model,Code,Proportion,AllocationPriority", {"QA1,A1,30,3", "QA1,A3,10,1", "QA2,A9,10,1"}},
      {"WeeklyQuotaArea", "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday", {}},
      {"QuotaAreaPattern", "Code,Desc,Weekly", {}},
      {"BUQuotaArea", "UID,EffectiveDate,Pattern,RotationOffset", {}},
      {"BUQuotaAreaException", "UID,ScheduleDateStart,ScheduleDateEnd,Model", {}},
      {"QuotaGroup", "code,desc,Overbooking", {"G1,Repairs,", "G2,Installs,"}},
      {"QuotaGroupModel", "Code,desc,Redistribute", {"QG1,Groups,1|3"}},
      {"QGMList", "Model,Code,Proportion", {"QG1,G1,60", "QG1,G2,40"}},
      {"WeeklyQuotaGroup", "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday", {}},
      {"QuotaGroupPattern", "Code,Desc,Weekly", {}},
      {"BUQuotaGroup", "UID,EffectiveDate,Pattern,RotationOffset", {}},
      {"BUQuotaGroupException", "UID,ScheduleDateStart,ScheduleDateEnd,Model", {}},
      {"UserQuotaProficiency", "UID,QuotaGroup,Proficiency", {"U1,G1,80"}},
      {"BUQuotaProficiency", "UID,QuotaGroup,Proficiency", {}},
      {"QuotaSource", "Code,Desc,Overbooking", {"S1,Phone,", "S2,Web,"}},
      {"QuotaSourceModel", "Code,desc,Redistribute", {"QS1,Sources,2"}},
      {"QSMList", "Model,Code,Proportion", {"QS1,S1,3", "QS1,S2,1"}},
      {"WeeklyQuotaSource", "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday", {}},
      {"QuotaSourcePattern", "Code,Desc,Weekly", {}},
      {"BUQuotaSource", "UID,EffectiveDate,Pattern,RotationOffset", {}},
      {"BUQuotaSourceException", "UID,ScheduleDateStart,ScheduleDateEnd,Model", {}},
      {"RoutingArea", "Code,Desc", {"A,Alpha", "B,Beta", "C,Gamma"}},
      {"RoutingAreaModel", "Code,desc,Latitude,Longitude", {"R1,First,51.5,-0.12", "R2,Second,,"}},
      {"RAMList", "Model,Code,Priority", {"R1,A,2", "R1,B,1", "R2,B,3", "R2,C,5"}},
      {"WeeklyRoutingArea", "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday", {}},
      {"RoutingAreaPattern", "Code,Desc,Weekly", {}},
      {"UserRoutingArea", "UID,EffectiveDate,Pattern,RotationOffset", {}},
      {"UserRoutingAreaException", "UID,ScheduleDateStart,ScheduleDateEnd,Model,RoutingArea,Priority", {}},
      {"BURoutingArea", "UID,EffectiveDate,Pattern,RotationOffset", {}},
      {"BURoutingAreaException", "UID,ScheduleDateStart,ScheduleDateEnd,Model,RoutingArea,Priority", {}},
      {"Skill", "Code,Desc", {"EL,Electrics", "GAS,Gas"}},
      {"UserSkill", "UID,SkillCode,SkillLevel,SkillPriority", {"U1,EL,80,1"}},
      {"UserSkillException", "UID,StartDate,EndDate,RemoveSkillList,AddSkillList,SkillLevel,SkillPriority", {}},
      {"PlantAreaType", "Code,Desc", {"T1,Type"}},
      {"PlantArea", "Code,Desc", {"PA1,North"}},
      {"PlantAreaModel", "Code,desc", {"PM1,Plants"}},
      {"PAMList", "Model,Code,Priority", {"PM1,PA1,1"}},
      {"WeeklyPlantArea", "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday", {}},
      {"PlantAreaPattern", "Code,Desc,Weekly", {}},
      {"UserPlantArea", "UID,EffectiveDate,Pattern,RotationOffset", {}},
      {"UserPlantAreaException", "UID,ScheduleDateStart,ScheduleDateEnd,Model,PlantArea,Priority", {}},
      {"BUPlantArea", "UID,EffectiveDate,Pattern,RotationOffset", {}},
      {"BUPlantAreaException", "UID,ScheduleDateStart,ScheduleDateEnd,Model,PlantArea,Priority", {}},
      {"MarketArea", "Code,Desc", {"MA1,Metro"}},
      {"MarketAreaModel", "Code,desc", {"MM1,Markets"}},
      {"MAMList", "Model,Code,Priority", {"MM1,MA1,2"}},
      {"WeeklyMarketArea", "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday", {}},
      {"MarketAreaPattern", "Code,Desc,Weekly", {}},
      {"UserMarketArea", "UID,EffectiveDate,Pattern,RotationOffset", {}},
      {"UserMarketAreaException", "UID,ScheduleDateStart,ScheduleDateEnd,Model,MarketArea,Priority", {}},
      {"BUMarketArea", "UID,EffectiveDate,Pattern,RotationOffset", {}},
      {"BUMarketAreaException", "UID,ScheduleDateStart,ScheduleDateEnd,Model,MarketArea,Priority", {}},
  };
  return tables;
}

// The store over the schedule document, without the tables named in Without.
class ScheduleStore {
 public:
  // Names in Without are compared whole and with case: "Shift" drops that table but keeps
  // WeeklyShift and UserShift. A name that matches no table is ignored without an error, so a
  // misspelt one leaves the full set in place.
  explicit ScheduleStore(const std::vector<std::string>& Without = {}) {
    for (const FixtureTable& t : ScheduleTables())
      if (std::find(Without.begin(), Without.end(), t.name) == Without.end()) AddTable(*doc, t.name, t.head, t.rows, false);
    // The document is filled before the store sees it, so a table left out is already absent when
    // the master data is loaded.
    store.Initialize("", doc);
    store.LoadMasterData(doc);
  }

  // Default member initializers run before the constructor's body, in the order of declaration, so
  // the document and the store both exist when the body adds tables. Swapping these two members
  // would also reverse their order of destruction.
  std::shared_ptr<QorWebData> doc = std::make_shared<QorWebData>();
  MasterDataController store{PinnedContext()};
};

}  // namespace qor::marrowby::test

namespace qor::marrowby::test {

// A table of its own (not in a document) of encoded rows.
inline std::shared_ptr<QorWebTable> MakeTable(const std::string& name, const std::string& head,
                                              const std::vector<std::string>& rows) {
  // The result is shared, and a caller that keeps working with rows should see that they are
  // counted from 1: the tests read the first one as Row(1).
  auto table = std::make_shared<QorWebTable>();
  // The columns are set before a row is added, since the cells of a row have meaning only by their
  // position in head. An empty rows argument gives a table with columns and no rows.
  table->InitializeNew(name, head);
  for (const std::string& row : rows) table->AddRow(Variant(row));
  return table;
}

// A code list of the codes, as the store makes one from a "QuotaGroup" table.
inline CodeListPtr CodeListOf(std::initializer_list<const char*> codes) {
  // With "code" as the single column, each code is a complete row by itself. The codes keep the
  // order in which they are given.
  auto table = MakeTable("QuotaGroup", "code", std::vector<std::string>(codes.begin(), codes.end()));
  auto list = std::make_shared<codelist>();
  list->Load(*table);
  return list;
}

}  // namespace qor::marrowby::test
