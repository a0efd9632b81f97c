#pragma once
// QuotaSlot: one time slot of one capacity date: three plans of minutes, by business unit
// and capacity group, by business unit and capacity slot, and by business unit alone, each
// with six measures (0 planned, 1 booked minutes, 2 booked jobs, 3 and 4 unused, 5 the raw
// sums of the run). The calculation adds raw minutes member by member, the plan check moves
// them into a measure, bookings go against the plan, and Persist writes the slot's report
// record.
//
// Positions: business unit 0 is "#", the units of the date 1, 2, ... in the order they came;
// code 0 is "@", codes 1 to GroupCount (SourceCount) those of the run's code lists. The
// unit dimension starts at 0..2 and grows, keeping its contents, as units come. Every sum is
// held in 32 bits; a sum beyond that raises 6.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Web/Marrowby/CapacityPlanning/QuotaSlotTemplate.h"
#include "Web/Marrowby/CapacityPlanning/cRptDetails.h"

namespace qor::marrowby {

class QuotaDate;

class QuotaSlot {
 public:
  static constexpr int kMeasures = 6;
  static constexpr int kRaw = 5;

  bool needsPersist = false;
  bool needsRebook = false;
  std::shared_ptr<QuotaSlotTemplate> Template;

  // Keeps the date (an observer) and the template, sizes the plans to three units, all 0,
  // and sets needsRebook.
  void Initialize(QuotaDate& Date, std::shared_ptr<QuotaSlotTemplate> SlotTemplate);
  int16_t GroupCount() const { return groups_; }
  int16_t SourceCount() const { return sources_; }
  void Terminate();
  // The date's ScheduleDate, "~", the template's Code.
  std::string Key() const;

  // Raw minutes (measure 5): a negative amount marks the cell -1, else it is added. Inline:
  // the member loop of a run adds nine amounts per member and slot.
  void IncrementGroupPlan(int16_t Unit, int16_t Group, int32_t Minutes) {
    AddRaw(GroupCells()[At(Group, kRaw, Unit, groups_)], Minutes);
  }
  void IncrementSourcePlan(int16_t Unit, int16_t Source, int32_t Minutes) {
    AddRaw(SourceCells()[At(Source, kRaw, Unit, sources_)], Minutes);
  }
  // Grows the units to Unit first.
  void IncrementOrgPlan(int16_t Unit, int32_t Minutes) {
    if (cells_.empty() || Unit > units_) AddBU(Unit);
    AddRaw(OrgCells()[At(0, kRaw, Unit, 0)], Minutes);
  }
  // The plan check into Measure for every unit of the date (the run passes 0).
  void CheckPlan(int16_t Measure);
  // Books the job at the best unit with room (position 0 when none has room).
  void BookJob(int16_t Group, int16_t Source, int32_t Minutes);
  // Whether some unit of the date has room for the job.
  bool CanDoJob(int16_t Group, int16_t Source, int32_t Minutes) const;
  // Grows the unit dimension to Unit when it is beyond it.
  void AddBU(int16_t Unit);
  // "  G(b)=v,v,...  S(b)=v,..." per unit of the date, of one measure.
  std::string DumpStats(int16_t Measure) const;
  // Measures 1 and 2 of every cell back to 0.
  void ReinitializeActuals();
  // The blocks the slot records of a date are made in, their code records, and their
  // dictionaries (two a unit and slot record) and the dictionaries of units (two a slot
  // record): one allocation each for every slot record of the date instead of one each a
  // slot record; the dictionaries' pairs are in one room of the date (Room).
  // A block lives while any record or dictionary in it is held.
  struct RecordBlocks {
    RecordBlocks(size_t Slots, size_t Units, size_t Codes);
    size_t Slots, Units, Codes;  // slot records, units and codes (groups and sources) each
    size_t Taken = 0;            // slot records made so far
    std::shared_ptr<cRptDetails[]> SlotBlock;
    std::shared_ptr<cRptDetails[]> CodeBlock;
    std::shared_ptr<cRptDetails::CodeRecords[]> ByCodeBlock;
    std::shared_ptr<cRptDetails::UnitRecords[]> ByUnitBlock;
    std::shared_ptr<DictionaryRoom> Room;
  };
  // Writes the slot record under area code "~" Key() with its code records: for each unit of
  // the date (Units, by position) and each code position (GroupCodes and SourceCodes, 0 to
  // the count) the planned minutes; a key already there raises 457 and writes nothing. The
  // code records and dictionaries are taken from Blocks (a slot record beyond its count, or
  // other counts of units or codes, raise 9).
  void Persist(DetailRecords& Details, RecordBlocks& Blocks, const QuotaDate& Date, const std::string& AreaCode,
               const std::string& AreaDesc, const std::vector<std::string>& Units,
               const std::vector<std::string>& GroupCodes, const std::vector<std::string>& SourceCodes);

  // One cell of a plan (for reading back what the run computed).
  int32_t GroupPlan(int16_t Group, int Measure, int16_t Unit) const {
    return GroupCells()[At(Group, Measure, Unit, groups_)];
  }
  int32_t SourcePlan(int16_t Source, int Measure, int16_t Unit) const {
    return SourceCells()[At(Source, Measure, Unit, sources_)];
  }
  int32_t OrgPlan(int Measure, int16_t Unit) const { return OrgCells()[At(0, Measure, Unit, 0)]; }
  int16_t Units() const { return units_; }
  int16_t BookedUnit() const { return bookedUnit_; }

 private:
  // A unit's block holds codes 0..Count, each with its six measures.
  static size_t At(int16_t Code, int Measure, int16_t Unit, int16_t Count) {
    return (static_cast<size_t>(Unit) * (static_cast<size_t>(Count) + 1) + static_cast<size_t>(Code)) * kMeasures +
           static_cast<size_t>(Measure);
  }
  static void AddRaw(int32_t& Cell, int32_t Minutes) {
    if (Minutes < 0) {
      Cell = -1;
      return;
    }
    const int64_t sum = static_cast<int64_t>(Cell) + Minutes;
    if (sum > INT32_MAX || sum < INT32_MIN) RaiseOverflow("QuotaSlot.Increment");
    Cell = static_cast<int32_t>(sum);
  }
  [[noreturn]] static void RaiseOverflow(const char* Source);
  static bool HasRoom(const int32_t* Plan, int16_t Code, int16_t Unit, int16_t Count, int32_t Minutes);
  // Whether unit b can take the job; with Fallback, a code whose room came from position 0
  // becomes 0.
  bool CanTake(int16_t Unit, int16_t& Group, int16_t& Source, int32_t Minutes, bool Fallback) const;
  void CheckCodes(int32_t* Plan, int16_t Count, bool Redistribute, int16_t Unit, int16_t Measure);
  // The three plans in the one array of cells: the group plan, then the source plan, then the
  // unit plan (one allocation a slot instead of three).
  int32_t* GroupCells() { return cells_.data(); }
  const int32_t* GroupCells() const { return cells_.data(); }
  int32_t* SourceCells() { return cells_.data() + sourceAt_; }
  const int32_t* SourceCells() const { return cells_.data() + sourceAt_; }
  int32_t* OrgCells() { return cells_.data() + orgAt_; }
  const int32_t* OrgCells() const { return cells_.data() + orgAt_; }

  QuotaDate* date_ = nullptr;
  int16_t groups_ = 0;
  int16_t sources_ = 0;
  int16_t units_ = 0;  // the highest unit position held
  std::vector<int32_t> cells_;
  size_t sourceAt_ = 0;  // where the source plan's cells begin
  size_t orgAt_ = 0;     // where the unit plan's cells begin
  int16_t bookedUnit_ = 0;
};

}  // namespace qor::marrowby
