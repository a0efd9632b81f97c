#include "Web/Stavelin/DispatchActions/ScheduleHelper.h"

#include <cmath>

#include "Platform/Runtime/Clock.h"
#include "Web/ControlKit/ControlContext.h"

namespace qor::stavelin {

void ScheduleHelper::AskOwner() {
  Ask([this] { GetTranslationTable.Raise(translator_); });
  Ask([this] { GetMasterData.Raise(masterData_); });
}

Date ScheduleHelper::Today() const {
  const Date now = context_ ? context_->Now() : Clock::Now();
  return Date{std::floor(now.serial)};
}

std::string ScheduleHelper::DateFormat() const { return context_ ? context_->DateFormat() : std::string(); }

void ScheduleHelper::FillSearch(SlotChoices::Search& Search, const std::shared_ptr<QorWebTable>& FirstResult,
                                const std::shared_ptr<QorWebData>& ReasonData, forms::Control* Owner) const {
  Search.MasterData = masterData_;
  Search.Days = dayCount_;
  Search.FirstResult = FirstResult;
  Search.ReasonData = ReasonData;
  Search.Translator = translator_;
  Search.Owner = Owner;
  Search.Today = Today();
  Search.DateFormat = DateFormat();
}

void ScheduleHelper::Terminate() {
  translator_.reset();
  masterData_.reset();
}

}  // namespace qor::stavelin
