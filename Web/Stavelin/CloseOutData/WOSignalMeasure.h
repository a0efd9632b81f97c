#pragma once
// WOSignalMeasure: one candidate signal measure of a refresh (a code at a location) with the
// requirement's flags and the measure's master row.

#include <memory>
#include <string>

#include "Framework/QorWebData/QorWebRow.h"

namespace qor::stavelin {

struct WOSignalMeasure {
  std::string WorkorderID;
  std::string MeasureCode;
  std::string LocationCode;
  std::string RequiredToClose;
  std::string RequiredToCancel;
  std::string MustInRange;
  std::string NoManualEntry;
  std::shared_ptr<QorWebRow> MeasureRow;
};

}  // namespace qor::stavelin
