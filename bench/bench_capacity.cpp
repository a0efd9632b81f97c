// The capacity run of a month: 300 technicians in ten units below one root, each unit
// planning its own capacity area, four time slots, three groups and two sources, for 30
// days; every area computed and its plans written as report records (letting them go is not
// timed). Against the bare lookups the run cannot do without: for each technician and day the
// area, shift (with its breaks and its minutes in each slot), group (with the proficiencies)
// and source models in effect, through the same row sets; in alternating rounds.
//
//   bench_capacity [--technicians=N] [--rounds=N]

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Format.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Marrowby/CapacityPlanning/UserSearch.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleModel/ModelArea.h"
#include "Web/Marrowby/ScheduleModel/ModelGroup.h"
#include "Web/Marrowby/ScheduleModel/ModelShift.h"
#include "Web/Marrowby/ScheduleModel/ModelSource.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/ScheduleModel/RowSet.h"
#include "Web/Marrowby/ScheduleModel/codelist.h"
#include "bench/AlternatingRounds.h"
#include "bench/CalendarTables.h"
#include "bench/Goal.h"

namespace {

using namespace qor;
using namespace qor::marrowby;

int gTechnicians = 300;
int gRounds = 10;
constexpr int kDays = 30;
constexpr int kUnits = 10;
const char* const kStart = "2026-03-01";

using bench::TableText;
// The shared tables, the time slots and the quota areas with every column.
std::vector<TableText> Tables() {
  std::vector<TableText> tables = bench::CalendarTables();
  tables.push_back({"TimeSlot", "Code,Desc,timeslotstart,timeslotend"});
  tables.push_back({"QuotaArea", "Code,Desc,Overbooking,TravelTime,Discrete,TZ,DST"});
  return tables;
}

std::string Unit(int i) { return "L" + std::to_string(i); }
std::string Area(int i) { return "A" + std::to_string(i); }

std::map<std::string, std::vector<std::string>> Rows() {
  std::map<std::string, std::vector<std::string>> rows;
  rows["BreakType"] = {"L,Lunch,"};
  rows["Break"] = {"B1,Lunch,12:00,60,0,L,", "B2,Coffee,15:00,15,0,L,"};
  rows["Shift"] = {"DAY,Day,08:00,17:00,B1,", "LATE,Late,12:00,20:00,B2,", "EARLY,Early,06:00,14:00,,"};
  rows["WeeklyShift"] = {"W1,,,DAY,DAY,DAY,DAY,DAY,", "W2,,,LATE,LATE,LATE,LATE,LATE,", "W3,,EARLY,DAY,DAY,LATE,DAY,DAY,"};
  rows["ShiftPattern"] = {"P2,,W1|W2", "P3,,W1|W2|W3"};
  rows["BUShift"] = {"ROOT,2000-01-01,P3,0"};
  rows["TimeSlot"] = {"AM,Morning,08:00,12:00", "PM,Afternoon,12:00,17:00", "EV,Evening,17:00,22:00",
                      "EM,Early,06:00,08:00"};
  rows["QuotaGroup"] = {"G1,Installs,,", "G2,Repairs,,", "G3,Upgrades,,"};
  rows["QuotaGroupModel"] = {"QG1,Groups,", "QG2,Repairs first,1"};
  rows["QGMList"] = {"QG1,G1,50", "QG1,G2,30", "QG1,G3,20", "QG2,G2,70", "QG2,G1,30"};
  rows["WeeklyQuotaGroup"] = {"WG1,,QG1,QG1,QG1,QG1,QG1,QG1,QG1", "WG2,,QG2,QG2,QG2,QG2,QG2,QG2,QG2"};
  rows["QuotaGroupPattern"] = {"PG,,WG1|WG2"};
  rows["BUQuotaGroup"] = {"ROOT,2000-01-01,PG,0"};
  rows["QuotaSource"] = {"S1,Phone,,", "S2,Web,,"};
  rows["QuotaSourceModel"] = {"QS1,Sources,"};
  rows["QSMList"] = {"QS1,S1,3", "QS1,S2,1"};
  rows["WeeklyQuotaSource"] = {"WS1,,QS1,QS1,QS1,QS1,QS1,QS1,QS1"};
  rows["QuotaSourcePattern"] = {"PS,,WS1"};
  rows["BUQuotaSource"] = {"ROOT,2000-01-01,PS,"};
  auto& units = rows["BusinessUnit"];
  units.push_back("ROOT,Root,ROOT");
  for (int u = 1; u <= kUnits; ++u) {
    const std::string n = std::to_string(u);
    units.push_back(Unit(u) + ",Unit " + n + ",ROOT");
    rows["QuotaArea"].push_back(Area(u) + ",Area " + n + "," + (u % 2 ? "100" : "120") + ",0,0,,");
    rows["QuotaAreaModel"].push_back("QM" + n + ",Area " + n);
    rows["QAMList"].push_back("QM" + n + "," + Area(u) + ",1,1");
    rows["WeeklyQuotaArea"].push_back("WQ" + n + ",,QM" + n + ",QM" + n + ",QM" + n + ",QM" + n + ",QM" + n + ",QM" + n +
                                      ",QM" + n);
    rows["QuotaAreaPattern"].push_back("PQ" + n + ",,WQ" + n);
    rows["BUQuotaArea"].push_back(Unit(u) + ",2000-01-01,PQ" + n + ",");
    if (u % 3 == 0) rows["BUShift"].push_back(Unit(u) + ",2026-01-01,P2," + std::to_string(u % 2));
  }
  const int perUnit = std::max(1, gTechnicians / kUnits);
  for (int t = 1; t <= gTechnicians; ++t) {
    const std::string uid = "U" + std::to_string(t);
    rows["User"].push_back(uid + "," + Unit(std::min(kUnits, (t - 1) / perUnit + 1)) + ",,,,,,,,,,," +
                           (t % 25 == 0 ? "2026-03-10" : "2020-01-01") + ",,MCA,");
    if (t % 4 == 0) rows["UserShift"].push_back(uid + ",2025-06-01,P3," + std::to_string(t % 3));
    if (t % 7 == 0) rows["UserShiftException"].push_back(uid + ",2026-03-05,2026-03-07,LATE");
    if (t % 5 == 0) rows["UserBreakException"].push_back(uid + ",2026-03-02,10:00,15,0,7,,L,");
    if (t % 3 == 0) rows["UserQuotaProficiency"].push_back(uid + ",G1,50");
  }
  return rows;
}

std::shared_ptr<QorWebData> Document() { return bench::CalendarDocument(Tables(), Rows()); }

std::vector<std::string> Days() {
  std::vector<std::string> days;
  for (int d = 0; d < kDays; ++d)
    days.push_back(Format(Variant(Date{DateSerial(2026, 3, 1).serial + d}), "yyyy-mm-dd"));
  return days;
}

struct Calendar {
  ConfigGlobals globals{std::make_shared<kit::ControlContext>("bench/trace.log")};
  QIMController controller{globals};
  std::vector<std::string> areas, days = Days();
  std::string unitList;
  int64_t runMinutes = 0, bareMinutes = 0;
  size_t records = 0;
  std::shared_ptr<codelist> groups;

  Calendar() {
    globals.SetPrivilegeSet(ConfigGlobals::PrivilegesOf("SS|SQ"));
    std::string units = "ROOT", role, key1, key2;
    controller.Initialize(Document(), units, role, key1, key2);
    UserSearch::RebuildUserTree(controller);
    unitList = "ROOT";
    for (int u = 1; u <= kUnits; ++u) {
      areas.push_back(Area(u));
      unitList += "|" + Unit(u);
    }
  }
  // The whole run: the search, every area and date computed, the records written.
  void Run() {
    run = std::make_unique<UserSearch>();
    run->Initialize(controller, unitList);
    run->InitializeQuota(&controller, areas, kStart, kDays);
  }
  // Untimed: what the run wrote, then the run let go.
  void Finish() {
    records = static_cast<size_t>(run->DetailList().Count());
    runMinutes = 0;
    for (const auto& [key, slot] : run->DetailList())
      if (slot->InfosG)
        for (const auto& [unit, codes] : *slot->InfosG)
          for (const auto& [position, code] : *codes) runMinutes += static_cast<int64_t>(Val(code->PlanMins));
    groups = run->QuotaGroups;
    run->Terminate();
    run.reset();
  }
  std::unique_ptr<UserSearch> run;
  // The bare lookups of each technician's day.
  void Bare() {
    bareMinutes = 0;
    const int16_t slots[4][2] = {{480, 720}, {720, 1020}, {1020, 1320}, {360, 480}};
    for (const std::string& day : days)
      for (const auto& member : controller.UserMembers->NewEnum()) {
        if (!modFormats::ActiveOn(day, member->activation, member->deactivation)) continue;
        if (!member->QuotaAreaRowSet()->CurrentModel(day)) continue;
        const auto shifts = member->ShiftRowSet();
        const auto shift = std::dynamic_pointer_cast<ModelShift>(shifts->CurrentModel(day));
        if (!shift) continue;
        shift->SetBreaks(shifts->CurrentBreakExceptions(day));
        if (shift->AvailableMinutes() == 0) continue;
        for (const auto& s : slots) bareMinutes += shift->Intersect(s[0], s[1]);
        const auto groupSet = member->QuotaGroupRowSet(groups);
        const auto group = std::dynamic_pointer_cast<ModelGroup>(groupSet->CurrentModel(day));
        group->SetProficiency(groupSet->CurrentProficiency());
        const auto source = std::dynamic_pointer_cast<ModelSource>(member->QuotaSourceRowSet()->CurrentModel(day));
        bareMinutes += group->Count() + source->Count();
      }
  }
};

std::unique_ptr<Calendar> gCalendar;
Calendar& TheCalendar() {
  if (!gCalendar) gCalendar = std::make_unique<Calendar>();
  return *gCalendar;
}

using bench::Side;
const Side kRun{.run = [] { TheCalendar().Run(); }, .finish = [] { TheCalendar().Finish(); }};
const Side kBare{.run = [] { TheCalendar().Bare(); }};

void CapacityRun(benchmark::State& state) { bench::RunSide(state, kRun); }
void BareLookups(benchmark::State& state) { bench::RunSide(state, kBare); }

BENCHMARK(CapacityRun)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BareLookups)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  bench::TakeNumberOptions(argc, argv, {{"--technicians=", &gTechnicians}, {"--rounds=", &gRounds}});
  bench::SteadyHeap();
  benchmark::Initialize(&argc, argv);
  Calendar& calendar = TheCalendar();
  calendar.Run();
  calendar.Finish();
  calendar.Bare();
  if (calendar.records == 0 || calendar.runMinutes <= 0) {
    std::fprintf(stderr, "the run planned nothing (%zu records, %lld minutes, %lld bare)\n", calendar.records,
                 static_cast<long long>(calendar.runMinutes), static_cast<long long>(calendar.bareMinutes));
    return 1;
  }
  std::printf("%zu records, %lld planned minutes\n", calendar.records, static_cast<long long>(calendar.runMinutes));
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  const bench::Paired best = bench::PairedRounds(kRun, kBare, gRounds);
  std::printf("%d technicians, %d areas, 4 slots, %d days; the fastest of %d rounds of each in turn\n", gTechnicians,
              kUnits, kDays, gRounds);
  bench::Goal("capacity run / bare lookups", best.Ratio(), bench::Relation::Under, 2, true,
              bench::Milliseconds(best.work, best.reference));
  std::fflush(stdout);
  gCalendar.reset();
  return 0;
}
