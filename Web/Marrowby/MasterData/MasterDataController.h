#pragma once
// MasterDataController: the calendar's master-data store. It holds the one web-data document
// in which the host delivered the calendar's master tables, answers the views' look-ups and
// searches, keeps code lists of code tables, records every change of a master row in the
// undo tables and hands the collected changes over for the commit. One store per calendar,
// reached through the calendar's shared controller.
//
// Key lists: key columns and key values joined by "~" or "," ("UID~ScheduleDateStart"), the
// values field-encoded; the store reads "~" as ",". Look-ups of a table the document lacks
// fail with the web-data library's qorwderrDataInvalidTable, and nothing held changes.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Dictionary.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Marrowby/MasterData/cUndoTables.h"
#include "Web/Marrowby/ScheduleModel/codelist.h"

namespace qor {
class QorWebData;
}  // namespace qor

namespace qor::marrowby {

class MasterDataController {
 public:
  using RowPtr = std::shared_ptr<QorWebRow>;
  using RowList = Collection<RowPtr>;
  using SearchResult = Collection<std::shared_ptr<QorWebRows>>;

  // A store with an empty master document, reading the time and tracing through Context.
  explicit MasterDataController(std::shared_ptr<kit::ControlContext> Context);

  kit::ControlContext& Context() const { return *context_; }

  // The caller's own text; nothing in the calendar uses it.
  std::string Tag;
  // Does nothing.
  void NOOP() {}
  // The master document's table of that name (exact, first match). One view per table while
  // it stays the document's table of that name, so every holder of it (the schedule model's
  // archetypes, the editors, the store's own changes) counts the rows the others add or
  // remove.
  std::shared_ptr<QorWebTable> Table(const std::string& TableName) const;
  // The master document itself.
  const std::shared_ptr<QorWebData>& Tables() const { return master_; }
  // A collection of one element: the rows whose column compares with the value.
  SearchResult Search(const std::string& TableName, const std::string& Column, const std::string& Value,
                      int32_t Operator = qorwdsoEqual) const;
  // The same over several columns (comma list) and field-encoded values.
  SearchResult SearchwClause(const std::string& TableName, const std::string& Columns, const std::string& Values,
                             int32_t Operator = qorwdsoEqual, int32_t Between = qorwAND) const;
  // The first row whose column equals the value, or nullptr; the fourth argument is ignored.
  RowPtr Find(const std::string& TableName, const std::string& Column, const std::string& Value,
              const Variant& Ignored = Variant()) const;
  // Appends a row of the comma-encoded values, entering it in its member index when the
  // table is one of the ten assignment tables. A wrong field count raises
  // qorwderrTableInvalidValues and adds nothing.
  void Add(const std::string& TableName, const std::string& RowValues);
  // Removes the first row of the key, and from its member index. When the key values hold
  // "~" both texts have it replaced by "," (the caller's texts change).
  void Remove(const std::string& TableName, std::string& KeyColumns, std::string& KeyValues);
  // Takes a row that left an assignment table out of its member's index: the member's last
  // entry with that text (other tables: nothing).
  void UnindexMember(const std::string& TableName, const std::string& Member, const std::string& RowText);
  // Records a row as added or changed; the row's Tag holds its key.
  void AddToUndoStack(QorWebTable& Table, const RowPtr& Row);
  // Records a row as deleted; a null row records nothing.
  void RemoveFromUndoStack(QorWebTable& Table, const RowPtr& Row);
  // Finds the row of the key (the caller's texts have "~" replaced when either holds one),
  // sets its Tag to the key values and records it: as deleted when RowValues is empty, else
  // as changed (a row of RowValues is appended when a second search finds none). A key that
  // matches no row records nothing.
  void RefreshUndoStack(QorWebTable& Table, std::string& KeyColumns, std::string& KeyValues,
                        const std::string& RowValues);
  // Binds the host's master document and builds the user and member indexes from it;
  // answers the loaded flag (false: nothing sets it).
  bool LoadMasterData(std::shared_ptr<QorWebData> Master);
  // The member's row of "User", or nullptr.
  RowPtr FindUser(const std::string& MemberID) const;
  // The member's rows of an assignment table (empty when none).
  RowList FindUserShift(const std::string& MemberID) const { return Members(0, MemberID); }
  RowList FindUserShiftException(const std::string& MemberID) const { return Members(1, MemberID); }
  RowList FindUserBreakException(const std::string& MemberID) const { return Members(2, MemberID); }
  RowList FindBUShift(const std::string& MemberID) const { return Members(3, MemberID); }
  RowList FindBUShiftException(const std::string& MemberID) const { return Members(4, MemberID); }
  RowList FindBUBreakException(const std::string& MemberID) const { return Members(5, MemberID); }
  RowList FindUserRoutArea(const std::string& MemberID) const { return Members(6, MemberID); }
  RowList FindUserRoutAreaException(const std::string& MemberID) const { return Members(7, MemberID); }
  RowList FindBURoutArea(const std::string& MemberID) const { return Members(8, MemberID); }
  RowList FindBURoutAreaException(const std::string& MemberID) const { return Members(9, MemberID); }
  // Renews the undo tables, bound to the document the shared controller holds (the
  // business-unit list is not used): every recorded change is dropped.
  void Initialize(const std::string& BusinessUnits, std::shared_ptr<QorWebData> ControllerDocument);
  // Lets go of the shared controller's document.
  void Terminate() { undo_.Initialize(nullptr); }
  // Empty: nothing sets it.
  const std::string& BUID() const { return buid_; }
  // False: nothing sets it.
  bool loaded() const { return loaded_; }
  // The change set of every recorded change, in commit order, with its marker list in its
  // Tag; nullptr when nothing is to be sent. The buffers keep their changes until
  // CommitAccepted, so a refused change set is built again by the next call.
  std::shared_ptr<QorWebData> UpdateMasterTable() const { return undo_.CommitAll(); }
  // The host took the change set: the buffers are emptied.
  void CommitAccepted() { undo_.CommitAccepted(); }
  // The change buffers as they stand, and putting such a copy back: a change of many rows
  // that fails part way leaves the buffers as they were before it.
  cUndoTables SaveUndo() const { return undo_.Copy(); }
  void RestoreUndo(cUndoTables Saved) { undo_ = std::move(Saved); }
  // The table's code list, made on the first request and kept: loaded from the table when
  // the document has it, else empty. Later requests answer the same list. A table whose
  // codes cannot be loaded fails as codelist::Load; the list made is kept.
  std::shared_ptr<codelist> CodeIndicies(const std::string& TableName);
  // The number of change buffers (emptied ones included).
  int16_t GetCommitTableCount() const { return static_cast<int16_t>(undo_.Count()); }

  // The ten assignment tables the member indexes hold, in index order.
  static constexpr std::array<std::string_view, 10> kMemberTables = {
      "UserShift", "UserShiftException", "UserBreakException", "BUShift", "BUShiftException",
      "BUBreakException", "UserRoutingArea", "UserRoutingAreaException", "BURoutingArea", "BURoutingAreaException"};

 private:
  RowList Members(size_t Index, const std::string& MemberID) const;
  // Enters a row in the member index of its table (when it is an assignment table).
  void IndexMember(const std::string& TableName, const RowPtr& Row);
  // Records (OldRow, NewRow) in the table's buffer, making the buffer at the first change.
  void Record(const std::string& TableName, const RowPtr& OldRow, const RowPtr& NewRow);

  std::shared_ptr<kit::ControlContext> context_;
  std::shared_ptr<QorWebData> master_;
  mutable Dictionary<std::string, std::shared_ptr<QorWebTable>> views_;  // by exact name
  cUndoTables undo_;
  Collection<std::shared_ptr<codelist>> codeIndexes_;
  bool loaded_ = false;
  std::string buid_;
  Collection<RowPtr> users_;
  std::array<Collection<RowList>, 10> members_;
};

}  // namespace qor::marrowby
