#pragma once
// cUndoTables: the change buffers of the master tables (one per changed table, keyed by the
// table's name) and the commit that merges them into one change set for the host: the
// tables in the fixed commit order of 64 master-table names, then the buffers of any other
// table in the order of their first change, so no change is lost. Commit builds the change
// set without emptying the buffers; they are emptied when the host accepted it
// (CommitAccepted), so a refused change set can be built and sent again.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Collection.h"
#include "Web/Marrowby/MasterData/cUndoTable.h"

namespace qor::marrowby {

class cUndoTables {
 public:
  using RowPtr = cUndoTable::RowPtr;

  // The 64 master-table names in commit order.
  static std::span<const std::string_view> CommitOrder();

  // Binds the master document the buffers read host heads and host copies from.
  void Initialize(std::shared_ptr<QorWebData> Master) { master_ = std::move(Master); }
  // Releases every buffer.
  void Terminate() { buffers_ = {}; }
  // Makes the buffer of a table that has none yet (its RawHead the host names of the master
  // table's columns) and records the first change. A table the master document lacks raises
  // qorwderrDataInvalidTable, a name already held 457; nothing is added then.
  std::shared_ptr<cUndoTable> Add(const std::string& TableName, const RowPtr& OldRow, const RowPtr& NewRow);
  // The buffer of a table; nullptr when none.
  std::shared_ptr<cUndoTable> item(const std::string& TableName) const;
  bool Exists(const std::string& TableName) const { return buffers_.Exists(TableName); }
  // The number of buffers held, emptied ones included.
  int32_t Count() const { return buffers_.Count(); }
  // Removes a buffer by name or position; a missing one fails as the collection does.
  void Remove(const Collection<std::shared_ptr<cUndoTable>>::Index& NameOrPosition) { buffers_.Remove(NameOrPosition); }
  // The buffers in the order of their first change.
  const Collection<std::shared_ptr<cUndoTable>>& NewEnum() const { return buffers_; }
  // The merged change set in commit order with its marker list (one marker a table, joined
  // by ",") in its Tag; nullptr when nothing is to be sent. Changes nothing: a failure
  // (a missing host copy, a row that cannot be encoded) leaves every buffer as it was.
  std::shared_ptr<QorWebData> CommitAll() const;
  // The host accepted the change set: every buffer is emptied (the buffers stay).
  void CommitAccepted() { ClearAll(); }
  // Empties every buffer; the buffers stay.
  void ClearAll();
  // A copy with buffers of its own (the rows they hold are shared, never changed in place),
  // to put back when a change made of many writes fails part way.
  cUndoTables Copy() const;

 private:
  // The host head of a master table: its column names with the host's names in place.
  static std::string GetHostHead(const QorWebTable& Table);

  Collection<std::shared_ptr<cUndoTable>> buffers_;
  std::shared_ptr<QorWebData> master_;
};

}  // namespace qor::marrowby
