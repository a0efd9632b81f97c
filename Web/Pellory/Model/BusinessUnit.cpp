#include "Web/Pellory/Model/BusinessUnit.h"

#include <unordered_map>
#include <vector>

#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Pellory/Common/ErrorReport.h"
#include "Web/Pellory/Model/Globals.h"

namespace qor::pellory {

namespace {
// a + b, raising 6 beyond the 32-bit range.
int32_t Add32(int32_t a, int32_t b) {
  int32_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) Raise(err::Overflow, "BusinessUnit.CalcTotal");
  return sum;
}
}  // namespace

void BusinessUnit::Initialize(QorWebRow& row) {
  BUID = row.Field("BUID");
  BUDesc = row.Field("BUDesc");
  TechCount = ReadWholeNumber(row.Field("TechCount"));
  HoursWorked = ReadWholeNumber(row.Field("HoursWorked"));
  HoursRemaining = ReadWholeNumber(row.Field("HoursRemaining"));
}

void BusinessUnit::AddJobType(QorWebRow& row) {
  JobType* type = JobTypes.Item(row.Field("JobType"));
  if (type == nullptr) type = &JobTypes.Add(row);
  type->AddJobClass(row);
}

void BusinessUnit::CalcTotal() {
  try {
    SumTotals();
  } catch (const Error& e) {
    ShowErrorDialog(e.Number(), e.Description(), "BusinessUnit.CalcTotal", nullptr, nullptr);
  }
}

void BusinessUnit::SumTotals() {
  TotalJobType->JobType_ = "TOTAL";
  for (const auto& type : JobTypes)
    for (const auto& cls : type->JobClasses) TotalJobType->AddTotalClass(cls->Code());
  const int n = TotalJobType->JobClasses.Count();
  if (n == 0) return;
  // Positions by code (letter case ignored, as the collections find them).
  std::unordered_map<std::string, int> position;
  std::vector<JobClass*> totals;
  for (const auto& cls : TotalJobType->JobClasses) {
    position.emplace(LCase(cls->Code()), static_cast<int>(totals.size()));
    totals.push_back(cls.get());
  }
  std::vector<std::array<int32_t, kCounterCount>> table(static_cast<size_t>(n));
  for (const auto& type : JobTypes)
    for (int i = 0; i < kCounterCount; ++i)
      for (const auto& cls : type->JobClasses) {
        const int32_t value = cls->GetJobDetails(i);
        int32_t& cell = table[static_cast<size_t>(position.at(LCase(cls->Code())))][static_cast<size_t>(i)];
        cell = Add32(cell, value);
        mGrandTotals[static_cast<size_t>(i)] = Add32(mGrandTotals[static_cast<size_t>(i)], value);
      }
  for (int i = 0; i < kCounterCount; ++i)
    for (size_t p = 0; p < totals.size(); ++p) totals[p]->SetJobDetails(table[p][static_cast<size_t>(i)], i);
}

int32_t BusinessUnit::GetGrandTotal(int Index) const {
  if (Index < 0 || Index >= kCounterCount) Raise(err::SubscriptOutOfRange, "BusinessUnit.GetGrandTotal");
  return mGrandTotals[static_cast<size_t>(Index)];
}

void BusinessUnit::Terminate() {
  JobTypes = pellory::JobTypes();
  TotalJobType = std::make_unique<JobType>();
}

}  // namespace qor::pellory
