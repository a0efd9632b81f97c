#include "Web/Stavelin/DispatchActions/WOQuotaReschedule.h"

#include "Platform/Runtime/Error.h"

namespace qor::stavelin {

void WOQuotaReschedule::Initialize() {
  // Each request stands alone: a failing handler leaves its value as it was.
  try {
    GetTranslationTable.Raise(translator_);
  } catch (const Error&) {
  }
  try {
    GetMasterData.Raise(masterData_);
  } catch (const Error&) {
  }
  try {
    GetConfigDays.Raise(dayCount_);
  } catch (const Error&) {
  }
}

void WOQuotaReschedule::Terminate() {
  translator_.reset();
  masterData_.reset();
}

}  // namespace qor::stavelin
