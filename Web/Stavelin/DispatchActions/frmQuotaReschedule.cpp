#include "Web/Stavelin/DispatchActions/frmQuotaReschedule.h"

#include <algorithm>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchActions/SlotChoices.h"
#include "Web/Stavelin/DispatchActions/frmTimeSlotPriority.h"
#include "Web/Stavelin/Model/IRoute.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {
constexpr int kReasonRoom = 500;  // the list's extra height without the reason controls
}

frmQuotaReschedule::frmQuotaReschedule() : forms::Form("frmQuotaReschedule", "frmQuotaReschedule") {
  SetShowInTaskbar(false);
  Move(0, 0, 5000, 5300);
  lblTitle.Move(120, 120, 4600, 480);
  lvAvailable.Move(120, 660, 4600, 2100);
  lvAvailable.SetView(forms::lvwReport);
  lvAvailable.SetFullRowSelect(true);
  lvAvailable.SetHideSelection(false);
  lvAvailable.ColumnHeaders().Add(0, "", "Available Date", 1500);
  lvAvailable.ColumnHeaders().Add(0, "", "Available TimeSlot", 2700);
  lblReason.Move(120, 2840, 1000, 300);
  cmbReason.Move(1200, 2820, 3520, 315);
  cmbReason.SetStyle(2);  // a drop-down list
  const int buttons = 3280;
  cmdPrevious.Move(120, buttons, 1100, 400);
  cmdOK.Move(1270, buttons, 1100, 400);
  cmdNext.Move(2420, buttons, 1100, 400);
  cmdOverride.Move(3570, buttons, 1150, 400);
  lblOverrideHandle.Move(120, 3820, 1500, 300);
  txtOverrideHandle.Move(1650, 3800, 1900, 315);
  txtOverrideHandle.SetText("");
  cmdOverrideRefresh.Move(3620, 3780, 1100, 360);
  cmdOK.SetDefault(true);
  cmdPrevious.Click.Connect([this] { Page(-1); });
  cmdNext.Click.Connect([this] { Page(1); });
  cmdOverride.Click.Connect([this] { cmdOverride_Click(); });
  cmdOverrideRefresh.Click.Connect([this] { cmdOverrideRefresh_Click(); });
  cmdOK.Click.Connect([this] { cmdOK_Click(); });
}

void frmQuotaReschedule::SetCaptions() {
  const Translate& x = *with_.Translator;
  lblTitle.SetCaption(x.Phrase("frmTSP-TitleQuotaResched", "Please select a time slot and schedule date for this work order:"));
  cmdPrevious.SetCaption(x.Phrase("frmTSP-Previous", "Previous"));
  cmdOK.SetCaption(x.Phrase("frmTSP-Reschedule", "Reschedule"));
  cmdNext.SetCaption(x.Phrase("frmTSP-Next", "Next"));
  cmdOverride.SetCaption(x.Phrase("frmTSP-Override", "Override"));
  cmdOverrideRefresh.SetCaption(x.Phrase("frmTSP-Refresh", "Refresh"));
  lblOverrideHandle.SetCaption(x.Phrase("frmTSP-OverrideHandle", "Override Handle"));
  lblReason.SetCaption(x.Phrase("frmSC-Reason", "Reason:"));
  SlotChoices::CaptionColumns(lvAvailable, x);
}

void frmQuotaReschedule::Reschedule(const std::shared_ptr<Workorder>& WO, const Setup& With) {
  with_ = With;
  wo_ = WO;
  with_.Translator = SlotChoices::TranslatorOr(with_.Translator, with_.MasterData.get());
  SetCaptions();
  lvAvailable.ListItems().Clear();
  SetCaption(with_.Translator->Phrase("frmTSP-Caption", "Work Order %0%", wo_->WorkOrderID()));
  start_ = with_.Today;
  ShowData(with_.FirstResult);
  lblOverrideHandle.SetVisible(false);
  txtOverrideHandle.SetVisible(false);
  cmdOverrideRefresh.SetVisible(false);
  const bool reasons = SlotChoices::LoadReasons(cmbReason, with_.ReasonData.get(), wo_->JobType());
  lblReason.SetVisible(reasons);
  cmbReason.SetVisible(reasons);
  if (!reasons) lvAvailable.SetHeight(lvAvailable.Height() + kReasonRoom);
  Show(forms::vbModal, with_.Owner ? with_.Owner->Parent() : nullptr);
}

void frmQuotaReschedule::ShowData(const std::shared_ptr<QorWebTable>& Result) {
  try {
    SlotChoices::ShowData(lvAvailable, Result.get(), *wo_, with_.MasterData.get(), with_.DateFormat);
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), e.Description(), "QuotaReschedule:ShowData", with_.Translator, this);
  }
}

void frmQuotaReschedule::AskWindow() {
  std::string start = FormatPicture(start_, "yyyy-MM-dd");
  int16_t days = with_.Days;
  std::string handle = OverrideHandle;
  std::shared_ptr<QorWebTable> result;
  QuotaRequest.Raise(wo_, start, days, handle, result);
  ShowData(result);
}

void frmQuotaReschedule::Page(int direction) {
  OverrideHandle.clear();
  const double step = with_.Days + 1;
  // Previous never pages before today.
  start_ = Date{direction > 0 ? start_.serial + step : std::max(start_.serial - step, with_.Today.serial)};
  AskWindow();
}

void frmQuotaReschedule::cmdOverride_Click() {
  lblOverrideHandle.SetVisible(true);
  txtOverrideHandle.SetVisible(true);
  cmdOverrideRefresh.SetVisible(true);
}

void frmQuotaReschedule::cmdOverrideRefresh_Click() {
  try {
    if (txtOverrideHandle.Text().empty()) {
      forms::MsgBox(with_.Translator->Phrase("frmQuotaReschedule-Override", "Please enter the override handle"),
                    forms::vbOKOnly);
      return;
    }
    OverrideHandle = txtOverrideHandle.Text();
    AskWindow();
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), e.Description(), "Override Refresh", with_.Translator, this);
  }
}

void frmQuotaReschedule::cmdOK_Click() {
  // A row chosen, with its slot: nothing happens otherwise.
  const auto item = lvAvailable.SelectedItem();
  if (lvAvailable.ListItems().Count() == 0 || !item || item->SubItems(1).empty()) return;
  try {
    Confirm(*item);
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), e.Description(), "frmQuotaReschedule.cmdOK", with_.Translator, this);
    return;
  }
  forms::Unload(*this);
}

void frmQuotaReschedule::Confirm(const forms::ListItem& item) {
  const std::string code = SlotChoices::KeyCode(item.Key());
  Date day{};
  if (!TryParseDate(SlotChoices::KeyDate(item.Key()), day)) Raise(err::TypeMismatch, "frmQuotaReschedule");
  std::string reason = cmbReason.Visible() ? cmbReason.Text() : std::string();
  OverrideHandle = txtOverrideHandle.Text();
  std::shared_ptr<Workorder> copy = wo_->CloneWorkorder();
  if (with_.Route) with_.Route->InsertTime(wo_, with_.InsertMinute);
  if (!reason.empty())
    reason = frmTimeSlotPriority::LookupReasonCode("UN", wo_->JobType(), reason, with_.ReasonData.get());
  // The order keeps its own priority: the dialog offers none.
  wo_->Reschedule(code, std::to_string(wo_->Priority()), reason);
  wo_->SetReasonCode(reason);
  SlotChoices::MoveToSlot(*wo_, day, with_.MasterData.get(), code);
  std::string action = FormatPicture(copy->SchedDate(), "yyyy-MM-dd") == "9999-01-01" ? "+" : "*";
  std::string handle = OverrideHandle, accept;
  BookRequest.Raise(wo_, action, handle, accept, copy);
}

}  // namespace qor::stavelin
