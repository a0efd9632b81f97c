#include "Web/Stavelin/DispatchActions/frmStatusChange.h"

#include <vector>

#include "Framework/QorUtility/Privileges.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/DialogCaptions.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {

constexpr char kReasonSep = '\x01';
// Each option's status and the privilege that offers it.
constexpr const char* kStatus[] = {"ND", "XO", "CP", "UN", "UN"};
constexpr const char* kPrivilege[] = {"ND", "XO", "CP", "UN", "UN"};
constexpr const char* kDesign[] = {"Not Done", "Cancel", "Complete as ordered", "Unassign", "Unschedule"};

// A field of a row by column name without regard to letter case; "" when there is none.
std::string FieldNoCase(QorWebTable& table, QorWebRow& row, const std::string& column) {
  for (int c = 1; c <= table.ColumnCount(); ++c)
    if (LCase(table.ColumnName(c)) == column) return row.Field(Variant(table.ColumnName(c)));
  return {};
}

}  // namespace

frmStatusChange::frmStatusChange() : forms::Form("frmStatusChange", "frmStatusChange") {
  SetShowInTaskbar(false);
  SetBorderStyle(forms::vbFixedDialog);
  Move(0, 0, 4500, 3900);
  for (int i = 0; i <= 4; ++i) {
    optStatus(i).Move(240, 180 + i * 360, 3900, 300);
    optStatus(i).SetCaption(kDesign[i]);
  }
  Label1.Move(240, 2040, 900, 300);
  cmbReason.Move(1140, 2000, 3000, 315);
  cmbReason.SetStyle(2);  // a drop-down list
  cmdOK.Move(1140, 2640, 1400, 400);
  cmdCancel.Move(2740, 2640, 1400, 400);
  cmdOK.SetDefault(true);
  cmdCancel.SetCancel(true);
  optStatus.Connect(&forms::OptionButton::Click, [this](int index) { optStatus_Click(index); });
  cmdOK.Click.Connect([this] { cmdOK_Click(); });
  cmdCancel.Click.Connect([this] { cmdCancel_Click(); });
  Unload.Connect([this](int& cancel) { Form_Unload(cancel); });
}

std::string frmStatusChange::P(const std::string& key, const std::string& text) const {
  return translator_->Phrase(key, text);
}

bool frmStatusChange::ChangeStatus(std::shared_ptr<QorWebData>& MasterData, WorkOrders& Orders,
                                   const std::string& Privileges, int32_t InitialOption, forms::Control* Owner,
                                   std::shared_ptr<kit::Translate> Translator) {
  masterData_ = MasterData;
  translator_ = std::move(Translator);
  if (!translator_) {
    translator_ = std::make_shared<kit::Translate>();
    if (masterData_) TryStep([&] { translator_->Initialize(*masterData_); });
  }
  SetCaptions();
  ok_ = false;
  if (InitialOption < 0 || InitialOption > 4) InitialOption = 0;
  int disabled = 0;
  for (int i = 0; i <= 4; ++i) {
    const bool allowed = HasPrivilege(Privileges, kPrivilege[i]);
    optStatus(i).SetEnabled(allowed);
    if (!allowed) ++disabled;
  }
  if (disabled == 5) {
    forms::MsgBox(P("frmSC-NoPrivileges", ""), forms::vbExclamation + forms::vbOKOnly + forms::vbSystemModal,
                  P("frmSC-NoPrivilegesTitle", ""));
    return false;
  }
  int chosen = InitialOption;
  if (!optStatus(chosen).Enabled())
    for (chosen = 0; chosen <= 4 && !optStatus(chosen).Enabled(); ++chosen) {
    }
  optStatus(chosen).SetValue(true);
  LoadReasons(chosen);
  unschedule_ = false;
  SetTag("");
  Show(forms::vbModal, Owner ? Owner->Parent() : nullptr);
  if (ok_)
    for (const auto& wo : Orders) {
      std::shared_ptr<Workorder> order = wo;
      if (unschedule_) Unschedule(*order);
      std::string status = status_, sub, reason = reason_;
      StatusChange.Raise(order, status, sub, reason);
    }
  SetTag("Unload");
  forms::Unload(*this);
  return ok_;
}

void frmStatusChange::Unschedule(Workorder& WO) {
  static_cast<IRouteEntity&>(WO).Reschedule(DateSerial(9999, 1, 1), WO.StartMin());
  WO.Reschedule(WO.TimeSlotCode(), "0", "");
}

void frmStatusChange::optStatus_Click(int Index) { LoadReasons(Index); }

void frmStatusChange::LoadReasons(int Index) {
  const std::string status = kStatus[Index];
  cmbReason.Clear();
  codes_.clear();
  int32_t n = 0;
  if (masterData_ && masterData_->Exists("Reason")) {
    auto table = masterData_->Table(Variant("Reason"));
    for (int r = 1; r <= table->Count(); ++r) {
      auto row = table->Row(r);
      if (FieldNoCase(*table, *row, "jobstatus") != status) continue;
      cmbReason.AddItem(FieldNoCase(*table, *row, "reasondesc"));
      cmbReason.SetItemData(cmbReason.NewIndex(), n++);
      codes_ += FieldNoCase(*table, *row, "reason") + kReasonSep;
    }
  }
  if (cmbReason.ListCount() > 0) {
    cmbReason.SetListIndex(0);
    cmbReason.SetEnabled(true);
    return;
  }
  cmbReason.AddItem(P("frmSC-NoReasonCodes", "No Reason Codes"));
  cmbReason.SetListIndex(0);
  cmbReason.SetEnabled(false);
}

void frmStatusChange::cmdOK_Click() {
  ok_ = true;
  const std::vector<std::string> codes = Split(codes_, std::string(1, kReasonSep));
  int chosen = 0;
  while (chosen < 4 && !optStatus(chosen).Value()) ++chosen;
  status_ = kStatus[chosen];
  unschedule_ = chosen == 4;
  reason_.clear();
  if (cmbReason.Enabled() && cmbReason.ListIndex() >= 0) {
    const int32_t at = cmbReason.ItemData(cmbReason.ListIndex());
    if (at >= 0 && at < static_cast<int32_t>(codes.size())) reason_ = codes[at];
  }
  forms::Unload(*this);
}

void frmStatusChange::cmdCancel_Click() { forms::Unload(*this); }

void frmStatusChange::Form_Unload(int& Cancel) {
  // Every way of closing hands control back to ChangeStatus with the fields intact.
  if (Tag() == "Unload") return;
  Cancel = 1;
  Hide();
}

void frmStatusChange::SetCaptions() {
  const kit::DialogCaptions x(translator_);
  x.Caption(*this, "frmSC-Caption", "Change Status for Work Order(s)");
  x.Caption(cmdCancel, "Cancel", "Cancel");
  x.Caption(cmdOK, "Change", "Change");
  x.Caption(Label1, "frmSC-Reason", "Reason:");
  for (int i = 0; i <= 4; ++i) x.Caption(optStatus(i), "frmSC-optStatus" + std::to_string(i), "");
}

}  // namespace qor::stavelin
