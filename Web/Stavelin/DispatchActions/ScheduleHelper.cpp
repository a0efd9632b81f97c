#include "Web/Stavelin/DispatchActions/ScheduleHelper.h"

namespace qor::stavelin {

void ScheduleHelper::AskOwner() {
  Ask([this] { GetTranslationTable.Raise(translator_); });
  Ask([this] { GetMasterData.Raise(masterData_); });
}

void ScheduleHelper::Terminate() {
  translator_.reset();
  masterData_.reset();
}

}  // namespace qor::stavelin
