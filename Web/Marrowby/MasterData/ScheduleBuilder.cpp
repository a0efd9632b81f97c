/*
 * Resolves each day of a span against layered shift, routing and break rows and appends one row of
 * 17 texts per day to the caller's table. The two public builds gather the layers nearest first, a
 * technician's own rows before those of its unit and the parents, and pass them to Build, which
 * picks a covering exception or a rotated assignment through Resolve. The joined break and area
 * texts are shared between calls in two maps, so Refresh has to run before either map is read. The
 * store is held by reference and must outlive the builder.
 */
#include "Web/Marrowby/MasterData/ScheduleBuilder.h"

#include <array>
#include <cmath>

#include "Framework/QorUtility/QorUtility.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/ScheduleModel/WeekRotation.h"

namespace qor::marrowby {
namespace {

using BuiltRow = ScheduleBuilder::RowPtr;
using LayerList = ScheduleBuilder::Layers;

std::string DayField(const BuiltRow& row, const char* column) { return row->Field(Variant(column)); }

// A single's decimal text with a point, whatever the regional separator.
std::string PointText(float value) { return modFormats::PointDecimal(SingleToText(value)); }

std::string BreakText(const BuiltRow& row) {
  return DayField(row, "StartTime") + "~" + DayField(row, "Duration") + "~" + DayField(row, "Variance");
}

// Whether a break exception falls on the day: on its date, or, with a recurrence r, on
// every r-th day from its date on (its end date does not end the repetition).
bool BreakApplies(const BuiltRow& row, const std::string& d, Date day) {
  // With date 2024-03-01 and recurrence 3, the day 2024-03-07 is 6 days on and 6 % 3 is 0, so the
  // break applies; on 2024-03-08 the remainder is 1 and it does not. Recurrence 0 is settled
  // first, since it cannot be a divisor.
  const std::string date = DayField(row, "ScheduleDate");
  const int64_t every = modFormats::WholeNumber(DayField(row, "Recurrence"));
  if (every == 0) return date == d;
  Date from;
  if (date > d || !modFormats::ReadIsoDate(date, from)) return false;
  // Serials are floating-point day numbers, so the difference is rounded before the integer
  // remainder is taken.
  const auto days = static_cast<int64_t>(std::llround(day.serial - from.serial));
  return days % every == 0;
}

// The first row of the first layer whose range "ScheduleDateStart" to "ScheduleDateEnd"
// holds the day; the layer's unit flag in Unit.
BuiltRow CoveringException(const LayerList& layers, const std::string& d, bool& Unit) {
  // Both ends of the range are included. An empty end date covers no day, because any day text
  // sorts after it. Without a match Unit keeps the caller's value.
  for (const auto& layer : layers)
    for (const BuiltRow& row : layer.Rows)
      if (DayField(row, "ScheduleDateStart") <= d && d <= DayField(row, "ScheduleDateEnd")) {
        Unit = layer.Unit;
        return row;
      }
  return nullptr;
}

// The assignment of the first layer effective on the day: its latest "EffectiveDate" not
// after the day, the first of equal dates.
BuiltRow EffectiveAssignment(const LayerList& layers, const std::string& d, bool& Unit) {
  for (const auto& layer : layers) {
    BuiltRow best;
    std::string bestDate;
    for (const BuiltRow& row : layer.Rows) {
      const std::string effective = DayField(row, "EffectiveDate");
      // For 2024-04-15, rows dated 2024-01-01, 2024-03-01 and 2024-06-01 give the March row. The
      // strict comparison keeps the first of equal dates, and the test for no best yet lets a row
      // with an empty date be taken.
      if (effective <= d && (!best || effective > bestDate)) {
        best = row;
        bestDate = effective;
      }
    }
    // A layer whose rows all start after the day yields nothing, and the search goes on to the
    // next layer.
    if (best) {
      Unit = layer.Unit;
      return best;
    }
  }
  return nullptr;
}

// Indexed by Weekday(Day) - 1, so Sunday has to stay first.
constexpr std::array<const char*, 7> kDayColumns = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

const char* FlagText(bool on) { return on ? "1" : "0"; }

}  // namespace

// A stamp of 0 does not count as unchanged: the maps are then cleared on each call.
void ScheduleBuilder::Refresh() {
  const uint64_t stamp = store_.Tables()->GetElement().ChangeStamp();
  if (stamp == stamp_ && stamp != 0) return;
  breakLists_.clear();
  areaLists_.clear();
  stamp_ = stamp;
}

// Kept per shift code. The returned reference points into the map and holds until Refresh clears
// it.
const std::string& ScheduleBuilder::BreakListOf(const RowPtr& Shift) {
  const std::string code = DayField(Shift, "Code");
  if (auto it = breakLists_.find(code); it != breakLists_.end()) return it->second;
  const std::vector<std::string> codes = Split(DayField(Shift, "Breaks"), "|");
  std::vector<std::string> texts;
  std::vector<std::string> taken;
  const auto breaks = store_.Table("Break");
  // The texts follow the order of the "Break" rows, not of the shift's codes: "B2|B1" gives B1
  // first if its row comes first. Only the first row of a repeated code is used.
  for (const RowPtr& row : breaks->NewEnum()) {
    const std::string breakCode = DayField(row, "Code");
    if (std::find(codes.begin(), codes.end(), breakCode) == codes.end()) continue;
    if (std::find(taken.begin(), taken.end(), breakCode) != taken.end()) continue;
    taken.push_back(breakCode);
    texts.push_back(BreakText(row));
  }
  return breakLists_[code] = Join(texts, "|");
}

const std::string& ScheduleBuilder::AreaListOf(const std::string& Model) {
  if (auto it = areaLists_.find(Model); it != areaLists_.end()) return it->second;
  std::vector<std::string> areas;
  const auto found = store_.Table("RAMList")->Find("Model", Model);  // the rows live with the result
  for (const RowPtr& row : found->NewEnum())
    areas.push_back(DayField(row, "code") + "~" + DayField(row, "Priority"));
  return areaLists_[Model] = Join(areas, "|");
}

// Goes from the assignment to its pattern, the week in turn, that week's entry for the weekday and
// finally the shift or model. A miss at any step means nothing is in effect.
ScheduleBuilder::RowPtr ScheduleBuilder::Rotate(const RowPtr& Assignment, Date Day, bool Routing) const {
  const RowPtr pattern = store_.Find(Routing ? "RoutingAreaPattern" : "ShiftPattern", "Code", DayField(Assignment, "Pattern"));
  if (!pattern) return nullptr;
  const std::string weeklies = DayField(pattern, "Weekly");
  if (weeklies.empty()) return nullptr;
  const std::vector<std::string> codes = Split(weeklies, "|");
  // "W1|W2|W3" makes a cycle of 3 weeks, and index 1 picks "W2". The index must lie from 0 to the
  // number of codes less 1, as it is used directly below.
  const int32_t index = WeekRotation::WeekIndex(Day, static_cast<int32_t>(codes.size()),
                                                modFormats::WholeNumber(DayField(Assignment, "RotationOffset")));
  const RowPtr weekly = store_.Find(Routing ? "WeeklyRoutingArea" : "WeeklyShift", "code", codes[index]);
  if (!weekly) return nullptr;
  const std::string code = DayField(weekly, kDayColumns[Weekday(Day) - 1]);
  if (code.empty()) return nullptr;
  return store_.Find(Routing ? "RoutingAreaModel" : "Shift", "code", code);
}

// A covering exception settles the day even if its "Model" is not found: Row is then null with
// Exception set, and the assignments are not tried.
ScheduleBuilder::Resolved ScheduleBuilder::Resolve(const Layers& Exceptions, const Layers& Assignments,
                                                   const std::string& d, Date Day, bool Routing) const {
  Resolved found;
  if (const RowPtr exception = CoveringException(Exceptions, d, found.Unit)) {
    found.Exception = true;
    found.Row = store_.Find(Routing ? "RoutingAreaModel" : "Shift", "Code", DayField(exception, "Model"));
  } else if (const RowPtr assignment = EffectiveAssignment(Assignments, d, found.Unit)) {
    found.Row = Rotate(assignment, Day, Routing);
  }
  return found;
}

void ScheduleBuilder::AddUnitLayers(const MemberSet* Units, const std::string& BUID, MemberLayers& Member) const {
  if (!Units) return;
  // The walk goes from the unit to its parents, so nearer units win later on. The units already
  // visited stop a chain that loops, such as A, B, A, at the second A.
  std::vector<const Scheduler*> seen;
  for (const Scheduler* unit = Units->item(BUID).get(); unit; unit = unit->Parent.get()) {
    if (std::find(seen.begin(), seen.end(), unit) != seen.end()) break;  // a unit its own parent
    seen.push_back(unit);
    Member.Shifts.push_back({store_.FindBUShift(unit->UID), true});
    Member.ShiftExceptions.push_back({store_.FindBUShiftException(unit->UID), true});
    Member.BreakExceptions.push_back({store_.FindBUBreakException(unit->UID), true});
    Member.Routings.push_back({store_.FindBURoutArea(unit->UID), true});
    Member.RoutingExceptions.push_back({store_.FindBURoutAreaException(unit->UID), true});
  }
}

void ScheduleBuilder::BuildMemberSchedule(const MemberSet* Units, QorWebTable& Table, const std::string& UID,
                                          int16_t Days, Date Start, int32_t Mode) {
  const RowPtr user = store_.FindUser(UID);
  if (!user) Raise(qorwderrTableInvalidRow, "SchedulerMod.BuildMemberSchedule", "The specified row does not exist. Table: User");
  MemberLayers member;
  // The member's own layers go in before the units' because the first match wins and Build's break
  // flags rely on this order.
  member.Shifts.push_back({store_.FindUserShift(UID), false});
  member.ShiftExceptions.push_back({store_.FindUserShiftException(UID), false});
  member.BreakExceptions.push_back({store_.FindUserBreakException(UID), false});
  member.Routings.push_back({store_.FindUserRoutArea(UID), false});
  member.RoutingExceptions.push_back({store_.FindUserRoutAreaException(UID), false});
  AddUnitLayers(Units, DayField(user, "BUID"), member);
  Build(member, true, user, Table, Days, Start, Mode);
}

// With no user row there is no activation test, and the starting position is 0, 0.
void ScheduleBuilder::BuildBusinessUnitSchedule(const MemberSet* Units, QorWebTable& Table, int16_t Days, Date Start,
                                                int32_t Mode, const std::string& BUID) {
  MemberLayers member;
  AddUnitLayers(Units, BUID, member);
  Build(member, false, nullptr, Table, Days, Start, Mode);
}

void ScheduleBuilder::Build(const MemberLayers& Member, bool Technician, const RowPtr& User, QorWebTable& Table,
                            int16_t Days, Date Start, int32_t Mode) {
  Refresh();
  QorUtility utility;
  Position own;
  std::string activation, deactivation;
  if (User) {
    own = {CSng(Val(DayField(User, "Latitude"))), CSng(Val(DayField(User, "Longitude")))};
    activation = DayField(User, "ActivationDate");
    deactivation = DayField(User, "DeactivationDate");
  }
  // In this mode the routing is worked out even for days without a shift.
  const int32_t routingOnly = Technician ? Routing : BURouting;
  for (int32_t k = 0; k < Days; ++k) {
    // The time of day in Start is dropped, so each row stands for a whole date. Days of 0 or less
    // adds no row.
    const Date day = DatePartOnly(Date{Start.serial + k});
    const std::string d = modFormats::FormatIsoDate(day);
    // The index in v is the column position in the row: 0 date, 1 state, 2 to 3 shift times, 4
    // breaks, 5 break exceptions, 6 to 7 position, 8 areas, 9 model code, 10 to 16 flags. The
    // flags start at "0" so that skipped branches still leave a full row.
    std::vector<std::string> v(17);
    for (size_t f = 10; f < 17; ++f) v[f] = "0";
    v[0] = d;
    v[6] = PointText(own.Latitude);
    v[7] = PointText(own.Longitude);
    const bool active = !Technician || modFormats::ActiveOn(d, activation, deactivation);
    RowPtr shift;
    bool ownBreak = false, unitBreak = false, shiftException = false, unitShiftException = false, unitShift = false;
    if (active) {
      // unitBreak is set only when a unit's break applies and none of the member's own does. The
      // own layer comes first, so ownBreak is already known when the units are reached.
      for (const auto& layer : Member.BreakExceptions) {
        bool applies = false;
        for (const RowPtr& row : layer.Rows)
          if ((applies = BreakApplies(row, d, day))) break;
        if (!applies) continue;
        if (!layer.Unit) ownBreak = true;
        else if (ownBreak) break;
        else unitBreak = true;
      }
      const Resolved found = Resolve(Member.ShiftExceptions, Member.Shifts, d, day, false);
      shift = found.Row;
      // A unit's exception sets shiftException and unitShiftException, a unit's assignment sets
      // only unitShift, and the member's own assignment sets none of the three.
      shiftException = found.Exception;
      unitShiftException = found.Exception && found.Unit;
      unitShift = !found.Exception && found.Unit;
    }
    // "X" marks a technician not active that day. An exception that leads to no shift gives "0",
    // and its flags stay "0" too.
    v[1] = !active ? "X" : shift ? "1" : "0";
    if (active && (shift || Mode == routingOnly)) {
      if (shift) {
        v[2] = DayField(shift, "StartTime");
        v[3] = DayField(shift, "StopTime");
        v[4] = BreakListOf(shift);
        // Here the layers add up instead of the first one winning. Each entry brings its own "|",
        // so a filled text starts with the separator.
        for (const auto& layer : Member.BreakExceptions)
          for (const RowPtr& row : layer.Rows)
            if (BreakApplies(row, d, day)) v[5] += "|" + BreakText(row);
        v[10] = FlagText(unitShift);
        v[11] = FlagText(unitShiftException);
        v[12] = FlagText(unitBreak);
        v[13] = FlagText(shiftException);
      }
      const Resolved routing = Resolve(Member.RoutingExceptions, Member.Routings, d, day, true);
      const RowPtr& model = routing.Row;
      const bool routingException = routing.Exception, unitRouting = !routing.Exception && routing.Unit,
                 unitRoutingException = routing.Exception && routing.Unit;
      if (model) {
        v[9] = DayField(model, "Code");
        v[8] = AreaListOf(v[9]);
        const Position at{CSng(Val(DayField(model, "Latitude"))), CSng(Val(DayField(model, "Longitude")))};
        // A model position of 0, 0 counts as not given and leaves the member's own. One coordinate
        // other than 0 is enough to replace both.
        if (at.Latitude != 0 || at.Longitude != 0) {
          v[6] = PointText(at.Latitude);
          v[7] = PointText(at.Longitude);
        }
      }
      // For a business unit the unit flags are reported only in its routing mode, and the plain
      // exception flag stays "0" in every mode.
      const bool reportUnits = Technician || Mode == BURouting;
      v[14] = FlagText(unitRouting && reportUnits);
      v[15] = FlagText(routingException && Technician);
      v[16] = FlagText(unitRoutingException && reportUnits);
    }
    Table.AddRow(Variant(utility.JoinFromArray(v)));
    // Taking over the stamp after each row keeps the next Refresh from dropping the maps because
    // of rows added here.
    stamp_ = store_.Tables()->GetElement().ChangeStamp();  // the builder's own rows change no definition
  }
}

}  // namespace qor::marrowby
