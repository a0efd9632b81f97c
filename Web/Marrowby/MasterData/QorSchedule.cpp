/*
 * Answers a range of days from two cache levels, a kept multi-day table first and then single days
 * as encoded row text, before it turns to the builder. Setup has to come before a build, since
 * BuildDay reaches the controller through a check that raises an error while none is bound.
 */
#include "Web/Marrowby/MasterData/QorSchedule.h"

#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Error.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/SchedulerMod.h"
#include "Web/Marrowby/MasterData/modFormats.h"

namespace qor::marrowby {

QorSchedule::TablePtr QorSchedule::NewTable() {
  auto table = std::make_shared<QorWebTable>();
  table->InitializeNew("UserSchedule", QIMController::UserScheduleHead());
  return table;
}

QIMController& QorSchedule::Controller() const {
  if (!controller_) Raise(err::ObjectVariableNotSet, "QorSchedule.Setup");
  return *controller_;
}

void QorSchedule::Setup(QIMController* Controller, int32_t MemberKind, std::string MemberKey) {
  controller_ = Controller;
  kind_ = MemberKind;
  key_ = std::move(MemberKey);
}

void QorSchedule::RemoveScheduleAll() {
  days_ = {};
  weeks_ = {};
}

// Reads the day cache and never builds, so BuildRange must have covered the date first.
QorSchedule::RowPtr QorSchedule::FindScheduleDay(Date Day) const {
  const std::string& text = days_.Item(modFormats::FormatIsoDate(Day));
  auto table = NewTable();
  return table->AddRow(Variant(text));
}

QorSchedule::TablePtr QorSchedule::BuildDay(Date Day) {
  auto table = NewTable();
  SchedulerMod::BuildMemberSchedule(Controller(), *table, key_, 1, Day, kind_);
  return table;
}

void QorSchedule::DropDay(Date Day) {
  const std::string key = modFormats::FormatIsoDate(Day);
  if (days_.Exists(key)) days_.Remove(key);
  // A kept range can run past the week of its key: seven days from a Wednesday hold the next
  // Sunday, so removing only the day's own week would leave a stale table.
  weeks_ = {};
}

QorSchedule::TablePtr QorSchedule::BuildRange(Date Day, int16_t Days) {
  const Date start = DatePartOnly(Day);
  const bool multi = Days > 1;
  const std::string week = modFormats::FormatIsoDate(modFormats::WeekStartDate(start));
  if (multi) {
    // Ranges from the Monday and the Wednesday of one week share a key, so the day count and the
    // first date are compared too.
    if (const TablePtr* kept = weeks_.Lookup(week);
        kept && (*kept)->Count() == Days && (*kept)->Row(1)->Field(Variant(1)) == modFormats::FormatIsoDate(start))
      return *kept;
  }
  auto result = NewTable();
  for (int32_t k = 0; k < Days; ++k) {
    const Date day{start.serial + k};
    if (const std::string* cached = days_.Lookup(modFormats::FormatIsoDate(day))) {
      result->AddRow(Variant(*cached));
      continue;
    }
    const TablePtr built = BuildDay(day);
    for (const RowPtr& row : built->NewEnum()) {
      const std::string text = row->RawText();
      if (days_.Count() > kDayBound) days_.Remove(1);
      days_.Add(text, row->Field(Variant(1)));
      result->AddRow(Variant(text));
    }
  }
  // A single day is not kept here, so it cannot displace the week's table.
  if (multi) {
    if (weeks_.Exists(week)) weeks_.Remove(week);
    weeks_.Add(result, week);
  }
  return result;
}

}  // namespace qor::marrowby
