#include "Web/Stavelin/DispatchSelection/frmSelect.h"

#include <utility>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/DialogCaptions.h"
#include "Web/ControlKit/DialogLayout.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/Common/ConfigUtil.h"
#include "Web/Stavelin/DispatchSelection/CriterionText.h"
#include "Web/Stavelin/DispatchSelection/DialogTabs.h"
#include "Web/Stavelin/DispatchSelection/FMSelect.h"

namespace qor::stavelin {

namespace {

// A pick list's design: label, master table, column suffix.
struct SelectListDesign {
  const char* label;
  const char* table;
  const char* suffix;
};
constexpr SelectListDesign kSelectTechLists[4] = {{"Business Unit", "BusinessUnit", "Buid"},
                                      {"Role", "Role", "Role"},
                                      {"Key 1", "UserKey1", "Key1"},
                                      {"Key 2", "UserKey2", "Key2"}};
constexpr SelectListDesign kSelectJobLists[6] = {{"Job Type", "JobType", "JobType"},
                                     {"Job Class", "JobClass", "JobClass"},
                                     {"Routing Area", "RoutingArea", "RoutingArea"},
                                     {"Key 1", "WorkOrderKey1", "Key1"},
                                     {"Key 2", "WorkOrderKey2", "Key2"},
                                     {"Business Unit", "BusinessUnit", "Buid"}};
constexpr SelectListDesign kSelectDueLists[6] = {{"Business Unit", "BusinessUnit", "Buid"},
                                     {"Job Type", "JobType", "JobType"},
                                     {"Job Class", "JobClass", "JobClass"},
                                     {"Routing Area", "RoutingArea", "RoutingArea"},
                                     {"Key 1", "WorkOrderKey1", "Key1"},
                                     {"Key 2", "WorkOrderKey2", "Key2"}};
constexpr const char* kSelectTabCaptions[5] = {"Techs", "Assigned Jobs", "Unassigned Jobs", "Unscheduled Jobs",
                                         "Due Jobs"};
// System-modal Yes/No with the exclamation mark.
constexpr int kSelectConfirmStyle = 4148;
// The range pickers take up to a month.
constexpr int16_t kSelectRangeDays = 31;

void DesignLists(forms::ControlArray<kit::Picker>& lists, const SelectListDesign* design, int count) {
  for (int i = 0; i < count; ++i) {
    lists(i).SetConfigTable(design[i].table);
    lists(i).SetConfigID(design[i].suffix);
    lists(i).SetCaption(design[i].label);
  }
}

}  // namespace

frmSelect::frmSelect() : Form("frmSelect", "frmSelect") {
  SetBorderStyle(forms::vbFixedDialog);
  SetShowInTaskbar(false);
  SetCaption("Data Selection");
  for (const char* caption : kSelectTabCaptions) SelectTabs.Tabs().Add(0, "", caption);
  DesignLists(listTechs, kSelectTechLists, 4);
  DesignLists(listAssigned, kSelectJobLists, 6);
  DesignLists(listUnassigned, kSelectJobLists, 6);
  DesignLists(listUnscheduled, kSelectJobLists, 6);
  DesignLists(listDue, kSelectDueLists, 6);
  dpAssignedDateRange.SetMultiSelect(true);
  dpUnassignedDateRange.SetMultiSelect(true);
  dpAssignedDateRange.SetMaxSelCount(kSelectRangeDays);
  dpUnassignedDateRange.SetMaxSelCount(kSelectRangeDays);
  Layout();
  for (int n = 2; n <= 5; ++n)
    Tab(n).options.Connect(&forms::OptionButton::Click, [this, n](int index) { ApplyOption(n, index); });
  SelectTabs.Click.Connect([this] { DialogTabs::ShowSelectedTab(SelectTabs, SelectFrame); });
  cmdOK.Click.Connect([this] { ButtonClicked(cmdOK, &frmSelect::cmdOK_Click); });
  cmdCancel.Click.Connect([this] { ButtonClicked(cmdCancel, &frmSelect::cmdCancel_Click); });
  for (DatePicker* picked : {&dpWorkDate, &dpAssignedDateRange, &dpUnassignedDateRange, &dpUnscheduledDate})
    picked->Click.Connect([this] { DatePickPending = true; });
  cmdOK.GotFocus.Connect([this] { cmdOK_GotFocus(); });
  cmdOK.MouseUp.Connect([this](int, int, float x, float y) { cmdOK_MouseUp(x, y); });
  cmdCancel.GotFocus.Connect([this] { cmdCancel_GotFocus(); });
  cmdCancel.MouseUp.Connect([this](int, int, float, float) { handedOver_ = nullptr; });
  cmdOK.SetDefault(true);
  cmdCancel.SetCancel(true);
}

frmSelect::JobTab frmSelect::Tab(int n) {
  switch (n) {
    case 2:
      return {optAssigned, dpAssignedDateRange, nullptr, listAssigned, "As"};
    case 3:
      return {optUnassigned, dpUnassignedDateRange, nullptr, listUnassigned, "Un"};
    case 4:
      return {optUnscheduled, dpUnscheduledDate, &UnscheduledCount, listUnscheduled, "Us"};
    default:
      return {optDue, dpDueDate, &DueCount, listDue, "Du"};
  }
}

void frmSelect::Layout() {
  using L = kit::DialogLayout;
  L::PlacePx(SelectTabs, 8, 8, 844, 420);
  L::PlacePx(cmdOK, 680, 438, 80, 25);
  L::PlacePx(cmdCancel, 772, 438, 80, 25);
  for (int n = 1; n <= 5; ++n) SelectFrame(n).SetBorderStyle(forms::vbBSNone);
  // The options above the calendar, the pick lists three by two beside it.
  const auto lists = [](forms::ControlArray<kit::Picker>& a) {
    for (int i = a.LBound(); i <= a.UBound(); ++i) L::PlacePx(a(i), 250 + (i % 3) * 194, 8 + (i / 3) * 188, 186, 180);
  };
  L::PlacePx(optTechs(1), 12, 10, 220, 20);
  L::PlacePx(optTechs(2), 12, 34, 220, 20);
  L::PlacePx(dpWorkDate, 12, 64, 228, 220);
  // Two by two; LoadDialog widens them and moves the right column.
  for (int i = 0; i < 4; ++i) L::PlacePx(listTechs(i), 250 + (i % 2) * 194, 8 + (i / 2) * 188, 186, 180);
  for (int n = 2; n <= 5; ++n) {
    JobTab t = Tab(n);
    L::PlacePx(t.options(0), 12, 10, 220, 20);
    L::PlacePx(t.options(1), 12, 34, 220, 20);
    L::PlacePx(t.dates, 12, 64, 228, 220);
    if (t.count) L::PlacePx(*t.count, 12, 294, 200, 24);
    lists(t.lists);
  }
  DialogTabs::SizeForm(*this, SelectTabs, cmdOK);
}

void frmSelect::SetCaptions() {
  const kit::DialogCaptions x(selection_->Translator);
  const Translate none;
  const Translate& xlat = selection_->Translator ? *selection_->Translator : none;
  x.Caption(*this, "frmSelect-Caption", "Data Selection");
  x.Caption(cmdOK, "OK", "OK");
  x.Caption(cmdCancel, "Cancel", "Cancel");
  for (int n = 1; n <= 5; ++n)
    x.Set("frmSelect-SelectTabs" + std::to_string(n), kSelectTabCaptions[n - 1],
          [&](const std::string& t) { SelectTabs.Tabs()(n)->SetCaption(t); });
  const auto captions = [&](forms::ControlArray<kit::Picker>& lists, const std::string& key, bool ownDefault) {
    for (int i = lists.LBound(); i <= lists.UBound(); ++i) {
      CriterionText::BoardPicker(lists(i), xlat);
      x.Caption(lists(i), key + std::to_string(i), ownDefault ? lists(i).Caption() : "");
    }
  };
  captions(listUnassigned, "frmSelect-listUnassigned", false);
  captions(listAssigned, "frmSelect-listAssigned", false);
  captions(listUnscheduled, "frmSelect-listUnscheduled", false);
  captions(listTechs, "frmSelect-listTechs", false);
  captions(listDue, "frmSelect-listDue", true);
  for (auto* options : {&optDue, &optUnassigned, &optAssigned, &optUnscheduled})
    x.Caption((*options)(0), "frmSelect-None", "None");
  x.Caption(optDue(1), "frmSelect-DueBefore", "Due Before");
  x.Caption(optUnassigned(1), "frmSelect-Scheduled", "On Scheduled Date(s)");
  x.Caption(optAssigned(1), "frmSelect-Scheduled", "On Scheduled Date(s)");
  x.Caption(optUnscheduled(1), "frmSelect-Unscheduled", "Order Date");
  x.Caption(optTechs(2), "frmSelect-AtWorkTechs", "'At Work' Techs");
  x.Caption(optTechs(1), "frmSelect-AllTechs", "All Techs");
  for (DatePicker* picker : {&dpWorkDate, &dpAssignedDateRange, &dpUnassignedDateRange, &dpUnscheduledDate, &dpDueDate})
    picker->SetButtons(xlat);
  x.Caption(dpWorkDate, "frmSelect-WorkDate", "Work Date");
  x.Caption(dpAssignedDateRange, "frmSelect-AssignedDate", "Assigned Date Range");
  x.Caption(dpUnassignedDateRange, "frmSelect-UnassignedDate", "Unassigned Date Range");
  x.Caption(dpUnscheduledDate, "frmSelect-UnscheduledDate", "Order Date");
  x.Caption(dpDueDate, "frmSelect-DueDate", "Due Date");
  x.Caption(UnscheduledCount, "frmSelect-UnscheduledCount", "Count");
  x.Caption(DueCount, "frmSelect-UnscheduledCount", "Count");
}

void frmSelect::ShowSelection(FMSelect& Selection, forms::Control* Owner) {
  selection_ = &Selection;
  if (!Selection.MasterData || !Selection.SelectRow) Raise(err::ObjectVariableNotSet, "frmSelect");
  SetCaptions();
  LoadDialog(*Selection.MasterData, *Selection.SelectRow);
  DialogTabs::ShowSelectedTab(SelectTabs, SelectFrame);
  Show(forms::vbModal, Owner ? Owner->Parent() : nullptr);
  selection_ = nullptr;
}

void frmSelect::LoadLists(forms::ControlArray<kit::Picker>& lists, const std::string& prefix,
                          QorWebData& MasterData, QorWebRow& Row) {
  for (int i = lists.LBound(); i <= lists.UBound(); ++i) {
    kit::Picker& list = lists(i);
    auto table = MasterData.Table(Variant(list.ConfigTable()));
    CriterionText::LoadPicker(list, table, 1, CriterionText::DescriptionColumn(*table));
    list.Setselected(ConfigUtil::GetConfigValue(&Row, prefix + list.ConfigID(), "0", false));
  }
}

void frmSelect::LoadDialog(QorWebData& MasterData, QorWebRow& Row) {
  FMSelect& s = *selection_;
  dpWorkDate.SetValue(s.WorkDate);
  for (int i = 0; i < 4; ++i) {
    kit::Picker& list = listTechs(i);
    list.SetWidth(list.Width() + 400);
    if (i % 2 == 1) list.SetLeft(list.Left() + 505);
  }
  LoadLists(listTechs, "", MasterData, Row);
  optTechs(s.ScheduledTechs).SetValue(true);
  const int32_t flags[] = {0, 0, s.AssignedJobs, s.UnassignedJobs, s.UnscheduledJobs, s.DueDateJobs};
  dpAssignedDateRange.SetSelectStart(s.AssignedDateStart);
  dpAssignedDateRange.SetSelectEnd(s.AssignedDateEnd);
  dpUnassignedDateRange.SetSelectStart(s.UnassignedDateStart);
  dpUnassignedDateRange.SetSelectEnd(s.UnassignedDateEnd);
  dpUnscheduledDate.SetValue(s.UnscheduledDate);
  if (!s.DueDate.empty()) dpDueDate.SetValue(s.DueDate);
  for (int n = 2; n <= 5; ++n) {
    JobTab t = Tab(n);
    LoadLists(t.lists, t.prefix, MasterData, Row);
    if (t.count)
      t.count->SetText(
          ConfigUtil::GetConfigValue(&Row, n == 4 ? "UnscheduledLimit" : "DueLimit", "0", false));
    t.options(flags[n]).SetValue(true);
    ApplyOption(n, flags[n]);
  }
}

void frmSelect::ApplyOption(int tab, int index) {
  JobTab t = Tab(tab);
  const bool on = index != 0;
  t.dates.SetEnabled(on);
  if (t.count) t.count->SetEnabled(on);
  for (int i = t.lists.LBound(); i <= t.lists.UBound(); ++i) t.lists(i).SetEnabled(on);
}

bool frmSelect::ConfirmUnscheduledCount() {
  if (!optUnscheduled(1).Value()) return true;
  const std::string count = UnscheduledCount.Text();
  if (IsNumeric(Variant(count)) && CDbl(Variant(count)) != 0) return true;
  const Translate none;
  const Translate& xlat = selection_->Translator ? *selection_->Translator : none;
  const std::string text = xlat.Phrase("frmSelect-CheckCount1", "", dpUnscheduledDate.Value());
  const std::string title = xlat.Phrase("frmSelect-CheckCount2", "");
  return forms::MsgBox(text, kSelectConfirmStyle, title) != forms::vbNo;
}

void frmSelect::SaveLists(forms::ControlArray<kit::Picker>& lists, const std::string& prefix, QorWebRow& Row) {
  for (int i = lists.LBound(); i <= lists.UBound(); ++i)
    Row.SetField(Variant(prefix + lists(i).ConfigID()), lists(i).selected());
}

void frmSelect::SaveDialog(QorWebRow& Row) {
  FMSelect& s = *selection_;
  s.WorkDate = dpWorkDate.Value();
  SaveLists(listTechs, "", Row);
  s.ScheduledTechs = optTechs(1).Value() ? 1 : 2;
  const auto chosen = [](forms::ControlArray<forms::OptionButton>& options) { return options(0).Value() ? 0 : 1; };
  s.AssignedDateStart = dpAssignedDateRange.SelectStart();
  s.AssignedDateEnd = dpAssignedDateRange.SelectEnd();
  SaveLists(listAssigned, "As", Row);
  s.AssignedJobs = chosen(optAssigned);
  s.UnassignedDateStart = dpUnassignedDateRange.SelectStart();
  s.UnassignedDateEnd = dpUnassignedDateRange.SelectEnd();
  SaveLists(listUnassigned, "Un", Row);
  s.UnassignedJobs = chosen(optUnassigned);
  s.UnscheduledDate = dpUnscheduledDate.Value();
  SaveLists(listUnscheduled, "Us", Row);
  Row.SetField(Variant("UnscheduledLimit"), UnscheduledCount.Text());
  s.UnscheduledJobs = chosen(optUnscheduled);
  s.DueDate = dpDueDate.Value();
  SaveLists(listDue, "Du", Row);
  Row.SetField(Variant("DueLimit"), DueCount.Text());
  s.DueDateJobs = chosen(optDue);
  s.Accepted = true;
}

void frmSelect::cmdOK_Click() {
  if (!selection_ || !ConfirmUnscheduledCount()) return;
  SaveDialog(*selection_->SelectRow);
  Hide();
}

void frmSelect::cmdCancel_Click() { Hide(); }

void frmSelect::cmdOK_GotFocus() { FocusHandOver(cmdOK, &frmSelect::cmdOK_Click); }

void frmSelect::cmdOK_MouseUp(float X, float Y) {
  handedOver_ = nullptr;
  const bool over = X >= 0 && Y >= 0 && X < cmdOK.Width() && Y < cmdOK.Height();
  if (!over || !std::exchange(DatePickPending, false)) return;
  cmdOK_Click();
}

void frmSelect::cmdCancel_GotFocus() { FocusHandOver(cmdCancel, &frmSelect::cmdCancel_Click); }

// The flag is cleared before the button runs: its question box gives the focus back to the
// button when it closes, which must run nothing. A focus that comes back during the press
// keeps the press's hand-over.
void frmSelect::FocusHandOver(forms::CommandButton& button, void (frmSelect::*command)()) {
  const bool pressed = forms::InputRouter::Capture() == &button;
  if (!pressed) handedOver_ = nullptr;
  if (!std::exchange(DatePickPending, false)) return;
  if (pressed) handedOver_ = &button;
  (this->*command)();
}

// A plain click takes the pending pick with it, so the release after it runs nothing more.
void frmSelect::ButtonClicked(forms::CommandButton& button, void (frmSelect::*command)()) {
  if (std::exchange(handedOver_, nullptr) == &button) return;
  DatePickPending = false;
  (this->*command)();
}

}  // namespace qor::stavelin
