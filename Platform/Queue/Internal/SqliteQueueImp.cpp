#include "Platform/Queue/Internal/SqliteQueueImp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Platform/Queue/Internal/BusRoute.h"
#include "Platform/Queue/QueueErrors.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/System/Folders.h"
#include "Platform/System/UserName.h"

namespace qor::queue {
namespace {

constexpr int64_t kSeqMask = (int64_t{1} << SqliteQueueImp::kSeqBits) - 1;
constexpr int64_t kMaxSlot = (int64_t{1} << (63 - SqliteQueueImp::kSeqBits)) - 1;

// The row ids of a slot: from its first to its last possible sequence number.
int64_t First(int64_t slot) { return slot << SqliteQueueImp::kSeqBits; }
int64_t Last(int64_t slot) { return First(slot) | kSeqMask; }

static_assert(SqliteQueueImp::kSeqBits == 40, "the statements' numbers assume 40 sequence bits");

// The schema; on an existing file these only read, without taking the write lock.
//
// A slot's waiting messages are counted as (last id - first id + 1 - holes), two seeks
// instead of a walk over the messages: "holes" counts the numbers between its first and last
// waiting message whose messages went, and the triggers keep it. A message added after a gap
// (the last ones went while earlier ones wait) adds the gap; one going from the middle adds
// one; one going from either end takes away the gap it leaves at that end; the last one going
// sets it to 0. A message going while no later one of its slot waits also keeps its number as
// "last". The first waiting message going with the next number behind it (reading in order)
// changes nothing, and the trigger's condition lets that pass in two lookups, so only messages
// going out of order or a slot running empty write the slot's row.
std::string Schema() {
  const std::string below = "FROM entries WHERE id BETWEEN ((OLD.id >> 40) << 40) AND OLD.id - 1";
  const std::string above = "FROM entries WHERE id BETWEEN OLD.id + 1 AND (OLD.id | 1099511627775)";
  const std::string before = "(SELECT MAX(id) FROM entries WHERE id BETWEEN ((NEW.id >> 40) << 40) AND NEW.id - 1)";
  return "CREATE TABLE IF NOT EXISTS queues(slot INTEGER PRIMARY KEY, queue TEXT NOT NULL, subqueue TEXT NOT NULL, "
         "last INTEGER NOT NULL DEFAULT 0, holes INTEGER NOT NULL DEFAULT 0, UNIQUE(queue, subqueue));"
         "CREATE TABLE IF NOT EXISTS entries(id INTEGER PRIMARY KEY, class TEXT NOT NULL, sender TEXT NOT NULL, "
         "body TEXT NOT NULL);"
         "CREATE TRIGGER IF NOT EXISTS entries_added AFTER INSERT ON entries WHEN NEW.id - 1 > " + before +
         " BEGIN UPDATE queues SET holes = holes + (NEW.id - 1 - " + before + ") WHERE slot = NEW.id >> 40; END;"
         "CREATE TRIGGER IF NOT EXISTS entries_gone AFTER DELETE ON entries "
         "WHEN EXISTS(SELECT 1 " + below + ") OR NOT ((OLD.id & 1099511627775) < 1099511627775 AND "
         "EXISTS(SELECT 1 FROM entries WHERE id = OLD.id + 1)) "
         "BEGIN UPDATE queues SET holes = CASE "
         "WHEN NOT EXISTS(SELECT 1 " + above + ") THEN IFNULL(holes - (OLD.id - 1 - (SELECT MAX(id) " + below + ")), 0) "
         "WHEN NOT EXISTS(SELECT 1 " + below + ") THEN holes - ((SELECT MIN(id) " + above + ") - OLD.id - 1) "
         "ELSE holes + 1 END, "
         "last = CASE WHEN NOT EXISTS(SELECT 1 " + above + ") THEN MAX(last, OLD.id & 1099511627775) ELSE last END "
         "WHERE slot = OLD.id >> 40; END;"
         "CREATE TABLE IF NOT EXISTS subscriptions(session TEXT NOT NULL, type TEXT NOT NULL, "
         "subtype TEXT NOT NULL, delivery INTEGER NOT NULL, seq INTEGER NOT NULL);"
         "CREATE TABLE IF NOT EXISTS sessions(session TEXT PRIMARY KEY);";
}

// The entries of slot q: its number in the top bits of their ids.
#define QOR_ENTRIES_OF_SLOT_Q "FROM entries WHERE id BETWEEN q.slot << 40 AND (q.slot << 40) + 1099511627775"

// The messages waiting in slot q.
constexpr const char* kSlotCount =
    "IFNULL((SELECT MAX(id) " QOR_ENTRIES_OF_SLOT_Q ") - (SELECT MIN(id) " QOR_ENTRIES_OF_SLOT_Q ") + 1 - q.holes, 0)";

// The statement finalised when it goes out of scope.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

// A transaction of db ended, if still open, when it goes out of scope (on an error's way out).
// slots, when set, are forgotten then: a slot given in the transaction is gone with it (set to
// null once the transaction committed).
struct OpenTransaction {
  sqlite3* db;
  std::map<std::pair<std::string, std::string>, int64_t>* slots = nullptr;
  ~OpenTransaction() {
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (slots) slots->clear();
  }
};

void Bind(sqlite3_stmt* stmt, int index, const std::string& text) {
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string Column(sqlite3_stmt* stmt, int index) {
  const unsigned char* text = sqlite3_column_text(stmt, index);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, index)))
              : std::string();
}

// The sender this process's messages carry: its user's name, or its user number when the
// account has no name.
std::string OsUser() {
  std::string name = sys::UserName();
  return name.empty() ? "uid:" + std::to_string(geteuid()) : name;
}

// Makes the database file the user's alone (mode 0600, whatever the folder's mode and the
// umask): messages carry passwords. SQLite gives the log and the shared-memory file it makes
// the database's mode; files of ours an earlier version left open to others are closed to them.
// Another user's files are theirs to set.
void CloseToOthers(const std::string& db) {
  auto fail = [&](const std::string& path) { Raise(queue::kFileQueueFailed, "protect " + path, std::strerror(errno)); };
  int fd = ::open(db.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!ok) fail(db);
  } else if (errno != EEXIST) {
    fail(db);
  }
  for (const std::string& path : {db, db + "-wal", db + "-shm"}) {
    fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) continue;
      fail(path);
    }
    struct stat st{};
    const bool ok = ::fstat(fd, &st) == 0 &&
                    (st.st_uid != ::geteuid() || !(st.st_mode & 077) || ::fchmod(fd, st.st_mode & 0700) == 0);
    ::close(fd);
    if (!ok) fail(path);
  }
}

}  // namespace

SqliteQueueImp::SqliteQueueImp(const ImpOptions& options)
    : folder_(options.Get("folder", sys::Folders::SettingsFolder() + "/XMLQueues")), sender_(OsUser()) {}

SqliteQueueImp::~SqliteQueueImp() { Close(); }

std::string SqliteQueueImp::DatabasePath(const std::string& folder) { return folder + "/QorXMLQueue.db"; }

const char* SqliteQueueImp::DatabaseMessage() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

void SqliteQueueImp::Exec(const char* sql) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Raise(queue::kFileQueueFailed, sql, DatabaseMessage());
}

void SqliteQueueImp::Step(sqlite3_stmt* stmt, const char* what) {
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) Raise(queue::kFileQueueFailed, what, DatabaseMessage());
}

sqlite3_stmt* SqliteQueueImp::Prepare(const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) Raise(queue::kFileQueueFailed, "prepare", DatabaseMessage());
  return stmt;
}

void SqliteQueueImp::Open(const std::string& queueName, const std::string& subQueueId) {
  queue_ = queueName;
  subQueue_ = subQueueId;
  held_ = 0;
  if (db_) return;
  if (!sys::Folders::MakeFolders(folder_)) RaiseWithDetail(err::PathNotFound, kFileQueueSource, folder_);
  CloseToOthers(DatabasePath(folder_));
  if (sqlite3_open_v2(DatabasePath(folder_).c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    Raise(queue::kFileQueueFailed, "open", DatabaseMessage());
  }
  sqlite3_busy_timeout(db_, kBusyMs);
  // The write-ahead log makes a commit durable against a crash of the process without a
  // sync per message (synchronous=NORMAL); only a crash of the machine may lose the last ones.
  Exec("PRAGMA journal_mode=WAL");
  Exec("PRAGMA synchronous=NORMAL");
  // Messages carry passwords: what is deleted is overwritten, free pages too, so that once
  // the log is checkpointed (Erase) nothing of a message taken off stays in the files.
  Exec("PRAGMA secure_delete=ON");
  Exec(Schema().c_str());
  Migrate();
  insert_ = Prepare("INSERT INTO entries(id, class, sender, body) VALUES(?,?,?,?)");
  delete_ = Prepare("DELETE FROM entries WHERE id=?");
  begin_ = Prepare("BEGIN IMMEDIATE");
  beginRead_ = Prepare("BEGIN");
  commit_ = Prepare("COMMIT");
  findSlot_ = Prepare("SELECT slot FROM queues WHERE queue=?1 AND subqueue=?2");
  addSlot_ = Prepare("INSERT INTO queues(queue, subqueue) VALUES(?1, ?2)");
  lastSeq_ = Prepare("SELECT (SELECT last FROM queues WHERE slot=?1), (SELECT MAX(id) FROM entries WHERE id BETWEEN ?2 AND ?3)");
  walk_ = Prepare("SELECT id, class FROM entries WHERE id BETWEEN ?1 AND ?2 ORDER BY id");
  fetch_ = Prepare("SELECT class, sender, body FROM entries WHERE id=?1");
}

void SqliteQueueImp::Migrate() {
  auto earlier = [&] {
    Statement find{Prepare("SELECT 1 FROM sqlite_master WHERE type='table' AND name='messages'")};
    return sqlite3_step(find.stmt) == SQLITE_ROW;
  };
  if (!earlier()) return;
  Exec("BEGIN IMMEDIATE");
  OpenTransaction open{db_};
  // Another process may have moved it meanwhile.
  if (earlier()) {
    Exec("INSERT OR IGNORE INTO queues(queue, subqueue) SELECT queue, subqueue FROM messages "
         "GROUP BY queue, subqueue ORDER BY MIN(id)");
    {
      Statement slots{Prepare("SELECT IFNULL(MAX(slot), 0) FROM queues")};
      if (sqlite3_step(slots.stmt) != SQLITE_ROW) Raise(queue::kFileQueueFailed, "migrate", DatabaseMessage());
      if (sqlite3_column_int64(slots.stmt, 0) > kMaxSlot) Raise(queue::kFileQueueFailed, "migrate", "too many sub-queues");
    }
    Exec("INSERT INTO entries(id, class, sender, body) "
         "SELECT (q.slot << 40) + ROW_NUMBER() OVER (PARTITION BY q.slot ORDER BY m.id), m.class, m.sender, m.body "
         "FROM messages m JOIN queues q ON q.queue=m.queue AND q.subqueue=m.subqueue ORDER BY m.id");
    Exec("DROP TABLE messages");
    // Numbered without gaps; counted afresh all the same, so the count holds whatever order
    // the rows went in.
    Exec("UPDATE queues AS q SET holes = IFNULL((SELECT MAX(id) - MIN(id) + 1 - COUNT(*) " QOR_ENTRIES_OF_SLOT_Q
         "), 0)");
  }
  Exec("COMMIT");
}

int64_t SqliteQueueImp::Slot(const std::string& queue, const std::string& subQueue, bool make) {
  auto key = std::make_pair(queue, subQueue);
  if (auto it = slots_.find(key); it != slots_.end()) return it->second;
  sqlite3_reset(findSlot_);
  Bind(findSlot_, 1, queue);
  Bind(findSlot_, 2, subQueue);
  int rc = sqlite3_step(findSlot_);
  int64_t slot = rc == SQLITE_ROW ? sqlite3_column_int64(findSlot_, 0) : 0;
  sqlite3_reset(findSlot_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Raise(queue::kFileQueueFailed, "queue", DatabaseMessage());
  if (!slot && make) {
    sqlite3_reset(addSlot_);
    Bind(addSlot_, 1, queue);
    Bind(addSlot_, 2, subQueue);
    Step(addSlot_, "queue");
    slot = sqlite3_last_insert_rowid(db_);
    if (slot > kMaxSlot) Raise(queue::kFileQueueFailed, "queue", "too many sub-queues");
  }
  if (slot) slots_.emplace(std::move(key), slot);
  return slot;
}

int64_t SqliteQueueImp::ReadSlot() {
  return Slot(queue_, queue_ == BusRoute::kMsgQueue || queue_ == BusRoute::kInfoQueue ? std::string() : subQueue_,
              false);
}

void SqliteQueueImp::Insert(const std::string& queue, const std::string& subQueue, const std::string& body,
                            const std::string& msgClass) {
  const int64_t slot = Slot(queue, subQueue, true);
  sqlite3_reset(lastSeq_);
  sqlite3_bind_int64(lastSeq_, 1, slot);
  sqlite3_bind_int64(lastSeq_, 2, First(slot));
  sqlite3_bind_int64(lastSeq_, 3, Last(slot));
  if (sqlite3_step(lastSeq_) != SQLITE_ROW) {
    sqlite3_reset(lastSeq_);
    Raise(queue::kFileQueueFailed, "insert", DatabaseMessage());
  }
  int64_t seq = sqlite3_column_int64(lastSeq_, 0);
  if (sqlite3_column_type(lastSeq_, 1) != SQLITE_NULL) seq = std::max<int64_t>(seq, sqlite3_column_int64(lastSeq_, 1) & kSeqMask);
  sqlite3_reset(lastSeq_);
  if (seq >= kSeqMask) Raise(queue::kFileQueueFailed, "insert", "the sub-queue's message numbers are used up");
  sqlite3_reset(insert_);
  sqlite3_bind_int64(insert_, 1, First(slot) + seq + 1);
  Bind(insert_, 2, msgClass);
  Bind(insert_, 3, sender_);
  Bind(insert_, 4, body);
  if (sqlite3_step(insert_) != SQLITE_DONE) Raise(queue::kFileQueueFailed, "insert", DatabaseMessage());
}

void SqliteQueueImp::Send(const std::string& body, const std::string& msgClass) {
  if (!db_) Raise(queue::kFileQueueFailed, "send", DatabaseMessage());
  Step(begin_, "BEGIN IMMEDIATE");
  OpenTransaction open{db_, &slots_};
  if (queue_ == BusRoute::kMsgQueue && !msgClass.empty()) {
    Route(body, msgClass);
  } else {
    Insert(queue_, queue_ == BusRoute::kMsgQueue ? std::string() : subQueue_, body, msgClass);
    if (queue_ == BusRoute::kInfoQueue) Record(body);
  }
  Step(commit_, "COMMIT");
  open.slots = nullptr;
}

void SqliteQueueImp::Route(const std::string& body, const std::string& msgClass) {
  std::string direct = BusRoute::DirectSession(msgClass);
  if (!direct.empty()) {
    Insert(BusRoute::kSubsystemQueue, direct, body, msgClass);
    return;
  }
  bool delivered = false;
  if (msgClass == BusRoute::kMonitorClass) {
    std::vector<std::string> sessions;
    {
      Statement all{Prepare("SELECT session FROM sessions")};
      while (sqlite3_step(all.stmt) == SQLITE_ROW) sessions.push_back(Column(all.stmt, 0));
    }
    for (const std::string& session : sessions) Insert(BusRoute::kSubsystemQueue, session, body, msgClass);
    delivered = !sessions.empty();
  } else {
    std::string type, subType;
    BusRoute::SplitClass(msgClass, type, subType);
    // Notification subscribers each get the message; of the Workflow subscribers, the one
    // with the fewest messages waiting (the earliest subscriber on a tie).
    if (!subscribers_) {
      subscribers_ = Prepare(std::string("SELECT s.session, s.delivery, (SELECT ") + kSlotCount +
                             " FROM queues q WHERE q.queue=?1 AND q.subqueue=s.session) "
                             "FROM subscriptions s WHERE s.type=?2 AND (s.subtype='' OR s.subtype=?3) ORDER BY s.seq");
    }
    sqlite3_reset(subscribers_);
    Bind(subscribers_, 1, BusRoute::kSubsystemQueue);
    Bind(subscribers_, 2, type);
    Bind(subscribers_, 3, subType);
    std::vector<std::string> notify;
    std::string worker;
    int64_t workerLoad = -1;
    int rc;
    while ((rc = sqlite3_step(subscribers_)) == SQLITE_ROW) {
      std::string session = Column(subscribers_, 0);
      if (sqlite3_column_int(subscribers_, 1) == 1) {
        int64_t load = sqlite3_column_int64(subscribers_, 2);
        if (workerLoad < 0 || load < workerLoad) worker = session, workerLoad = load;
      } else if (std::find(notify.begin(), notify.end(), session) == notify.end()) {
        notify.push_back(session);
      }
    }
    sqlite3_reset(subscribers_);
    if (rc != SQLITE_DONE) Raise(queue::kFileQueueFailed, "route", DatabaseMessage());
    if (!worker.empty() && std::find(notify.begin(), notify.end(), worker) == notify.end()) notify.push_back(worker);
    for (const std::string& session : notify) Insert(BusRoute::kSubsystemQueue, session, body, msgClass);
    delivered = !notify.empty();
  }
  // Nobody reads this class yet: it stays on the sending queue rather than being lost.
  if (!delivered) Insert(BusRoute::kMsgQueue, {}, body, msgClass);
}

void SqliteQueueImp::Record(const std::string& body) {
  std::optional<BusRoute::SubsystemInfo> info = BusRoute::ReadSubsystemInfo(body);
  if (!info || info->SessionID.empty()) return;
  Statement drop{Prepare("DELETE FROM subscriptions WHERE session=?")};
  Bind(drop.stmt, 1, info->SessionID);
  if (sqlite3_step(drop.stmt) != SQLITE_DONE) Raise(queue::kFileQueueFailed, "subscriptions", DatabaseMessage());
  Statement session{Prepare(info->InfoState == 2 ? "DELETE FROM sessions WHERE session=?"
                                                 : "INSERT OR IGNORE INTO sessions(session) VALUES(?)")};
  Bind(session.stmt, 1, info->SessionID);
  if (sqlite3_step(session.stmt) != SQLITE_DONE) Raise(queue::kFileQueueFailed, "sessions", DatabaseMessage());
  if (info->InfoState == 2) return;
  Statement add{Prepare(
      "INSERT INTO subscriptions(session, type, subtype, delivery, seq) "
      "VALUES(?,?,?,?,(SELECT IFNULL(MAX(seq),0)+1 FROM subscriptions))")};
  for (const BusRoute::Subscription& s : info->Subscriptions) {
    sqlite3_reset(add.stmt);
    Bind(add.stmt, 1, info->SessionID);
    Bind(add.stmt, 2, s.MsgType);
    Bind(add.stmt, 3, s.SubType);
    sqlite3_bind_int(add.stmt, 4, s.DeliveryType);
    if (sqlite3_step(add.stmt) != SQLITE_DONE) Raise(queue::kFileQueueFailed, "subscriptions", DatabaseMessage());
  }
}

std::optional<QueueMessage> SqliteQueueImp::Next(const std::vector<std::string>& classes, ReadPosition* position) {
  if (!db_) Raise(queue::kFileQueueFailed, "receive", DatabaseMessage());
  held_ = 0;
  const int64_t slot = ReadSlot();
  std::optional<QueueMessage> msg = slot ? Look(slot, classes, position) : std::nullopt;
  if (msg) held_ = msg->Id;
  // Nothing more for this reader: a good moment to erase what it took off.
  if (!msg && erased_ && !Erase(false)) Raise(queue::kFileQueueFailed, "erase", DatabaseMessage());
  return msg;
}

std::optional<QueueMessage> SqliteQueueImp::Look(int64_t slot, const std::vector<std::string>& classes,
                                                 ReadPosition* position) {
  // A row the walk met that a look-up by its number cannot find: the table is damaged.
  auto fetched = [&](const std::optional<int64_t>& id) {
    std::optional<QueueMessage> msg = id ? Fetch(*id, "receive") : std::nullopt;
    if (id && !msg) Raise(queue::kFileQueueFailed, "receive", sqlite3_errstr(SQLITE_CORRUPT));
    return msg;
  };
  if (classes.empty()) {
    // One walk: left on the row it found, it holds its read transaction open while the row
    // is read by its number, so the two need no BEGIN and COMMIT of their own (two more
    // statements at every message); the walk is reset once the row is read, or on an error.
    struct ResetWalk {
      sqlite3_stmt* walk;
      ~ResetWalk() { sqlite3_reset(walk); }
    } reset{walk_};
    return fetched(OldestOfAny(slot, position));
  }
  Step(beginRead_, "BEGIN");
  OpenTransaction open{db_};
  std::optional<QueueMessage> msg = fetched(OldestOfClasses(slot, classes, position));
  Step(commit_, "COMMIT");
  return msg;
}

std::optional<QueueMessage> SqliteQueueImp::Fetch(int64_t id, const char* what) {
  sqlite3_reset(fetch_);
  sqlite3_bind_int64(fetch_, 1, id);
  const int rc = sqlite3_step(fetch_);
  std::optional<QueueMessage> msg;
  if (rc == SQLITE_ROW) msg = QueueMessage{Column(fetch_, 2), Column(fetch_, 0), Column(fetch_, 1), static_cast<uint64_t>(id)};
  // Reset at once: a statement left on its row would hold the read transaction open.
  sqlite3_reset(fetch_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Raise(queue::kFileQueueFailed, what, DatabaseMessage());
  return msg;
}

void SqliteQueueImp::StartWalk(int64_t slot, uint64_t after) {
  sqlite3_reset(walk_);
  sqlite3_bind_int64(walk_, 1, std::max(First(slot), static_cast<int64_t>(after) + 1));
  sqlite3_bind_int64(walk_, 2, Last(slot));
}

std::optional<int64_t> SqliteQueueImp::OldestOfAny(int64_t slot, ReadPosition* position) {
  StartWalk(slot, position ? position->AfterAll() : 0);
  int rc;
  std::optional<int64_t> found;
  while ((rc = sqlite3_step(walk_)) == SQLITE_ROW) {
    const int64_t id = sqlite3_column_int64(walk_, 0);
    if (!position) {
      found = id;
      break;
    }
    const std::string msgClass = Column(walk_, 1);
    if (!position->Passed(static_cast<uint64_t>(id), msgClass)) {
      found = id;
      break;
    }
    // Left under a class filter: every message up to it is behind the position now, so the
    // next read starts after it.
    position->Pass(static_cast<uint64_t>(id), msgClass, true);
  }
  // Left on the row found (Look resets it).
  if (found) return found;
  sqlite3_reset(walk_);
  if (rc != SQLITE_DONE) Raise(queue::kFileQueueFailed, "receive", DatabaseMessage());
  return found;
}

std::optional<int64_t> SqliteQueueImp::OldestOfClasses(int64_t slot, const std::vector<std::string>& classes,
                                                        ReadPosition* position) {
  for (const std::string& msgClass : classes) {
    StartWalk(slot, position ? position->After(msgClass) : 0);
    int rc;
    int64_t walked = 0;
    std::optional<int64_t> found;
    while ((rc = sqlite3_step(walk_)) == SQLITE_ROW) {
      walked = sqlite3_column_int64(walk_, 0);
      if (Column(walk_, 1) == msgClass) {
        found = walked;
        break;
      }
    }
    sqlite3_reset(walk_);
    if (!found && rc != SQLITE_DONE) Raise(queue::kFileQueueFailed, "receive", DatabaseMessage());
    if (found) return found;
    // None of the class up to the last message walked: the next look for it starts after that
    // (a message that comes later comes under a higher number).
    if (position && walked) position->Pass(static_cast<uint64_t>(walked), msgClass, false);
  }
  return std::nullopt;
}

bool SqliteQueueImp::Erase(bool now) {
  const int64_t at = Clock::TickMs();
  if (!now && erasedAt_ && at - *erasedAt_ < kEraseIntervalMs) return true;
  erasedAt_ = at;
  // A connection of another reader or writer that is in the middle of a transaction keeps
  // the log in use: rather than wait for it, the erasing is left to a later look.
  sqlite3_busy_timeout(db_, 0);
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  sqlite3_busy_timeout(db_, kBusyMs);
  if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) return true;
  if (rc != SQLITE_OK) return false;
  erased_ = 0;
  return true;
}

void SqliteQueueImp::Dispose(bool remove) {
  if (!held_ || !db_) return;
  uint64_t id = held_;
  held_ = 0;
  if (!remove) return;
  sqlite3_reset(delete_);
  sqlite3_bind_int64(delete_, 1, static_cast<sqlite3_int64>(id));
  if (sqlite3_step(delete_) != SQLITE_DONE) Raise(queue::kFileQueueFailed, "remove", DatabaseMessage());
  // No row removed: another reader took it first, unless the row is still there (a trigger
  // of the file's that drops removals), when it would be offered again for ever.
  if (!sqlite3_changes(db_) && Fetch(static_cast<int64_t>(id), "remove")) {
    Raise(queue::kFileQueueFailed, "remove", "the file keeps the message");
  }
  // A reader that never runs out erases every so many messages all the same.
  if (++erased_ >= kEraseEvery && !Erase(false)) Raise(queue::kFileQueueFailed, "erase", DatabaseMessage());
}

int32_t SqliteQueueImp::Count(int32_t selector) {
  if (!db_) Raise(queue::kFileQueueFailed, "count", DatabaseMessage());
  bool whole = selector == 1 || queue_ == BusRoute::kMsgQueue || queue_ == BusRoute::kInfoQueue;
  Statement count{Prepare(std::string("SELECT IFNULL(SUM(") + kSlotCount + "), 0) FROM queues q WHERE q.queue=?1" +
                          (whole ? "" : " AND q.subqueue=?2"))};
  Bind(count.stmt, 1, queue_);
  if (!whole) Bind(count.stmt, 2, subQueue_);
  if (sqlite3_step(count.stmt) != SQLITE_ROW) Raise(queue::kFileQueueFailed, "count", DatabaseMessage());
  return sqlite3_column_int(count.stmt, 0);
}

void SqliteQueueImp::Clear() {
  if (!db_) Raise(queue::kFileQueueFailed, "clear", DatabaseMessage());
  held_ = 0;
  const int64_t slot = ReadSlot();
  if (!slot) return;
  Statement clear{Prepare("DELETE FROM entries WHERE id BETWEEN ?1 AND ?2")};
  sqlite3_bind_int64(clear.stmt, 1, First(slot));
  sqlite3_bind_int64(clear.stmt, 2, Last(slot));
  if (sqlite3_step(clear.stmt) != SQLITE_DONE) Raise(queue::kFileQueueFailed, "clear", DatabaseMessage());
  erased_ += sqlite3_changes(db_);
}

void SqliteQueueImp::Close() {
  held_ = 0;
  for (sqlite3_stmt** stmt : {&insert_, &delete_, &begin_, &beginRead_, &commit_, &findSlot_, &addSlot_, &lastSeq_,
                              &subscribers_, &walk_, &fetch_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  // Closing cannot fail: a log another connection still holds keeps the bytes until its
  // reader erases them, or the last connection's close, which empties the log.
  if (db_ && erased_) Erase(true);
  erased_ = 0;
  erasedAt_.reset();
  slots_.clear();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

}  // namespace qor::queue
