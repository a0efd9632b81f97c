#pragma once
// DefinitionReferences: whether other master rows still name an area model or an area, so
// that it may not be deleted. Each check answers true when nothing refers to the definition
// and otherwise appends the referring tables' names to UsedBy, one a line ("\r\n" between
// lines), in the order found. A value naming several models or areas ("A|B") refers to
// each of them exactly; a business-unit exception's model value refers to every code it
// contains (a false "used by" refuses the deletion, the safe side).

#include <string>

#include "Web/Marrowby/DefinitionsViews/DefinitionTabs.h"

namespace qor::marrowby {

class MasterDataController;

class DefinitionReferences {
 public:
  // The user exceptions (routing, plant and market) and business-unit exceptions naming the
  // model, and the weekly definitions using it on any weekday. Chosen is the model tab's
  // selected entry, which the business-unit exceptions are searched for.
  static bool CheckModelReferences(const MasterDataController& Store, DefinitionGroup Group, const std::string& Code,
                                   const std::string& Chosen, std::string& UsedBy);
  // The model lists holding the area (UsedBy then becomes ModelListText) and the user and
  // business-unit exceptions naming it; plant areas also the work sites in the area and the
  // plant areas it is the predecessor of.
  static bool CheckRoutingAreaReferences(const MasterDataController& Store, const std::string& Code,
                                         std::string& UsedBy, const std::string& ModelListText);
  static bool CheckPlantAreaReferences(const MasterDataController& Store, const std::string& Code, std::string& UsedBy,
                                       const std::string& ModelListText);
  static bool CheckMarketAreaReferences(const MasterDataController& Store, const std::string& Code,
                                        std::string& UsedBy, const std::string& ModelListText);
};

}  // namespace qor::marrowby
