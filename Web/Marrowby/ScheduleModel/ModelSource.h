#pragma once
// ModelSource: how a business unit's capacity is shared among quota sources (the
// quota-source kind, model type 3), its proportions normalised when it is loaded (only the
// positive ones are divided by the total), with the redistribution flags of its definition.

#include <cstdint>
#include <string>
#include <vector>

#include "Web/Marrowby/ScheduleModel/ModelKind.h"
#include "Web/Marrowby/ScheduleModel/cBar.h"

namespace qor::marrowby {

class ModelSource : public ModelKind {
 public:
  ModelSource();
  std::string TypeName() const override { return "ModelSource"; }

  // The proportion at a position 1 to Count, else 0.
  float Proportion(int16_t Position) const;
  // "code~percent" of positions 1 to Count, joined by "|".
  std::string ProportionList() const;
  // Loads the model from its row, the members of the list table ("QSMList") and the base
  // table ("QuotaSource"); the code list is not used. Proportions adding up to 0 stay as
  // they are and leave the model without redistribution flags.
  void Initialize(QorWebRow& Row, QorWebTable& ListTable, const CodeListPtr& Codes, QorWebTable& BaseTable);
  // One member without a code holding the whole capacity; the code list is not used.
  void DefaultInit(const CodeListPtr& Codes);
  // One record per member, in member order. Needs a Count of at least 1.
  std::vector<cBar> ChartValues() const;
  int16_t Count() const { return count_; }
  // The code of the member at a position 1 to Count (empty for the default model); empty
  // outside.
  const std::string& MemberCode(int16_t Position) const;
  bool Redistributes(int16_t Frequency) const;

  ModelPtr NewDefault(const CodeListPtr& Codes) const override;

 protected:
  ModelPtr CloneRow(const WebRowPtr& Row, const WebTablePtr& BaseTable, const WebTablePtr& ListTable,
                    const CodeListPtr& Codes) override;

 private:
  std::vector<float> proportions_{0.0f};
  std::vector<std::string> codes_{std::string()};
  std::vector<bool> redistribute_;
  int16_t count_ = 0;
  std::vector<std::string> descriptions_{std::string()};
};

}  // namespace qor::marrowby
