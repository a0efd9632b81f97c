// frmAddSchedule: the write-back of an applied item into the owner's lists, so the owner
// shows it without reloading: lvShift(1) patterns, lvShift(2) exceptions, lvShift(3) the
// extras (breaks, proficiencies, skills, skill exceptions). A row is keyed by the members
// ("U1|U2"), "~" and the item's key, so writing the same item again replaces its row.

#include <string>
#include <vector>

#include "Platform/Runtime/Conversions.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleAssignment/FrmShift.h"
#include "Web/Marrowby/ScheduleItem/frmAddSchedule.h"

namespace qor::marrowby {

// Writes an applied item into the owner's list views and fills the columns beside it. Each Refresh
// method builds a key with OwnerKey, hands it to PutOwnerRow and sets subitems on the row it gets
// back, in the owner's column order. Keys carry ISO dates while the visible text carries regional
// ones, so a key such as "T1|T2~2026-12-17" does not depend on the display format. A null row
// means there is nothing to fill, and the callers test for it before they touch a column.
std::string frmAddSchedule::OwnerKey(const std::string& KeyText) const {
  std::string members;
  for (const std::string& uid : memberUIDs_) members += (members.empty() ? "" : "|") + uid;
  return members + "~" + KeyText;
}

// Returns the new, still empty row, or null when there is no owner or the refill has taken over
// the list.
std::shared_ptr<forms::ListItem> frmAddSchedule::PutOwnerRow(int16_t Tab, const std::string& Key, const std::string& Text) {
  if (!owner_) return nullptr;
  forms::ListViewItems& rows = owner_->lvShift(Tab).ListItems();
  // Only a row with subitems is dropped here, so the next test finds just a row without them.
  if (rows.Exists(Key) && rows.Item(Key)->ListSubItems().Count() > 0) rows.Remove(Key);
  if (rows.Exists(Key)) {
    // A row of this key the list keeps without its details: the editor fills the list
    // again from the tables, or the row is replaced here.
    if (RefillOwnerList) {
      RefillOwnerList(Tab);
      return nullptr;
    }
    rows.Remove(Key);
  }
  return rows.Add(0, Key, Text);
}

void frmAddSchedule::RefreshShift() {
  const std::string day = modFormats::FormatIsoDate(fromCalendar_->Value());
  if (auto row = PutOwnerRow(1, OwnerKey(day), RegionalDate(day))) {
    row->SetSubItems(1, lstShift.Text());
    // The start is 1-based and the column shows weeks skipped: a start of 2 is written as 1, and
    // an unset start as 0.
    row->SetSubItems(2, std::to_string(rotationStart_ < 1 ? 0 : rotationStart_ - 1));
  }
  SyncOwnerCalendar(*fromCalendar_);
}

// Keyed by the start date alone, so an exception applied again with another end date replaces its
// row.
void frmAddSchedule::RefreshShiftException(const std::string& Models, const std::string& Areas) {
  const std::string start = modFormats::FormatIsoDate(fromCalendar_->Value());
  auto row = PutOwnerRow(2, OwnerKey(start), RegionalDate(start));
  if (row) {
    row->SetSubItems(1, RegionalDate(modFormats::FormatIsoDate(toCalendar_->Value())));
    std::string model;
    // Sources in order: the selected entry of a single-choice list, the Models passed in, the
    // first entry when no areas are shown, then the day-off text. Areas given without Models leave
    // the model blank.
    if (!choiceList_->MultiSelect()) {
      if (auto chosen = choiceList_->SelectedItem()) model = chosen->Text();
    } else if (!Models.empty()) {
      model = Models;
    } else if (!fraAreas.Visible()) {
      if (choiceList_->ListItems().Count() > 0) model = choiceList_->ListItems()(1)->Text();
    } else if (Areas.empty() || Areas == dayOffText_) {
      model = dayOffText_;
    }
    row->SetSubItems(2, model);
    if (fraAreas.Visible()) {
      if (!Areas.empty()) {
        row->SetSubItems(3, Areas);
        // Val reads the leading number and the cast drops a fraction, so "2x" gives 2 and text
        // without a number gives 0.
        row->SetSubItems(4, std::to_string(static_cast<int64_t>(Val(txtPriority.Text()))));
        row->ListSubItems()(2)->SetToolTipText(model);
        row->ListSubItems()(3)->SetToolTipText(Areas);
      } else {
        // Without areas the priority shows 0 whatever the box holds; a day off repeats its text in
        // the areas column.
        row->SetSubItems(3, model == dayOffText_ ? dayOffText_ : "");
        row->SetSubItems(4, "0");
      }
    }
  }
  // Runs even when no row was returned, so the owner's calendar still moves to the start date.
  if (owner_) {
    owner_->CalShiftException.SetValue(Variant(fromCalendar_->Value()));
    RedrawOwner();
  }
}

void frmAddSchedule::RefreshBrException(const std::string& Duration) {
  const std::string day = modFormats::FormatIsoDate(fromCalendar_->Value());
  // The clock time is part of the key, so breaks at 10:00 and 23:00 on one day keep separate rows.
  if (auto row = PutOwnerRow(3, OwnerKey(day + "~" + FraClock.Text()), RegionalDate(day))) {
    const std::string end =
        fraDateRange.Tag() == "1" ? RegionalDate(modFormats::FormatIsoDate(CDate(CalBreakExceptionEnd.Value()))) : "";
    const std::string type = lstBreakTypes.ListIndex() >= 0 ? lstBreakTypes.List(lstBreakTypes.ListIndex()) : "";
    const std::string subs[] = {FraClock.Text(), Duration, txtVariance.Text(), txtRecurrence.Text(), end, type};
    // The order of subs is the column order from 1 on; the bound must change with the array.
    for (int i = 0; i < 6; ++i) row->SetSubItems(i + 1, subs[i]);
  }
  if (owner_) {
    owner_->calBreakException.SetValue(Variant(fromCalendar_->Value()));
    RedrawOwner();
  }
}

// Keyed by the group's text, so a new proficiency for the same group replaces its row.
void frmAddSchedule::RefreshProf() {
  if (auto row = PutOwnerRow(3, OwnerKey(cboQGroup.Text()), cboQGroup.Text())) row->SetSubItems(1, cboQProf(1).Text());
  if (!owner_) return;
  int16_t extras = 3;
  owner_->DisplayFullSchedule(extras);
}

// Writes one row per code, all with the same level and priority. Descriptions pair with Codes by
// index; a missing one is shown blank.
void frmAddSchedule::RefreshSkill(const std::vector<std::string>& Codes, const std::vector<std::string>& Descriptions) {
  const std::string level = cboQProf(2).Text();
  const std::string priority = std::to_string(static_cast<int64_t>(Val(cboPriority.Text())));
  for (size_t i = 0; i < Codes.size(); ++i) {
    auto row = PutOwnerRow(3, OwnerKey(Codes[i]), Codes[i]);
    if (!row) continue;
    row->SetSubItems(1, i < Descriptions.size() ? Descriptions[i] : "");
    row->SetSubItems(2, level);
    row->SetSubItems(3, priority);
  }
}

void frmAddSchedule::RefreshSkillException(const std::string& Removed, const std::string& Added) {
  const std::string start = modFormats::FormatIsoDate(fromCalendar_->Value());
  const std::string end = modFormats::FormatIsoDate(toCalendar_->Value());
  // Both dates are in the key: 18 to 20 December and 18 to 22 December stay two rows, unlike in
  // RefreshShiftException.
  auto row = PutOwnerRow(3, OwnerKey(start + "~" + end), RegionalDate(start));
  if (!row) return;
  const std::string subs[] = {RegionalDate(end), Removed, Added, cboSkillLevel.Text(), cboSkillPreference.Text()};
  for (int i = 0; i < 5; ++i) row->SetSubItems(i + 1, subs[i]);
}

}  // namespace qor::marrowby
