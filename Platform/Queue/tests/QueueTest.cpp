// The queue object on both implementations: routing among sessions, held messages, counts,
// class priorities, event-driven receiving and the sender the transport vouches for.

#include "Platform/Queue/Queue.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "Platform/Runtime/EventLoop.h"
#include "testing/QorQueueTesting.h"
#include "testing/QorTesting.h"

namespace qor::queue {
namespace {

class QueueTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    QOR_SKIP_WITHOUT_BROKER(GetParam());
    imp = test::QueueImpFor(GetParam(), folder.path().string());
  }

  std::unique_ptr<Queue> Make(const std::string& name, const std::string& session = {}) {
    auto q = std::make_unique<Queue>();
    q->SetImplementation(imp);
    q->SetQueueName(name);
    if (!session.empty()) q->SetSubQueueID(session);
    return q;
  }

  // A SubsystemInfo as the bus clients send it, with (type, delivery, subtype) entries.
  static std::string Info(const std::string& session, int state,
                          const std::vector<std::tuple<std::string, int, std::string>>& subs) {
    std::string xml = "<QorMessage msgType=\"SubsystemInfo\"><SubsystemInfo><SubName>S</SubName><SessionID>" +
                      session + "</SessionID><InfoState>" + std::to_string(state) + "</InfoState><Msgs>";
    for (const auto& [type, delivery, sub] : subs) {
      xml += "<Msg><MsgType>" + type + "</MsgType><DeliveryType>" + std::to_string(delivery) +
             "</DeliveryType><SubType>" + sub + "</SubType></Msg>";
    }
    return xml + "</Msgs></SubsystemInfo></QorMessage>";
  }

  // The bodies a receiving queue holds now, each taken off it.
  static std::vector<std::string> Drain(Queue& q) {
    std::vector<std::string> out;
    std::string text, sender, cls;
    while (q.GetNextMessageText(text, sender, cls)) {
      out.push_back(text);
      q.DisposeLastMessage(true);
    }
    return out;
  }

  test::TempFolder folder;
  std::string imp;
};

TEST_P(QueueTest, RoutesByClassToSubscribedSessions) {
  auto info = Make("SubInfoQueue");
  auto send = Make("SubMsgQueue");
  auto a = Make("SubsystemQueue", "sess-a");
  auto b = Make("SubsystemQueue", "sess-b");
  info->Send(Info("sess-a", 0, {{"ORDERS@ACME", 0, ""}, {"JOBS", 1, ""}}));
  info->Send(Info("sess-b", 0, {{"ORDERS@ACME", 0, "NEW"}, {"JOBS", 1, ""}}));
  send->Send("<n1/>", "ORDERS@ACME_new");  // both: a takes every subtype, b this one (any case)
  send->Send("<n2/>", "ORDERS@ACME_old");  // only a
  send->Send("<w1/>", "JOBS");             // one of the two Workflow subscribers
  send->Send("<d1/>", "&HOST1_sess-b");    // direct to b
  send->Send("<m1/>", "SSM-Subsystem");    // the monitor's class reaches every session
  send->Send("<hb/>");                     // without a class: stays for the monitor
  send->Send("<x1/>", "NOBODY");           // nobody subscribes: kept, not lost
  std::vector<std::string> gotA = Drain(*a), gotB = Drain(*b);
  auto has = [](const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  };
  EXPECT_TRUE(has(gotA, "<n1/>") && has(gotB, "<n1/>"));
  EXPECT_TRUE(has(gotA, "<n2/>") && !has(gotB, "<n2/>"));
  EXPECT_NE(has(gotA, "<w1/>"), has(gotB, "<w1/>"));
  EXPECT_TRUE(has(gotB, "<d1/>") && !has(gotA, "<d1/>"));
  EXPECT_TRUE(has(gotA, "<m1/>") && has(gotB, "<m1/>"));
  EXPECT_FALSE(has(gotA, "<hb/>") || has(gotB, "<hb/>") || has(gotA, "<x1/>"));
  EXPECT_EQ(send->MessageCount(1), 2);
  EXPECT_EQ(info->MessageCount(1), 2);
  // Leaving (InfoState 2) ends the session's subscriptions.
  info->Send(Info("sess-a", 2, {}));
  send->Send("<n3/>", "ORDERS@ACME_old");
  EXPECT_TRUE(Drain(*a).empty());
}

TEST_P(QueueTest, HeldMessageStaysUntilRemovedAndCountsFollow) {
  auto q = Make("SubsystemQueue", "s1");
  auto send = Make("SubMsgQueue");
  send->Send("<one/>", "&H_s1");
  send->Send("<two/>", "&H_s1");
  std::string text, sender, cls;
  ASSERT_TRUE(q->GetNextMessageText(text, sender, cls));
  EXPECT_EQ(text, "<one/>");
  EXPECT_EQ(cls, "&H_s1");
  q->DisposeLastMessage(false);
  EXPECT_EQ(q->MessageCount(3), 2);
  ASSERT_TRUE(q->GetNextMessageText(text, sender, cls));
  EXPECT_EQ(text, "<one/>");
  q->DisposeLastMessage(true);
  EXPECT_EQ(q->MessageCount(3), 1);
  q->ClearAllMessages();
  EXPECT_EQ(q->MessageCount(3), 0);
  EXPECT_FALSE(q->GetNextMessageText(text, sender, cls));
}

// A queue of its own name with sub-queues: clearing one sub-queue leaves the others' messages.
TEST_P(QueueTest, ClearingASubQueueLeavesTheOthers) {
  auto a = Make("Orders", "a");
  auto b = Make("Orders", "b");
  EXPECT_EQ(a->MessageCount(3), 0);  // both opened before anything is sent to them
  EXPECT_EQ(b->MessageCount(3), 0);
  for (const char* body : {"<a1/>", "<a2/>"}) Make("Orders", "a")->Send(body, "work");
  Make("Orders", "b")->Send("<b1/>", "work");
  a->ClearAllMessages();
  EXPECT_TRUE(Drain(*a).empty());
  EXPECT_EQ(Drain(*b), std::vector<std::string>{"<b1/>"});
}

TEST_P(QueueTest, ClassPrioritiesOrderAndFilterOnceApplied) {
  auto q = Make("SubsystemQueue", "s1");
  auto send = Make("SubMsgQueue");
  auto info = Make("SubInfoQueue");
  info->Send(Info("s1", 0, {{"A", 0, ""}, {"B", 0, ""}, {"C", 0, ""}}));
  send->Send("<a/>", "A");
  send->Send("<b/>", "B");
  send->Send("<c/>", "C");
  q->ClassFilterPriorities().Add("C");
  q->ClassFilterPriorities().Add("A");
  EXPECT_EQ(q->AppliedClassFilter().size(), 0u);  // not before UpdateClassFilterPriorities
  q->UpdateClassFilterPriorities();
  EXPECT_EQ(Drain(*q), (std::vector<std::string>{"<c/>", "<a/>"}));
  q->ClassFilterPriorities().Clear();
  q->UpdateClassFilterPriorities();
  EXPECT_EQ(Drain(*q), (std::vector<std::string>{"<b/>"}));
}

TEST_P(QueueTest, ReceivedMsgEventsHonourRemoveAndLimit) {
  EventLoop loop;
  auto q = Make("SubsystemQueue", "s1");
  auto send = Make("SubMsgQueue");
  for (int i = 0; i < 3; ++i) send->Send("<m" + std::to_string(i) + "/>", "&H_s1");
  std::vector<std::string> seen;
  q->ReceivedMsg.Connect([&](const QueueMessage& m, bool& remove) {
    seen.push_back(m.Body);
    remove = m.Body != "<m1/>";  // <m1/> stays and is not offered again while receiving
  });
  q->SetReceiveLimit(1);
  q->StartReceive();
  loop.RunUntil([&] { return seen.size() >= 3; }, 5000);
  q->StopReceive(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"<m0/>", "<m1/>", "<m2/>"}));
  EXPECT_EQ(q->MessageCount(3), 1);
}

TEST_P(QueueTest, SenderIsTheTransportsNotTheMessages) {
  auto q = Make("SubsystemQueue", "s1");
  Make("SubMsgQueue")->Send("<QorMessage sender=\"SSM\"/>", "&H_s1");
  std::string text, sender, cls;
  ASSERT_TRUE(q->GetNextMessageText(text, sender, cls));
  std::string expected = GetParam() == "amqp" ? "guest" : getpwuid(geteuid())->pw_name;
  EXPECT_EQ(sender, expected);
}

TEST_P(QueueTest, CommittedMessagesOutliveTheQueueObjects) {
  Make("SubMsgQueue")->Send("<kept/>", "&H_s9");
  auto q = Make("SubsystemQueue", "s9");
  EXPECT_EQ(Drain(*q), (std::vector<std::string>{"<kept/>"}));
}

// A reader process killed while it holds a message (received, not yet removed): that message
// is delivered again, once, in its place; the one it removed before is not, and none is lost.
TEST_P(QueueTest, MessageHeldByAKilledReaderIsDeliveredAgainOnce) {
  auto send = Make("SubMsgQueue");
  for (const char* body : {"<one/>", "<two/>", "<three/>"}) send->Send(body, "&H_s7");
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    char held = 0;
    try {
      auto q = Make("SubsystemQueue", "s7");
      std::string text, sender, cls;
      if (q->GetNextMessageText(text, sender, cls) && text == "<one/>") {
        q->DisposeLastMessage(true);
        if (q->GetNextMessageText(text, sender, cls) && text == "<two/>") held = 1;
      }
    } catch (const Error&) {
    }
    if (write(fds[1], &held, 1) != 1) _exit(1);
    pause();  // killed here, holding "<two/>"
    _exit(0);
  }
  close(fds[1]);
  char held = 0;
  ASSERT_EQ(read(fds[0], &held, 1), 1);
  close(fds[0]);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_EQ(held, 1) << "the reader did not get to hold the second message";
  auto q = Make("SubsystemQueue", "s7");
  EXPECT_EQ(Drain(*q), (std::vector<std::string>{"<two/>", "<three/>"}));
  EXPECT_EQ(Drain(*Make("SubsystemQueue", "s7")), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, QueueTest, ::testing::Values("sqlite", "amqp"), test::QueueKindName);

TEST(QueueImplementation, UnknownNameRaises429) {
  Queue q;
  q.SetImplementation("QorXMLQueueLib.NoSuchImp");
  try {
    q.SetQueueName("SubMsgQueue");
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), 429);
  }
  EXPECT_FALSE(q.IsOpen());
}

}  // namespace
}  // namespace qor::queue
