// cAGVController: filling and resetting the entry form, its combos, captions and modes.
#include <cstdlib>

#include "Framework/QorUtility/QorTranslator.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Button.h"
#include "Platform/Forms/Tab.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/Ashgrove/EntryControl/Ashgrove.h"
#include "Web/Ashgrove/EntryControl/ConfigUtil.h"
#include "Web/Ashgrove/EntryControl/cAGVController.h"
#include "Web/Ashgrove/EntryControl/frmError.h"
#include "Web/ControlKit/CComboSearch.h"

namespace qor::ashgrove {

namespace {

constexpr gfx::Color kStatusBlue = gfx::RGB(0, 0, 255);
// FillWorkOrder shows a ScheduleDate equal to this text as an empty picker.
constexpr const char* kNoScheduleDate = "8888-01-01";

// A picker's value from the host's "yyyy-mm-dd" or "yyyy-mm-dd HH:MM" text; empty: none.
void SetPickerText(forms::DTPicker& picker, const std::string& text) {
  // Null empties the picker; PickerText turns that Null back into an empty request field on
  // submit.
  picker.SetValue(text.empty() ? Variant::Null() : Variant(CDate(Variant(text))));
}

// Builds the "code - description" text the combos show, such as "A - North". SplitCodeDesc takes
// such texts apart again when the form is read, so the separator must stay the same in both
// directions.
std::string CodeDesc(QorWebRow& row, const char* code, const char* desc) {
  return row.Field(Variant(code)) + " - " + row.Field(Variant(desc));
}

}  // namespace

// Tab positions start at 1. Selecting a tab also draws its screen, so the data it shows must be in
// place before this call.
void cAGVController::SelectFirstTab() { owner_.tsCommon.Tabs().Item(1)->SetSelected(true); }

void cAGVController::EnableToolButton(const std::string& Key, bool Enabled) {
  owner_.tbMain.Buttons().Item(Key)->SetEnabled(Enabled);
}

// Empties the form and puts it into mode 0. It leaves currentWO_ and the data tables alone;
// ResetForNewWorkOrder takes care of those, and callers that start a new order use both.
void cAGVController::Refresh() {
  Ashgrove& f = owner_;
  TryStep([&] { f.fraWS.SetCaption(T("WorkSiteInformation")); });
  TryStep([&] { f.fraWO.SetCaption(T("WorkOrderInformation")); });
  // While an order is still open its plant area and type survive the clearing. A caller that wants
  // them emptied too must clear currentWO_ first, as ShowSubmitted and the "New" button do.
  const bool keepPlantArea = !currentWO_.empty();
  for (forms::Control* c : f.AllControls()) {
    // A step per control: one that fails to clear doesn't keep the rest from being cleared.
    TryStep([&] {
      if (auto* text = dynamic_cast<forms::TextBox*>(c)) {
        text->SetText("");
      } else if (auto* combo = dynamic_cast<forms::ComboBox*>(c)) {
        // This return leaves the lambda, so the loop goes on with the next control.
        if (keepPlantArea && (combo == &f.cmbPA || combo == &f.cmbPAType)) return;
        combo->SetText("");
        combo->SetListIndex(-1);
      } else if (auto* list = dynamic_cast<forms::ListView*>(c)) {
        list->ListItems().Clear();
      } else if (auto* check = dynamic_cast<forms::CheckBox*>(c)) {
        check->SetValue(0);
      }
    });
  }
  // The dates go too: a due date left from the last order would be the next order's without
  // anyone choosing it, and the search's filter by that day (it sends the picker's date).
  for (forms::DateTimePicker* p : {&f.dpWhenChecked, &f.dpWhenReported, &f.dpDueDate, &f.dpScheduleDate}) {
    TryStep([&] { p->SetValue(Variant::Null()); });
  }
  // Emptied first, so that the last order's status does not remain if fetching the translated text
  // below fails.
  TryStep([&] { f.lblStatus.SetCaption(""); });
  TryStep([&] { f.lblStatus.SetForeColor(kStatusBlue); });
  TryStep([&] { f.lblStatus.SetCaption(T("NewWorkOrder")); });
  TryStep([&] { f.lblWS.SetVisible(false); });
  if (mdChanged_) {
    mdChanged_ = false;
    // FillCombo selects the blank first entry of a filled table, so combos reloaded here end up as
    // empty as the loop left them.
    TryStep([&] { LoadComboBox(); });
  }
  // The mode must be set before SetFormEditable, which chooses by it what to enable and unlock.
  FormMode = 0;
  TryStep([&] { SetFormEditable(true); });
  TryStep([&] { f.cbPersist.SetValue(0); });
  // Called directly, so that the work-site controls are hidden and their fields emptied even if
  // the box was unchecked already and setting it to 0 changed nothing.
  TryStep([&] { cbClicked(); });
}

// Starts an empty order from the stored answer to "EmptyWorkOrder", or requests that answer when
// there is none yet. The mode, the order number and the buttons below are reset in both cases.
void cAGVController::ResetForNewWorkOrder() {
  if (!emptyWorkOrder_) {
    Post("EmptyWorkOrder");
  } else {
    data_.Initialize(emptyWorkOrder_->XML(), masterData_);
    // Selected after the data is initialized, so the first tab draws the empty order and not the
    // previous one.
    SelectFirstTab();
  }
  FormMode = 0;
  // An empty number makes the next submit send no WorkOrderID, and lets a following Refresh empty
  // the plant-area combos.
  currentWO_.clear();
  EnableToolButton("Reload", false);
  // WSSelected disables both combos when it shows an opened order; a new order needs them back.
  owner_.cmbPA.SetEnabled(true);
  owner_.cmbPAType.SetEnabled(true);
}

void cAGVController::InitializeWO() {
  try {
    // The row is fetched before data_ is overwritten: if that raises, the data of the order before
    // is still whole. The form is filled from this row of workOrderData_, while data_ is
    // initialized from its XML.
    auto row = workOrderData_->Table(Variant("WorkOrder"))->Row(1);
    data_.Initialize(workOrderData_->XML(), masterData_);
    EnableToolButton("Reload", true);
    FillWorkOrder(*row);
  } catch (const Error& e) {
    ShowError(e.Number(), e.Description(), "cAGVController.InitializeWO", Translator, owner_.AsOwner());
  }
}

// Shows an order's row in the form. Nearly all of it runs in separate steps, so a field that can't
// be read or converted leaves its own control behind and the others are still filled.
void cAGVController::FillWorkOrder(QorWebRow& Row) {
  Ashgrove& f = owner_;
  auto field = [&Row](const char* name) { return Row.Field(Variant(name)); };
  TryStep([&] { f.lblStatus.SetForeColor(kStatusBlue); });
  TryStep([&] {
    const std::string id = field("WorkOrderID");
    // The ordering operator decides the mode: "QRT" gives the view-only mode 2, any other value
    // the edit mode 1. FormMode is set before SetFormEditable in both branches because that method
    // reads it.
    if (field("OrderingOperatorID") == "QRT") {
      FormMode = 2;
      // InitializeWO has just enabled Reload for the opened order; a view-only order takes it away
      // again.
      TryStep([&] { EnableToolButton("Reload", false); });
      TryStep([&] { f.lblStatus.SetCaption(T("ViewOutageWO") + " " + id); });
      TryStep([&] { SetFormEditable(false); });
    } else {
      FormMode = 1;
      TryStep([&] { f.lblStatus.SetCaption(T("EditWorkOrder") + " " + id); });
      TryStep([&] { SetFormEditable(true); });
    }
  });
  // Marks the filling as an initial load until the matching false at the end. It has to come after
  // the SetFormEditable call above, which in mode 1 raises true and then false itself and would
  // end the mark too early.
  ResetInitialLoad.Raise(true);
  // From here on the number is what the submit sends as WorkOrderID and what ShowModeStatus shows.
  TryStep([&] { currentWO_ = field("WorkOrderID"); });
  TryStep([&] { f.cmbJobType.SetText(CodeDesc(Row, "JobType", "JobTypeDesc")); });
  TryStep([&] { f.cmbJobClass.SetText(CodeDesc(Row, "JobClass", "JobClassDesc")); });
  TryStep([&] { SetPickerText(f.dpWhenChecked, field("CheckedDateTime")); });
  TryStep([&] { SetPickerText(f.dpWhenReported, field("ReportedDateTime")); });
  TryStep([&] { f.txtRelatedWO.SetText(field("RelatedWorkOrders")); });
  TryStep([&] {
    const std::string login = field("TechFound");
    std::string text;
    if (!login.empty()) {
      std::string first, last;
      // TechFound holds just the login; the name comes from the master table "User". If the user
      // isn't found the names stay empty and the login "T12" shows as "T12 - , ", which still
      // starts with the code.
      TryStep([&] {
        auto found = masterData_->Table(Variant("User"))->Find("LoginID", login);
        if (found->Count() == 0) return;
        auto user = found->Row(1);
        first = user->Field(Variant("FirstName"));
        last = user->Field(Variant("LastName"));
      });
      text = login + " - " + first + ", " + last;
    }
    f.cmbFoundByTech.SetText(text);
  });
  TryStep([&] { SetPickerText(f.dpDueDate, field("DueDateTime")); });
  TryStep([&] {
    const std::string date = field("ScheduleDate");
    // The placeholder date is turned into an empty text, so the picker shows no date and a later
    // submit sends none.
    SetPickerText(f.dpScheduleDate, date == kNoScheduleDate ? std::string() : date);
  });
  TryStep([&] { SelectFirstTab(); });
  TryStep([&] {
    // An empty value selects job points and leaves the box as it was: the option is chosen
    // before the conversion that fails on it, so the last order's duration never stays.
    const std::string text = field("JobPoints");
    if (text.empty()) {
      f.optJobPoints.SetValue(true);
      return;
    }
    // The sign tells points from a duration: 40 selects job points and shows "40", -90 selects the
    // duration and shows "90". NewWorkOrderRequest puts the minus back.
    const int32_t points = CLng(Variant(text));
    if (points >= 0) {
      f.optJobPoints.SetValue(true);
    } else {
      f.optJobDuration.SetValue(true);
    }
    // Widened to 64 bits before abs, because -2147483648 has no positive counterpart in 32 bits.
    f.txtJobPoints.SetText(std::to_string(std::abs(static_cast<int64_t>(points))));
  });
  // Passing true makes WSSelected treat the row as a work order: it looks the plant area up and
  // disables the plant-area combos.
  TryStep([&] { WSSelected(Row, true); });
  // Reached even after failed fields, since the steps since the true above catch their errors.
  ResetInitialLoad.Raise(false);
}

// Adds a blank entry and then one entry per row, so three rows give four entries and index 0 is
// the blank one. The combo isn't cleared here; LoadComboBox does that before. Sorting is done on
// the master table itself, not on a copy.
void cAGVController::FillCombo(forms::ComboBox& combo, const std::string& table, const std::string& sortColumn,
                               const std::function<std::string(QorWebRow&)>& entry) {
  auto t = masterData_->Table(Variant(table));
  t->Sort(sortColumn, 1);
  combo.AddItem("");
  for (int32_t i = 1; i <= t->Count(); ++i) combo.AddItem(entry(*t->Row(i)));
  if (t->Count() > 0) combo.SetListIndex(0);
}

// Replaces a master table by one holding just the rows with DisplayInAshgrove "1". Later look-ups
// in masterData_ see the reduced table as well. As all columns are copied, the mark included, a
// second run keeps the same rows.
void cAGVController::KeepMarkedRows(const std::string& table) {
  auto all = masterData_->Table(Variant(table));
  std::string columns;
  // Joins the names with commas and none in front, for instance
  // "JobType,JobTypeDesc,DisplayInAshgrove".
  for (int32_t i = 1; i <= all->ColumnCount(); ++i) columns += (i > 1 ? "," : "") + all->ColumnName(i);
  auto marked = std::make_shared<QorWebTable>();
  marked->InitializeNew(table, columns);
  for (int32_t i = 1; i <= all->Count(); ++i) {
    auto row = all->Row(i);
    if (row->Field(Variant("DisplayInAshgrove")) == "1") marked->InsertRow(row);
  }
  // The filtered table takes the old one's place.
  masterData_->RemoveTable(Variant(table));
  masterData_->InsertTable(marked);
}

// Rebuilds the combos and their search helpers from the master data. cmbPA is emptied but not
// filled, since its entries depend on the chosen type and come from LoadComboWS.
void cAGVController::LoadComboBox() {
  Ashgrove& f = owner_;
  try {
    ResetInitialLoad.Raise(true);
    searches_.clear();
    for (forms::ComboBox* c : {&f.cmbPAType, &f.cmbPA, &f.cmbJobType, &f.cmbRA, &f.cmbJobClass, &f.cmbFoundByTech}) {
      c->Clear();
      auto search = std::make_shared<kit::CComboSearch>();
      search->SetClient(c);
      search->SetAutoDropdown(true);
      // The member list keeps the search object alive after this pass of the loop; clearing the
      // list above lets go of the ones from the load before.
      searches_.push_back(search);
    }
    FillCombo(f.cmbPAType, "PlantAreaType", "Code", [](QorWebRow& r) { return CodeDesc(r, "Code", "Desc"); });
    // The table has to be reduced before FillCombo reads it, or unmarked job types would be
    // offered; the same goes for JobClass below.
    KeepMarkedRows("JobType");
    FillCombo(f.cmbJobType, "JobType", "JobType", [](QorWebRow& r) { return CodeDesc(r, "JobType", "JobTypeDesc"); });
    KeepMarkedRows("JobClass");
    FillCombo(f.cmbJobClass, "JobClass", "JobClass",
              [](QorWebRow& r) { return CodeDesc(r, "JobClass", "JobClassDesc"); });
    // Same "login - first, last" form as FillWorkOrder writes, so the text of an opened order
    // matches its entry.
    FillCombo(f.cmbFoundByTech, "User", "LoginId", [](QorWebRow& r) {
      return r.Field(Variant("LoginID")) + " - " + r.Field(Variant("FirstName")) + ", " + r.Field(Variant("LastName"));
    });
    FillCombo(f.cmbRA, "RoutingArea", "Code", [](QorWebRow& r) { return CodeDesc(r, "Code", "Desc"); });
  } catch (const Error& e) {
    throw Error(e.Number(), e.Description(), "LoadComboBox()");
  }
}

// Offers the work sites of one plant-area type, given as a "code - description" text. With matches
// the blank entry is selected and the user has to pick; without any, the fields of the earlier
// site are emptied.
void cAGVController::LoadComboWS(const std::string& PlantAreaType) {
  Ashgrove& f = owner_;
  std::string desc;
  const std::string code = SplitCodeDesc(PlantAreaType, desc);
  auto found = masterData_->Table(Variant("WorkSite"))->Find("PlantAreaType", code);
  f.cmbPA.Clear();
  f.cmbPA.AddItem("");
  for (int32_t i = 1; i <= found->Count(); ++i) f.cmbPA.AddItem(CodeDesc(*found->Row(i), "PlantArea", "PlantAreaDesc"));
  if (found->Count() > 0) {
    f.cmbPA.SetListIndex(0);
  } else {
    ClearWorkSiteFields();
  }
}

void cAGVController::ClearWorkSiteFields() {
  Ashgrove& f = owner_;
  // Index 0 is the blank entry LoadComboWS adds. An empty list has no such index, hence the test.
  if (f.cmbPA.ListCount() > 0) f.cmbPA.SetListIndex(0);
  for (forms::TextBox* t : {&f.txtDirection, &f.txtStreetAddress, &f.txtCity, &f.txtState, &f.txtZip,
                            &f.txtLongitude, &f.txtLatitude, &f.txtInfo1, &f.txtInfo2, &f.txtInfo3, &f.txtInfo4}) {
    t->SetText("");
  }
  f.cmbRA.SetText("");
}

// The Tag holds the text key and isn't changed, so the captions can be translated again at any
// time.
void cAGVController::TranslateFormCaptions() {
  for (forms::Control* c : owner_.AllControls()) {
    TryStep([&] {
      if (auto* label = dynamic_cast<forms::Label*>(c)) {
        // A label showing "*" is a required mark, not a text, and keeps its caption.
        if (label->Caption() != "*") label->SetCaption(T(c->Tag()));
      } else if (auto* check = dynamic_cast<forms::CheckBox*>(c)) {
        check->SetCaption(T(c->Tag()));
      } else if (auto* frame = dynamic_cast<forms::Frame*>(c)) {
        frame->SetCaption(T(c->Tag()));
      } else if (auto* button = dynamic_cast<forms::CommandButton*>(c)) {
        button->SetCaption(T(c->Tag()));
      } else if (auto* option = dynamic_cast<forms::OptionButton*>(c)) {
        option->SetCaption(T(c->Tag()));
      } else if (auto* toolbar = dynamic_cast<forms::Toolbar*>(c)) {
        // Buttons have a step of their own, so one without a usable Tag doesn't cost the others
        // their tooltips.
        for (const auto& b : toolbar->Buttons()) TryStep([&] { b->SetToolTipText(T(CStr(b->Tag()))); });
      }
    });
  }
}

// Enables or locks the form according to both Enable and FormMode, so the caller must set FormMode
// first.
void cAGVController::SetFormEditable(bool Enable) {
  Ashgrove& f = owner_;
  const bool Lock = !Enable;
  f.cmdSubmit.SetEnabled(Enable);
  // Addressed by position, not by key as in EnableToolButton: inserting or moving a toolbar button
  // ahead of it changes which one is switched here.
  f.tbMain.Buttons().Item(5)->SetEnabled(Enable);
  for (forms::Control* c : std::initializer_list<forms::Control*>{&f.fgCommon, &f.lvCommon, &f.cmdAdd, &f.cmdEdit,
                                                                 &f.cmdDelete, &f.cmdReset, &f.dpDueDate,
                                                                 &f.dpWhenReported, &f.dpWhenChecked,
                                                                 &f.dpScheduleDate}) {
    c->SetEnabled(Enable);
  }
  // An opened order keeps its job type and class, and its persistence can't be changed, whatever
  // Enable says.
  if (FormMode == 1) {
    f.cmbJobType.SetEnabled(false);
    f.cmbJobClass.SetEnabled(false);
    f.cbPersist.SetEnabled(false);
    f.cmdQuickWS.SetVisible(false);
    // Moving the focus is marked as part of the loading. The false afterwards also ends a mark
    // raised by a caller, so callers that raise their own must do it after this method.
    ResetInitialLoad.Raise(true);
    TryStep([&] { f.cmbRA.SetFocus(); });
    ResetInitialLoad.Raise(false);
  } else if (FormMode == 0) {
    // Undoes both earlier states: the lock set in mode 2 and the disabling done in mode 1.
    f.cmbJobType.SetLocked(false);
    f.cmbJobType.SetEnabled(true);
    f.cmbJobClass.SetLocked(false);
    f.cmbJobClass.SetEnabled(true);
    f.cbPersist.SetVisible(true);
    f.cbPersist.SetEnabled(true);
  } else {
    // In the remaining mode the two combos are just locked, without touching whether they are
    // enabled.
    f.cmbJobType.SetLocked(Lock);
    f.cmbJobClass.SetLocked(Lock);
  }
  f.cmbFoundByTech.SetLocked(Lock);
  f.txtRelatedWO.SetLocked(Lock);
  f.txtJobPoints.SetLocked(Lock);
}

}  // namespace qor::ashgrove
