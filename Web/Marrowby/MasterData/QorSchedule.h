#pragma once
// QorSchedule: one member's cache of built schedule days. The member record asks it for a
// range of days; it answers the days it built before and has the per-member schedule
// builder build the missing ones, one "UserSchedule" row per day. A day cache (by
// "ScheduleDate", at most 121 rows: the oldest goes before an addition when more than 120
// are held) and a cache of multi-day tables by the Sunday of the request's week.
//
// Only the missing days of a range are built, each day stands once in the answer, in date
// order, and cached rows are kept as they are. A kept week table answers only a request of
// its own first day and day count. The tables stand apart from the master document, so a
// build neither replaces the document's "UserSchedule" table nor changes its stamp.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/DateTime.h"

namespace qor {
class QorWebRow;
class QorWebTable;
}  // namespace qor

namespace qor::marrowby {

class QIMController;
class ToolTipSource;

class QorSchedule {
 public:
  using RowPtr = std::shared_ptr<QorWebRow>;
  using TablePtr = std::shared_ptr<QorWebTable>;
  static constexpr int32_t kDayBound = 120;

  // Keeps the tool-tip source for the member's tips (an observer).
  void Tips(ToolTipSource* Source) { tips_ = Source; }
  // Forgets every built day and every kept range.
  void RemoveScheduleAll();
  // The cached row of the date; a date not cached fails with the collection's error (5).
  RowPtr FindScheduleDay(Date Day) const;
  // Binds the controller (an observer), the member kind (the builder's mode) and the key.
  void Setup(QIMController* Controller, int32_t MemberKind, std::string MemberKey);
  // A new table of that one day, built; the day cache is not touched.
  TablePtr BuildDay(Date Day);
  // Forgets the date (a date not cached is no error) and every kept range.
  void DropDay(Date Day);
  TablePtr ScheduleRange(Date Day, int16_t Days) { return BuildRange(Day, Days); }
  TablePtr BuildRange(Date Day, int16_t Days);
  int32_t CachedDays() const { return days_.Count(); }

  // A new empty "UserSchedule" table of its own.
  static TablePtr NewTable();

 private:
  QIMController& Controller() const;

  QIMController* controller_ = nullptr;
  int32_t kind_ = 0;
  std::string key_;
  Collection<std::string> days_;  // each built day's encoded row, by "yyyy-mm-dd"
  Collection<TablePtr> weeks_;    // multi-day tables by the Sunday of the week
  ToolTipSource* tips_ = nullptr;
};

}  // namespace qor::marrowby
