#include "Web/Stavelin/DispatchActions/WOFSRMenus.h"

namespace qor::stavelin {

void WOFSRMenus::Initialize(std::shared_ptr<QorWebData>& MasterData, std::string& PrivilegeList,
                            std::shared_ptr<Translate>& Translator, std::shared_ptr<QorWebData>& ProfileData,
                            std::string& Option) {
  masterData_ = MasterData;
  options_ = PrivilegeList;
  translator_ = Translator;
  config_ = ProfileData;
  buid_ = Option;
  initialized_ = true;
}

void WOFSRMenus::Terminate() {
  masterData_.reset();
  initialized_ = false;
}

}  // namespace qor::stavelin
