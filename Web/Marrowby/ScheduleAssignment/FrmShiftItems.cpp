// FrmShift: adding and changing assignments through the schedule item dialog, and the single
// click that moves a page's calendar to its row's date.

#include <charconv>
#include <limits>
#include <string>

#include "Platform/Runtime/ErrorTable.h"
#include "Web/Marrowby/MasterData/CalendarErrors.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/cTableColumns.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleAssignment/FrmShift.h"
#include "Web/Marrowby/ScheduleAssignment/IScheduleItemDialog.h"

namespace qor::marrowby {

namespace {

// A cell as a 16-bit number; a cell that is not one reads as 0.
int16_t ItemsNumber(const std::string& Text) {
  int value = 0;
  const char* end = Text.data() + Text.size();
  const auto [at, failed] = std::from_chars(Text.data(), end, value);
  // The whole text must be a number in range: "12" gives 12, while "", "12a", "+5" and "40000" all
  // give 0. A result of 0 can thus also mean unreadable.
  if (failed != std::errc() || at != end || value < std::numeric_limits<int16_t>::min() ||
      value > std::numeric_limits<int16_t>::max())
    return 0;
  return static_cast<int16_t>(value);
}

// The cell of a stored row, empty when the row has fewer.
const std::string& ItemsCell(const FrmShift::StoredRow& Row, size_t Column) {
  // Static because a reference is returned; a local string would be gone by the time the caller
  // reads it.
  static const std::string kNone;
  return Column < Row.Cells.size() ? Row.Cells[Column] : kNone;
}

// The modes in which the third list holds break exceptions.
bool ItemsShiftMode(int32_t Mode) { return Mode == UsrSched || Mode == BUSched; }

}  // namespace

// Raises an error naming the action when no dialog is set, so callers get a usable reference
// before they change anything.
IScheduleItemDialog& FrmShift::Dialog(const char* Action) {
  if (!itemDialog_) Raise(kErrNoItemDialog, Action);
  return *itemDialog_;
}

std::shared_ptr<forms::ListItem> FrmShift::SelectedRow(int16_t List) {
  if (List < 1 || List > 3) return nullptr;
  forms::ListView& list = lvShift(List);
  if (list.ListItems().Count() == 0) return nullptr;
  return list.SelectedItem();  // a list with rows and none selected acts as an empty one
}

// The day starts as date_ because the result of the read is not checked here.
Date FrmShift::DateOf(const std::string& Stored) const {
  Date day = date_;
  modFormats::ReadIsoDate(Stored, day);
  return day;
}

// The dialog object is kept between uses, so the fields of an earlier change are cleared first;
// otherwise a new item would open with the old values.
void FrmShift::cmdAdd_Click(int16_t Index) {
  PendingClick = false;
  if (!ChangeAllowed()) return;
  IScheduleItemDialog& dialog = Dialog("Add");
  dialog.SetShift("");
  dialog.SetDate(date_);
  dialog.SetRotationOffset(0);
  dialog.SetBreakException(std::nullopt);
  dialog.SetException(std::nullopt);
  // Has to come before PrepareForMembers: on the skill exception page it changes Index to 2, and
  // that number is then handed to the dialog as the item class.
  if (mode_ == UsrSkill) dialog.SetSkills(SkillsRecord(false, Index));
  PrepareForMembers(Index);
  dialog.Show(nullptr);
  UpdateChanged();
}

// Fills the dialog from the selected row by page, then prepares and shows it. With no row selected
// it opens on date_ with no item loaded. Index may come back as 2 in the skill mode.
void FrmShift::lvShift_DblClick(int16_t& Index) {
  if (!ChangeAllowed()) return;
  IScheduleItemDialog& dialog = Dialog("change");
  dialog.SetBreakException(std::nullopt);
  dialog.SetException(std::nullopt);
  lblCurDate(1).SetCaption(RegionalDate(modFormats::FormatIsoDate(date_)));
  const auto selected = SelectedRow(Index);
  const std::optional<StoredRow> row =
      selected ? std::optional<StoredRow>(RowValues(Index, *selected)) : std::nullopt;
  // Pattern cells by position: 0 the date, 1 the shift, 2 the rotation offset.
  if (Index == 1 && row) {
    dialog.SetShift(ItemsCell(*row, 1));
    dialog.SetDate(DateOf(ItemsCell(*row, 0)));
    dialog.SetRotationOffset(ItemsNumber(ItemsCell(*row, 2)));
  } else if (Index == 1) {
    dialog.SetDate(date_);
    dialog.SetShift("");
    dialog.SetRotationOffset(0);
  } else if (Index == 2) {
    if (row) {
      dialog.SetShift(ItemsCell(*row, 2));  // the stored model: empty for a day off
      cTableColumns exception;
      const ModeKind kind = ModeSetUp().Kind;
      // The pointers pick which fields of the record receive the cells, so the copying below is
      // written once. Both stay null in the plain shift modes, which get just the two dates.
      std::string* model = nullptr;
      std::string* area = nullptr;
      if (kind == ModeKind::Rout) {
        model = &exception.RAM_Model, area = &exception.RAM_Area;
      } else if (kind == ModeKind::Plant) {
        model = &exception.PAM_Model, area = &exception.PAM_Area;
      } else if (kind == ModeKind::Market) {
        model = &exception.MAM_Model, area = &exception.MAM_Area;
      } else if (kind == ModeKind::QuotaArea || kind == ModeKind::QuotaGroup || kind == ModeKind::QuotaSource) {
        // These kinds have no area, so area stays null and the priority in cell 4 is not read
        // either.
        model = &exception.RAM_Model;
      }
      if (model) *model = ItemsCell(*row, 2);
      if (area) {
        *area = ItemsCell(*row, 3);
        exception.Priority = ItemsNumber(ItemsCell(*row, 4));
      }
      exception.US_ScheduleDateStart = ItemsCell(*row, 0);
      exception.US_ScheduleDateEnd = ItemsCell(*row, 1);
      dialog.SetException(std::move(exception));
    } else {
      dialog.SetDate(date_);
      dialog.SetShift("");
    }
  } else if (row && ItemsShiftMode(mode_)) {
    cTableColumns breakException;
    breakException.UB_ScheduleDate = ItemsCell(*row, 0);
    breakException.UB_StartTime = ItemsCell(*row, 1);
    breakException.UB_Duration = ItemsCell(*row, 2);
    breakException.UB_Variance = ItemsCell(*row, 3);
    breakException.UB_Recurrence = ItemsCell(*row, 4);
    // An empty cell leaves the end date of the record at its default instead of overwriting it.
    if (!ItemsCell(*row, 5).empty()) breakException.UB_RecurEndDate = ItemsCell(*row, 5);
    breakException.UB_BreakType = ItemsCell(*row, 6);
    dialog.SetDate(DateOf(ItemsCell(*row, 0)));
    dialog.SetBreakException(std::move(breakException));
  } else {
    // Also reached with a row selected when the third list holds something other than break
    // exceptions; skills and proficiencies are then handed over by the two steps below.
    dialog.SetDate(date_);
    dialog.SetShift(" ");
  }
  if (mode_ == UsrSkill) dialog.SetSkills(SkillsRecord(true, Index));
  if (mode_ == UsrProf && row) {
    cTableColumns proficiency;
    proficiency.Sk_Code = ItemsCell(*row, 0);  // the quota group
    proficiency.Sk_Prof = ItemsCell(*row, 1);  // its proficiency, as the skill level
    dialog.SetSkills(std::move(proficiency));
  }
  PrepareForMembers(Index);
  dialog.Show(this);
  UpdateChanged();
}

// Builds the record from the selected row of list 3, whose columns depend on the selected tab and
// not on Index. Without a selected row the record is empty, but Index has already been set to 2 on
// the exception page.
cTableColumns FrmShift::SkillsRecord(bool Change, int16_t& Index) {
  // Both skill lists stand in the third list.
  cTableColumns skills;
  const int16_t tab = SelectedTab();
  if (tab == 2) Index = 2;  // the skill exception page
  const auto selected = SelectedRow(3);
  if (!selected) return skills;
  const StoredRow row = RowValues(3, *selected);
  // The skill page uses cells 0, 2 and 3; the exception page has dates in front, so its
  // proficiency and priority stand in cells 4 and 5.
  if (tab == 1) {
    skills.Sk_Code = ItemsCell(row, 0);
    skills.Sk_Prof = ItemsCell(row, 2);
    skills.Sk_Priority = ItemsCell(row, 3);
    return skills;
  }
  if (Change) {
    skills.Sk_StartDate = ItemsCell(row, 0);
    skills.Sk_EndDate = ItemsCell(row, 1);
  } else {
    skills.Sk_Code = ItemsCell(row, 0);
  }
  skills.Sk_RCode = ItemsCell(row, 2);
  skills.Sk_ACode = ItemsCell(row, 3);
  skills.Sk_Prof = ItemsCell(row, 4);
  skills.Sk_Priority = ItemsCell(row, 5);
  return skills;
}

// For a group the dialog is prepared once per member, in list order, and the caller shows it once
// afterwards. The null passed for a single user makes DisplayfrmAddSchedule fall back to user_.
void FrmShift::PrepareForMembers(int16_t& Index) {
  if (user_) {
    DisplayfrmAddSchedule(Index, nullptr);
  } else if (users_) {
    for (const auto& member : *users_) DisplayfrmAddSchedule(Index, member);
  }
}

void FrmShift::DisplayfrmAddSchedule(int16_t& Index, const std::shared_ptr<Scheduler>& Member) {
  IScheduleItemDialog& dialog = Dialog("prepare");
  // The dialog's FormMode reads the member and the item class set before it.
  dialog.SetUser(Member ? Member : user_);
  dialog.BUID(buid_);
  dialog.SetTranslate(translator_);
  dialog.Controller(controller_);
  dialog.Owner(this);
  if (mode_ == BUSched || mode_ == BUSchedRout) dialog.SetUsers(users_);
  // Must stay ahead of FormMode, which reads it.
  dialog.SetScheduleItem(int32_t{Index});
  dialog.FormMode(mode_);
  dialog.FormMember(memberKind_);
  PendingClick = false;
}

// Once set, the flag is not cleared here by a later dialog closed without saving. The dialog
// pointer is used unchecked, so Dialog() must have succeeded earlier in the same action.
void FrmShift::UpdateChanged() {
  if (ScheduleChanged || mode_ == UsrSkill) return;
  ScheduleChanged = itemDialog_->ItemSaved();
}

// Does nothing unless the first cell reads as an ISO date and the page has a calendar for it; on
// page 3 that holds only in the shift modes.
void FrmShift::lvShift_Click(int16_t Index) {
  const auto selected = SelectedRow(Index);
  if (!selected) return;
  Date day{};
  if (!modFormats::ReadIsoDate(ItemsCell(RowValues(Index, *selected), 0), day)) return;
  forms::MonthView* calendar = nullptr;
  if (Index == 1) calendar = &Cal;
  if (Index == 2) calendar = &CalShiftException;
  if (Index == 3 && ItemsShiftMode(mode_)) calendar = &calBreakException;
  if (!calendar) return;
  // The calendar is set first because CalendarDateClick reads the day back from it into date_.
  calendar->SetValue(Variant(day));
  CalendarDateClick(Index);
}

}  // namespace qor::marrowby
