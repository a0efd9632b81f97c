// DefinitionRollback: what an area Apply changes, kept and put back.

#include "Web/Marrowby/DefinitionsChanges/DefinitionRollback.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Web/Marrowby/DefinitionsViews/AreaDefinitions.h"
#include "Web/Marrowby/DefinitionsViews/FrmDefinitions.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/ScheduleModel/Archetype.h"

namespace qor::marrowby {

// Takes the whole snapshot before the caller's first write. The undo buffers and the edited flag
// are read in the initialiser list, the rest in the body, and nothing in the editor is changed
// here.
DefinitionRollback::DefinitionRollback(FrmDefinitions& Editor, AreaDefinitions* Areas, int16_t Tab,
                                       const std::vector<std::string>& Tables)
    : editor_(Editor), areas_(Areas), tab_(Tab), undo_(Editor.m_MasterData->SaveUndo()), edited_(Editor.m_Edited) {
  const MasterDataController& store = *Editor.m_MasterData;
  for (const std::string& name : Tables) {
    if (name.empty() || !store.Tables() || !store.Tables()->Exists(name)) continue;
    std::vector<std::string> rows;
    // Each row is kept as its raw text, so removing or replacing rows in the table later cannot
    // alter what was kept.
    for (const auto& row : store.Table(name)->NewEnum()) rows.push_back(row->RawText());
    tables_.emplace_back(name, std::move(rows));
  }
  const forms::ListBox& list = Editor.lstTableData(Tab);
  for (int i = 0; i < list.ListCount(); ++i) list_.push_back({list.List(i), list.ItemData(i)});
  listIndex_ = list.ListIndex();
  for (const auto& item : Editor.lvTableData.ListItems())
    view_.push_back({item->Key(), item->Text(), item->ListSubItems().Count() >= 1 ? item->SubItems(1) : "",
                     item->ListSubItems().Count() >= 2 ? item->SubItems(2) : ""});
  if (Areas) {
    collections_ = Areas->Collections;
    codes_ = Areas->ModelCodes;
  }
}

void DefinitionRollback::Restore() {
  const MasterDataController& store = *editor_.m_MasterData;
  for (const auto& [name, rows] : tables_) {
    QorWebTable& table = *store.Table(name);
    // Rows are numbered from 1 and removed from the last to the first, so the numbers of those
    // still to go do not shift.
    for (int32_t i = table.Count(); i >= 1; --i) table.RemoveRow(i);
    for (const std::string& row : rows) Archetype::Add(table, row);
  }
  // The saved buffers are moved out, so one rollback object serves a single Restore.
  editor_.m_MasterData->RestoreUndo(std::move(undo_));
  if (areas_) {
    areas_->Collections = collections_;
    areas_->ModelCodes = codes_;
  }
  auto& items = editor_.lvTableData.ListItems();
  items.Clear();
  for (const ViewItem& v : view_) {
    const auto item = items.Add(0, v.key, v.text);
    // An absent sub-item was kept as "", so skipping empty texts gives such an item no sub-items
    // it did not have.
    if (!v.desc.empty()) item->SetSubItems(1, v.desc);
    if (!v.time.empty()) item->SetSubItems(2, v.time);
  }
  // The list is put back and its chosen definition shown again as the tables hold it.
  forms::ListBox& list = editor_.lstTableData(tab_);
  list.Clear();
  for (const ListEntry& entry : list_) {
    list.AddItem(entry.text);
    list.SetItemData(list.NewIndex(), entry.data);
  }
  // Cleared before the list index is set, because that click reloads the fields from the restored
  // tables and the typed edits are gone. Only when no valid entry was chosen, for instance index
  // -1, does the flag get its kept value back.
  editor_.m_Edited = false;
  if (listIndex_ >= 0 && listIndex_ < list.ListCount()) {
    list.SetListIndex(listIndex_);  // its click shows the definition
    return;
  }
  editor_.m_Edited = edited_;
}

}  // namespace qor::marrowby
