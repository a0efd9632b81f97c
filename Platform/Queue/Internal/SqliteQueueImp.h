#pragma once
// The embedded durable queue: every queue of one folder in one SQLite database
// ("QorXMLQueue.db", write-ahead log), so a message is routed and committed in one
// transaction and a crash of the process loses nothing committed and leaves nothing half
// written. Several processes share the folder (busy waits up to 5 s).

#include <sqlite3.h>

#include "Platform/Queue/Internal/ImpOptions.h"
#include "Platform/Queue/Internal/QueueImp.h"

namespace qor::queue {

class SqliteQueueImp : public QueueImp {
 public:
  explicit SqliteQueueImp(const ImpOptions& options);
  ~SqliteQueueImp() override;

  void Open(const std::string& queueName, const std::string& subQueueId) override;
  void Send(const std::string& body, const std::string& msgClass) override;
  std::optional<QueueMessage> Next(const std::vector<std::string>& classes, const std::set<uint64_t>& skip) override;
  void Dispose(bool remove) override;
  int32_t Count(int32_t selector) override;
  void Clear() override;
  void Flush() override {}
  void Close() override;

  // The database file of a folder.
  static std::string DatabasePath(const std::string& folder);

 private:
  void Exec(const char* sql);
  void Step(sqlite3_stmt* stmt, const char* what);
  sqlite3_stmt* Prepare(const std::string& sql);
  [[noreturn]] void Fail(const char* what);
  void Insert(const std::string& queue, const std::string& subQueue, const std::string& body,
              const std::string& msgClass);
  void Route(const std::string& body, const std::string& msgClass);
  void Record(const std::string& body);

  std::string folder_;
  std::string sender_;
  std::string queue_;
  std::string subQueue_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  // The last reading statement and its text: a filter of the same shape reuses it.
  sqlite3_stmt* next_ = nullptr;
  std::string nextSql_;
  uint64_t held_ = 0;
};

}  // namespace qor::queue
