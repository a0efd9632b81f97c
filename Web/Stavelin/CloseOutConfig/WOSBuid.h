#pragma once
// WOSBuid: the cached close-out master data of one master-data key: the document as the host
// delivered it, the processing-code prerequisites, and (once a full load stored them,
// MCAFlag) the lookup collections and the field list built from it. Written by the cache only.

#include <memory>
#include <string>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Runtime/Collection.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/CloseOutConfig/WOSFieldList.h"

namespace qor::stavelin {

using WOSFlags = Collection<bool>;
using WOSCodeTexts = Collection<std::string>;
using WOSCodeRows = Collection<std::shared_ptr<QorWebRow>>;

class WOSBuid {
 public:
  const std::string& BUID() const { return buid_; }
  bool MCAFlag() const { return mcaFlag_; }
  const WOSCodeTexts& ProcTableColl() const { return procTableColl_; }
  const std::shared_ptr<WOSCodeTexts>& ParameterColl() const { return parameterColl_; }
  const std::shared_ptr<WOSFlags>& OptionColl() const { return optionColl_; }
  const std::shared_ptr<WOSCodeTexts>& RuleColl() const { return ruleColl_; }
  const std::shared_ptr<WOSCodeRows>& FieldEditColl() const { return fieldEditColl_; }
  const std::shared_ptr<WOSCodeTexts>& ScreenColl() const { return screenColl_; }
  const std::shared_ptr<WOSFieldList>& MasterFieldList() const { return masterFieldList_; }
  const std::shared_ptr<QorWebData>& MD() const { return md_; }
  const std::shared_ptr<kit::Translate>& Xlat() const { return xlat_; }
  const std::shared_ptr<WOSCodeTexts>& DataTypeColl() const { return dataTypeColl_; }

 private:
  friend class WOSBuidMD;
  std::string buid_;
  bool mcaFlag_ = false;
  WOSCodeTexts procTableColl_;
  std::shared_ptr<WOSCodeTexts> parameterColl_, ruleColl_, screenColl_, dataTypeColl_;
  std::shared_ptr<WOSFlags> optionColl_;
  std::shared_ptr<WOSCodeRows> fieldEditColl_;
  std::shared_ptr<WOSFieldList> masterFieldList_;
  std::shared_ptr<QorWebData> md_;
  std::shared_ptr<kit::Translate> xlat_;
};

}  // namespace qor::stavelin
