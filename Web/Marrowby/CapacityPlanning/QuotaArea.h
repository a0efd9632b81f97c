#pragma once
// QuotaArea: one capacity area of a run: its master-data row ("QuotaArea": code,
// description, overbooking percent, travel time), its dates and, across them, its slots.
// For a date it adds up, member by member, the working minutes of the calendar's
// technicians in each time slot, shared out by business unit, capacity group and capacity
// slot; at the end of the run its plans are checked and written as report records.
//
// What a member brings to a date (its shift minutes per slot, its group and slot shares,
// its business unit) does not depend on the area: the run reads it once per member and date
// (UserSearch::MemberDay) and every area uses it.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Runtime/Collection.h"
#include "Web/Marrowby/CapacityPlanning/QuotaDate.h"
#include "Web/Marrowby/CapacityPlanning/cRptDetails.h"

namespace qor {
class QorWebRow;
}  // namespace qor

namespace qor::marrowby {

class ModelArea;
class Scheduler;
class UserSearch;
struct MemberDay;

class QuotaArea {
 public:
  using DatePtr = std::shared_ptr<QuotaDate>;

  std::string Code;
  std::string Desc;
  UserSearch* Owner = nullptr;
  int16_t travelTime = 0;
  bool discrete = false;

  // Books a job of Minutes (plus the travel time) on the date and slot; a date not computed
  // yet is computed first. A sum beyond 32767 raises 6.
  void BookJob(const std::string& Day, const std::string& SlotCode, int16_t Group, int16_t Source, int16_t Minutes);
  // Computes the area for one date.
  void Replan(const std::string& Day);
  // Dates computed by Replan lose their mark; the others are computed again (no check).
  void ReplanAdHocDates();
  // The plan check of every date.
  void ReplanFinish();
  void Rebook() {}
  void Initialize(UserSearch& Run, QorWebRow& Row);
  void DefaultInit(UserSearch& Run);
  QuotaSlot& AddQuotaSlot(const std::shared_ptr<QuotaSlot>& Slot);
  void Terminate();
  DatePtr Add(const std::string& Day);
  bool Exists(const std::string& Day) const { return Dates.Exists(Day); }
  // The date, or none.
  DatePtr item(const std::string& Day) const;
  DatePtr Load(const std::string& Day, bool Compute);
  int32_t Count() const { return Dates.Count(); }
  void Remove(int32_t Index);
  const Collection<DatePtr>& NewEnum() const { return Dates; }
  // Writes the records of every date and slot; lets pending messages run after each date.
  void Persist(DetailRecords& Details);

  float Overbooking() const { return overbooking_; }
  const std::string& TZ() const { return tz_; }
  const std::string& DST() const { return dst_; }

 private:
  void PlanDate(QuotaDate& Date);
  void AddUserMinutes(MemberDay& Member, QuotaDate& Date);
  void CheckDatePlans(QuotaDate& Date);
  // Enters a slot its date has just made (its code new in the date); see slotKeys_.
  friend class QuotaDate;
  void EnterSlot(const std::shared_ptr<QuotaSlot>& Slot, const QuotaDate& Date);
  // Keys every slot entered so far (from then on each slot is keyed as it comes).
  void KeySlots();

  Collection<DatePtr> Dates;
  // The area's slots, each under "date~code", in the order they came; a key already held
  // raises 457. A slot that its date made while that date is the area's own under the text it
  // was added with, with no "~" in that text or the code, cannot hold a key held already: the
  // area's dates differ in their texts and a date's codes differ. Such slots wait with their
  // keys in slotKeys_, so that a run's slots cost no keyed entry; any other slot (or
  // removing a date) keys them all first, and the area stays keyed.
  Collection<std::shared_ptr<QuotaSlot>> Slots;
  std::vector<std::pair<std::shared_ptr<QuotaSlot>, std::string>> slotKeys_;
  bool keyed_ = false;
  float overbooking_ = 0;
  std::string tz_, dst_;
  // While a date is planned: the area model whose proportion share_ holds (times the
  // overbooking).
  const ModelArea* shareModel_ = nullptr;
  float share_ = 0;
};

}  // namespace qor::marrowby
