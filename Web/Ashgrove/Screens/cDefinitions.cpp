#include "Web/Ashgrove/Screens/cDefinitions.h"

#include <utility>

namespace qor::ashgrove {

namespace {
constexpr const char* kListTables[] = {"WorkSite", "PlantArea", "PlantAreaType"};
}  // namespace

void cDefinitions::Initialize(std::shared_ptr<QorWebData> MasterData, std::shared_ptr<const QorTranslator> Translator,
                              DialogOwner Owner) {
  masterData_ = std::move(MasterData);
  translator_ = std::move(Translator);
  owner_ = std::move(Owner);
}

void cDefinitions::MasterDataChanged(const std::string& TableName) { marked_.insert(TableName); }

void cDefinitions::LoadList(int32_t Kind, int32_t) {
  if (Kind >= 0 && Kind < 3) marked_.erase(kListTables[Kind]);
}

void cDefinitions::ShowScreen(int32_t, const DialogOwner&) {
  // The definitions editor and the work-site finder come with their windows.
}

}  // namespace qor::ashgrove
