// The time-off evaluation of one request: a technician's two-week shift request in a unit of
// 300 technicians who work the day shift (08:00 to 17:00, three breaks) Monday to Saturday,
// evaluated for an approval with breaks left out (requested hours, the balance, the notice,
// the fewest at work and who is at work on each of the 14 days). The reference is the same
// evaluation as a plain loop over the same rows held in plain structures; both answers are
// checked equal before timing and after it.
// It prints the fastest of alternating rounds of both (--rounds=N, 10 by default) and the
// ratio; the goal is under 2.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/Format.h"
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
#include "bench/PlainCalendarText.h"

namespace {

using namespace qor;
using namespace qor::marrowby;
using bench::plain::Cut;
using bench::plain::Minutes;
using bench::plain::Serial;

constexpr int kTechnicians = 300;
constexpr int kDays = 14;

// The buffer holds ten characters and the terminating zero. The day is 16 + d, so d = 0 gives
// 2025-03-16 and d = 13 gives 2025-03-29. An offset above 15 would run past the end of March,
// which limits how far kDays can grow.
std::string Day(int d) {
  char text[11];
  std::snprintf(text, sizeof text, "2025-03-%02d", 16 + d);
  return text;
}

// A row is one comma-separated text in the order of its head, so no value may hold a comma itself.
// Lists inside a value use "|" instead.
struct TableRows {
  const char* name;
  const char* head;
  std::vector<std::string> rows;
};

// The unit's tables, as both sides read them.
std::vector<TableRows> UnitTables() {
  // IDs run from U1 to U300. The request below belongs to U1, so that technician must exist here
  // with a shift and a balance.
  std::vector<std::string> users, shifts, balances;
  for (int n = 1; n <= kTechnicians; ++n) {
    const std::string id = "U" + std::to_string(n);
    users.push_back(id + ",NOR,tech" + std::to_string(n) + ",F,L,TECH,FTE,VAN,Technician,Full time,Van,555,2020-01-01,"
                    "9999-01-01,MCA,,,," + std::to_string(n % 7));
    // The schedule takes effect before the requested days, so each technician's own row decides
    // the shift and the unit's BUShift row is not needed. The trailing comma leaves RotationOffset
    // empty, which the plain side reads as 0.
    shifts.push_back(id + ",2025-01-01,PD,");
    balances.push_back(id + ",120");
  }
  // The request runs from Sunday 2025-03-16 to Saturday 2025-03-29. The weekly shift leaves Sunday
  // blank, so 12 of the 14 days have a shift. The policy stands at VC while the technicians belong
  // to NOR, so finding it takes a step up to the parent unit.
  return {
      {"BusinessUnit", "UID,BusinessUnitDesc,ParentBUID,AuthorizationList", {"VC,Velden,#,VC|NOR", "NOR,North,VC,NOR"}},
      {"User",
       "UID,BUID,LoginID,FirstName,LastName,Role,UserKey1,UserKey2,RoleDesc,UserKey1Desc,UserKey2Desc,PhoneNumber,"
       "ActivationDate,DeactivationDate,PrivilegeList,SkillList,Latitude,Longitude,PartitionID",
       users},
      {"BreakType", "Code,Desc,PTORelated", {"MEAL,Meal,", "REST,Rest,"}},
      {"Break", "Code,Desc,StartTime,Duration,Variance,BreakType,PTORelated",
       {"LUN,Lunch,12:00,30,15,MEAL,", "AM,Morning,10:00,15,5,REST,", "PM,Afternoon,15:00,15,5,REST,"}},
      {"Shift", "Code,Desc,StartTime,StopTime,Breaks,PTORelated", {"DAY,Day,08:00,17:00,AM|LUN|PM,"}},
      {"WeeklyShift", "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday",
       {"WD,Days,,DAY,DAY,DAY,DAY,DAY,DAY"}},
      {"ShiftPattern", "Code,Desc,Weekly", {"PD,Days,WD"}},
      {"UserShift", "UID,EffectiveDate,Pattern,RotationOffset", shifts},
      {"UserShiftException", "UID,ScheduleDateStart,ScheduleDateEnd,Model", {}},
      {"UserBreakException", "UID,ScheduleDate,StartTime,Duration,Variance,Recurrence,ScheduleDateEnd,BreakType,desc", {}},
      {"BUShift", "UID,EffectiveDate,Pattern,RotationOffset", {"VC,2025-01-01,PD,"}},
      {"BUShiftException", "UID,ScheduleDateStart,ScheduleDateEnd,Model", {}},
      {"BUBreakException", "UID,ScheduleDate,StartTime,Duration,Variance,Recurrence,ScheduleDateEnd,BreakType,desc", {}},
      {"UserPTORequest",
       "UserUID,RequestedDate,RequestedTime,PTOType,PTOStartDate,PTOEndDate,PTOStartTime,PTOEndTime,PTOReason,"
       "PTOStatus,PTOSubStatus,PTOComment,ApprovedPTO",
       {"U1,2025-03-01,09:00,S," + Day(0) + "," + Day(kDays - 1) + ",,,DAY,RE,,,"}},
      {"PTOPolicy", "BUID,BusinessUnitDesc,ValidationPercentage,AdvanceDays,OverrideCommentsRequired,IgnoreBreaks",
       {"VC,Velden,20,7,1,1"}},
      {"UserPTO", "UserUID,AvailablePTO", balances},
  };
}

std::shared_ptr<QorWebData> MakeUnit() {
  auto doc = std::make_shared<QorWebData>();
  for (const TableRows& table : UnitTables()) {
    auto t = doc->AddTable(table.name, table.head);
    for (const std::string& r : table.rows) t->AddRowQuick(r);
  }
  return doc;
}

// What both sides give for the request.
struct Verdict {
  double requestedHours = 0, availableHours = 0, minAtWork = 0;
  bool advanceDaysMet = false;
  std::vector<std::pair<std::string, double>> atWork;
  // The doubles are compared exactly and the days in order, so both sides must round at the same
  // steps and write the dates alike.
  bool operator==(const Verdict&) const = default;
};

// The same evaluation as a plain program over the same rows: the rows read once into plain
// structures (untimed), then for the request its policy, each day's shift and its minutes
// less breaks, the balance, the notice, the fewest at work and, on each day, every
// technician's shift.
class Plain {
 public:
  Plain() {
    // Rows are grouped by table name and cut into fields, then read by position in the head. A
    // table without rows simply yields an empty list.
    std::map<std::string, std::vector<std::vector<std::string>>> rows;
    for (const TableRows& table : UnitTables())
      for (const std::string& r : table.rows) rows[table.name].push_back(Cut(r, ','));
    for (const auto& f : rows["BusinessUnit"]) parents_[f[0]] = f[2];
    // Break durations are needed before the shifts, whose net minutes are worked out once here.
    std::map<std::string, int> breaks;
    for (const auto& f : rows["Break"]) breaks[f[0]] = std::stoi(f[3]);
    for (const auto& f : rows["Shift"]) {
      // A stop at or before the start means the shift ends the next day: 22:00 to 06:00 gives
      // -960, and adding 1440 makes 480. The day shift here is 540 minutes less 30 + 15 + 15 for
      // its breaks, so also 480.
      int minutes = Minutes(f[3]) - Minutes(f[2]);
      if (minutes <= 0) minutes += 24 * 60;
      for (const std::string& b : Cut(f[4], '|'))
        if (!b.empty()) minutes -= breaks.at(b);
      shiftMinutes_[f[0]] = minutes;
    }
    // Code and description are dropped, so index 0 is Sunday and 6 is Saturday. A blank entry is a
    // day without work.
    for (const auto& f : rows["WeeklyShift"]) weeklies_[f[0]] = std::vector<std::string>(f.begin() + 2, f.end());
    for (const auto& f : rows["ShiftPattern"]) patterns_[f[0]] = Cut(f[2], '|');
    for (const auto& f : rows["User"]) {
      // The position is noted before the user is appended, so it is the index the user gets. The
      // UserShift rows below look it up, so users must be read first.
      index_[f[0]] = static_cast<int>(users_.size());
      users_.push_back({f[0], f[1], f[12], f[13], f[14].find("MCA") != std::string::npos, {}});
    }
    for (const auto& f : rows["UserShift"]) users_[static_cast<size_t>(index_.at(f[0]))].shifts.push_back(Sched(f));
    for (const auto& f : rows["BUShift"]) unitShifts_[f[0]].push_back(Sched(f));
    for (const auto& f : rows["UserPTO"]) balances_[f[0]] = std::stod(f[1]);
    // The percentage becomes a share: 20 is kept as 0.2.
    for (const auto& f : rows["PTOPolicy"]) policies_[f[0]] = {std::stod(f[2]) / 100, std::stod(f[3]), f[5] == "1"};
    requests_ = rows["UserPTORequest"];
  }

  // Works only on the structures the constructor filled and changes none of them, so it can be
  // repeated for timing. A request that is not found gives a default Verdict with no days.
  Verdict Evaluate(const std::string& uid, const std::string& requested, const std::string& time) const {
    Verdict v;
    const std::vector<std::string>* request = nullptr;
    for (const auto& f : requests_)
      if (f[0] == uid && f[1] == requested && f[2] == time) request = &f;
    if (!request) return v;
    const User& user = users_[static_cast<size_t>(index_.at(uid))];
    // The policy comes from the nearest unit upwards that has one: NOR has none, so VC's is used.
    // Reaching "#" without a policy leaves the defaults, no share off and no notice. A unit
    // missing from parents_ would throw.
    std::string unit = user.unit;
    while (unit != "#" && !policies_.count(unit)) unit = parents_.at(unit);
    const Policy policy = unit == "#" ? Policy{} : policies_.at(unit);
    // Dates become day numbers, so the notice is a plain difference: 2025-03-01 to 2025-03-16 is
    // 15 days, which meets the 7 required.
    const double start = Serial((*request)[4]), end = Serial((*request)[5]);
    v.advanceDaysMet = start - Serial((*request)[1]) >= policy.advanceDays;
    std::vector<std::string> days;
    // The end date is included, so the 16th to the 29th gives 14 entries. The text form is what
    // the activation and schedule dates are compared with.
    for (double d = start; d <= end; ++d) days.push_back(Format(Variant(Date{d}), "yyyy-mm-dd"));
    double minutes = 0;
    std::vector<bool> scheduled;
    // Remembers for each day whether the requester would have worked, since the head counts below
    // must leave them out on those days only.
    for (size_t i = 0; i < days.size(); ++i) {
      const std::string code = ShiftOn(user, days[i], start + static_cast<double>(i));
      scheduled.push_back(!code.empty());
      if (!code.empty()) minutes += shiftMinutes_.at(code);
    }
    // 12 shifts of 480 minutes are 5760 minutes, or 96 hours, which leaves 24 of the balance of
    // 120. The balance is reduced by the hours already rounded.
    v.requestedHours = Round(minutes / 60, 2);
    v.availableHours = Round(balances_.at(uid) - v.requestedHours, 2);
    // Counts the technicians of the requester's own unit who are active on the first day, whether
    // or not they have a shift then. With 300 of them and a share of 0.2, at least 240 must stay.
    double active = 0;
    for (const User& u : users_)
      if (u.technician && u.unit == user.unit && !(u.activation > days[0]) && !(u.deactivation < days[0])) ++active;
    v.minAtWork = Round(active - active * policy.maxOff);
    // Each day asks for every user's shift again, 14 times 300 lookups. On a working day 300 are
    // found and the requester is taken off, leaving 299; on a Sunday nobody is found and nothing
    // is taken off.
    for (size_t i = 0; i < days.size(); ++i) {
      double count = 0;
      for (const User& u : users_)
        if (u.unit == user.unit && !(u.activation > days[i]) && !(u.deactivation < days[i]) &&
            !ShiftOn(u, days[i], start + static_cast<double>(i)).empty())
          ++count;
      v.atWork.emplace_back(days[i], scheduled[i] ? count - 1 : count);
    }
    return v;
  }

 private:
  struct Schedule {
    std::string effective, pattern;
    int offset;
  };
  // Dates stay as yyyy-mm-dd text, whose alphabetical order is also the order of time, so they can
  // be compared as strings.
  struct User {
    std::string uid, unit, activation, deactivation;
    bool technician;
    std::vector<Schedule> shifts;
  };
  struct Policy {
    double maxOff = 0, advanceDays = 0;
    bool ignoreBreaks = false;
  };
  static Schedule Sched(const std::vector<std::string>& f) { return {f[1], f[2], f[3].empty() ? 0 : std::stoi(f[3])}; }
  // Picks the row with the latest effective date not after the day, or nullptr if none has
  // started. Of two rows with the same date the first is kept. The pointer refers into the given
  // vector, so it is good only while that vector stands unchanged.
  static const Schedule* Latest(const std::vector<Schedule>& rows, const std::string& day) {
    const Schedule* latest = nullptr;
    for (const Schedule& s : rows)
      if (s.effective <= day && (!latest || s.effective > latest->effective)) latest = &s;
    return latest;
  }
  // The shift code in effect on the day: the technician's latest schedule, else its units'.
  std::string ShiftOn(const User& user, const std::string& day, double serial) const {
    // An empty answer means no work that day, either because no schedule is in effect or because
    // the weekly shift leaves the weekday blank. The unit's schedules are tried upwards to "#"
    // only when the technician has none in effect.
    const Schedule* s = Latest(user.shifts, day);
    for (std::string unit = user.unit; !s && unit != "#"; unit = parents_.at(unit))
      if (const auto found = unitShifts_.find(unit); found != unitShifts_.end()) s = Latest(found->second, day);
    if (!s) return "";
    const auto& weeks = patterns_.at(s->pattern);
    // Whole weeks since the epoch, shifted by the rotation offset, choose the week of the pattern.
    // floor keeps days before the epoch in the right week, and adding n below turns a negative
    // remainder into a valid index: week -1 of a two-week pattern becomes 1. With the single week
    // used here the index is 0.
    const long long week = static_cast<long long>(std::floor((serial - kEpoch) / 7.0)) + s->offset;
    const long long n = static_cast<long long>(weeks.size());
    const int weekday = Weekday(Date{serial}) - 1;  // 0 Sunday
    return weeklies_.at(weeks[static_cast<size_t>(((week % n) + n) % n)])[static_cast<size_t>(weekday)];
  }
  // A Sunday, so pattern weeks change on the same day the weekly shift columns begin.
  static inline const double kEpoch = std::floor(DateSerial(1994, 12, 25).serial);

  std::map<std::string, std::string> parents_;
  std::map<std::string, int> shiftMinutes_;
  std::map<std::string, std::vector<std::string>> weeklies_, patterns_;
  std::map<std::string, std::vector<Schedule>> unitShifts_;
  std::map<std::string, int> index_;
  std::vector<User> users_;
  std::map<std::string, double> balances_;
  std::map<std::string, Policy> policies_;
  std::vector<std::vector<std::string>> requests_;
};

// Members are built in the order they stand and destroyed in reverse: globals needs context,
// shared needs globals, and the event loop outlives them all.
struct Sides {
  EventLoop loop;
  std::shared_ptr<kit::ControlContext> context = std::make_shared<kit::ControlContext>("bench/timeoff.log");
  ConfigGlobals globals{context};
  QIMController shared{globals};
  PTOController timeOff;
  PTODaysOff daysOff;

  // The user tree must be loaded before the first Evaluate, which takes the item of U1 from it and
  // dereferences it.
  Sides() {
    globals.SetPrivilegeSet(ConfigGlobals::PrivilegesOf("SS|PTOV"));
    std::string units = "VC,NOR", role, key1, key2;
    shared.Initialize(MakeUnit(), units, role, key1, key2);
    shared.UserTree()->Initialize(0, shared.UserTables());
    shared.UserTree()->Load(true);
    timeOff.Initialize(shared.Enterprise());
  }
  Plain plain;
  Verdict evaluated, bare;

  void Evaluate() {
    timeOff.FindPolicyValues(*shared.UserTree()->item("U1"), "2025-03-01", "09:00", shared, daysOff, "AP", "");
    // The values fill Verdict by position, so their order must follow its fields.
    evaluated = {timeOff.RequestedHours, timeOff.AvailableHours, timeOff.MinAtWork, timeOff.AdvanceDaysMet,
                 timeOff.AtWorkByDate};
  }
  void Bare() { bare = plain.Evaluate("U1", "2025-03-01", "09:00"); }
  // These functions hold this object's address, so a Sides must stay where it was built and not be
  // copied or moved. The empty first function is the untimed preparation, which neither side
  // needs.
  bench::Side evaluate{[] {}, [this] { Evaluate(); }};
  bench::Side reference{[] {}, [this] { Bare(); }};
};

// The benchmark functions receive nothing but their state, so they reach the two sides through
// this pointer. It must be set before the benchmarks run.
Sides* gSides = nullptr;

void EvaluateTwoWeekRequest(benchmark::State& state) { bench::RunSide(state, gSides->evaluate); }
void PlainEvaluation(benchmark::State& state) { bench::RunSide(state, gSides->reference); }

BENCHMARK(EvaluateTwoWeekRequest)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(PlainEvaluation)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  int rounds = 10;
  bench::TakeNumberOptions(argc, argv, {{"--rounds=", &rounds}});
  bench::SteadyHeap();
  benchmark::Initialize(&argc, argv);
  auto sides = std::make_unique<Sides>();
  gSides = sides.get();
  sides->Evaluate();
  sides->Bare();
  // Equality alone would not do: if neither side found the request, two empty answers could match.
  // The number of days rules that out.
  if (sides->evaluated.atWork.size() != static_cast<size_t>(kDays) || !(sides->evaluated == sides->bare)) {
    const Verdict& e = sides->evaluated;
    const Verdict& b = sides->bare;
    std::fprintf(stderr, "the evaluation and the plain one differ: hours %g/%g, balance %g/%g, fewest %g/%g, notice %d/%d\n",
                 e.requestedHours, b.requestedHours, e.availableHours, b.availableHours, e.minAtWork, b.minAtWork,
                 e.advanceDaysMet, b.advanceDaysMet);
    // Runs to the longer of the two lists, and a side with no entry for a day prints "-" and 0.
    for (size_t i = 0; i < std::max(e.atWork.size(), b.atWork.size()); ++i)
      std::fprintf(stderr, "  day %zu: %s %g / %s %g\n", i, i < e.atWork.size() ? e.atWork[i].first.c_str() : "-",
                   i < e.atWork.size() ? e.atWork[i].second : 0.0, i < b.atWork.size() ? b.atWork[i].first.c_str() : "-",
                   i < b.atWork.size() ? b.atWork[i].second : 0.0);
    return 1;
  }
  std::printf("%g hours requested, %g left, at least %g at work, %g at work on the first day\n", sides->bare.requestedHours,
              sides->bare.availableHours, sides->bare.minAtWork, sides->bare.atWork.front().second);
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  const bench::Paired best = bench::PairedRounds(sides->evaluate, sides->reference, rounds);
  std::printf("time-off evaluation, a %d-day shift request in a unit of %d technicians (fastest of %d rounds)\n", kDays,
              kTechnicians, rounds);
  // By now evaluated and bare hold the results of the last timed runs, so this also catches an
  // answer that changed with repetition.
  bool same = sides->evaluated == sides->bare;
  bench::Goal("evaluation / plain evaluation", best.Ratio(), bench::Relation::Under, 2, same,
              bench::Milliseconds(best.work, best.reference));
  // The pointer is cleared first so that it never refers to the freed object.
  gSides = nullptr;
  sides.reset();
  benchmark::Shutdown();
  return 0;
}
