/*
 * Carries a work-order search in a loop: stored filters and results go out to the form, and the
 * user's new filters or chosen row come back as events. The latest request and its result table
 * must be set before WOListReady fires, since the handler reads both at that moment. One form
 * object serves the whole life of the navigator and is closed, not destroyed, between uses.
 */
#include "Web/Ashgrove/EntryControl/cNavigate.h"

#include <utility>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Format.h"
#include "Web/Ashgrove/EntryControl/ConfigUtil.h"
#include "Web/Ashgrove/EntryControl/Ready.h"
#include "Web/ControlKit/ControlContext.h"

namespace qor::ashgrove {

namespace {

// A picker's date as "yyyy-mm-dd"; "" for none.
std::string IsoDate(const forms::DTPicker& picker) {
  const Variant v = picker.Value();
  return v.IsNull() ? std::string() : Format(v, "yyyy-mm-dd");
}

// The inverse of IsoDate: "" sets the picker to Null, which IsoDate reads back as "".
void SetIsoDate(forms::DTPicker& picker, const std::string& text) {
  picker.SetValue(text.empty() ? Variant::Null() : Variant(CDate(Variant(text))));
}

}  // namespace

// The row event is connected here, once, so repeated calls of Initialize do not make one choice
// raise EditWorkOrder twice.
cNavigate::cNavigate() : form_(std::make_unique<frmWOList>()) {
  form_->CallBack = this;
  form_->EditWO.Connect([this](forms::ListItem& item) { mSearch_EditWO(item); });
}

cNavigate::~cNavigate() = default;

void cNavigate::Initialize(std::shared_ptr<QorWebData> MasterData, Ready& Readiness,
                           std::shared_ptr<const QorTranslator> Translator, DialogOwner Owner,
                           const kit::ControlContext& Context) {
  masterData_ = std::move(MasterData);
  translator_ = std::move(Translator);
  owner_ = std::move(Owner);
  form_->CallBack = this;
  // Only the address is kept, so the context must outlive this object's use of it, up to
  // Terminate.
  context_ = &Context;
  readyLink_.Disconnect();
  readyLink_ = Readiness.WOListReady.Connect([this] { mReady_WOListReady(); });
}

void cNavigate::Terminate() {
  // Cut first, so that no readiness event arrives while the data it needs is being released.
  readyLink_.Disconnect();
  masterData_.reset();
  translator_.reset();
  context_ = nullptr;
  woList_.reset();
  latest_.reset();
  if (form_) form_->CloseForm();
}

void cNavigate::mReady_WOListReady() {
  if (context_) form_->SetDateFormats(context_->Regional().DateFormat, context_->Regional().DateTimeFormat);
  RestoreFilters();
  // A missing result raises here, after the filters are restored but before the form is shown.
  if (!woList_) Raise(err::ObjectVariableNotSet, "cNavigate.WOListReady");
  form_->ShowScreen(*woList_, translator_, owner_);
}

void cNavigate::RestoreFilters() {
  frmWOList& f = *form_;
  if (!f.Loaded()) forms::Load(f);
  const cParams none;
  // With no request stored, a blank record stands in and clears the filters.
  const cParams& p = latest_ ? *latest_ : none;
  f.txtWorkOrderID.SetText(p.MatchWorkOrderID);
  SetIsoDate(f.dpFromDue, p.StartDueDate);
  SetIsoDate(f.dpToDue, p.EndDueDate);
  ReloadPicker(f.ListJobType, p.FilterJobType);
  ReloadPicker(f.ListJobClass, p.FilterJobClass);
  ReloadPicker(f.ListWS, p.FilterWorkSite);
}

void cNavigate::ReloadPicker(kit::Picker& Picker, const std::string& Filter) {
  // Without master data or rows the picker keeps its present list and selection.
  if (!masterData_) return;
  auto table = masterData_->Table(Variant(Picker.ConfigTable()));
  if (table->Count() == 0) return;
  // A work site is described by its plant area's description, wherever the table holds it.
  int16_t desc = 2;
  // Column 3 is the fallback; if PlantAreaDesc is column 5, desc becomes 5.
  if (Picker.ConfigTable() == "WorkSite") {
    desc = 3;
    for (int32_t i = 1; i <= table->ColumnCount(); ++i) {
      if (table->ColumnName(i) == "PlantAreaDesc") desc = static_cast<int16_t>(i);
    }
  }
  Picker.LoadList(*table, 1, desc);
  Picker.Setselected(Filter);
}

void cNavigate::WorkOrderOK(cParams& Params) {
  frmWOList& f = *form_;
  // An empty date picker leaves the caller's date as it was, whereas the filters below are
  // overwritten even when blank.
  if (!f.dpFromDue.Value().IsNull()) Params.StartDueDate = IsoDate(f.dpFromDue);
  if (!f.dpToDue.Value().IsNull()) Params.EndDueDate = IsoDate(f.dpToDue);
  Params.MatchWorkOrderID = f.txtWorkOrderID.Text();
  Params.FilterJobType = f.ListJobType.selected();
  Params.FilterJobClass = f.ListJobClass.selected();
  Params.FilterWorkSite = f.ListWS.selected();
  GetWorkOrderList.Raise(Params);
}

void cNavigate::mSearch_EditWO(forms::ListItem& Item) {
  cParams params;
  // The UID is taken from the item before the form closes. The record is local, so a listener must
  // copy what it wants to keep beyond the event.
  params.MatchWorkOrderUID = CLng(Variant(PartOfCodeDesc(CStr(Item.Tag()), true)));
  form_->CloseForm();
  EditWorkOrder.Raise(params);
}

}  // namespace qor::ashgrove
