// AreaChanges: deleting area definitions and clearing the area tabs.

#include <algorithm>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/CalendarWidgets/ListColl.h"
#include "Web/Marrowby/DefinitionsChanges/AreaChanges.h"
#include "Web/Marrowby/DefinitionsChanges/DefinitionDeletions.h"
#include "Web/Marrowby/DefinitionsViews/AreaDefinitions.h"
#include "Web/Marrowby/DefinitionsViews/AreaTables.h"
#include "Web/Marrowby/DefinitionsViews/DefinitionReferences.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"

namespace qor::marrowby {

namespace {

// Deletes definitions of the area groups and empties the tab's entry fields. Delete picks the
// routine of the tab, which asks the user first, then looks for definitions still using the code
// and refuses when it finds one, and only after that removes anything. A removal takes out the
// list entry, the master-data row and, for areas, plant types and models, the entry of the
// collection in memory, so that these stay in step. Models take their own road, where
// VerifyModelDeletion asks and DeleteModel removes. Successful removals end in Deleted, which
// clears the fields and chooses the last entry left.
struct AreaPhrase {
  const char* key;
  const char* text;
};

// The captions of an area group's deletion questions and the tables assigning its patterns.
struct AreaDeletionTexts {
  // Each pair goes to Phrase as key and text together. The two assignment members further down are
  // table names for the master data, not captions, so they are never passed to Phrase.
  AreaPhrase areas, modelLists, weekly, patterns, userAssigned, buAssigned, models, weeklyByModels, userExceptions,
      buExceptions;
  const char* userAssignments;
  const char* buAssignments;
};

// The quota groups get nullptr, which DeleteWeekly, DeletePattern and VerifyModelDeletion take as
// the sign to ask through DisplayMsg instead. DeleteArea dereferences the result unchecked, so it
// may be reached only for routing, market and plant. The tables are static, which keeps the
// returned pointer valid after the call.
const AreaDeletionTexts* AreaTextsOf(DefinitionGroup Group) {
  static const AreaDeletionTexts kRouting{
      {"frmDetails-fraRoutAreas", "Routing Areas"},
      {"frmDetails-fraRoutAreasByModels", "RoutingAreasByModels"},
      {"frmDetails-fraWRouts", "Weekly Routing Area"},
      {"frmDetails-fraRPatterns", "Routing Area Patterns"},
      {"frmDetails-tbl-UserRA", "User Routing Area"},
      {"frmDetails-tbl-BURA", "BusinessUnitRouting Area"},
      {"frmDetails-fraRoutModels", "Routing Models"},
      {"frmDetails-fraRoutWeekAreasByModels", "Weekly Routing Area"},
      {"frmDetails-tbl-UserRAException", "User Routing Area Exception"},
      {"frmDetails-tbl-BURAException", "Business Unit Routing Area Exception"},
      "UserRoutingArea",
      "BURoutingArea"};
  static const AreaDeletionTexts kMarket{
      {"frmDetails-fraMarketAreas", "Market Areas"},
      {"frmDetails-fraMarketAreasByModels", "MarketAreasByModels"},
      {"frmDetails-fraWMarket", "Weekly Market Area"},
      {"frmDetails-fraMPatterns", "Market Area Patterns"},
      {"frmDetails-tbl-UserMA", "User Market Area"},
      {"frmDetails-tbl-BUMA", "BusinessUnitMarket Area"},
      {"frmDetails-fraMarketModels", "Market Models"},
      {"frmDetails-fraMarketWeekAreasByModels", "Weekly Market Area"},
      {"frmDetails-tbl-UserMAException", "User Market Area Exception"},
      {"frmDetails-tbl-BUMAException", "Business Unit Market Area Exception"},
      "UserMarketArea",
      "BUMarketArea"};
  static const AreaDeletionTexts kPlant{
      {"frmDetails-fraPlantAreas", "Plant Areas"},
      {"frmDetails-fraPlantAreasByModels", "PlantAreasByModels"},
      {"frmDetails-fraWPlant", "Weekly Plant Area"},
      {"frmDetails-fraPPatterns", "Plant Area Patterns"},
      {"frmDetails-tbl-UserPA", "User Plant Area"},
      {"frmDetails-tbl-BUPA", "BusinessUnitPlant Area"},
      {"frmDetails-fraPlantModels", "Plant Models"},
      {"frmDetails-fraPlantWeekAreasByModels", "Weekly Plant Area"},
      {"frmDetails-tbl-UserPAException", "User Plant Area Exception"},
      {"frmDetails-tbl-BUPAException", "Business Unit Plant Area Exception"},
      "UserPlantArea",
      "BUPlantArea"};
  switch (Group) {
    case DefinitionGroup::Routing: return &kRouting;
    case DefinitionGroup::Market: return &kMarket;
    case DefinitionGroup::Plant: return &kPlant;
    default: return nullptr;
  }
}

// The quota kinds' business-unit assignment tables.
const char* QuotaAssignments(DefinitionGroup Group) {
  // DeletePattern calls this only when AreaTextsOf gave nullptr, so the default case stands for
  // the quota areas there. A further group without texts would also land on BUQuotaArea and needs
  // a case of its own.
  switch (Group) {
    case DefinitionGroup::QuotaGroup: return "BUQuotaGroup";
    case DefinitionGroup::QuotaSource: return "BUQuotaSource";
    default: return "BUQuotaArea";
  }
}

}  // namespace

// Compares the whole text exactly and removes only the first match. The item data is read before
// RemoveItem, because afterwards index i names the following entry or none.
int32_t AreaChanges::RemoveEntry(int16_t Tab, const std::string& Entry) {
  forms::ListBox& list = e_.lstTableData(Tab);
  for (int i = 0; i < list.ListCount(); ++i) {
    if (list.List(i) != Entry) continue;
    const int32_t data = list.ItemData(i);
    list.RemoveItem(i);
    return data;
  }
  // A missing entry is no error: callers that use the result as a 1-based position test for at
  // least 1, so 0 leaves their collection alone.
  return 0;
}

// Clearing comes before the choice, so whatever choosing an entry puts into the fields is not
// wiped again. With an empty list nothing is chosen and the fields stay blank. The result is
// always true, which lets the deletion routines return it directly as their success.
bool AreaChanges::Deleted(int16_t Tab) {
  ClearFields();
  forms::ListBox& list = e_.lstTableData(Tab);
  if (list.ListCount() > 0) list.SetListIndex(list.ListCount() - 1);
  return true;
}

bool AreaChanges::Delete(int16_t Tab) {
  // The models tab is turned away here because its deletion needs VerifyModelDeletion and
  // DeleteModel, called separately. Without tables_ no tab number could be resolved, so this test
  // must stay ahead of the reads below.
  if (!tables_ || Tab < 1 || Tab > 5 || Tab == tables_->ModelTab) return false;
  const Fields f = FieldsOf();
  // The code comes from the first entry box and not from the list's choice, so the text in the box
  // decides what is deleted. Trim makes a box of blanks an empty code.
  if (Tab == tables_->WeeklyTab) return DeleteWeekly(Trim((*f.weekly)(1).Text()));
  if (Tab == tables_->PatternTab) return DeletePattern(Trim(f.patterns->txtBoxes(1).Text()));
  if (group_ == DefinitionGroup::Plant)
    return Tab == 1 ? DeletePlantType(Trim(e_.txtPlantAreaType(1).Text()))
                    : DeleteArea(Trim(e_.txtPlantArea(1).Text()));
  return Tab == 1 && f.areas ? DeleteArea(Trim((*f.areas)(1).Text())) : false;
}

// Expects a group with texts in AreaTextsOf. The order is question, refusal, reference check,
// removal; every return of false comes before the first change, so a refused deletion leaves list,
// tables and collections as they were.
bool AreaChanges::DeleteArea(const std::string& Code) {
  const AreaDeletionTexts& t = *AreaTextsOf(group_);
  DefinitionDeletions deletions(e_);
  const std::string label = e_.Phrase(t.modelLists.key, t.modelLists.text);
  const bool plant = group_ == DefinitionGroup::Plant;
  // Plant areas can also be named by work sites, so their question lists two captions joined by a
  // comma, while routing and market areas name the model lists alone.
  const std::string second = plant ? label + "," + e_.Phrase("frmDetails-tbl-WorkSite", "WorkSite") : label;
  if (!deletions.VerifyDeletion(e_.Phrase(t.areas.key, t.areas.text), second, Code)) return false;
  // The plant area "#" is refused whatever its references, so it never reaches the reference check
  // or the removal.
  if (plant && Code == "#") {
    deletions.DenyDeletion(Code);
    return false;
  }
  const MasterDataController& store = *e_.m_MasterData;
  std::string usedBy;
  // Each kind has its own reference check. It fills usedBy for the message, and label is the
  // caption of the model lists already used in the question.
  const bool free = Routing() ? DefinitionReferences::CheckRoutingAreaReferences(store, Code, usedBy, label)
                    : plant   ? DefinitionReferences::CheckPlantAreaReferences(store, Code, usedBy, label)
                              : DefinitionReferences::CheckMarketAreaReferences(store, Code, usedBy, label);
  if (!free) {
    deletions.DenyUsed(Code, usedBy);
    return false;
  }
  // Plant keeps its types on tab 1 and its areas on tab 2; routing and market have their areas on
  // tab 1.
  const int16_t tab = plant ? 2 : 1;
  RemoveEntry(tab, Code);
  // The list may show a code that has no row in the store, so the row is removed only when it is
  // found; the remaining steps run either way.
  if (store.Find(tables_->Areas, "Code", Code))
    rows_.RemoveMasterRow(rows_.TableOf(tables_->Areas), "Code", DefinitionRows::Join({Code}));
  auto& items = e_.lvTableData.ListItems();
  // The list view keys its items by "id_" and the code, so area R1 is item "id_R1". Exists guards
  // against an item that was never added. Plant areas are shown in a tree instead, which is
  // rebuilt below.
  if (!plant && items.Exists("id_" + Code)) items.Remove("id_" + Code);
  if (areas_) std::erase_if(areas_->Collections.Areas, [&](const auto& a) { return a.Code == Code; });
  // The tree is made from the tables, so this must follow the row's removal or the deleted area
  // would appear again.
  if (plant) RebuildPlantTree();
  return Deleted(tab);
}

bool AreaChanges::DeletePlantType(const std::string& Code) {
  DefinitionDeletions deletions(e_);
  if (!deletions.VerifyDeletion(e_.Phrase("frmDetails-fraPlantTypes", "PlantType"),
                                e_.Phrase("frmDetails-fraPlantAreas", "PlantAreas"), Code))
    return false;
  const MasterDataController& store = *e_.m_MasterData;
  bool clear = true;
  std::string usedBy;
  // The search is by containment, so it can return rows where the code is only part of the
  // column's text. CheckListRef gets the code as well as these rows and reports through clear and
  // usedBy.
  DefinitionDeletions::CheckListRef("PlantArea", "PlantAreaType", Code, clear, usedBy,
                                    store.Search("PlantArea", "PlantAreaType", Code, qorwdsoContains));
  // The head-end and node types are the host's own.
  const std::string lower = LCase(Code);
  // Both types are refused in any letter case, as "HE" and "he" both become "he". The test only
  // sets clear, so a type that is also in use still gets the message naming its users.
  if (lower == "he" || lower == "nd") clear = false;
  if (!clear) {
    if (!usedBy.empty()) {
      deletions.DenyUsed(Code, usedBy);
    } else {
      // An empty usedBy means no user was found to name, as for an unused built-in type, so the
      // plain refusal is shown.
      deletions.DenyDeletion(Code + " .");
    }
    return false;
  }
  const std::string key = DefinitionRows::Join({Code});
  const int32_t position = RemoveEntry(1, key);
  if (store.Find("PlantAreaType", "Code", Code)) rows_.RemoveMasterRow(rows_.TableOf("PlantAreaType"), "Code", key);
  // The item data is the type's 1-based place in m_BreakTypes. Removing place 3 of 5 moves the old
  // 4 and 5 to 3 and 4, so the list's item data must be shifted too, or later lookups would hit
  // the wrong type. Position 0, or one past the end, skips both steps together.
  if (e_.m_BreakTypes && position >= 1 && position <= e_.m_BreakTypes->Count()) {
    e_.m_BreakTypes->Remove(position);
    ListColl::ShiftListItemData(e_.lstTableData(1), static_cast<int16_t>(position));
  }
  return Deleted(1);
}

// A weekly definition is held only by the patterns that name it in their Weekly column, so that is
// the one reference checked. The question differs by group, but the check and the removal are the
// same for all of them.
bool AreaChanges::DeleteWeekly(const std::string& Code) {
  DefinitionDeletions deletions(e_);
  const AreaDeletionTexts* t = AreaTextsOf(group_);
  const bool asked = t ? deletions.VerifyDeletion(e_.Phrase(t->weekly.key, t->weekly.text),
                                                  e_.Phrase(t->patterns.key, t->patterns.text) + "," +
                                                      e_.Phrase(t->userAssigned.key, t->userAssigned.text) + "," +
                                                      e_.Phrase(t->buAssigned.key, t->buAssigned.text),
                                                  Code)
                       : deletions.DisplayMsg(2, Code);
  if (!asked) return false;
  const MasterDataController& store = *e_.m_MasterData;
  bool clear = true;
  std::string usedBy;
  // The patterns table may be absent from the master data; then nothing can refer to the code and
  // clear stays true.
  if (store.Tables() && store.Tables()->Exists(tables_->Patterns))
    DefinitionDeletions::CheckListRef(tables_->Patterns, "Weekly", Code, clear, usedBy,
                                      store.Search(tables_->Patterns, "Weekly", Code, qorwdsoContains));
  if (!clear) {
    deletions.DenyUsed(Code, usedBy);
    return false;
  }
  RemoveEntry(static_cast<int16_t>(tables_->WeeklyTab), Code);
  if (store.Find(tables_->Weekly, "Code", Code))
    rows_.RemoveMasterRow(rows_.TableOf(tables_->Weekly), "Code", DefinitionRows::Join({Code}));
  return Deleted(static_cast<int16_t>(tables_->WeeklyTab));
}

// Patterns are held by assignments. The area groups have a user table and a business-unit table to
// check, the quota groups only a business-unit table.
bool AreaChanges::DeletePattern(const std::string& Code) {
  DefinitionDeletions deletions(e_);
  const AreaDeletionTexts* t = AreaTextsOf(group_);
  const bool asked = t ? deletions.VerifyDeletion(e_.Phrase(t->patterns.key, t->patterns.text),
                                                  e_.Phrase(t->userAssigned.key, t->userAssigned.text) + "," +
                                                      e_.Phrase(t->buAssigned.key, t->buAssigned.text),
                                                  Code)
                       : deletions.DisplayMsg(3, Code);
  if (!asked) return false;
  const MasterDataController& store = *e_.m_MasterData;
  bool clear = true;
  std::string usedBy;
  const std::string one = DefinitionRows::Join({Code});
  // Users first, then business units; a table the master data lacks assigns nothing.
  for (const char* table : {t ? t->userAssignments : "", t ? t->buAssignments : QuotaAssignments(group_)}) {
    // For quota groups the first name in the list is empty, and *table skips it. Both passes share
    // clear and usedBy, so the verdict after the loop covers both tables.
    if (*table && store.Tables() && store.Tables()->Exists(table))
      DefinitionDeletions::CheckTblRef(table, clear, usedBy,
                                       store.SearchwClause(table, "Pattern", one, qorwdsoEqual, qorwAND));
  }
  if (!clear) {
    deletions.DenyUsed(Code, usedBy);
    return false;
  }
  RemoveEntry(static_cast<int16_t>(tables_->PatternTab), Code);
  if (store.Find(tables_->Patterns, "Code", Code)) rows_.RemoveMasterRow(rows_.TableOf(tables_->Patterns), "Code", one);
  return Deleted(static_cast<int16_t>(tables_->PatternTab));
}

// Only asks and changes nothing; a true answer does not by itself check for references to the
// model.
bool AreaChanges::VerifyModelDeletion(const std::string& Code) {
  const AreaDeletionTexts* t = AreaTextsOf(group_);
  DefinitionDeletions deletions(e_);
  if (!t) return deletions.DisplayMsg(1, Code);
  return deletions.VerifyDeletion(e_.Phrase(t->models.key, t->models.text),
                                  e_.Phrase(t->modelLists.key, t->modelLists.text) + "," +
                                      e_.Phrase(t->weeklyByModels.key, t->weeklyByModels.text) + "," +
                                      e_.Phrase(t->userExceptions.key, t->userExceptions.text) + "," +
                                      e_.Phrase(t->buExceptions.key, t->buExceptions.text),
                                  Code);
}

// Neither asks nor checks references, so the caller must have done both. It works from the list's
// choice, not from the code box, and returns false without touching anything when no entry is
// chosen.
bool AreaChanges::DeleteModel(int16_t Tab) {
  forms::ListBox& list = e_.lstTableData(Tab);
  if (!tables_ || list.ListCount() == 0 || list.ListIndex() < 0) return false;
  // The chosen entry names the model for the question, the check, the row and the entry.
  const std::string model = list.List(list.ListIndex());
  // Code rows still held (the shown model's codes were unchecked unsaved) go with it.
  RemoveModelCodes(model);
  // The name was copied out of the list above, since this call removes the entry it came from. The
  // returned position is needed for the collection below.
  const int32_t position = RemoveEntry(Tab, model);
  if (e_.m_MasterData->Find(tables_->Models, "Code", model))
    rows_.RemoveMasterRow(rows_.TableOf(tables_->Models), "Code", DefinitionRows::Join({model}));
  // Erasing model 2 of 4 turns places 3 and 4 into 2 and 3, so the entries' item data is shifted
  // in the same step. The range test skips both when the entry had no valid place.
  if (areas_ && position >= 1 && position <= static_cast<int32_t>(areas_->Collections.Models.size())) {
    areas_->Collections.Models.erase(areas_->Collections.Models.begin() + (position - 1));
    ListColl::ShiftListItemData(list, static_cast<int16_t>(position));
  }
  return Deleted(Tab);
}

// Works on the tab the editor has selected, not on a tab passed in. The model, weekly and pattern
// tabs are tested first because their numbers come from tables_; the fixed tabs 1 and 2 are left
// for the area fields.
void AreaChanges::ClearFields() {
  if (!tables_) return;
  const Fields f = FieldsOf();
  const int16_t tab = e_.SelectedTab();
  // Boxes are numbered from 1 and Last is included, so each branch passes the number of boxes its
  // tab has to blank.
  auto empty = [](FrmDefinitions::TextBoxes& Boxes, int Last) {
    for (int i = 1; i <= Last; ++i) Boxes(i).SetText("");
  };
  if (tab == tables_->ModelTab) {
    empty(*f.models, Routing() ? 3 : 2);
    if (Routing()) {
      e_.txtRoutAreaModelsDisabled(1).SetText("");
      e_.txtRoutAreaModelsDisabled(2).SetText("");
    }
    if (Quota()) {
      // Quota models have two choice controls to reset, with -1 meaning no choice. The other
      // groups get the caption of the code panel back instead.
      e_.UnselectListBreaks(e_.lstRedistribute);
      e_.cmbRebalancing.SetListIndex(-1);
    } else {
      f.codes->fraDetails.SetCaption(e_.m_DetailsCaption);
    }
    e_.UncheckCodes(f.codes->Family(), tab);
  } else if (tab == tables_->WeeklyTab) {
    empty(*f.weekly, 2);
    for (int d = 1; d <= 7; ++d) {
      // A group has list boxes or combo boxes for the days, and the pointer it lacks is null, so
      // both are tested for each of the seven days.
      if (f.weekLists) e_.UnselectListBreaks((*f.weekLists)(d));
      if (f.weekCombos) (*f.weekCombos)(d).SetListIndex(-1);
    }
  } else if (tab == tables_->PatternTab) {
    e_.UnselectListBreaks(f.patterns->lstAvailable);
    e_.EmptyList(f.patterns->lstApplied);
    empty(f.patterns->txtBoxes, 2);
  } else if (group_ == DefinitionGroup::Plant && tab == 1) {
    empty(e_.txtPlantAreaType, 2);
    e_.chkPlantAreaType.SetValue(0);
    e_.txtPlantAreaType(1).SetFocus();
  } else if (group_ == DefinitionGroup::Plant && tab == 2) {
    empty(e_.txtPlantArea, 2);
    e_.lstPlantPredecessor.SetListIndex(-1);
    e_.lstPlantType.SetListIndex(-1);
    e_.txtPlantArea(1).SetFocus();
  } else if (tab == 1 && f.areas) {
    empty(*f.areas, 2);
    // Routing areas have a third box, which starts a new definition at "10" instead of blank, and
    // the focus goes to the code. Market areas have only the two boxes emptied above.
    if (Routing()) {
      (*f.areas)(3).SetText("10");
      (*f.areas)(1).SetFocus();
    }
  }
}

}  // namespace qor::marrowby
