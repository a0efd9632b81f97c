// The embedded queue's file: a file of the earlier layout opens with its messages in order,
// and message numbers are never given twice within a sub-queue nor spill into another's.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Platform/Queue/Internal/SqliteQueueImp.h"
#include "Platform/Queue/Queue.h"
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

  // The messages of a sub-queue of "SubsystemQueue" there are in the file, counted row by row.
  int Rows(const std::string& subQueue) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(SqliteQueueImp::DatabasePath(folder.path().string()).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT COUNT(*) FROM entries e JOIN queues q ON e.id >> 40 = q.slot "
                       "WHERE q.queue='SubsystemQueue' AND q.subqueue LIKE ?",
                       -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, subQueue.c_str(), -1, SQLITE_TRANSIENT);
    const int rows = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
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
  auto info = Make("SubInfoQueue");
  auto send = Make("SubMsgQueue");
  auto q = Make("SubsystemQueue", "s1");
  auto other = Make("SubsystemQueue", "s2");
  info->Send("<SubsystemInfo><SessionID>s1</SessionID><InfoState>0</InfoState><Msgs>"
             "<Msg><MsgType>A</MsgType></Msg><Msg><MsgType>B</MsgType></Msg><Msg><MsgType>C</MsgType></Msg>"
             "</Msgs></SubsystemInfo>");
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

}  // namespace
}  // namespace qor::queue
