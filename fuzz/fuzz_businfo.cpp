// The body of a bus information message as the queues read it (the embedded queue when it is
// sent to the information queue, the broker queue when one is delivered to it): sent to a new
// embedded queue it is stored without failing, and the subscriptions it recorded (read from
// the queue's file) name an upper-case type, are Notification or Workflow, and take a message
// of their own class to their session (up to four classes tried).

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Queue/Queue.h"
#include "Platform/Runtime/Strings.h"
#include "fuzz/FuzzFiles.h"
#include "fuzz/FuzzQueue.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

struct Recorded {
  std::string session, type, subType;
  int delivery = 0;
};

// The queues, opened once: opening one (its pragmas, schema and statements) took most of an
// input's time. Between inputs the database's rows go (see Reset), so each input starts from
// an empty store as a new folder would give it.
struct World {
  std::string folder;
  std::unique_ptr<qor::queue::Queue> sender, info, reader;
  sqlite3* db = nullptr;  // the target's own connection, to read and reset the store
};

World& Setup() {
  static World* world = [] {
    auto* w = new World;
    w->folder = qor::fuzz::Folder("fuzz_businfo") + "/queues";
    w->sender = qor::fuzz::FileQueue(w->folder, "SubMsgQueue");
    w->info = qor::fuzz::FileQueue(w->folder, "SubInfoQueue");
    // One reader for every session's sub-queue: a sub-queue named anew is read from its start.
    w->reader = qor::fuzz::FileQueue(w->folder, "SubsystemQueue", "none");
    Check(sqlite3_open_v2((w->folder + "/QorXMLQueue.db").c_str(), &w->db, SQLITE_OPEN_READWRITE, nullptr) ==
          SQLITE_OK);
    sqlite3_busy_timeout(w->db, 5000);
    return w;
  }();
  return *world;
}

// What an input leaves in the store: its messages, subscriptions and sessions go. The
// sub-queues it named keep their slots (the queue objects keep them once given, and a slot
// holds nothing of a message once its messages went); the triggers keep their counts.
void Reset(World& w) {
  Check(sqlite3_exec(w.db, "DELETE FROM entries; DELETE FROM subscriptions; DELETE FROM sessions;", nullptr, nullptr,
                     nullptr) == SQLITE_OK);
}

// The subscriptions the queue recorded, in the order they were made.
std::vector<Recorded> Subscriptions(sqlite3* db) {
  std::vector<Recorded> all;
  sqlite3_stmt* query = nullptr;
  Check(sqlite3_prepare_v2(db, "SELECT session, type, subtype, delivery FROM subscriptions ORDER BY seq", -1, &query,
                           nullptr) == SQLITE_OK);
  auto text = [&](int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(query, column));
    return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(query, column))) : std::string();
  };
  while (sqlite3_step(query) == SQLITE_ROW) all.push_back({text(0), text(1), text(2), sqlite3_column_int(query, 3)});
  sqlite3_finalize(query);
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = Setup();
  Reset(w);
  const std::string body(reinterpret_cast<const char*>(data), size);
  w.info->Send(body);
  int tried = 0;
  for (const Recorded& s : Subscriptions(w.db)) {
    Check(!s.session.empty() && !s.type.empty() && s.type == qor::UCase(s.type) && s.subType == qor::UCase(s.subType));
    Check(s.delivery == 0 || s.delivery == 1);
    // A type with "_" cannot be told from its subtype in a class, and one starting with "&"
    // makes a direct class, which names its session itself.
    if (s.type.find('_') != std::string::npos || s.type[0] == '&' || ++tried > 4) continue;
    const std::string msgClass = s.subType.empty() ? s.type : s.type + "_" + s.subType;
    w.reader->SetSubQueueID(s.session);
    w.reader->ClearAllMessages();
    w.sender->Send("<m/>", msgClass);
    std::string text, from, got;
    Check(w.reader->GetNextMessageText(text, from, got) && text == "<m/>" && got == msgClass);
  }
  return 0;
}
