#include "Web/Pellory/Model/BusinessUnit.h"

#include <algorithm>
#include <climits>
#include <cstdint>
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
  JobTypes.FindOrAdd(row.Text(kDetailJobType), row).AddJobClass(row);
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
  JobClasses& totals = TotalJobType->JobClasses;
  // A class's place among the totals, its total class added when new (letter case ignored,
  // as the collection finds it). The totals' codes of up to seven bytes packed (PackCode): a
  // class spelt as a total is found by one compare a total. The totals' codes differ in more
  // than letter case, so the total spelt alike is the one IndexOf finds; other spellings ask
  // it.
  std::vector<uint64_t> packed;
  for (const auto& total : totals) packed.push_back(PackCode(total->Code()));
  auto placeOf = [&](const JobClass& cls) {
    const uint64_t word = PackCode(cls.Code());
    if (word != 0)
      for (size_t k = 0; k < packed.size(); ++k)
        if (packed[k] == word) return k;
    int32_t at = totals.IndexOf(cls.Code());
    if (at < 0) {
      totals.AddTotalClass(cls.Code());
      at = totals.Count() - 1;
      packed.push_back(word);
    }
    return static_cast<size_t>(at);
  };
  // The figures are added in one pass, wrapping, beside the sum of their sizes: while that
  // sum (the totals' own sizes with it) stays within the 32-bit range no sum can leave the
  // range on the way, and the wrapped sums are the sums.
  std::vector<std::array<int32_t, kCounterCount>> table(static_cast<size_t>(totals.Count()));
  auto size = [](int32_t value) { return value < 0 ? -int64_t{value} : int64_t{value}; };
  int64_t bound = 0;
  for (const int32_t total : mGrandTotals) bound += size(total);
  for (const auto& type : JobTypes)
    for (const auto& cls : type->JobClasses) {
      const size_t at = placeOf(*cls);
      if (at == table.size()) table.emplace_back();
      const std::array<int32_t, kCounterCount>& details = cls->Details();
      auto& row = table[at];
      for (size_t i = 0; i < kCounterCount; ++i) {
        row[i] = static_cast<int32_t>(static_cast<uint32_t>(row[i]) + static_cast<uint32_t>(details[i]));
        bound += size(details[i]);
      }
    }
  const size_t n = table.size();
  if (n == 0) return;
  if (bound <= INT32_MAX) {
    for (const auto& row : table)
      for (size_t i = 0; i < kCounterCount; ++i) mGrandTotals[i] += row[i];
  } else {
    // Added again, each job type's figures counter by counter, each with its check, so that
    // a sum out of range fails where it leaves the range.
    table.assign(n, {});
    std::vector<std::pair<const JobClass*, size_t>> places;  // one job type's classes
    for (const auto& type : JobTypes) {
      places.clear();
      for (const auto& cls : type->JobClasses) places.emplace_back(cls, placeOf(*cls));
      for (size_t i = 0; i < kCounterCount; ++i)
        for (const auto& [cls, at] : places) {
          const int32_t value = cls->Details()[i];
          int32_t& cell = table[at][i];
          cell = AddWhole(cell, value);
          mGrandTotals[i] = AddWhole(mGrandTotals[i], value);
        }
    }
  }
  size_t p = 0;
  for (const auto& total : totals) total->SetDetails(table[p++]);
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
