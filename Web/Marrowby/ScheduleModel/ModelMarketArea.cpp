/*
 * Sets up the market-area kind by handing AreaListModel its table names and the text "MarketArea",
 * and makes its default model.
 */
#include "Web/Marrowby/ScheduleModel/ModelMarketArea.h"

namespace qor::marrowby {

namespace {
// The inner lists are indexed by member kind, so ExceptionName(1) gives "BUMarketAreaException";
// the order of all entries must match KindNames.
constexpr KindNames kMarketAreaNames{"MarketAreaModel",
                                    "MAMList",
                                    "",
                                    "MarketArea",
                                    "WeeklyMarketArea",
                                    "MarketAreaPattern",
                                    "",
                                    "",
                                    {"UserMarketArea", "BUMarketArea", ""},
                                    {"UserMarketAreaException", "BUMarketAreaException", ""},
                                    {"", "", ""},
                                    mtMarketArea};
}  // namespace

ModelMarketArea::ModelMarketArea() : AreaListModel(kMarketAreaNames, "MarketArea") {}

ModelPtr ModelMarketArea::NewDefault(const CodeListPtr&) const { return std::make_shared<ModelMarketArea>(); }

}  // namespace qor::marrowby
