// frmAddSchedule: the OK buttons. Each checks the session, the edit right, the page's dates
// and fields, writes the item as one row per member into the member table of the item's
// kind (MemberRowWriter: the undo stack holds the rows until the calendar commits), releases
// every written member's cached rows of the kind, shows the item in the owner's list and
// tells the user it was saved. The dialog stays open for further items.

#include <algorithm>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Conversions.h"
#include "Web/Marrowby/MasterData/CalendarErrors.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleAssignment/EditorModes.h"
#include "Web/Marrowby/ScheduleAssignment/FrmShift.h"
#include "Web/Marrowby/ScheduleItem/MemberRowWriter.h"
#include "Web/Marrowby/ScheduleItem/frmAddSchedule.h"
#include "Web/Marrowby/ScheduleModel/Archetypes.h"

namespace qor::marrowby {

namespace {

// Reverses what AddScheduleCodes splits on the pages: {"A", "B"} gives "A|B", and an empty list
// gives an empty string. The bar is the separator, so a code must not hold one itself.
std::string AddScheduleJoin(const std::vector<std::string>& Codes) {
  std::string text;
  for (const std::string& code : Codes) text += (text.empty() ? "" : "|") + code;
  return text;
}

// A null calendar gives an empty string instead of a date, so callers can pass whichever calendar
// the open page has set.
std::string AddScheduleIso(const forms::MonthView* Calendar) {
  return Calendar ? modFormats::FormatIsoDate(Calendar->Value()) : std::string();
}

}  // namespace

void frmAddSchedule::Message(const std::string& Code, const std::string& Default) {
  forms::MsgBox(Phrase(Code, Default), forms::vbOKOnly);
}

// Returns false in three ways: silently without an owner, by unloading the dialog when the session
// has timed out, and with a message when the right is missing. After the timeout branch the form
// is already unloaded, so a caller has to leave at once.
bool frmAddSchedule::MayApply() {
  if (!owner_) return false;
  if (owner_->SessionTimedOut()) {
    forms::Unload(*this);
    return false;
  }
  const EditorMode& m = EditorModes::Of(mode_);
  // A mode with an empty EditCode never passes here; it ends in the privilege message like a right
  // the owner does not hold.
  if (!m.EditCode.empty() && owner_->Holds(m.EditCode)) return true;
  Message("msg-ViewOnlyPrivilege", "Please contact System Administrator for privileges to Add/Edit/Delete schedule.");
  return false;
}

void frmAddSchedule::cmdApply_Click(int16_t Index) {
  clickSeen_ = true;
  if (!MayApply()) return;
  if (ModeIn({Routing, BURouting}) && (Index == 1 || Index == 2)) {
    // These modes offer no pattern or model list to choose from.
    Message("msg-NoRoutingItem", "No routing item can be added here.");
    return;
  }
  const std::string required = Phrase("msg-Required", "is required.");
  // Both dates are ISO text (year, month, day), so comparing the strings with < and > orders them
  // as dates.
  const std::string from = AddScheduleIso(fromCalendar_), to = AddScheduleIso(toCalendar_);
  auto past = [this] { Message("msg-CantForgetPast", "Can't create/change schedule for the past date"); };
  auto endBefore = [this] { Message("msg-PastbehindFuture", "Schedule End Date has to be past Schedule Start Date"); };
  auto saved = [this] {
    forms::MsgBox(recordSavedText_, forms::vbOKOnly);
    itemSaved_ = true;
  };
  // The cases leave in two ways. A break goes on to set clickPending_, even after a date was
  // refused; a return skips that, as for an empty list, a missing field and both outcomes of the
  // skill page.
  switch (Index) {
    case 1:
      if (!patternList_ || patternList_->ListCount() == 0) return;
      if (IsPast(from)) {
        past();
        break;
      }
      ApplyPatternItem();
      saved();
      break;
    case 2: {
      if (!choiceList_ || choiceList_->ListItems().Count() == 0) return;
      // The order of the three checks decides which message appears. With today the 10th, the 8th
      // to the 9th is refused as past here, the 12th to the 9th as an end before its start, and
      // the 8th to the 12th by the last check.
      if (IsPast(to) && IsPast(from)) {
        past();
        break;
      }
      if (from > to) {
        endBefore();
        break;
      }
      if (IsPast(from)) {
        past();
        break;
      }
      // Only a single-select list must have a row chosen. The day off row passes, because
      // SelectedCode returns an engaged but empty string for it. A multi-select list may be left
      // unmarked and then writes an empty model field.
      if (!choiceList_->MultiSelect() && !SelectedCode(*choiceList_)) {
        FieldMessage(LblLstShift(2).Caption(), required, *choiceList_);
        return;
      }
      ApplyExceptionItem();
      saved();
      break;
    }
    case 3: {
      if (!ValidateBreakEntry()) return;
      if (IsPast(from)) {
        past();
        break;
      }
      // The end date counts only while the frame's Tag is "1"; otherwise the break is written
      // without one and there is nothing to compare.
      if (fraDateRange.Tag() == "1" && modFormats::FormatIsoDate(CDate(CalBreakExceptionEnd.Value())) < from) {
        endBefore();
        break;
      }
      AddBreakException();
      saved();
      break;
    }
    case 4:
      // Both boxes are required. The loop stops at the first one without a choice (ListIndex below
      // 0), so the user gets one message at a time, naming that box's label.
      for (auto [box, label] : {std::pair{&cboQGroup, &lblLstQGroup}, std::pair{&cboQProf(1), &lblLstQProf(1)}}) {
        if (box->ListIndex() >= 0) continue;
        FieldMessage(label->Caption(), required, *box);
        return;
      }
      AddProficiency();
      saved();
      break;
    case 5:
      if (ValidateSkills()) {
        AddSkills();
        saved();
      }
      return;
    case 6:
      // The end needs no past check of its own: once the start is not past and does not follow the
      // end, the end cannot be past either.
      if (IsPast(from)) {
        past();
        break;
      }
      if (from > to) {
        endBefore();
        break;
      }
      AddSkillException();
      saved();
      break;
    default:
      return;
  }
  clickPending_ = true;
}

// --- the codes of the lists ----------------------------------------------------------------------

std::vector<std::string> frmAddSchedule::GetListCodes(const forms::ListView& List) {
  std::vector<std::string> codes;
  for (const auto& item : List.ListItems()) {
    // A list with checkboxes counts ticked rows, any other list highlighted ones. The key size
    // test drops the bare "x" of the day off row, and substr(1) strips the prefix: "xEARLY" gives
    // "EARLY".
    const bool counts = List.Checkboxes() ? item->Checked() : item->Selected();
    if (counts && item->Key().size() > 1) codes.push_back(item->Key().substr(1));
  }
  return codes;
}

// Three results to keep apart: nullopt when no row is selected, an empty string for the day off
// row, and otherwise the code. The test for an empty key matters because substr(1) on an empty
// string throws.
std::optional<std::string> frmAddSchedule::SelectedCode(const forms::ListView& List) {
  const auto item = List.SelectedItem();
  if (!item || !item->Selected()) return std::nullopt;
  return item->Key().empty() ? std::string() : item->Key().substr(1);
}

bool frmAddSchedule::ValidateSkills() {
  const std::string required = Phrase("msg-Required", "is required.");
  for (const auto& item : lvSkill.ListItems())
    if (item->Selected()) return true;
  FieldMessage(lblSkillCode.Caption(), required, lvSkill);
  return false;
}

// --- the archetypes and the row writer ------------------------------------------------------------

Archetype* frmAddSchedule::ModeArchetype(int32_t* ResetKind) const {
  if (!user_ || !user_->Tables) return nullptr;
  Archetypes& t = *user_->Tables;
  struct Kind {
    std::initializer_list<int32_t> modes;
    int32_t reset;
    Archetype& (Archetypes::*archetype)();
  };
  // Ties each mode to its archetype and to the number ResetInvocations takes for that kind. The
  // first row holding the mode wins. A mode in no row yields null and leaves *ResetKind as the
  // caller set it, so a new mode needs an entry here before its items can be written.
  const Kind kinds[] = {
      {{UsrSched, BUSched}, 1, &Archetypes::ShiftArchetype},
      {{Routing, UsrRout, BURouting, BUSchedRout, UsrSkill}, 5, &Archetypes::RoutingAreaArchetype},
      {{Quota, UsrQuota, BUquota, BUSchedQuota}, 2, &Archetypes::QuotaAreaArchetype},
      {{UsrProf, BUSchedQuotaGroup}, 3, &Archetypes::QuotaGroupArchetype},
      {{BUSchedQuotaSource}, 4, &Archetypes::QuotaSourceArchetype},
      {{UsrPlant, BUSchedPlant}, 6, &Archetypes::PlantAreaArchetype},
      {{UsrMarket, BUSchedMarket}, 7, &Archetypes::MarketAreaArchetype},
  };
  for (const Kind& k : kinds) {
    if (!ModeIn(k.modes)) continue;
    if (ResetKind) *ResetKind = k.reset;
    return &(t.*k.archetype)();
  }
  return nullptr;
}

// Use this for writing and ModeArchetype for reading: this one also drops the members' cached rows
// of the kind, and it does so before the new row is written.
Archetype* frmAddSchedule::GetKindArchetype() {
  int32_t kind = 0;
  Archetype* archetype = ModeArchetype(&kind);
  if (archetype) ResetMembers(kind);
  return archetype;
}

// The same scheduler can stand in members_ more than once; the list of those done resets each one
// a single time and null entries are skipped.
void frmAddSchedule::ResetMembers(int32_t Kind) {
  std::vector<Scheduler*> done;
  for (const auto& member : members_) {
    if (!member || std::find(done.begin(), done.end(), member.get()) != done.end()) continue;
    done.push_back(member.get());
    member->ResetInvocations(Kind);
  }
}

void frmAddSchedule::WriteRows(const WebTablePtr& Table, const char* Role, const std::vector<std::string>& Keys,
                               const std::vector<std::string>& Values) {
  // The writers pass a null table when the mode has no archetype, so that case ends here as well,
  // with Role naming the table that was wanted. In each call the key columns' values come first in
  // Values, in the order of Keys.
  if (!Table || !user_ || !user_->Tables) Raise(kErrItemNoTable, Role);
  MemberRowWriter::Write(*Table, user_->Tables->Controller(), Keys, Values, memberUIDs_);
  itemSaved_ = true;  // the rows stand even when showing them in the owner fails
}

// --- the writers ---------------------------------------------------------------------------------

void frmAddSchedule::ApplyPatternItem() {
  // rotationStart_ counts from 1 and the row stores an offset from 0: a start of 3 is written as
  // "2", and a start of 1 or less as "0". The page's caption follows the same rule.
  const std::string offset = std::to_string(rotationStart_ < 1 ? 0 : rotationStart_ - 1);
  const std::string day = AddScheduleIso(fromCalendar_);
  Archetype* kind = GetKindArchetype();
  WriteRows(kind ? kind->ScheduleTable : nullptr, "ScheduleTable", {"EffectiveDate"}, {day, lstShift.Text(), offset});
  RefreshShift();
}

void frmAddSchedule::ApplyExceptionItem() {
  const std::string models = choiceList_->MultiSelect() ? AddScheduleJoin(GetListCodes(*choiceList_))
                                                        : SelectedCode(*choiceList_).value_or("");
  std::vector<std::string> values = {AddScheduleIso(fromCalendar_), AddScheduleIso(toCalendar_), models};
  std::string areas;
  // The visible areas frame decides the row's length: three values without it, five with it, the
  // areas and the priority coming last.
  if (fraAreas.Visible()) {
    areas = AddScheduleJoin(GetListCodes(lvRoutAreas));
    values.push_back(areas);
    values.push_back(txtPriority.Text());
  }
  Archetype* kind = GetKindArchetype();
  WriteRows(kind ? kind->ExceptionTable : nullptr, "ExceptionTable", {"ScheduleDateStart"}, values);
  RefreshShiftException(models, areas);
}

// Cuts the minutes so that start plus duration stays within the 1440 of one day: a start at 23:30
// is 1410, so 60 minutes become "30". A negative start, or a break that fits, returns the text as
// typed.
std::string frmAddSchedule::CutDuration() const {
  const int32_t start = modFormats::TimeToMinutes(FraClock.Text());
  const int64_t duration = static_cast<int64_t>(Val(txtDuration.Text()));
  // A break ends at midnight at the latest.
  if (start >= 0 && duration + start >= 1440) return std::to_string(1440 - start);
  return txtDuration.Text();
}

void frmAddSchedule::AddBreakException() {
  const std::string end = fraDateRange.Tag() == "1" ? modFormats::FormatIsoDate(CDate(CalBreakExceptionEnd.Value())) : "";
  const std::string type = lstBreakTypes.ListIndex() >= 0 ? lstBreakTypes.List(lstBreakTypes.ListIndex()) : "";
  const std::string duration = CutDuration();
  // Puts the cut value back in the box, so the user sees the duration that is written and not the
  // one typed.
  txtDuration.SetText(duration);
  Archetype* kind = GetKindArchetype();
  WriteRows(kind ? kind->ExtraTable : nullptr, "ExtraTable", {"ScheduleDate", "StartTime"},
            {AddScheduleIso(fromCalendar_), FraClock.Text(), duration, txtVariance.Text(), txtRecurrence.Text(), end, type});
  RefreshBrException(duration);
}

void frmAddSchedule::AddProficiency() {
  Archetype* kind = GetKindArchetype();
  WriteRows(kind ? kind->ExtraTable : nullptr, "ExtraTable", {"QuotaGroup"}, {cboQGroup.Text(), cboQProf(1).Text()});
  RefreshProf();
}

// Writes one row per marked skill, all with the same level and priority. The archetype is fetched
// once before the loop, so the members' caches are reset once and not per skill.
void frmAddSchedule::AddSkills() {
  choiceList_ = &lvSkill;
  // The rows the user marked, codes and descriptions from the same rows.
  std::vector<std::string> codes, descriptions;
  for (const auto& item : lvSkill.ListItems()) {
    const bool counts = lvSkill.Checkboxes() ? item->Checked() : item->Selected();
    if (!counts || item->Key().size() < 2) continue;
    codes.push_back(item->Key().substr(1));
    const std::string text = item->SubItems(1);
    // Cuts the text up to the first dash: "EN-Night-Desk" becomes "Night-Desk", while a text
    // without a dash is kept whole. The entry at each index belongs to the code at the same index.
    const size_t dash = text.find('-');
    descriptions.push_back(dash == std::string::npos ? text : text.substr(dash + 1));
  }
  const std::string level = cboQProf(2).Text();
  const std::string priority = std::to_string(static_cast<int64_t>(Val(cboPriority.Text())));
  Archetype* kind = GetKindArchetype();
  for (const std::string& code : codes)
    WriteRows(kind ? kind->SkillTable : nullptr, "SkillTable", {"SkillCode"}, {code, level, priority});
  RefreshSkill(codes, descriptions);
}

void frmAddSchedule::AddSkillException() {
  const std::string removed = lvRemoveSkills.MultiSelect() ? AddScheduleJoin(GetListCodes(lvRemoveSkills)) : "";
  const std::string added = lvAddSkills.MultiSelect() ? AddScheduleJoin(GetListCodes(lvAddSkills)) : "";
  // The tables are dereferenced on the next line, ahead of the check in WriteRows, so they are
  // tested here too.
  if (!user_ || !user_->Tables) Raise(kErrItemNoTable, "SkillExceptionTable");
  Archetype& kind = user_->Tables->RoutingAreaArchetype();
  // This page goes straight to the routing archetype, so the kind is given by hand; 5 must stay
  // equal to the routing entry in ModeArchetype.
  ResetMembers(5);
  WriteRows(kind.SkillExceptionTable, "SkillExceptionTable", {"StartDate", "EndDate"},
            {AddScheduleIso(fromCalendar_), AddScheduleIso(toCalendar_), removed, added, cboSkillLevel.Text(),
             cboSkillPreference.Text()});
  RefreshSkillException(removed, added);
}

}  // namespace qor::marrowby
