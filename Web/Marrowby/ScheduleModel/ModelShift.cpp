/*
 * Holds a shift's working time as ordered, non-overlapping minute intervals and cuts breaks out of
 * them. Initialize builds the base set from the shift's times and own breaks; SetBreaks copies it,
 * cuts the exceptions and swaps the result into the working set that Intersect reads.
 * SubtractBreak serves both sets and lowers Total by the minutes it removes.
 */
#include "Web/Marrowby/ScheduleModel/ModelShift.h"

#include <algorithm>

#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"

namespace qor::marrowby {

namespace {

constexpr KindNames kShiftNames{"Shift",
                                "",
                                "BreakType",
                                "Break",
                                "WeeklyShift",
                                "ShiftPattern",
                                "",
                                "",
                                {"UserShift", "BUShift", "TruckShift"},
                                {"UserShiftException", "BUShiftException", "TruckShiftException"},
                                {"UserBreakException", "BUBreakException", "TruckBreakException"},
                                mtShift};

std::string Text(QorWebRow& Row, const char* Column) { return Row.Field(Variant(Column)); }

// "|" start "~" duration "~" variance "~" type of a break or break-exception row.
void AppendBreakEntry(std::string& Out, QorWebRow& Row) {
  AppendPieces(Out, {"|", Text(Row, "StartTime"), "~", Text(Row, "Duration"), "~", Text(Row, "Variance"), "~",
                     Text(Row, "BreakType")});
}

int16_t Minute16(int32_t Minutes) {
  if (Minutes < INT16_MIN || Minutes > INT16_MAX) Raise(err::Overflow, "ModelShift");
  return static_cast<int16_t>(Minutes);
}

}  // namespace

ModelShift::ModelShift() : ModelKind(kShiftNames) {}

float ModelShift::Role(const std::string& RoleText) const { return CSng(Variant(RoleText)); }

std::string ModelShift::BreakList(const Collection<WebRowPtr>& BreakExceptions) const {
  std::string list = baseBreaks;
  for (const WebRowPtr& row : BreakExceptions) AppendBreakEntry(list, *row);
  // Every entry starts with "|", so the pieces join without a separator and only the first
  // character has to go.
  return list.empty() ? list : list.substr(1);
}

int32_t ModelShift::BreakStart(const std::string& StartTime) const {
  const int32_t start = ConfigGlobals::MinutesFromMidnight(StartTime);
  // For 22:00 to 06:00 the minutes are 1320 to 1800, so a break at 02:00 moves from 120 to 1560. A
  // stop at exactly midnight is 1440 and moves nothing.
  return stopMinute_ > 1440 && start < startMinute_ ? start + 1440 : start;
}

void ModelShift::SubtractBreak(Intervals& Set, int32_t Start, int32_t Duration) {
  const int32_t b = Start;
  const int32_t e = Minute16(b + Duration);
  auto& list = Set.Intervals;
  for (size_t i = 0; i < list.size();) {
    const int32_t s = list[i].Start;
    const int32_t t = list[i].End;
    if (b >= t || e <= s) {
      ++i;
    } else if (b > s && e < t) {  // inside: split in two
      list[i].End = static_cast<int16_t>(b);
      // The second half goes right after the first, which keeps the order Intersect relies on.
      // From [480, 1020) a break at 720 for 30 leaves [480, 720) and [750, 1020), and Total falls
      // from 540 to 510.
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, Interval{static_cast<int16_t>(e), static_cast<int16_t>(t)});
      Set.Total -= Duration;
      // The intervals do not overlap, so no other one can contain part of this break.
      return;
    } else if (b > s) {  // covers the end
      list[i].End = static_cast<int16_t>(b);
      Set.Total -= t - b;
      ++i;
    } else if (e < t) {  // covers the start
      list[i].Start = static_cast<int16_t>(e);
      Set.Total -= e - s;
      ++i;
    } else {  // covers it all
      // The index stays, as the next interval has moved into this place.
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      Set.Total -= t - s;
    }
  }
}

void ModelShift::SetBreaks(const Collection<WebRowPtr>& BreakExceptions) {
  if (base_.Total == 0) return;
  // Worked out aside (the working set stays when a break fails), in the room of the working
  // set before: a capacity run sets the breaks per member and date.
  Intervals& working = spare_;
  working.Intervals.assign(base_.Intervals.begin(), base_.Intervals.end());
  working.Total = base_.Total;
  // A break splits at most one interval and so adds at most one, which makes this enough room for
  // all the exceptions.
  working.Intervals.reserve(base_.Intervals.size() + static_cast<size_t>(BreakExceptions.Count()));
  // Minutes already cut are not subtracted again: after 720 to 750, a break from 740 to 760 takes
  // only the 10 minutes left, 40 in all.
  for (const WebRowPtr& row : BreakExceptions)
    SubtractBreak(working, BreakStart(Text(*row, "StartTime")), CInt(Variant(Text(*row, "Duration"))));
  std::swap(working_, working);
}

int32_t ModelShift::Intersect(int16_t WindowStart, int16_t WindowEnd) const {
  if (working_.Total == 0) return 0;
  int32_t sum = 0;
  for (const Interval& i : working_.Intervals) {
    // A window of 700 to 760 over [480, 720) and [750, 1020) gives 20 + 10 = 30.
    if (WindowEnd > i.Start && WindowStart < i.End)
      sum += std::min<int32_t>(i.End, WindowEnd) - std::max<int32_t>(i.Start, WindowStart);
    else if (i.End > WindowEnd)
      break;  // begins at or after the window's end
  }
  return sum;
}

void ModelShift::Initialize(QorWebRow& Row, QorWebTable& BreakTable) {
  Code = Text(Row, "Code");
  Desc = Text(Row, "Desc");
  ShiftStart = Text(Row, "StartTime");
  ShiftStop = Text(Row, "StopTime");
  const std::string pto = Text(Row, "PTORelated");
  IsPTORelated = pto.empty() ? int16_t{0} : CInt(Variant(pto));
  // The start and stop minutes must be set before the breaks are read, because BreakStart uses
  // both.
  startMinute_ = Minute16(ConfigGlobals::MinutesFromMidnight(ShiftStart));
  int32_t stop = ConfigGlobals::MinutesFromMidnight(ShiftStop);
  // Equal times become a full day: 480 and 480 give 480 to 1920.
  if (stop <= startMinute_) stop += 1440;
  stopMinute_ = Minute16(stop);
  base_.Intervals.assign(1, Interval{startMinute_, stopMinute_});
  base_.Intervals.reserve(4);
  base_.Total = stopMinute_ - startMinute_;
  baseBreaks.clear();
  for (const std::string& code : Split(Text(Row, "Breaks"), "|")) {
    const WebRowPtr brk = BreakTable.Find("code", code)->Row(1);
    SubtractBreak(base_, BreakStart(Text(*brk, "StartTime")), CInt(Variant(Text(*brk, "Duration"))));
    AppendBreakEntry(baseBreaks, *brk);
  }
}

void ModelShift::DefaultInit() {
  // Ends before it starts and counts 0 minutes; the zero Total makes SetBreaks return at once, so
  // this interval is not copied into the working set.
  base_.Intervals.assign(1, Interval{1440, 0});
  base_.Total = 0;
}

std::string ModelShift::SchedName(int32_t MemberKind) {
  // The lookup sets the flag but does not clear it, and member kinds 0 and 2 are not noted here.
  if (MemberKind == 1) IsBUShift = true;
  return ModelKind::SchedName(MemberKind);
}

std::string ModelShift::ExceptionName(int32_t MemberKind) {
  if (MemberKind == 0) IsShiftException = true;
  if (MemberKind == 1) IsBUShiftException = true;
  return ModelKind::ExceptionName(MemberKind);
}

std::string ModelShift::ExtraName(int32_t MemberKind) {
  if (MemberKind == 0) IsBreakException = true;
  if (MemberKind == 1) IsBUBreakException = true;
  return ModelKind::ExtraName(MemberKind);
}

ModelPtr ModelShift::NewDefault(const CodeListPtr&) const {
  auto shift = std::make_shared<ModelShift>();
  shift->DefaultInit();
  return shift;
}

ModelPtr ModelShift::CloneRow(const WebRowPtr& Row, const WebTablePtr& BaseTable, const WebTablePtr&,
                              const CodeListPtr&) {
  // Only the break table is needed; the list table may be null.
  if (!BaseTable) Raise(err::ObjectVariableNotSet, "ModelShift.Clone");
  auto shift = std::make_shared<ModelShift>();
  shift->Initialize(*Row, *BaseTable);
  return shift;
}

}  // namespace qor::marrowby
