/*
 * Decides which menu items a clicked work order or technician gets, opens the popup and turns the
 * choice into events. Initialize must come first, since the privileges, the translator and the
 * rules feed the item states. The Show methods store the clicked entity and its selection before
 * the popup opens, and the menu handlers read these stored members, because the menu form's events
 * carry just an index.
 */
#include "Web/Stavelin/DispatchActions/WOFSRMenus.h"

#include "Framework/QorUtility/Privileges.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Menu.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchActions/frmMenuContainer.h"
#include "Web/Stavelin/DispatchActions/frmStatusChange.h"
#include "Web/Stavelin/DispatchActions/frmTimeSlotPriority.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "Web/Stavelin/Model/cDisplayCode.h"

namespace qor::stavelin {

namespace {

// Runs an optional step: an Error ends that step alone and the caller goes on. Other exception
// types still pass through.
template <class F>
void IgnoreFailure(F&& step) {
  try {
    step();
  } catch (const Error&) {
  }
}

}  // namespace

WOFSRMenus::WOFSRMenus() {
  // The rules' requests reach the owner as this controller's own, so the answer put into
  // Data comes back to the rule.
  auto relay = [this](std::string& buid, std::string& tables, std::shared_ptr<QorWebData>& data) {
    GetMasterData.Raise(buid, tables, data);
  };
  mCancelRule.GetMasterData.Connect(relay);
  mNDRule.GetMasterData.Connect(relay);
}

WOFSRMenus::~WOFSRMenus() = default;

void WOFSRMenus::Initialize(std::shared_ptr<QorWebData>& MasterData, std::string& PrivilegeList,
                            std::shared_ptr<Translate>& Translator, std::shared_ptr<QorWebData>& ProfileData,
                            std::string& Option) {
  masterData_ = MasterData;
  options_ = PrivilegeList;
  translator_ = Translator;
  config_ = ProfileData;
  buid_ = Option;
  initialized_ = true;
  // MenuForm captions a form it has just made; this call also renews the captions of a form made
  // earlier with another translator.
  MenuForm().SetMenuCaptions(translator_.get());
  // Both rules and the option are read whatever the cancel rules hold.
  if (!buid_.empty()) {
    // The casts give the two rule members a common pointer type for the list. Each rule gets its
    // tables before its Initialize is called.
    for (CloseOutRule* rule : {static_cast<CloseOutRule*>(&mCancelRule), static_cast<CloseOutRule*>(&mNDRule)}) {
      IgnoreFailure([&] {
        if (masterData_ && masterData_->Exists("SMS")) rule->SMSColl(*masterData_->Table(Variant("SMS")));
      });
      rule->MD(masterData_);
      bool ready = false;
      rule->Initialize(buid_, true, ready);
    }
  }
  IgnoreFailure([&] { ReadNextStatusOption(); });
}

void WOFSRMenus::ReadNextStatusOption() {
  // A missing table or column leaves the option at its present value, which is false at the start.
  if (!masterData_ || !masterData_->Exists("MCAOption")) return;
  auto table = masterData_->Table(Variant("MCAOption"));
  if (!table->Exists("Code") || !table->Exists("Enabled")) return;
  auto found = table->Find("Code", "EnableNXStatus");
  // The first matching row decides, and just the text "1" turns the option on.
  if (found->Count() > 0) mNextStatusEnabled = found->Row(1)->Field(Variant("Enabled")) == "1";
}

void WOFSRMenus::Terminate() {
  masterData_.reset();
  // Dropping the form lets the next MenuForm call build and connect a new one.
  menuForm_.reset();
  initialized_ = false;
}

frmMenuContainer& WOFSRMenus::MenuForm() {
  if (!menuForm_) {
    menuForm_ = std::make_shared<frmMenuContainer>();
    menuForm_->SetMenuCaptions(translator_.get());
    // The handlers are connected once, when the form is made; connecting them at each popup would
    // run an action several times per click.
    menuForm_->WOMenu.Connect([this](int16_t index) { MenuForm_WOMenu(index); });
    menuForm_->FSRMenu.Connect([this](int16_t index) { MenuForm_FSRMenu(index); });
    menuForm_->StackedJobsMenu.Connect([this](int16_t index) { MenuForm_StackedJobsMenu(index); });
  }
  return *menuForm_;
}

void WOFSRMenus::SetChangeStatus(const std::shared_ptr<frmStatusChange>& dialog) {
  ChangeStatus = dialog;
  // The old connection is dropped before the new one is made, so a replaced dialog no longer
  // reaches StatusChange. Passing null just disconnects.
  statusRelay_ = {};
  if (!dialog) return;
  statusRelay_ = dialog->StatusChange.Connect(
      [this](std::shared_ptr<Workorder>& wo, std::string& status, std::string& sub, std::string& reason) {
        StatusChange.Raise(wo, status, sub, reason);
      });
}

bool WOFSRMenus::Holds(const char* Code) const { return HasPrivilege(options_, Code); }

std::shared_ptr<Workorder> WOFSRMenus::ClickedOrder() const {
  if (!entity_ || entity_->EntityID() != reWorkOrder) return nullptr;
  return std::dynamic_pointer_cast<Workorder>(entity_);
}

// Works in layers. The order's state first turns items on or off; from the "UN" check onwards the
// steps only turn items off, so a later check can't give back what an earlier one took. A new
// restriction belongs after the state block, or that block may undo it.
void WOFSRMenus::SetWOItemStates(Workorder& order, bool multiple) {
  frmMenuContainer& form = MenuForm();
  auto enable = [&](std::initializer_list<int> items, bool on) {
    for (int i : items) form.mnuWO(i).SetEnabled(on);
  };
  enable({QuickAssignItem}, true);
  if (order.Pending() || order.Submitted()) {
    enable({UnassignItem, UnscheduleItem, NotDoneItem, CancelItem, NextStatusItem, ManualCallItem}, false);
    // Submitted outweighs pending. A pending order that is not submitted keeps Quick Assign and
    // gets Undo and Commit; a submitted one gets none of the three.
    if (order.Submitted()) enable({QuickAssignItem}, false);
    enable({RescheduleItem, AvailableScheduleItem, CompleteItem}, false);
    enable({UndoItem, CommitItem}, !order.Submitted());
  } else {
    enable({UnassignItem, UnscheduleItem, NotDoneItem, CancelItem, RescheduleItem, AvailableScheduleItem,
            CompleteItem, QuickAssignItem, ManualCallItem},
           true);
    enable({UndoItem, CommitItem}, false);
    enable({NextStatusItem}, mNextStatusEnabled);
  }
  if (order.JOBSTATUS() == "UN") enable({NotDoneItem, CompleteItem, NextStatusItem}, false);
  if (order.Scheduling() == 1)
    enable({CompleteItem, CancelItem, NotDoneItem, UnassignItem, UnscheduleItem, RescheduleItem,
            AvailableScheduleItem, QuickAssignItem, NextStatusItem},
           false);
  if (!Holds("UN")) enable({UnassignItem}, false);
  if (!Holds("CP")) enable({CompleteItem}, false);
  if (!Holds("RS")) enable({UnscheduleItem, RescheduleItem}, false);
  if (!Holds("ND")) {
    enable({NotDoneItem}, false);
  } else {
    // Both flags start false, so a rule that does not become ready disables the item just as a
    // refusal does. The rule is prepared for the order's own SMSID, not for the business unit
    // given to Initialize.
    bool ready = false, allowed = false;
    mNDRule.Initialize(order.SMSID(), false, ready);
    if (ready) mNDRule.AllowNotDone(order.SMSID(), order.JobType(), order.JobClass(), allowed);
    if (!allowed) enable({NotDoneItem}, false);
  }
  if (!Holds("XO")) {
    enable({CancelItem}, false);
  } else {
    bool ready = false, allowed = false;
    mCancelRule.Initialize(order.SMSID(), false, ready);
    // Unlike the not-done rule, the cancel rule also takes the job status into account.
    if (ready) mCancelRule.AllowCancel(order.SMSID(), order.JobType(), order.JobClass(), order.JOBSTATUS(), allowed);
    if (!allowed) enable({CancelItem}, false);
  }
  if (!Holds("AS")) enable({QuickAssignItem}, false);
  if (!Holds("IVR")) enable({ManualCallItem}, false);
  if (multiple) enable({RescheduleItem, AvailableScheduleItem}, false);
  // This item is hidden without its privilege, whereas the others are shown greyed.
  form.mnuWO(AvailableScheduleItem).SetVisible(Holds("EXTAVLSCHD"));
}

void WOFSRMenus::ShowWOMenu(std::shared_ptr<WorkOrders>& WOs, RouteEntityRef& Entity, float X, float Y,
                            forms::Control& window, bool HideStackedJobs) {
  if (!Entity) return;
  // WOs is a reference, so the caller also receives the new collection.
  if (!WOs) WOs = std::make_shared<WorkOrders>();
  wos_ = WOs;
  entity_ = Entity;
  auto order = std::dynamic_pointer_cast<Workorder>(Entity);
  IgnoreFailure([&] {
    // The clicked order joins before the count is taken below: with one other order selected the
    // count becomes 2, and both reschedule items are disabled.
    if (order && !WOs->Exists(order->UniqueID())) WOs->Add(order);
  });
  // A break or a depot has no menu.
  if (Entity->EntityID() != reWorkOrder || !order) return;
  frmMenuContainer& form = MenuForm();
  SetWOItemStates(*order, WOs->Count() > 1);
  // The stacked jobs: one item per order under the clicked one, as the board reports them.
  stacked_ = std::make_shared<WorkOrders>();
  std::shared_ptr<cDisplayCode> codes;
  if (!HideStackedJobs) StackedJobs.Raise(order, stacked_, codes);
  // Unloads from the top down and stops at 1; item 0 stays as the base of the control array and is
  // given new text below.
  for (int i = form.mnuStackedJobs.UBound(); i >= 1; --i) form.mnuStackedJobs.Unload(i);
  int n = 0;
  for (const auto& stacked : *stacked_) {
    // Item 0 exists already, so three stacked orders load just items 1 and 2.
    if (n > 0) form.mnuStackedJobs.Load(n);
    forms::Menu& item = form.mnuStackedJobs(n++);
    const std::string type = codes ? codes->UpdateJobTypeDisplayCode(stacked->JobType()) : stacked->JobType();
    item.SetCaption(stacked->JobID() + " - " + type + " - " + stacked->Address());
    // MenuForm_StackedJobsMenu finds the order by this tag, not by its position.
    item.SetTag(stacked->UniqueID());
  }
  form.mnuWO(StackedJobsItem).SetVisible(!HideStackedJobs && n > 0);
  forms::PopupMenu(window, form.mnuWOMenu, 0, X, Y);
}

void WOFSRMenus::ShowFSRMenu(std::shared_ptr<FSR>& Fsr, std::shared_ptr<FSRList>& FSRs, float X, float Y,
                             forms::Control& window, bool AllowOptimizeAll) {
  fsr_ = Fsr;
  // Kept non-null so that the optimise-all item has a list to walk, even an empty one.
  fsrs_ = FSRs ? FSRs : std::make_shared<FSRList>();
  frmMenuContainer& form = MenuForm();
  form.mnuFSR(4).SetEnabled(AllowOptimizeAll);
  // Without a technician the stored values are still replaced, but no menu opens.
  if (fsr_) forms::PopupMenu(window, form.mnuFSRMenu, 0, X, Y);
}

void WOFSRMenus::MenuForm_FSRMenu(int16_t Index) {
  try {
    RunFSRItem(Index);
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), e.Description(), "WOFSRMenus.MenuForm_FSRMenu", translator_, nullptr);
  }
}

void WOFSRMenus::RunFSRItem(int16_t Index) {
  switch (Index) {
    case 0:
      if (fsr_) FSRInfoRequested.Raise(fsr_);
      break;
    case 2:
      if (fsr_) FSRSendMessage.Raise(fsr_->LoginID(), std::string());
      break;
    case 3:
      if (fsr_) Optimize.Raise(fsr_);
      break;
    case 4:
      if (!fsrs_) fsrs_ = std::make_shared<FSRList>();
      for (const auto& tech : *fsrs_) {
        // The event takes a changeable reference; the copy keeps a handler from replacing the
        // list's own pointer. This case works on the list and needs no clicked technician.
        std::shared_ptr<FSR> route = tech;
        Optimize.Raise(route);
      }
      break;
    default:
      break;
  }
}

void WOFSRMenus::MenuForm_StackedJobsMenu(int16_t Index) {
  // An order no longer among the stacked ones raises nothing.
  IgnoreFailure([&] {
    const std::string key = MenuForm().mnuStackedJobs(Index).Tag();
    if (!stacked_ || !stacked_->Exists(key)) return;
    std::shared_ptr<Workorder> order = stacked_->item(key);
    BringToFront.Raise(order);
  });
}

}  // namespace qor::stavelin
