#pragma once
// SurveyInvocation: one survey question required for a work order while the business unit's
// survey requirements are merged: the first requirement that named it and the two flags, each
// set once any applying requirement sets it.

#include <memory>
#include <string>

#include "Framework/QorWebData/QorWebRow.h"

namespace qor::stavelin {

class SurveyInvocation {
 public:
  std::string QuestionCode;
  std::shared_ptr<QorWebRow> FirstRequirement;
  std::string RequiredToClose;
  std::string RequiredToCancel;

  // Takes the row's "RequiredToClose" and "RequiredToCancel": a "1" sets the flag for good.
  void MergeRequirements(QorWebRow& Requirement);
};

}  // namespace qor::stavelin
