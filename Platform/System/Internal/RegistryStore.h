#pragma once
// The file of one registry root: an SQLite database of keys (a tree of rows, each with its
// parent, its name as written and its name in upper case for lookups, a write time and two
// change counters) and values (rows under their key by upper-case name, with the name as
// written, the type, the bytes, when the value was made and when it was last written).
//
// A key's counters count changes to its subkey names and deletions of its values; with the
// values' write times they let a watcher in another process tell whether the key it watches
// changed. Every change is one transaction (Begin/Commit, or one statement), so a crash
// leaves either all of a change or none of it.
//
// All results are system error codes (SystemError.h); ERROR_FILE_NOT_FOUND means the key or
// value asked for is not there.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/System/FileTime.h"
#include "Platform/System/Internal/SqliteStatement.h"

namespace qor::sys {

class RegistryStore {
 public:
  static constexpr int64_t kRootId = 1;

  // Opens the file at path, making it (mode 0600) with an empty root key when it is missing;
  // a file that cannot be written is opened for reading only.
  static int32_t Open(const std::string& path, std::unique_ptr<RegistryStore>& store);
  ~RegistryStore();
  RegistryStore(const RegistryStore&) = delete;
  RegistryStore& operator=(const RegistryStore&) = delete;

  // Drops the connection without closing it: a process made by fork must not close (or use)
  // its parent's connection.
  void Abandon();
  bool ReadOnly() const { return readOnly_; }

  struct KeyRow {
    int64_t parent = 0;
    FileTime written = 0;
    int64_t names = 0;   // changes to the subkey names
    int64_t values = 0;  // changes to the values
  };
  int32_t Key(int64_t id, KeyRow& row);
  int32_t FindChild(int64_t parent, std::string_view fold, int64_t& id);
  int32_t HasChildren(int64_t id, bool& any);
  // The key and every key below it, the key first.
  int32_t Subtree(int64_t id, std::vector<int64_t>& ids);

  // The value's type and bytes handed to use(type, bytes) while the row is read.
  template <class Use>
  int32_t GetValue(int64_t key, std::string_view fold, Use&& use) {
    auto q = getValue_.Run();
    q.Bind(1, key).Bind(2, fold);
    const int rc = q.Step();
    if (rc == SQLITE_DONE) return kNotFound;
    if (rc != SQLITE_ROW) return FromSqlite(rc);
    use(static_cast<uint32_t>(q.Int(0)), q.Blob(1));
    return 0;
  }

  struct KeyEntry {
    std::string name;
    FileTime written = 0;
  };
  // Subkeys in the order of their upper-case names, as the platform lists them.
  int32_t ListKeys(int64_t id, std::vector<KeyEntry>& keys);
  struct ValueEntry {
    std::string name;
    uint32_t type = 0;
    std::string data;
  };
  // Values in the order they were made.
  int32_t ListValues(int64_t id, std::vector<ValueEntry>& values);
  struct Counts {
    uint32_t subKeys = 0, maxSubKeyLen = 0, values = 0, maxValueNameLen = 0, maxValueLen = 0;
    FileTime lastValueWrite = 0;  // the latest write time of a value
    int64_t writeSum = 0;         // the values' write times summed (low 32 bits of each)
  };
  int32_t CountKey(int64_t id, Counts& counts);

  // Several reads as one: one snapshot, its locks taken once instead of at every statement.
  // True when it began one (false inside another transaction, which then holds the reads).
  bool BeginRead();
  void EndRead();

  // A write transaction; Begin waits up to the busy time-out for another process's write.
  int32_t Begin();
  int32_t Commit();
  void Rollback();
  int32_t AddKey(int64_t parent, std::string_view name, std::string_view fold, FileTime now, int64_t& id);
  int32_t TouchNames(int64_t id, FileTime now);
  // Counts a deletion of one of the key's values.
  int32_t TouchValues(int64_t id, FileTime now);
  // Makes or replaces a value in one statement (no Begin needed); ERROR_FILE_NOT_FOUND when
  // the key is not there.
  int32_t PutValue(int64_t key, std::string_view fold, std::string_view name, uint32_t type, const uint8_t* data,
                   uint32_t size, FileTime now);
  int32_t RemoveValue(int64_t key, std::string_view fold);
  int32_t RemoveKeys(const std::vector<int64_t>& ids);

  // Changes whenever another connection committed a change to the file. Asked for every
  // message a reader takes (its settings may have changed), so it is answered from the
  // wal-index header the file's connections share while that shows no commit since the last
  // answer; only a changed header costs the pragma's read transaction and file locks.
  uint64_t DataVersion();

 private:
  static constexpr int32_t kNotFound = 2;  // ERROR_FILE_NOT_FOUND
  explicit RegistryStore(sqlite3* db, bool readOnly);
  static int32_t FromSqlite(int rc);
  int32_t Prepare();
  std::vector<SqliteStatement*> Statements();
  int32_t Done(SqliteStatement& statement, auto&& bind);
  // The shared wal-index of a connection in WAL mode (null when there is none to read).
  const volatile unsigned char* WalIndex();

  sqlite3* db_;
  bool readOnly_;
  SqliteStatement key_, findChild_, hasChildren_, subtree_, getValue_, listKeys_, listValues_, countKeys_,
      countValues_, beginRead_, begin_, commit_, rollback_, addKey_, touchNames_, touchValues_, putValue_, removeValue_,
      removeValues_, removeKey_, dataVersion_;
  // Both copies of the wal-index header as the last pragma's answer found them: any commit
  // of any connection rewrites them (frame count, checksums, salts when the log restarts).
  static constexpr size_t kWalHeaderBytes = 96;
  unsigned char walHeader_[kWalHeaderBytes] = {};
  const volatile unsigned char* walIndex_ = nullptr;
  bool walMode_ = false;
  bool versionKept_ = false;
  uint64_t version_ = 0;
};

}  // namespace qor::sys
