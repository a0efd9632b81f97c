#pragma once
// The embedded durable queue: every queue of one folder in one SQLite database
// ("QorXMLQueue.db", write-ahead log), so a message is routed and committed in one
// transaction and a crash of the process loses nothing committed and leaves nothing half
// written. Several processes share the folder (busy waits up to 5 s).
//
// Layout: each queue and sub-queue has a slot number (table "queues"), and a message's row id
// is its slot's number in the high bits and a sequence number in the low 40, so the row ids
// of one sub-queue are one range in queue order and no index is needed to find its messages.
// A sequence number is never used twice in a slot: "last" keeps the highest one whose message
// went while no later one was waiting, and triggers of the database keep it and a slot's count
// of the numbers missing between its first and last waiting message, so counting takes two
// seeks and in-order reading writes nothing but the message's page. A receiving pass starts
// each read after its ReadPosition (the last number it offered; under a class filter, the last
// it looked at for each class), so no read walks the messages it left or looked past again.
// A file in the earlier layout (one table "messages" with an index on queue, sub-queue and
// id) is moved into this one when it is opened, its messages in their order.
//
// Messages carry passwords: the files are made mode 0600 whatever the folder's mode and the
// umask, deleted messages are overwritten (secure_delete), and a reader empties the log into
// the database soon after it took messages off (Erase), so their bytes stay in neither file.

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "Platform/Queue/Internal/ImpOptions.h"
#include "Platform/Queue/Internal/QueueImp.h"

namespace qor::queue {

class SqliteQueueImp : public QueueImp {
 public:
  explicit SqliteQueueImp(const ImpOptions& options);
  ~SqliteQueueImp() override;

  void Open(const std::string& queueName, const std::string& subQueueId) override;
  void Send(const std::string& body, const std::string& msgClass) override;
  std::optional<QueueMessage> Next(const std::vector<std::string>& classes, ReadPosition* position) override;
  void Dispose(bool remove) override;
  int32_t Count(int32_t selector) override;
  void Clear() override;
  void Flush() override {}
  void Close() override;

  // The database file of a folder.
  static std::string DatabasePath(const std::string& folder);

  // Bits of a row id that number the messages of one slot.
  static constexpr int kSeqBits = 40;
  // How long a connection waits for another's lock.
  static constexpr int kBusyMs = 5000;
  // The log is emptied when the reader finds nothing more or has taken kEraseEvery messages
  // off, at most once per kEraseIntervalMs, so its cost stays one checkpoint a second.
  static constexpr int64_t kEraseEvery = 256;
  static constexpr int64_t kEraseIntervalMs = 1000;

 private:
  void Exec(const char* sql);
  void Step(sqlite3_stmt* stmt, const char* what);
  sqlite3_stmt* Prepare(const std::string& sql);
  // The database's message of its last failure ("no database" when none is open).
  const char* DatabaseMessage() const;
  void Migrate();
  // The slot of a queue and sub-queue; 0 when it has none yet, unless make (inside a write
  // transaction) gives it one.
  int64_t Slot(const std::string& queue, const std::string& subQueue, bool make);
  // The slot this queue object reads (0 when none yet).
  int64_t ReadSlot();
  void Insert(const std::string& queue, const std::string& subQueue, const std::string& body,
              const std::string& msgClass);
  void Route(const std::string& body, const std::string& msgClass);
  void Record(const std::string& body);
  // The message Next offers from the slot, found and read in one read transaction: the row
  // a look found stays there to read until it ends (another reader's removal is not seen in
  // it), so one it cannot read is a damaged file, raised rather than looked for again.
  std::optional<QueueMessage> Look(int64_t slot, const std::vector<std::string>& classes, ReadPosition* position);
  // The message of row id; none when there is no such row (what names the step in an error).
  std::optional<QueueMessage> Fetch(int64_t id, const char* what);
  // Sets walk_ to step, oldest first, through the slot's messages numbered above after.
  void StartWalk(int64_t slot, uint64_t after);
  // The oldest waiting message of the slot not behind position; the oldest of the first of
  // classes that has one. OldestOfAny leaves walk_ on the row it found (its read transaction
  // open until the caller resets it).
  std::optional<int64_t> OldestOfAny(int64_t slot, ReadPosition* position);
  std::optional<int64_t> OldestOfClasses(int64_t slot, const std::vector<std::string>& classes, ReadPosition* position);
  // Checkpoints the log into the database and empties it, so the bytes of the messages taken
  // off (overwritten in the database by secure delete) go from the log too; at most once per
  // kEraseIntervalMs unless now. Left for a later call while another connection uses the log;
  // false when the database failed.
  bool Erase(bool now);

  std::string folder_;
  std::string sender_;
  std::string queue_;
  std::string subQueue_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* beginRead_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* findSlot_ = nullptr;
  sqlite3_stmt* addSlot_ = nullptr;
  sqlite3_stmt* lastSeq_ = nullptr;
  sqlite3_stmt* subscribers_ = nullptr;
  // Slots never change once given, so they are kept (and dropped when a transaction that may
  // have given one rolls back).
  std::map<std::pair<std::string, std::string>, int64_t> slots_;
  sqlite3_stmt* walk_ = nullptr;
  sqlite3_stmt* fetch_ = nullptr;
  uint64_t held_ = 0;
  // Messages this connection took off since the log was last emptied, and when it was.
  int64_t erased_ = 0;
  std::optional<int64_t> erasedAt_;  // Clock::TickMs
};

}  // namespace qor::queue
