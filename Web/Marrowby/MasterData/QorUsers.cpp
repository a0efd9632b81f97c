/*
 * Makes the member list from the "User" rows that match the filters, and sums the members' weekly
 * schedules into minutes per weekday and hour for a chart. Initialize comes first, as it sets the
 * controller that gives the filter texts and is handed to new members. SetChartValues clears the
 * counters, asks each member for seven days and passes the rows to AddRowMinutes, which adds to
 * those same counters.
 */
#include "Web/Marrowby/MasterData/QorUsers.h"

#include <algorithm>

#include "Framework/QorUtility/QorUtility.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/QorUser.h"
#include "Web/Marrowby/MasterData/modFormats.h"

namespace qor::marrowby {
namespace {

constexpr int32_t kHours = 24;
// Sunday comes first to match Weekday less 1, the index AddRowMinutes uses for the counters.
constexpr const char* kDayKeys[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

struct Break {
  int32_t Start = 0;  // minutes from the shift day's midnight
  int32_t Minutes = 0;
};

}  // namespace

std::string QorUsers::ReplacePipewComma(const std::string& Text) { return modFormats::ReplacePipeWithComma(Text); }

// Columns and Values run in parallel, one entry per filter, with the column name repeated for each
// value: units "A|B" give "BUID,BUID" and "A,B", the latter also written back to the caller's
// text. The BUID entry is there even when blank; the other filters are then left out.
void QorUsers::GetFilterParms(std::string& BusinessUnits, std::vector<std::string>& Columns,
                              std::vector<std::string>& Values) const {
  Columns.clear();
  Values.clear();
  QorUtility utility;
  auto group = [&](const char* Column, const std::string& Text) {
    const std::vector<std::string> values = utility.SplitToArray(Text);
    std::vector<std::string> columns(values.size(), Column);
    Columns.push_back(Join(columns, ","));
    Values.push_back(Text);
  };
  BusinessUnits = ReplacePipewComma(BusinessUnits);
  group("BUID", BusinessUnits);
  const std::pair<const char*, const std::string*> others[] = {
      {"Role", &controller_->FilterRole}, {"UserKey1", &controller_->FilterKey1}, {"UserKey2", &controller_->FilterKey2}};
  for (const auto& [column, text] : others)
    if (!text->empty()) group(column, ReplacePipewComma(*text));
}

void QorUsers::Initialize(QIMController& Controller, std::string Text, std::string& BusinessUnits) {
  controller_ = &Controller;
  text_ = std::move(Text);
  std::vector<std::string> columns, values;
  GetFilterParms(BusinessUnits, columns, values);
  const auto found = Controller.MasterData->Table("User")->FindUsers(columns, values);
  for (const auto& row : found->NewEnum()) AddMember(*row);
}

QorUsers::MemberPtr QorUsers::AddMember(QorWebRow& Row) {
  auto member = std::make_shared<QorUser>();
  member->Initialize(*controller_, Row);
  AddToList(member);
  return member;
}

void QorUsers::AddToList(const MemberPtr& Member) { members_.Add(Member, Member->UID); }

void QorUsers::Terminate() {
  for (const MemberPtr& member : members_) member->Terminate();
  members_ = {};
  controller_ = nullptr;
}

void QorUsers::UnloadSearchCache(const Collection<MemberPtr>& Members) {
  for (const MemberPtr& member : Members) member->Unload();
}

void QorUsers::ResetChartValues() {
  // Slot 0 stays 0 and hour h counts in slot h + 1, so 08:00 to 09:00 is slot 9.
  for (Counters& day : counters_) day.assign(kHours + 1, 0);
}

// Seven days in a row meet each weekday once, so Start may be any day while the chart's keys still
// run from Sunday.
Dictionary<std::string, QorUsers::Counters> QorUsers::SetChartValues(const Variant&, Date Start) {
  ResetChartValues();
  for (const MemberPtr& member : members_) {
    const auto week = member->GetSchedules(Start, 7);
    for (const auto& row : week->NewEnum()) AddRowMinutes(*row);
  }
  Dictionary<std::string, Counters> chart;
  for (size_t d = 0; d < 7; ++d) chart.Add(kDayKeys[d], counters_[d]);
  return chart;
}

void QorUsers::AddRowMinutes(QorWebRow& Row) {
  if (counters_[0].empty()) ResetChartValues();
  auto field = [&Row](const char* column) { return Row.Field(Variant(column)); };
  const int32_t start = static_cast<int32_t>(Val(field("ShiftStartDateTime")));
  int32_t stop = static_cast<int32_t>(Val(field("ShiftStopDateTime")));
  if (stop < start) stop += kHours;  // overnight: on into the next day
  std::vector<std::string> seen;
  std::vector<Break> breaks;
  for (const char* list : {"BreakList", "BreakExceptionList"}) {
    for (const std::string& entry : Split(field(list), "|")) {
      // An entry that stands in both lists counts once.
      if (entry.empty() || std::find(seen.begin(), seen.end(), entry) != seen.end()) continue;
      seen.push_back(entry);
      const std::vector<std::string> parts = Split(entry, "~");
      Break b{modFormats::TimeToMinutes(parts[0]), parts.size() > 1 ? static_cast<int32_t>(Val(parts[1])) : 0};
      if (b.Start < 0 || b.Minutes <= 0) continue;
      // In a shift from 22 to 6, stop is 30 and a break at 01:00 moves from minute 60 to 1500, the
      // start of hour 25.
      if (b.Start < start * 60) b.Start += kHours * 60;  // a break before the shift's start is the next day's
      breaks.push_back(b);
    }
  }
  Date day;
  if (!modFormats::ReadIsoDate(field("ScheduleDate"), day)) return;
  Counters& counters = counters_[Weekday(day) - 1];
  for (int32_t h = start; h < stop; ++h) {
    // Hours after midnight stay on the shift's own day and gather in the last slot: for 22 to 6,
    // hour 22 goes to slot 23 and hours 23 to 29 go to slot 24.
    int32_t& counter = counters[std::min(h, kHours - 1) + 1];
    counter += 60;
    for (const Break& b : breaks) {
      // The part of the break inside this hour: 11:45 for 30 minutes takes 15 from hour 11 and 15
      // from hour 12.
      const int32_t overlap = std::min(b.Start + b.Minutes, (h + 1) * 60) - std::max(b.Start, h * 60);
      if (overlap > 0) counter = std::max(0, counter - overlap);
    }
  }
}

}  // namespace qor::marrowby
