#pragma once
// ModelGroup: how a business unit's capacity is shared among quota groups (the quota-group
// kind, model type 2). Its raw proportions come from the definition (raised by overbooking,
// not normalised); its net proportions are the shares of the raw total scaled by the
// proficiency of each group, set by SetProficiency. The model is shared by every holder of
// its code, so a reader applies the proficiency it needs right before reading net values.
// The kind also names the proficiency assignments as its extra tables.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Web/Marrowby/ScheduleModel/ModelKind.h"
#include "Web/Marrowby/ScheduleModel/ModelProficiency.h"
#include "Web/Marrowby/ScheduleModel/cBar.h"

namespace qor::marrowby {

class ModelGroup : public ModelKind {
 public:
  ModelGroup();
  std::string TypeName() const override { return "ModelGroup"; }

  // The sum of the net proportions of the last SetProficiency: the share of the capacity the
  // proficiencies leave (1 when every proficiency is 1); 0 before. The capacity calculation
  // multiplies a member's minutes by it before sharing them among the quota sources.
  float NetProficiency = 0;

  // The net proportion Proportion read last, as plain number text; empty at first.
  const std::string& NetProportionGroup() const { return lastProportion_; }
  // The applied proficiency of a quota-group code as plain number text ("0.8"); 91 before
  // SetProficiency.
  std::string Proficiency(const std::string& GroupCode) const;
  // The net proportion at a position 0 to Count (noting its text), else 0.
  float Proportion(int16_t Position);
  // The same without noting anything.
  float ProportionNet(int16_t Position) const;
  // "code~percent" of the net proportions of positions 1 to Count, joined by "|".
  std::string ProportionList();
  // Keeps the proficiency and computes the net proportions from it. A member code its code
  // list lacks fails.
  void SetProficiency(std::shared_ptr<ModelProficiency> Proficiency);
  // Loads the model from its row, the members of the list table ("QGMList") and the base
  // table ("QuotaGroup"); the code list is not used.
  void Initialize(QorWebRow& Row, QorWebTable& ListTable, const CodeListPtr& Codes, QorWebTable& BaseTable);
  // One record per member, in member order. Needs SetProficiency (91) and a Count of at least 1.
  std::vector<cBar> ChartValues();
  // The whole capacity to "@", net 1 until a proficiency is applied.
  void DefaultInit();
  int16_t Count() const { return count_; }
  // The code of the member at a position 1 to Count ("@" for the default model); empty
  // outside.
  const std::string& MemberCode(int16_t Position) const;
  bool Redistributes(int16_t Frequency) const;

  ModelPtr NewDefault(const CodeListPtr& Codes) const override;

 protected:
  ModelPtr CloneRow(const WebRowPtr& Row, const WebTablePtr& BaseTable, const WebTablePtr& ListTable,
                    const CodeListPtr& Codes) override;

 private:
  const ModelProficiency& Applied() const;

  std::vector<float> proportions_{0.0f};
  std::vector<float> net_{0.0f};
  std::vector<float> spareNet_;  // SetProficiency's room (the net proportions before it)
  // The indexes of the member codes in the list of the proficiencies applied last, found
  // under that list's generation (none until a SetProficiency completes).
  CodeListPtr indexesIn_;
  uint64_t indexesGeneration_ = 0;
  std::vector<size_t> indexes_;
  std::string lastProportion_;
  std::shared_ptr<ModelProficiency> proficiency_;
  std::vector<std::string> codes_{std::string()};
  std::vector<std::string> descriptions_{std::string()};
  int16_t count_ = 0;
  std::vector<bool> redistribute_;
};

}  // namespace qor::marrowby
