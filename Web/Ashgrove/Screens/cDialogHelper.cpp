#include "Web/Ashgrove/Screens/cDialogHelper.h"

#include <utility>

namespace qor::ashgrove {

void cDialogHelper::Initialize(cData& Data, std::shared_ptr<QorWebData> MasterData,
                               std::shared_ptr<const QorTranslator> Translator) {
  data_ = &Data;
  masterData_ = std::move(MasterData);
  translator_ = std::move(Translator);
}

void cDialogHelper::Terminate() {
  data_ = nullptr;
  masterData_.reset();
  translator_.reset();
}

void cDialogHelper::GenerateScreen(const dom::Node&, const std::string&, int32_t, int32_t, const std::string&,
                                   const std::string&, const std::string&, const std::string&, const DialogOwner&) {
  // The record dialogs come with their windows.
}

}  // namespace qor::ashgrove
