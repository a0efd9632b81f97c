// WOFSRMenus: what the items of the work-order menu do. Most end in one of the controller's
// events; some ask the dispatcher first or open a dialog whose objects the owner hands over
// through the "for dialog" events. The board is disabled for the whole action.
#include <cmath>
#include <string>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Web/ControlKit/Translate.h"
#include "Web/ControlKit/modTimeLine.h"
#include "Web/Stavelin/CloseOutConfig/WOSMain.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchActions/WOAvailableSlots.h"
#include "Web/Stavelin/DispatchActions/WOFSRMenus.h"
#include "Web/Stavelin/DispatchActions/WOQuotaReschedule.h"
#include "Web/Stavelin/DispatchActions/frmStatusChange.h"
#include "Web/Stavelin/DispatchActions/frmTimeSlotPriority.h"
#include "Web/Stavelin/MapView/frmQuickAssign.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {

// Today's date without its time.
Date Today() { return Date{std::floor(Clock::Now().serial)}; }

}  // namespace

// Without a translator the built-in text is used, so messages and titles still appear.
std::string WOFSRMenus::P(const std::string& key, const std::string& text) const {
  if (!translator_) return text;
  return translator_->Phrase(key, text);
}

// The result stays null when no handler sets a window, so callers pass on a pointer that may be
// null.
forms::Control* WOFSRMenus::ParentForDialog() {
  forms::Control* parent = nullptr;
  WOFSRParentForDialog.Raise(parent);
  return parent;
}

bool WOFSRMenus::Confirm(const char* key, const char* text, const std::string& message) {
  // The title joins two phrases, for example "Confirm" and "Unassign" to "Confirm Unassign".
  const std::string title = P("Menu-mnuWOConfirmTitle", "Confirm") + " " + P(key, text);
  return forms::MsgBox(message, forms::vbYesNo + forms::vbQuestion + forms::vbSystemModal, title) == forms::vbYes;
}

void WOFSRMenus::MenuForm_WOMenu(int16_t Index) {
  bool off = false;
  EnableControls.Raise(off);
  // A failed action is shown, and the board is enabled again as after any other.
  try {
    RunWOItem(Index);
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), e.Description(), "WOFSRMenus.MenuForm_WOMenu", translator_, nullptr);
  }
  bool on = true;
  EnableControls.Raise(on);
}

// The chosen index selects the action for the entity stored by ShowWOMenu. The order is null for
// an entity that is no work order, and the cases that need one test for it; the methods that work
// on the whole selection check wos_ themselves.
void WOFSRMenus::RunWOItem(int16_t Index) {
  std::shared_ptr<Workorder> order = ClickedOrder();
  switch (Index) {
    case QuickAssignItem:
      if (order) QuickAssignChosen();
      break;
    case ShowDetailItem:
      if (entity_) EntityInfoRequested.Raise(entity_);
      break;
    case UnassignItem:
    case UnscheduleItem:
      if (entity_) Unassign(Index == UnscheduleItem);
      break;
    case NotDoneItem:
      // The codes handed to CloseOut are 2 for not done, 1 for cancel and 0 for complete.
      if (order) CloseOut(2);
      break;
    case CancelItem:
      if (order) CloseOut(1);
      break;
    case CompleteItem:
      if (order) CloseOut(0);
      break;
    case RescheduleItem:
      RescheduleChosen();
      break;
    case AvailableScheduleItem:
      AvailableSchedule();
      break;
    case UndoItem:
      if (order) UndoPending.Raise(order);
      break;
    case CommitItem:
      if (entity_ && order) {
        CommitPending.Raise(order);
        // The handler may put another object into the reference, so the stored entity follows it
        // and later actions work on the same order.
        entity_ = order;
      }
      break;
    case MessageItem:
      SendMessage();
      break;
    case BoxHitItem:
      if (order && wos_)
        for (const auto& wo : *wos_) {
          std::shared_ptr<Workorder> each = wo;
          BoxHit.Raise(each);
        }
      break;
    case NextStatusItem:
      NextStatus();
      break;
    case ManualCallItem:
      ManualCall();
      break;
    default:
      break;
  }
}

// The order passes by reference through the events, and the stored entity is set again after the
// steps that may replace it. Handlers of BeforeQuickAssign supply the technicians.
void WOFSRMenus::QuickAssignChosen() {
  forms::Control* parent = ParentForDialog();
  std::shared_ptr<FSRList> techs;
  std::shared_ptr<Workorder> order = ClickedOrder();
  BeforeQuickAssign.Raise(techs, order);
  entity_ = order;
  int32_t start = 0;
  std::shared_ptr<FSR> chosen = frmQuickAssign::QuickAssign(techs, order, start, translator_, config_, parent);
  entity_ = order;
  // Raised before the choice is tested, so the owner gets its closing event after a cancelled
  // dialog too.
  AfterQuickAssign.Raise(techs);
  if (!chosen) return;
  QuickAssign.Raise(order, chosen, start);
  entity_ = order;
}

void WOFSRMenus::Unassign(bool unschedule) {
  // Just the wording depends on the count. For orders 11 and 12 the question ends in "Work Orders
  // 11 12"; for one order it ends in "Work Order 11".
  const int count = wos_ ? wos_->Count() : 0;
  std::string message = unschedule ? P("Menu-mnuWOConfirmUnSchedule", "Select Yes to confirm Unschedule")
                                   : P("Menu-mnuWOConfirmUN", "Select Yes to confirm Unassign");
  message += " " + (count < 2 ? P("Menu-mnuWOWorkOrder", "Work Order") : P("Menu-mnuWOWorkOrders", "Work Orders"));
  if (wos_)
    for (const auto& wo : *wos_) message += " " + wo->WorkOrderID();
  const bool yes = unschedule ? Confirm("frmSC-optStatus4", "Unschedule", message)
                              : Confirm("frmSC-optStatus3", "Unassign", message);
  if (!yes) return;
  ParentForDialog();
  if (!wos_) return;
  // Just a setting of 0 asks for a booking here; -1, the value for a missing setting, does not.
  const bool capacity = CapacityValue() == 0;
  for (const auto& wo : *wos_) {
    std::shared_ptr<Workorder> order = wo;
    if (unschedule) {
      // The copy is taken before Unschedule changes the order, and the booking is requested first
      // as well, so the handler still sees the order's schedule as it was.
      std::shared_ptr<Workorder> copy = order->CloneWorkorder();
      if (capacity) {
        std::string action = "-";
        BookRequest.Raise(order, action, copy);
      }
      frmStatusChange::Unschedule(*order);
    }
    std::string status = "UN", sub, reason;
    // Both variants send "UN"; unscheduling differs in the steps before it.
    StatusChange.Raise(order, status, sub, reason);
    // Marked after the event has been raised. From then on SetWOItemStates treats the order as
    // pending, which offers Undo and Commit unless it is submitted.
    order->SetPending(true);
  }
}

// Callers tell the values apart: 0 makes Unassign request bookings, and -1 sends RescheduleChosen
// to the time-slot dialog. A stored -1 therefore acts like a missing setting.
int32_t WOFSRMenus::CapacityValue() const {
  int32_t value = -1;
  try {
    if (!config_ || !config_->Exists("FMConfiguration")) return -1;
    auto table = config_->Table(Variant("FMConfiguration"));
    if (!table->Exists("CapacitySupport") || table->Count() < 1) return -1;
    value = CLng(Variant(table->Row(1)->Field(Variant("CapacitySupport"))));
  } catch (const Error&) {
    // A value that is no number counts as capacity support off.
    value = -1;
  }
  return value;
}

// Wraps the owner's close-out dialog in a pair of events, one pair for complete and another for
// not done and cancel. Without a close-out object the pair is still raised. If the dialog throws,
// the closing event is skipped and MenuForm_WOMenu reports the error.
void WOFSRMenus::CloseOut(int16_t status) {
  forms::Control* parent = ParentForDialog();
  if (status == 0)
    BeforeComplete.Raise();
  else
    BeforeStatusChange.Raise();
  std::shared_ptr<WOSMain> wos;
  WOFSRWOSForDialog.Raise(wos);
  std::shared_ptr<Workorder> order = ClickedOrder();
  // The profile data goes along for a cancel only; the other two statuses pass null.
  if (wos) wos->ChangeStatus(status, order, status == 1 ? config_ : nullptr, parent);
  if (status == 0)
    AfterComplete.Raise();
  else
    AfterStatusChange.Raise();
}

std::shared_ptr<QorWebData> WOFSRMenus::Reasons() {
  // Collections count from 1, so an empty selection must leave before item(1) is read. Callers
  // that get a non-null result also know that wos_ held an order.
  if (!wos_ || wos_->Count() == 0) return nullptr;
  std::shared_ptr<QorWebData> reasons = std::make_shared<QorWebData>();
  std::string buid = wos_->item(1)->BUID();
  std::string tables = "Reason";
  GetMasterData.Raise(buid, tables, reasons);
  return reasons;
}

void WOFSRMenus::RescheduleChosen() {
  std::shared_ptr<QorWebData> reasons = Reasons();
  if (!reasons) return;
  // Two ways to reschedule: the time-slot dialog takes the whole selection and its orders are then
  // announced one by one, while the quota search handles just the first order.
  if (Holds("EXTAVLSCHD") || CapacityValue() == -1) {
    mTimeSlotForm = std::make_shared<frmTimeSlotPriority>();
    forms::Control* parent = ParentForDialog();
    if (!masterData_) return;
    // A dialog that answers false ends the action before any order is announced.
    if (!mTimeSlotForm->Reschedule(*wos_, *masterData_, "", translator_, parent, reasons.get())) return;
    for (const auto& wo : *wos_) {
      std::shared_ptr<Workorder> order = wo;
      Reschedule.Raise(order);
    }
    return;
  }
  forms::Control* parent = ParentForDialog();
  std::shared_ptr<WOQuotaReschedule> quota;
  WOQuotaRescheduleForDialog.Raise(quota);
  if (!quota || !wos_) return;
  std::shared_ptr<Workorder> first = wos_->item(1);
  Date today = Today();
  int32_t minute = 0;
  // Starts from today at midnight; no Reschedule event is raised here after this call.
  quota->StartReschedule(first, today, reasons, nullptr, parent, minute);
}

void WOFSRMenus::AvailableSchedule() {
  std::shared_ptr<QorWebData> reasons = Reasons();
  if (!reasons) return;
  forms::Control* parent = ParentForDialog();
  std::shared_ptr<WOAvailableSlots> slots;
  WOAvailableScheduleForDialog.Raise(slots);
  if (!slots || !wos_) return;
  std::shared_ptr<Workorder> first = wos_->item(1);
  // The search begins on the day after today: a clock serial of 45000.75 is floored to 45000 and
  // becomes 45001.
  Date tomorrow = DateAdd("d", 1, Today());
  bool done = false;
  slots->StartReschedule(first, tomorrow, reasons, nullptr, parent, done);
  // Just the first order was searched for, so it alone is announced, and only when the dialog
  // changed it.
  if (done) Reschedule.Raise(first);
}

void WOFSRMenus::SendMessage() {
  if (!wos_ || wos_->Count() == 0) return;
  std::string text = P("Menu-WOs", "WOs") + ": ";
  std::string recipients;
  for (const auto& wo : *wos_) {
    text += wo->JobID() + " - " + wo->WorkOrderID() + ", ";
    const std::string login = wo->FSRLoginID();
    // Orders with an empty login or a user number of 0 add no recipient, but their text stays in
    // the message.
    if (!login.empty() && wo->FsrUserUID() != 0 && recipients.find(login + ";") == std::string::npos)
      recipients += login + ";";
  }
  if (recipients.empty()) {
    forms::MsgBox(P("Menu-mnuWOClick1", "No Tech(s) associated with selected WO(s)"),
                  forms::vbExclamation + forms::vbOKOnly + forms::vbSystemModal,
                  P("Menu-mnuWOClick2", "Tech(s) Not Found"));
    return;
  }
  recipients.pop_back();
  // Removes the last ", ", as pop_back removes the last semicolon: "J1 - 11, J2 - 12, " becomes
  // "J1 - 11, J2 - 12". At least one order was added, so there are always two characters to cut.
  text.resize(text.size() - 2);
  FSRSendMessage.Raise(recipients, text);
}

void WOFSRMenus::NextStatus() {
  if (!wos_) return;
  for (const auto& wo : *wos_) {
    const std::string message =
        P("Menu-mnuWOConfirmNXStatus", "Select Yes to confirm Next Status") + " for Workorder:" + wo->WorkOrderID();
    // The question is asked per order, and a No skips that order while the rest are still asked
    // about.
    if (!Confirm("frmSC-optStatus5", "Next Status", message)) continue;
    std::shared_ptr<Workorder> order = wo;
    std::string status = "NX", sub, reason;
    StatusChange.Raise(order, status, sub, reason);
  }
}

void WOFSRMenus::ManualCall() {
  if (!wos_) return;
  for (const auto& wo : *wos_) {
    const std::string name = "\"" + wo->FirstName() + " " + wo->LastName() + "\"";
    const std::string when = kit::modTimeLine::MinutesToHHMM(wo->EstSTDateTime());
    // P takes no values for placeholders, so Phrase is called directly; an empty translator takes
    // the place of a missing one to keep this a single path. The name goes to %0% and the
    // estimated time to %1%.
    const kit::Translate none;
    const kit::Translate& xlat = translator_ ? *translator_ : none;
    const std::string message = xlat.Phrase("Menu-mnuWOConfirmManualIVR",
                                            "A Manual Call will be imitated for %0% with an estimated time of %1%",
                                            name, when) +
                                " for Workorder:" + wo->WorkOrderID();
    if (!Confirm("frmSC-optStatus6", "Send Manual IVR Call", message)) continue;
    std::shared_ptr<Workorder> order = wo;
    // The event takes its text by changeable reference, so the variable is made anew for each
    // order and a handler's change does not carry over to the next.
    std::string type = "OD";
    IVRCall.Raise(order, type);
  }
}

}  // namespace qor::stavelin
