// The embedded queue's file: a file of the earlier layout opens with its messages in order,
// message numbers are never given twice within a sub-queue nor spill into another's, reading
// past a backlog of messages left costs no more than reading without one, and the files are
// the user's alone and keep no bytes of a message once it is taken.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Platform/Queue/Internal/SqliteQueueImp.h"
#include "Platform/Queue/Queue.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/EventLoop.h"
#include "testing/QorTesting.h"

namespace qor::queue {
namespace {

class SqliteQueueFile : public ::testing::Test {
 protected:
  std::unique_ptr<Queue> Make(const std::string& name, const std::string& session = {}) {
    auto q = std::make_unique<Queue>();
    q->SetImplementation("QorXMLQueueLib.QorFileImp;folder=" + folder.path().string());
    q->SetQueueName(name);
    if (!session.empty()) q->SetSubQueueID(session);
    return q;
  }

  // Subscribes session to the classes "A", "B" and "C".
  void SubscribeToABC(const std::string& session) {
    Make("SubInfoQueue")->Send("<SubsystemInfo><SessionID>" + session + "</SessionID><InfoState>0</InfoState><Msgs>"
                               "<Msg><MsgType>A</MsgType></Msg><Msg><MsgType>B</MsgType></Msg>"
                               "<Msg><MsgType>C</MsgType></Msg></Msgs></SubsystemInfo>");
  }

  // Runs sql on the queue file through a connection of its own.
  void Sql(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(SqliteQueueImp::DatabasePath(folder.path().string()).c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }

  // The number a query of the queue file answers (its parameter, if any, text); -1 when none.
  int64_t Value(const std::string& sql, const std::string& text = {}) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(SqliteQueueImp::DatabasePath(folder.path().string()).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    if (sqlite3_bind_parameter_count(stmt) > 0) sqlite3_bind_text(stmt, 1, text.c_str(), -1, SQLITE_TRANSIENT);
    const int64_t value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
  }

  // The messages of a sub-queue of "SubsystemQueue" there are in the file, counted row by row.
  int Rows(const std::string& subQueue) {
    return static_cast<int>(Value("SELECT COUNT(*) FROM entries e JOIN queues q ON e.id >> 40 = q.slot "
                                  "WHERE q.queue='SubsystemQueue' AND q.subqueue LIKE ?",
                                  subQueue));
  }

  // Each waiting message as "body class sender", taken off the queue.
  static std::vector<std::string> Drain(Queue& q) {
    std::vector<std::string> out;
    std::string text, sender, cls;
    while (q.GetNextMessageText(text, sender, cls)) {
      out.push_back(text + " " + cls + " " + sender);
      q.DisposeLastMessage(true);
    }
    return out;
  }

  test::TempFolder folder;
};

TEST_F(SqliteQueueFile, EarlierLayoutOpensWithItsMessagesInOrder) {
  Sql("PRAGMA journal_mode=WAL;"
      "CREATE TABLE messages(id INTEGER PRIMARY KEY AUTOINCREMENT, queue TEXT NOT NULL, subqueue TEXT NOT NULL, "
      "class TEXT NOT NULL, sender TEXT NOT NULL, body TEXT NOT NULL);"
      "CREATE INDEX messages_queue ON messages(queue, subqueue, id);"
      "CREATE TABLE subscriptions(session TEXT NOT NULL, type TEXT NOT NULL, subtype TEXT NOT NULL, "
      "delivery INTEGER NOT NULL, seq INTEGER NOT NULL);"
      "CREATE TABLE sessions(session TEXT PRIMARY KEY);"
      "INSERT INTO sessions VALUES('a'), ('b');"
      "INSERT INTO subscriptions VALUES('b', 'ORDERS', '', 0, 1);"
      "INSERT INTO messages(queue, subqueue, class, sender, body) VALUES"
      "('SubsystemQueue', 'a', '&H_a', 'ann', '<a1/>'), ('SubsystemQueue', 'b', 'ORDERS', 'bob', '<b1/>'),"
      "('SubMsgQueue', '', '', 'cy', '<hb/>'), ('SubsystemQueue', 'a', 'X', 'ann', '<gone/>'),"
      "('SubsystemQueue', 'a', 'X', 'ann', '<a2/>'), ('SubsystemQueue', 'a', '&H_a', 'dee', '<a3/>');"
      "DELETE FROM messages WHERE body='<gone/>';");
  auto send = Make("SubMsgQueue");
  auto a = Make("SubsystemQueue", "a");
  auto b = Make("SubsystemQueue", "b");
  // The subscriptions came along, and a new message queues behind the ones there before.
  send->Send("<b2/>", "ORDERS");
  send->Send("<a4/>", "&H_a");
  const std::string me = getpwuid(geteuid())->pw_name;
  EXPECT_EQ(a->MessageCount(3), 4);
  EXPECT_EQ(Drain(*a), (std::vector<std::string>{"<a1/> &H_a ann", "<a2/> X ann", "<a3/> &H_a dee", "<a4/> &H_a " + me}));
  EXPECT_EQ(Drain(*b), (std::vector<std::string>{"<b1/> ORDERS bob", "<b2/> ORDERS " + me}));
  EXPECT_EQ(Drain(*send), (std::vector<std::string>{"<hb/>  cy"}));
}

TEST_F(SqliteQueueFile, ARemovedMessagesNumberIsNotGivenAgain) {
  // A receiver skips the message it left on the queue; once another reader of the session
  // took that one, a new message must not come under its number, or it would be skipped too.
  EventLoop loop;
  auto q = Make("SubsystemQueue", "s1");
  auto other = Make("SubsystemQueue", "s1");
  auto send = Make("SubMsgQueue");
  std::vector<std::string> seen;
  q->ReceivedMsg.Connect([&](const QueueMessage& m, bool& remove) {
    seen.push_back(m.Body);
    remove = m.Body != "<left/>";
  });
  send->Send("<left/>", "&H_s1");
  q->StartReceive();
  loop.RunUntil([&] { return !seen.empty(); }, 5000);
  std::string text, sender, cls;
  ASSERT_TRUE(other->GetNextMessageText(text, sender, cls));
  other->DisposeLastMessage(true);
  send->Send("<next/>", "&H_s1");
  loop.RunUntil([&] { return seen.size() >= 2; }, 5000);
  q->StopReceive(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"<left/>", "<next/>"}));
}

// Counts come from a sub-queue's first and last message and the numbers missing between them;
// they must agree with the rows there whatever order messages come and go in.
TEST_F(SqliteQueueFile, CountsAgreeWithTheMessagesThereInAnyOrderOfRemovals) {
  SubscribeToABC("s1");
  auto send = Make("SubMsgQueue");
  auto q = Make("SubsystemQueue", "s1");
  auto other = Make("SubsystemQueue", "s2");
  const char* classes[] = {"A", "B", "C"};
  std::mt19937 random(7);
  std::string text, sender, cls;
  for (int step = 0; step < 600; ++step) {
    // More come than go, so that a backlog with gaps builds up.
    const unsigned op = random() % 20;
    if (op < 10) {
      send->Send("<m/>", classes[random() % 3]);
    } else if (op < 11) {
      send->Send("<d/>", "&H_s2");
    } else if (op < 19) {
      // With a filter the message taken may lie before, between or after the others.
      q->ClassFilterPriorities().Clear();
      if (const unsigned pick = random() % 4; pick < 3) q->ClassFilterPriorities().Add(classes[pick]);
      q->UpdateClassFilterPriorities();
      if (q->GetNextMessageText(text, sender, cls)) q->DisposeLastMessage(random() % 5 != 0);
    } else if (random() % 8 == 0) {
      q->ClearAllMessages();
    }
    ASSERT_EQ(q->MessageCount(3), Rows("s1")) << "step " << step;
    ASSERT_EQ(q->MessageCount(1), Rows("%")) << "step " << step;
  }
  EXPECT_EQ(other->MessageCount(3), Rows("s2"));
}

TEST_F(SqliteQueueFile, ASubQueueWhoseNumbersAreUsedUpRefusesMore) {
  auto send = Make("SubMsgQueue");
  send->Send("<s1/>", "&H_s1");
  send->Send("<s2/>", "&H_s2");  // the sub-queue whose numbers follow s1's
  Sql("UPDATE queues SET last = " + std::to_string((int64_t{1} << SqliteQueueImp::kSeqBits) - 2) +
      " WHERE subqueue='s1'");
  send->Send("<last/>", "&H_s1");
  // A message past the sub-queue's last number is refused.
  EXPECT_EQ(test::ErrorOf([&] { send->Send("<over/>", "&H_s1"); }), err::DeviceIOError);
  std::vector<std::string> s1 = Drain(*Make("SubsystemQueue", "s1")), s2 = Drain(*Make("SubsystemQueue", "s2"));
  ASSERT_EQ(s1.size(), 2u);
  EXPECT_EQ(s1[1].substr(0, 7), "<last/>");
  ASSERT_EQ(s2.size(), 1u);
  EXPECT_EQ(s2[0].substr(0, 5), "<s2/>");
}

// A session server whose answers cannot be sent leaves them on its queue; each read used to
// walk every message left before it, so a backlog made every later read slower, and the
// backlog's cost grew with its square.
TEST_F(SqliteQueueFile, ABacklogOfMessagesLeftDoesNotSlowLaterReads) {
  EventLoop loop;
  auto send = Make("SubMsgQueue");
  for (const bool filtered : {false, true}) {
    SCOPED_TRACE(filtered ? "under a class filter" : "any class");
    const std::string session = filtered ? "s2" : "s1", direct = "&H_" + session;
    auto q = Make("SubsystemQueue", session);
    if (filtered) {
      q->ClassFilterPriorities().Add("OTHER");
      q->ClassFilterPriorities().Add(direct);
      q->UpdateClassFilterPriorities();
    }
    int taken = 0;
    // The reading thread's processor time, not the wall clock's: a busy machine takes the
    // processor from the test between its two measures, but not the work a read does.
    double first = 0, last = 0;
    q->ReceivedMsg.Connect([&](const QueueMessage& m, bool& remove) {
      remove = m.Body != "<left/>";
      if (!remove) return;
      last = test::ThreadProcessorSeconds();
      if (taken++ == 0) first = last;
    });
    // The time one receive pass takes to deliver n messages, from the first to the last.
    auto deliver = [&](int n) {
      for (int i = 0; i < n; ++i) send->Send("<take/>", direct);
      taken = 0;
      loop.RunUntil([&] { return taken >= n; }, 60000);
      EXPECT_EQ(taken, n);
      return last - first;
    };
    constexpr int kTaken = 400, kLeft = 4000;
    q->StartReceive();
    const double before = deliver(kTaken);
    for (int i = 0; i < kLeft; ++i) send->Send("<left/>", direct);
    loop.RunUntil([&] { return q->MessageCount(3) == kLeft; }, 60000);
    const double behind = deliver(kTaken);
    q->StopReceive(true);
    EXPECT_EQ(q->MessageCount(3), kLeft);
    // Ten times the backlog of the messages read: a walk over it would take ten times as long.
    EXPECT_LT(behind, 3 * before + 0.05) << "before " << before << " s, behind " << kLeft << " left " << behind << " s";
  }
}

// What a receiving pass offers, against a model of its rule (the first waiting message of the
// filter's order that it has not offered yet), while messages come, the filter changes,
// another reader takes messages from the middle and receiving starts anew: the few numbers
// a pass keeps instead of every message left must offer the same ones.
TEST_F(SqliteQueueFile, ReceivingOffersWhatItHasNotOfferedYetInTheFiltersOrder) {
  Clock::UseManual(Date{46000.5});
  struct SystemClockAfter {
    ~SystemClockAfter() { Clock::UseSystem(); }
  } systemClockAfter;
  EventLoop loop;
  SubscribeToABC("s1");
  auto send = Make("SubMsgQueue");
  auto q = Make("SubsystemQueue", "s1");
  auto other = Make("SubsystemQueue", "s1");
  struct Waiting {
    std::string body, msgClass;
    bool offered = false;
  };
  std::vector<Waiting> waiting;  // in queue order
  std::vector<std::string> filter;
  std::string got;
  bool removeNext = false;
  q->ReceivedMsg.Connect([&](const QueueMessage& m, bool& remove) {
    got = m.Body;
    remove = removeNext;
  });
  q->SetReceiveLimit(1);
  q->StartReceive();
  auto expected = [&]() -> Waiting* {
    for (Waiting& w : waiting)
      if (!w.offered && filter.empty()) return &w;
    for (const std::string& c : filter)
      for (Waiting& w : waiting)
        if (!w.offered && w.msgClass == c) return &w;
    return nullptr;
  };
  const char* classes[] = {"A", "B", "C"};
  std::mt19937 random(11);
  std::string text, sender, cls;
  for (int step = 0, sent = 0; step < 800; ++step) {
    const unsigned op = random() % 20;
    if (op < 7) {
      const std::string body = "<m" + std::to_string(++sent) + "/>";
      waiting.push_back({body, classes[random() % 3]});
      send->Send(body, waiting.back().msgClass);
    } else if (op < 16) {
      Waiting* next = expected();
      const std::string want = next ? next->body : "";
      removeNext = random() % 3 == 0;
      got.clear();
      loop.AdvanceTime(Queue::kReceiveIntervalMs);
      ASSERT_EQ(got, want) << "step " << step;
      if (next && removeNext) waiting.erase(waiting.begin() + (next - waiting.data()));
      else if (next) next->offered = true;
    } else if (op < 18) {
      q->ClassFilterPriorities().Clear();
      filter.clear();
      for (unsigned i = random() % 3; i > 0; --i) {
        const std::string c = classes[random() % 3];
        if (std::find(filter.begin(), filter.end(), c) != filter.end()) continue;
        filter.push_back(c);
        q->ClassFilterPriorities().Add(c);
      }
      q->UpdateClassFilterPriorities();
    } else if (op < 19) {
      // Another reader of the session takes the oldest of one class, wherever it lies.
      const std::string c = classes[random() % 3];
      other->ClassFilterPriorities().Clear();
      other->ClassFilterPriorities().Add(c);
      other->UpdateClassFilterPriorities();
      auto it = std::find_if(waiting.begin(), waiting.end(), [&](const Waiting& w) { return w.msgClass == c; });
      ASSERT_EQ(other->GetNextMessageText(text, sender, cls), it != waiting.end());
      if (it == waiting.end()) continue;
      ASSERT_EQ(text, it->body);
      other->DisposeLastMessage(true);
      waiting.erase(it);
    } else {
      q->StopReceive(true);
      q->StartReceive();
      for (Waiting& w : waiting) w.offered = false;
    }
  }
  q->StopReceive(true);
}

// The queue's files, whatever the folder's mode and the process's umask: new ones are made
// 0600, and ones an earlier version left readable to others are made so.
TEST_F(SqliteQueueFile, TheFilesAreTheUsersAlone) {
  const std::string db = SqliteQueueImp::DatabasePath(folder.path().string());
  for (bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "files left 0644" : "new files");
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    ::chmod(folder.path().c_str(), 0777);
    if (earlier) {
      Sql("PRAGMA journal_mode=WAL; CREATE TABLE t(x);");
      for (const char* end : {"", "-wal", "-shm"}) std::ofstream(db + end, std::ios::app).flush();
      for (const char* end : {"", "-wal", "-shm"}) ::chmod((db + end).c_str(), 0644);
    }
    // Restored however the block ends: a failed assertion must not leave later tests umask 0.
    struct UmaskAfter {
      mode_t before;
      ~UmaskAfter() { ::umask(before); }
    } umaskAfter{::umask(0)};
    {
      auto send = Make("SubMsgQueue");
      auto q = Make("SubsystemQueue", "s1");
      send->Send("<m/>", "&H_s1");
      std::string text, sender, cls;
      ASSERT_TRUE(q->GetNextMessageText(text, sender, cls));
      for (const char* end : {"", "-wal", "-shm"}) {
        struct stat st{};
        ASSERT_EQ(::stat((db + end).c_str(), &st), 0) << end;
        EXPECT_EQ(st.st_mode & 07777, 0600u) << db << end;
      }
    }
  }
}

// A login request carries a password through the queue: once the request is taken off, by
// whichever way, its bytes are in neither the database nor its log.
TEST_F(SqliteQueueFile, ATakenMessageLeavesNoBytesInTheFiles) {
  const std::string db = SqliteQueueImp::DatabasePath(folder.path().string());
  auto contents = [&](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  struct Case {
    const char* how;
    size_t size;  // the secret's repeats: one page, or pages of its own
  };
  for (const Case& c : {Case{"dispose", 1}, Case{"dispose", 900}, Case{"receive", 1}, Case{"clear", 900}}) {
    SCOPED_TRACE(std::string(c.how) + " x" + std::to_string(c.size));
    const std::string secret = "pw-7c41e9-" + std::string(c.how) + std::to_string(c.size);
    auto send = Make("SubMsgQueue");
    auto q = Make("SubsystemQueue", "s1");
    send->Send("<kept>" + std::string(3000, 'k') + "</kept>", "&H_s2");  // another session's message stays
    std::string body = "<ASLoginRequest><Password>";
    for (size_t i = 0; i < c.size; ++i) body += secret;
    send->Send(body + "</Password></ASLoginRequest>", "&H_s1");
    send->Send("<after/>", "&H_s2");
    std::string text, sender, cls;
    if (std::string(c.how) == "dispose") {
      ASSERT_TRUE(q->GetNextMessageText(text, sender, cls));
      q->DisposeLastMessage(true);
    } else if (std::string(c.how) == "receive") {
      EventLoop loop;
      bool seen = false;
      q->ReceivedMsg.Connect([&](const QueueMessage&, bool& remove) { seen = remove = true; });
      q->StartReceive();
      loop.RunUntil([&] { return seen; }, 5000);
      loop.RunUntil([] { return false; }, 3 * Queue::kReceiveIntervalMs);
      q->StopReceive(true);
    } else {
      q->ClearAllMessages();
    }
    // The reader's next look, finding nothing more, is when its removals are erased.
    EXPECT_FALSE(q->GetNextMessageText(text, sender, cls));
    EXPECT_EQ(contents(db).find(secret), std::string::npos) << "in the database";
    EXPECT_EQ(contents(db + "-wal").find(secret), std::string::npos) << "in the log";
    EXPECT_EQ(Make("SubsystemQueue", "s2")->MessageCount(3), 2);
    Make("SubsystemQueue", "s2")->ClearAllMessages();
  }
}

// A damaged file, or one whose own trigger keeps what is removed, must not offer a message
// without end: a reader draining it gets a numbered error after at most the messages there.
// (A walk meeting a row that its look-up by number cannot find used to look again for ever.)
TEST_F(SqliteQueueFile, ADamagedFileRaisesInsteadOfOfferingAMessageForEver) {
  const std::string db = SqliteQueueImp::DatabasePath(folder.path().string());
  // The messages' table's cells out of order (the second message's first): a walk meets the
  // second before the first, and a look-up for it by number misses it.
  auto outOfOrder = [&] {
    Sql("PRAGMA wal_checkpoint(TRUNCATE)");
    const int64_t pageSize = Value("PRAGMA page_size"), root = Value("SELECT rootpage FROM sqlite_master WHERE name='entries'");
    ASSERT_GT(root, 1);
    std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
    char header[12];
    file.seekg((root - 1) * pageSize);
    ASSERT_TRUE(file.read(header, sizeof header));
    ASSERT_EQ(header[0], 0x0D) << "a leaf of a table";
    ASSERT_EQ(header[4], 3) << "cells";
    std::swap_ranges(header + 8, header + 10, header + 10);
    file.seekp((root - 1) * pageSize);
    ASSERT_TRUE(file.write(header, sizeof header));
  };
  auto keepsRemovals = [&] { Sql("CREATE TRIGGER keep BEFORE DELETE ON entries BEGIN SELECT RAISE(IGNORE); END"); };
  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* step;  // the step that raises
  };
  for (const Case& c : {Case{"cells out of order", outOfOrder, "receive"}, Case{"removals kept", keepsRemovals, "remove"}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    for (const char* body : {"<m1/>", "<m2/>", "<m3/>"}) Make("SubMsgQueue")->Send(body, "&H_s1");
    c.damage();
    auto q = Make("SubsystemQueue", "s1");
    int offered = 0;
    std::string text, sender, cls, description;
    EXPECT_EQ(test::ErrorOf(
                  [&] {
                    for (; offered < 10 && q->GetNextMessageText(text, sender, cls); ++offered) q->DisposeLastMessage(true);
                  },
                  &description),
              err::DeviceIOError);
    EXPECT_EQ(description.substr(0, description.find(':')), c.step) << description;
    EXPECT_LE(offered, 3);
  }
}

// A look ends its read of the file once it has the message: a reader holding one (not yet
// removed) keeps no read transaction open, so another connection may empty the log meanwhile
// and the reader's removal and next look still work on the file as it is then (a reader left
// inside its read keeps its old view of the file, and its removal fails as locked).
TEST_F(SqliteQueueFile, AHeldMessageKeepsNoReadOfTheFileOpen) {
  for (bool filtered : {false, true}) {
    SCOPED_TRACE(filtered ? "under a class filter" : "any class");
    for (const char* body : {"<m1/>", "<m2/>"}) Make("SubMsgQueue")->Send(body, "&H_s1");
    auto q = Make("SubsystemQueue", "s1");
    if (filtered) {
      q->ClassFilterPriorities().Add("&H_s1");
      q->UpdateClassFilterPriorities();
    }
    std::string text, sender, cls;
    ASSERT_TRUE(q->GetNextMessageText(text, sender, cls));
    EXPECT_EQ(text, "<m1/>");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(SqliteQueueImp::DatabasePath(folder.path().string()).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "SELECT COUNT(*) FROM queues", nullptr, nullptr, nullptr), SQLITE_OK);  // the log found
    int frames = -1, done = -1;
    EXPECT_EQ(sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &frames, &done), SQLITE_OK)
        << sqlite3_errmsg(db);
    EXPECT_EQ(frames, 0) << "the log emptied";
    sqlite3_close(db);
    q->DisposeLastMessage(true);
    ASSERT_TRUE(q->GetNextMessageText(text, sender, cls));
    EXPECT_EQ(text, "<m2/>");
    q->DisposeLastMessage(true);
    EXPECT_FALSE(q->GetNextMessageText(text, sender, cls));
  }
}

}  // namespace
}  // namespace qor::queue
