#include "Web/Stavelin/DispatchActions/frmAvailSchedule.h"

#include <algorithm>
#include <cmath>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/PickerConstants.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/PickerFormat.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchActions/SlotChoices.h"
#include "Web/Stavelin/DispatchActions/frmTimeSlotPriority.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {
// The whole number a combo box's text holds (a text that is none raises 13).
int32_t WholeNumber(const std::string& text) {
  if (!IsNumeric(Variant(text))) Raise(err::TypeMismatch, "frmAvailSchedule");
  return static_cast<int32_t>(std::lround(Val(text)));
}
}  // namespace

frmAvailSchedule::frmAvailSchedule() : forms::Form("frmAvailSchedule", "frmAvailSchedule") {
  SetShowInTaskbar(false);
  Move(0, 0, 5400, 5600);
  lblStartDate.Move(120, 160, 1900, 300);
  dtpStartDate.Move(2100, 120, 1800, 315);
  lblDaysToSearch.Move(120, 560, 1900, 300);
  cmbDaysToSearch.Move(2100, 520, 800, 315);
  cmdSearch.Move(4000, 120, 1150, 400);
  lvAvailSlots.Move(120, 960, 5030, 2400);
  lvAvailSlots.SetView(forms::lvwReport);
  lvAvailSlots.SetFullRowSelect(true);
  lvAvailSlots.SetHideSelection(false);
  lvAvailSlots.ColumnHeaders().Add(0, "", "Available Date", lvAvailSlots.Width() / 2 - 50);
  lvAvailSlots.ColumnHeaders().Add(0, "", "Available TimeSlot", lvAvailSlots.Width() / 2);
  lblPriority.Move(120, 3480, 1900, 300);
  cmbPriority.Move(2100, 3440, 800, 315);
  lblReason.Move(120, 3880, 1900, 300);
  cmbReason.Move(2100, 3840, 3050, 315);
  lblStatus.Move(120, 4320, 5030, 300);
  cmdReschedule.Move(2700, 4700, 1150, 400);
  cmdClose.Move(4000, 4700, 1150, 400);
  for (forms::ComboBox* box : {&cmbDaysToSearch, &cmbPriority}) {
    box->SetStyle(2);  // a drop-down list
    for (int i = 1; i <= 9; ++i) box->AddItem(std::to_string(i));
  }
  cmbReason.SetStyle(2);
  lblPriority.SetCaption("Priority");
  cmdReschedule.SetDefault(true);
  cmdClose.SetCancel(true);
  cmdSearch.Click.Connect([this] { cmdSearch_Click(); });
  cmdReschedule.Click.Connect([this] { cmdReschedule_Click(); });
  cmdClose.Click.Connect([this] { forms::Unload(*this); });
}

void frmAvailSchedule::SetCaptions() {
  const Translate& x = *with_.Translator;
  cmdClose.SetCaption(x.Phrase("frmAS-Close", "Close"));
  cmdSearch.SetCaption(x.Phrase("frmAS-Search", "Search"));
  cmdReschedule.SetCaption(x.Phrase("Reschedule", "Reschedule"));
  lblDaysToSearch.SetCaption(x.Phrase("frmAS-DaysToSearch", "No. of days to search"));
  lblReason.SetCaption(x.Phrase("frmSC-Reason", "Reason"));
  lblStartDate.SetCaption(x.Phrase("frmAS-StartDate", "Start Date:"));
  SlotChoices::CaptionColumns(lvAvailSlots, x);
}

void frmAvailSchedule::ShowStatus(const char* key, const char* text) {
  const Translate& x = *with_.Translator;
  lblStatus.SetCaption(x.Phrase("frmAS-Status", "Status : %0%", x.Phrase(key, text)));
}

bool frmAvailSchedule::Reschedule(const std::shared_ptr<Workorder>& WO, const Setup& With) {
  with_ = With;
  rescheduled_ = false;
  with_.Translator = SlotChoices::TranslatorOr(with_.Translator, with_.MasterData.get());
  wo_ = WO;
  if (!wo_) return false;
  SetCaptions();
  SetCaption(with_.Translator->Phrase("frmTSP-Caption", "Work Order %0%", wo_->WorkOrderID()));
  lvAvailSlots.ListItems().Clear();
  dtpStartDate.SetValue(Variant(with_.Start));
  dtpStartDate.SetMinDate(Variant(Date{with_.Today.serial + 1}));
  if (!with_.DateFormat.empty()) {
    dtpStartDate.SetFormat(forms::dtpCustom);
    dtpStartDate.SetCustomFormat(kit::PickerFormat(with_.DateFormat));
  }
  cmbPriority.SetListIndex(4);  // "5"
  cmbDaysToSearch.SetListIndex(std::clamp<int>(with_.Days, 1, 9) - 1);
  ShowData(with_.FirstResult);
  const bool reasons = SlotChoices::LoadReasons(cmbReason, with_.ReasonData.get(), wo_->JobType());
  lblReason.SetVisible(reasons);
  cmbReason.SetVisible(reasons);
  Show(forms::vbModal, with_.Owner ? with_.Owner->Parent() : nullptr);
  if (!rescheduled_) return false;
  const std::string reason =
      reason_.empty() ? "" : frmTimeSlotPriority::LookupReasonCode("UN", wo_->JobType(), reason_, with_.ReasonData.get());
  wo_->Reschedule(timeSlot_, std::to_string(priority_), reason);
  SlotChoices::MoveToSlot(*wo_, chosen_, with_.MasterData.get(), timeSlot_);
  return true;
}

void frmAvailSchedule::ShowData(const std::shared_ptr<QorWebTable>& Result) {
  try {
    SlotChoices::ShowData(lvAvailSlots, Result.get(), *wo_, with_.MasterData.get(), with_.DateFormat);
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), e.Description(), "QuotaReschedule:ShowData", with_.Translator, this);
    return;
  }
  const bool any = lvAvailSlots.ListItems().Count() > 0;
  cmdReschedule.SetEnabled(any);
  if (any)
    ShowStatus("frmAS-Completed", "Completed");
  else
    ShowStatus("frmAS-NoAvlSlots", "There is no available timeslots");
}

void frmAvailSchedule::cmdSearch_Click() {
  try {
    cmdSearch.SetEnabled(false);
    cmdReschedule.SetEnabled(false);
    ShowStatus("frmAS-Searching", "Searching");
    int16_t days = static_cast<int16_t>(WholeNumber(cmbDaysToSearch.Text()));
    const Variant picked = dtpStartDate.Value();
    std::string start = picked.IsNull() ? std::string() : FormatPicture(CDate(picked), "yyyy-MM-dd");
    std::shared_ptr<QorWebTable> result;
    QuotaRequest.Raise(wo_, start, days, result);
    ShowData(result);
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), e.Description(), "frmAvailSchedule.cmdSearch", with_.Translator, this);
  }
  cmdSearch.SetEnabled(true);
}

void frmAvailSchedule::cmdReschedule_Click() {
  // Without a row chosen there is nothing to take.
  const auto item = lvAvailSlots.SelectedItem();
  if (!item) return;
  try {
    Date day{};
    if (!TryParseDate(SlotChoices::KeyDate(item->Key()), day)) Raise(err::TypeMismatch, "frmAvailSchedule");
    priority_ = WholeNumber(cmbPriority.Text());
    chosen_ = day;
    timeSlot_ = SlotChoices::KeyCode(item->Key());
    reason_ = cmbReason.Text();
    rescheduled_ = true;
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), e.Description(), "frmAvailSchedule.cmdReschedule", with_.Translator, this);
    return;
  }
  forms::Unload(*this);
}

}  // namespace qor::stavelin
