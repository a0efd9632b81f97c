#pragma once
// Models: the models one archetype has built of its kind, kept under their codes (letter case
// ignored) in the order built and handed out as the same object on every later request. A
// code may join several definitions with "|": the model is built from the first one found
// and merged with the others (the area kinds take the union of their areas; the other kinds
// keep the first). Each code without any definition gets a default model of its own that
// carries that code; the kind's default model (DefaultModel) keeps its empty code.
//
// The collection reads its archetype's ModelTable, BaseTable and ListTable when it builds a
// model; the archetype owns the collection and ends the link back with Terminate.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "Platform/Runtime/Collection.h"
#include "Web/Marrowby/ScheduleModel/IModel.h"

namespace qor::marrowby {

class Archetype;

class Models {
 public:
  // Keeps the kind's prototype, the archetype and the code list handed to every build.
  void Initialize(ModelPtr Prototype, Archetype& Owner, CodeListPtr Codes);
  // Lets go of the archetype; later builds give none.
  void Terminate() { archetype_ = nullptr; }
  // The kind's shared default model (not entered in the collection). A failure of the
  // kind's default set-up goes to the caller.
  ModelPtr DefaultModel() const;
  // The model kept under the key, built on the first request; nullptr when the build fails
  // (the failure stays in Err(); nothing is kept, so the next request tries again).
  ModelPtr item(const std::string& Key);
  int32_t Count() const { return models_.Count(); }
  // Drops the model under the key, so the next item builds it again; an absent key is ignored.
  void Remove(const std::string& Key);
  // The kept models in the order built.
  const Collection<ModelPtr>& NewEnum() const { return models_; }
  // A number that names what the collection hands out: new with every collection and after
  // every Remove, never one that another collection had, so a model kept from item while
  // the generation stays is the one item gives.
  uint64_t Generation() const { return generation_; }

 private:
  ModelPtr BuildModel(const std::string& Key);
  static uint64_t NextGeneration();

  ModelPtr prototype_;
  Archetype* archetype_ = nullptr;
  CodeListPtr codes_;
  Collection<ModelPtr> models_;
  // The models by the exact text asked, so a repeated question folds no letter case.
  std::unordered_map<std::string, ModelPtr> asked_;
  uint64_t generation_ = NextGeneration();
};

}  // namespace qor::marrowby
