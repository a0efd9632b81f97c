#include "Web/Stavelin/DispatchActions/frmTimeSlotPriority.h"

#include <algorithm>
#include <cmath>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/DispatchActions/SlotChoices.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {
constexpr char kSep = '\x01';
std::string Field(QorWebRow& row, const char* column) { return row.Field(Variant(column)); }
std::string SlotField(const QorWebTable& table, QorWebRow& row, const char* name) {
  return row.Field(Variant(SlotChoices::SlotColumn(table, name)));
}
}  // namespace

frmTimeSlotPriority::frmTimeSlotPriority() : forms::Form("frmTimeSlotPriority", "frmTimeSlotPriority") {
  SetShowInTaskbar(false);
  Move(0, 0, 5200, 4200);
  lblTitle.Move(120, 120, 4900, 480);
  Label2.Move(120, 720, 1500, 300);
  cmbTimeSlots.Move(1700, 700, 3300, 315);
  cmbTimeSlots.SetStyle(2);  // a drop-down list
  Label3.Move(120, 1140, 1500, 300);
  txtPriority.Move(1700, 1120, 800, 315);
  txtPriority.SetText("1");
  dpDate.Move(1700, 1500, 3300, 315);
  dpDate.SetCaption("");
  lblDate.Move(120, 1540, 1500, 300);
  lblReason.Move(120, 1950, 1500, 300);
  cmbReason.Move(1700, 1950, 3300, 315);
  cmbReason.SetStyle(2);  // a drop-down list
  cmdOK.Move(1700, 2500, 1500, 400);
  cmdCancel.Move(3400, 2500, 1500, 400);
  cmdOK.SetDefault(true);
  cmdCancel.SetCancel(true);
  cmdOK.Click.Connect([this] { cmdOK_Click(); });
  cmdCancel.Click.Connect([this] { cmdCancel_Click(); });
  // Digits only, Backspace included in what is thrown away.
  txtPriority.KeyPress.Connect([](int& key) {
    if (key < '0' || key > '9') key = 0;
  });
}

void frmTimeSlotPriority::SetCaptions() {
  const Translate& x = *translator_;
  Label2.SetCaption(x.Phrase("frmTSP-TimeSlot", "Time Slot:"));
  lblDate.SetCaption(x.Phrase("frmTSP-SchedDate", "Schedule Date:"));
  Label3.SetCaption(x.Phrase("frmTSP-Priority", "Priority:"));
  lblReason.SetCaption(x.Phrase("frmSC-Reason", "Reason"));
  cmdCancel.SetCaption(x.Phrase("Cancel", "Cancel"));
  cmdOK.SetCaption(x.Phrase("Reschedule", "Reschedule"));
}

void frmTimeSlotPriority::LoadTimeSlots(Workorder& WO, QorWebData& MasterData) {
  cmbTimeSlots.Clear();
  codes_.clear();
  const std::string current = WO.TimeSlotCode();
  std::string priority = std::to_string(WO.Priority());
  txtPriority.SetText(priority == "0" ? "1" : priority);
  int selected = -1;
  if (MasterData.Exists("TimeSlot")) {
    auto table = MasterData.Table(Variant("TimeSlot"));
    int32_t n = 0;
    for (const auto& row : table->NewEnum()) {
      cmbTimeSlots.AddItem(SlotField(*table, *row, "Desc"));
      cmbTimeSlots.SetItemData(cmbTimeSlots.NewIndex(), n++);
      const std::string code = SlotField(*table, *row, "Code");
      codes_ += code + kSep;
      if (code == current) selected = cmbTimeSlots.NewIndex();
    }
  }
  if (selected < 0 && cmbTimeSlots.ListCount() > 0) selected = 0;
  if (selected >= 0) cmbTimeSlots.SetListIndex(selected);
}

bool frmTimeSlotPriority::ChangeTimeSlotPriority(Workorder& WO, QorWebData& MasterData,
                                                 const std::shared_ptr<Translate>& Translator, forms::Control* Owner) {
  ok_ = false;
  translator_ = Translator ? Translator : std::make_shared<Translate>();
  SetCaptions();
  dpDate.SetVisible(false);
  lblDate.SetVisible(false);
  lblReason.SetVisible(false);
  cmbReason.SetVisible(false);
  cmdCancel.SetTop(cmbTimeSlots.Top() + cmbTimeSlots.Height() + 80 + 420);
  cmdOK.SetTop(cmdCancel.Top());
  SetHeight(cmdCancel.Top() + cmdCancel.Height() + 80 + (Height() - ScaleHeight()));
  LoadTimeSlots(WO, MasterData);
  lblTitle.SetCaption(translator_->Phrase("frmTSP-TitleTSP", "Please select a time slot and a priority for this work order:"));
  SetCaption(translator_->Phrase("frmTSP-Caption", "Work Order %0%", WO.WorkOrderID()));
  Show(forms::vbModal, Owner ? Owner->Parent() : nullptr);
  if (ok_) WO.Reschedule(timeSlot_, std::to_string(priority_), "");
  return ok_;
}

bool frmTimeSlotPriority::Ask(Workorder& WO, QorWebData& MasterData, const std::string& DateText,
                              const std::shared_ptr<Translate>& Translator, forms::Control* Owner, QorWebData* ReasonData,
                              const std::string& caption) {
  ok_ = false;
  if (Translator) {
    translator_ = Translator;
  } else {
    translator_ = std::make_shared<Translate>();
    TryStep([&] { translator_->Initialize(MasterData); });
  }
  SetCaptions();
  SetCaption(caption.empty() ? translator_->Phrase("frmTSP-Caption", "Work Order %0%", WO.WorkOrderID())
                             : translator_->Phrase("frmTSP-Caption2", caption));
  lblTitle.SetCaption(translator_->Phrase("frmTSP-TitleResched",
                                          "Please select a time slot, priority, and schedule date for this work order:"));
  dpDate.SetVisible(true);
  lblDate.SetVisible(true);
  dpDate.SetTop(cmbTimeSlots.Top() + cmbTimeSlots.Height() + 80 + 420);
  lblDate.SetTop(dpDate.Top() + 40);
  const bool reasons = SlotChoices::LoadReasons(cmbReason, ReasonData, WO.JobType());
  lblReason.SetVisible(reasons);
  cmbReason.SetVisible(reasons);
  if (reasons) {
    lblReason.SetTop(std::max(lblDate.Top() + lblDate.Height(), dpDate.Top() + dpDate.Height()) + 110);
    cmbReason.SetTop(lblReason.Top() + lblReason.Height() + 10);
    cmdCancel.SetTop(cmbReason.Top() + cmbReason.Height() + 40);
  } else {
    cmdCancel.SetTop(lblDate.Top() + lblDate.Height() + 110);
  }
  // The date picker shows its month: the buttons stand below it.
  const int below = dpDate.Top() + dpDate.Height() + 110;
  if (cmdCancel.Top() < below) cmdCancel.SetTop(below);
  cmdOK.SetTop(cmdCancel.Top());
  SetHeight(cmdCancel.Top() + cmdCancel.Height() + 80 + (Height() - ScaleHeight()));
  LoadTimeSlots(WO, MasterData);
  dpDate.SetValue(DateText.empty() ? FormatPicture(WO.SchedDate(), "yyyy-MM-dd") : DateText);
  Show(forms::vbModal, Owner ? Owner->Parent() : nullptr);
  return ok_;
}

bool frmTimeSlotPriority::Reschedule(Workorder& WO, QorWebData& MasterData, const std::string& DateText,
                                     const std::shared_ptr<Translate>& Translator, forms::Control* Owner,
                                     QorWebData* ReasonData) {
  if (!Ask(WO, MasterData, DateText, Translator, Owner, ReasonData, "")) return false;
  const std::string reason = reason_.empty() ? "" : LookupReasonCode("UN", WO.JobType(), reason_, ReasonData);
  WO.Reschedule(timeSlot_, std::to_string(priority_), reason);
  return true;
}

bool frmTimeSlotPriority::Reschedule(WorkOrders& Orders, QorWebData& MasterData, const std::string& DateText,
                                     const std::shared_ptr<Translate>& Translator, forms::Control* Owner,
                                     QorWebData* ReasonData) {
  if (Orders.Count() == 0) return false;
  if (!Ask(*Orders.item(1), MasterData, DateText, Translator, Owner, ReasonData, "Reschedule")) return false;
  Date day{};
  const bool dated = TryParseDate(date_, day);
  const int32_t start = SlotChoices::SlotStartMinute(&MasterData, timeSlot_);
  for (const auto& wo : Orders) {
    const std::string reason = reason_.empty() ? "" : LookupReasonCode("UN", wo->JobType(), reason_, ReasonData);
    wo->Reschedule(timeSlot_, std::to_string(priority_), reason);
    // Without a slot row there is no start to give: the date and start stay.
    if (dated && start >= 0) wo->Reschedule(day, start);
  }
  return true;
}

std::string frmTimeSlotPriority::LookupReasonCode(const std::string& JobStatus, const std::string& JobType,
                                                  const std::string& ReasonDesc, QorWebData* ReasonData) {
  std::string code;
  TryStep([&] {
    if (!ReasonData || !ReasonData->Exists("Reason")) return;
    // Both sides compare trimmed: a code list padded by its host still matches.
    const std::string wanted = Trim(ReasonDesc), wantedType = Trim(JobType);
    // The table is held while its rows are walked.
    const auto table = ReasonData->Table(Variant("Reason"));
    for (const auto& row : table->NewEnum()) {
      if (Field(*row, "JobStatus") != JobStatus) continue;
      const std::string type = Trim(Field(*row, "JobType"));
      if ((type == wantedType || type.empty()) && Trim(Field(*row, "ReasonDesc")) == wanted) {
        code = Field(*row, "Reason");
        if (!type.empty()) return;
      }
    }
  });
  return code;
}

void frmTimeSlotPriority::cmdOK_Click() {
  // Nothing chosen from an empty list: nothing is applied.
  if (cmbTimeSlots.ListIndex() < 0) return;
  ok_ = true;
  const auto parts = Split(codes_, std::string(1, kSep));
  const int at = cmbTimeSlots.ItemData(cmbTimeSlots.ListIndex());
  timeSlot_ = at >= 0 && at < static_cast<int>(parts.size()) ? parts[static_cast<size_t>(at)] : std::string();
  const double typed = Val(txtPriority.Text());
  priority_ = typed >= 2147483647.0 ? 2147483647 : static_cast<int32_t>(std::lround(typed));
  if (priority_ <= 0) priority_ = 1;
  reason_ = cmbReason.Visible() ? cmbReason.Text() : "";
  date_ = dpDate.Value();
  forms::Unload(*this);
}

void frmTimeSlotPriority::cmdCancel_Click() {
  ok_ = false;
  forms::Unload(*this);
}

}  // namespace qor::stavelin
