/*
 * Folds one more requirement row into a question's flags; nothing here ever clears a flag already
 * set.
 */
#include "Web/Stavelin/CloseOutData/SurveyInvocation.h"

namespace qor::stavelin {

void SurveyInvocation::MergeRequirements(QorWebRow& Requirement) {
  if (Requirement.Field(Variant("RequiredToClose")) == "1") RequiredToClose = "1";
  if (Requirement.Field(Variant("RequiredToCancel")) == "1") RequiredToCancel = "1";
}

}  // namespace qor::stavelin
