#include "Web/Stavelin/DispatchSelection/frmSelect.h"

#include "Platform/Forms/FormConstants.h"
#include "Platform/Runtime/DateTime.h"
#include "Web/Stavelin/Common/ConfigUtil.h"
#include "Web/Stavelin/Common/Translate.h"
#include "Web/Stavelin/DispatchSelection/FMSelect.h"

namespace qor::stavelin {

namespace {

// The day of a typed date as "yyyy-mm-dd"; false when the text is no date.
bool IsoDay(const std::string& text, std::string& out) {
  Date d;
  if (!TryParseDate(text, d)) return false;
  out = ConfigUtil::FormatIsoDate(d);
  return true;
}

}  // namespace

frmSelect::frmSelect() : Form("frmSelect", "frmSelect") {
  SetBorderStyle(forms::vbFixedDialog);
  SetShowInTaskbar(false);
  SetCaption("Data Selection");
  Move(0, 0, 6000, 4200);
  int top = 240;
  lblWorkDate.Move(240, top, 1800, 285);
  txtWorkDate.Move(2160, top, 1500, 285);
  chkAtWork.Move(3840, top, 1900, 285);
  top += 480;
  struct Line {
    forms::CheckBox& check;
    forms::TextBox* first;
    forms::TextBox* second;
  };
  for (const Line& line : {Line{chkAssigned, &txtAssignedStart, &txtAssignedEnd},
                           Line{chkUnassigned, &txtUnassignedStart, &txtUnassignedEnd},
                           Line{chkUnscheduled, &txtUnscheduledDate, nullptr}, Line{chkDue, &txtDueDate, nullptr}}) {
    line.check.Move(240, top, 1800, 285);
    line.first->Move(2160, top, 1500, 285);
    if (line.second) line.second->Move(3840, top, 1500, 285);
    top += 420;
  }
  lblError.Move(240, top, 5400, 285);
  lblError.SetForeColor(gfx::RGB(192, 0, 0));
  cmdOK.Move(3120, top + 420, 1215, 375);
  cmdCancel.Move(4440, top + 420, 1215, 375);
  cmdOK.SetDefault(true);
  cmdCancel.SetCancel(true);
  cmdOK.Click.Connect([this] { cmdOK_Click(); });
  cmdCancel.Click.Connect([this] { Hide(); });
}

void frmSelect::ShowSelection(FMSelect& Selection, forms::Control* Owner) {
  selection_ = &Selection;
  const Translate none;
  const Translate& x = Selection.Translator ? *Selection.Translator : none;
  SetCaption(x.Phrase("frmSelect-Caption", "Data Selection"));
  lblWorkDate.SetCaption(x.Phrase("frmSelect-WorkDate", "Work Date"));
  chkAtWork.SetCaption(x.Phrase("frmSelect-AtWorkTechs", "'At Work' Techs"));
  chkAssigned.SetCaption(x.Phrase("frmSelect-AssignedJobs", "Assigned Jobs"));
  chkUnassigned.SetCaption(x.Phrase("frmSelect-UnassignedJobs", "Unassigned Jobs"));
  chkUnscheduled.SetCaption(x.Phrase("frmSelect-UnscheduledJobs", "Unscheduled Jobs"));
  chkDue.SetCaption(x.Phrase("frmSelect-DueJobs", "Due Jobs"));
  cmdOK.SetCaption(x.Phrase("OK", "OK"));
  cmdCancel.SetCaption(x.Phrase("Cancel", "Cancel"));
  txtWorkDate.SetText(Selection.WorkDate);
  chkAtWork.SetValue(Selection.ScheduledTechs == 2 ? 1 : 0);
  chkAssigned.SetValue(Selection.AssignedJobs == 1 ? 1 : 0);
  txtAssignedStart.SetText(Selection.AssignedDateStart);
  txtAssignedEnd.SetText(Selection.AssignedDateEnd);
  chkUnassigned.SetValue(Selection.UnassignedJobs == 1 ? 1 : 0);
  txtUnassignedStart.SetText(Selection.UnassignedDateStart);
  txtUnassignedEnd.SetText(Selection.UnassignedDateEnd);
  chkUnscheduled.SetValue(Selection.UnscheduledJobs == 1 ? 1 : 0);
  txtUnscheduledDate.SetText(Selection.UnscheduledDate);
  chkDue.SetValue(Selection.DueDateJobs == 1 ? 1 : 0);
  txtDueDate.SetText(Selection.DueDate);
  lblError.SetCaption("");
  Show(forms::vbModal, Owner ? Owner->Parent() : nullptr);
  selection_ = nullptr;
}

void frmSelect::cmdOK_Click() {
  if (!selection_) return;
  // Every date must be a date before anything is taken over.
  std::string days[7];
  forms::TextBox* boxes[7] = {&txtWorkDate,        &txtAssignedStart,   &txtAssignedEnd, &txtUnassignedStart,
                              &txtUnassignedEnd,   &txtUnscheduledDate, &txtDueDate};
  for (int i = 0; i < 7; ++i) {
    if (!IsoDay(boxes[i]->Text(), days[i])) {
      lblError.SetCaption("Not a date: " + boxes[i]->Text());
      return;
    }
  }
  FMSelect& s = *selection_;
  s.WorkDate = days[0];
  s.AssignedDateStart = days[1];
  s.AssignedDateEnd = days[2];
  s.UnassignedDateStart = days[3];
  s.UnassignedDateEnd = days[4];
  s.UnscheduledDate = days[5];
  s.DueDate = days[6];
  s.ScheduledTechs = chkAtWork.Value() == 1 ? 2 : 1;
  s.AssignedJobs = chkAssigned.Value() == 1 ? 1 : 0;
  s.UnassignedJobs = chkUnassigned.Value() == 1 ? 1 : 0;
  s.UnscheduledJobs = chkUnscheduled.Value() == 1 ? 1 : 0;
  s.DueDateJobs = chkDue.Value() == 1 ? 1 : 0;
  s.Accepted = true;
  Hide();
}

}  // namespace qor::stavelin
