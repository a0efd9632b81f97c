#pragma once
// WOAvailableSlots: the search for available schedules of a work order. Initialize asks the
// control for the translator and the master data (events 1 and 2, failures ignored) and sets
// the day count to 1; Terminate releases the translator and the master data. The search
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

class WOAvailableSlots {
 public:
  void Initialize();
  void Terminate();

  const std::shared_ptr<Translate>& Translator() const { return translator_; }
  const std::shared_ptr<QorWebData>& MasterData() const { return masterData_; }
  int16_t DayCount() const { return dayCount_; }

  Event<std::shared_ptr<Translate>&> GetTranslationTable;
  Event<std::shared_ptr<QorWebData>&> GetMasterData;
  Event<std::shared_ptr<Workorder>&, std::string&, int16_t&, std::string&, std::shared_ptr<QorWebTable>&>
      QuotaRequest;

 private:
  std::shared_ptr<Translate> translator_;
  std::shared_ptr<QorWebData> masterData_;
  int16_t dayCount_ = 0;
};

}  // namespace qor::stavelin
