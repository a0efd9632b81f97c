// FrmShift: deleting the selected assignments of a tab page: the confirmation, the removal from
// the member table into the undo stack, the list rows and the day view.

#include <algorithm>
#include <string>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Error.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/ScheduleAssignment/FrmShift.h"
#include "Web/Marrowby/ScheduleModel/Archetypes.h"

namespace qor::marrowby {

namespace {

// The member table of a list kind in its archetype.
const WebTablePtr& DeleteTableOf(Archetype& Kind, ListKind List) {
  switch (List) {
    case ListKind::Pattern: return Kind.ScheduleTable;
    case ListKind::Break:
    case ListKind::QProf: return Kind.ExtraTable;
    case ListKind::Skill: return Kind.SkillTable;
    case ListKind::SkillException: return Kind.SkillExceptionTable;
    default: return Kind.ExceptionTable;
  }
}

}  // namespace

int16_t FrmShift::GetSelectedCount(const forms::ListView& List) {
  int16_t count = 0;
  const auto& rows = List.ListItems();
  for (int i = 1; i <= rows.Count(); ++i)
    if (rows(i)->Selected()) ++count;
  return count;
}

void FrmShift::cmdDelete_Click(int16_t Index) {
  PendingClick = false;
  if (!ChangeAllowed() || Index < 1 || Index > 3) return;
  forms::ListView& list = lvShift(Index);
  const int16_t count = GetSelectedCount(list);
  if (count <= 0) return;
  Selection rows;
  for (int i = 1; i <= list.ListItems().Count(); ++i) {
    const auto row = list.ListItems()(i);
    if (row->Selected()) rows.emplace_back(row->Key(), row->Text());
  }
  const std::string text = count == 1 && list.SelectedItem() ? list.SelectedItem()->Text() : std::string();
  if (!VerifySelectedDeletion(text)) return;
  UpdateScheduleArcheType(rows, Index);
  auto& listed = listed_[static_cast<size_t>(Index - 1)];
  for (const auto& [key, shown] : rows) {
    for (int i = 1; i <= list.ListItems().Count(); ++i) {
      if (list.ListItems()(i)->Key() != key) continue;
      list.ListItems().Remove(i);
      break;
    }
    listed.erase(key);
  }
  // The skills show nothing in the day view; the proficiencies are drawn for page 3. The day
  // view redraws the area or quota line of its mode with it.
  if (mode_ == UsrSkill) return;
  int16_t page = mode_ == UsrProf ? 3 : 0;
  DisplayFullSchedule(page);
}

bool FrmShift::VerifySelectedDeletion(const std::string& Text) {
  const auto tab = TabSched.SelectedItem();
  const std::string from = user_ ? " " + Phrase("From", "From") + " " + memberName_ : std::string();
  const std::string prompt = Phrase("msg-aboutToDelete", "You are about to delete selected") + " " +
                             (tab ? tab->Caption() : std::string()) + " " + Text + from + "." + "\r\n" +
                             Phrase("msg-Proceed", "Proceed?");
  return forms::MsgBox(prompt, forms::vbOKCancel + forms::vbInformation) == forms::vbOK;
}

void FrmShift::UpdateScheduleArcheType(const Selection& Rows, int16_t Index) {
  const std::optional<ListKind> kind = KindOfTab(SelectedTab());
  const ModeArchetype* mode = ModeArchetype::Of(mode_);
  if (!kind || !mode) return;
  // The members' cached look-ups go first; they are built again from the changed table.
  std::shared_ptr<Scheduler> last = user_;
  if (user_) {
    user_->ResetInvocations(mode->ResetKind);
  } else if (users_) {
    for (const auto& member : *users_) {
      member->ResetInvocations(mode->ResetKind);
      last = member;
    }
  }
  if (!last || !last->Tables || !last->Tables->Controller())
    Raise(err::ObjectVariableNotSet, "FrmShift.UpdateScheduleArcheType");
  const WebTablePtr& table = DeleteTableOf(((*last->Tables).*(mode->Kind))(), *kind);
  if (!table) Raise(err::ObjectVariableNotSet, "FrmShift.UpdateScheduleArcheType");
  const auto& keyColumns = AssignmentList::Of(*kind).KeyFields;
  const auto& listed = listed_[static_cast<size_t>(std::clamp<int16_t>(Index, 1, 3) - 1)];
  for (const auto& [key, shown] : Rows) {
    const auto found = listed.find(key);
    RemoveScheduleRows(*last->Tables->Controller(), *table, keyColumns,
                       found != listed.end() ? found->second : KeyValues(key));
  }
}

void FrmShift::RemoveScheduleRows(MasterDataController& Store, QorWebTable& Table,
                                  const std::vector<std::string_view>& KeyColumns, const StoredRow& Row) {
  if (KeyColumns.empty() || KeyColumns.size() > 2 || Row.Keys.size() != KeyColumns.size()) return;
  // One search finds the rows of every member; each removal moves the later rows up one.
  const auto candidates = Table.FindwithIndex(std::string(KeyColumns[0]), Row.Keys[0]);
  int32_t removed = 0;
  for (int32_t i = 1; i <= candidates->Count(); ++i) {
    const auto row = candidates->Row(i);
    const std::string uid = row->Field(Variant("UID"));
    if (std::find(Row.UIDs.begin(), Row.UIDs.end(), uid) == Row.UIDs.end()) continue;
    if (KeyColumns.size() == 2 && row->Field(Variant(std::string(KeyColumns[1]))) != Row.Keys[1]) continue;
    std::string tag = uid;
    for (const std::string& value : Row.Keys) tag += "," + value;
    row->SetTag(Variant(tag));
    Store.RemoveFromUndoStack(Table, row);
    const std::string text = row->RawText();
    Table.RemoveWebRow(row, row->Index() - removed);
    Store.UnindexMember(Table.Name(), uid, text);
    ++removed;
  }
}

}  // namespace qor::marrowby
