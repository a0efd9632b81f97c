#include "Web/Stavelin/CloseOutConfig/WOSBuidMD.h"

#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/CloseOutConfig/Internal/ConfigText.h"

namespace qor::stavelin {

void WOSBuidMD::AddBuid(const std::string& Key, std::shared_ptr<QorWebData> MasterData) {
  if (entries_.Exists(Key)) Raise(err::KeyAlreadyAssociated);
  auto entry = std::make_shared<WOSBuid>();
  entry->buid_ = Key;
  entry->md_ = std::move(MasterData);
  // Prerequisites: a missing table gives none, a row that does not read is passed over.
  TryStep([&] {
    auto codes = entry->md_->Table(Variant("ProcessingCode"));
    for (int32_t i = 1; i <= codes->Count(); ++i) {
      TryStep([&] {
        auto row = codes->Row(i);
        entry->procTableColl_.TryAdd(row->Field(Variant("PreRequisite")),
                                     row->Field(Variant("ProcessingType")) + "~" +
                                         row->Field(Variant("processingCode")));
      });
    }
  });
  entries_.Add(entry, UCase(Key));
}

void WOSBuidMD::UpdateBuid(const std::string& Key, std::shared_ptr<kit::Translate> Xlat, bool LoadFlag,
                           std::shared_ptr<WOSCodeTexts> ParameterColl, std::shared_ptr<WOSFlags> OptionColl,
                           std::shared_ptr<WOSCodeTexts> RuleColl, std::shared_ptr<WOSCodeRows> FieldEditColl,
                           std::shared_ptr<WOSCodeTexts> ScreenColl, std::shared_ptr<WOSCodeTexts> DataTypeColl,
                           std::shared_ptr<WOSFieldList> MasterFieldList) {
  const auto* found = entries_.Lookup(Key);
  if (!found) return;
  WOSBuid& entry = **found;
  entry.mcaFlag_ = LoadFlag;
  entry.xlat_ = std::move(Xlat);
  entry.parameterColl_ = std::move(ParameterColl);
  entry.optionColl_ = std::move(OptionColl);
  entry.ruleColl_ = std::move(RuleColl);
  entry.fieldEditColl_ = std::move(FieldEditColl);
  entry.screenColl_ = std::move(ScreenColl);
  entry.dataTypeColl_ = std::move(DataTypeColl);
  entry.masterFieldList_ = std::move(MasterFieldList);
}

}  // namespace qor::stavelin
