/*
 * Ties one member to its schedule, the store's lists and its quota dates. Initialize comes first:
 * it keeps the controller, through which the store, its clock and the calendar's globals are
 * reached, and a call that needs one of them raises an error without it. Technician ranges come
 * from the member schedule's cache, and FindDaySchedule reads one of those cached days into the
 * fields; business-unit tables are built anew at each call. Quota planning takes another path,
 * from the Scheduler member's row sets.
 */
#include "Web/Marrowby/MasterData/QorUser.h"

#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/TraceLog.h"
#include "Web/Marrowby/CapacityPlanning/UserSearch.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleModel/Archetypes.h"
#include "Web/Marrowby/ScheduleModel/ModelShift.h"
#include "Web/Marrowby/ScheduleModel/RowSet.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"
#include "Web/Marrowby/ScheduleModel/ToolTipSource.h"

namespace qor::marrowby {
namespace {

// A break list as times: "start~duration~..." entries become "start-end" ("hh:nn"),
// joined by ","; entries without a duration and empty ones are skipped.
std::string BreakTimes(const std::string& List) {
  std::vector<std::string> times;
  for (const std::string& entry : Split(List, "|")) {
    const std::vector<std::string> parts = Split(entry, "~");
    if (entry.empty() || parts.size() < 2) continue;
    const int32_t start = ConfigGlobals::MinutesFromMidnight(parts[0]);
    // Wraps past midnight: "23:45~30" starts at minute 1425, 1455 % 1440 leaves 15, and the entry
    // becomes "23:45-00:15".
    const int32_t end = (start + CLng(Val(parts[1]))) % 1440;
    times.push_back(parts[0] + "-" + Format(Variant(TimeSerial(end / 60, end % 60, 0)), "hh:nn"));
  }
  return Join(times, ",");
}

// The technicians' display modes the member schedule answers.
bool TechnicianMode(int32_t Mode) { return Mode == UsrSched || Mode == Routing || Mode == UsrRout || Mode == UsrQuota; }
bool UnitMode(int32_t Mode) { return Mode == BUSched || Mode == BURouting || Mode == BUSchedRout; }

constexpr int16_t kWeekDays = 7;

}  // namespace

QorUser::QorUser() : schedule_(std::make_unique<QorSchedule>()), byName_("QorUser") {
  byName_.Add("RefreshSchedColAll", [this](com::Arguments&) {
    RefreshSchedColAll();
    return Variant();
  });
  byName_.Add("RefreshSchedCol", [this](com::Arguments& Args) {
    if (Args.size() != 1) Raise(err::ArgumentNotOptional, "QorUser.RefreshSchedCol");
    RefreshSchedCol(CDate(Args[0]));
    return Variant();
  });
  byName_.Add("UID", [this](com::Arguments&) { return Variant(UID); });
  byName_.Add("needsSchedule", [this](com::Arguments&) { return Variant(needsSchedule()); });
}

Variant QorUser::Invoke(const std::string& Name, com::Arguments& Args) { return byName_.Invoke(Name, Args); }

QIMController& QorUser::Controller() const {
  if (!controller_) Raise(err::ObjectVariableNotSet, "QorUser.Initialize");
  return *controller_;
}

MasterDataController& QorUser::Store() const { return *Controller().MasterData; }

std::string QorUser::Today() const { return modFormats::FormatIsoDate(DatePartOnly(Store().Context().Now())); }

// The controller is kept first because Store reads it, and UID is set before Setup takes it as the
// key. With a null Member the seven dates are still added, with zero minutes. Replan plans each
// new date at once through Load, then marks it.
void QorUser::Initialize(UserSearch& Search, std::shared_ptr<Scheduler> Member) {
  controller_ = Search.Controller();
  member_ = std::move(Member);
  if (member_) {
    UID = member_->UID;
    schedulers_.Add(member_, member_->UID);
  }
  schedule_->Setup(controller_, UsrSched, UID);
  const Date today = DatePartOnly(Store().Context().Now());
  for (int32_t k = 0; k < kWeekDays; ++k) Replan(modFormats::FormatIsoDate(Date{today.serial + k}));
}

// This form keeps no Scheduler, so ToolTipFSR stays empty and Plan gives zero minutes unless the
// other form ran before.
void QorUser::Initialize(QIMController& Controller, QorWebRow& Row) {
  controller_ = &Controller;
  UID = Row.Field(Variant("UID"));
  schedule_->Setup(controller_, UsrSched, UID);
}

int16_t QorUser::SMSCount() const {
  return messages_.empty() ? -1 : static_cast<int16_t>(Split(messages_, ",").size() - 1);
}

std::string QorUser::sms(int16_t Index) const {
  const std::vector<std::string> entries = messages_.empty() ? std::vector<std::string>() : Split(messages_, ",");
  if (Index < 0 || static_cast<size_t>(Index) >= entries.size()) Raise(err::SubscriptOutOfRange, "QorUser.sms");
  return entries[Index];
}

// A fresh schedule object replaces the old one, so RefreshSchedCol and RefreshSchedColAll still
// have something to work on; calls that need the controller raise an error until the next
// Initialize. The quota dates and the Scheduler stay.
void QorUser::Terminate() {
  schedule_ = std::make_unique<QorSchedule>();
  controller_ = nullptr;
}

// Texts of the form "yyyy-mm-dd" compare in date order, so a mark set today holds until the store
// clock's date moves on.
bool QorUser::needsSchedule() const { return current_.empty() || current_ < Today(); }

void QorUser::SetneedsSchedule(bool Needs) { current_ = Needs ? std::string() : Today(); }

// A technician range with Days 0 has no rows; only the unit modes replace 0, first with the count
// in the calendar's ConfigGlobals, then with 7. msg_ is assigned last, so a failing build leaves
// the earlier table in place.
void QorUser::BuildSchedule(int32_t Mode, Date Start, int16_t Days, const std::string& BUID) {
  TablePtr table;
  if (TechnicianMode(Mode)) {
    table = schedule_->ScheduleRange(Start, Days);
  } else if (UnitMode(Mode)) {
    int16_t days = Days ? Days : Controller().Globals().ScheduleDays;
    if (days == 0) days = kWeekDays;
    table = QorSchedule::NewTable();
    SchedulerMod::BuildBusinessUnitSchedule(Controller(), *table, days, Start, Mode, BUID);
  }
  msg_ = std::move(table);
}

QorUser::TablePtr QorUser::GetSchedules(Date Start, int16_t Days) { return schedule_->ScheduleRange(Start, Days); }

// Built past the day cache, so FindDaySchedule does not find a day that was only asked for here.
std::shared_ptr<QorWebRow> QorUser::GetSchedule(Date Day) { return schedule_->BuildDay(Day)->Row(1); }

SchedulerMod::RecordList QorUser::BuildUserShiftPattern() const { return SchedulerMod::ListUserShiftPatterns(Store(), UID); }
SchedulerMod::RecordList QorUser::FindShiftPattern() const { return SchedulerMod::ListShiftPatterns(Store()); }
SchedulerMod::RecordList QorUser::FindShift() const { return SchedulerMod::ListShifts(Store()); }
SchedulerMod::RecordList QorUser::FindRout() const { return SchedulerMod::ListRoutingAreaModels(Store()); }
SchedulerMod::RecordList QorUser::FindRoutPattern() const { return SchedulerMod::ListRoutingAreaPatterns(Store()); }
SchedulerMod::RecordList QorUser::BuildShiftException() const {
  return SchedulerMod::ListUserShiftExceptions(Store(), UID);
}

// Changes the store only. Cached days stay as they were built, so RefreshSchedCol or
// RefreshSchedColAll has to follow before a range shows the change; the same holds for
// RemoveSchedule.
void QorUser::AddSchedule(const std::string& TableName, const std::string& RowValues) {
  SchedulerMod::MasterAdd(Store(), TableName, RowValues);
}

void QorUser::RemoveSchedule(const std::string& TableName, std::string& KeyColumns, std::string& KeyValues) {
  SchedulerMod::MasterRemove(Store(), TableName, KeyColumns, KeyValues);
}

// The lookup comes before the first assignment, so a date not cached leaves the fields of the day
// loaded earlier. A flag is true only for the exact text "1". The texts "8" and "17" give the
// ShiftTime "8-17", and two blank ones give "-".
void QorUser::FindDaySchedule(Date Day) {
  const auto row = schedule_->FindScheduleDay(Day);
  auto field = [&row](const char* column) { return row->Field(Variant(column)); };
  auto flag = [&field](const char* column) { return field(column) == "1"; };
  ShiftTime = field("ShiftStartDateTime") + "-" + field("ShiftStopDateTime");
  IsShiftException = flag("IsShiftException");
  IsBUShift = flag("IsBUShift");
  IsBUShiftException = flag("IsBUShiftException");
  IsRoutingAreaException = flag("IsRoutingAreaException");
  IsBURoutingArea = flag("IsBURoutingArea");
  IsBURoutingAreaException = flag("IsBURoutingAreaException");
  BreakList = BreakTimes(field("BreakList"));
  BreakExceptionList = BreakTimes(field("BreakExceptionList"));
  RoutingAreaList = field("RoutingAreaList");
  RoutingAreaModel = field("RoutingAreaModel");
  // The list is shared through the calendar's globals, so break exceptions that ScheduleCollection
  // put there are gone once a day is loaded.
  Controller().Globals().BreakExceptionRows.clear();
}

std::string QorUser::ToolTipFSR() const {
  return rowTips_ && member_ ? rowTips_->GetToolTip(*member_, Today()) : std::string();
}

void QorUser::ScheduleCollection(int32_t Mode, const std::string& Key) {
  ConfigGlobals& globals = Controller().Globals();
  const MasterDataController& store = Store();
  // All three are emptied first: the routing modes fill only two lists, UsrQuota fills none, and a
  // list whose maker fails is not assigned, so rows of an earlier member would otherwise remain.
  globals.ShiftPatternRows.clear();
  globals.ShiftExceptionRows.clear();
  globals.BreakExceptionRows.clear();
  using List = SchedulerMod::RecordList (*)(const MasterDataController&, const std::string&);
  auto fill = [&](std::vector<cTableColumns>& Into, List Make) {
    store.Context().Trace().OnError("QorUser.ScheduleCollection", [&] { Into = Make(store, Key); });
  };
  switch (Mode) {
    case UsrSched:
      fill(globals.ShiftPatternRows, SchedulerMod::ListUserShiftPatterns);
      fill(globals.ShiftExceptionRows, SchedulerMod::ListUserShiftExceptions);
      fill(globals.BreakExceptionRows, SchedulerMod::ListUserBreakExceptions);
      break;
    case Routing:
    case UsrRout:
      fill(globals.ShiftPatternRows, SchedulerMod::ListUserRoutingPatterns);
      fill(globals.ShiftExceptionRows, SchedulerMod::ListUserRoutingExceptions);
      break;
    case BUSched:
      fill(globals.ShiftPatternRows, SchedulerMod::ListBusinessUnitShiftPatterns);
      fill(globals.ShiftExceptionRows, SchedulerMod::ListBusinessUnitShiftExceptions);
      fill(globals.BreakExceptionRows, SchedulerMod::ListBusinessUnitBreakExceptions);
      break;
    case BURouting:
    case BUSchedRout:
      fill(globals.ShiftPatternRows, SchedulerMod::ListBusinessUnitRoutingPatterns);
      fill(globals.ShiftExceptionRows, SchedulerMod::ListBusinessUnitRoutingExceptions);
      break;
    default:
      break;
  }
}

// Empties only the Scheduler collection; member_ and QuotaDates remain, so planning goes on
// working.
void QorUser::ReplanSetup() { schedulers_ = {}; }

QorUser::QuotaDatePtr QorUser::Add(const std::string& Day) {
  auto date = std::make_shared<MemberQuotaDate>();
  date->Day = Day;
  QuotaDates.Add(date, Day);
  return date;
}

QorUser::QuotaDatePtr QorUser::Load(const std::string& Day) {
  if (const QuotaDatePtr* kept = QuotaDates.Lookup(Day)) return *kept;
  QuotaDatePtr date = Add(Day);
  Plan(*date);
  return date;
}

void QorUser::Replan(const std::string& Day) { Load(Day)->Replan = true; }

void QorUser::ReplanAdHocDates() {
  for (const QuotaDatePtr& date : QuotaDates) {
    // A marked date keeps its figures for one pass: after Initialize, the first pass clears the
    // seven marks and the second plans those dates again.
    if (date->Replan) date->Replan = false;
    else Plan(*date);
  }
}

// The results are cleared first, so each early return leaves zero minutes and no quota area, with
// the date still counted as planned.
void QorUser::Plan(MemberQuotaDate& Day) {
  Day.Planned = true;
  Day.AvailableMinutes = 0;
  Day.QuotaAreaModel.clear();
  if (!member_ || !member_->Tables) return;
  const std::string& d = Day.Day;
  if (!modFormats::ActiveOn(d, member_->activation, member_->deactivation)) return;
  const auto shifts = member_->ShiftRowSet();
  // Null when the date has no model or its model is not a ModelShift.
  const auto shift = std::dynamic_pointer_cast<ModelShift>(shifts->CurrentModel(d));
  if (!shift) return;
  shift->SetBreaks(shifts->CurrentBreakExceptions(d));
  Day.AvailableMinutes = shift->AvailableMinutes();
  // The quota area is looked up only for a date with working minutes and when its model table is
  // there.
  if (Day.AvailableMinutes > 0 && member_->Tables->QuotaAreaArchetype().ModelTable)
    if (const auto model = member_->QuotaAreaRowSet()->CurrentModel(d)) Day.QuotaAreaModel = model->ModelCode();
}

}  // namespace qor::marrowby
