#include "Platform/System/Internal/RegistryStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "Platform/System/SystemError.h"

namespace qor::sys {

namespace {

// WAL keeps readers and the writer of other processes out of each other's way; NORMAL
// synchronising loses nothing committed when a process dies (only a power cut can take back
// the last commits, never half of one), as the platform flushes its registry lazily too.
// Setting a value writes its own row only (one page per commit): the value keeps its write
// time, and a key's last write is the latest of its own time and its values'. The key's row
// changes (and counts the change) when a subkey comes or goes or a value is deleted.
// Key ids are never used again (AUTOINCREMENT), so a handle on a deleted key never reaches a
// key made later under the same name.
constexpr const char* kSchema = R"(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = NORMAL;
CREATE TABLE IF NOT EXISTS keys(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  parent INTEGER NOT NULL,
  fold TEXT NOT NULL,
  name TEXT NOT NULL,
  written INTEGER NOT NULL,
  names INTEGER NOT NULL DEFAULT 0,
  vals INTEGER NOT NULL DEFAULT 0);
CREATE UNIQUE INDEX IF NOT EXISTS keys_by_parent ON keys(parent, fold);
CREATE TABLE IF NOT EXISTS vals(
  key INTEGER NOT NULL,
  fold TEXT NOT NULL,
  name TEXT NOT NULL,
  type INTEGER NOT NULL,
  data BLOB NOT NULL,
  made INTEGER NOT NULL,
  written INTEGER NOT NULL,
  PRIMARY KEY(key, fold)) WITHOUT ROWID;
INSERT OR IGNORE INTO keys(id, parent, fold, name, written) VALUES(1, 0, '', '', 0);
)";

// Whether the file keeps its log as a WAL (a read-only file may keep a rollback journal).
bool JournalIsWal(sqlite3* db) {
  sqlite3_stmt* q = nullptr;
  bool wal = false;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW) {
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    wal = mode && sqlite3_stricmp(mode, "wal") == 0;
  }
  sqlite3_finalize(q);
  return wal;
}

}  // namespace

int32_t RegistryStore::FromSqlite(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW: return ERROR_SUCCESS;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return ERROR_ACCESS_DENIED;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ERROR_BUSY;
    case SQLITE_NOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case SQLITE_FULL: return ERROR_DISK_FULL;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_SCHEMA: return ERROR_BADDB;
    case SQLITE_CANTOPEN: return ERROR_CANTOPEN;
    case SQLITE_TOOBIG: return ERROR_INVALID_PARAMETER;
    default: return ERROR_REGISTRY_IO_FAILED;
  }
}

RegistryStore::RegistryStore(sqlite3* db, bool readOnly) : db_(db), readOnly_(readOnly) {}

std::vector<SqliteStatement*> RegistryStore::Statements() {
  return {&key_,        &findChild_,   &hasChildren_, &subtree_,     &getValue_,     &listKeys_,   &listValues_,
          &countKeys_,  &countValues_, &beginRead_, &begin_,       &commit_,      &rollback_,     &addKey_,     &touchNames_,
          &touchValues_, &putValue_,   &removeValue_, &removeValues_, &removeKey_,   &dataVersion_};
}

RegistryStore::~RegistryStore() {
  if (!db_) return;
  // Statements go before the connection they belong to.
  for (SqliteStatement* s : Statements()) s->Finalize();
  sqlite3_close(db_);
}

void RegistryStore::Abandon() {
  // The statements belong to the abandoned connection as well; they are dropped unfinalised.
  for (SqliteStatement* s : Statements()) s->Forget();
  db_ = nullptr;
  walIndex_ = nullptr;
  walMode_ = false;
  versionKept_ = false;
}

int32_t RegistryStore::Open(const std::string& path, std::unique_ptr<RegistryStore>& store) {
  // Made here first so that the file (and the log files, which take its mode) is the user's alone.
  bool readOnly = false;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    readOnly = true;
  }
  if (fd < 0) return errno == ENOENT ? ERROR_PATH_NOT_FOUND : errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_CANTOPEN;
  ::close(fd);

  sqlite3* db = nullptr;
  const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    return FromSqlite(rc);
  }
  sqlite3_busy_timeout(db, 5000);
  sqlite3_extended_result_codes(db, 1);
  if (!readOnly) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "SELECT count(*) FROM keys", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    return FromSqlite(rc);
  }
  std::unique_ptr<RegistryStore> opened(new RegistryStore(db, readOnly));
  if (int32_t e = opened->Prepare(); e != ERROR_SUCCESS) {
    return e;
  }
  opened->walMode_ = JournalIsWal(db);
  store = std::move(opened);
  return ERROR_SUCCESS;
}

int32_t RegistryStore::Prepare() {
  struct {
    SqliteStatement* statement;
    const char* sql;
  } const all[] = {
      {&key_, "SELECT parent, written, names, vals FROM keys WHERE id = ?1"},
      {&findChild_, "SELECT id FROM keys WHERE parent = ?1 AND fold = ?2"},
      {&hasChildren_, "SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1"},
      // Never through the root, and each key once: in a damaged file the rows may run in a loop.
      {&subtree_,
       "WITH RECURSIVE t(id) AS (SELECT ?1 UNION SELECT k.id FROM keys k JOIN t ON k.parent = t.id WHERE k.id <> 1) "
       "SELECT id FROM t"},
      {&getValue_, "SELECT type, data FROM vals WHERE key = ?1 AND fold = ?2"},
      {&listKeys_,
       "SELECT k.name, max(k.written, coalesce((SELECT max(v.written) FROM vals v WHERE v.key = k.id), 0)) "
       "FROM keys k WHERE k.parent = ?1 ORDER BY k.fold"},
      {&listValues_, "SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY made, fold"},
      {&countKeys_, "SELECT count(*), coalesce(max(length(CAST(name AS BLOB))), 0) FROM keys WHERE parent = ?1"},
      {&countValues_,
       "SELECT count(*), coalesce(max(length(CAST(name AS BLOB))), 0), coalesce(max(length(data)), 0), "
       "coalesce(max(written), 0), coalesce(sum(written & 4294967295), 0) FROM vals WHERE key = ?1"},
      {&beginRead_, "BEGIN DEFERRED"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&addKey_, "INSERT INTO keys(parent, fold, name, written) VALUES(?1, ?2, ?3, ?4)"},
      {&touchNames_, "UPDATE keys SET written = ?2, names = names + 1 WHERE id = ?1"},
      {&touchValues_, "UPDATE keys SET written = ?2, vals = vals + 1 WHERE id = ?1"},
      // One statement, so one transaction of its own; nothing is written under a deleted key.
      // An existing value keeps its name as first written and its place, as on the platform.
      {&putValue_,
       "INSERT INTO vals(key, fold, name, type, data, made, written) "
       "SELECT ?1, ?2, ?3, ?4, ?5, ?6, ?6 WHERE EXISTS (SELECT 1 FROM keys WHERE id = ?1) "
       "ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data, written = excluded.written"},
      {&removeValue_, "DELETE FROM vals WHERE key = ?1 AND fold = ?2"},
      {&removeValues_, "DELETE FROM vals WHERE key = ?1"},
      {&removeKey_, "DELETE FROM keys WHERE id = ?1"},
      {&dataVersion_, "PRAGMA data_version"},
  };
  for (const auto& s : all) {
    *s.statement = SqliteStatement(db_, s.sql);
    if (!s.statement->Ok()) return FromSqlite(sqlite3_errcode(db_));
  }
  return ERROR_SUCCESS;
}

int32_t RegistryStore::Key(int64_t id, KeyRow& row) {
  auto q = key_.Run();
  q.Bind(1, id);
  const int rc = q.Step();
  if (rc == SQLITE_DONE) return kNotFound;
  if (rc != SQLITE_ROW) return FromSqlite(rc);
  row.parent = q.Int(0);
  row.written = static_cast<FileTime>(q.Int(1));
  row.names = q.Int(2);
  row.values = q.Int(3);
  return ERROR_SUCCESS;
}

int32_t RegistryStore::FindChild(int64_t parent, std::string_view fold, int64_t& id) {
  auto q = findChild_.Run();
  q.Bind(1, parent).Bind(2, fold);
  const int rc = q.Step();
  if (rc == SQLITE_DONE) return kNotFound;
  if (rc != SQLITE_ROW) return FromSqlite(rc);
  id = q.Int(0);
  return ERROR_SUCCESS;
}

int32_t RegistryStore::HasChildren(int64_t id, bool& any) {
  auto q = hasChildren_.Run();
  q.Bind(1, id);
  const int rc = q.Step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return FromSqlite(rc);
  any = rc == SQLITE_ROW;
  return ERROR_SUCCESS;
}

int32_t RegistryStore::Subtree(int64_t id, std::vector<int64_t>& ids) {
  ids.clear();
  auto q = subtree_.Run();
  q.Bind(1, id);
  int rc;
  while ((rc = q.Step()) == SQLITE_ROW) ids.push_back(q.Int(0));
  return rc == SQLITE_DONE ? ERROR_SUCCESS : FromSqlite(rc);
}

int32_t RegistryStore::ListKeys(int64_t id, std::vector<KeyEntry>& keys) {
  keys.clear();
  auto q = listKeys_.Run();
  q.Bind(1, id);
  int rc;
  while ((rc = q.Step()) == SQLITE_ROW) keys.push_back({std::string(q.Text(0)), static_cast<FileTime>(q.Int(1))});
  return rc == SQLITE_DONE ? ERROR_SUCCESS : FromSqlite(rc);
}

int32_t RegistryStore::ListValues(int64_t id, std::vector<ValueEntry>& values) {
  values.clear();
  auto q = listValues_.Run();
  q.Bind(1, id);
  int rc;
  while ((rc = q.Step()) == SQLITE_ROW)
    values.push_back({std::string(q.Text(0)), static_cast<uint32_t>(q.Int(1)), std::string(q.Blob(2))});
  return rc == SQLITE_DONE ? ERROR_SUCCESS : FromSqlite(rc);
}

int32_t RegistryStore::CountKey(int64_t id, Counts& counts) {
  {
    auto q = countKeys_.Run();
    q.Bind(1, id);
    const int rc = q.Step();
    if (rc != SQLITE_ROW) return FromSqlite(rc);
    counts.subKeys = static_cast<uint32_t>(q.Int(0));
    counts.maxSubKeyLen = static_cast<uint32_t>(q.Int(1));
  }
  auto q = countValues_.Run();
  q.Bind(1, id);
  const int rc = q.Step();
  if (rc != SQLITE_ROW) return FromSqlite(rc);
  counts.values = static_cast<uint32_t>(q.Int(0));
  counts.maxValueNameLen = static_cast<uint32_t>(q.Int(1));
  counts.maxValueLen = static_cast<uint32_t>(q.Int(2));
  counts.lastValueWrite = static_cast<FileTime>(q.Int(3));
  counts.writeSum = q.Int(4);
  return ERROR_SUCCESS;
}

int32_t RegistryStore::Done(SqliteStatement& statement, auto&& bind) {
  auto q = statement.Run();
  bind(q);
  const int rc = q.Step();
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? ERROR_SUCCESS : FromSqlite(rc);
}

bool RegistryStore::BeginRead() {
  if (!sqlite3_get_autocommit(db_)) return false;
  return Done(beginRead_, [](auto&) {}) == ERROR_SUCCESS;
}

void RegistryStore::EndRead() {
  if (Done(commit_, [](auto&) {}) != ERROR_SUCCESS) Rollback();
}

int32_t RegistryStore::Begin() {
  if (readOnly_) return ERROR_ACCESS_DENIED;
  return Done(begin_, [](auto&) {});
}

int32_t RegistryStore::Commit() {
  const int32_t e = Done(commit_, [](auto&) {});
  if (e != ERROR_SUCCESS) Rollback();
  return e;
}

void RegistryStore::Rollback() {
  if (!sqlite3_get_autocommit(db_)) Done(rollback_, [](auto&) {});
}

int32_t RegistryStore::AddKey(int64_t parent, std::string_view name, std::string_view fold, FileTime now,
                              int64_t& id) {
  const int32_t e = Done(addKey_, [&](auto& q) {
    q.Bind(1, parent).Bind(2, fold).Bind(3, name).Bind(4, static_cast<int64_t>(now));
  });
  if (e == ERROR_SUCCESS) id = sqlite3_last_insert_rowid(db_);
  return e;
}

int32_t RegistryStore::TouchNames(int64_t id, FileTime now) {
  const int32_t e = Done(touchNames_, [&](auto& q) { q.Bind(1, id).Bind(2, static_cast<int64_t>(now)); });
  if (e != ERROR_SUCCESS) return e;
  return sqlite3_changes(db_) == 0 ? kNotFound : ERROR_SUCCESS;
}

int32_t RegistryStore::TouchValues(int64_t id, FileTime now) {
  const int32_t e = Done(touchValues_, [&](auto& q) { q.Bind(1, id).Bind(2, static_cast<int64_t>(now)); });
  if (e != ERROR_SUCCESS) return e;
  return sqlite3_changes(db_) == 0 ? kNotFound : ERROR_SUCCESS;
}

int32_t RegistryStore::PutValue(int64_t key, std::string_view fold, std::string_view name, uint32_t type,
                                const uint8_t* data, uint32_t size, FileTime now) {
  const int32_t e = Done(putValue_, [&](auto& q) {
    q.Bind(1, key).Bind(2, fold).Bind(3, name).Bind(4, static_cast<int64_t>(type)).BindBlob(5, data, size);
    q.Bind(6, static_cast<int64_t>(now));
  });
  if (e != ERROR_SUCCESS) return e;
  return sqlite3_changes(db_) == 0 ? kNotFound : ERROR_SUCCESS;
}

int32_t RegistryStore::RemoveValue(int64_t key, std::string_view fold) {
  const int32_t e = Done(removeValue_, [&](auto& q) { q.Bind(1, key).Bind(2, fold); });
  if (e != ERROR_SUCCESS) return e;
  return sqlite3_changes(db_) == 0 ? kNotFound : ERROR_SUCCESS;
}

int32_t RegistryStore::RemoveKeys(const std::vector<int64_t>& ids) {
  for (int64_t id : ids) {
    if (int32_t e = Done(removeValues_, [&](auto& q) { q.Bind(1, id); }); e != ERROR_SUCCESS) return e;
    if (int32_t e = Done(removeKey_, [&](auto& q) { q.Bind(1, id); }); e != ERROR_SUCCESS) return e;
  }
  return ERROR_SUCCESS;
}

const volatile unsigned char* RegistryStore::WalIndex() {
  if (walIndex_ || !walMode_) return walIndex_;
  // The connection's own mapping of the -shm file, asked through its file (no second
  // descriptor: closing one would drop the process's locks on the file). Not made here: only
  // a mapping the connection's log already holds is read.
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods ||
      file->pMethods->iVersion < 2 || !file->pMethods->xShmMap) {
    walMode_ = false;
    return nullptr;
  }
  void volatile* region = nullptr;
  if (file->pMethods->xShmMap(file, 0, 32 * 1024, 0, &region) != SQLITE_OK || !region) return nullptr;
  walIndex_ = static_cast<const volatile unsigned char*>(region);
  return walIndex_;
}

uint64_t RegistryStore::DataVersion() {
  // Inside a transaction the pragma answers the transaction's snapshot, which must not be
  // kept as the answer for a header that already shows later commits.
  const bool outside = db_ && sqlite3_get_autocommit(db_) != 0;
  unsigned char header[kWalHeaderBytes];
  const volatile unsigned char* index = outside ? WalIndex() : nullptr;
  if (index) {
    for (size_t i = 0; i < kWalHeaderBytes; ++i) header[i] = index[i];
    std::atomic_thread_fence(std::memory_order_acquire);
    if (versionKept_ && std::memcmp(header, walHeader_, kWalHeaderBytes) == 0) return version_;
  }
  uint64_t version = 0;
  {
    auto q = dataVersion_.Run();
    version = q.Step() == SQLITE_ROW ? static_cast<uint64_t>(q.Int(0)) : 0;
  }
  // The header was read before the pragma ran, so the kept header is never newer than the
  // version kept with it: a commit in between shows as a changed header next time.
  versionKept_ = index != nullptr;
  if (index) std::memcpy(walHeader_, header, kWalHeaderBytes);
  version_ = version;
  // The first answer opened the log; its mapping serves the next question.
  if (outside && !index) WalIndex();
  return version;
}

}  // namespace qor::sys
