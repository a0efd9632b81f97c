// AreaChanges: the model rows and the code rows of the models tab.

#include <algorithm>
#include <cstdio>

#include "Framework/QorWebData/QorWebRows.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/DefinitionsChanges/AreaChanges.h"
#include "Web/Marrowby/DefinitionsChanges/DefinitionDeletions.h"
#include "Web/Marrowby/DefinitionsViews/AreaDefinitions.h"
#include "Web/Marrowby/DefinitionsViews/AreaTables.h"
#include "Web/Marrowby/DefinitionsViews/DefinitionReferences.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"

namespace qor::marrowby {

namespace {

// The leading whole number of a proportion box, 0 when it has none.
long long AreaLeadingNumber(const std::string& Text) {
  // Blanks around the text are dropped and reading stops at the first character that is not a
  // digit, so " 25% " gives 25, while "-5" and an empty box give 0.
  const std::string t = Trim(Text);
  long long n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    // Tested after every digit, so n cannot grow far enough to overflow: 2147483647 is kept,
    // 2147483648 gives 0.
    if (n > 2147483647) return 0;  // out of range counts as none
  }
  return n;
}

bool AreaModelListed(const forms::ListBox& List, const std::string& Text) {
  for (int i = 0; i < List.ListCount(); ++i)
    if (List.List(i) == Text) return true;
  return false;
}

}  // namespace

// The number and order of the values depend on the group: five for routing, two for market and
// plant, four for quota. The model code comes from the caller, already trimmed, while the other
// boxes are taken as typed.
std::vector<std::string> AreaChanges::ModelValues(const std::string& Model) const {
  const Fields f = FieldsOf();
  FrmDefinitions::TextBoxes& boxes = *f.models;
  if (Routing())
    return {Model, boxes(2).Text(), boxes(3).Text(), e_.txtRoutAreaModelsDisabled(1).Text(),
            e_.txtRoutAreaModelsDisabled(2).Text()};
  if (!Quota()) return {Model, boxes(2).Text()};
  const forms::ComboBox& rebalance = e_.cmbRebalancing;
  // Both a text and a list choice are required, because ItemData needs a valid index; otherwise
  // the last column is left empty.
  const bool chosen = !rebalance.Text().empty() && rebalance.ListIndex() >= 0;
  const std::string sameDay = chosen ? std::to_string(rebalance.ItemData(rebalance.ListIndex())) : "";
  return {Model, boxes(2).Text(), DefinitionRows::GetListValues(e_.lstRedistribute, true, true), sameDay};
}

// Returns the row to store and fills Record with the same data for the collections. Market, plant
// and routing rows carry the priority, quota areas the proportion and then the priority, the other
// quota kinds the proportion alone.
std::vector<std::string> AreaChanges::CodeRow(const std::string& Model, int Row, bool AtRule, cBar& Record) {
  CodePanel& panel = *FieldsOf().codes;
  Record = cBar{};
  Record.Code = panel.lblCode(Row).Caption();
  Record.DisplayText = "";
  Record.Priority = panel.txtPriority(Row).Text();
  if (!Quota()) return {Model, Record.Code, Record.Priority};
  long long proportion = AreaLeadingNumber(panel.txtProportion(Row).Text());
  // The stored text is the number that was read, not what was typed, so "025" becomes "25" and a
  // blank box "0".
  Record.Proportion = std::to_string(proportion);
  if (group_ == DefinitionGroup::QuotaArea) {
    Record.Percent = Record.Proportion;
    return {Model, Record.Code, Record.Proportion, Record.Priority};
  }
  // A model whose only code is "@" must carry a share: the box gets 100, the row a fifth
  // of it in at least two digits.
  if (AtRule && areas_ && areas_->ModelCodes.size() == 1 && Record.Code == "@" && proportion == 0) {
    forms::MsgBox(e_.Phrase("msg-No0ForCodeOther", "Model can not have the only code '@' with Proportion =0 "),
                  forms::vbOKOnly + forms::vbInformation);
    panel.txtProportion(Row).SetText("100");
    bool cancel = false;
    e_.txtProportion_Validate(static_cast<int16_t>(Row), cancel);
    char text[24];
    // The box is read again because the validation may have changed it. With 100 still there the
    // share is 100 / 5, stored as "20"; a box of 5 would give "01".
    std::snprintf(text, sizeof text, "%02lld", AreaLeadingNumber(panel.txtProportion(Row).Text()) / 5);
    Record.Proportion = text;
  }
  Record.Percent = Record.Proportion;
  return {Model, Record.Code, Record.Proportion};
}

bool AreaChanges::ApplyModel(int16_t Tab) {
  const Fields f = FieldsOf();
  const std::string model = Trim((*f.models)(1).Text());
  const std::vector<std::string> values = ModelValues(model);
  const std::string description = (*f.models)(2).Text();
  // Every row is checked before the first write, so a row its table cannot take changes
  // nothing.
  DefinitionRows::CheckRow(rows_.TableOf(tables_->Models), DefinitionRows::Join(values));
  // The limit keeps i within the rows of the panel. Without collections count is 0, which is also
  // why the write loop may use areas_ untested.
  const int count = areas_ ? std::min(static_cast<int>(areas_->ModelCodes.size()), CodePanel::kCodeRows) : 0;
  for (int i = 0; i < count; ++i) {
    cBar record;
    // AtRule is false so that this checking pass neither shows the message nor changes a
    // proportion box.
    DefinitionRows::CheckRow(rows_.TableOf(tables_->Lists), DefinitionRows::Join(CodeRow(model, i, false, record)));
  }
  forms::ListBox& list = e_.lstTableData(Tab);
  // Taken before UpdateModel, which can replace the chosen list entry; afterwards the old code
  // could no longer be read from the list.
  const std::string old = list.ListIndex() >= 0 ? list.List(list.ListIndex()) : model;
  // Only routing can rename, and only while its button does not show the add caption. The other
  // groups go through AddModel, which rewrites an existing code's row or creates a new model
  // beside the chosen one.
  const bool update = Routing() && e_.cmdApply(Tab).Caption() != e_.m_AddCaption;
  if (!(update ? UpdateModel(Tab, model, values, description) : AddModel(Tab, model, values, description)))
    return false;
  e_.m_Edited = true;
  // The old rows go before the new ones are written, so codes no longer checked disappear and
  // AddList meets no earlier row recorded for the same model and code.
  RemoveModelCodes(model);
  // A renamed model's code rows would otherwise stay behind under its old code.
  if (update && old != model) RemoveModelCodes(old);
  for (int i = 0; i < count; ++i) {
    cBar record;
    std::vector<std::string> row = CodeRow(model, i, true, record);
    rows_.AddList(row, tables_->Lists, "Model,Code");
    // RemoveModelCodes erased this entry, so the first pass creates it empty and each later pass
    // adds one record.
    auto& records = areas_->Collections.ModelLists[model];
    records.push_back(record);
    AreaCollections::SortByCode(records);
  }
  if (areas_) {
    const AreaCollections::Records* records = areas_->Collections.ListOf(model);
    // Replaced only after the loop, since CodeRow reads the size of ModelCodes for the "@" rule. A
    // model with no codes left gets an empty set.
    areas_->ModelCodes = records ? *records : AreaCollections::Records{};
  }
  return true;
}

int32_t AreaChanges::PutModel(const std::string& Old, const std::string& Code, const std::string& Description) {
  if (!areas_) return 0;
  auto& models = areas_->Collections.Models;
  // Searches from the end, so the last entry with the old code is replaced in place. Renaming
  // place 2 returns 2 and leaves the other entries' item data valid.
  for (size_t i = models.size(); i >= 1; --i) {
    if (models[i - 1].Code == Old) {
      models[i - 1] = {Code, Description};
      return static_cast<int32_t>(i);
    }
  }
  models.push_back({Code, Description});
  return static_cast<int32_t>(models.size());
}

bool AreaChanges::AddModel(int16_t Tab, const std::string& Code, const std::vector<std::string>& Values,
                           const std::string& Description) {
  const bool exists = e_.m_MasterData->Find(tables_->Models, "Code", Code) != nullptr;
  // Only a new code is asked about; an existing one is rewritten without a question. A refusal
  // returns before the row, the collection or the list is touched.
  if (!exists && !rows_.AskCreate(Code)) {
    rows_.Refused(Tab);
    return false;
  }
  rows_.WriteRow(rows_.TableOf(tables_->Models), "Code", DefinitionRows::Join({Code}), DefinitionRows::Join(Values),
                 exists);
  const int32_t position = PutModel(Code, Code, Description);
  forms::ListBox& list = e_.lstTableData(Tab);
  if (!AreaModelListed(list, Code)) {
    list.AddItem(Code);
    // Without collections PutModel returns 0, and the entry's data falls back to the list's count,
    // which already includes the new entry.
    list.SetItemData(list.NewIndex(), position ? position : list.ListCount());
  }
  return true;
}

bool AreaChanges::UpdateModel(int16_t Tab, const std::string& Code, const std::vector<std::string>& Values,
                              const std::string& Description) {
  forms::ListBox& list = e_.lstTableData(Tab);
  const std::string old = list.ListIndex() >= 0 ? list.List(list.ListIndex()) : Code;
  const MasterDataController& store = *e_.m_MasterData;
  // An unchanged code skips both refusals, as it would otherwise be found in the table and refused
  // as its own duplicate.
  if (Code != old) {
    DefinitionDeletions deletions(e_);
    if (store.Find(tables_->Models, "Code", Code)) {
      deletions.DenyUpdate(Code + " ." + "\r\n", "msg-CantChangeExists");
      return false;
    }
    // Every rename is checked, with or without code rows: exceptions and weekly
    // definitions name the model by its code.
    std::string usedBy;
    if (!DefinitionReferences::CheckModelReferences(store, group_, old, old, usedBy)) {
      deletions.DenyUsedUpdate(old, usedBy);
      return false;
    }
  }
  QorWebTable& table = rows_.TableOf(tables_->Models);
  // The old row must go first: without a rename the new row has the same key, and WriteRow is told
  // that no row exists.
  if (store.Find(tables_->Models, "Code", old)) rows_.RemoveMasterRow(table, "Code", DefinitionRows::Join({old}));
  rows_.WriteRow(table, "Code", DefinitionRows::Join({Code}), DefinitionRows::Join(Values), false);
  const int32_t position = PutModel(old, Code, Description);
  // After a rename the new code is not yet listed, so the chosen entry is exchanged for it. An
  // unchanged code is already there and keeps its entry and its choice.
  if (!AreaModelListed(list, Code)) {
    if (list.ListIndex() >= 0) list.RemoveItem(list.ListIndex());
    list.AddItem(Code);
    list.SetItemData(list.NewIndex(), position ? position : list.ListCount());
  }
  return true;
}

void AreaChanges::RemoveModelCodes(const std::string& Model) {
  if (!areas_) return;
  auto& lists = areas_->Collections.ModelLists;
  const auto found = lists.find(Model);
  if (found == lists.end()) return;
  QorWebTable& table = rows_.TableOf(tables_->Lists);
  for (const cBar& record : found->second) {
    const std::string key = DefinitionRows::Join({Model, record.Code});
    const auto rows = e_.m_MasterData->SearchwClause(tables_->Lists, "Model,Code", key, 0, 0);
    // A record without a stored row, such as a code checked but never saved, is passed over here
    // and still leaves the collections below.
    if (rows.Count() > 0 && rows.Item(1) && rows.Item(1)->Count() > 0) rows_.RemoveMasterRow(table, "Model,Code", key);
  }
  // Erased only after the loop, which walks the records inside this very entry.
  lists.erase(found);
}

}  // namespace qor::marrowby
