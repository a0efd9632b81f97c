#pragma once
// JobClass: one job class of a job type of a business unit with its fourteen counters (work
// orders, then points, each open, warning, jeopardy, late, completed, canceled, not done).

#include <array>
#include <cstdint>
#include <string>

namespace qor {
class QorWebRow;
}  // namespace qor

namespace qor::pellory {

inline constexpr int kCounterCount = 14;
// The "BUDetailsInfo" columns of the counters, by index.
extern const std::array<const char*, kCounterCount> kCounterColumns;

class JobClass {
 public:
  std::string JobClass_;  // the job class code

  const std::string& Code() const { return JobClass_; }
  // The code from "JobClass", then the counters from their columns in index order.
  void Initialize(QorWebRow& row);
  // Counter Index (0 to 13; others raise 9).
  void SetJobDetails(int32_t Value, int Index);
  int32_t GetJobDetails(int Index) const;
  // An empty class of Code (the "TOTAL" job type's).
  void AddTotalClass(const std::string& Code);

 private:
  std::array<int32_t, kCounterCount> mDetails{};
};

}  // namespace qor::pellory
