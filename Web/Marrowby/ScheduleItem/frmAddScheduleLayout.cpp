// frmAddSchedule: where the pages and their controls stand (twips), as the form's design
// has them; loading then shows one page and sizes the window to it.

#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/FormConstants.h"
#include "Web/Marrowby/ScheduleItem/frmAddSchedule.h"

namespace qor::marrowby {

namespace {

constexpr int kAddScheduleButtonWidth = 1095, kAddScheduleButtonHeight = 375;

// Checkboxes also decides how GetListCodes reads the list later: ticked rows if true, highlighted
// rows if false. With HideSelection off, the highlighted rows stay visible when the focus moves to
// another control.
void AddScheduleReportList(forms::ListView& List, bool Checkboxes) {
  List.SetView(forms::lvwReport);
  List.SetFullRowSelect(true);
  List.SetHideSelection(false);
  List.SetCheckboxes(Checkboxes);
}

}  // namespace

void frmAddSchedule::Layout() {
  Move(0, 0, 10150, 5980);
  // Places a page's OK and Close buttons side by side with a gap of 120: on page 1 OK starts at
  // 5160 and Close at 5160 + 1095 + 120 = 6375. The index i is also the Index that cmdApply_Click
  // switches on.
  auto buttons = [this](int i, double left, double top) {
    cmdApply(i).Move(left, top, kAddScheduleButtonWidth, kAddScheduleButtonHeight);
    cmdClose(i).Move(left + kAddScheduleButtonWidth + 120, top, kAddScheduleButtonWidth, kAddScheduleButtonHeight);
  };

  // The pattern page: date, pattern list and rotation above the grid of the pattern's weeks.
  FraSched(1).Move(0, 0, 9000, 5300);
  lblSchedDate(1).Move(120, 120, 2775, 195);
  Cal.Move(120, 360, 2775, 2415);
  LblLstShift(1).Move(3015, 120, 2000, 195);
  lstShift.Move(3015, 360, 2000, 2415);
  fraShiftPatternHeader.Move(5160, 360, 3000, 975);
  lblRotOffset(1).Move(120, 120, 2760, 195);
  cmdOffSet(1).Move(120, 420, 375, 375);
  cmdOffSet(1).SetCaption("-");
  // The offset opens at 0 and cannot go lower, so the minus button starts disabled.
  cmdOffSet(1).SetEnabled(false);
  lblRotationOffset.Move(615, 480, 600, 255);
  lblRotationOffset.SetAlignment(2);
  lblRotationOffset.SetCaption("0");
  cmdOffSet(2).Move(1335, 420, 375, 375);
  cmdOffSet(2).SetCaption("+");
  cmdShiftPatternHeader.Move(5160, 1440, 375, 375);
  cmdShiftPatternHeader.SetVisible(false);
  buttons(1, 5160, 2400);
  GridPattern.Move(120, 2880, 8500, 2200);
  GridPattern.SetCols(10);
  // One row that is also fixed leaves just the heading until a pattern is shown.
  GridPattern.SetRows(1);
  GridPattern.SetFixedRows(1);
  GridPattern.SetFixedCols(0);
  txtGrid.SetVisible(false);

  // The exception page: from and to dates, the choice list, the areas of the area kinds.
  FraSched(2).Move(0, 0, 10050, 5580);
  lblSchedDateStart(1).Move(120, 120, 2775, 195);
  CalShiftException(1).Move(120, 360, 2775, 2415);
  lblSchedDateEnd(1).Move(3015, 120, 2775, 195);
  CalShiftException(2).Move(3015, 360, 2775, 2415);
  LblLstShift(2).Move(5910, 120, 4000, 195);
  lvShift.Move(5910, 360, 4020, 4605);
  AddScheduleReportList(lvShift, false);
  // Starts 105 below the calendars, which end at 360 + 2415 = 2775, and ends at 4965, level with
  // the choice list (360 + 4605). The buttons follow 120 further down, at 5085, so a change to one
  // height moves all three.
  fraAreas.Move(120, 2880, 5670, 2085);
  lvRoutAreas.Move(120, 240, 3000, 1725);
  AddScheduleReportList(lvRoutAreas, true);
  lblPriority(2).Move(3300, 240, 1200, 195);
  txtPriority.Move(3300, 480, 900, 315);
  cmdUncheckAll.Move(3300, 960, 1300, kAddScheduleButtonHeight);
  buttons(2, 7695, 5085);

  // The skill exception page, in the exception page's place.
  fraSkillException.Move(0, 0, 10050, 5580);
  lblSkillStartDate.Move(120, 120, 2775, 195);
  CalSkillException(0).Move(120, 360, 2775, 2415);
  lblSkillEndDate.Move(3015, 120, 2775, 195);
  CalSkillException(1).Move(3015, 360, 2775, 2415);
  lblSkillToRemove.Move(5910, 120, 4000, 195);
  lvRemoveSkills.Move(5910, 360, 4020, 2055);
  lblSkillToAdd.Move(5910, 2535, 4000, 195);
  // The lower list ends at 2775 + 2190 = 4965, the same bottom edge as the list on the exception
  // page, which lets both pages have their buttons at the same spot.
  lvAddSkills.Move(5910, 2775, 4020, 2190);
  for (forms::ListView* list : {&lvRemoveSkills, &lvAddSkills}) AddScheduleReportList(*list, false);
  lblASkillLevel.Move(120, 2895, 2000, 195);
  cboSkillLevel.Move(120, 3135, 2775, 315);
  lblASkillPreference.Move(3015, 2895, 2000, 195);
  cboSkillPreference.Move(3015, 3135, 2775, 315);
  buttons(6, 7695, 5085);

  // The unavailability page: the date, the time and its repetition, the end of the range.
  FraSched(3).Move(0, 0, 7455, 4575);
  lblSchedDate(2).Move(120, 120, 2775, 195);
  calBreakException.Move(120, 360, 2775, 2415);
  fraTime.Move(3015, 120, 4320, 2655);
  // The clock and the three text boxes are initialised before they are placed and before the
  // duration is marked as required, so that these settings land on controls that are already set
  // up.
  FraClock.InitNew();
  for (kit::ConfigTextBox* box : {&txtDuration, &txtVariance, &txtRecurrence}) box->InitNew();
  FraClock.Move(120, 300, 3960, 315);
  txtDuration.Move(120, 720, 3960, 315);
  txtDuration.SetIsRequired(true);
  txtVariance.Move(120, 1140, 3960, 315);
  txtRecurrence.Move(120, 1560, 3960, 315);
  lblBreakType.Move(120, 2040, 1500, 195);
  lstBreakTypes.Move(1800, 1980, 2280, 315);
  fraDateRange.Move(3015, 2880, 4320, 1095);
  fraEndDate.Move(120, 240, 1800, 735);
  optEndDate(0).Move(60, 60, 1680, 255);
  optEndDate(1).Move(60, 390, 1680, 255);
  CalBreakExceptionEnd.Move(2040, 420, 2160, 315);
  lblReqField(1).Move(120, 2880, 2775, 195);
  buttons(3, 5025, 4080);

  // The proficiency page.
  FraSched(4).Move(0, 0, 3240, 2640);
  lblLstQGroup.Move(120, 120, 3000, 195);
  cboQGroup.Move(120, 360, 3000, 315);
  lblLstQProf(1).Move(120, 840, 3000, 195);
  cboQProf(1).Move(120, 1080, 3000, 315);
  lblReqField(2).Move(120, 1560, 3000, 195);
  buttons(4, 120, 2040);

  // The skill page.
  FraSched(5).Move(0, 0, 4860, 4575);
  lblSkillCode.Move(120, 120, 3000, 195);
  lvSkill.Move(120, 360, 4620, 2535);
  AddScheduleReportList(lvSkill, false);
  lblSkillLevel.Move(120, 3000, 2200, 195);
  cboQProf(2).Move(120, 3240, 2200, 315);
  lblPriority(1).Move(2540, 3000, 2200, 195);
  cboPriority.Move(2540, 3240, 2200, 315);
  lblReqField(3).Move(120, 3660, 3000, 195);
  lblLstQProf(2).SetVisible(false);  // the skill page names its proficiency "Skill Level"
  buttons(5, 2430, 4080);

  // A dropdown list takes no typed text, so what the writers read from these six boxes is an entry
  // of the list or empty. lstBreakTypes is not among them; FillBreakTypes sets its text directly.
  for (forms::ComboBox* box : {&cboQGroup, &cboQProf(1), &cboQProf(2), &cboPriority, &cboSkillLevel, &cboSkillPreference})
    box->SetStyle(forms::vbComboDropdownList);
  // These control arrays count from 1, matching the page numbers; the skill exception page has a
  // frame of its own and is blanked separately.
  for (int i = 1; i <= 5; ++i) FraSched(i).SetCaption("");
  for (int i = 1; i <= 2; ++i) LblLstShift(i).SetCaption("");
  fraSkillException.SetCaption("");
  fraTime.SetCaption("");
  fraEndDate.SetCaption("");
  fraShiftPatternHeader.SetCaption("");
}

// Shows a page at the window's origin and fits the window around it, with 100 more in width and
// 400 more in height for the border and title: the proficiency page of 3240 by 2640 gives 3340 by
// 3040. It hides no other page; a caller that replaces one has to hide it.
void frmAddSchedule::MakePageTheWindow(forms::Frame& Page) {
  Page.Move(0, 0);
  Page.SetVisible(true);
  SetWidth(Page.Width() + 100);
  SetHeight(Page.Height() + 400);
}

}  // namespace qor::marrowby
