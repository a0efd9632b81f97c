#pragma once
// ModelProficiency: a member's proficiency factor for each quota group of a code list, at the
// code's index ("@" at 0). Every factor starts at 1; Merge multiplies in the factors of the
// business unit above, so a member's factor is the product down the business-unit tree.
// Not a model kind: the quota-group model reads it (ModelGroup::SetProficiency).

#include <vector>

#include "Web/Marrowby/ScheduleModel/codelist.h"
#include "Web/Marrowby/ScheduleModel/IModel.h"

namespace qor::marrowby {

class ModelProficiency {
 public:
  // Keeps the list; factors at 0 to its Count, each 1.
  void Initialize(CodeListPtr Codes);
  // The factor of a code: "@" at 0, any other code at its element's index. A code the list
  // does not hold fails as codelist::item (5); before Initialize 91.
  float Proficiency(const std::string& Code) const;
  void SetProficiency(const std::string& Code, float Factor);
  // Multiplies each factor by Other's at the same position; a position Other lacks raises 9.
  void Merge(const ModelProficiency& Other);
  // The factor at a position; outside the factors raises 9.
  float ValueAt(size_t Position) const;
  // Proficiency in two steps, failing as it does: the index of a code in the list ("@" 0;
  // before Initialize 91, a code the list lacks 5), then the factor at it (outside 9). The
  // index holds while the list and its Generation stay.
  size_t IndexOf(const std::string& Code) const;
  float ProficiencyAt(size_t Index) const;
  // The list of Initialize (none before).
  const CodeListPtr& Codes() const { return codes_; }

 private:
  size_t PositionOf(const std::string& Code) const { return CheckedIndex(IndexOf(Code)); }
  size_t CheckedIndex(size_t Index) const;

  std::vector<float> factors_;
  CodeListPtr codes_;
};

}  // namespace qor::marrowby
