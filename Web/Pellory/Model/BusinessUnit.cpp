#include "Web/Pellory/Model/BusinessUnit.h"

#include <algorithm>
#include <vector>

#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Pellory/Common/ErrorReport.h"
#include "Web/Pellory/Model/Globals.h"

namespace qor::pellory {

RowFields BusinessUnit::GeneralRows(QorWebTable& table) {
  return RowFields(table, {"BUID", "BUDesc", "TechCount", "HoursWorked", "HoursRemaining"});
}

RowFields BusinessUnit::DetailRows(QorWebTable& table) {
  return RowFields(table, {"BUID", "JobType", "JobClass", "WOOpen", "WOWarning", "WOJeopardy", "WOLate", "WOCompleted",
                           "WOCanceled", "WONotDone", "PtsOpen", "PtsWarning", "PtsJeopardy", "PtsLate", "PtsCompleted",
                           "PtsCanceled", "PtsNotDone"});
}

void BusinessUnit::Initialize(const RowFields& row) {
  BUID = row.Str(0);
  BUDesc = row.Str(1);
  TechCount = ReadWholeNumber(row.Text(2));
  HoursWorked = ReadWholeNumber(row.Text(3));
  HoursRemaining = ReadWholeNumber(row.Text(4));
}

void BusinessUnit::AddJobType(const RowFields& row) {
  JobType* type = JobTypes.Item(row.Text(kDetailJobType));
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
  // A class's place among the totals: its total class's place, found by code (letter case
  // ignored, as the collection finds it).
  std::vector<std::array<int32_t, kCounterCount>> table(static_cast<size_t>(n));
  std::vector<std::pair<const JobClass*, size_t>> classes;  // a job type's classes with their places
  for (const auto& type : JobTypes) {
    classes.clear();
    for (const auto& cls : type->JobClasses)
      classes.emplace_back(cls.get(), static_cast<size_t>(TotalJobType->JobClasses.IndexOf(cls->Code())));
    for (size_t i = 0; i < kCounterCount; ++i)
      for (const auto& [cls, at] : classes) {
        const int32_t value = cls->Details()[i];
        int32_t& cell = table[at][i];
        cell = AddWhole(cell, value);
        mGrandTotals[i] = AddWhole(mGrandTotals[i], value);
      }
  }
  size_t p = 0;
  for (const auto& total : TotalJobType->JobClasses) {
    for (int i = 0; i < kCounterCount; ++i) total->SetJobDetails(table[p][static_cast<size_t>(i)], i);
    ++p;
  }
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
