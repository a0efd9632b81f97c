// The time-off evaluation of one request: a technician's two-week shift request in a unit of
// 300 technicians who work the day shift (08:00 to 17:00, three breaks) Monday to Saturday,
// evaluated for an approval with breaks left out (requested hours, the balance, the notice,
// the fewest at work and who is at work on each of the 14 days). The reference makes the
// same day-record lookups bare on the schedule model, in the same run: the requesting
// technician's shift model on each day and every technician's model on each day.
// It prints the fastest of alternating rounds of both (--rounds=N, 10 by default) and the
// ratio; the goal is under 2.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/EventLoop.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/ScheduleModel/IModel.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/ScheduleModel/RowSet.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"
#include "Web/Marrowby/TimeOff/PTOController.h"
#include "bench/AlternatingRounds.h"
#include "bench/Goal.h"

namespace {

using namespace qor;
using namespace qor::marrowby;

constexpr int kTechnicians = 300;
constexpr int kDays = 14;

void AddRows(QorWebData& doc, const char* name, const char* head, const std::vector<std::string>& rows) {
  auto t = doc.AddTable(name, head);
  for (const std::string& r : rows) t->AddRowQuick(r);
}

std::string Day(int d) {
  char text[11];
  std::snprintf(text, sizeof text, "2025-03-%02d", 16 + d);
  return text;
}

std::shared_ptr<QorWebData> MakeUnit() {
  auto doc = std::make_shared<QorWebData>();
  std::vector<std::string> users, shifts, balances;
  for (int n = 1; n <= kTechnicians; ++n) {
    const std::string id = "U" + std::to_string(n);
    users.push_back(id + ",NOR,tech" + std::to_string(n) + ",F,L,TECH,FTE,VAN,Technician,Full time,Van,555,2020-01-01,"
                    "9999-01-01,MCA,,,," + std::to_string(n % 7));
    shifts.push_back(id + ",2025-01-01,PD,");
    balances.push_back(id + ",120");
  }
  AddRows(*doc, "BusinessUnit", "UID,BusinessUnitDesc,ParentBUID,AuthorizationList", {"VC,Velden,#,VC|NOR", "NOR,North,VC,NOR"});
  AddRows(*doc, "User",
          "UID,BUID,LoginID,FirstName,LastName,Role,UserKey1,UserKey2,RoleDesc,UserKey1Desc,UserKey2Desc,PhoneNumber,"
          "ActivationDate,DeactivationDate,PrivilegeList,SkillList,Latitude,Longitude,PartitionID",
          users);
  AddRows(*doc, "BreakType", "Code,Desc,PTORelated", {"MEAL,Meal,", "REST,Rest,"});
  AddRows(*doc, "Break", "Code,Desc,StartTime,Duration,Variance,BreakType,PTORelated",
          {"LUN,Lunch,12:00,30,15,MEAL,", "AM,Morning,10:00,15,5,REST,", "PM,Afternoon,15:00,15,5,REST,"});
  AddRows(*doc, "Shift", "Code,Desc,StartTime,StopTime,Breaks,PTORelated", {"DAY,Day,08:00,17:00,AM|LUN|PM,"});
  AddRows(*doc, "WeeklyShift", "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday",
          {"WD,Days,,DAY,DAY,DAY,DAY,DAY,DAY"});
  AddRows(*doc, "ShiftPattern", "Code,Desc,Weekly", {"PD,Days,WD"});
  AddRows(*doc, "UserShift", "UID,EffectiveDate,Pattern,RotationOffset", shifts);
  AddRows(*doc, "UserShiftException", "UID,ScheduleDateStart,ScheduleDateEnd,Model", {});
  AddRows(*doc, "UserBreakException",
          "UID,ScheduleDate,StartTime,Duration,Variance,Recurrence,ScheduleDateEnd,BreakType,desc", {});
  AddRows(*doc, "BUShift", "UID,EffectiveDate,Pattern,RotationOffset", {"VC,2025-01-01,PD,"});
  AddRows(*doc, "BUShiftException", "UID,ScheduleDateStart,ScheduleDateEnd,Model", {});
  AddRows(*doc, "BUBreakException",
          "UID,ScheduleDate,StartTime,Duration,Variance,Recurrence,ScheduleDateEnd,BreakType,desc", {});
  AddRows(*doc, "UserPTORequest",
          "UserUID,RequestedDate,RequestedTime,PTOType,PTOStartDate,PTOEndDate,PTOStartTime,PTOEndTime,PTOReason,"
          "PTOStatus,PTOSubStatus,PTOComment,ApprovedPTO",
          {"U1,2025-03-01,09:00,S," + Day(0) + "," + Day(kDays - 1) + ",,,DAY,RE,,,"});
  AddRows(*doc, "PTOPolicy", "BUID,BusinessUnitDesc,ValidationPercentage,AdvanceDays,OverrideCommentsRequired,IgnoreBreaks",
          {"VC,Velden,20,7,1,1"});
  AddRows(*doc, "UserPTO", "UserUID,AvailablePTO", balances);
  return doc;
}

struct Sides {
  EventLoop loop;
  std::shared_ptr<kit::ControlContext> context = std::make_shared<kit::ControlContext>("bench/timeoff.log");
  ConfigGlobals globals{context};
  QIMController shared{globals};
  PTOController timeOff;
  PTODaysOff daysOff;
  double sink = 0;

  Sides() {
    globals.SetPrivilegeSet(ConfigGlobals::PrivilegesOf("SS|PTOV"));
    std::string units = "VC,NOR", role, key1, key2;
    shared.Initialize(MakeUnit(), units, role, key1, key2);
    shared.UserTree()->Initialize(0, shared.UserTables());
    shared.UserTree()->Load(true);
    timeOff.Initialize(shared.Enterprise());
  }
  void Evaluate() {
    timeOff.FindPolicyValues(*shared.UserTree()->item("U1"), "2025-03-01", "09:00", shared, daysOff, "AP", "");
    sink += timeOff.RequestedHours + timeOff.AtWorkByDate.back().second;
  }
  // The day-record lookups alone: the requester's model twice a day (hours and at work),
  // then every technician's model on each day.
  void Bare() {
    Scheduler& member = *shared.UserTree()->item("U1");
    for (int d = 0; d < kDays; ++d) {
      const std::string day = Day(d);
      for (int twice = 0; twice < 2; ++twice) sink += member.ShiftRowSet()->CurrentModel(day) ? 1 : 0;
      for (const auto& user : shared.UserTree()->NewEnum())
        sink += user->ShiftRowSet()->CurrentModel(day)->ModelCode().empty() ? 0 : 1;
    }
  }
  bench::Side evaluate{[] {}, [this] { Evaluate(); }};
  bench::Side bare{[] {}, [this] { Bare(); }};
};

Sides* gSides = nullptr;

void EvaluateTwoWeekRequest(benchmark::State& state) { bench::RunSide(state, gSides->evaluate); }
void BareDayRecordLookups(benchmark::State& state) { bench::RunSide(state, gSides->bare); }

BENCHMARK(EvaluateTwoWeekRequest)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BareDayRecordLookups)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  int rounds = 10;
  bench::TakeNumberOptions(argc, argv, {{"--rounds=", &rounds}});
  bench::SteadyHeap();
  benchmark::Initialize(&argc, argv);
  auto sides = std::make_unique<Sides>();
  gSides = sides.get();
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  const bench::Paired best = bench::PairedRounds(sides->evaluate, sides->bare, rounds);
  std::printf("time-off evaluation, a %d-day shift request in a unit of %d technicians (fastest of %d rounds)\n", kDays,
              kTechnicians, rounds);
  std::printf("evaluation %.3f ms, bare day-record lookups %.3f ms\n", best.work * 1e3, best.reference * 1e3);
  bench::Goal("evaluation / bare lookups", best.Ratio(), bench::Relation::Under, 2);
  gSides = nullptr;
  sides.reset();
  benchmark::Shutdown();
  return 0;
}
