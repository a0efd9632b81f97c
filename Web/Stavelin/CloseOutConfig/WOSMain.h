#pragma once
// WOSMain: the close-out entry the board creates with itself. ChangeStatus gathers the order's
// detail tables and the business unit's close-out master data through the events below (the
// board answers them), prepares the configuration, shows the close-out window modally and
// turns the window's submit into one of its own update events. It never talks to the host.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Runtime/Event.h"
#include "Web/Stavelin/CloseOutConfig/IWOSSubmitWindow.h"
#include "Web/Stavelin/CloseOutConfig/WOSBuidMD.h"
#include "Web/Stavelin/CloseOutConfig/WOSConfig.h"

namespace qor {
class QorWebData;
class QorWebTable;
}  // namespace qor

namespace qor::kit {
class ControlContext;
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

struct SVParams;
class Workorder;

class WOSMain {
 public:
  using Window = std::unique_ptr<IWOSSubmitWindow>;
  // Context goes to the configuration; NewWindow makes the close-out window of one close-out.
  explicit WOSMain(std::shared_ptr<const kit::ControlContext> Context = nullptr, std::function<Window()> NewWindow = {});

  // Loads the translator and the SMS table (called at every reset); errors are ignored.
  void Initialize();
  // How many times Initialize ran.
  int32_t Starts() const { return starts_; }

  // The close-out of WO: Status 0 complete, 1 cancelled, 2 not done (any other: no kind);
  // Config the board's settings (for a cancel) or none; Owner the window the close-out stands
  // over. True when the close-out window was shown. A call while one runs is refused (false).
  bool ChangeStatus(int16_t Status, std::shared_ptr<Workorder>& WO, std::shared_ptr<QorWebData> Config,
                    forms::Control* Owner);
  // The calls of ChangeStatus so far and what the last one was given.
  int32_t Calls() const { return calls_; }
  int16_t LastStatus() const { return lastStatus_; }
  const std::shared_ptr<Workorder>& LastOrder() const { return workOrder_; }
  const std::shared_ptr<QorWebData>& LastConfig() const { return settings_; }
  forms::Control* LastOwner() const { return lastOwner_; }
  const WOSBuidMD& Cache() const { return cache_; }
  WOSConfig& Config() { return config_; }

  // The window's submit: Kind decides the update event (exact, case included).
  void mSubmit_EventSubmit(SVParams& Params, std::string& Kind);

  using Table = std::shared_ptr<QorWebTable>;
  // The translator the screens show their texts with.
  Event<std::shared_ptr<kit::Translate>&> GetTranslationTable;
  // The listed master tables of a business unit (none when the host's answer failed).
  Event<const std::string&, const std::string&, std::shared_ptr<QorWebData>&> GetMasterData;
  // Everything about one work order: processing codes, comments, material, expected
  // material, payments, services, equipment, survey, signal measures, tasks; Loaded is false
  // when the answer was refused or lacked a table (the close-out then does not open).
  Event<std::shared_ptr<Workorder>&, Table&, Table&, Table&, Table&, Table&, Table&, Table&, Table&, Table&, Table&,
        bool&>
      GetInformation;
  // The updates of a close-out (the record filled by the close-out window).
  Event<std::shared_ptr<Workorder>&, SVParams&> WorkorderComplete;
  Event<std::shared_ptr<Workorder>&, SVParams&> EquipmentUpdate;
  Event<std::shared_ptr<Workorder>&, SVParams&> HouseCheck;
  Event<std::shared_ptr<Workorder>&, SVParams&> StatusChange;
  Event<std::shared_ptr<Workorder>&, SVParams&> UpdateJobTaskList;
  // A booking: the order, action, override handle, acceptance and the order as it was.
  Event<std::shared_ptr<Workorder>&, std::string&, std::string&, std::string&, std::shared_ptr<Workorder>&>
      BookRequest;

  // The master tables one close-out asks for after the configuration's own.
  static const char* const kCloseOutTables;
  // The fewest tables a master-data answer may hold.
  static constexpr int32_t kMinTables = 24;

 private:
  std::string MasterKey(Workorder& WO) const;
  std::shared_ptr<QorWebData> MasterData(const std::string& Key);
  int16_t CapacityFlag() const;

  std::function<Window()> newWindow_;
  std::shared_ptr<kit::Translate> xlat_;
  WOSBuidMD cache_;
  WOSConfig config_;
  std::shared_ptr<Workorder> workOrder_;
  std::shared_ptr<QorWebData> settings_;
  IWOSSubmitWindow* mSubmit = nullptr;
  bool running_ = false;
  int32_t starts_ = 0;
  int32_t calls_ = 0;
  int16_t lastStatus_ = -1;
  forms::Control* lastOwner_ = nullptr;
};

}  // namespace qor::stavelin
