/*
 * Keeps one factor per position of a code list and finds a code's factor by turning the code into
 * an index that is checked against the vector. Initialize must come first, as it sets both the
 * list and the size.
 */
#include "Web/Marrowby/ScheduleModel/ModelProficiency.h"

#include "Platform/Runtime/Error.h"

namespace qor::marrowby {

void ModelProficiency::Initialize(CodeListPtr Codes) {
  if (!Codes) Raise(err::ObjectVariableNotSet, "ModelProficiency.Initialize");
  codes_ = std::move(Codes);
  // One more than the list's Count, because position 0 belongs to "@".
  factors_.assign(static_cast<size_t>(codes_->Count()) + 1, 1.0f);
}

size_t ModelProficiency::IndexOf(const std::string& Code) const {
  if (!codes_) Raise(err::ObjectVariableNotSet, "ModelProficiency.Proficiency");
  if (Code == "@") return 0;
  return static_cast<size_t>(codes_->item(Code).Index);
}

size_t ModelProficiency::CheckedIndex(size_t Index) const {
  if (Index >= factors_.size()) Raise(err::SubscriptOutOfRange, "ModelProficiency.Proficiency");
  return Index;
}

float ModelProficiency::ProficiencyAt(size_t Index) const { return factors_[CheckedIndex(Index)]; }

float ModelProficiency::Proficiency(const std::string& Code) const { return factors_[PositionOf(Code)]; }

void ModelProficiency::SetProficiency(const std::string& Code, float Factor) { factors_[PositionOf(Code)] = Factor; }

float ModelProficiency::ValueAt(size_t Position) const {
  if (Position >= factors_.size()) Raise(err::SubscriptOutOfRange, "ModelProficiency.ValueAt");
  return factors_[Position];
}

void ModelProficiency::Merge(const ModelProficiency& Other) {
  // Positions are matched by number, not by code, so both objects need the same list order; 0.8
  // here and 0.5 in Other give 0.4.
  for (size_t i = 0; i < factors_.size(); ++i) factors_[i] = Other.ValueAt(i) * factors_[i];
}

}  // namespace qor::marrowby
