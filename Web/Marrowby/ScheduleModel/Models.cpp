/*
 * Builds models on request and keeps them, so that a code asked again gives the same object. A
 * request goes first to the exact texts asked before, then to the kept models, and only then to
 * BuildModel, which reads the archetype's tables. Initialize must run before the first request,
 * because a build needs both the prototype and the archetype.
 */
#include "Web/Marrowby/ScheduleModel/Models.h"

#include <atomic>

#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/ScheduleModel/Archetype.h"

namespace qor::marrowby {

uint64_t Models::NextGeneration() {
  static std::atomic<uint64_t> last{0};
  // The counter is atomic and shared by all collections, so two of them cannot draw the same
  // number even when created on different threads. The first number is 1.
  return ++last;
}

void Models::Initialize(ModelPtr Prototype, Archetype& Owner, CodeListPtr Codes) {
  prototype_ = std::move(Prototype);
  archetype_ = &Owner;
  codes_ = std::move(Codes);
}

ModelPtr Models::DefaultModel() const {
  if (!prototype_) Raise(err::ObjectVariableNotSet, "Models.DefaultModel");
  return prototype_->Clone(nullptr, nullptr, nullptr, codes_);
}

ModelPtr Models::item(const std::string& Key) {
  if (const auto asked = asked_.find(Key); asked != asked_.end()) return asked->second;
  ModelPtr model;
  if (const ModelPtr* kept = models_.Lookup(Key))
    model = *kept;
  else
    TryStep([&] { model = BuildModel(Key); });
  // A failed build leaves the model null and is not remembered, so it cannot hide a later success.
  if (model) asked_.emplace(Key, model);
  return model;
}

void Models::Remove(const std::string& Key) {
  if (!models_.Exists(Key)) return;
  models_.Remove(Key);
  asked_.clear();  // the texts asked for it may differ in letter case
  generation_ = NextGeneration();
}

ModelPtr Models::BuildModel(const std::string& Key) {
  if (!archetype_ || !prototype_) Raise(err::ObjectVariableNotSet, "Models.item");
  const Archetype& owner = *archetype_;
  if (!owner.ModelTable) Raise(err::ObjectVariableNotSet, "Models.item");
  ModelPtr model;
  for (const std::string& code : Split(Key, "|")) {
    const auto rows = owner.ModelTable->Find("code", code);
    // A code without rows is skipped. For "A|B" with only B defined, B becomes the model that is
    // cloned and nothing is merged.
    if (rows->Count() == 0) continue;
    if (!model) model = prototype_->Clone(rows->Row(1), owner.BaseTable, owner.ListTable, codes_);
    else model->Merge(rows->Row(1), owner.BaseTable, owner.ListTable, codes_);
  }
  if (!model) model = prototype_->NewDefault(codes_);
  model->SetModelCode(Key);
  // Entering the model comes last, so a failure in an earlier step leaves no half-built model in
  // the collection.
  models_.Add(model, Key);
  return model;
}

}  // namespace qor::marrowby
