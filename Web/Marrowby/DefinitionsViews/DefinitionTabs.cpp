/*
 * Holds the fixed tab tables of the definitions editor and the two lookups that lead to them. A
 * calendar display mode is first reduced to a group by GroupOf, and TabsOf then gives that group's
 * tabs in display order. Both are pure lookups without state: an unknown mode becomes None, and
 * None has no tabs, so the chain ends in an empty list rather than an error.
 */
#include "Web/Marrowby/DefinitionsViews/DefinitionTabs.h"

namespace qor::marrowby::DefinitionTabs {

namespace {

// The position in each table is the tab number less one, and other code relies on it:
// RefreshTabData fills tab 3 of this group with the shifts, for instance. Reordering rows means
// changing those switches too.
constexpr DefinitionTab kShifts[] = {
    {"Break Types", "frmDetails-fraBreakTypes", "BreakType"},
    {"Breaks", "frmDetails-fraBreaks", "Break"},
    {"Daily Shifts", "frmDetails-fraDShifts", "DailyShifts"},
    {"Weekly Shifts", "frmDetails-fraWShifts", "WeeklyShifts"},
    {"Shift Patterns", "frmDetails-fraSPatterns", "ShiftPatterns"},
};
// The models, weekly and pattern rows stand at 2, 3 and 4, the numbers AreaTables gives for
// routing.
constexpr DefinitionTab kRouting[] = {
    {"Routing Areas", "frmDetails-fraRoutAreas", "RoutingArea"},
    {"Routing Areas Models", "frmDetails-fraRoutAreasByModels", "RoutingAreaModel"},
    {"Weekly Routing Areas by Models", "frmDetails-fraRoutWeekAreasByModels", "WeeklyRoutingArea"},
    {"Routing Area Patterns", "frmDetails-fraRoutAreaPatterns", "RoutingAreaPattern"},
};
constexpr DefinitionTab kQuotaArea[] = {
    {"Quota Area Models", "frmDetails-fraQuotaAModels", "QuotaAreaModel"},
    {"Weekly Quota Area by Models", "frmDetails-fraQuotaWeekAreasByModels", "WeeklyQuotaArea"},
    {"Quota Area Pattern", "frmDetails-fraQuotaAreaPatterns", "QuotaAreaPattern"},
};
constexpr DefinitionTab kQuotaGroup[] = {
    {"Quota Group Model", "frmDetails-fraQuotaGModels", "QuotaGroupModel"},
    {"Weekly Quota Group Models", "frmDetails-fraQuotaWeekGroupsByModels", "WeeklyQuotaGroup"},
    {"Quota Group Pattern", "frmDetails-fraQuotaGroupPatterns", "QuotaGroupPattern"},
};
constexpr DefinitionTab kQuotaSource[] = {
    {"Quota Source Model", "frmDetails-fraQuotaSModels", "QuotaSourceModel"},
    {"Weekly Quota Source Models", "frmDetails-fraQuotaWeekSourceByModels", "WeeklyQuotaSource"},
    {"Quota Source Pattern", "frmDetails-fraQuotaSourcePatterns", "QuotaSourcePattern"},
};
// Types and areas come first, so the models are tab 3 here and not tab 2 as in routing and market;
// AreaTables repeats these numbers.
constexpr DefinitionTab kPlant[] = {
    {"Plant Types", "frmDetails-fraPlantTypes", "PlantAreaType"},
    {"Plant Areas", "frmDetails-fraPlantAreas", "PlantArea"},
    {"Plant Areas Models", "frmDetails-fraPlantAreasByModels", "PlantAreaModel"},
    {"Weekly Plant Areas by Models", "frmDetails-fraPlantWeekAreasByModels", "WeeklyPlantArea"},
    {"Plant Area Patterns", "frmDetails-fraPlantAreaPatterns", "PlantAreaPattern"},
};
constexpr DefinitionTab kMarket[] = {
    {"Market Areas", "frmDetails-fraMarketAreas", "MarketArea"},
    {"Market Areas Models", "frmDetails-fraMarketAreasByModels", "MarketAreaModel"},
    {"Weekly Market Areas by Models", "frmDetails-fraMarketWeekAreasByModels", "WeeklyMarketArea"},
    {"Market Area Patterns", "frmDetails-fraMarketAreaPatterns", "MarketAreaPattern"},
};

}  // namespace

// Several modes share one group, so code that asks for the group need not know whether a user or a
// business-unit mode is shown.
DefinitionGroup GroupOf(int32_t Mode) {
  switch (Mode) {
    case UsrSched: case BUSched: return DefinitionGroup::Shifts;
    case Routing: case UsrRout: case BURouting: case BUSchedRout: return DefinitionGroup::Routing;
    // The general quota modes land in the area group; the groups and sources are each reached by a
    // single mode of their own.
    case Quota: case UsrQuota: case BUquota: case BUSchedQuota: return DefinitionGroup::QuotaArea;
    case BUSchedQuotaGroup: return DefinitionGroup::QuotaGroup;
    case BUSchedQuotaSource: return DefinitionGroup::QuotaSource;
    case UsrPlant: case BUSchedPlant: return DefinitionGroup::Plant;
    case UsrMarket: case BUSchedMarket: return DefinitionGroup::Market;
    default: return DefinitionGroup::None;
  }
}

// The span points into the constant tables above, so it stays valid for the whole run and copies
// nothing.
std::span<const DefinitionTab> TabsOf(DefinitionGroup Group) {
  switch (Group) {
    case DefinitionGroup::Shifts: return kShifts;
    case DefinitionGroup::Routing: return kRouting;
    case DefinitionGroup::QuotaArea: return kQuotaArea;
    case DefinitionGroup::QuotaGroup: return kQuotaGroup;
    case DefinitionGroup::QuotaSource: return kQuotaSource;
    case DefinitionGroup::Plant: return kPlant;
    case DefinitionGroup::Market: return kMarket;
    // None is listed instead of a default, so a compiler that checks enum switches can point out a
    // group added without tabs.
    case DefinitionGroup::None: break;
  }
  return {};
}

}  // namespace qor::marrowby::DefinitionTabs
