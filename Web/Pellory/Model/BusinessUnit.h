#pragma once
// BusinessUnit: one business unit of the last data message: its technicians and hours, its
// job types with their classes, the job type "TOTAL" that adds each class over all job types,
// and its grand totals per counter over every class of every job type.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Web/Pellory/Model/JobTypes.h"
#include "Web/Pellory/Model/RowFields.h"

namespace qor::pellory {

class BusinessUnit {
 public:
  std::string BUID;
  const std::string& Code() const { return BUID; }
  std::string BUDesc;
  int32_t TechCount = 0;
  int32_t HoursWorked = 0;
  int32_t HoursRemaining = 0;
  pellory::JobTypes JobTypes;
  std::unique_ptr<JobType> TotalJobType = std::make_unique<JobType>();

  // The rows of "BUGeneralInfo" and of "BUDetailsInfo" as the unit reads them.
  static RowFields GeneralRows(QorWebTable& table);
  static RowFields DetailRows(QorWebTable& table);

  // Reads the unit from its "BUGeneralInfo" row.
  void Initialize(const RowFields& row);
  // Files a "BUDetailsInfo" row under its job type (added when new).
  void AddJobType(const RowFields& row);
  // Builds the "TOTAL" job type and the grand totals; a sum beyond the 32-bit range is
  // reported in the error dialog and the totals keep what was summed so far.
  void CalcTotal();
  // The grand total of counter Index (0 to 13; others raise 9).
  int32_t GetGrandTotal(int Index) const;
  // The grand totals in counter order.
  const std::array<int32_t, kCounterCount>& GrandTotals() const { return mGrandTotals; }
  // Releases the job types and the "TOTAL" job type.
  void Terminate();

 private:
  void SumTotals();

  std::array<int32_t, kCounterCount> mGrandTotals{};
};

}  // namespace qor::pellory
