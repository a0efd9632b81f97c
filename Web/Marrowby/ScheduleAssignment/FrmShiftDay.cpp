// FrmShift: the day view of the chosen date: the month calendars, the date and shift times,
// and the 48 half-hour cells of the time line.

#include <string>

#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Runtime/Format.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleAssignment/FrmShift.h"
#include "Web/Marrowby/ScheduleModel/ModelShift.h"
#include "Web/Marrowby/ScheduleModel/RowSet.h"

namespace qor::marrowby {

namespace {

// Colours here hold blue in the high byte and red in the low one, as the blue title 0xFF0000 below
// shows.
constexpr gfx::Color kDayOffText = 0x008000;  // RGB(0, 128, 0)

std::string FieldOf(const WebRowPtr& Row, const char* Column) { return Row->Field(Variant(Column)); }

}  // namespace

// A single user_ wins; otherwise the last entry of users_ stands for the group, the same member
// whose tables UpdateScheduleArcheType edits.
std::shared_ptr<Scheduler> FrmShift::ShownMember() const {
  std::shared_ptr<Scheduler> shown = user_;
  if (!shown && users_)
    for (const auto& member : *users_) shown = member;
  // A member not yet given its archetype set has no assignments to show.
  return shown && shown->Tables ? shown : nullptr;
}

std::string FrmShift::DayOf(const forms::MonthView& Calendar) { return modFormats::FormatIsoDate(Calendar.Value()); }

std::string FrmShift::RegionalDate(const std::string& Day) const { return AssignmentList::ShownDate(controller_, Day); }

// Tab is in and out: 0 is replaced by the selected page and the caller sees the resolved number,
// so later tests such as tab == 3 work on the real page. A page outside 1 to 3 gives null.
forms::MonthView* FrmShift::GetTabCalendar(int16_t& Tab) {
  if (Tab == 0) Tab = SelectedTab();
  switch (Tab) {
    case 1: return &Cal;
    case 2: return &CalShiftException;
    case 3: return &calBreakException;
    default: return nullptr;
  }
}

forms::ListView* FrmShift::GetTabList(int16_t& Tab) {
  if (Tab == 0) Tab = SelectedTab();
  if (Tab < 1 || Tab > 3) return nullptr;
  // The fills add the rows in the order of their stored values; the control's own sort would
  // order formatted dates as text.
  lvShift(Tab).SetSorted(false);
  return &lvShift(Tab);
}

// Moves the page's calendar to date_ and runs the click handler by hand. The caption is written
// last because the handler itself sets none for page 3.
void FrmShift::ShowTabDate(int16_t& Tab) {
  forms::MonthView* calendar = GetTabCalendar(Tab);
  if (!calendar) return;
  calendar->SetValue(Variant(date_));
  CalendarDateClick(Tab);
  lblCurDate(1).SetCaption(RegionalDate(DayOf(*calendar)));
}

// Takes the new date_ from the calendar, so the calendar's value must be set before this is
// called.
void FrmShift::CalendarDateClick(int16_t Tab) {
  int16_t tab = Tab;
  forms::MonthView* calendar = GetTabCalendar(tab);
  if (!calendar) return;
  date_ = calendar->Value();  // whole days: the calendar keeps no time of day
  if (tab == 1) lblCurDate(1).SetCaption(RegionalDate(DayOf(*calendar)));
  if (tab == 2) lblCurDate(2).SetCaption(RegionalDate(DayOf(*calendar)));
  // Page 3 is passed by number; the other pages pass 0, which DisplayFullSchedule resolves again
  // from the selected tab. It needs a variable because the parameter is a reference that gets
  // written.
  int16_t redraw = tab == 3 ? 3 : 0;
  DisplayFullSchedule(redraw);
  if (tab == 3 && mode_ == UsrProf) DisplayFullQuota();
}

void FrmShift::DisplayCalendar(int16_t Tab) {
  forms::MonthView* calendar = GetTabCalendar(Tab);
  if (!calendar) return;
  // The title blue on white days, button-face trailing days.
  calendar->SetTitleBackColor(0xFF0000);
  calendar->SetMonthBackColor(0xFFFFFF);
  calendar->SetTrailingForeColor(gfx::vbButtonFace);
}

// Resets the stored cells together with the labels. Cells divide the width of Label3 evenly: at
// 9600 wide each of the 48 is 200, and cell 3 starts at left + 30 + 400.
void FrmShift::DisplayTimeLine() {
  timeLine_.Clear();
  const double left = Label3.Left();
  const double width = Label3.Width() / DayTimeLine::kCells;
  for (int k = 1; k <= DayTimeLine::kCells; ++k) {
    forms::Label& cell = lblTimeLine(k);
    cell.Move(left + 30 + (k - 1) * width, lblTimeLine(1).Top(), width, cell.Height());
    cell.SetBackColor(DayTimeLine::kEmpty);
  }
  // Even labels carry the hours 0 to 23, odd ones the bars between them. Each is placed from the
  // one before, so the loop must run upwards: label 0 at left + 30, label 1 at left + 217, label 2
  // at left + 394. An hour therefore takes a fixed 364, which equals two cells only when Label3 is
  // 8736 wide.
  for (int i = 0; i <= 46; ++i) {
    forms::Label& scale = Label4(i);
    scale.SetForeColor(0);
    if (i % 2 == 0) {
      const int hour = i / 2;
      scale.SetCaption(Format(Variant(int32_t{hour}), "0#"));
      scale.Move(i == 0 ? left + 30 : Label4(i - 1).Left() + 177, scale.Top(), 177, scale.Height());
      lblHourStart(hour).SetCaption("|");
      lblHourStart(hour).Move(i == 0 ? left : scale.Left() - 15, lblHourStart(hour).Top());
    } else {
      scale.SetCaption("|");
      scale.Move(Label4(i - 1).Left() + Label4(i - 1).Width() + 10, scale.Top(), 10, 100);
    }
  }
}

// A day off is an exception whose shift is empty; in other cases the label is left as it is. The
// flags take no day, so call this after CurrentModel(day), as both callers do.
void FrmShift::ShowDayOff(const RowSet& Rows) {
  if ((Rows.IsException() || Rows.IsBUException()) && Rows.ExceptionShift().empty()) {
    lblDisplayTimeLine(1).SetForeColor(kDayOffText);
    lblDisplayTimeLine(1).SetCaption(dayOffText_);
  }
}

void FrmShift::DisplayFullSchedule(int16_t& Tab) {
  forms::MonthView* calendar = GetTabCalendar(Tab);
  // Black again, or the green of an earlier day off would stay on a working day.
  lblDisplayTimeLine(1).SetForeColor(0);
  DisplayTimeLine();
  // The destructor copies the stored cells to the labels on every way out, early returns included.
  // It has to be declared before the first return, and the painting below only changes timeLine_.
  struct Paint {
    FrmShift& form;
    ~Paint() {
      for (int k = 1; k <= DayTimeLine::kCells; ++k) form.lblTimeLine(k).SetBackColor(form.timeLine_.Cell(k));
    }
  } paint{*this};
  const std::shared_ptr<Scheduler> member = ShownMember();
  if (!calendar || !member) {  // no member: an empty day view, the line below emptied too
    DisplayModeLine();
    return;
  }
  const std::string day = DayOf(*calendar);
  const std::shared_ptr<RowSet> rows = member->ShiftRowSet();
  // A model of another type casts to null and is handled as a day without a shift.
  const auto shift = std::dynamic_pointer_cast<ModelShift>(rows->CurrentModel(day));
  if (!shift) {
    ShowDayOff(*rows);
    DisplayModeLine();  // the line follows the date also without a shift
    return;
  }
  lblCurDate(1).SetCaption(RegionalDate(day));
  lblDisplayTimeLine(1).SetCaption(shift->ShiftStart);
  lblDisplayTimeLine(2).SetCaption(shift->ShiftStop);
  // The start and stop captions are already written here, so the day-off text replaces the start
  // time and not the other way round.
  if (shift->Code.empty()) {
    ShowDayOff(*rows);
    DisplayModeLine();
    return;
  }
  const bool exception = rows->IsException() || rows->IsBUException();
  // The pattern colour applies unless the day is an exception; only then does the time-off flag
  // choose between the two exception colours.
  timeLine_.PaintShift(shift->ShiftStart, shift->ShiftStop,
                       !exception                  ? DayTimeLine::kPatternShift
                       : shift->IsPTORelated == 1  ? DayTimeLine::kTimeOffShift
                                                   : DayTimeLine::kExceptionShift);
  timeLine_.PaintBreaks(shift->baseBreaks);
  std::string exceptions;
  const RowSet::Rows& breakRows = rows->CurrentBreakExceptions(day);
  shift->SetBreaks(breakRows);
  for (const WebRowPtr& row : breakRows) {
    const std::string type = FieldOf(row, "BreakType");
    std::string pto;
    // Without a type, master data or a matching row, pto stays empty and the break is not marked
    // as time off.
    if (!type.empty() && controller_ && controller_->MasterData) {
      if (auto found = controller_->MasterData->Find("BreakType", "Code", type)) pto = found->Field(Variant("PTORelated"));
    }
    // Each break becomes one piece of the text: start 10:00, duration 15 and type LUN give
    // "|10:00~15~LUN", with "~PTO" added when the type is time-off related. The painter and the
    // tool tip both get this text, so a change of format must suit both.
    exceptions += "|" + FieldOf(row, "StartTime") + "~" + FieldOf(row, "Duration") + "~" + type;
    if (pto == "1") exceptions += "~PTO";
  }
  timeLine_.PaintBreakExceptions(exceptions);
  txtShiftToolTip.SetText(DayTimeLine::Tip(shift->ShiftStart, shift->ShiftStop, shift->baseBreaks, exceptions,
                                           translator_.get()));
  DisplayModeLine();
}

// Draws the extra line that belongs to the mode. The four quota kinds share one drawing, and kinds
// not listed draw nothing.
void FrmShift::DisplayModeLine() {
  switch (ModeSetUp().Kind) {
    case ModeKind::Rout: DisplayFullRouting(); break;
    case ModeKind::Plant: DisplayFullPlant(); break;
    case ModeKind::Market: DisplayFullMarket(); break;
    case ModeKind::QuotaArea:
    case ModeKind::QuotaGroup:
    case ModeKind::QuotaSource:
    case ModeKind::QuotaProf: DisplayFullQuota(); break;
    default: break;
  }
}

}  // namespace qor::marrowby
