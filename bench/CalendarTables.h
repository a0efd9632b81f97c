#pragma once
// The calendar's master tables under its local column names, as the benchmarks of its
// schedules and of its capacity run fill them (each adds its own quota-area columns), and the
// document those tables make with the rows each benchmark generates.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"

namespace bench {

struct TableText {
  const char* name;
  const char* head;
};

inline const std::vector<TableText>& CalendarTables() {
  static const std::vector<TableText> tables = {
      {"BreakType", "Code,Desc,PTORelated"},
      {"Break", "Code,Desc,StartTime,Duration,Variance,BreakType,PTORelated"},
      {"Shift", "Code,Desc,StartTime,StopTime,Breaks,PTORelated"},
      {"WeeklyShift", "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday"},
      {"ShiftPattern", "Code,Desc,Weekly"},
      {"UserShift", "UID,EffectiveDate,Pattern,RotationOffset"},
      {"UserShiftException", "UID,ScheduleDateStart,ScheduleDateEnd,Model"},
      {"UserBreakException", "UID,ScheduleDate,StartTime,Duration,Variance,Recurrence,ScheduleDateEnd,BreakType,desc"},
      {"BUShift", "UID,EffectiveDate,Pattern,RotationOffset"},
      {"BUShiftException", "UID,ScheduleDateStart,ScheduleDateEnd,Model"},
      {"BUBreakException", "UID,ScheduleDate,StartTime,Duration,Variance,Recurrence,ScheduleDateEnd,BreakType,desc"},
      {"QuotaAreaModel", "Code,desc"},
      {"QAMList", "Model,Code,Proportion,AllocationPriority"},
      {"WeeklyQuotaArea", "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday"},
      {"QuotaAreaPattern", "Code,Desc,Weekly"},
      {"BUQuotaArea", "UID,EffectiveDate,Pattern,RotationOffset"},
      {"BUQuotaAreaException", "UID,ScheduleDateStart,ScheduleDateEnd,Model"},
      {"QuotaGroup", "code,desc,Overbooking,RequiredSkill"},
      {"QuotaGroupModel", "Code,desc,Redistribute"},
      {"QGMList", "Model,Code,Proportion"},
      {"WeeklyQuotaGroup", "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday"},
      {"QuotaGroupPattern", "Code,Desc,Weekly"},
      {"BUQuotaGroup", "UID,EffectiveDate,Pattern,RotationOffset"},
      {"BUQuotaGroupException", "UID,ScheduleDateStart,ScheduleDateEnd,Model"},
      {"UserQuotaProficiency", "UID,QuotaGroup,Proficiency"},
      {"BUQuotaProficiency", "UID,QuotaGroup,Proficiency"},
      {"QuotaSource", "Code,Desc,Overbooking,RequiredSkill"},
      {"QuotaSourceModel", "Code,desc,Redistribute"},
      {"QSMList", "Model,Code,Proportion"},
      {"WeeklyQuotaSource", "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday"},
      {"QuotaSourcePattern", "Code,Desc,Weekly"},
      {"BUQuotaSource", "UID,EffectiveDate,Pattern,RotationOffset"},
      {"BUQuotaSourceException", "UID,ScheduleDateStart,ScheduleDateEnd,Model"},
      {"RoutingArea", "Code,Desc"},
      {"RoutingAreaModel", "Code,desc,Latitude,Longitude"},
      {"RAMList", "Model,Code,Priority"},
      {"WeeklyRoutingArea", "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday"},
      {"RoutingAreaPattern", "Code,Desc,Weekly"},
      {"UserRoutingArea", "UID,EffectiveDate,Pattern,RotationOffset"},
      {"UserRoutingAreaException", "UID,ScheduleDateStart,ScheduleDateEnd,Model,RoutingArea,Priority"},
      {"BURoutingArea", "UID,EffectiveDate,Pattern,RotationOffset"},
      {"BURoutingAreaException", "UID,ScheduleDateStart,ScheduleDateEnd,Model,RoutingArea,Priority"},
      {"BusinessUnit", "UID,BusinessUnitDesc,ParentBUID"},
      {"User",
       "UID,BUID,LoginID,FirstName,LastName,Role,UserKey1,UserKey2,RoleDesc,UserKey1Desc,UserKey2Desc,PhoneNumber,"
       "ActivationDate,DeactivationDate,PrivilegeList,SkillList"},
  };
  return tables;
}

// A document of the given tables, each filled with its rows (a table without rows stays empty).
inline std::shared_ptr<qor::QorWebData> CalendarDocument(const std::vector<TableText>& tables,
                                                         std::map<std::string, std::vector<std::string>> rows) {
  auto doc = std::make_shared<qor::QorWebData>();
  for (const TableText& t : tables) {
    auto table = doc->AddTable(t.name, t.head);
    for (const std::string& row : rows[t.name]) table->AddRow(qor::Variant(row));
  }
  return doc;
}

}  // namespace bench
