#pragma once
// JobClass: one job class of a job type of a business unit with its fourteen counters (work
// orders, then points, each open, warning, jeopardy, late, completed, canceled, not done).

#include <array>
#include <cstdint>
#include <string>

namespace qor::pellory {

class RowFields;

inline constexpr int kCounterCount = 14;
// The places of a "BUDetailsInfo" row's fields (BusinessUnit::DetailRows): the unit, the job
// type, the job class, then the counters by index.
inline constexpr size_t kDetailBUID = 0, kDetailJobType = 1, kDetailJobClass = 2, kDetailFirstCounter = 3;

class JobClass {
 public:
  std::string JobClass_;  // the job class code

  const std::string& Code() const { return JobClass_; }
  // The code from "JobClass", then the counters from their columns in index order.
  void Initialize(const RowFields& row);
  // Counter Index (0 to 13; others raise 9).
  void SetJobDetails(int32_t Value, int Index);
  int32_t GetJobDetails(int Index) const;
  // The counters in index order.
  const std::array<int32_t, kCounterCount>& Details() const { return mDetails; }
  void SetDetails(const std::array<int32_t, kCounterCount>& details) { mDetails = details; }
  // An empty class of Code (the "TOTAL" job type's).
  void AddTotalClass(const std::string& Code);

 private:
  std::array<int32_t, kCounterCount> mDetails{};
};

}  // namespace qor::pellory
