#pragma once
// ScheduleHelper: what the quota rescheduling and the available-slot search share: the
// translator and master data asked from the owner (each request on its own, a failing handler
// leaving its value as it was), the day count to search, the quota request to the host, and
// the release of both at Terminate.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Event.h"
#include "Web/Stavelin/DispatchActions/SlotChoices.h"

namespace qor {
class QorWebData;
class QorWebTable;
}  // namespace qor

namespace qor::kit {
class ControlContext;
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

using kit::Translate;
class Workorder;

class ScheduleHelper {
 public:
  // Releases the translator and the master data.
  void Terminate();

  const std::shared_ptr<Translate>& Translator() const { return translator_; }
  const std::shared_ptr<QorWebData>& MasterData() const { return masterData_; }
  int16_t DayCount() const { return dayCount_; }
  // The board's context: today's date and the regional date format the dialogs show.
  void SetContext(std::shared_ptr<const kit::ControlContext> Context) { context_ = std::move(Context); }

  // 1: the translator to set.
  Event<std::shared_ptr<Translate>&> GetTranslationTable;
  // 2: the master data to set.
  Event<std::shared_ptr<QorWebData>&> GetMasterData;
  // The host's quota request: work order, start date, day count, override handle, result table.
  Event<std::shared_ptr<Workorder>&, std::string&, int16_t&, std::string&, std::shared_ptr<QorWebTable>&>
      QuotaRequest;

 protected:
  // Raises GetTranslationTable, then GetMasterData; a failure of either is ignored.
  void AskOwner();
  // Runs one request of the owner, ignoring its failure.
  template <class F>
  static void Ask(F&& request) {
    try {
      request();
    } catch (const Error&) {
    }
  }

  // Today (the context's clock, else the machine's) and the date format ("" the general one).
  Date Today() const;
  std::string DateFormat() const;
  // The dialog's search: this object's master data, translator, day count, today and date
  // format with the first answer, the reasons and the owner window.
  void FillSearch(SlotChoices::Search& Search, const std::shared_ptr<QorWebTable>& FirstResult,
                  const std::shared_ptr<QorWebData>& ReasonData, forms::Control* Owner) const;

  std::shared_ptr<Translate> translator_;
  std::shared_ptr<QorWebData> masterData_;
  std::shared_ptr<const kit::ControlContext> context_;
  int16_t dayCount_ = 0;
};

}  // namespace qor::stavelin
