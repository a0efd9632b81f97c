#pragma once
// WOSMain: the close-out entry object that the control creates with itself and keeps for the
// close-out screens. The screens ask the control for everything through the events below
// and never talk to the host themselves. Until the close-out windows come, ChangeStatus only
// records its call.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Event.h"

namespace qor {
class QorWebData;
class QorWebTable;
}  // namespace qor

namespace qor::forms {
class Control;
}  // namespace qor::forms

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

struct SVParams;
class Workorder;

class WOSMain {
 public:
  // Prepares the close-out entry for a new start (called at every reset).
  void Initialize() { ++starts_; }
  // How many times Initialize ran.
  int32_t Starts() const { return starts_; }

  // The close-out of WO: Status 0 complete, 1 cancelled, 2 not done; Config the settings
  // data (for a cancel) or none; Owner the window the close-out stands over.
  bool ChangeStatus(int16_t Status, std::shared_ptr<Workorder>& WO, std::shared_ptr<QorWebData> Config,
                    forms::Control* Owner) {
    ++calls_;
    lastStatus_ = Status;
    lastOrder_ = WO;
    lastConfig_ = std::move(Config);
    lastOwner_ = Owner;
    return false;
  }
  // The calls of ChangeStatus so far and what the last one was given.
  int32_t Calls() const { return calls_; }
  int16_t LastStatus() const { return lastStatus_; }
  const std::shared_ptr<Workorder>& LastOrder() const { return lastOrder_; }
  const std::shared_ptr<QorWebData>& LastConfig() const { return lastConfig_; }
  forms::Control* LastOwner() const { return lastOwner_; }

  using Table = std::shared_ptr<QorWebTable>;
  // The translator the screens show their texts with.
  Event<std::shared_ptr<kit::Translate>&> GetTranslationTable;
  // The listed master tables of a business unit.
  Event<const std::string&, const std::string&, std::shared_ptr<QorWebData>&> GetMasterData;
  // Everything about one work order: processing codes, comments, material, expected
  // material, payments, services, equipment, survey, signal measures, tasks; Loaded is false
  // when the answer was refused or lacked a table (the close-out then does not open).
  Event<std::shared_ptr<Workorder>&, Table&, Table&, Table&, Table&, Table&, Table&, Table&, Table&, Table&, Table&,
        bool&>
      GetInformation;
  // The updates of a close-out (the record filled by the close-out).
  Event<std::shared_ptr<Workorder>&, SVParams&> StatusChange;
  Event<std::shared_ptr<Workorder>&, SVParams&> WorkorderComplete;
  Event<std::shared_ptr<Workorder>&, SVParams&> EquipmentUpdate;
  Event<std::shared_ptr<Workorder>&, SVParams&> HouseCheck;
  // A booking: the order, action, override handle, acceptance and the order as it was.
  Event<std::shared_ptr<Workorder>&, std::string&, std::string&, std::string&, std::shared_ptr<Workorder>&>
      BookRequest;

 private:
  int32_t starts_ = 0;
  int32_t calls_ = 0;
  int16_t lastStatus_ = -1;
  std::shared_ptr<Workorder> lastOrder_;
  std::shared_ptr<QorWebData> lastConfig_;
  forms::Control* lastOwner_ = nullptr;
};

}  // namespace qor::stavelin
