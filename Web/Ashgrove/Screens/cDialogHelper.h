#pragma once
// cDialogHelper: the record-dialog builder of the entry control's detail lists. This is its
// interface as the controller uses it: it keeps the work-order data, the master data and the
// translator it is given; the record dialog itself (GenerateScreen) comes with the dialogs'
// windows and opens none yet. Tests put a double in its place (GenerateScreen is virtual).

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
  virtual ~cDialogHelper() = default;
  void Initialize(cData& Data, std::shared_ptr<QorWebData> MasterData, std::shared_ptr<const QorTranslator> Translator);
  void Terminate();
  // The record dialog of Screen (mode 0 add, 1 edit, 2 delete) for row Index of Table; a
  // FieldID (with its Value) narrows a "Tab" screen to that field; JobType and JobClass
  // narrow the processing codes offered. It writes its result through the work-order data.
  // Opens no window yet.
  virtual void GenerateScreen(const dom::Node& Screen, const std::string& Table, int32_t Mode, int32_t Index,
                      const std::string& FieldID, const std::string& Value, const std::string& JobType,
                      const std::string& JobClass, const DialogOwner& Owner);

  bool Initialized() const { return data_ != nullptr; }

 private:
  cData* data_ = nullptr;
  std::shared_ptr<QorWebData> masterData_;
  std::shared_ptr<const QorTranslator> translator_;
};

}  // namespace qor::ashgrove
