#pragma once
// cDialogHelper: the record-dialog builder of the entry control's detail lists. This is its
// interface as the controller uses it: it keeps the work-order data, the master data and the
// translator it is given; building and showing a record dialog (GenerateScreen) comes with
// the detail lists and does nothing yet.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Dom/Node.h"
#include "Web/Ashgrove/EntryControl/DialogOwner.h"

namespace qor {
class QorTranslator;
class QorWebData;
}  // namespace qor

namespace qor::ashgrove {

class cData;

class cDialogHelper {
 public:
  void Initialize(cData& Data, std::shared_ptr<QorWebData> MasterData, std::shared_ptr<const QorTranslator> Translator);
  void Terminate();
  // The record dialog of Screen (mode 0 add, 1 edit, 2 delete); not built yet: does nothing.
  void GenerateScreen(const dom::Node& Screen, const std::string& Table, int32_t Mode, int32_t Index,
                      const std::string& FieldID, const std::string& Value, const std::string& JobType,
                      const std::string& JobClass, const DialogOwner& Owner);

  bool Initialized() const { return data_ != nullptr; }

 private:
  cData* data_ = nullptr;
  std::shared_ptr<QorWebData> masterData_;
  std::shared_ptr<const QorTranslator> translator_;
};

}  // namespace qor::ashgrove
