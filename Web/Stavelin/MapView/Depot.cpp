#include "Web/Stavelin/MapView/Depot.h"

#include "Web/Stavelin/Common/Translate.h"
#include "Web/Stavelin/Model/FSR.h"

namespace qor::stavelin {

void Depot::Initialize(double latitude, double longitude, FSR& route, bool start,
                       const std::shared_ptr<Translate>& translator) {
  const Translate none;
  const Translate& phrases = translator ? *translator : none;
  const std::string phrase = start ? phrases.Phrase("frmDepot-Starting", "Starting Depot for user")
                                   : phrases.Phrase("frmDepot-Ending", "Ending Depot for user");
  InitRouteEntity(Date{}, 0, 0, 0, start ? route.StartMin() : route.StopMin(), 0, latitude, longitude);
  longDesc_ = phrase + " " + route.LoginID() + " (" + route.FirstName() + " " + route.LastName() + ")";
}

void Depot::InitRouteEntity(Date, int32_t, int32_t, int32_t, int32_t startMin, int32_t, double latitude,
                            double longitude) {
  startMin_ = startMin;
  latitude_ = latitude;
  longitude_ = longitude;
}

}  // namespace qor::stavelin
