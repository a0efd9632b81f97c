#pragma once
// ModelArea: how a business unit's capacity is shared among quota areas (the quota-area kind,
// model type 1): its member areas in list-table order, each with a proportion (normalised so
// that the shares add up to 1) and an allocation priority. The number texts follow one rule
// (Internal/QuotaText.h, docs/Calendar.md).

#include <cstdint>
#include <string>
#include <vector>

#include "Web/Marrowby/ScheduleModel/ModelKind.h"
#include "Web/Marrowby/ScheduleModel/cBar.h"

namespace qor::marrowby {

class ModelArea : public ModelKind {
 public:
  ModelArea();
  std::string TypeName() const override { return "ModelArea"; }

  // The proportion of the first member of that code; 0 when none has it.
  float Proportion(const std::string& AreaCode) const;
  // "code description~priority(percent)" of each member with a code, joined by "|".
  std::string PriorityPercentList() const;
  // "code~proportion" of each member, joined by "|".
  std::string ProportionList() const;
  // One record per member, by ascending allocation priority, members of equal priority in
  // member order; the colours follow the member positions. Needs Count of at least 1.
  std::vector<cBar> ChartValues() const;
  // The allocation priority of the first member of that code; 99 when none has it.
  int16_t AllocationPriority(const std::string& AreaCode) const;
  // Loads the model from its row, the members of the list table ("QAMList") and the base
  // table ("QuotaArea"). A member code the base table lacks fails.
  void Initialize(QorWebRow& Row, QorWebTable& ListTable, QorWebTable& BaseTable);
  // The whole capacity to the area "@" at the lowest priority.
  void DefaultInit();
  int16_t Count() const { return count_; }

  ModelPtr NewDefault(const CodeListPtr& Codes) const override;

 protected:
  ModelPtr CloneRow(const WebRowPtr& Row, const WebTablePtr& BaseTable, const WebTablePtr& ListTable,
                    const CodeListPtr& Codes) override;

 private:
  // Positions 0 to count_; 0 stays empty.
  std::vector<float> proportions_{0.0f};
  std::vector<int16_t> priorities_{0};
  std::vector<std::string> codes_{std::string()};
  std::vector<std::string> descriptions_{std::string()};
  int16_t count_ = 0;
};

}  // namespace qor::marrowby
