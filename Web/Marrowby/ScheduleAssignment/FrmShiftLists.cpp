// FrmShift: the assignment lists of the tab pages: the look-ups of the member tables, the rows
// several members share, and the set-up and filling of each list.

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "Framework/QorUtility/FieldCodec.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/ErrorTable.h"
#include "Web/Marrowby/MasterData/CalendarErrors.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/ScheduleAssignment/FrmShift.h"
#include "Web/Marrowby/ScheduleModel/Archetypes.h"

namespace qor::marrowby {

namespace {

std::string ListsJoin(const std::vector<std::string>& Parts, const char* Separator) {
  std::string text;
  for (size_t i = 0; i < Parts.size(); ++i) text += (i ? Separator : "") + Parts[i];
  return text;
}

}  // namespace

// --- the lists of each mode's tab pages ------------------------------------------------------

std::optional<ListKind> FrmShift::KindOfTab(int16_t Tab) const {
  const ModeKind kind = ModeSetUp().Kind;
  if (kind == ModeKind::QuotaProf) return ListKind::QProf;
  if (kind == ModeKind::Skill) {
    if (Tab == 1) return ListKind::Skill;
    if (Tab == 2) return ListKind::SkillException;
    return std::nullopt;
  }
  if (kind == ModeKind::None || Tab < 1 || Tab > 3) return std::nullopt;
  if (Tab == 1) return ListKind::Pattern;
  if (Tab == 2) {
    switch (kind) {
      case ModeKind::Sched: return ListKind::Shift;
      case ModeKind::Rout: return ListKind::Rout;
      case ModeKind::Plant: return ListKind::Plant;
      case ModeKind::Market: return ListKind::Market;
      case ModeKind::QuotaArea: return ListKind::QuotaArea;
      case ModeKind::QuotaGroup: return ListKind::QuotaGroup;
      case ModeKind::QuotaSource: return ListKind::QuotaSource;
      default: return std::nullopt;
    }
  }
  if (kind == ModeKind::Sched) return ListKind::Break;
  if (kind == ModeKind::QuotaGroup) return ListKind::QProf;
  return std::nullopt;
}

// The pattern page lists first and then shows the date; the other pages show the date first.
void FrmShift::DisplaySched() {
  int16_t tab = SelectedTab(), zero = 0;
  if (tab == 1) {
    ShowLVPattern();
    ShowTabDate(zero);
    return;
  }
  if (tab != 2 && tab != 3) return;
  ShowTabDate(zero);
  if (tab == 2) ShowlvShift();
  if (tab == 3) ShowlvBreak();
}

void FrmShift::DisplayRout() {
  int16_t tab = SelectedTab(), zero = 0;
  if (tab == 1) ShowLVPattern();
  if (tab == 1 || tab == 2) ShowTabDate(zero);
  if (tab == 2) ShowlvRout();
}

void FrmShift::DisplayPlant() {
  int16_t tab = SelectedTab(), zero = 0;
  if (tab == 1) ShowLVPattern();
  if (tab == 1 || tab == 2) ShowTabDate(zero);
  if (tab == 2) ShowlvPlant();
}

void FrmShift::DisplayMarket() {
  int16_t tab = SelectedTab(), zero = 0;
  if (tab == 1) ShowLVPattern();
  if (tab == 1 || tab == 2) ShowTabDate(zero);
  if (tab == 2) ShowlvMarket();
}

void FrmShift::DisplayQA() {
  int16_t tab = SelectedTab(), zero = 0;
  if (tab == 1) ShowLVPattern();
  if (tab == 1 || tab == 2) ShowTabDate(zero);
  if (tab == 2) ShowlvQA();
}

void FrmShift::DisplayQG() {
  int16_t tab = SelectedTab(), zero = 0;
  if (tab == 1) ShowLVPattern();
  if (tab >= 1 && tab <= 3) ShowTabDate(zero);
  if (tab == 2) ShowlvQG();
  if (tab == 3) {
    int16_t selected = 0;
    ShowlvQProf(selected);
  }
}

void FrmShift::DisplayQSource() {
  int16_t tab = SelectedTab(), zero = 0;
  if (tab == 1) ShowLVPattern();
  if (tab == 1 || tab == 2) ShowTabDate(zero);
  if (tab == 2) ShowlvQSource();
}

void FrmShift::DisplayQProf() {
  int16_t three = 3;
  ShowTabDate(three);
  three = 3;
  ShowlvQProf(three);
}

void FrmShift::DisplaySkill() {
  int16_t tab = SelectedTab(), zero = 0;
  if (tab == 1) ShowlvSkill();
  if (tab == 2) ShowlvSkillException();
  if (tab == 1 || tab == 2) ShowTabDate(zero);
}

void FrmShift::ShowLVPattern() { ShowList(ListKind::Pattern, 0); }
void FrmShift::ShowlvShift() { ShowList(ListKind::Shift, 0); }
void FrmShift::ShowlvQA() { ShowList(ListKind::QuotaArea, 0); }
void FrmShift::ShowlvQG() { ShowList(ListKind::QuotaGroup, 0); }
void FrmShift::ShowlvQSource() { ShowList(ListKind::QuotaSource, 0); }
void FrmShift::ShowlvBreak() { ShowList(ListKind::Break, 0); }
void FrmShift::ShowlvRout() { ShowList(ListKind::Rout, 0); }
void FrmShift::ShowlvPlant() { ShowList(ListKind::Plant, 0); }
void FrmShift::ShowlvMarket() { ShowList(ListKind::Market, 0); }
void FrmShift::ShowlvQProf(int16_t& Tab) {
  if (Tab == 0) Tab = SelectedTab();
  ShowList(ListKind::QProf, Tab);
}
void FrmShift::ShowlvSkill() { ShowList(ListKind::Skill, 3); }
void FrmShift::ShowlvSkillException() { ShowList(ListKind::SkillException, 3); }

void FrmShift::FillLVPattern() { FillList(ListKind::Pattern, 0); }
void FrmShift::FillLVShift() {
  // The exception list of the mode (shift or one of the quota kinds).
  const auto kind = KindOfTab(2);
  FillList(kind ? *kind : ListKind::Shift, 0);
}
void FrmShift::FillLVBreak() { FillList(ListKind::Break, 0); }
void FrmShift::FillLVRout() { FillList(ListKind::Rout, 0); }
void FrmShift::FillLVPlant() { FillList(ListKind::Plant, 0); }
void FrmShift::FillLVMarket() { FillList(ListKind::Market, 0); }
void FrmShift::FillLVProf(int16_t& Tab) {
  if (Tab == 0) Tab = SelectedTab();
  FillList(ListKind::QProf, Tab);
}
void FrmShift::FillLVSkill(int16_t& Tab) {
  if (Tab == 0) Tab = SelectedTab();
  FillList(ListKind::Skill, Tab);
}
void FrmShift::FillLVSkillException(int16_t& Tab) {
  if (Tab == 0) Tab = SelectedTab();
  FillList(ListKind::SkillException, Tab);
}

void FrmShift::ShowList(ListKind Kind, int16_t Tab) {
  forms::ListView* list = GetTabList(Tab);
  if (!list) return;
  const AssignmentList& spec = AssignmentList::Of(Kind);
  if (spec.ListWidth > 0) list->SetWidth(spec.ListWidth);
  list->ColumnHeaders().Clear();
  int index = 0;
  for (const ListColumn& column : spec.Columns) {
    // Each width from the list's width as it stands when the column is added.
    const float width = AssignmentList::WidthOf(column, static_cast<float>(list->Width()));
    list->ColumnHeaders().Add(++index, std::string(column.Key),
                              Phrase(std::string(column.Phrase), std::string(column.Default)), width,
                              forms::lvwColumnLeft);
  }
  FillList(Kind, Tab);
}

void FrmShift::RefillTab(int16_t Tab) {
  if (const std::optional<ListKind> kind = KindOfTab(Tab)) FillList(*kind, Tab);
}

void FrmShift::FillList(ListKind Kind, int16_t Tab) {
  forms::ListView* list = GetTabList(Tab);
  if (!list) return;
  list->ListItems().Clear();
  auto& listed = listed_[static_cast<size_t>(Tab - 1)];
  listed.clear();
  const AssignmentList& spec = AssignmentList::Of(Kind);
  RowList rows;
  LookUp(spec.Source, rows);
  if (rows.Count() == 0) return;
  std::vector<WebRowPtr> shown;
  if (user_) {
    for (const WebRowPtr& row : rows) shown.push_back(row);
  } else if (users_) {
    shown = GetCommonRows(rows, static_cast<int16_t>(users_->Count()));
  } else {
    return;
  }
  // The rows in the order of their stored key values (dates "yyyy-mm-dd", times, codes), so
  // the order does not hang on the user's date format.
  std::vector<std::pair<std::vector<std::string>, WebRowPtr>> ordered;
  for (const WebRowPtr& row : shown) {
    std::vector<std::string> keys;
    for (std::string_view field : spec.KeyFields)
      TryStep([&] { keys.push_back(row->Field(Variant(std::string(field)))); });
    ordered.emplace_back(std::move(keys), row);
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const std::vector<std::string> uids = MemberUIDs();
  for (const auto& keyed : ordered) {
    const WebRowPtr& row = keyed.second;
    if (TryStep([&] { AddListRow(*list, Tab, spec, *row, uids); })) continue;
    if (user_ && spec.OneMemberStops) return;  // the rows listed so far stay
  }
}

void FrmShift::AddListRow(forms::ListView& List, int16_t Tab, const AssignmentList& Spec, QorWebRow& Source,
                          const std::vector<std::string>& UIDs) {
  StoredRow stored{UIDs, {}, {}};
  for (const std::string& uid : UIDs)
    if (!AssignmentList::IsKeyable(uid)) Raise(kErrKeySeparator, uid);
  for (std::string_view field : Spec.KeyFields) {
    std::string value = Source.Field(Variant(std::string(field)));
    if (!AssignmentList::IsKeyable(value)) Raise(kErrKeySeparator, value);
    stored.Keys.push_back(std::move(value));
  }
  std::vector<std::string> texts;
  for (const ListColumn& column : Spec.Columns) {
    std::string value;
    texts.push_back(CellText(column, Source, value));
    stored.Cells.push_back(std::move(value));
  }
  const bool skills = Spec.Kind == ListKind::Skill;
  const bool skillTable = skills && controller_ && controller_->MasterData && controller_->MasterData->Tables() &&
                          controller_->MasterData->Tables()->Exists("Skill");
  if (skills && !skillTable) {
    for (size_t c = 1; c < texts.size(); ++c) texts[c].clear();  // the code alone
  }
  // Routing areas: a day off has neither model nor area; one of them alone shows as it is.
  if (Spec.Kind == ListKind::Rout && texts[2].empty() && texts[3].empty()) texts[2] = texts[3] = dayOffText_;
  const std::string key = ListsJoin(UIDs, "|") + "~" + ListsJoin(stored.Keys, "~");
  const auto item = List.ListItems().Add(0, key, texts.front());
  item->SetTag(Variant(key));  // a script picks a row by its key
  for (size_t c = 1; c < texts.size(); ++c) {
    item->SetSubItems(static_cast<int>(c), texts[c]);
    if (Spec.Columns[c].ToolTip) item->ListSubItems()(static_cast<int>(c))->SetToolTipText(texts[c]);
  }
  listed_[static_cast<size_t>(Tab - 1)][key] = std::move(stored);
}

std::string FrmShift::CellText(const ListColumn& Column, QorWebRow& Source, std::string& Stored) const {
  if (Column.Cell == CellKind::SkillDesc) {
    Stored = SkillDescription(Source.Field(Variant("SkillCode")));
    return Stored;
  }
  Stored = Source.Field(Variant(std::string(Column.Field)));
  switch (Column.Cell) {
    case CellKind::Date: return RegionalDate(Stored);
    case CellKind::ModelDayOff: return Stored.empty() ? dayOffText_ : Stored;
    case CellKind::Priority: return Stored.empty() ? "0" : Stored;
    default: return Stored;
  }
}

std::string FrmShift::SkillDescription(const std::string& Code) const {
  if (!controller_ || !controller_->MasterData) return "";
  const auto& master = controller_->MasterData->Tables();
  if (!master || !master->Exists("Skill")) return "";
  // The code and the description are the table's first two columns, whatever the host named
  // them; the first row of the code (exact case) gives the description.
  const auto table = controller_->MasterData->Table("Skill");
  for (int32_t i = 1; i <= table->Count(); ++i) {
    const auto row = table->Row(i);
    if (row->Field(Variant(int32_t{1})) == Code) return row->Field(Variant(int32_t{2}));
  }
  return "";
}

FrmShift::StoredRow FrmShift::RowValues(int16_t List, const forms::ListItem& Row) const {
  if (List >= 1 && List <= 3) {
    const auto& listed = listed_[static_cast<size_t>(List - 1)];
    if (auto found = listed.find(Row.Key()); found != listed.end()) return found->second;
  }
  // A row the item dialog put into the list: its key holds the UIDs and the stored key values.
  StoredRow row = KeyValues(Row.Key());
  row.Cells.push_back(row.Keys.empty() ? Row.Text() : row.Keys.front());
  for (int c = 1; c <= Row.ListSubItems().Count(); ++c) row.Cells.push_back(Row.SubItems(c));
  return row;
}

FrmShift::StoredRow FrmShift::KeyValues(const std::string& Key) {
  auto split = [](const std::string& Text, char Separator) {
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
      const size_t at = Text.find(Separator, from);
      parts.push_back(Text.substr(from, at == std::string::npos ? std::string::npos : at - from));
      if (at == std::string::npos) return parts;
      from = at + 1;
    }
  };
  StoredRow row;
  const size_t tilde = Key.find('~');
  row.UIDs = split(Key.substr(0, tilde), '|');
  if (tilde != std::string::npos) row.Keys = split(Key.substr(tilde + 1), '~');
  return row;
}

// --- the look-ups ------------------------------------------------------------------------------

std::vector<std::string> FrmShift::MemberUIDs() const {
  std::vector<std::string> uids;
  if (user_) {
    uids.push_back(user_->UID);
  } else if (users_) {
    for (const auto& member : *users_) uids.push_back(member->UID);
  }
  return uids;
}

void FrmShift::LookUp(RowSource Source, RowList& Rows) {
  Rows = RowList();
  if (!user_ && !users_) return;
  const ModeArchetype* kind = ModeArchetype::Of(mode_);
  const ModeArchetype::Finder finder = kind ? kind->FinderOf(Source) : nullptr;
  if (!finder) return;
  std::shared_ptr<Scheduler> member = user_;
  if (!member) {
    if (users_->Count() == 0) return;
    member = users_->Item(1);
  }
  if (!member->Tables) Raise(err::ObjectVariableNotSet, "FrmShift.LookUp");
  std::string list = "|";
  for (const std::string& uid : MemberUIDs()) list += uid + "|";
  // The finder searches the whole table, so the first member's archetype finds every member's rows.
  (((*member->Tables).*(kind->Kind))().*finder)(Rows, list);
}

void FrmShift::GetPatternRows(RowList& Rows) { LookUp(RowSource::Patterns, Rows); }
void FrmShift::GetExceptionRows(RowList& Rows) { LookUp(RowSource::Exceptions, Rows); }
void FrmShift::GetExtraRows(RowList& Rows) { LookUp(RowSource::Extras, Rows); }

std::vector<WebRowPtr> FrmShift::GetCommonRows(const RowList& Rows, int16_t Members) {
  // The fields after UID, decoded and encoded again, so a quoted comma is one field; a member
  // holding a row twice counts once.
  struct Seen {
    WebRowPtr Row;
    std::unordered_set<std::string> UIDs;
  };
  std::vector<std::string> order;
  std::unordered_map<std::string, Seen> seen;
  for (const WebRowPtr& row : Rows) {
    std::vector<std::string> fields = FieldCodec::Split(row->RawText());
    std::string uid = std::move(fields.front());
    fields.erase(fields.begin());
    std::string text = FieldCodec::Join(fields);
    auto [at, added] = seen.try_emplace(text, Seen{row, {}});
    if (added) order.push_back(std::move(text));
    at->second.UIDs.insert(std::move(uid));
  }
  std::vector<WebRowPtr> common;
  for (const std::string& text : order)
    if (static_cast<int>(seen[text].UIDs.size()) == Members) common.push_back(seen[text].Row);
  return common;
}

}  // namespace qor::marrowby
