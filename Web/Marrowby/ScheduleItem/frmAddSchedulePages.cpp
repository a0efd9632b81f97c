// frmAddSchedule: opening the page of the item class with its starting values, and the
// choice lists the pages offer (patterns, shifts and models, areas, skills, break types,
// quota groups, proficiencies and priorities). Every list row is keyed "x" and its code;
// the "<Day Off>" row has the key "x" alone.

#include <algorithm>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ListComboFullView.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleItem/frmAddSchedule.h"
#include "Web/Marrowby/ScheduleModel/Archetypes.h"

namespace qor::marrowby {

namespace {

// Splits a stored field such as "A|B" into its codes. Empty text gives no codes at all, so nothing
// gets marked by an empty entry.
std::vector<std::string> AddScheduleCodes(const std::string& Text) {
  std::vector<std::string> codes;
  if (!Text.empty()) codes = Split(Text, "|");
  return codes;
}

bool AddScheduleHas(const std::vector<std::string>& Codes, const std::string& Code) {
  return std::find(Codes.begin(), Codes.end(), Code) != Codes.end();
}

std::string AddScheduleTip(const std::string& Code, const std::string& Detail) {
  return Detail.empty() ? Code : Code + ":  " + Detail;
}

}  // namespace

// --- the three pages ---------------------------------------------------------------------------

void frmAddSchedule::ClearPages() {
  // The controls are the form's members and outlive an unload, so what the last item left in
  // them goes here: every page opens as its design holds it, then takes its starting values.
  lstShift.Clear();
  // The fill methods mostly append to what is there, so without this a second opening would list
  // the codes twice.
  for (forms::ComboBox* box :
       {&lstBreakTypes, &cboQGroup, &cboQProf(1), &cboQProf(2), &cboPriority, &cboSkillLevel, &cboSkillPreference})
    box->Clear();
  for (forms::ListView* list : {&lvShift, &lvRoutAreas, &lvAddSkills, &lvRemoveSkills, &lvSkill})
    list->ListItems().Clear();
  for (kit::ConfigTextBox* box : {&txtDuration, &txtVariance, &txtRecurrence}) box->SetText("");
  txtPriority.SetText("");
  for (int i = 0; i <= 1; ++i) optEndDate(i).SetValue(false);
}


void frmAddSchedule::DisplayShiftPattern() {
  FraSched(2).SetVisible(false);
  MakePageTheWindow(FraSched(1));
  page_ = 1;
  // The date has to be set before FillList, which asks for the patterns of the day the calendar
  // shows, and the grid comes after the list because it depends on the pattern chosen there.
  SetCurrentDate();
  FillList();
  ShowGridPatternHeader();
  ShowGridPattern(true);
  // Shows the start as an offset from 0: both 0 and 1 give "0", and 3 gives "2", the same value
  // ApplyPatternItem writes.
  lblRotationOffset.SetCaption(std::to_string(std::max<int16_t>(rotationStart_, 1) - 1));
}

// Opens page 6 for UsrSkill and page 2 for the other modes, then fills the lists by mode.
// FillLVShift and FillLVModels write through choiceList_, which therefore has to point at the
// page's list before they are called.
void frmAddSchedule::DisplayShiftException() {
  FraSched(1).SetVisible(false);
  FraSched(3).SetVisible(false);
  if (mode_ == UsrSkill) {
    FraSched(2).Move(0, 0);
    MakePageTheWindow(fraSkillException);
    page_ = 6;
  } else {
    MakePageTheWindow(FraSched(2));
    page_ = 2;
  }
  SetCurrentDate();
  // A new item starts with priority 1; a changed one keeps the priority of its row.
  const std::string priority = exception_ ? std::to_string(exception_->Priority) : "1";
  const int width = static_cast<int>(lvShift.Width());
  auto models = [&] {
    // The two widths leave 80 of the list free: with a width of 4020 they are 2620 and 1320,
    // together 3940.
    ShowChoiceColumns(lvShift, "frmAddSchedule-Model", "Model", width - 1400, "frmAddSchedule-Area", "Area", 1320);
  };
  // Sets up the areas frame for one kind: heading, the kind's areas with those of the exception
  // marked, and the priority. It is skipped when the user has no tables, which leaves the list
  // empty.
  auto areas = [&](Archetype& Kind, const std::string& Codes) {
    lvRoutAreas.ColumnHeaders().Clear();
    lvRoutAreas.ColumnHeaders().Add(0, "", Phrase("frmAddSchedule-Area", "Area"), lvRoutAreas.Width() - 300);
    FillLVAreas(Kind.BaseTable, Codes);
    txtPriority.SetText(priority);
  };
  Archetypes* tables = user_ ? user_->Tables.get() : nullptr;
  if (ModeIn({UsrSched, BUSched})) {
    ShowChoiceColumns(lvShift, "frmAddSchedule-LVShiftDesc", "Shift Description", width - 1400,
                      "frmAddSchedule-LVShiftTime", "Shift Time", 1320);
    FillLVShift();
  } else if (ModeIn({UsrRout, BUSchedRout})) {
    models();
    FillLVModels({Routing, UsrRout, BURouting, BUSchedRout}, exception_ ? exception_->RoutingModel() : "");
    if (tables) areas(tables->RoutingAreaArchetype(), exception_ ? exception_->RoutingAreas() : "");
  } else if (ModeIn({UsrQuota, BUSchedQuota, BUSchedQuotaGroup, BUSchedQuotaSource})) {
    models();
    // An empty mode list matches no mode, so the quota kinds get neither a day off row nor the
    // switch to multi-select in FillLVModels.
    FillLVModels({}, exception_ ? exception_->Model() : "");
  } else if (mode_ == UsrSkill) {
    ShowlvSkills();
  } else if (ModeIn({UsrPlant, BUSchedPlant})) {
    models();
    FillLVModels({UsrPlant, BUSchedPlant}, exception_ ? exception_->PlantModel() : "");
    if (tables) areas(tables->PlantAreaArchetype(), exception_ ? exception_->PlantAreas() : "");
  } else if (ModeIn({UsrMarket, BUSchedMarket})) {
    models();
    FillLVModels({UsrMarket, BUSchedMarket}, exception_ ? exception_->MarketModel() : "");
    if (tables) areas(tables->MarketAreaArchetype(), exception_ ? exception_->MarketAreas() : "");
  }
}

// Picks among pages 3, 4 and 5 by mode. The page number equals the index of the page's OK button,
// so cmdApply_Click runs the matching case. Only the unavailability page has a date to set.
void frmAddSchedule::DisplayBreakException() {
  if (ModeIn({UsrProf, BUSchedQuotaGroup})) {
    MakePageTheWindow(FraSched(4));
    page_ = 4;
    FillQGroups();
    FillQProfsPriority(cboQProf(1), "Proficiency");
  } else if (mode_ == UsrSkill) {
    MakePageTheWindow(FraSched(5));
    page_ = 5;
    FillSkills();
    FillQProfsPriority(cboQProf(2), "Proficiency");
    FillQProfsPriority(cboPriority, "Priority");
  } else {
    MakePageTheWindow(FraSched(3));
    page_ = 3;
    SetCurrentDate();
    FillBreakTypes();
  }
}

// --- the proficiency and skill pages ----------------------------------------------------------------

namespace {

// Gives null when any link on the way to the table is missing, and asks Exists before fetching it.
// The fill methods treat null like a table without rows.
WebTablePtr AddScheduleMasterTable(QIMController* Controller, const std::string& Name) {
  if (!Controller || !Controller->MasterData || !Controller->MasterData->Tables()) return nullptr;
  if (!Controller->MasterData->Tables()->Exists(Name)) return nullptr;
  return Controller->MasterData->Table(Name);
}

}  // namespace

void frmAddSchedule::FillQGroups() {
  const WebTablePtr shared = AddScheduleMasterTable(controller_, "QuotaGroup");
  if (!shared || shared->Count() == 0) return;
  // A sorted copy: the shared table keeps its order for every other reader.
  const WebTablePtr groups = shared->Clone();
  groups->Sort("code", qorwdsdAscending);
  bool chosen = false;
  for (const auto& row : groups->NewEnum()) {
    const std::string code = row->Field(Variant("code"));
    cboQGroup.AddItem(code);
    // Preselects the group of the row being changed. NewIndex is the position of the entry just
    // added, so it has to be read before the next AddItem. Without a match the first group is
    // chosen below.
    if (skills_ && skills_->QuotaGroup() == code) {
      cboQGroup.SetListIndex(cboQGroup.NewIndex());
      chosen = true;
    }
  }
  kit::ListComboFullView::SetComboDropDownWidth(cboQGroup, false);
  if (!chosen && cboQGroup.ListCount() > 0) cboQGroup.SetListIndex(0);
}

// Serves four boxes from two master tables. The table name also decides which field of the row is
// compared: the priority for "Priority", in any case of letters, and the proficiency for other
// names.
void frmAddSchedule::FillQProfsPriority(forms::ComboBox& Box, const std::string& Table) {
  const WebTablePtr table = AddScheduleMasterTable(controller_, Table);
  const bool priority = LCase(Table) == "priority";
  bool chosen = false;
  int32_t i = 0;
  if (table) {
    for (const auto& row : table->NewEnum()) {
      const std::string code = row->Field(Variant("code"));
      Box.AddItem(code);
      Box.SetItemData(Box.NewIndex(), ++i);
      if (!skills_) continue;
      const std::string value = priority ? skills_->ProficiencyPriority() : skills_->Proficiency();
      // Codes are compared as numbers, so "01" matches "1". A blank value is ruled out first,
      // because Val turns it into 0 and it would then match a code of 0. If several codes match,
      // the last one stays selected.
      if (!value.empty() && Val(value) == Val(code)) {
        Box.SetListIndex(Box.NewIndex());
        chosen = true;
      }
    }
  }
  kit::ListComboFullView::SetComboDropDownWidth(Box, false);
  if (!chosen && Box.ListCount() > 0) Box.SetListIndex(0);
}

// Skills come from the routing area archetype whatever the mode is, the same archetype
// AddSkillException writes to. Null means the user or the tables are not there.
std::shared_ptr<Archetype::SkillDictionary> frmAddSchedule::MemberSkillBase() const {
  if (!user_ || !user_->Tables) return nullptr;
  return user_->Tables->RoutingAreaArchetype().SkillBase;
}

void frmAddSchedule::FillSkills() {
  memberSkills_ = MemberSkillBase();
  // Without skills the method ends before it touches choiceList_ or the headings, so the page
  // opens with an empty list.
  if (!memberSkills_ || memberSkills_->Count() == 0) return;
  choiceList_ = &lvSkill;
  lvSkill.ColumnHeaders().Clear();
  lvSkill.ColumnHeaders().Add(0, "Code", Phrase("frmAddSchedule-SkillCode", "Code"), lvSkill.Width() - 2500);
  lvSkill.ColumnHeaders().Add(0, "Desc", Phrase("frmAddSchedule-SkillDesc", "Desc"), lvSkill.Width() - 80);
  // The codes to mark are taken from the row's QuotaGroup field, split at the bars.
  FillLVSkills(lvSkill, skills_ ? skills_->QuotaGroup() : "");
}

void frmAddSchedule::ShowlvSkills() {
  struct Side {
    forms::ListView* list;
    std::string codes;
  };
  // Without a row handed over both lists open unmarked.
  const Side sides[] = {{&lvRemoveSkills, skills_ ? skills_->Sk_RCode : ""}, {&lvAddSkills, skills_ ? skills_->Sk_ACode : ""}};
  for (const Side& side : sides) {
    // The loop leaves choiceList_ on the last side, the list of skills to add.
    choiceList_ = side.list;
    side.list->ColumnHeaders().Clear();
    side.list->ColumnHeaders().Add(0, "", Phrase("frmAddSchedule-SkillCode", "Code"), side.list->Width() - 2000);
    side.list->ColumnHeaders().Add(0, "", Phrase("frmAddSchedule-SkillDesc", "Desc"), 1520);
    FillLVSkills(*side.list, side.codes);
  }
  FillQProfsPriority(cboSkillLevel, "Proficiency");
  FillQProfsPriority(cboSkillPreference, "Priority");
}

// Clears the list before filling it, so it can run again on the same list. The description goes
// into the first sub item, which is where AddSkills reads it back when it writes.
void frmAddSchedule::FillLVSkills(forms::ListView& List, const std::string& Codes) {
  memberSkills_ = MemberSkillBase();
  if (!memberSkills_ || memberSkills_->Count() == 0) return;
  List.SetMultiSelect(true);
  List.ListItems().Clear();
  // Marks are taken only when a row is being changed; for a new item every skill starts unmarked,
  // whatever Codes holds.
  const std::vector<std::string> marked = skills_ ? AddScheduleCodes(Codes) : std::vector<std::string>{};
  for (const auto& [code, description] : *memberSkills_) {
    auto item = List.ListItems().Add(0, "x" + code, code);
    item->SetTag(Variant(code));
    item->SetSubItems(1, description);
    item->SetToolTipText(description);
    if (AddScheduleHas(marked, code)) item->SetSelected(true);
  }
}

// --- the pattern list and the exception page's lists ------------------------------------------------

Archetype::DefinitionList frmAddSchedule::GetModelRows() {
  // These modes have no definitions to choose from and get an empty list, which the callers treat
  // as nothing to show.
  if (ModeIn({Routing, BURouting, UsrSkill, UsrProf, Quota, BUquota})) return {};
  // Called without ResetKind, since reading the choices must not release the members' cached rows.
  Archetype* kind = ModeArchetype();
  if (!kind) return {};
  if (ModeIn({UsrSched, BUSched})) return kind->GetShift();
  if (ModeIn({UsrRout, BUSchedRout})) return kind->GetRout();
  if (ModeIn({UsrQuota, BUSchedQuota})) return kind->GetQuotaA();
  if (ModeIn({BUSchedQuotaGroup, BUSchedQuotaSource})) return kind->GetQuotaGS();
  if (ModeIn({UsrPlant, BUSchedPlant})) return kind->GetPlant();
  if (ModeIn({UsrMarket, BUSchedMarket})) return kind->GetMarket();
  return {};
}

void frmAddSchedule::FillList() {
  if (ModeIn({Routing, BURouting, UsrSkill, UsrProf, Quota, BUquota})) return;
  Archetype* kind = ModeArchetype();
  if (!kind) return;
  // The patterns are asked for by date, so the list is valid for this day only and has to be
  // filled again when the date changes.
  std::string day = modFormats::FormatIsoDate(Cal.Value());
  patternRows_ = kind->GetPattern(day);
  bool chosen = false;
  // Entry 0 is not a pattern, so the loop starts at 1; a result of one entry leaves the list
  // empty.
  for (size_t i = 1; i < patternRows_.size(); ++i) {
    const std::string& code = patternRows_[i].Code;
    lstShift.AddItem(code);
    // The first entry equal to shift_ is selected and later duplicates are ignored. Without a
    // match the first pattern is chosen below.
    if (code == shift_ && !chosen) {
      lstShift.SetListIndex(lstShift.NewIndex());
      chosen = true;
    }
  }
  if (lstShift.ListCount() > 0 && !chosen) lstShift.SetListIndex(0);
}

void frmAddSchedule::ShowChoiceColumns(forms::ListView& List, const std::string& Code1, const std::string& Default1,
                                       int Width1, const std::string& Code2, const std::string& Default2, int Width2) {
  List.ColumnHeaders().Clear();
  List.ColumnHeaders().Add(0, "", Phrase(Code1, Default1), Width1);
  List.ColumnHeaders().Add(0, "", Phrase(Code2, Default2), Width2);
}

void frmAddSchedule::FillLVShift() {
  const Archetype::DefinitionList shifts = GetModelRows();
  // Entry 0 of the definitions is not a shift, so a size of 1 means there are none, and then the
  // day off row is not offered either.
  if (shifts.size() <= 1) return;
  forms::ListView& list = *choiceList_;
  // The bare "x" key makes SelectedCode return an empty string for this row, and that is how a day
  // off reaches the written model field.
  list.ListItems().Add(0, "x", Phrase("frmAddSchedule-LVDayOff", "<Day Off>"));
  for (size_t i = 1; i < shifts.size(); ++i) {
    const cTableColumns& shift = shifts[i];
    auto item = list.ListItems().Add(0, "x" + shift.Code, shift.Desc.empty() ? shift.Code : shift.Desc);
    item->SetTag(Variant(shift.Code));
    item->SetSubItems(1, shift.S_ShiftTime);
    item->SetToolTipText(AddScheduleTip(shift.Code, shift.S_ShiftTime));
    if (shift.Code == shift_) item->SetSelected(true);
  }
}

// OwnModes names the modes that may combine several models and take a day off; in other modes the
// list gets the models alone. ExceptionModels is the stored field of the row being changed, with
// its codes separated by bars.
void frmAddSchedule::FillLVModels(std::initializer_list<int32_t> OwnModes, const std::string& ExceptionModels) {
  const std::vector<std::string> marked = exception_ ? AddScheduleCodes(ExceptionModels) : std::vector<std::string>{};
  const Archetype::DefinitionList models = GetModelRows();
  if (models.size() <= 1) return;
  forms::ListView& list = *choiceList_;
  if (ModeIn(OwnModes)) {
    list.SetMultiSelect(true);
    auto dayOff = list.ListItems().Add(0, "x", dayOffText_);
    if (exception_) {
      const std::string field = Trim(ExceptionModels);
      // A stored field that is blank or holds the day off text means a day off. Nothing marked is
      // also written as an empty field, so such an item opens again with this row marked. A new
      // item marks nothing.
      dayOff->SetSelected(field.empty() || field == dayOffText_);
    }
  }
  for (size_t i = 1; i < models.size(); ++i) {
    const cTableColumns& model = models[i];
    // The three area fields are joined without a separator, so the text reads as one area when a
    // model fills just one of them.
    const std::string detail = model.RAM_Area + model.PAM_Area + model.MAM_Area;
    auto item = list.ListItems().Add(0, "x" + model.Code, model.Desc.empty() ? model.Code : model.Desc);
    item->SetTag(Variant(model.Code));
    item->SetSubItems(1, detail);
    item->SetToolTipText(AddScheduleTip(model.Code, detail));
    if (AddScheduleHas(marked, model.Code)) item->SetSelected(true);
  }
}

void frmAddSchedule::FillLVAreas(const WebTablePtr& Areas, const std::string& ExceptionAreas) {
  const std::vector<std::string> marked = exception_ ? AddScheduleCodes(ExceptionAreas) : std::vector<std::string>{};
  // With no areas to offer, the list stays wholly empty, without even the day off row.
  if (!Areas || Areas->Count() == 0) return;
  lvRoutAreas.SetMultiSelect(true);
  lvRoutAreas.SetSorted(true);
  auto dayOff = lvRoutAreas.ListItems().Add(0, "x", dayOffText_);
  if (exception_) {
    const std::string field = Trim(ExceptionAreas);
    const bool on = field.empty() || field == dayOffText_;
    // The list has checkboxes, so the tick is what GetListCodes reads on writing; the selection is
    // set alongside it so that the row also shows as highlighted. The area rows below are marked
    // in the same way.
    dayOff->SetSelected(on);
    dayOff->SetChecked(on);
  }
  for (const auto& row : Areas->NewEnum()) {
    const std::string code = row->Field(Variant("Code"));
    auto item = lvRoutAreas.ListItems().Add(0, "x" + code, code);
    item->SetTag(Variant(code));
    item->SetToolTipText(code);
    if (AddScheduleHas(marked, code)) {
      item->SetSelected(true);
      item->SetChecked(true);
    }
  }
}

void frmAddSchedule::cmdUncheckAll_Click() {
  // Clears the ticks and leaves the highlighting as it is. Since the writer reads ticks in this
  // list, the areas are then written as an empty field.
  for (const auto& item : lvRoutAreas.ListItems()) item->SetChecked(false);
}

// --- the unavailability page's break types and the break being changed ------------------------------

void frmAddSchedule::FillBreakTypes() {
  // The blank entry takes index 0 and stands for a break without a type; the branch for an empty
  // break type below relies on that position.
  lstBreakTypes.AddItem("");
  if (const WebTablePtr types = AddScheduleMasterTable(controller_, "BreakType")) {
    // Types flagged with PTORelated "1" are left out of the choice.
    for (const auto& row : types->NewEnum())
      if (row->Field(Variant("PTORelated")) != "1") lstBreakTypes.AddItem(row->Field(Variant("Code")));
  }
  // A new break ends here with the types listed; what follows copies the row being changed into
  // the page.
  if (!breakException_) return;
  cTableColumns& row = *breakException_;
  Date day{};
  // The calendar moves only if the stored date can be read; otherwise it keeps the date set by
  // SetCurrentDate.
  if (fromCalendar_ && modFormats::ReadIsoDate(row.ScheduleDate(), day)) fromCalendar_->SetValue(Variant(day));
  FraClock.SetText(row.StartTime());
  txtDuration.SetText(row.Duration());
  txtVariance.SetText(row.Variance());
  txtRecurrence.SetText(row.Recurrence());
  if (row.BreakType().empty()) {
    lstBreakTypes.SetListIndex(0);
  } else {
    lstBreakTypes.SetText(row.BreakType());
  }
  // An end date belongs to a repeating break, so with a recurrence of 0, blank or less the range
  // is not enabled here. For a recurrence of 7 the frame and both options are enabled.
  if (Val(txtRecurrence.Text()) <= 0) return;
  fraDateRange.SetEnabled(true);
  optEndDate(0).SetEnabled(true);
  optEndDate(1).SetEnabled(true);
  // A repeating break without a stored end keeps the range enabled, but neither option is chosen
  // here.
  if (row.BreakDateEnd().empty()) return;
  optEndDate(1).SetValue(true);
  SetFraSelection(1);
  if (modFormats::ReadIsoDate(row.BreakDateEnd(), day)) CalBreakExceptionEnd.SetValue(Variant(day));
}

}  // namespace qor::marrowby
