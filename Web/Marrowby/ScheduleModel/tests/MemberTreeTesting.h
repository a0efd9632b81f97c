#pragma once
// A business-unit tree over the schedule document: the root unit ROOT (its own parent), MID
// below it, and the technicians T1 and T2 in MID and T3 in ROOT (all holding "MCA"); a test
// adds its assignment rows (Rows) before it loads the sets (Load), which links the units to
// themselves and the technicians to the units.

#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebTable.h"
#include "Web/Marrowby/ScheduleModel/Archetypes.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/ScheduleModel/tests/ScheduleModelTesting.h"

namespace qor::marrowby::test {

inline constexpr const char* kUserHead =
    "UID,BUID,LoginID,FirstName,LastName,Role,UserKey1,UserKey2,RoleDesc,UserKey1Desc,UserKey2Desc,PhoneNumber,"
    "ActivationDate,DeactivationDate,PrivilegeList,SkillList";

class MemberTree : public ScheduleStore {
 public:
  explicit MemberTree(std::vector<std::string> units = {"ROOT,Root unit,ROOT", "MID,Middle unit,ROOT"},
                      std::vector<std::string> users = {"T1,MID,t1,Tia,One,3,k1,k2,Tech,,,555,2020-01-01,,MCA|SR,",
                                                        "T2,MID,t2,Tom,Two,2,,,,,,,2020-01-01,,MCA,",
                                                        "T3,ROOT,t3,Tess,Three,1,,,,,,,2020-01-01,,MCA,"})
      : ScheduleStore({"QuotaGroup", "QuotaSource"}) {
    // The quota groups and sources with the skills they require.
    AddTable(*doc, "QuotaGroup", "code,desc,Overbooking,RequiredSkill", {"G1,Repairs,,EL", "G2,Installs,,"}, false);
    AddTable(*doc, "QuotaSource", "Code,Desc,Overbooking,RequiredSkill", {"S1,Phone,,EL|GAS", "S2,Web,,"}, false);
    AddTable(*doc, "BusinessUnit", "UID,BusinessUnitDesc,ParentBUID", units, false);
    AddTable(*doc, "User", kUserHead, users, false);
  }

  // Appends encoded rows to a table of the document.
  void Rows(const std::string& table, const std::vector<std::string>& rows) {
    for (const std::string& row : rows) store.Table(table)->AddRow(Variant(row));
  }

  void Load(const std::string& kinds = "1|2|3|4|5") {
    unitTables->Initialize(store, 1, kinds, 6);
    userTables->Initialize(store, 0, kinds, 6);
    units.Initialize(1, unitTables);
    units.Load(false);
    links = units.LinkTheTree(units);
    technicians.Initialize(0, userTables);
    technicians.Load(true);
    for (Error& e : technicians.LinkTheTree(units)) links.push_back(e);
  }

  std::shared_ptr<Scheduler> Member(const std::string& uid) {
    if (auto m = technicians.item(uid)) return m;
    return units.item(uid);
  }

  std::shared_ptr<Archetypes> unitTables = std::make_shared<Archetypes>();
  std::shared_ptr<Archetypes> userTables = std::make_shared<Archetypes>();
  MemberSet units;
  MemberSet technicians;
  std::vector<Error> links;
};

}  // namespace qor::marrowby::test
