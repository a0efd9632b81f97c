#pragma once
// A calendar for the member schedules: the schedule tables, the units ROOT (its own
// parent) and MID below it, the technicians T1 (in MID, active 2026-03-03 to 2026-03-28,
// at 52.25, 4.5) and T2 (in ROOT, always active, no position), and a shared controller
// over them. Weekly rows WA, WB, WC hold DAY, LATE and NITE every day; the patterns PD, PL,
// PN one of them each, P3 all three in turn; the routing weeks WR1 and WR2 give R1 and R2
// every day through the patterns RP1 and RP2. A test adds rows to any table (Extra).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/tests/MasterDataTesting.h"
#include "Web/Marrowby/ScheduleModel/tests/ScheduleModelTesting.h"

namespace qor::marrowby::test {

using Extra = std::map<std::string, std::vector<std::string>>;

inline constexpr const char* kMemberUserHead =
    "UID,BUID,LoginID,FirstName,LastName,Role,UserKey1,UserKey2,RoleDesc,UserKey1Desc,UserKey2Desc,PhoneNumber,"
    "ActivationDate,DeactivationDate,PrivilegeList,SkillList,Latitude,Longitude";

inline std::shared_ptr<QorWebData> MemberDocument(const Extra& extra) {
  Extra rows = {
      {"Shift", {"NITE,Night,22:00,06:00,,"}},
      {"WeeklyShift",
       {"WA,Days,DAY,DAY,DAY,DAY,DAY,DAY,DAY", "WB,Lates,LATE,LATE,LATE,LATE,LATE,LATE,LATE",
        "WC,Nights,NITE,NITE,NITE,NITE,NITE,NITE,NITE"}},
      {"ShiftPattern", {"PD,Days,WA", "PL,Lates,WB", "PN,Nights,WC", "P3,Three,WA|WB|WC", "PX,Empty,"}},
      {"WeeklyRoutingArea", {"WR1,First,R1,R1,R1,R1,R1,R1,R1", "WR2,Second,R2,R2,R2,R2,R2,R2,R2"}},
      {"RoutingAreaPattern", {"RP1,First,WR1", "RP2,Second,WR2"}},
      {"BusinessUnit", {"ROOT,Root unit,ROOT", "MID,Middle unit,ROOT"}},
      {"User",
       {"T1,MID,t1,Tia,One,TECH,K1,K2,,,,,2026-03-03,2026-03-28,MCA,,52.25,4.5",
        "T2,ROOT,t2,Tom,Two,LEAD,K1,,,,,,1990-01-01,,MCA,,,"}},
  };
  for (const auto& [table, more] : extra) rows[table].insert(rows[table].end(), more.begin(), more.end());
  auto doc = std::make_shared<QorWebData>();
  for (const FixtureTable& t : ScheduleTables()) {
    std::vector<std::string> all = t.rows;
    // The technicians of the shared fixture have no place here.
    if (std::string(t.name).rfind("User", 0) == 0 || std::string(t.name).rfind("BU", 0) == 0) all.clear();
    const auto& more = rows[t.name];
    all.insert(all.end(), more.begin(), more.end());
    AddTable(*doc, t.name, t.head, all, false);
  }
  AddTable(*doc, "BusinessUnit", "UID,BusinessUnitDesc,ParentBUID", rows["BusinessUnit"], false);
  AddTable(*doc, "User", kMemberUserHead, rows["User"], false);
  return doc;
}

struct MemberCalendar {
  explicit MemberCalendar(const Extra& extra = {}) {
    std::string units = "ROOT,MID", role, key1, key2;
    controller.Initialize(MemberDocument(extra), units, role, key1, key2);
  }
  MasterDataController& store() { return *controller.MasterData; }

  ConfigGlobals globals{PinnedContext()};
  QIMController controller{globals};
};

// The row's seventeen fields joined by ",".
inline std::string RowText(QorWebTable& table, int32_t row) {
  auto r = table.Row(row);
  std::string text;
  for (int32_t c = 1; c <= table.ColumnCount(); ++c) text += (c > 1 ? "," : "") + r->Field(Variant(c));
  return text;
}

inline std::vector<std::string> RowTexts(QorWebTable& table) {
  std::vector<std::string> texts;
  for (int32_t r = 1; r <= table.Count(); ++r) texts.push_back(RowText(table, r));
  return texts;
}

}  // namespace qor::marrowby::test
