#pragma once
// ModelRoutingArea: the routing areas a technician or business unit works in, each with a
// priority (the routing-area kind, model type 4); the area list design of AreaListModel,
// with the position (latitude and longitude) of its definition. The kind alone names the
// member skill tables.

#include "Web/Marrowby/ScheduleModel/AreaListModel.h"

namespace qor::marrowby {

class ModelRoutingArea : public AreaListModel {
 public:
  ModelRoutingArea();
  std::string TypeName() const override { return "ModelRoutingArea"; }

  const std::string& RoutingAreaList() const { return AreaList(); }
  void SetRoutingAreaList(std::string List) { SetAreaList(std::move(List)); }
  // The definition's position; the argument is not used.
  float latitude(const Variant& = Variant()) const { return latitude_; }
  float longitude(const Variant& = Variant()) const { return longitude_; }

  ModelPtr NewDefault(const CodeListPtr& Codes) const override;

 protected:
  // "Latitude" and "Longitude" read as numbers ("." decimals, 0 when none).
  void ReadDefinition(QorWebRow& Row) override;

 private:
  float latitude_ = 0;
  float longitude_ = 0;
};

}  // namespace qor::marrowby
