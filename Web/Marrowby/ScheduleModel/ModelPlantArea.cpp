/*
 * Configures the area list design for plant areas through the table names given to AreaListModel,
 * and supplies a freshly constructed object as the default.
 */
#include "Web/Marrowby/ScheduleModel/ModelPlantArea.h"

namespace qor::marrowby {

namespace {
// Entries go to KindNames by position: the second string is the one ModelListName returns, the
// third the one PreBaseName returns, here "PlantAreaType".
constexpr KindNames kPlantAreaNames{"PlantAreaModel",
                                    "PAMList",
                                    "PlantAreaType",
                                    "PlantArea",
                                    "WeeklyPlantArea",
                                    "PlantAreaPattern",
                                    "",
                                    "",
                                    {"UserPlantArea", "BUPlantArea", ""},
                                    {"UserPlantAreaException", "BUPlantAreaException", ""},
                                    {"", "", ""},
                                    mtPlantArea};
}  // namespace

ModelPlantArea::ModelPlantArea() : AreaListModel(kPlantAreaNames, "PlantArea") {}

ModelPtr ModelPlantArea::NewDefault(const CodeListPtr&) const { return std::make_shared<ModelPlantArea>(); }

}  // namespace qor::marrowby
