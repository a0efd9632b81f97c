#pragma once
// cUndoTable: the change buffer of one master table until the user commits. It keeps row
// objects by their key (the row's Tag), not copies, so a recorded row is sent with the
// values it has at commit time:
//   base rows     key -> the row as first recorded;
//   current rows  key -> the latest version, or the deletion mark (no row).
// A key with a base and a current row is an added or changed row; with the deletion mark
// or no current entry, a deleted row. Keys compare exactly, in order of recording.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Dictionary.h"
#include "Platform/Runtime/Event.h"

namespace qor {
class QorWebData;
class QorWebRow;
}  // namespace qor

namespace qor::marrowby {

class cUndoTable {
 public:
  using RowPtr = std::shared_ptr<QorWebRow>;

  cUndoTable();

  // Records one change of a row; a missing NewRow records its deletion. The key is the new
  // row's tag, else the old row's. A key recorded before keeps its base row.
  void AddQorWebRow(const RowPtr& OldRow, const RowPtr& NewRow);
  // Has no effect.
  void Reset(const Variant& /*Argument*/) {}
  // This buffer's part of the change set, without emptying it: a table of rows to store
  // (marked "#", current values) and a table of rows to delete ("-", values as first
  // recorded), both named Name and headed RawHead; the document's Tag holds the markers
  // ("#", "-", "#,-" or ""). Deleted rows that never reached the host (DeleteLocalRecord's
  // test against Master's "_Copy" tables) are left out. A row whose field count is not the
  // head's raises calErrCommitFieldCount naming the table.
  std::shared_ptr<QorWebData> Commit(QorWebData& Master) const;
  // Removes Key from both dictionaries (raising ClearedOne); when Key is empty or no base
  // row is left, empties the buffer (raising Cleared).
  void Clear(const std::string& Key);
  // True when Key's row never reached the host (Master's copy of the table, its name and
  // "_Copy", has no row of that key); the key is then removed. Tables the host copy is not
  // looked up for answer false. A missing host copy raises qorwderrDataInvalidTable.
  bool DeleteLocalRecord(const std::string& TableName, QorWebData& Master, const std::string& Key);
  // The number of recorded keys.
  int32_t Size() const { return base_.Count(); }
  const std::string& Name() const { return name_; }
  void SetName(std::string Name) { name_ = std::move(Name); }
  // The table's host column names joined by ",".
  const std::string& RawHead() const { return rawHead_; }
  void SetRawHead(std::string Head) { rawHead_ = std::move(Head); }
  // A buffer of the same name, head and recorded rows, without this one's listeners.
  std::shared_ptr<cUndoTable> Copy() const {
    auto copy = std::make_shared<cUndoTable>();
    copy->base_ = base_;
    copy->current_ = current_;
    copy->name_ = name_;
    copy->rawHead_ = rawHead_;
    return copy;
  }

  Event<const RowPtr&, const RowPtr&> AddedQorWebRow;
  Event<const std::string&> ClearedOne;
  Event<> Cleared;

 private:
  // Whether Key's deleted row never reached the host (see DeleteLocalRecord).
  bool NeverReachedHost(const std::string& TableName, QorWebData& Master, const std::string& Key) const;

  Dictionary<std::string, RowPtr> base_;
  Dictionary<std::string, RowPtr> current_;  // a null row is the deletion mark
  std::string name_;
  std::string rawHead_;
};

}  // namespace qor::marrowby
