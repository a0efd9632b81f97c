#pragma once
// QorUsers: the calendar's member records for one selection of technicians: the "User"
// rows that pass up to four filter groups (business unit, role and the two user keys), one
// QorUser each, and the staffing counters: per weekday and hour the minutes the members are
// scheduled to work in a week, for a staffing chart.
//
// Counters: 25 per weekday, index h + 1 for hour h (index 0 unused). Each hour of a shift
// adds 60; each break (of "BreakList" and "BreakExceptionList", an entry repeated counting
// once) takes off the minutes it overlaps within that hour, never below 0. An overnight
// shift runs on past midnight, its breaks before its start taken on the next day; hours
// past 23 count in the last hour's counter.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Dictionary.h"
#include "Platform/Runtime/Variant.h"

namespace qor {
class QorWebRow;
}  // namespace qor

namespace qor::marrowby {

class QIMController;
class QorUser;

class QorUsers {
 public:
  using MemberPtr = std::shared_ptr<QorUser>;
  using Counters = std::vector<int32_t>;  // 25 counters

  // Keeps the controller and the text, builds the filter groups (the business-unit text
  // has its "|" turned into ",") and adds a member for every "User" row that passes them.
  void Initialize(QIMController& Controller, std::string Text, std::string& BusinessUnits);
  // The filter groups: "BUID" always first, then "Role", "UserKey1" and "UserKey2" from the
  // controller's filter texts when they are not empty. A group's column text repeats its
  // column name once per value; its value text is the comma list.
  void GetFilterParms(std::string& BusinessUnits, std::vector<std::string>& Columns,
                      std::vector<std::string>& Values) const;
  static std::string ReplacePipewComma(const std::string& Text);
  void Terminate();
  // The members by key or 1-based position; a missing one fails with the collection's error.
  MemberPtr item(const Collection<MemberPtr>::Index& KeyOrPosition) const { return members_.Item(KeyOrPosition); }
  int32_t Count() const { return members_.Count(); }
  void Remove(const Collection<MemberPtr>::Index& KeyOrPosition) { members_.Remove(KeyOrPosition); }
  const Collection<MemberPtr>& NewEnum() const { return members_; }
  static void UnloadSearchCache(const Collection<MemberPtr>& Members);
  // The counters of the week from Start: "Sun" to "Sat" (in that order), 25 each. The first
  // argument is handed to nothing.
  Dictionary<std::string, Counters> SetChartValues(const Variant& First, Date Start);

  // The minutes of one "UserSchedule" row, added to its weekday's counters.
  void AddRowMinutes(QorWebRow& Row);
  // The counters as they stand, Sunday first (empty before the first row or chart).
  const std::array<Counters, 7>& Chart() const { return counters_; }

 private:
  MemberPtr AddMember(QorWebRow& Row);
  void AddToList(const MemberPtr& Member);
  void ResetChartValues();

  std::string text_;
  QIMController* controller_ = nullptr;
  Collection<MemberPtr> members_;
  std::array<Counters, 7> counters_{};  // Sunday first
};

}  // namespace qor::marrowby
