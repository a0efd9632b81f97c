// PTOController's evaluation of one request against its business unit's policy.
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/CalendarGrid/CellContent.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleModel/Archetypes.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/ScheduleModel/RowSet.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"
#include "Web/Marrowby/TimeOff/PTOController.h"

namespace qor::marrowby {

namespace {

// A "yyyy-mm-dd" text as a date; anything else raises 13.
Date DayOf(const std::string& Text, const char* Source) {
  Date day;
  if (!modFormats::ReadIsoDate(Text, day)) Raise(err::TypeMismatch, Source, "Not a date: " + Text);
  return day;
}

// A time of day ("hh:mm") in minutes after midnight.
double MinuteOfDay(const std::string& Text) {
  const Date t = CDate(Variant(Text));
  return Hour(t) * 60.0 + Minute(t);
}

// The break list items of a day record as (start minute, duration).
std::vector<std::pair<double, double>> BreaksOf(const cRowData& Day) {
  std::vector<std::pair<double, double>> breaks;
  if (Day.Breaks.empty()) return breaks;
  for (const std::string& item : Split(Day.Breaks, "|")) {
    const std::vector<std::string> parts = Split(item, "~");
    breaks.emplace_back(MinuteOfDay(parts[0]), parts.size() > 1 ? Val(parts[1]) : 0);
  }
  return breaks;
}

}  // namespace

double PTOController::MinutesBetween(const std::string& Start, const std::string& Stop) {
  const double minutes = MinuteOfDay(Stop) - MinuteOfDay(Start);
  return minutes < 0 ? minutes + 24 * 60 : minutes;
}

std::string PTOController::FindPTOPolicyBUID(const std::string& BUID, QIMController& Shared) {
  try {
    std::string unit = BUID;
    // A chain longer than the unit set holds members closes a cycle.
    for (int32_t hops = 0;; ++hops) {
      if (store_ && store_->Find("PTOPolicy", "BUID", unit)) return unit;
      if (unit == "#") return unit;
      const std::shared_ptr<MemberSet>& units = Shared.BusUnitTree();
      std::shared_ptr<Scheduler> member = units ? units->item(unit) : nullptr;
      if (!member || hops > units->Count())
        Raise(err::ObjectVariableNotSet, "PTOController.FindPTOPolicyBUID", "No business unit " + unit);
      unit = member->ParentBUID;
    }
  } catch (const Error& e) {
    forms::MsgBox("Error in FindPTOPolicyBUID " + e.Description() + std::to_string(e.Number()), forms::vbOKOnly);
    return {};
  }
}

void PTOController::LoadPolicyValues(const std::string& BUID) {
  std::shared_ptr<QorWebRow> row;
  if (PTOPolicy)
    for (const auto& r : PTOPolicy->NewEnum())
      if (FieldOf(*r, "BUID") == BUID) {
        row = r;
        break;
      }
  if (!row) {
    advanceDays_ = maxOffShare_ = 0;
    OverrideCommentsRequired = ignoreBreaks_ = false;
    return;
  }
  // A field that is no number keeps the value in force.
  TryStep([&] { advanceDays_ = CDbl(Variant(FieldOf(*row, "AdvanceDays"))); });
  TryStep([&] { maxOffShare_ = CDbl(Variant(FieldOf(*row, "ValidationPercentage"))) / 100; });
  OverrideCommentsRequired = FieldOf(*row, "OverrideCommentsRequired") == "1";
  ignoreBreaks_ = FieldOf(*row, "IgnoreBreaks") == "1";
}

void PTOController::FindPolicyValues(Scheduler& Member, const std::string& RequestedDate,
                                     const std::string& RequestedTime, QIMController& Shared,
                                     const PTODaysOff& DaysOff, const std::string& Decision,
                                     const std::string& SubStatus) {
  static constexpr const char* kSource = "PTOController.FindPolicyValues";
  AtWorkByDate.clear();
  // The requester's day records, built once for the hours and again read for who is at work.
  CellDatesPtr days;

  if (!UserPTORequest) Raise(err::ObjectVariableNotSet, kSource, "No request table");
  const std::shared_ptr<QorWebRows> found = UserPTORequest->FindwClause(
      "UserUID,RequestedDate,RequestedTime", Member.UID + "," + RequestedDate + "," + RequestedTime);
  if (!found || found->Count() == 0)
    Raise(err::ObjectVariableNotSet, kSource, "No request " + Member.UID + "," + RequestedDate + "," + RequestedTime);
  QorWebRow& row = *found->Row(1);
  const std::string startText = FieldOf(row, "PTOStartDate");
  const Date start = DayOf(startText, kSource);
  const int16_t span = CInt(static_cast<double>(DateDiff("d", start, DayOf(FieldOf(row, "PTOEndDate"), kSource))));
  const std::string approvedText = FieldOf(row, "ApprovedPTO");
  const double approved = approvedText.empty() ? 0 : CDbl(Variant(approvedText));

  LoadPolicyValues(FindPTOPolicyBUID(Member.BUID, Shared));
  AdvanceDaysMet = !(DateDiff("d", DayOf(FieldOf(row, "RequestedDate"), kSource), start) < advanceDays_);
  AvailableHours = GetUserAvailablePTO(Member.UID);
  RequestedHours = 0;

  // The request's dates as texts, made once for the hours and for who is at work.
  std::vector<std::string> dayTexts;
  auto dayText = [&](int32_t i) -> const std::string& {
    for (auto d = static_cast<int32_t>(dayTexts.size()); d <= i; ++d)
      dayTexts.push_back(d == 0 ? startText : modFormats::FormatIsoDate(DateAdd("d", d, start)));
    return dayTexts[static_cast<size_t>(i)];
  };
  const std::string type = FieldOf(row, "PTOType");
  if (type == "S") {
    double minutes = 0;
    for (int32_t i = 0; i <= span; ++i) {
      DaySchedule(&Member, dayText(i), days);
      if (ignoreBreaks_) minutes += GetPTOMinutes(*CurrentShift, row);
      else if (!CurrentShift->ModelShiftCode.empty())
        minutes += MinutesBetween(CurrentShift->ModelShiftStart, CurrentShift->ModelShiftStop);
    }
    RequestedHours = Round(minutes / 60, 2);
  } else {
    DaySchedule(&Member, startText, days);
    if (ignoreBreaks_) RequestedHours = Round(GetPTOMinutes(*CurrentShift, row) / 60, 2);
    else if (!CurrentShift->ModelShiftCode.empty())
      RequestedHours = Round(MinutesBetween(FieldOf(row, "PTOStartTime"), FieldOf(row, "PTOEndTime")) / 60, 2);
  }

  // The balance after the decision: a confirmed request withdrawn gives back what it was
  // granted; one neither new nor confirmed gives back what it asks when declined or withdrawn.
  if (SubStatus.empty()) {
    if (Decision == "AP") AvailableHours -= RequestedHours;
  } else if (SubStatus == "CF") {
    if (Decision == "WD") AvailableHours += approved;
  } else if (Decision == "AP") {
    AvailableHours -= RequestedHours;
  } else if (Decision == "DE" || Decision == "WD") {
    AvailableHours += RequestedHours;
  }
  AvailableHours = Round(AvailableHours, 2);

  const double active = ActiveTechnicians(Shared, Member.BUID, startText);
  MinAtWork = Round(active - active * maxOffShare_);

  for (int32_t i = 0; i <= span; ++i) {
    const std::string day = dayText(i);
    DaySchedule(&Member, day, days);
    const bool scheduled = !CurrentShift->ModelShiftCode.empty();
    AtWorkByDate.emplace_back(day, GetAtWorkUsers(Shared, Member, day, DaysOff, Decision, SubStatus, type, scheduled));
  }
}

int16_t PTOController::GetActiveUserCount(const MemberSet& Members, const std::string& BUID, const std::string& Date) {
  int16_t count = 0;
  for (const auto& member : Members.NewEnum())
    if (member->BUID == BUID && !(member->activation > Date) && !(member->deactivation < Date)) ++count;
  return count;
}

int16_t PTOController::ActiveTechnicians(QIMController& Shared, const std::string& BUID, const std::string& Date) {
  // The technicians a member set of all users loads (its rule on the privilege list), read
  // from their rows: the same count without building a member per row at every evaluation.
  const std::shared_ptr<Archetypes>& tables = Shared.UserTables();
  const WebTablePtr users = tables ? tables->MemberTable() : nullptr;
  if (!users) Raise(err::ObjectVariableNotSet, "PTOController.FindPolicyValues", "No user table");
  const uint64_t stamp = users->GetElement().ChangeStamp();
  if (!technicians_.Holds(users, stamp)) {
    // Kept only once read whole: a failure leaves the index to be read again.
    std::vector<Technician> read;
    for (const WebRowPtr& row : users->NewEnum()) {
      if (!MemberSet::HasMCAPrivilege(*row)) continue;
      Technician& t = read.emplace_back();
      t.BUID = FieldOf(*row, "BUID");
      try {
        t.Activation = FieldOf(*row, "ActivationDate");
      } catch (const Error& e) {
        t.ActivationFailure = e;
      }
      try {
        t.Deactivation = FieldOf(*row, "DeactivationDate");
      } catch (const Error& e) {
        t.DeactivationFailure = e;
      }
    }
    technicians_ = {users, stamp, std::move(read)};
  }
  // The dates are consulted as reading the row consults them: a failure counts only where
  // its date is needed.
  int16_t count = 0;
  for (const Technician& t : technicians_.Read) {
    if (t.BUID != BUID) continue;
    if (t.ActivationFailure) throw *t.ActivationFailure;
    if (t.Activation > Date) continue;
    if (t.DeactivationFailure) throw *t.DeactivationFailure;
    if (!(t.Deactivation < Date)) ++count;
  }
  return count;
}

double PTOController::GetAtWorkUsers(QIMController& Shared, Scheduler& Member, const std::string& Day,
                                     const PTODaysOff& DaysOff, const std::string& Decision,
                                     const std::string& SubStatus, const std::string& Type, bool Scheduled) {
  try {
    double count = 0;
    const bool offCounts = SubStatus != "PN" && DaysOff.Count() > 0;
    const std::shared_ptr<MemberSet>& users = Shared.UserTree();
    if (users)
      for (const auto& user : users->NewEnum()) {
        if (user->BUID != Member.BUID || user->activation > Day || user->deactivation < Day) continue;
        const ModelPtr model = user->ShiftRowSet()->CurrentModel(Day);
        if (!model) Raise(err::ObjectVariableNotSet, "PTOController.GetAtWorkUsers", "No shift model of " + user->UID);
        if (!model->ModelCode().empty()) ++count;
        // Days a decision of this review already takes off.
        if (offCounts && DaysOff.Exists(user->UID + "," + Day)) --count;
      }
    return Type != "B" && Decision == "AP" && Scheduled ? count - 1 : count;
  } catch (const Error& e) {
    forms::MsgBox("Error in GetAtWorkUsers:" + e.Description() + "--" + std::to_string(e.Number()), forms::vbOKOnly);
    return 0;
  }
}

void PTOController::GetCurUserSched(Scheduler* Member, const std::string& Date) {
  CellDatesPtr fresh;
  DaySchedule(Member, Date, fresh);
}

void PTOController::DaySchedule(Scheduler* Member, const std::string& Date, CellDatesPtr& Days) {
  if (!Member) return;
  const std::string day = modFormats::FormatIsoDate(DayOf(Date, "PTOController.GetCurUserSched"));
  CurrentShift = CellContent(store_).GetShiftCell(Days, day, *Member);
}

double PTOController::GetPTOMinutes(const cRowData& Day, QorWebRow& Request) {
  if (Day.ModelShiftCode.empty()) return 0;
  const std::string type = FieldOf(Request, "PTOType");
  if (type == "S") {
    const double start = MinuteOfDay(Day.ModelShiftStart);
    const bool overnight = MinuteOfDay(Day.ModelShiftStop) < start;
    double minutes = MinutesBetween(Day.ModelShiftStart, Day.ModelShiftStop);
    for (const auto& [at, duration] : BreaksOf(Day))
      // Past midnight of a shift that runs overnight, a break lies after its start.
      if (at >= start || overnight) minutes -= duration;
    return minutes;
  }
  if (type != "B") return 0;
  const double s = MinuteOfDay(FieldOf(Request, "PTOStartTime"));
  const double e = s + MinutesBetween(FieldOf(Request, "PTOStartTime"), FieldOf(Request, "PTOEndTime"));
  double minutes = e - s;
  for (const auto& [bs, duration] : BreaksOf(Day)) {
    const double be = bs + duration;
    if (s <= bs && e >= be && !(s == bs && e == be)) minutes -= be - bs;
    else if (s < bs && bs < e && e < be) minutes -= e - bs;
    else if (bs < s && s < be && be < e) minutes -= be - s;
  }
  return minutes;
}

}  // namespace qor::marrowby
