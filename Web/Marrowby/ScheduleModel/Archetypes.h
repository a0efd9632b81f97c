#pragma once
// Archetypes: the nine archetypes of one member type (0 users, 1 business units), the member
// table of that type, the master-data store and the quota code lists, handed out by kind.
// The kinds text names the groups of kinds to load, a digit each, anywhere in the text:
// 1 shift and break exception, 3 quota area, group, source and proficiency, 2 routing area,
// 4 plant area, 5 market area (loaded in that order); the others stay empty archetypes for
// the set's whole life. A failure while loading a kind ends Initialize there: the kinds
// loaded before keep their tables, the later ones stay empty.

#include <cstdint>
#include <string>

#include "Web/Marrowby/ScheduleModel/Archetype.h"

namespace qor::marrowby {

class MasterDataController;

class Archetypes {
 public:
  // The store's code lists of "QuotaGroup" and "QuotaSource", set when the quota kinds load.
  CodeListPtr QuotaGroups;
  CodeListPtr QuotaSources;

  Archetypes() = default;
  Archetypes(const Archetypes&) = delete;
  Archetypes& operator=(const Archetypes&) = delete;

  // Whether the flags handed to Initialize share a bit with Mask.
  bool TestFlag(int32_t Mask) const { return (flags_ & Mask) > 0; }
  int32_t loadType() const { return loadType_; }
  // The store; nullptr before Initialize.
  MasterDataController* Controller() const { return store_; }
  // The store's "User" table (load type 0) or "BusinessUnit" table (1); none otherwise.
  const WebTablePtr& MemberTable() const { return memberTable_; }
  Archetype& ShiftArchetype() { return shift_; }
  Archetype& BrExcepArchetype() { return brExcep_; }
  Archetype& RoutingAreaArchetype() { return routing_; }
  Archetype& QuotaAreaArchetype() { return quotaArea_; }
  Archetype& QuotaGroupArchetype() { return quotaGroup_; }
  Archetype& QuotaSourceArchetype() { return quotaSource_; }
  Archetype& QuotaProfArchetype() { return quotaProf_; }
  Archetype& PlantAreaArchetype() { return plant_; }
  Archetype& MarketAreaArchetype() { return market_; }

  // Keeps the store, the load type and the flags, takes the member table and loads the
  // kinds the text names. A member table the document lacks fails as the store does.
  void Initialize(MasterDataController& Store, int32_t LoadType, const std::string& Kinds, int32_t Flags);
  // Ends the model collections of the nine archetypes; harmless to call again.
  void Terminate();
  // The reference checks of the nine archetypes (shift, break exception, quota area, group,
  // source, routing area, proficiency, plant, market).
  void CheckChangedTables(Collection<std::string>& Result);

  // Whether the kind digit occurs in the kinds text.
  static bool HasKind(const std::string& Kinds, char Digit) { return Kinds.find(Digit) != std::string::npos; }

 private:
  Archetype shift_, brExcep_, quotaArea_, quotaGroup_, quotaSource_, quotaProf_, routing_, plant_, market_;
  WebTablePtr memberTable_;
  MasterDataController* store_ = nullptr;
  int32_t loadType_ = 0;
  int32_t flags_ = 0;
};

}  // namespace qor::marrowby
