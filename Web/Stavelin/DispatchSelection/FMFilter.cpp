#include "Web/Stavelin/DispatchSelection/FMFilter.h"

#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"

namespace qor::stavelin {

void FMFilter::Initialize(std::shared_ptr<FSR>& Pool, std::shared_ptr<FSRList>& FSRs, bool& Full,
                          std::shared_ptr<QorWebData>& ProfileData, std::shared_ptr<QorWebData>& MasterData,
                          std::shared_ptr<Translate>& Translator, bool Reloading) {
  pool_ = Pool;
  allFsrs_ = FSRs;
  profileData_ = ProfileData;
  masterData_ = MasterData;
  translator_ = Translator;
  // No criteria are held yet, so every technician passes.
  lastFiltered_ = allFsrs_;
  if (Full) {
    techFiltering_ = false;
    poolFiltering_ = false;
    return;
  }
  UnloadJobs();
  RaiseChanged(Reloading);
}

std::shared_ptr<FSRList> FMFilter::LastFilteredFsrs() const { return techFiltering_ ? lastFiltered_ : allFsrs_; }

void FMFilter::SetTechFiltering(bool on) {
  if (on == techFiltering_) return;
  techFiltering_ = on;
  RaiseChanged(false);
}

void FMFilter::SetPoolFiltering(bool on) {
  if (on == poolFiltering_) return;
  poolFiltering_ = on;
  UnloadJobs();
  RaiseChanged(false);
}

void FMFilter::ForceRefilter() { RaiseChanged(false); }

void FMFilter::RaiseChanged(bool reloading) { FilterChanged.Raise(reloading); }

void FMFilter::UnloadJobs() {
  if (pool_) pool_->SortInitialize();
}

}  // namespace qor::stavelin
