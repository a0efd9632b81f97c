#pragma once
// Doubles of the record dialog and the definitions editor for the entry control's tests:
// they record each call; the dialog can write through the work-order data, the editor
// raises its events as the windows will.

#include <functional>
#include <string>
#include <vector>

#include "Web/Ashgrove/EntryControl/ScreenConfig.h"
#include "Web/Ashgrove/Screens/cDefinitions.h"
#include "Web/Ashgrove/Screens/cDialogHelper.h"

namespace qor::ashgrove::test {

struct DialogCall {
  std::string screen, table;
  int32_t mode = 0, index = 0;
  std::string fieldId, value, jobType, jobClass;
  bool owned = false;
};

class DialogDouble : public cDialogHelper {
 public:
  void GenerateScreen(const dom::Node& Screen, const std::string& Table, int32_t Mode, int32_t Index,
                      const std::string& FieldID, const std::string& Value, const std::string& JobType,
                      const std::string& JobClass, const DialogOwner& Owner) override {
    calls.push_back({ScreenConfig::Value(Screen, "ScreenName"), Table, Mode, Index, FieldID, Value, JobType, JobClass,
                     static_cast<bool>(Owner)});
    if (write) write(calls.back());
  }
  std::vector<DialogCall> calls;
  // What the person does in the dialog (writes through the work-order data).
  std::function<void(const DialogCall&)> write;
};

class DefinitionsDouble : public cDefinitions {
 public:
  void ShowScreen(int32_t Mode, const DialogOwner&) override {
    modes.push_back(Mode);
    viewOnly.push_back(ViewOnly);
  }
  std::vector<int32_t> modes;
  std::vector<bool> viewOnly;  // the read-only mode each opening was given
};

}  // namespace qor::ashgrove::test
