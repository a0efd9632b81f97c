#pragma once
// ModelMarketArea: the market areas a technician or business unit works in, each with a
// priority (the market-area kind, model type 8); the area list design of AreaListModel.

#include "Web/Marrowby/ScheduleModel/AreaListModel.h"

namespace qor::marrowby {

class ModelMarketArea : public AreaListModel {
 public:
  ModelMarketArea();
  std::string TypeName() const override { return "ModelMarketArea"; }

  const std::string& MarketAreaList() const { return AreaList(); }
  void SetMarketAreaList(std::string List) { SetAreaList(std::move(List)); }

  ModelPtr NewDefault(const CodeListPtr& Codes) const override;
};

}  // namespace qor::marrowby
