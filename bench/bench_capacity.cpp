// The capacity run of a month: 300 technicians in ten units below one root, each unit
// planning its own capacity area, four time slots, three groups and two sources, for 30
// days; every area computed and its plans written as report records (letting them go is not
// timed). Against a plain program planning the same minutes from the same rows in plain
// structures (for each technician and day the area, shift with its breaks and its minutes in
// each slot, group with the proficiencies and source in effect); both sides' planned minutes
// of every record are checked equal; in alternating rounds.
//
//   bench_capacity [--technicians=N] [--rounds=N]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
#include "bench/PlainCalendarText.h"

namespace {

using namespace qor;
using namespace qor::marrowby;
using bench::plain::Cut;
using bench::plain::Minutes;
using bench::plain::Serial;

// Read by Rows(), so it must hold its final value before the first call of TheCalendar(). main
// takes the command line options before that call for this reason.
int gTechnicians = 300;
int gRounds = 10;
constexpr int kDays = 30;
constexpr int kUnits = 10;
// Days() spells out the same first day on its own. The two must be changed together, or the run
// and the plain program plan different months and their record keys no longer meet.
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

// Each row is comma separated in the column order of its table, with empty fields kept, because
// Plain reads the same rows by column number. Tables with several kinds of row owner (units,
// technicians) hold the owner's code first. Both sides call this function, so a change of data
// here reaches both at once.
std::map<std::string, std::vector<std::string>> Rows() {
  std::map<std::string, std::vector<std::string>> rows;
  rows["BreakType"] = {"L,Lunch,"};
  rows["Break"] = {"B1,Lunch,12:00,60,0,L,", "B2,Coffee,15:00,15,0,L,"};
  rows["Shift"] = {"DAY,Day,08:00,17:00,B1,", "LATE,Late,12:00,20:00,B2,", "EARLY,Early,06:00,14:00,,"};
  // After code and description come seven days, Sunday first. An empty day is a day off: W1 works
  // Monday to Friday, while W3 also has an early shift on Sunday.
  rows["WeeklyShift"] = {"W1,,,DAY,DAY,DAY,DAY,DAY,", "W2,,,LATE,LATE,LATE,LATE,LATE,", "W3,,EARLY,DAY,DAY,LATE,DAY,DAY,"};
  rows["ShiftPattern"] = {"P2,,W1|W2", "P3,,W1|W2|W3"};
  rows["BUShift"] = {"ROOT,2000-01-01,P3,0"};
  // The four slots run from 06:00 to 22:00 without gap or overlap, so each minute of the three
  // shifts falls in exactly one slot. Their order in the list doesn't follow the clock, and
  // nothing in Plain relies on it.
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
  // The root names itself as its parent, which is how Plain recognises the top of the tree.
  units.push_back("ROOT,Root,ROOT");
  // Each unit gets its own chain of rows down to one area: unit L2 has pattern PQ2, which has week
  // WQ2, which has model QM2 on every day, which lists area A2. Odd areas have an overbooking of
  // 100 percent, even ones 120. Units 3, 6 and 9 replace the root's shift pattern with their own.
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
  // Technicians fill the units in blocks: with 300 there are 30 to a unit, so number 30 is in L1
  // and number 31 in L2. When the number doesn't divide evenly the last unit takes the rest (of
  // 305, numbers 301 to 305 join L10). The lower bound of 1 prevents a division by zero when there
  // are fewer technicians than units.
  const int perUnit = std::max(1, gTechnicians / kUnits);
  for (int t = 1; t <= gTechnicians; ++t) {
    const std::string uid = "U" + std::to_string(t);
    // The run of commas puts the activation date in column 12 and leaves the deactivation date in
    // column 13 empty, the places Plain reads them from. Every 25th technician becomes active on
    // the tenth day of the month and so must plan nothing on the first nine.
    rows["User"].push_back(uid + "," + Unit(std::min(kUnits, (t - 1) / perUnit + 1)) + ",,,,,,,,,,," +
                           (t % 25 == 0 ? "2026-03-10" : "2020-01-01") + ",,MCA,");
    if (t % 4 == 0) rows["UserShift"].push_back(uid + ",2025-06-01,P3," + std::to_string(t % 3));
    if (t % 7 == 0) rows["UserShiftException"].push_back(uid + ",2026-03-05,2026-03-07,LATE");
    // Recurrence 7 with no end date: the extra break at 10:00 comes back each week from its first
    // day.
    if (t % 5 == 0) rows["UserBreakException"].push_back(uid + ",2026-03-02,10:00,15,0,7,,L,");
    if (t % 3 == 0) rows["UserQuotaProficiency"].push_back(uid + ",G1,50");
  }
  return rows;
}

std::shared_ptr<QorWebData> Document() { return bench::CalendarDocument(Tables(), Rows()); }

// The dates are text with year, month and day in fixed widths, so comparing them as strings orders
// them as dates. Plain depends on this in its comparisons of dates.
std::vector<std::string> Days() {
  std::vector<std::string> days;
  for (int d = 0; d < kDays; ++d)
    days.push_back(Format(Variant(Date{DateSerial(2026, 3, 1).serial + d}), "yyyy-mm-dd"));
  return days;
}

// What both sides plan: for each record (area, date and slot) the planned minutes of its
// groups and of its sources, summed over the units.
struct Planned {
  // Groups and sources are kept as separate sums, so that a difference in one can't be hidden by
  // an opposite one in the other.
  int64_t groups = 0, sources = 0;
  bool operator==(const Planned&) const = default;
};
using Plans = std::map<std::string, Planned>;
// Both sides build their keys here, for example A1~2026-03-01~AM. Same() can only pair their
// records while the keys are identical.
std::string RecordKey(const std::string& area, const std::string& day, const std::string& slot) {
  return area + "~" + day + "~" + slot;
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Rounding halves up instead would
// change single minutes, and Same() accepts no difference.
int32_t Rounded(float value) { return static_cast<int32_t>(RoundHalfEven(static_cast<double>(value))); }

// The same month planned as a plain program over the same rows: the rows read once into plain
// structures (untimed); then for each day and technician the area, shift, group and source
// models in effect (own row, else the nearest unit's latest), the shift's minutes in each slot
// less its breaks, and each area's share of them split over the groups and sources.
class Plain {
 public:
  // Reads everything into members and lookup maps, so that Run() only looks up and calculates. The
  // order matters: all units and technicians are given an index before any parent or schedule is
  // resolved, because those look the index up and throw when a code is missing.
  Plain(const std::vector<std::string>& areaCodes, const std::vector<std::string>& days) {
    auto rows = Rows();
    std::map<std::string, std::vector<std::vector<std::string>>> table;
    for (auto& [name, list] : rows)
      for (const std::string& r : list) table[name].push_back(Cut(r, ','));
    auto add = [&](const std::string& uid) {
      index_[uid] = static_cast<int>(members_.size());
      members_.emplace_back();
    };
    for (const auto& f : table["BusinessUnit"]) add(f[0]);
    // Units were added first, so each index from here on is a technician. Run() starts its loop at
    // this index.
    firstTechnician_ = static_cast<int>(members_.size());
    for (const auto& f : table["User"]) add(f[0]);
    // The root's parent stays -1, which ends every climb up the tree. If it were set to itself,
    // the loops that follow parent would never stop.
    for (const auto& f : table["BusinessUnit"])
      if (f[2] != f[0]) members_[At(f[0])].parent = index_.at(f[2]);
    for (const auto& f : table["User"]) {
      Member& m = members_[At(f[0])];
      m.parent = index_.at(f[1]);
      m.activation = f[12];
      m.deactivation = f[13];
    }
    // One reader for all the schedule tables: the second argument is a pointer to the member's
    // list that receives the rows. User and unit shifts share a list field because each row goes
    // to its own member. An empty offset counts as 0.
    auto schedules = [&](const char* name, std::vector<Schedule> Member::*into) {
      for (const auto& f : table[name]) (members_[At(f[0])].*into).push_back({f[1], f[2], f[3].empty() ? 0 : std::stoi(f[3])});
    };
    schedules("UserShift", &Member::shifts);
    schedules("BUShift", &Member::shifts);
    schedules("BUQuotaArea", &Member::areas);
    schedules("BUQuotaGroup", &Member::groups);
    schedules("BUQuotaSource", &Member::sources);
    for (const char* name : {"UserShiftException", "BUShiftException"})
      for (const auto& f : table[name]) members_[At(f[0])].exceptions.push_back({f[1], f[2], f[3]});
    // The order of the values follows the fields of Break, not the columns: date, end date,
    // recurrence, start, duration, then the date once more as a serial number for the day
    // arithmetic. An empty recurrence becomes 0, which means a single day.
    for (const char* name : {"UserBreakException", "BUBreakException"})
      for (const auto& f : table[name])
        members_[At(f[0])].breaks.push_back(
            {f[1], f[6], f[5].empty() ? 0 : std::stoi(f[5]), Minutes(f[2]), std::stoi(f[3]), Serial(f[1])});
    // Percentages become factors, so 50 is stored as 0.5.
    for (const char* name : {"UserQuotaProficiency", "BUQuotaProficiency"})
      for (const auto& f : table[name])
        members_[At(f[0])].proficiency[f[1]] = static_cast<float>(std::stod(f[2]) / 100.0);
    for (const char* name : {"ShiftPattern", "QuotaAreaPattern", "QuotaGroupPattern", "QuotaSourcePattern"})
      for (const auto& f : table[name]) patterns_[f[0]] = Cut(f[2], '|');
    // Code and description are dropped, which leaves Sunday at index 0 to match Day::weekday.
    for (const char* name : {"WeeklyShift", "WeeklyQuotaArea", "WeeklyQuotaGroup", "WeeklyQuotaSource"})
      for (const auto& f : table[name]) weeklies_[f[0]] = std::vector<std::string>(f.begin() + 2, f.end());
    std::map<std::string, std::pair<int, int>> breaks;
    for (const auto& f : table["Break"]) breaks[f[0]] = {Minutes(f[2]), std::stoi(f[3])};
    for (const auto& f : table["Shift"]) {
      Shift shift{Minutes(f[2]), Minutes(f[3]), {}};
      for (const std::string& b : Cut(f[4], '|'))
        if (!b.empty()) shift.breaks.push_back(breaks.at(b));
      shifts_[f[0]] = shift;
    }
    for (const auto& f : table["TimeSlot"]) slots_.push_back({f[0], Minutes(f[2]), Minutes(f[3])});
    // A member's proportion, raised by its base row's overbooking percent when both are above 0.
    auto members = [&](const char* list, const char* base, std::map<std::string, int>* positions) {
      std::map<std::string, float> overbooking;
      int position = 0;
      for (const auto& f : table[base]) {
        overbooking[f[0]] = static_cast<float>(f[2].empty() ? 0.0 : std::stod(f[2]));
        if (positions) positions->emplace(f[0], ++position);
      }
      std::map<std::string, std::vector<std::pair<std::string, float>>> models;
      for (const auto& f : table[list]) {
        float proportion = static_cast<float>(std::stod(f[2]));
        if (proportion > 0 && overbooking[f[1]] > 0) proportion = static_cast<float>(proportion * overbooking[f[1]] / 100.0);
        models[f[0]].emplace_back(f[1], proportion);
      }
      return models;
    };
    groupCount_ = static_cast<int>(table["QuotaGroup"].size());
    sourceCount_ = static_cast<int>(table["QuotaSource"].size());
    std::map<std::string, int> groupPositions, sourcePositions;
    // Proportions are turned into shares of the model's total. For A2, the only member of its
    // model, 1.2 / 1.2 gives 1, so its overbooking drops out here and has its effect through
    // overbooking_ in Run(). A total of 0 leaves the proportions unchanged rather than dividing by
    // it.
    for (auto& [code, list] : members("QAMList", "QuotaArea", nullptr)) {
      double sum = 0;
      for (const auto& m : list) sum += m.second;
      for (auto& m : list)
        if (sum != 0) m.second = static_cast<float>(m.second / sum);
      areaModels_[code] = list;
    }
    // Groups keep their raw proportions and the sum, because the technician's proficiency has to
    // be multiplied in before the division.
    for (auto& [code, list] : members("QGMList", "QuotaGroup", &groupPositions)) {
      GroupModel& model = groupModels_[code];
      for (const auto& [member, proportion] : list) {
        model.sum += proportion;
        model.members.push_back({member, groupPositions.count(member) ? groupPositions[member] : 0, proportion});
      }
    }
    // Source shares don't depend on the technician, so they are divided once here: S1 and S2 with
    // 3 and 1 give 0.75 and 0.25 at positions 1 and 2. Position 0 collects members without a base
    // row.
    for (auto& [code, list] : members("QSMList", "QuotaSource", &sourcePositions)) {
      double sum = 0;
      for (const auto& m : list) sum += m.second;
      std::vector<float>& shares = sourceShares_[code];
      shares.assign(static_cast<size_t>(sourceCount_) + 1, 0.0f);
      for (const auto& [member, proportion] : list)
        shares[static_cast<size_t>(sourcePositions.count(member) ? sourcePositions[member] : 0)] +=
            proportion > 0 && sum != 0 ? static_cast<float>(proportion / sum) : proportion;
    }
    // Only the areas asked for get an entry. Run() takes a missing entry to mean that the area
    // isn't planned.
    for (const auto& f : table["QuotaArea"])
      if (std::find(areaCodes.begin(), areaCodes.end(), f[0]) != areaCodes.end())
        overbooking_[f[0]] = static_cast<float>(std::stod(f[2]) / 100.0);
    // Weekday counts Sunday as 1, hence the subtraction.
    for (const std::string& day : days) days_.push_back({day, Serial(day), Weekday(Date{Serial(day)}) - 1});
  }

  // Works through one technician and day at a time and adds the result to the records of the
  // areas. A technician who is inactive, has no area model or shift, or has no time left after
  // breaks is skipped before any record is touched.
  void Run() {
    // The sums below only ever add, so without this each further round would pile its minutes on
    // those of the last.
    plans.clear();
    std::vector<int> slotMinutes(slots_.size());
    std::vector<float> groupShares(static_cast<size_t>(groupCount_) + 1);
    for (const Day& day : days_)
      for (int t = firstTechnician_; t < static_cast<int>(members_.size()); ++t) {
        const Member& tech = members_[static_cast<size_t>(t)];
        // Both the first and the last active day count, and an empty deactivation date means no
        // end.
        if (!(day.text >= tech.activation && (tech.deactivation.empty() || day.text <= tech.deactivation))) continue;
        const auto area = areaModels_.find(PatternCode(ScheduleOn(t, day.text, &Member::areas), day));
        if (area == areaModels_.end()) continue;
        // The shift and its minutes in each slot.
        const Exception* e = ExceptionOn(t, day.text);
        const auto shift = shifts_.find(e ? e->model : PatternCode(ScheduleOn(t, day.text, &Member::shifts), day));
        if (shift == shifts_.end()) continue;
        const Shift& s = shift->second;
        // A copy, since the day's extra breaks are appended to it. Breaks add up over all levels,
        // the technician's own and those of each unit above, unlike shifts, where the nearest one
        // wins. A recurring break applies when the days since its first date divide evenly: with
        // recurrence 7 it falls 0, 7 and 14 days later. Recurrence 0 takes the other branch and
        // never reaches the remainder.
        std::vector<std::pair<int, int>> breaks = s.breaks;
        for (int m = t; m >= 0; m = members_[static_cast<size_t>(m)].parent)
          for (const Break& b : members_[static_cast<size_t>(m)].breaks)
            if (b.recurrence ? b.date <= day.text && (b.end.empty() || day.text <= b.end) &&
                                   static_cast<long long>(day.serial - b.serial) % b.recurrence == 0
                             : b.date == day.text)
              breaks.emplace_back(b.start, b.duration);
        // Only the part of a break inside the shift is taken off. DAY has 540 minutes less 60 for
        // lunch, so 480.
        int available = s.stop - s.start;
        for (const auto& [start, duration] : breaks) available -= Overlap(s.start, s.stop, start, start + duration);
        if (available == 0) continue;
        for (size_t i = 0; i < slots_.size(); ++i) {
          // The shift is cut to the slot, then the breaks to that piece. DAY gives 240 minutes in
          // AM, and 300 less 60 for lunch, so 240, in PM. Where shift and slot don't meet, to can
          // lie before from; the lower bound of 0 here and the one in Overlap() keep the result at
          // 0.
          const int from = std::max(s.start, slots_[i].start), to = std::min(s.stop, slots_[i].end);
          int minutes = std::max(0, to - from);
          for (const auto& [start, duration] : breaks) minutes -= Overlap(from, to, start, start + duration);
          slotMinutes[i] = minutes;
        }
        // The group shares with the proficiencies, nearest level applied over the ones above.
        const GroupModel& group = groupModels_.at(PatternCode(ScheduleOn(t, day.text, &Member::groups), day));
        // The vector is reused for all technicians, and the shares are added to it, so the
        // previous one's must be cleared. slotMinutes needs no clearing because each entry is
        // assigned.
        std::fill(groupShares.begin(), groupShares.end(), 0.0f);
        float netProficiency = 0;
        for (const GroupMember& g : group.members) {
          // The factors of all levels multiply, and a level without one changes nothing. With 0.5
          // for G1 in model QG1, the net shares are 0.25, 0.3 and 0.2, and their sum of 0.75 is
          // what the sources are later given to split.
          float proficiency = 1.0f;
          for (int m = t; m >= 0; m = members_[static_cast<size_t>(m)].parent)
            if (const auto own = members_[static_cast<size_t>(m)].proficiency.find(g.code);
                own != members_[static_cast<size_t>(m)].proficiency.end())
              proficiency *= own->second;
          const float net = group.sum == 0 ? 0.0f : static_cast<float>((proficiency * g.proportion) / group.sum);
          groupShares[static_cast<size_t>(g.position)] += net;
          netProficiency += net;
        }
        const std::vector<float>& sourceShares =
            sourceShares_.at(PatternCode(ScheduleOn(t, day.text, &Member::sources), day));
        for (const auto& [code, proportion] : area->second) {
          const auto overbooking = overbooking_.find(code);
          if (overbooking == overbooking_.end()) continue;
          // This is where the overbooking counts: for A2 the share is 1 x 1.2.
          const float share = proportion * overbooking->second;
          if (share <= 0) continue;
          for (size_t i = 0; i < slots_.size(); ++i) {
            // Creates the record even if the slot has no minutes, so records with 0 planned are
            // normal in plans.
            Planned& plan = plans[RecordKey(code, day.text, slots_[i].code)];
            // Rounding happens at each stage and not once at the end. With a share of 1.2, 240
            // slot minutes become 288; net group shares of 0.25, 0.3 and 0.2 give 72, 86 and 58.
            // The sources split the rounded 0.75 x 288 = 216 into 162 and 54. Summing first and
            // rounding later would give other totals.
            const int32_t minutes = Rounded(share * static_cast<float>(slotMinutes[i]));
            for (float g : groupShares) plan.groups += Rounded(g * static_cast<float>(minutes));
            const int32_t net = Rounded(netProficiency * static_cast<float>(minutes));
            for (float src : sourceShares) plan.sources += Rounded(src * static_cast<float>(net));
          }
        }
      }
  }
  Plans plans;

 private:
  struct Schedule {
    std::string effective, pattern;
    int offset;
  };
  struct Exception {
    std::string start, end, model;
  };
  struct Break {
    std::string date, end;
    int recurrence, start, duration;
    double serial;
  };
  struct Member {
    int parent = -1;
    std::string activation, deactivation;
    std::vector<Schedule> shifts, areas, groups, sources;
    std::vector<Exception> exceptions;
    std::vector<Break> breaks;
    std::map<std::string, float> proficiency;
  };
  struct Shift {
    int start, stop;
    std::vector<std::pair<int, int>> breaks;
  };
  struct Slot {
    std::string code;
    int start, end;
  };
  struct GroupMember {
    std::string code;
    int position;
    float proportion;
  };
  struct GroupModel {
    double sum = 0;
    std::vector<GroupMember> members;
  };
  struct Day {
    std::string text;
    double serial;
    int weekday;  // 0 Sunday
  };

  size_t At(const std::string& uid) const { return static_cast<size_t>(index_.at(uid)); }
  // Minutes shared by the spans a to b and c to d. Spans that only touch, or a span whose end lies
  // before its start, give 0.
  static int Overlap(int a, int b, int c, int d) { return std::max(0, std::min(b, d) - std::max(a, c)); }
  // Searches the member itself, then each unit above it; within one level the first row that
  // covers the day wins. Both end dates are included. The pointer refers into members_, which
  // doesn't change after the constructor.
  const Exception* ExceptionOn(int m, const std::string& day) const {
    for (; m >= 0; m = members_[static_cast<size_t>(m)].parent)
      for (const Exception& e : members_[static_cast<size_t>(m)].exceptions)
        if (e.start <= day && day <= e.end) return &e;
    return nullptr;
  }
  const Schedule* ScheduleOn(int m, const std::string& day, std::vector<Schedule> Member::*of) const {
    return bench::plain::ScheduleOn(members_, m, day, of);
  }
  std::string PatternCode(const Schedule* s, const Day& day) const {
    return bench::plain::PatternCode(patterns_, weeklies_, s, day);
  }

  std::vector<Member> members_;  // the units, then the technicians
  std::map<std::string, int> index_;
  int firstTechnician_ = 0, groupCount_ = 0, sourceCount_ = 0;
  std::map<std::string, std::vector<std::string>> patterns_, weeklies_;  // weeks Sunday first
  std::map<std::string, Shift> shifts_;
  std::vector<Slot> slots_;
  std::map<std::string, std::vector<std::pair<std::string, float>>> areaModels_;
  std::map<std::string, GroupModel> groupModels_;
  std::map<std::string, std::vector<float>> sourceShares_;
  std::map<std::string, float> overbooking_;
  std::vector<Day> days_;
};

// Holds both sides and the plans to compare. A round of the grown side is Run() then Finish(), and
// Finish() must follow each Run() because it collects the plans and releases the search.
// controller is built from globals, so globals has to be declared before it.
struct Calendar {
  ConfigGlobals globals{std::make_shared<kit::ControlContext>("bench/trace.log")};
  QIMController controller{globals};
  std::vector<std::string> areas, days = Days();
  std::string unitList;
  size_t records = 0;
  Plans runPlans;
  std::unique_ptr<Plain> plain;

  Calendar() {
    globals.SetPrivilegeSet(ConfigGlobals::PrivilegesOf("SS|SQ"));
    std::string units = "ROOT", role, key1, key2;
    controller.Initialize(Document(), units, role, key1, key2);
    UserSearch::RebuildUserTree(controller);
    unitList = "ROOT";
    // The result is ROOT|L1|L2 and so on up to L10, with the areas A1 to A10 beside it. Plain is
    // built from these same areas, so this must come first.
    for (int u = 1; u <= kUnits; ++u) {
      areas.push_back(Area(u));
      unitList += "|" + Unit(u);
    }
    plain = std::make_unique<Plain>(areas, days);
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
    // Cleared because the loop below adds to the sums, and Finish() is called once for each round.
    runPlans.clear();
    for (const auto& [key, slot] : run->DetailList()) {
      Planned& plan = runPlans[RecordKey(slot->QA(), slot->QD(), slot->ts())];
      // The same loop serves groups and sources: each pair joins a tree of planned figures, which
      // may be null, with the sum it is added to. Figures of different units go into one sum, as
      // Plain keeps no units apart.
      for (auto [infos, into] : {std::pair{slot->InfosG().get(), &plan.groups}, std::pair{slot->InfosS().get(), &plan.sources}})
        if (infos)
          for (const auto& [unit, codes] : *infos)
            for (const auto& [position, code] : *codes) *into += static_cast<int64_t>(Val(code->PlanMins));
    }
    // Only after the loop, which still reads the records through run.
    run->Terminate();
    run.reset();
  }
  std::unique_ptr<UserSearch> run;
  // The plain program's plans; a record the run wrote with nothing planned counts as planned 0.
  bool Same() const {
    // Checked in both directions. This loop compares every record of the run; the next one needs
    // to look only at keys the run doesn't have, and these must be planned 0.
    for (const auto& [key, plan] : runPlans) {
      const auto found = plain->plans.find(key);
      if (!(found == plain->plans.end() ? plan == Planned{} : plan == found->second)) return false;
    }
    for (const auto& [key, plan] : plain->plans)
      if (!runPlans.count(key) && !(plan == Planned{})) return false;
    return true;
  }
  // Adds groups and sources, so a minute split over both is counted in each: 216 group minutes and
  // 216 source minutes give 432. It serves as a printed total and to show that something was
  // planned at all.
  int64_t Minutes(const Plans& plans) const {
    int64_t sum = 0;
    for (const auto& [key, plan] : plans) sum += plan.groups + plan.sources;
    return sum;
  }
};

std::unique_ptr<Calendar> gCalendar;
// Built on first use and not at program start, so that the number of technicians from the command
// line is known by then.
Calendar& TheCalendar() {
  if (!gCalendar) gCalendar = std::make_unique<Calendar>();
  return *gCalendar;
}

using bench::Side;
// The lambdas fetch the calendar when called, so these constants can be set up at program start
// without building it.
const Side kRun{.run = [] { TheCalendar().Run(); }, .finish = [] { TheCalendar().Finish(); }};
// Has no finish step: Plain clears its old plans at the start of Run(), inside the timed part.
const Side kPlain{.run = [] { TheCalendar().plain->Run(); }};

void CapacityRun(benchmark::State& state) { bench::RunSide(state, kRun); }
void PlainPlans(benchmark::State& state) { bench::RunSide(state, kPlain); }

BENCHMARK(CapacityRun)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(PlainPlans)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  bench::TakeNumberOptions(argc, argv, {{"--technicians=", &gTechnicians}, {"--rounds=", &gRounds}});
  bench::SteadyHeap();
  benchmark::Initialize(&argc, argv);
  Calendar& calendar = TheCalendar();
  // One untimed round of each side before any timing, which also builds the calendar's data
  // outside the measurements.
  calendar.Run();
  calendar.Finish();
  calendar.plain->Run();
  // The first two tests are needed because two sides that both planned nothing would compare as
  // equal.
  if (calendar.records == 0 || calendar.Minutes(calendar.runPlans) <= 0 || !calendar.Same()) {
    std::fprintf(stderr, "the run and the plain program plan differently (%zu records, %lld minutes against %lld)\n",
                 calendar.records, static_cast<long long>(calendar.Minutes(calendar.runPlans)),
                 static_cast<long long>(calendar.Minutes(calendar.plain->plans)));
    // Counts only the records that differ, and at most ten of them are printed.
    int shown = 0;
    for (const auto& [key, plan] : calendar.runPlans) {
      const auto found = calendar.plain->plans.find(key);
      const Planned other = found == calendar.plain->plans.end() ? Planned{} : found->second;
      if (!(plan == other) && shown++ < 10)
        std::fprintf(stderr, "  %s: %lld + %lld against %lld + %lld\n", key.c_str(), static_cast<long long>(plan.groups),
                     static_cast<long long>(plan.sources), static_cast<long long>(other.groups),
                     static_cast<long long>(other.sources));
    }
    return 1;
  }
  std::printf("%zu records, %lld planned minutes\n", calendar.records,
              static_cast<long long>(calendar.Minutes(calendar.runPlans)));
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  const bench::Paired best = bench::PairedRounds(kRun, kPlain, gRounds);
  std::printf("%d technicians, %d areas, 4 slots, %d days; the fastest of %d rounds of each in turn\n", gTechnicians,
              kUnits, kDays, gRounds);
  // Same() is asked again here, now on the plans left by the latest runs and not those of the
  // first check.
  bench::Goal("capacity run / plain plans", best.Ratio(), bench::Relation::Under, 2, calendar.Same(),
              bench::Milliseconds(best.work, best.reference));
  std::fflush(stdout);
  // Lets the calendar go while main is still running, instead of leaving it to the destruction of
  // globals at exit.
  gCalendar.reset();
  return 0;
}
