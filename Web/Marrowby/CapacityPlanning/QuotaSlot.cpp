/*
 * Keeps the minutes of one time slot in a single array holding three plans in a row: by group, by
 * source and for the unit as a whole, each split by unit position and measure. Checking a plan
 * turns its raw minutes into the wanted measure and clears them for the next planning. Booking
 * then compares planned with booked minutes to choose a unit and adds the job to all three plans,
 * and persisting writes the planned minutes as report records. Unit positions come from the date's
 * unit list, so the date must be alive during this work.
 */
#include "Web/Marrowby/CapacityPlanning/QuotaSlot.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <vector>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/Marrowby/CapacityPlanning/QuotaDate.h"

namespace qor::marrowby {
namespace {

constexpr int kPlanned = 0;
constexpr int kBooked = 1;
constexpr int kJobs = 2;
// The highest unit position with room from the start: 0, 1 and 2 fit, so the array first grows for
// position 3.
constexpr int16_t kFirstUnits = 2;

// The next element of a block, held with the block.
template <class T>
std::shared_ptr<T> Take(const std::shared_ptr<T[]>& Block, size_t& Next) {
  return std::shared_ptr<T>(Block, &Block[Next++]);
}

// The sum arrives in 64 bits because a 32-bit addition would overflow before it could be tested.
int32_t Checked(int64_t Sum, const char* Source) {
  if (Sum > std::numeric_limits<int32_t>::max() || Sum < std::numeric_limits<int32_t>::min())
    Raise(err::Overflow, Source);
  return static_cast<int32_t>(Sum);
}

}  // namespace

void QuotaSlot::Initialize(QuotaDate& Date, std::shared_ptr<QuotaSlotTemplate> SlotTemplate) {
  date_ = &Date;
  Template = std::move(SlotTemplate);
  groups_ = Template->GroupCount;
  sources_ = Template->SourceCount;
  units_ = 0;
  // Empty cells make AddBU lay the array out afresh, in zeros, for this template's counts.
  cells_.clear();
  AddBU(kFirstUnits);
  needsRebook = true;
}

void QuotaSlot::Terminate() {
  date_ = nullptr;
  Template.reset();
}

// A "~" inside either part can make two keys equal: "a~b" with "c" and "a" with "b~c" both give
// "a~b~c". QuotaArea::EnterSlot therefore counts the separators before it leaves a slot unkeyed.
std::string QuotaSlot::Key() const { return date_->ScheduleDate + "~" + Template->Code; }

void QuotaSlot::RaiseOverflow(const char* Source) { Raise(err::Overflow, Source); }

// Makes room for positions 0 to Unit and never shrinks. Counts are highest code positions, hence
// the + 1: with 2 groups, 1 source, Unit 2 and six measures, groups take 54 cells, sources 36 and
// the unit totals 18, so sources start at 54 and totals at 90.
void QuotaSlot::AddBU(int16_t Unit) {
  if (!cells_.empty() && Unit <= units_) return;
  const size_t units = static_cast<size_t>(Unit) + 1;
  const size_t groupCells = units * (static_cast<size_t>(groups_) + 1) * kMeasures;
  const size_t sourceCells = units * (static_cast<size_t>(sources_) + 1) * kMeasures;
  const size_t cells = groupCells + sourceCells + units * kMeasures;
  // A unit's cells follow those of the unit before it, so each plan keeps its values at the
  // start of its grown part.
  if (cells_.empty()) {
    cells_.assign(cells, 0);
  } else {
    std::vector<int32_t> grown(cells, 0);
    const auto from = cells_.begin();
    std::copy(from, from + static_cast<std::ptrdiff_t>(sourceAt_), grown.begin());
    std::copy(from + static_cast<std::ptrdiff_t>(sourceAt_), from + static_cast<std::ptrdiff_t>(orgAt_),
              grown.begin() + static_cast<std::ptrdiff_t>(groupCells));
    std::copy(from + static_cast<std::ptrdiff_t>(orgAt_), cells_.end(),
              grown.begin() + static_cast<std::ptrdiff_t>(groupCells + sourceCells));
    cells_.swap(grown);
  }
  // The offsets change only now, since the copies above find the old parts by them.
  sourceAt_ = groupCells;
  orgAt_ = groupCells + sourceCells;
  units_ = Unit;
}

// Without redistribution the raw minutes become the plan. With it, only the unit's unbooked
// fraction of them counts, plus what the code has booked: unit raw 480 and booked 120 give 0.75,
// so a code with raw 200 and booked 40 gets 0.75 * 200 + 40 = 190. A unit booked beyond its raw
// minutes gives a negative fraction.
void QuotaSlot::CheckCodes(int32_t* Plan, int16_t Count, bool Redistribute, int16_t Unit,
                           int16_t Measure) {
  float free = 1;
  if (Redistribute) {
    const int32_t* org = OrgCells();
    const int32_t raw = org[At(0, kRaw, Unit, 0)];
    if (raw != 0) free = 1.0f - static_cast<float>(org[At(0, kBooked, Unit, 0)]) / static_cast<float>(raw);
  }
  for (int16_t c = 0; c <= Count; ++c) {
    int32_t& raw = Plan[At(c, kRaw, Unit, Count)];
    int32_t plan = raw;
    if (Redistribute) {
      const float value = free * static_cast<float>(raw) + static_cast<float>(Plan[At(c, kBooked, Unit, Count)]);
      plan = Checked(static_cast<int64_t>(RoundHalfEven(value)), "QuotaSlot.CheckPlan");
    }
    int32_t& stored = Plan[At(c, Measure, Unit, Count)];
    // Only a changed value marks the slot for persisting; checking an unchanged plan again leaves
    // the mark as it was.
    if (plan != stored) {
      stored = plan;
      needsPersist = true;
    }
    raw = 0;
  }
}

void QuotaSlot::CheckPlan(int16_t Measure) {
  if (Measure < 0 || Measure >= kMeasures) Raise(err::SubscriptOutOfRange, "QuotaSlot.CheckPlan");
  for (const QuotaDate::UnitPtr& unit : date_->BusUnits) {
    // Growing replaces the array, so the cell pointers are fetched after it. The source loop needs
    // no growth, as every unit has room by then.
    AddBU(unit->Index);
    CheckCodes(GroupCells(), groups_, unit->RedistGroup, unit->Index, Measure);
  }
  for (const QuotaDate::UnitPtr& unit : date_->BusUnits)
    CheckCodes(SourceCells(), sources_, unit->RedistSource, unit->Index, Measure);
  // The unit totals are moved and cleared last because CheckCodes reads their raw minutes for both
  // groups and sources.
  int32_t* org = OrgCells();
  for (int16_t b = 0; b < static_cast<int16_t>(date_->BusUnits.Count()); ++b) {
    org[At(0, Measure, b, 0)] = org[At(0, kRaw, b, 0)];
    org[At(0, kRaw, b, 0)] = 0;
  }
}

// Both comparisons are strict. With 480 planned and 420 booked, a job of 60 is refused and one of
// 59 fits; taking back 60 needs more than 60 booked. A code without planned minutes refuses either
// way.
bool QuotaSlot::HasRoom(const int32_t* Plan, int16_t Code, int16_t Unit, int16_t Count,
                        int32_t Minutes) {
  const int32_t plan = Plan[At(Code, kPlanned, Unit, Count)];
  if (plan <= 0) return false;
  const int64_t booked = Plan[At(Code, kBooked, Unit, Count)];
  if (Minutes >= 0) return plan - booked > Minutes;
  return booked > -static_cast<int64_t>(Minutes);
}

bool QuotaSlot::CanTake(int16_t Unit, int16_t& Group, int16_t& Source, int32_t Minutes, bool Fallback) const {
  // A unit registered since the array last grew has no cells here yet.
  if (Unit > units_) return false;
  int16_t g = Group, s = Source;
  if (!HasRoom(GroupCells(), g, Unit, groups_, Minutes)) {
    if (!HasRoom(GroupCells(), 0, Unit, groups_, Minutes)) return false;
    g = 0;
  }
  if (!HasRoom(SourceCells(), s, Unit, sources_, Minutes)) {
    if (!HasRoom(SourceCells(), 0, Unit, sources_, Minutes)) return false;
    s = 0;
  }
  // Group and source fall back to code 0 independently, but the caller's codes change only once
  // both plans have room.
  if (Fallback) {
    Group = g;
    Source = s;
  }
  return true;
}

bool QuotaSlot::CanDoJob(int16_t Group, int16_t Source, int32_t Minutes) const {
  if (Group < 0 || Group > groups_ || Source < 0 || Source > sources_) Raise(err::SubscriptOutOfRange, "QuotaSlot.CanDoJob");
  for (const QuotaDate::UnitPtr& unit : date_->BusUnits)
    if (CanTake(unit->Index, Group, Source, Minutes, false)) return true;
  return false;
}

void QuotaSlot::BookJob(int16_t Group, int16_t Source, int32_t Minutes) {
  if (Group < 0 || Group > groups_ || Source < 0 || Source > sources_) Raise(err::SubscriptOutOfRange, "QuotaSlot.BookJob");
  QuotaDate::UnitPtr best;  // held: the loop walks a snapshot of the units
  bool bestRated = false;
  float bestRatio = 0;
  for (const QuotaDate::UnitPtr& unit : date_->BusUnits) {
    if (!CanTake(unit->Index, Group, Source, Minutes, true)) continue;
    // The load ratio: the unit's booked minutes with the job over its own planned minutes;
    // a unit without planned minutes has no ratio and loses a tie.
    const int32_t planned = OrgCells()[At(0, kPlanned, unit->Index, 0)];
    const bool rated = planned > 0;
    const float ratio =
        rated ? static_cast<float>(static_cast<int64_t>(OrgCells()[At(0, kBooked, unit->Index, 0)]) + Minutes) /
                    static_cast<float>(planned)
              : 0.0f;
    // The lower priority number wins before any ratio is compared.
    bool wins = !best || unit->Priority < best->Priority;
    if (!wins && unit->Priority == best->Priority) {
      if (rated != bestRated) wins = rated;
      else if (!rated || ratio == bestRatio) wins = true;  // the later unit
      else wins = Minutes >= 0 ? ratio < bestRatio : ratio > bestRatio;
    }
    if (wins) {
      best = unit;
      bestRated = rated;
      bestRatio = ratio;
    }
  }
  // When no unit can take the job it is still booked, on the catch-all unit at position 0.
  const int16_t b = best ? best->Index : int16_t{0};
  bookedUnit_ = b;
  const int32_t jobs = Minutes >= 0 ? 1 : -1;
  for (auto [plan, code, count] : {std::tuple{GroupCells(), Group, groups_}, std::tuple{SourceCells(), Source, sources_},
                                   std::tuple{OrgCells(), int16_t{0}, int16_t{0}}}) {
    int32_t& minutes = plan[At(code, kBooked, b, count)];
    minutes = Checked(static_cast<int64_t>(minutes) + Minutes, "QuotaSlot.BookJob");
    int32_t& booked = plan[At(code, kJobs, b, count)];
    booked = Checked(static_cast<int64_t>(booked) + jobs, "QuotaSlot.BookJob");
  }
  needsPersist = true;
}

std::string QuotaSlot::DumpStats(int16_t Measure) const {
  std::string text;
  for (int16_t b = 0; b < static_cast<int16_t>(date_->BusUnits.Count()) && b <= units_; ++b) {
    text += "  G(" + std::to_string(b) + ")=";
    for (int16_t g = 0; g <= groups_; ++g) text += std::to_string(GroupPlan(g, Measure, b)) + ",";
    text += "  S(" + std::to_string(b) + ")=";
    for (int16_t s = 0; s <= sources_; ++s) text += std::to_string(SourcePlan(s, Measure, b)) + ",";
  }
  return text;
}

void QuotaSlot::ReinitializeActuals() {
  // Each plan's cells are whole codes of six measures, so the array is too.
  for (size_t i = 0; i < cells_.size(); i += kMeasures) cells_[i + kBooked] = cells_[i + kJobs] = 0;
}

// Codes counts groups and sources together, while the factor 2 stands for one dictionary of each.
// For 4 slots, 3 units and 5 codes that makes 60 code records, 24 dictionaries by code and 8 by
// unit.
QuotaSlot::RecordBlocks::RecordBlocks(size_t Slots, size_t Units, size_t Codes)
    : Slots(Slots),
      Units(Units),
      Codes(Codes),
      SlotBlock(std::make_shared_for_overwrite<cRptDetails[]>(Slots)),
      CodeBlock(std::make_shared_for_overwrite<cRptDetails[]>(Slots * Units * Codes)),
      ByCodeBlock(std::make_shared_for_overwrite<cRptDetails::CodeRecords[]>(Slots * Units * 2)),
      ByUnitBlock(std::make_shared_for_overwrite<cRptDetails::UnitRecords[]>(Slots * 2)),
      // Two dictionaries of units a slot record, two of codes (the groups', the sources') a
      // unit, each with its pairs' room and its alignment.
      Room(std::make_shared<DictionaryRoom>(
          Slots * 2 * (cRptDetails::UnitRecords::RoomFor(Units) + alignof(std::max_align_t)) +
          Slots * Units * (cRptDetails::CodeRecords::RoomFor(Codes) + 2 * alignof(std::max_align_t)))) {}

void QuotaSlot::Persist(DetailRecords& Details, RecordBlocks& Blocks, const QuotaDate& Date,
                        const std::string& AreaCode, const std::string& AreaDesc, const std::vector<std::string>& Units,
                        const std::vector<std::string>& GroupCodes, const std::vector<std::string>& SourceCodes) {
  // The code records made with their planned minutes, a unit the plans do not hold yet at 0;
  // a record for every code of the list, the minutes of the slot's codes (more than the list
  // has raises 91). The records and dictionaries come from the date's blocks, each dictionary
  // sized for its pairs. Records and dictionaries are constructed, not first cleared to zero
  // bytes (a vector's or make_shared's would be).
  if (!Units.empty()) {
    if (static_cast<size_t>(groups_) >= GroupCodes.size() || static_cast<size_t>(sources_) >= SourceCodes.size())
      Raise(err::ObjectVariableNotSet, "QuotaSlot.Persist");
  }
  // Take does not check its index, so blocks sized for other lists, or already used up, are
  // refused here.
  if (Blocks.Taken >= Blocks.Slots || Blocks.Units != Units.size() ||
      Blocks.Codes != GroupCodes.size() + SourceCodes.size())
    Raise(err::SubscriptOutOfRange, "QuotaSlot.Persist");
  const size_t slot = Blocks.Taken++;
  const cRptDetails::Ptr record(Blocks.SlotBlock, &Blocks.SlotBlock[slot]);
  record->ts() = Template->Code;
  record->tsStartTime() = Template->timeSlotStart;
  record->tsEndTime() = Template->timeSlotEnd;
  record->QA() = AreaCode;
  record->QAdesc() = AreaDesc;
  record->QD() = Date.ScheduleDate;
  // Each slot owns a fixed stretch of the blocks: with 3 units and 5 codes, slot 2 starts at 30,
  // 12 and 4. The lambda advances these counters by reference, so the sources go on where the
  // groups stopped.
  size_t nextCode = slot * Blocks.Units * Blocks.Codes, nextByCode = slot * Blocks.Units * 2, nextByUnit = slot * 2;
  auto codeRecords = [&](const std::vector<std::string>& Codes, int16_t Count, auto PlanOf) {
    auto records = Take(Blocks.ByUnitBlock, nextByUnit);
    records->Reserve(Units.size(), Blocks.Room);
    for (int16_t b = 0; b < static_cast<int16_t>(Units.size()); ++b) {
      const std::string& unit = Units[static_cast<size_t>(b)];
      const bool held = b <= units_;
      auto byCode = Take(Blocks.ByCodeBlock, nextByCode);
      byCode->Reserve(Codes.size(), Blocks.Room);
      for (int16_t c = 0; c < static_cast<int16_t>(Codes.size()); ++c) {
        cRptDetails::Ptr code = Take(Blocks.CodeBlock, nextCode);
        code->QC = Codes[static_cast<size_t>(c)];
        code->BU = unit;
        if (c <= Count) code->PlanMins = std::to_string(held ? PlanOf(c, b) : 0);
        byCode->Add(c, std::move(code));
      }
      records->Add(unit, std::move(byCode));
    }
    return records;
  };
  record->InfosG() = codeRecords(GroupCodes, groups_, [&](int16_t g, int16_t b) { return GroupPlan(g, kPlanned, b); });
  record->InfosS() =
      codeRecords(SourceCodes, sources_, [&](int16_t s, int16_t b) { return SourcePlan(s, kPlanned, b); });
  // The key as AreaCode "~" Key(), made in one piece.
  const std::string& day = date_->ScheduleDate;
  std::string key;
  key.reserve(AreaCode.size() + day.size() + Template->Code.size() + 2);
  key.append(AreaCode).append(1, '~').append(day).append(1, '~').append(Template->Code);
  Details.Add(std::move(key), record);
}

}  // namespace qor::marrowby
