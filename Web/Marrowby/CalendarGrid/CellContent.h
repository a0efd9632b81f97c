#pragma once
// CellContent: turns what the schedule model says is in effect for a member, a model kind and
// a date into a cell record (cRowData), and keeps the records in the member's day caches
// (Scheduler::dDaySchedule: kind key -> CellDates -> record), so a repaint of a week asks the
// model nothing after the first. A record once cached is the same object on every later
// request until the member's caches are emptied (Scheduler::Reset, ResetInvocations).
//
// The kinds and their keys: "SS" shift, "RS" routing, "PS" plant, "KS" market, "QA" quota
// area, "GS" quota group, "QS" quota source. A row's dictionaries travel in a RowCaches,
// indexed by kind, and go back to the member under each one's own kind's key.
//
// A date missing from a cached dictionary is asked of the member's row set of the kind then
// (a cached dictionary may hold other dates), so a record is never looked up without one.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "Platform/Runtime/Variant.h"
#include "Web/Marrowby/CalendarGrid/cRowData.h"

namespace qor::marrowby {

class MasterDataController;
class RowSet;
class Scheduler;

// One member's records of one kind, by "yyyy-mm-dd" date.
class CellDates : public Object {
 public:
  std::string TypeName() const override { return "CellDates"; }
  std::unordered_map<std::string, std::shared_ptr<cRowData>> Records;
};
using CellDatesPtr = std::shared_ptr<CellDates>;
using RowDataPtr = std::shared_ptr<cRowData>;

class CellContent {
 public:
  enum Kind : int { SS, RS, PS, KS, QA, GS, QS, kKinds };
  // The two-letter key of a kind.
  static const char* Key(Kind Which);
  // A drawing pass's dictionaries of one member row, one slot per kind (none until fetched).
  using RowCaches = std::array<CellDatesPtr, kKinds>;

  // Store: where break types are looked up ("BreakType" by "Code"); none marks no break
  // exception as time off.
  explicit CellContent(const MasterDataController* Store = nullptr) : store_(Store) {}
  void SetStore(const MasterDataController* Store) { store_ = Store; }

  // The member's cached dictionary of the kind, or none when the member holds none yet.
  static CellDatesPtr GetCellSource(Scheduler& Member, Kind Which);
  // Hands a dictionary back to the member: kept when the member holds none of that kind
  // yet, else dropped; Dates is none afterwards in both cases.
  static void SaveCellCache(Scheduler& Member, Kind Which, CellDatesPtr& Dates);
  // SaveCellCache for every kind of the row, each under its own key.
  static void SaveCellCaches(Scheduler& Member, RowCaches& Caches);

  // The record of the member for the date in Dates (made empty when none), built on a miss
  // from the member's row set of the kind. Errors of the schedule model reach the caller.
  RowDataPtr GetShiftCell(CellDatesPtr& Dates, const std::string& Day, Scheduler& Member) const;
  RowDataPtr GetRouteCell(CellDatesPtr& Dates, const std::string& Day, Scheduler& Member) const;
  RowDataPtr GetPlantCell(CellDatesPtr& Dates, const std::string& Day, Scheduler& Member) const;
  RowDataPtr GetMarketCell(CellDatesPtr& Dates, const std::string& Day, Scheduler& Member) const;
  RowDataPtr GetQuotaAreaCell(CellDatesPtr& Dates, const std::string& Day, Scheduler& Member) const;
  RowDataPtr GetQuotaGroupCell(CellDatesPtr& Dates, const std::string& Day, Scheduler& Member) const;
  RowDataPtr GetQuotaSourceCell(CellDatesPtr& Dates, const std::string& Day, Scheduler& Member) const;
  // The record of any kind (the operation of that kind).
  RowDataPtr GetCell(Kind Which, CellDatesPtr& Dates, const std::string& Day, Scheduler& Member) const;

  // Whether a break type is time-off related: its "BreakType" row's "PTORelated" is "1".
  // Each type's answer is kept while the store's document stays unchanged.
  bool IsTimeOffBreak(const std::string& BreakType) const;

 private:
  static void FillShift(cRowData& Record, RowSet& Rows);
  const MasterDataController* store_;
  // IsTimeOffBreak's answers and the change stamp of the document they were read from.
  struct TimeOffTypes {
    uint64_t Stamp = 0;
    std::unordered_map<std::string, bool> Types;
  };
  mutable TimeOffTypes timeOffTypes_;
};

}  // namespace qor::marrowby
