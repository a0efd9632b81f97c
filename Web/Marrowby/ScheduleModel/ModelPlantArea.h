#pragma once
// ModelPlantArea: the plant areas a technician or business unit works in, each with a
// priority (the plant-area kind, model type 7); the area list design of AreaListModel.

#include "Web/Marrowby/ScheduleModel/AreaListModel.h"

namespace qor::marrowby {

class ModelPlantArea : public AreaListModel {
 public:
  ModelPlantArea();
  std::string TypeName() const override { return "ModelPlantArea"; }

  const std::string& PlantAreaList() const { return AreaList(); }
  void SetPlantAreaList(std::string List) { SetAreaList(std::move(List)); }

  ModelPtr NewDefault(const CodeListPtr& Codes) const override;
};

}  // namespace qor::marrowby
