#include "Web/Stavelin/GanttBoard/PoolRowTexts.h"

#include <utility>

#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/Variant.h"
#include "Web/ControlKit/modTimeLine.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {

bool Blank(const std::string& format) { return format.find_first_not_of(' ') == std::string::npos; }

}  // namespace

PoolRowTexts::PoolRowTexts(const std::string& dateFormat, const std::string& dateTimeFormat,
                           std::function<std::string(const std::string&, const std::string&)> phrase)
    : dateFormat_(dateFormat), dateTimeFormat_(dateTimeFormat), phrase_(std::move(phrase)) {}

const std::string& PoolRowTexts::SchedDate(const Date& date) {
  if (const auto at = schedDates_.find(date.serial); at != schedDates_.end()) return at->second;
  std::string text;
  if (date.serial != 0) text = Blank(dateFormat_) ? DateToText(date) : Format(Variant(date), dateFormat_);
  return schedDates_.emplace(date.serial, std::move(text)).first->second;
}

const std::string& PoolRowTexts::DateTime(const std::string& field) {
  if (const auto at = dateTimes_.find(field); at != dateTimes_.end()) return at->second;
  // Worked out before it is kept: a field that is no date raises at every row, as it did.
  std::string text = GantScheds::RegionalText(Workorder::RegionalDateTimeText(field), dateTimeFormat_);
  return dateTimes_.emplace(field, std::move(text)).first->second;
}

const std::string& PoolRowTexts::SlotTime(int32_t minutes) {
  if (const auto at = slotTimes_.find(minutes); at != slotTimes_.end()) return at->second;
  std::string text = kit::modTimeLine::MinutesToHHMM(minutes);
  return slotTimes_.emplace(minutes, std::move(text)).first->second;
}

const std::string& PoolRowTexts::Rework(const std::string& flag) {
  if (flag == "1") {
    if (!reworkYes_) reworkYes_ = phrase_("ReworkFlag" + flag, flag);
    return *reworkYes_;
  }
  if (!reworkNo_) reworkNo_ = phrase_("ReworkFlag0", "No");
  return *reworkNo_;
}

}  // namespace qor::stavelin
