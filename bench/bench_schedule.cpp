// The calendar's schedules of a business-unit tree: for each of 500 technicians (ten in each
// of 50 units below ten regions below one root) and each of 28 days, the shift in effect with
// its breaks and break exceptions and its available minutes, the routing area and the quota
// area in effect, through the members' row sets. Asked once on fresh row sets (the first
// pass, which reads the members' rows) and again on the same row sets (the repeated pass),
// against a bare loop over the same rows in plain structures (own exception, latest
// schedule row, the pattern's week, the minutes), in alternating rounds.
//
//   bench_schedule [--technicians=N] [--rounds=N]

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Format.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/ScheduleModel/Archetypes.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/ScheduleModel/ModelShift.h"
#include "bench/AlternatingRounds.h"
#include "bench/CalendarTables.h"
#include "bench/Goal.h"
#include "bench/PlainCalendarText.h"

namespace {

using namespace qor;
using namespace qor::marrowby;
using bench::plain::Cut;
using bench::plain::Minutes;

int gTechnicians = 500;
int gRounds = 30;
constexpr int kDays = 28;
constexpr int kUnits = 50;

// --- the document ----------------------------------------------------------------------------

using bench::TableText;
// The shared tables and this benchmark's quota areas.
std::vector<TableText> Tables() {
  std::vector<TableText> tables = bench::CalendarTables();
  tables.push_back({"QuotaArea", "Code,Desc,Overbooking"});
  return tables;
}

std::string Unit(int i) { return "L" + std::to_string(i); }
std::string Region(int i) { return "R" + std::to_string(i); }
std::string Tech(int i) { return "U" + std::to_string(i); }

std::map<std::string, std::vector<std::string>> Rows() {
  std::map<std::string, std::vector<std::string>> rows;
  rows["BreakType"] = {"L,Lunch,"};
  rows["Break"] = {"B1,Lunch,12:00,60,0,L,", "B2,Coffee,15:00,15,0,L,"};
  rows["Shift"] = {"DAY,Day,08:00,17:00,B1,", "LATE,Late,12:00,20:00,B2,"};
  rows["WeeklyShift"] = {"W1,,,DAY,DAY,DAY,DAY,DAY,", "W2,,,LATE,LATE,LATE,LATE,LATE,", "W3,,,DAY,DAY,DAY,DAY,LATE,",
                         "W4,,,,DAY,DAY,DAY,DAY,DAY"};
  rows["ShiftPattern"] = {"P2,,W1|W2", "P4,,W1|W2|W3|W4"};
  rows["QuotaArea"] = {"A1,North,", "A2,South,"};
  rows["QuotaAreaModel"] = {"QA1,Areas"};
  rows["QAMList"] = {"QA1,A1,60,1", "QA1,A2,40,2"};
  rows["WeeklyQuotaArea"] = {"QW,,QA1,QA1,QA1,QA1,QA1,QA1,QA1"};
  rows["QuotaAreaPattern"] = {"QP,,QW"};
  rows["BUQuotaArea"] = {"ROOT,2000-01-01,QP,"};
  rows["RoutingArea"] = {"A,Alpha", "B,Beta", "C,Gamma"};
  rows["RoutingAreaModel"] = {"RM1,First,,", "RM2,Second,,"};
  rows["RAMList"] = {"RM1,A,1", "RM1,B,2", "RM2,B,1", "RM2,C,2"};
  rows["WeeklyRoutingArea"] = {"RW1,,RM1,RM1,RM1,RM1,RM1,RM1,RM1", "RW2,,RM2,RM2,RM2,RM2,RM2,RM2,RM2"};
  rows["RoutingAreaPattern"] = {"RP,,RW1|RW2"};
  rows["BURoutingArea"] = {"ROOT,2000-01-01,RP,"};
  auto& units = rows["BusinessUnit"];
  units.push_back("ROOT,Root,ROOT");
  rows["BUShift"].push_back("ROOT,2000-01-01,P4,0");
  for (int r = 1; r <= 10; ++r) {
    units.push_back(Region(r) + ",Region " + std::to_string(r) + ",ROOT");
    rows["BUShift"].push_back(Region(r) + ",2026-01-01,P2," + std::to_string(r % 2));
  }
  for (int u = 1; u <= kUnits; ++u) units.push_back(Unit(u) + ",Unit " + std::to_string(u) + "," + Region((u - 1) / 5 + 1));
  rows["BUShiftException"] = {"L3,2026-03-10,2026-03-12,DAY"};
  rows["BUBreakException"] = {"R2,2026-03-03,10:30,10,0,0,,L,"};
  const int perUnit = std::max(1, gTechnicians / kUnits);
  for (int t = 1; t <= gTechnicians; ++t) {
    const std::string uid = Tech(t);
    rows["User"].push_back(uid + "," + Unit(std::min(kUnits, (t - 1) / perUnit + 1)) + ",,,,,,,,,,,2020-01-01,,MCA,");
    if (t % 3 == 0) rows["UserShift"].push_back(uid + ",2025-06-01,P4," + std::to_string(t % 4));
    if (t % 6 == 0) rows["UserShift"].push_back(uid + ",2026-03-15,P2,1");
    if (t % 7 == 0) rows["UserShiftException"].push_back(uid + ",2026-03-05,2026-03-07,LATE");
    if (t % 5 == 0) rows["UserBreakException"].push_back(uid + ",2026-03-02,10:00,15,0,7,,L,");
    if (t % 4 == 0) rows["UserRoutingArea"].push_back(uid + ",2026-01-01,RP,1");
    if (t % 9 == 0) rows["UserRoutingAreaException"].push_back(uid + ",2026-03-09,2026-03-13,RM2,C,1");
  }
  return rows;
}

std::shared_ptr<QorWebData> Document() { return bench::CalendarDocument(Tables(), Rows()); }

struct Day {
  std::string text;
  double serial;
  int weekday;  // 0 Sunday
};

std::vector<Day> Days() {
  std::vector<Day> days;
  for (int d = 0; d < kDays; ++d) {
    const Date date{DateSerial(2026, 3, 1).serial + d};
    days.push_back({Format(Variant(date), "yyyy-mm-dd"), std::floor(date.serial), Weekday(date) - 1});
  }
  return days;
}

// What both sides give for one member's day.
struct Answer {
  int minutes = 0;
  std::string routing, quota;
  bool operator==(const Answer&) const = default;
};

// --- the schedule model --------------------------------------------------------------------------

struct Model {
  std::shared_ptr<kit::ControlContext> context = std::make_shared<kit::ControlContext>("bench/trace.log");
  MasterDataController store{context};
  std::shared_ptr<Archetypes> unitTables = std::make_shared<Archetypes>();
  std::shared_ptr<Archetypes> userTables = std::make_shared<Archetypes>();
  MemberSet units, technicians;
  std::vector<Day> days = Days();
  std::vector<Answer> answers;

  Model() {
    auto doc = Document();
    store.Initialize("", doc);
    store.LoadMasterData(doc);
    unitTables->Initialize(store, 1, "1|2|3", 6);
    userTables->Initialize(store, 0, "1|2|3", 6);
    units.Initialize(1, unitTables);
    units.Load(false);
    units.LinkTheTree(units);
    technicians.Initialize(0, userTables);
    technicians.Load(true);
    technicians.LinkTheTree(units);
  }
  // Fresh row sets for the first pass.
  void Fresh() {
    for (const auto& m : units.NewEnum()) m->ResetInvocations(0);
    for (const auto& m : technicians.NewEnum()) m->ResetInvocations(0);
  }
  void Pass() {
    answers.clear();
    answers.reserve(technicians.Count() * days.size());
    for (const auto& m : technicians.NewEnum()) {
      const auto shifts = m->ShiftRowSet();
      const auto routing = m->RoutingAreaRowSet();
      const auto quota = m->QuotaAreaRowSet();
      for (const Day& day : days) {
        Answer a;
        auto shift = std::static_pointer_cast<ModelShift>(shifts->CurrentModel(day.text));
        shift->SetBreaks(shifts->CurrentBreakExceptions(day.text));
        a.minutes = shift->AvailableMinutes();
        a.routing = routing->CurrentModel(day.text)->ModelCode();
        a.quota = quota->CurrentModel(day.text)->ModelCode();
        answers.push_back(std::move(a));
      }
    }
  }
};

std::unique_ptr<Model> gModel;
Model& TheModel() {
  if (!gModel) gModel = std::make_unique<Model>();
  return *gModel;
}

// --- the bare loop ---------------------------------------------------------------------------------

struct Plain {
  struct Exception {
    std::string start, end, model;
  };
  struct Schedule {
    std::string effective, pattern;
    int offset;
  };
  struct Break {
    std::string date, end;
    int recurrence, start, duration;
    double serial;
  };
  struct Member {
    int parent = -1;
    std::vector<Exception> exceptions, routingExceptions;
    std::vector<Schedule> shifts, routings, quotas;
    std::vector<Break> breaks;
  };
  struct Shift {
    int start, stop;
    std::vector<std::pair<int, int>> breaks;
  };
  std::vector<Member> members;  // the units, then the technicians
  std::map<std::string, int> index;
  std::map<std::string, std::vector<std::string>> patterns;
  std::map<std::string, std::vector<std::string>> weeklies;  // Sunday first
  std::map<std::string, Shift> shifts;
  int firstTechnician = 0;
  std::vector<Answer> answers;


  // The plain structures from the same rows (untimed).
  Plain() {
    auto rows = Rows();
    auto add = [&](const std::string& uid) {
      index[uid] = static_cast<int>(members.size());
      members.emplace_back();
    };
    for (const std::string& r : rows["BusinessUnit"]) add(Cut(r, ',')[0]);
    firstTechnician = static_cast<int>(members.size());
    for (const std::string& r : rows["User"]) add(Cut(r, ',')[0]);
    for (const std::string& r : rows["BusinessUnit"]) {
      auto f = Cut(r, ',');
      if (f[2] != f[0]) members[index[f[0]]].parent = index[f[2]];
    }
    for (const std::string& r : rows["User"]) members[index[Cut(r, ',')[0]]].parent = index[Cut(r, ',')[1]];
    auto schedules = [&](const char* table, std::vector<Schedule> Member::*into) {
      for (const std::string& r : rows[table]) {
        auto f = Cut(r, ',');
        (members[index[f[0]]].*into).push_back({f[1], f[2], f[3].empty() ? 0 : std::stoi(f[3])});
      }
    };
    schedules("UserShift", &Member::shifts);
    schedules("BUShift", &Member::shifts);
    schedules("UserRoutingArea", &Member::routings);
    schedules("BURoutingArea", &Member::routings);
    schedules("BUQuotaArea", &Member::quotas);
    auto exceptions = [&](const char* table, std::vector<Exception> Member::*into) {
      for (const std::string& r : rows[table]) {
        auto f = Cut(r, ',');
        (members[index[f[0]]].*into).push_back({f[1], f[2], f[3]});
      }
    };
    exceptions("UserShiftException", &Member::exceptions);
    exceptions("BUShiftException", &Member::exceptions);
    exceptions("UserRoutingAreaException", &Member::routingExceptions);
    for (const char* table : {"UserBreakException", "BUBreakException"})
      for (const std::string& r : rows[table]) {
        auto f = Cut(r, ',');
        const int y = std::stoi(f[1].substr(0, 4)), m = std::stoi(f[1].substr(5, 2)), d = std::stoi(f[1].substr(8, 2));
        members[index[f[0]]].breaks.push_back(
            {f[1], f[6], f[5].empty() ? 0 : std::stoi(f[5]), Minutes(f[2]), std::stoi(f[3]), DateSerial(y, m, d).serial});
      }
    for (const char* table : {"ShiftPattern", "RoutingAreaPattern", "QuotaAreaPattern"})
      for (const std::string& r : rows[table]) patterns[Cut(r, ',')[0]] = Cut(Cut(r, ',')[2], '|');
    for (const char* table : {"WeeklyShift", "WeeklyRoutingArea", "WeeklyQuotaArea"})
      for (const std::string& r : rows[table]) {
        auto f = Cut(r, ',');
        weeklies[f[0]] = std::vector<std::string>(f.begin() + 2, f.end());
      }
    std::map<std::string, std::pair<int, int>> breaks;
    for (const std::string& r : rows["Break"]) {
      auto f = Cut(r, ',');
      breaks[f[0]] = {Minutes(f[2]), std::stoi(f[3])};
    }
    for (const std::string& r : rows["Shift"]) {
      auto f = Cut(r, ',');
      Shift s{Minutes(f[2]), Minutes(f[3]), {}};
      for (const std::string& b : Cut(f[4], '|'))
        if (!b.empty()) s.breaks.push_back(breaks[b]);
      shifts[f[0]] = s;
    }
  }

  const Exception* ExceptionOn(int m, const std::string& day, std::vector<Exception> Member::*of) const {
    for (; m >= 0; m = members[m].parent)
      for (const Exception& e : members[m].*of)
        if (e.start <= day && day <= e.end) return &e;
    return nullptr;
  }
  const Schedule* ScheduleOn(int m, const std::string& day, std::vector<Schedule> Member::*of) const {
    return bench::plain::ScheduleOn(members, m, day, of);
  }
  std::string PatternCode(const Schedule* s, const Day& day) const {
    return bench::plain::PatternCode(patterns, weeklies, s, day);
  }
  static int Overlap(int a, int b, int c, int d) { return std::max(0, std::min(b, d) - std::max(a, c)); }

  void Pass(const std::vector<Day>& days) {
    answers.clear();
    answers.reserve(members.size() * days.size());
    for (int t = firstTechnician; t < static_cast<int>(members.size()); ++t) {
      for (const Day& day : days) {
        Answer a;
        const Exception* e = ExceptionOn(t, day.text, &Member::exceptions);
        const std::string code = e ? e->model : PatternCode(ScheduleOn(t, day.text, &Member::shifts), day);
        if (const auto found = shifts.find(code); found != shifts.end()) {
          const Shift& s = found->second;
          int minutes = s.stop - s.start;
          for (const auto& [start, duration] : s.breaks) minutes -= Overlap(s.start, s.stop, start, start + duration);
          for (int m = t; m >= 0; m = members[m].parent)
            for (const Break& b : members[m].breaks) {
              const bool on = b.recurrence ? b.date <= day.text && (b.end.empty() || day.text <= b.end) &&
                                                 static_cast<long long>(day.serial - b.serial) % b.recurrence == 0
                                           : b.date == day.text;
              if (on) minutes -= Overlap(s.start, s.stop, b.start, b.start + b.duration);
            }
          a.minutes = minutes;
        }
        const Exception* r = ExceptionOn(t, day.text, &Member::routingExceptions);
        a.routing = r ? r->model : PatternCode(ScheduleOn(t, day.text, &Member::routings), day);
        a.quota = PatternCode(ScheduleOn(t, day.text, &Member::quotas), day);
        answers.push_back(std::move(a));
      }
    }
  }
};

std::unique_ptr<Plain> gPlain;
Plain& ThePlain() {
  if (!gPlain) gPlain = std::make_unique<Plain>();
  return *gPlain;
}

bool Check() {
  Model& model = TheModel();
  model.Fresh();
  model.Pass();
  const std::vector<Answer> first = model.answers;
  model.Pass();
  ThePlain().Pass(model.days);
  if (first != model.answers || model.answers != ThePlain().answers) {
    for (size_t i = 0; i < first.size(); ++i)
      if (!(first[i] == ThePlain().answers[i]))
        std::fprintf(stderr, "technician %zu day %zu: %d %s %s against %d %s %s\n", i / kDays + 1, i % kDays + 1,
                     first[i].minutes, first[i].routing.c_str(), first[i].quota.c_str(), ThePlain().answers[i].minutes,
                     ThePlain().answers[i].routing.c_str(), ThePlain().answers[i].quota.c_str());
    return false;
  }
  return true;
}

using bench::Side;
const Side kFirst{.prepare = [] { TheModel().Fresh(); }, .run = [] { TheModel().Pass(); }};
const Side kRepeated{.run = [] { TheModel().Pass(); }};
const Side kBare{.run = [] { ThePlain().Pass(TheModel().days); }};

void FirstPass(benchmark::State& state) { bench::RunSide(state, kFirst); }
void RepeatedPass(benchmark::State& state) { bench::RunSide(state, kRepeated); }
void BareLoop(benchmark::State& state) { bench::RunSide(state, kBare); }

BENCHMARK(FirstPass)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(RepeatedPass)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BareLoop)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  bench::TakeNumberOptions(argc, argv, {{"--technicians=", &gTechnicians}, {"--rounds=", &gRounds}});
  bench::SteadyHeap();
  benchmark::Initialize(&argc, argv);
  if (!Check()) {
    std::fprintf(stderr, "the schedules of the row sets and of the bare loop differ\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  const bench::Paired first = bench::PairedRounds(kFirst, kBare, gRounds);
  const bench::Paired repeated = bench::PairedRounds(kRepeated, kBare, gRounds);
  std::printf("%d technicians, %d days; the fastest of %d rounds of each pair in turn\n", gTechnicians, kDays, gRounds);
  for (const auto& [name, best] : {std::pair{"first pass / bare loop", first}, std::pair{"repeated pass / bare loop", repeated}})
    bench::Goal(name, best.Ratio(), bench::Relation::Under, 3, true, bench::Milliseconds(best.work, best.reference));
  std::fflush(stdout);
  gModel.reset();
  return 0;
}
