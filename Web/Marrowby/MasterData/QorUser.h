#pragma once
// QorUser: one member of the member list (a technician, or a business unit). It builds and
// keeps the member's day-by-day schedule (through its member schedule for technicians,
// through the builder for business units), loads one day's values into its fields, hands
// out the member's assignment lists and the definition lists, forwards additions and
// removals to the store, and keeps quota dates for re-planning.
//
// Its members a dialog calls by name (Invoke, Platform/Com): "RefreshSchedColAll",
// "RefreshSchedCol" (a date), "UID" and "needsSchedule" (read). "Today" is the store
// clock's. Failures of the controller, the store or the member schedule reach the caller;
// ScheduleCollection fills each list on its own, a failure going to the trace log.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Com/Dispatch.h"
#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/DateTime.h"
#include "Web/Marrowby/MasterData/MemberQuotaDate.h"
#include "Web/Marrowby/MasterData/QorSchedule.h"
#include "Web/Marrowby/MasterData/SchedulerMod.h"

namespace qor::marrowby {

class QIMController;
class Scheduler;
class ToolTipSource;
class UserSearch;

class QorUser : public com::IDispatch {
 public:
  using TablePtr = std::shared_ptr<QorWebTable>;
  using QuotaDatePtr = std::shared_ptr<MemberQuotaDate>;

  std::string UID;
  // The loaded day (FindDaySchedule).
  std::string ShiftTime;
  bool IsShiftException = false;
  bool IsBUShift = false;
  bool IsBUShiftException = false;
  std::string BreakList;
  std::string BreakExceptionList;
  std::string RoutingAreaList;
  std::string RoutingAreaModel;
  bool IsRoutingAreaException = false;
  bool IsBURoutingArea = false;
  bool IsBURoutingAreaException = false;
  // The member's quota dates by "yyyy-mm-dd".
  Collection<QuotaDatePtr> QuotaDates;

  QorUser();
  QorUser(const QorUser&) = delete;
  QorUser& operator=(const QorUser&) = delete;

  // Keeps the search's controller and the member (UID its key), binds the member schedule
  // and marks today and the six days after it for re-planning.
  void Initialize(UserSearch& Search, std::shared_ptr<Scheduler> Member);
  // The member list's form: UID from the "User" row, the member schedule bound to the
  // controller for that technician.
  void Initialize(QIMController& Controller, QorWebRow& Row);
  // The message list: the highest 0-based index (-1 for none) and an entry (9 outside).
  int16_t SMSCount() const;
  std::string sms(int16_t Index) const;
  void Terminate();
  // True when the schedule was not marked current today; set False records today, True
  // clears the record.
  bool needsSchedule() const;
  void SetneedsSchedule(bool Needs);
  void Unload() {}
  std::string Description() const { return {}; }
  std::string LogDescription() const { return {}; }

  // The schedule table by mode, kept as msg: the member schedule's range for the
  // technician modes (0, 1, 2, 4), a new table of the business unit BUID for 6, 7, 8 (days 0:
  // the controller's ScheduleDays, and one week when that is 0 too), none for the others.
  void BuildSchedule(int32_t Mode, Date Start, int16_t Days, const std::string& BUID);
  TablePtr GetSchedules(Date Start, int16_t Days);
  std::shared_ptr<QorWebRow> GetSchedule(Date Day);
  const TablePtr& msg() const { return msg_; }
  void Setmsg(TablePtr Table) { msg_ = std::move(Table); }

  SchedulerMod::RecordList BuildUserShiftPattern() const;
  SchedulerMod::RecordList FindShiftPattern() const;
  SchedulerMod::RecordList FindShift() const;
  SchedulerMod::RecordList FindRout() const;
  SchedulerMod::RecordList FindRoutPattern() const;
  SchedulerMod::RecordList BuildShiftException() const;
  void AddSchedule(const std::string& TableName, const std::string& RowValues);
  void RemoveSchedule(const std::string& TableName, std::string& KeyColumns, std::string& KeyValues);

  // Loads the day fields from the date's cached row (a date not cached fails as the member
  // schedule's FindScheduleDay) and empties the calendar's BreakExceptionRows.
  void FindDaySchedule(Date Day);
  void RefreshSchedCol(Date Day) { schedule_->DropDay(Day); }
  void RefreshSchedColAll() { schedule_->RemoveScheduleAll(); }

  // The row and day tool-tip generators (observers); the row generator reads the member.
  void Tips(ToolTipSource* Generator) { rowTips_ = Generator; }
  void SchedTips(ToolTipSource* Generator) { dayTips_ = Generator; }
  std::string ToolTipFSR() const;
  std::string ToolTipSched() const { return {}; }

  // Empties the calendar's ShiftPatternRows, ShiftExceptionRows and BreakExceptionRows and
  // fills them with this member's (Key) lists for the mode.
  void ScheduleCollection(int32_t Mode, const std::string& Key);

  // Quota dates: Load finds or adds (and plans) a date; Add makes one; Replan marks one;
  // ReplanAdHocDates unmarks the marked dates and plans the others.
  void ReplanSetup();
  QuotaDatePtr Load(const std::string& Day);
  QuotaDatePtr Add(const std::string& Day);
  void Replan(const std::string& Day);
  void ReplanAdHocDates();

  Variant Invoke(const std::string& Name, com::Arguments& Args) override;

 private:
  QIMController& Controller() const;
  MasterDataController& Store() const;
  std::string Today() const;
  // The date's working minutes and quota area model from the member's row sets.
  void Plan(MemberQuotaDate& Date);

  std::string current_;  // the day the schedule was marked current
  std::string messages_;
  std::unique_ptr<QorSchedule> schedule_;
  ToolTipSource* rowTips_ = nullptr;
  ToolTipSource* dayTips_ = nullptr;
  TablePtr msg_;
  QIMController* controller_ = nullptr;
  std::shared_ptr<Scheduler> member_;
  Collection<std::shared_ptr<Scheduler>> schedulers_;
  com::MemberTable byName_;
};

}  // namespace qor::marrowby
