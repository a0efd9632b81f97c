// AreaChanges: the Apply roads of the area groups.

#include "Web/Marrowby/DefinitionsChanges/AreaChanges.h"

#include <algorithm>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/CalendarWidgets/ListColl.h"
#include "Web/Marrowby/DefinitionsChanges/DefinitionDeletions.h"
#include "Web/Marrowby/DefinitionsViews/AreaDefinitions.h"
#include "Web/Marrowby/DefinitionsViews/AreaTables.h"
#include "Web/Marrowby/DefinitionsViews/DefinitionReferences.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"

namespace qor::marrowby {

namespace {

// Writes an edited area, plant type, weekly definition or pattern from the definitions window into
// the master data and brings lists and area collection into line. Apply validates the tab, picks
// the road by the tab numbers of the group's AreaTables, and passes a successful road on to Close,
// which settles and reports the write. The roads share the editor's controls, its m_Edited flag
// and the DefinitionRows helper. The area, type, weekly and pattern roads call CheckRow before
// they ask or write anything. A road that returns false skips Close.
bool AreaListed(const forms::ListBox& List, const std::string& Text) {
  for (int i = 0; i < List.ListCount(); ++i)
    if (List.List(i) == Text) return true;
  return false;
}

}  // namespace

// tables_ is looked up from group_, so group_ must be declared before it in the class: members are
// initialised in declaration order. Areas may be null, and tables_ is null for a group without
// area tables; Apply then refuses every tab.
AreaChanges::AreaChanges(FrmDefinitions& Editor, AreaDefinitions* Areas)
    : e_(Editor), areas_(Areas), group_(Editor.Group()), tables_(AreaTables::Of(group_)), rows_(Editor) {}

// The three quota groups share one set of controls in FieldsOf.
bool AreaChanges::Quota() const {
  return group_ == DefinitionGroup::QuotaArea || group_ == DefinitionGroup::QuotaGroup ||
         group_ == DefinitionGroup::QuotaSource;
}

// Gives an empty list for a group that has no area tables. Plant has a sixth table for its types,
// which AreaTables does not carry, so it is added by name.
std::vector<std::string> AreaChanges::TablesOf(DefinitionGroup Group) {
  const AreaTables* t = AreaTables::Of(Group);
  if (!t) return {};
  std::vector<std::string> names{t->Areas, t->Models, t->Lists, t->Weekly, t->Patterns};
  if (Group == DefinitionGroup::Plant) names.emplace_back("PlantAreaType");
  return names;
}

// Maps the group to its controls, so that the roads need no switch of their own. Two rules matter
// to callers: the area boxes are null for plant and quota, and a group fills either the day combos
// or the day lists. DayValues picks its source by whether the lists are set.
AreaChanges::Fields AreaChanges::FieldsOf() const {
  Fields f;
  switch (group_) {
    case DefinitionGroup::Routing:
      f = {&e_.txtRoutAreas, &e_.txtRoutAreaModels, &e_.lblRACode, &e_.lblRADesc, &e_.routCodes,
           &e_.routWeek.txtBoxes, &e_.routWeek.cboDays, nullptr, &e_.routPatterns};
      break;
    case DefinitionGroup::Market:
      f = {&e_.txtMarketArea, &e_.txtMarketAreaModels, &e_.lblMACode, &e_.lblMADesc, &e_.marketCodes,
           &e_.marketWeek.txtBoxes, &e_.marketWeek.cboDays, nullptr, &e_.marketPatterns};
      break;
    case DefinitionGroup::Plant:
      f = {nullptr, &e_.txtPlantAreaModels, &e_.lblPAMCode, &e_.lblPAMDesc, &e_.plantCodes,
           &e_.plantWeek.txtBoxes, &e_.plantWeek.cboDays, nullptr, &e_.plantPatterns};
      break;
    default:
      if (Quota())
        f = {nullptr, &e_.txtQAreas, &e_.lblQACode, &e_.lblQADesc, &e_.quotaCodes,
             &e_.quotaWeek.txtBoxes, nullptr, &e_.quotaWeek.cboDays, &e_.quotaPatterns};
      break;
  }
  return f;
}

// Returns true only if the road succeeded and Close settled the write. A group without tables or a
// tab outside 1 to 5 is refused before anything is read.
bool AreaChanges::Apply(int16_t Tab) {
  if (!tables_ || Tab < 1 || Tab > 5) return false;
  if (!Validate(Tab)) {
    // A plant area that fails validation also drops the edited mark; on other tabs a failure
    // leaves the mark as it was.
    if (group_ == DefinitionGroup::Plant && Tab == 2) e_.m_Edited = false;
    return false;
  }
  // A plant weekly definition that passes counts as edited: every such write is reported.
  if (group_ == DefinitionGroup::Plant && Tab == tables_->WeeklyTab) e_.m_Edited = true;
  // Stays true for a tab that no branch below takes, which then goes straight to Close.
  bool go = true;
  // The tabs named by AreaTables are tested first, so the plant branch further down sees just the
  // remaining ones: 1 is the type, any other the plant area.
  if (Tab == tables_->ModelTab) {
    go = ApplyModel(Tab);
  } else if (Tab == tables_->WeeklyTab) {
    go = ApplyWeekly(Tab);
  } else if (Tab == tables_->PatternTab) {
    go = ApplyPattern(Tab);
  } else if (group_ == DefinitionGroup::Plant) {
    go = Tab == 1 ? ApplyPlantType() : ApplyPlantArea();
  } else if (Tab == 1) {
    go = ApplyArea(Tab);
  }
  return go && Close(Tab);
}

// Settles what the road wrote. The Update caption set on success is more than display: ApplyArea
// and ApplyWeekly read it to tell a change of the selected entry from a new one. The click on the
// list runs whether or not the write was saved.
bool AreaChanges::Close(int16_t Tab) {
  const bool saved = rows_.Settle(Tab, false);
  if (saved) {
    forms::MsgBox(e_.m_MsgRecordSaved, forms::vbOKOnly);
    e_.cmdDelete(Tab).SetEnabled(true);
    e_.cmdApply(Tab).SetCaption(e_.m_UpdateCaption);
    e_.cmdApply(Tab).SetEnabled(true);
  }
  e_.lstTableData_Click(Tab);
  return saved;
}

// Takes one of two roads. A new area, or any market area, is written under its code after a
// question if the code is unknown. A routing area under the Update caption replaces the selected
// one, which may rename it, and is refused if the new code is taken or the old one is in use.
// Lists, view and collection follow after the row is written.
bool AreaChanges::ApplyArea(int16_t Tab) {
  FrmDefinitions::TextBoxes& boxes = *FieldsOf().areas;
  const std::string code = Trim(boxes(1).Text());
  std::vector<std::string> values{code, boxes(2).Text()};
  if (Routing()) values.push_back(boxes(3).Text());
  const std::string line = DefinitionRows::Join(values), key = DefinitionRows::Join({code});
  QorWebTable& table = rows_.TableOf(tables_->Areas);
  DefinitionRows::CheckRow(table, line);
  forms::ListBox& list = e_.lstTableData(Tab);
  const MasterDataController& store = *e_.m_MasterData;
  // On the road for new areas old stays equal to code, so the list test further down asks whether
  // the code itself is already listed.
  std::string old = code;
  // A market area is always written as new: it has no rename and no in-use check.
  if (!Routing() || e_.cmdApply(Tab).Caption() == e_.m_AddCaption) {
    const bool exists = store.Find(tables_->Areas, "Code", code) != nullptr;
    if (!exists && !rows_.AskCreate(code)) {
      rows_.Refused(Tab);
      return false;
    }
    rows_.WriteRow(table, "Code", key, line, exists);
  } else {
    // The selected line gives the code before the edit: with R1 selected and R2 typed, old is R1.
    // Without a selection it counts as unchanged.
    old = list.ListIndex() >= 0 ? list.List(list.ListIndex()) : code;
    DefinitionDeletions deletions(e_);
    // This check comes before the removal below, because a rename onto an existing code would
    // otherwise leave two areas under one code.
    if (code != old && store.Find(tables_->Areas, "Code", code)) {
      deletions.DenyUpdate(code + " ." + "\r\n", "msg-CantChangeExists");
      e_.m_Edited = false;
      return false;
    }
    // Every update is checked, a new description too: the code lists and exceptions show it.
    std::string usedBy;
    const std::string label = e_.Phrase("frmDetails-fraRoutAreasByModels", "RoutingAreasByModels");
    if (!DefinitionReferences::CheckRoutingAreaReferences(store, old, usedBy, label)) {
      deletions.DenyUsedUpdate(code, usedBy);
      e_.m_Edited = false;
      return false;
    }
    // The old row goes first, which is why WriteRow is then told that there is no row to replace.
    if (store.Find(tables_->Areas, "Code", old)) rows_.RemoveMasterRow(table, "Code", DefinitionRows::Join({old}));
    rows_.WriteRow(table, "Code", key, line, false);
    // old can differ from code only if a line was selected, so ListIndex is valid for the removal.
    if (code != old && AreaListed(list, old)) {
      list.RemoveItem(list.ListIndex());
      // The renamed area's line leaves the view with its old code.
      if (e_.lvTableData.ListItems().Exists("id_" + old)) e_.lvTableData.ListItems().Remove("id_" + old);
    }
  }
  auto& items = e_.lvTableData.ListItems();
  // After a rename from R1 to R2, R1 has left the list, so R2 is added here as a new line. An
  // unchanged code is still listed and goes to the branch that refreshes its columns.
  if (!AreaListed(list, old)) {
    list.AddItem(code);
    e_.m_Edited = true;
    const auto item = items.Add(0, "id_" + code, code);
    item->SetSubItems(1, values[1]);
    if (Routing()) item->SetSubItems(2, values[2]);
  } else if (items.Exists("id_" + code)) {
    // The line of an area written again shows its new description and travel time.
    const auto item = items.Item("id_" + code);
    item->SetSubItems(1, values[1]);
    if (Routing()) item->SetSubItems(2, values[2]);
  }
  PutArea(old, code, values[1]);
  return true;
}

// Writes the type with its flag for children, "1" or "0". An unknown code is asked about first;
// for a known one, only taking the flag away needs a check.
bool AreaChanges::ApplyPlantType() {
  FrmDefinitions::TextBoxes& boxes = e_.txtPlantAreaType;
  const std::string code = Trim(boxes(1).Text());
  const bool allows = e_.chkPlantAreaType.Value() == 1;
  const std::string line = DefinitionRows::Join({code, boxes(2).Text(), allows ? "1" : "0"});
  const std::string key = DefinitionRows::Join({code});
  QorWebTable& table = rows_.TableOf("PlantAreaType");
  DefinitionRows::CheckRow(table, line);
  const MasterDataController& store = *e_.m_MasterData;
  const auto existing = store.Find("PlantAreaType", "Code", code);
  if (!existing) {
    if (!rows_.AskCreate(code)) {
      rows_.Refused(1);
      return false;
    }
  } else if (std::atoi(existing->Field(Variant(std::string("AllowChildren"))).c_str()) > 0 && !allows) {
    // A type may not lose its children while plant areas of the type exist.
    bool clear = true;
    std::string usedBy;
    // The search finds the plant areas of this type, and the check turns clear to false if they
    // stand in the way.
    DefinitionDeletions::CheckTblRef("PlantArea", clear, usedBy,
                                     store.Search("PlantArea", "PlantAreaType", code, qorwdsoEqual));
    if (!clear) {
      DefinitionDeletions(e_).DenyUsedUpdate(boxes(1).Text(), "PlantArea");
      return false;
    }
  }
  rows_.WriteRow(table, "Code", key, line, existing != nullptr);
  forms::ListBox& list = e_.lstTableData(1);
  // The collection is updated before the list, since the list entry is added with reference to it.
  // Writing a known type again replaces its data without a second line.
  if (e_.m_BreakTypes) {
    ListColl::PutCollectionItem(*e_.m_BreakTypes, list, key, line);
    if (!AreaListed(list, key)) ListColl::AddListItemIndexed(list, key, *e_.m_BreakTypes);
  } else if (!AreaListed(list, key)) {
    list.AddItem(key);
  }
  return true;
}

// There is no rename here: a code that differs from the selected one is a new area and is asked
// about. The tree is rebuilt last, when the row and the collection already hold the new area.
bool AreaChanges::ApplyPlantArea() {
  FrmDefinitions::TextBoxes& boxes = e_.txtPlantArea;
  const std::string code = Trim(boxes(1).Text());
  const std::string line =
      DefinitionRows::Join({code, boxes(2).Text(), e_.lstPlantPredecessor.Text(), e_.lstPlantType.Text()});
  QorWebTable& table = rows_.TableOf("PlantArea");
  DefinitionRows::CheckRow(table, line);
  const bool exists = e_.m_MasterData->Find("PlantArea", "Code", code) != nullptr;
  if (!exists && !rows_.AskCreate(code)) {
    rows_.Refused(2);
    return false;
  }
  rows_.WriteRow(table, "Code", DefinitionRows::Join({code}), line, exists);
  forms::ListBox& list = e_.lstTableData(2);
  if (!AreaListed(list, code)) list.AddItem(code);
  PutArea(code, code, boxes(2).Text());
  RebuildPlantTree();
  return true;
}

// Without the emptying step the predecessor list would keep its old lines beside the new ones.
void AreaChanges::RebuildPlantTree() {
  if (!areas_) return;
  areas_->LoadPlantTree(e_);
  e_.EmptyList(e_.lstPlantPredecessor);
  areas_->FillListPredecessor(e_);
}

// Returns seven values, for days 1 to 7, in the order of the weekly row's columns.
std::vector<std::string> AreaChanges::DayValues() const {
  const Fields f = FieldsOf();
  std::vector<std::string> days;
  for (int d = 1; d <= 7; ++d)
    days.push_back(f.weekLists ? DefinitionRows::GetListValues((*f.weekLists)(d), true, false)
                               : (*f.weekCombos)(d).Text());
  return days;
}

// The row has nine values: the code, a second field and seven days. Only a routing entry under the
// Update caption is checked for use and has its old row removed; the other groups go straight to
// AddKeyed.
bool AreaChanges::ApplyWeekly(int16_t Tab) {
  const Fields f = FieldsOf();
  FrmDefinitions::TextBoxes& boxes = *f.weekly;
  const std::string code = Trim(boxes(1).Text());
  const bool areaKind = Routing() || group_ == DefinitionGroup::Market;
  std::vector<std::string> values{code, areaKind ? Trim(boxes(2).Text()) : boxes(2).Text()};
  for (const std::string& day : DayValues()) values.push_back(day);
  QorWebTable& table = rows_.TableOf(tables_->Weekly);
  DefinitionRows::CheckRow(table, DefinitionRows::Join(values));
  bool replaced = false;
  forms::ListBox& list = e_.lstTableData(Tab);
  if (Routing() && e_.cmdApply(Tab).Caption() != e_.m_AddCaption) {
    const std::string old = list.ListIndex() >= 0 ? list.List(list.ListIndex()) : code;
    const MasterDataController& store = *e_.m_MasterData;
    bool clear = true;
    std::string usedBy;
    // A pattern holds a list of weekly codes, so the search is by content. That also finds W1
    // inside W10, so the hits go through CheckListRef together with the code.
    DefinitionDeletions::CheckListRef(tables_->Patterns, "Weekly", old, clear, usedBy,
                                      store.Search(tables_->Patterns, "Weekly", old, qorwdsoContains));
    if (!clear) {
      DefinitionDeletions(e_).DenyUsedUpdate(old, usedBy);
      return false;
    }
    // replaced tells AddKeyed that a row was really taken out, so it stays false when the old code
    // was not stored.
    if (store.Find(tables_->Weekly, "Code", old)) {
      rows_.RemoveMasterRow(table, "Code", DefinitionRows::Join({old}));
      replaced = true;
    }
  }
  rows_.AddKeyed(Tab, values, tables_->Weekly, "Code", code, replaced);
  return true;
}

// Joins the applied weekly codes into one field. A code already listed needs the user's consent
// before it is overwritten; a new one does not.
bool AreaChanges::ApplyPattern(int16_t Tab) {
  PatternPage& page = *FieldsOf().patterns;
  const std::string code = Trim(page.txtBoxes(1).Text());
  std::vector<std::string> values{code, page.txtBoxes(2).Text(),
                                  DefinitionRows::GetListValues(page.lstApplied, false, false)};
  DefinitionRows::CheckRow(rows_.TableOf(tables_->Patterns), DefinitionRows::Join(values));
  if (AreaListed(e_.lstTableData(Tab), code) && !rows_.AskCriticalUpdate()) {
    // Declining writes nothing but still returns true, so Apply goes on to Close with the edited
    // mark cleared.
    e_.m_Edited = false;
    return true;
  }
  rows_.AddKeyed(Tab, values, tables_->Patterns, "Code", code, false);
  return true;
}

// Both codes are removed before the new entry goes in: after a rename from R1 to R2 neither a
// stale R1 nor a second R2 remains. For a plain update the two are equal. Sorting afterwards keeps
// the collection in CompareCodes order. Does nothing without an area collection.
void AreaChanges::PutArea(const std::string& Old, const std::string& Code, const std::string& Description) {
  if (!areas_) return;
  auto& list = areas_->Collections.Areas;
  std::erase_if(list, [&](const AreaCollections::Entry& a) { return a.Code == Old || a.Code == Code; });
  list.push_back({Code, Description});
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    return AreaCollections::CompareCodes(a.Code, b.Code) < 0;
  });
}

}  // namespace qor::marrowby
