// Ashgrove: the form's events and what the control does with them. An error a controller
// operation raises back to a handler is shown in the error dialog with the handler's name;
// the control stays usable.
#include "Framework/QorUtility/QorTranslator.h"
#include "Platform/Forms/Button.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Tab.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/Ashgrove/EntryControl/Ashgrove.h"
#include "Web/Ashgrove/EntryControl/ConfigUtil.h"
#include "Web/Ashgrove/EntryControl/cAGVController.h"
#include "Web/Ashgrove/EntryControl/frmError.h"

namespace qor::ashgrove {

namespace {

// The selected items of a list view.
std::vector<std::shared_ptr<forms::ListItem>> SelectedItems(forms::ListView& list) {
  std::vector<std::shared_ptr<forms::ListItem>> selected;
  for (int i = 1; i <= list.ListItems().Count(); ++i) {
    auto item = list.ListItems().Item(i);
    if (item->Selected()) selected.push_back(item);
  }
  return selected;
}

}  // namespace

void Ashgrove::ClearError() { lblErr.SetCaption(""); }

void Ashgrove::MarkChanged() {
  ClearError();
  if (controller_ && controller_->FormMode != 2 && !initialLoad_) changed_ = true;
}

void Ashgrove::WireEvents() {
  // Runs a handler's call of the controller; what it raises back is shown, never lost.
  auto guarded = [this](const char* location, auto&& call) {
    return [this, location, call]() {
      if (!controller_) return;
      try {
        call();
      } catch (const Error& e) {
        ShowError(e.Number(), e.Description(), std::string("Ashgrove.") + location, translator_, AsOwner());
      }
    };
  };
  auto clearError = [this] { ClearError(); };
  auto markChanged = [this] { MarkChanged(); };

  tbMain.ButtonClick.Connect([this](forms::Button& b) { tbMain_ButtonClick(b); });
  cmdSubmit.Click.Connect([this] { cmdSubmit_Click(); });
  cbPersist.Click.Connect(guarded("cbPersist_Click", [this] { controller_->cbClicked(); }));
  cmdQuickWS.Click.Connect(guarded("cmdQuickWS_Click", [this] { controller_->SelectWorkSite(); }));
  cmbPA.Click.Connect(guarded("cmbPA_Click", [this] {
    if (cmbPA.Text().empty()) return;
    ClearError();
    controller_->WSClick();
  }));
  cmbPAType.Click.Connect(guarded("cmbPAType_Click", [this] {
    ClearError();
    if (!cmbPAType.Text().empty()) controller_->LoadComboWS(cmbPAType.Text());
    if (controller_->FormMode != 2 && !initialLoad_) changed_ = true;
  }));
  cmbPAType.Change.Connect(markChanged);
  cmbFoundByTech.Change.Connect(markChanged);
  cmbFoundByTech.Click.Connect(markChanged);
  for (forms::ComboBox* c : {&cmbJobType, &cmbJobClass, &cmbRA}) c->Click.Connect(clearError);
  for (forms::ComboBox* c : {&cmbFoundByTech, &cmbJobClass, &cmbJobType, &cmbPA, &cmbPAType, &cmbRA}) {
    c->Validate.Connect([this](bool&) { ClearError(); });
    c->DropDown.Connect([c] { mComboAdjustWidth(*c); });
  }
  for (forms::DateTimePicker* p : {&dpWhenChecked, &dpWhenReported, &dpDueDate, &dpScheduleDate}) {
    p->Change.Connect(clearError);
    p->Validate.Connect([this](bool&) { MarkChanged(); });
  }
  for (forms::Control* c : std::initializer_list<forms::Control*>{&fgCommon, &lvCommon, &txtJobPoints, &txtRelatedWO}) {
    c->Validate.Connect([this](bool&) { MarkChanged(); });
  }
  txtJobPoints.KeyPress.Connect([](int& key) {
    const bool digit = key >= '0' && key <= '9';
    const bool control = key >= 1 && key <= 31;
    if (!digit && !control) key = 0;
  });
  for (forms::TextBox* t : {&txtLatitude, &txtLongitude, &txtZip}) {
    t->Change.Connect(guarded("UpdateLocationMarks", [this] { controller_->UpdateLocationMarks(); }));
  }
  fgCommon.Click.Connect([this] { fgCommon_Click(); });
  fgCommon.KeyPress.Connect([this](int&) {
    ClearError();
    fgCommon_Click();
  });
  lvCommon.Click.Connect([this] { lvCommon_Click(); });
  lvCommon.DblClick.Connect([this] { lvCommon_DblClick(); });
  cmdAdd.Click.Connect(guarded("cmdAdd_Click", [this] {
    MarkChanged();
    controller_->OpenDetailItemEditor(0, 0, AsOwner());
  }));
  cmdEdit.Click.Connect(guarded("cmdEdit_Click", [this] {
    MarkChanged();
    const auto selected = SelectedItems(lvCommon);
    if (!selected.empty()) controller_->OpenDetailItemEditor(1, CLng(selected.front()->Tag()), AsOwner());
  }));
  cmdDelete.Click.Connect(guarded("cmdDelete_Click", [this] { cmdDelete_Click(); }));
  cmdReset.Click.Connect([this] {
    if (!controller_) return;
    TryStep([&] {
      MarkChanged();
      controller_->ResetCurrentScreen();
    });
  });
  tsCommon.Click.Connect([this] { tsCommon_Click(); });
  KeyDown.Connect([this](int&, int) { ClearError(); });
}

void Ashgrove::tbMain_ButtonClick(forms::Button& button) {
  if (!controller_) return;
  const std::string key = button.Key();
  if (Enabled()) {
    if (key == "Submit") {
      cmdSubmit_Click();
    } else {
      if (key == "New") {
        initialLoad_ = true;
        changed_ = false;
      }
      if (key == "SearchWO") {
        forms::Screen::SetMousePointer(forms::vbHourglass);
        requests_.TextOf("Status").Raise("loading....");
      }
      try {
        controller_->ToolClick(key);
      } catch (const Error& e) {
        ShowError(e.Number(), e.Description(), "Ashgrove.tbMain_ButtonClick", translator_, AsOwner());
      }
      requests_.TextOf("Status").Raise("");
    }
  }
  TryStep([&] {
    if (!Enabled()) return;
    if (key == "Details") {
      cmbRA.SetFocus();
    } else {
      SetFocus();
    }
  });
}

void Ashgrove::cmdSubmit_Click() {
  if (!controller_) return;
  forms::Screen::SetMousePointer(forms::vbHourglass);
  ClearError();
  // A refused submit keeps what the person typed; the dates are cleared once the request
  // has gone.
  if (controller_->SubmitWorkOrder()) {
    changed_ = false;
    initialLoad_ = true;
    dpWhenReported.SetValue(Variant::Null());
    dpWhenChecked.SetValue(Variant::Null());
    dpScheduleDate.SetValue(Variant(Clock::Today()));
    dpScheduleDate.SetValue(Variant::Null());
  }
  forms::Screen::SetMousePointer(forms::vbDefault);
}

void Ashgrove::tsCommon_Click() {
  ClearError();
  TryStep([&] {
    if (!tabClickArmed_ || !controller_) return;
    auto tab = tsCommon.SelectedItem();
    if (tab) controller_->TabStripClick(CStr(tab->Tag()), tab->Key());
  });
  tabClickArmed_ = true;
}

void Ashgrove::fgCommon_Click() {
  TryStep([&] {
    ClearError();
    // The flag: the click is on a data cell.
    const bool onDataCell = fgCommon.Rows() > fgCommon.FixedRows() && fgCommon.Row() >= fgCommon.FixedRows();
    if (onDataCell && controller_) controller_->AcceptValue();
  });
}

void Ashgrove::lvCommon_Click() {
  TryStep([&] {
    const size_t count = SelectedItems(lvCommon).size();
    cmdDelete.SetEnabled(false);
    cmdEdit.SetEnabled(false);
    if (count >= 2) cmdDelete.SetEnabled(true);
    if (count == 1) {
      cmdDelete.SetEnabled(true);
      auto tab = tsCommon.SelectedItem();
      if (tab && tab->Key() == "CommentList") cmdEdit.SetEnabled(true);
    }
  });
}

void Ashgrove::lvCommon_DblClick() {
  if (!controller_) return;
  const auto selected = SelectedItems(lvCommon);
  if (selected.empty()) return;
  try {
    controller_->OpenDetailItemEditor(1, CLng(selected.front()->Tag()), DialogOwner{});
  } catch (const Error& e) {
    ShowError(e.Number(), e.Description(), "Ashgrove.lvCommon_DblClick", translator_, AsOwner());
  }
  selected.front()->SetSelected(false);
}

void Ashgrove::cmdDelete_Click() {
  MarkChanged();
  const std::string question = translator_ ? translator_->Translate("ConfirmDeletion") : "ConfirmDeletion";
  if (forms::MsgBox(question, forms::vbYesNo + forms::vbQuestion, "Confirm") == forms::vbYes) {
    controller_->DeleteSelectedItems();
  }
}

}  // namespace qor::ashgrove
