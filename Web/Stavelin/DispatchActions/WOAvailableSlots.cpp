#include "Web/Stavelin/DispatchActions/WOAvailableSlots.h"

#include "Platform/Runtime/Error.h"

namespace qor::stavelin {

void WOAvailableSlots::Initialize() {
  try {
    GetTranslationTable.Raise(translator_);
  } catch (const Error&) {
  }
  try {
    GetMasterData.Raise(masterData_);
  } catch (const Error&) {
  }
  dayCount_ = 1;
}

void WOAvailableSlots::Terminate() {
  translator_.reset();
  masterData_.reset();
}

}  // namespace qor::stavelin
