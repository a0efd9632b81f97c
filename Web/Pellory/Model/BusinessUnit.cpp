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
  // Each class's place among the totals, its total class added when new (letter case
  // ignored, as the collection finds it).
  std::vector<std::pair<const JobClass*, size_t>> places;  // the classes of every job type in turn
  std::vector<size_t> ends;                                // where each job type's classes end
  ends.reserve(static_cast<size_t>(JobTypes.Count()));
  size_t classes = 0;
  for (const auto& type : JobTypes) classes += static_cast<size_t>(type->JobClasses.Count());
  places.reserve(classes);
  // The totals' codes of up to seven bytes packed (PackCode): a class spelt as a total is
  // found by one compare a total. The totals' codes differ in more than letter case, so the
  // total spelt alike is the one IndexOf finds; other spellings ask it.
  std::vector<uint64_t> packed;
  packed.reserve(classes);
  for (const auto& total : TotalJobType->JobClasses) packed.push_back(PackCode(total->Code()));
  for (const auto& type : JobTypes) {
    for (const auto& cls : type->JobClasses) {
      const uint64_t word = PackCode(cls->Code());
      int32_t at = -1;
      if (word != 0)
        for (size_t k = 0; k < packed.size() && at < 0; ++k)
          if (packed[k] == word) at = static_cast<int32_t>(k);
      if (at < 0) at = TotalJobType->JobClasses.IndexOf(cls->Code());
      if (at < 0) {
        TotalJobType->JobClasses.AddTotalClass(cls->Code());
        at = TotalJobType->JobClasses.Count() - 1;
        packed.push_back(word);
      }
      places.emplace_back(cls, static_cast<size_t>(at));
    }
    ends.push_back(places.size());
  }
  const int n = TotalJobType->JobClasses.Count();
  if (n == 0) return;
  std::vector<std::array<int32_t, kCounterCount>> table(static_cast<size_t>(n));
  // The figures are added in one pass, wrapping, beside the sum of their sizes: while that
  // sum (the totals' own sizes with it) stays within the 32-bit range no sum can leave the
  // range on the way, and the wrapped sums are the sums.
  auto size = [](int32_t value) { return value < 0 ? -int64_t{value} : int64_t{value}; };
  int64_t bound = 0;
  for (const int32_t total : mGrandTotals) bound += size(total);
  for (const auto& [cls, at] : places) {
    const std::array<int32_t, kCounterCount> details = cls->Details();
    auto& row = table[at];
    for (size_t i = 0; i < kCounterCount; ++i) {
      row[i] = static_cast<int32_t>(static_cast<uint32_t>(row[i]) + static_cast<uint32_t>(details[i]));
      bound += size(details[i]);
    }
  }
  if (bound <= INT32_MAX) {
    for (const auto& row : table)
      for (size_t i = 0; i < kCounterCount; ++i) mGrandTotals[i] += row[i];
  } else {
    // Added again, each figure with its check, so that a sum out of range fails where it
    // leaves the range.
    table.assign(static_cast<size_t>(n), {});
    size_t from = 0;
    for (const size_t to : ends) {
      for (size_t i = 0; i < kCounterCount; ++i)
        for (size_t k = from; k < to; ++k) {
          const auto& [cls, at] = places[k];
          const int32_t value = cls->Details()[i];
          int32_t& cell = table[at][i];
          cell = AddWhole(cell, value);
          mGrandTotals[i] = AddWhole(mGrandTotals[i], value);
        }
      from = to;
    }
  }
  size_t p = 0;
  for (const auto& total : TotalJobType->JobClasses) total->SetDetails(table[p++]);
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
