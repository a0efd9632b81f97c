#pragma once
// WOQuotaReschedule: quota (capacity) rescheduling of a work order. Initialize asks the
// control for the translator, the master data and the day count to search (events 1 to 3,
// failures ignored); Terminate releases the translator and the master data. The reschedule
// dialog is not part of it yet.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Event.h"

namespace qor {
class QorWebData;
class QorWebTable;
}  // namespace qor

namespace qor::stavelin {

class Translate;
class Workorder;

class WOQuotaReschedule {
 public:
  void Initialize();
  void Terminate();

  const std::shared_ptr<Translate>& Translator() const { return translator_; }
  const std::shared_ptr<QorWebData>& MasterData() const { return masterData_; }
  int16_t DayCount() const { return dayCount_; }

  Event<std::shared_ptr<Translate>&> GetTranslationTable;
  Event<std::shared_ptr<QorWebData>&> GetMasterData;
  Event<int16_t&> GetConfigDays;
  Event<std::shared_ptr<Workorder>&, std::string&, int16_t&, std::string&, std::shared_ptr<QorWebTable>&>
      QuotaRequest;
  Event<std::shared_ptr<Workorder>&, std::string&, std::string&, std::string&, std::shared_ptr<Workorder>&>
      BookRequest;

 private:
  std::shared_ptr<Translate> translator_;
  std::shared_ptr<QorWebData> masterData_;
  int16_t dayCount_ = 0;
};

}  // namespace qor::stavelin
