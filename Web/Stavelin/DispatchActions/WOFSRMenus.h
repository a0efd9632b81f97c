#pragma once
// WOFSRMenus: the right-click menu controller of work orders and technicians that the
// dispatch board, both Gantt boards and the map share. It keeps what Initialize hands it
// (master data, privileges, translator, the first profile's data and the business-unit key),
// decides from the clicked order's state, the privileges (whole codes), the settings and the
// cancel and not-done rules which items are offered, opens the menus of its hidden window
// (frmMenuContainer) at a right click and turns the chosen item into its events, which the
// dispatch board and the Gantt boards carry out (WOFSRMenusActions.cpp: the items' actions).

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Event.h"
#include "Web/Stavelin/DispatchActions/cCancelRule.h"
#include "Web/Stavelin/DispatchActions/cNotDoneRule.h"
#include "Web/Stavelin/Model/IRouteEntity.h"

namespace qor {
class QorWebData;
}  // namespace qor

namespace qor::forms {
class Control;
}  // namespace qor::forms

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

class FSR;
class FSRList;
class IRoute;
using kit::Translate;
class Workorder;
class WorkOrders;
class cDisplayCode;
class frmMenuContainer;
class frmStatusChange;
class frmTimeSlotPriority;
class WOAvailableSlots;
class WOQuotaReschedule;
class WOSMain;

class WOFSRMenus {
 public:
  // The work-order items of the menu (mnuWO indexes).
  enum Item : int16_t {
    QuickAssignItem = 0, StackedJobsItem = 1, ShowDetailItem = 3, UnassignItem = 5, UnscheduleItem = 6,
    NotDoneItem = 7, CancelItem = 8, RescheduleItem = 9, CompleteItem = 10, AvailableScheduleItem = 11,
    UndoItem = 12, CommitItem = 13, MessageItem = 15, BoxHitItem = 16, NextStatusItem = 17, ManualCallItem = 18
  };

  WOFSRMenus();
  ~WOFSRMenus();

  // Keeps the five values, sets the captions and prepares the cancel and not-done rules of
  // the business unit Option (the control passes "#") and the Next Status option; the
  // preparations' failures are ignored.
  void Initialize(std::shared_ptr<QorWebData>& MasterData, std::string& PrivilegeList,
                  std::shared_ptr<Translate>& Translator, std::shared_ptr<QorWebData>& ProfileData,
                  std::string& Option);
  // Ends the controller: releases the master data.
  void Terminate();

  // The work-order menu for the selection WOs at (X, Y) twips of window: nothing without an
  // entity; a clicked work order joins WOs. HideStackedJobs (the map, the pool board) hides
  // the stacked-jobs item; otherwise it lists the orders StackedJobs reports under it.
  void ShowWOMenu(std::shared_ptr<WorkOrders>& WOs, RouteEntityRef& Entity, float X, float Y, forms::Control& window,
                  bool HideStackedJobs);
  // The technician menu for Fsr of FSRs at (X, Y) twips of window; AllowOptimizeAll enables
  // the item that optimises all routes.
  void ShowFSRMenu(std::shared_ptr<FSR>& Fsr, std::shared_ptr<FSRList>& FSRs, float X, float Y,
                   forms::Control& window, bool AllowOptimizeAll);
  // The hidden window with the menus (made on first need).
  frmMenuContainer& MenuForm();
  // What the last menus were opened for.
  const std::shared_ptr<WorkOrders>& MenuWOs() const { return wos_; }
  const RouteEntityRef& MenuEntity() const { return entity_; }
  const std::shared_ptr<FSR>& MenuFSR() const { return fsr_; }
  const std::shared_ptr<WorkOrders>& MenuStacked() const { return stacked_; }

  bool Initialized() const { return initialized_; }
  const std::shared_ptr<QorWebData>& MasterData() const { return masterData_; }
  const std::string& Options() const { return options_; }
  const std::shared_ptr<Translate>& Translator() const { return translator_; }
  const std::shared_ptr<QorWebData>& Config() const { return config_; }
  const std::string& BUID() const { return buid_; }
  bool NextStatusEnabled() const { return mNextStatusEnabled; }
  cCancelRule& CancelRule() { return mCancelRule; }
  cNotDoneRule& NotDoneRule() { return mNDRule; }

  // The chosen items (the hidden window's events): a work-order item, a technician item, a
  // stacked order.
  void MenuForm_WOMenu(int16_t Index);
  void MenuForm_FSRMenu(int16_t Index);
  void MenuForm_StackedJobsMenu(int16_t Index);
  // The status dialog whose StatusChange this controller passes on as its own.
  void SetChangeStatus(const std::shared_ptr<frmStatusChange>& dialog);

  Event<RouteEntityRef&> EntityInfoRequested;
  Event<std::shared_ptr<FSR>&> FSRInfoRequested;
  Event<std::shared_ptr<Workorder>&, std::string&, std::string&, std::string&> StatusChange;
  Event<const std::string&, const std::string&> FSRSendMessage;
  Event<std::shared_ptr<FSR>&> Optimize;
  Event<std::shared_ptr<Workorder>&> Reschedule;
  Event<std::shared_ptr<Workorder>&> UndoPending;
  Event<std::shared_ptr<Workorder>&> CommitPending;
  Event<std::shared_ptr<Workorder>&> BoxHit;
  // The owner window of the next dialog (the board sets itself).
  Event<forms::Control*&> WOFSRParentForDialog;
  Event<std::shared_ptr<FSRList>&, std::shared_ptr<Workorder>&> BeforeQuickAssign;
  Event<std::shared_ptr<FSRList>&> AfterQuickAssign;
  Event<> BeforeStatusChange;
  Event<> BeforeComplete;
  Event<> AfterStatusChange;
  Event<> AfterComplete;
  Event<std::shared_ptr<Workorder>&, std::shared_ptr<FSR>&, int32_t&> QuickAssign;
  Event<std::shared_ptr<Workorder>&, std::shared_ptr<WorkOrders>&, std::shared_ptr<cDisplayCode>&> StackedJobs;
  Event<std::shared_ptr<Workorder>&> BringToFront;
  Event<std::shared_ptr<Workorder>&, std::string&> IVRCall;
  Event<std::shared_ptr<Workorder>&, std::string&, std::shared_ptr<Workorder>&> BookRequest;
  Event<bool&> EnableControls;
  Event<std::string&, std::string&, std::shared_ptr<QorWebData>&> GetMasterData;
  // The owner's close-out object, quota rescheduling and available-slot search (set by the
  // handler) for the dialogs of items 7, 8, 10, 9 and 11.
  Event<std::shared_ptr<WOSMain>&> WOFSRWOSForDialog;
  Event<std::shared_ptr<WOQuotaReschedule>&> WOQuotaRescheduleForDialog;
  Event<std::shared_ptr<WOAvailableSlots>&> WOAvailableScheduleForDialog;

 private:
  void ReadNextStatusOption();
  void RunWOItem(int16_t Index);
  void RunFSRItem(int16_t Index);
  // Whether the privilege list holds Code (a whole code).
  bool Holds(const char* Code) const;
  // The work-order menu's item states for the clicked order.
  void SetWOItemStates(Workorder& order, bool multiple);
  // The clicked entity as a work order; nullptr for any other entity.
  std::shared_ptr<Workorder> ClickedOrder() const;
  forms::Control* ParentForDialog();
  bool Confirm(const char* key, const char* text, const std::string& message);
  std::string P(const std::string& key, const std::string& text) const;
  // The reasons of the first selected order's business unit; nullptr when none came back.
  std::shared_ptr<QorWebData> Reasons();
  // "CapacitySupport" of the settings row: its whole number, -1 when there is none.
  int32_t CapacityValue() const;
  void Unassign(bool unschedule);
  void CloseOut(int16_t status);
  void RescheduleChosen();
  void AvailableSchedule();
  void SendMessage();
  void NextStatus();
  void ManualCall();
  void QuickAssignChosen();

  bool initialized_ = false;
  std::shared_ptr<QorWebData> masterData_;
  std::string options_;
  std::shared_ptr<Translate> translator_;
  std::shared_ptr<QorWebData> config_;
  std::string buid_;
  std::shared_ptr<frmMenuContainer> menuForm_;
  std::shared_ptr<WorkOrders> wos_;
  RouteEntityRef entity_;
  std::shared_ptr<FSR> fsr_;
  std::shared_ptr<FSRList> fsrs_;
  std::shared_ptr<WorkOrders> stacked_;
  cCancelRule mCancelRule;
  cNotDoneRule mNDRule;
  bool mNextStatusEnabled = false;
  std::shared_ptr<frmStatusChange> ChangeStatus;
  std::shared_ptr<frmTimeSlotPriority> mTimeSlotForm;
  ScopedConnection statusRelay_;
};

}  // namespace qor::stavelin
