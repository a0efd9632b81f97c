/*
 * Gives each area group of the definitions editor one constant row of facts: the names of its
 * master tables, the tabs that hold its models, weekly definitions and patterns, and its code
 * family. Of picks the row by group, and callers take the names and tab numbers from it, so one
 * routine can serve the routing, quota, plant and market groups alike. A null row marks a group
 * without area tables, so callers test for it before reading.
 */
#pragma once
// AreaTables: the master tables and tabs of each area group of the definitions editor.

#include "Web/Marrowby/DefinitionsViews/CodePanel.h"
#include "Web/Marrowby/DefinitionsViews/DefinitionTabs.h"

namespace qor::marrowby {

// The weekly tables' weekday columns, Sunday first.
inline constexpr const char* kWeekdayColumns[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

struct AreaTables {
  const char* Areas;
  const char* Models;
  const char* Lists;
  const char* Weekly;
  const char* Patterns;
  // The exceptions naming models (and areas): empty for the quota groups, which have no
  // user exceptions.
  const char* UserExceptions;
  const char* BUExceptions;
  // The exceptions' column naming the area.
  const char* AreaColumn;
  // Tab numbers count from 1 and must agree with the order of DefinitionTabs::TabsOf for the same
  // group. Plant keeps its types and areas in tabs 1 and 2, so its models are tab 3; the quota
  // groups have no tab for areas, so their models are tab 1.
  int ModelTab;
  int WeeklyTab;
  int PatternTab;
  // Also decides how CheckModelReferences searches the weekly table: equal cells for quota,
  // members of a "|" list for the others.
  CodeFamily Family;

  // The group's tables; nullptr for the shift group and none.
  static const AreaTables* Of(DefinitionGroup Group) {
    // The rows are static, so the pointer handed out stays valid for the whole run.
    static constexpr AreaTables kRouting{"RoutingArea", "RoutingAreaModel", "RAMList", "WeeklyRoutingArea",
                                         "RoutingAreaPattern", "UserRoutingAreaException", "BURoutingAreaException",
                                         "RoutingArea", 2, 3, 4, CodeFamily::Routing};
    static constexpr AreaTables kQuotaArea{"QuotaArea", "QuotaAreaModel", "QAMList", "WeeklyQuotaArea",
                                           "QuotaAreaPattern", "", "BUQuotaAreaException", "", 1, 2, 3,
                                           CodeFamily::Quota};
    static constexpr AreaTables kQuotaGroup{"QuotaGroup", "QuotaGroupModel", "QGMList", "WeeklyQuotaGroup",
                                            "QuotaGroupPattern", "", "BUQuotaGroupException", "", 1, 2, 3,
                                            CodeFamily::Quota};
    static constexpr AreaTables kQuotaSource{"QuotaSource", "QuotaSourceModel", "QSMList", "WeeklyQuotaSource",
                                             "QuotaSourcePattern", "", "BUQuotaSourceException", "", 1, 2, 3,
                                             CodeFamily::Quota};
    static constexpr AreaTables kPlant{"PlantArea", "PlantAreaModel", "PAMList", "WeeklyPlantArea",
                                       "PlantAreaPattern", "UserPlantAreaException", "BUPlantAreaException",
                                       "PlantArea", 3, 4, 5, CodeFamily::Plant};
    static constexpr AreaTables kMarket{"MarketArea", "MarketAreaModel", "MAMList", "WeeklyMarketArea",
                                        "MarketAreaPattern", "UserMarketAreaException", "BUMarketAreaException",
                                        "MarketArea", 2, 3, 4, CodeFamily::Market};
    switch (Group) {
      case DefinitionGroup::Routing: return &kRouting;
      case DefinitionGroup::QuotaArea: return &kQuotaArea;
      case DefinitionGroup::QuotaGroup: return &kQuotaGroup;
      case DefinitionGroup::QuotaSource: return &kQuotaSource;
      case DefinitionGroup::Plant: return &kPlant;
      case DefinitionGroup::Market: return &kMarket;
      default: return nullptr;
    }
  }
};

}  // namespace qor::marrowby
