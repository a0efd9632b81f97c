/*
 * Keeps one job class's code and its counters, filled either from a detail row or, for a total
 * class, by code first and figures later.
 */
#include "Web/Pellory/Model/JobClass.h"

#include "Platform/Runtime/Error.h"
#include "Web/Pellory/Model/Globals.h"
#include "Web/Pellory/Model/RowFields.h"

namespace qor::pellory {

namespace {
void CheckIndex(int Index) {
  if (Index < 0 || Index >= kCounterCount) Raise(err::SubscriptOutOfRange, "JobClass");
}
}  // namespace

void JobClass::Initialize(const RowFields& row) {
  JobClass_.assign(row.Text(kDetailJobClass));
  // When the row cannot deliver all counters in one go, each is read singly, and a figure beyond
  // 32 bits raises there.
  if (row.PlainWholeNumbers(kDetailFirstCounter, kCounterCount, mDetails.data())) return;
  for (size_t i = 0; i < kCounterCount; ++i) mDetails[i] = ReadWholeNumber(row.Text(kDetailFirstCounter + i));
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
