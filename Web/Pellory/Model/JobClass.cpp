#include "Web/Pellory/Model/JobClass.h"

#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Runtime/Error.h"
#include "Web/Pellory/Model/Globals.h"

namespace qor::pellory {

const std::array<const char*, kCounterCount> kCounterColumns = {
    "WOOpen",  "WOWarning",  "WOJeopardy",  "WOLate",  "WOCompleted",  "WOCanceled",  "WONotDone",
    "PtsOpen", "PtsWarning", "PtsJeopardy", "PtsLate", "PtsCompleted", "PtsCanceled", "PtsNotDone"};

namespace {
void CheckIndex(int Index) {
  if (Index < 0 || Index >= kCounterCount) Raise(err::SubscriptOutOfRange, "JobClass");
}
}  // namespace

void JobClass::Initialize(QorWebRow& row) {
  JobClass_ = row.Field("JobClass");
  for (int i = 0; i < kCounterCount; ++i) SetJobDetails(ReadWholeNumber(row.Field(kCounterColumns[i])), i);
}

void JobClass::SetJobDetails(int32_t Value, int Index) {
  CheckIndex(Index);
  mDetails[Index] = Value;
}

int32_t JobClass::GetJobDetails(int Index) const {
  CheckIndex(Index);
  return mDetails[Index];
}

void JobClass::AddTotalClass(const std::string& Code) { JobClass_ = Code; }

}  // namespace qor::pellory
