/*
 * Sets up and runs the nine archetypes of one member type as a group. Initialize turns the kinds
 * text into loaded archetypes, each given a new kind object that it keeps as its model kind. The
 * later calls then run over all nine, loaded or not, and CheckChangedTables gathers every
 * archetype's members into the one Result.
 */
#include "Web/Marrowby/ScheduleModel/Archetypes.h"

#include <memory>

#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/ScheduleModel/ModelArea.h"
#include "Web/Marrowby/ScheduleModel/ModelBrExcep.h"
#include "Web/Marrowby/ScheduleModel/ModelGroup.h"
#include "Web/Marrowby/ScheduleModel/ModelMarketArea.h"
#include "Web/Marrowby/ScheduleModel/ModelPlantArea.h"
#include "Web/Marrowby/ScheduleModel/ModelProf.h"
#include "Web/Marrowby/ScheduleModel/ModelRoutingArea.h"
#include "Web/Marrowby/ScheduleModel/ModelShift.h"
#include "Web/Marrowby/ScheduleModel/ModelSource.h"

namespace qor::marrowby {

void Archetypes::Initialize(MasterDataController& Store, int32_t LoadType, const std::string& Kinds, int32_t Flags) {
  store_ = &Store;
  loadType_ = LoadType;
  flags_ = Flags;
  // For load type 2 the member table is none, yet the kinds below still load. The store, load type
  // and flags are already kept when this lookup fails.
  memberTable_ = LoadType == 0 ? Store.Table("User") : LoadType == 1 ? Store.Table("BusinessUnit") : nullptr;
  if (HasKind(Kinds, '1')) {
    shift_.Initialize(Store, std::make_shared<ModelShift>(), LoadType, nullptr);
    brExcep_.Initialize(Store, std::make_shared<ModelBrExcep>(), LoadType, nullptr);
  }
  if (HasKind(Kinds, '3')) {
    quotaArea_.Initialize(Store, std::make_shared<ModelArea>(), LoadType, nullptr);
    quotaGroup_.Initialize(Store, std::make_shared<ModelGroup>(), LoadType, Store.CodeIndicies("QuotaGroup"));
    // Set only after the group archetype has loaded, so a failure in the quota-source step leaves
    // QuotaGroups filled and QuotaSources none.
    QuotaGroups = Store.CodeIndicies("QuotaGroup");
    quotaSource_.Initialize(Store, std::make_shared<ModelSource>(), LoadType, Store.CodeIndicies("QuotaSource"));
    QuotaSources = Store.CodeIndicies("QuotaSource");
    quotaProf_.Initialize(Store, std::make_shared<ModelProf>(), LoadType, nullptr);
  }
  // The order of these tests decides, not the order of the digits: "23" loads the quota kinds
  // first, then routing.
  if (HasKind(Kinds, '2')) routing_.Initialize(Store, std::make_shared<ModelRoutingArea>(), LoadType, nullptr);
  if (HasKind(Kinds, '4')) plant_.Initialize(Store, std::make_shared<ModelPlantArea>(), LoadType, nullptr);
  if (HasKind(Kinds, '5')) market_.Initialize(Store, std::make_shared<ModelMarketArea>(), LoadType, nullptr);
}

void Archetypes::Terminate() {
  for (Archetype* a : {&shift_, &brExcep_, &quotaArea_, &quotaGroup_, &quotaSource_, &routing_, &quotaProf_, &plant_,
                       &market_})
    a->Terminate();
}

void Archetypes::CheckChangedTables(Collection<std::string>& Result) {
  // The list holds pointers because an Archetype cannot be copied; a further archetype must be
  // entered here and in Terminate.
  for (Archetype* a : {&shift_, &brExcep_, &quotaArea_, &quotaGroup_, &quotaSource_, &routing_, &quotaProf_, &plant_,
                       &market_})
    a->CheckChangedTables(Result);
}

}  // namespace qor::marrowby
