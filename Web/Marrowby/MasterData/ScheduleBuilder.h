#pragma once
// ScheduleBuilder: turns one member's master data (a technician, or a business unit) into
// one "UserSchedule" row per day: whether the member works, the shift times, its breaks and
// the break exceptions of the day, the routing area model with its areas and a position,
// and flags saying where each came from. The views of the calendar resolve a member's day
// through the schedule model (RowSet); this is the day-by-day table of the member record.
//
// Assignments come in layers: the member's own rows, then its business unit's, then each
// parent unit's up to the root (the unit entries are those of the controller's
// business-unit member set; a BUID it lacks adds no layer). The first layer that holds a
// match wins. Dates are "yyyy-mm-dd" texts compared as texts. Weeks rotate by WeekRotation,
// the schedule model's rule. Where the builder differs from the schedule model is listed in
// docs/Calendar.md ("The per-member schedule").
//
// Missing definitions are no failure (no shift, no model, an empty text); a technician key
// without a "User" row raises qorwderrTableInvalidRow, and store and table failures reach
// the caller. Derived texts (a shift's break list, a routing model's area list) are kept
// while the master document's change stamp stands.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/DateTime.h"

namespace qor::marrowby {

class MasterDataController;
class MemberSet;

class ScheduleBuilder {
 public:
  explicit ScheduleBuilder(const MasterDataController& Store) : store_(Store) {}

  // Appends Days rows for Start, Start + 1, ... of the technician UID.
  void BuildMemberSchedule(const MemberSet* Units, QorWebTable& Table, const std::string& UID, int16_t Days,
                           Date Start, int32_t Mode);
  // The same for a business unit, from its own layers and its parents'.
  void BuildBusinessUnitSchedule(const MemberSet* Units, QorWebTable& Table, int16_t Days, Date Start, int32_t Mode,
                                 const std::string& BUID);

  using RowPtr = std::shared_ptr<QorWebRow>;
  using RowList = Collection<RowPtr>;
  struct Layer {
    RowList Rows;
    bool Unit = false;  // a business unit's rows
  };
  using Layers = std::vector<Layer>;
  // What one member's build reads: the five kinds of layers.
  struct MemberLayers {
    Layers Shifts, ShiftExceptions, BreakExceptions, Routings, RoutingExceptions;
  };

 private:
  struct Position {
    float Latitude = 0, Longitude = 0;
  };
  void Build(const MemberLayers& Member, bool Technician, const RowPtr& User, QorWebTable& Table, int16_t Days,
             Date Start, int32_t Mode);
  void AddUnitLayers(const MemberSet* Units, const std::string& BUID, MemberLayers& Member) const;
  // What is in effect on a day: the first layer's covering exception (its "Model"), else
  // the first layer's effective assignment through the rotation rule.
  struct Resolved {
    RowPtr Row;
    bool Exception = false, Unit = false;
  };
  Resolved Resolve(const Layers& Exceptions, const Layers& Assignments, const std::string& d, Date Day,
                   bool Routing) const;
  // The shift of the rotation rule (or the routing model), nullptr for none.
  RowPtr Rotate(const RowPtr& Assignment, Date Day, bool Routing) const;
  const std::string& BreakListOf(const RowPtr& Shift);
  const std::string& AreaListOf(const std::string& Model);
  void Refresh();

  const MasterDataController& store_;
  uint64_t stamp_ = 0;
  std::unordered_map<std::string, std::string> breakLists_, areaLists_;
};

}  // namespace qor::marrowby
