/*
 * Sets up the routing-area kind on the area list design and adds the latitude and longitude of its
 * definition row, kept as single-precision numbers.
 */
#include "Web/Marrowby/ScheduleModel/ModelRoutingArea.h"

#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Runtime/Conversions.h"

namespace qor::marrowby {

namespace {
// The seventh and eighth strings are what SkillName and SkillExceptionName return; an entry's
// place alone decides its use.
constexpr KindNames kRoutingAreaNames{"RoutingAreaModel",
                                      "RAMList",
                                      "",
                                      "RoutingArea",
                                      "WeeklyRoutingArea",
                                      "RoutingAreaPattern",
                                      "UserSkill",
                                      "UserSkillException",
                                      {"UserRoutingArea", "BURoutingArea", ""},
                                      {"UserRoutingAreaException", "BURoutingAreaException", ""},
                                      {"", "", ""},
                                      mtRoutingArea};
}  // namespace

ModelRoutingArea::ModelRoutingArea() : AreaListModel(kRoutingAreaNames, "RoutingArea") {}

void ModelRoutingArea::ReadDefinition(QorWebRow& Row) {
  // Val takes the number at the start of the text and gives 0 when there is none, so an empty
  // latitude does not fail.
  latitude_ = static_cast<float>(Val(Row.Field(Variant("Latitude"))));
  longitude_ = static_cast<float>(Val(Row.Field(Variant("Longitude"))));
}

ModelPtr ModelRoutingArea::NewDefault(const CodeListPtr&) const { return std::make_shared<ModelRoutingArea>(); }

}  // namespace qor::marrowby
