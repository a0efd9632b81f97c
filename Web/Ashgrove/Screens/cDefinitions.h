#pragma once
// cDefinitions: the master-data definitions editor and its work-site finder. This is its
// interface as the controller uses it: it keeps the master data, the translator and the
// owner, remembers which lists a master-data change marked for reloading, and raises
// WSSelected and PutMasterData; the forms themselves (ShowScreen, LoadList) come with the
// editor's windows and open none yet. Tests put a double in its place (ShowScreen is
// virtual).

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "Platform/Runtime/Event.h"
#include "Web/Ashgrove/EntryControl/DialogOwner.h"

namespace qor {
class QorTranslator;
class QorWebData;
}  // namespace qor

namespace qor::ashgrove {

class cDefinitions {
 public:
  virtual ~cDefinitions() = default;
  void Initialize(std::shared_ptr<QorWebData> MasterData, std::shared_ptr<const QorTranslator> Translator,
                  DialogOwner Owner);
  // Marks the list of a master table ("WorkSite", "PlantArea", "RoutingArea",
  // "PlantAreaType") for reloading.
  void MasterDataChanged(const std::string& TableName);
  bool MarkedForReload(const std::string& TableName) const { return marked_.count(TableName) > 0; }
  // Reloads a list (0 work sites, 1 plant areas, 2 plant-area types); not built yet: clears
  // the mark of its table only.
  void LoadList(int32_t Kind, int32_t Unused);
  // Mode 2 the work-site finder, else the definitions editor (0: plant-area types, plant
  // areas, work sites and routing areas); opens no window yet.
  virtual void ShowScreen(int32_t Mode, const DialogOwner& Owner);

  bool Initialized() const { return translator_ != nullptr || masterData_ != nullptr; }

  // A work site picked: the finder's plant-area code, or the editor's "code - description".
  Event<const std::string&> WSSelected;
  // The editor's change for the host: business unit, table names, web-data XML, action,
  // version.
  Event<const std::string&, const std::string&, const std::string&, const std::string&, const std::string&>
      PutMasterData;

 private:
  std::shared_ptr<QorWebData> masterData_;
  std::shared_ptr<const QorTranslator> translator_;
  DialogOwner owner_;
  std::set<std::string> marked_;
};

}  // namespace qor::ashgrove
