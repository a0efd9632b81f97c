// The web client on both queue implementations: attach and detach with their errors and
// information messages, SessionTimeout, polling and the queue operations before attachment.

#include "Framework/QorXMLBusClient/QorXMLWebClient.h"

#include "Framework/QorXMLBusClient/QorBusErrors.h"
#include "Framework/QorXMLBusClient/tests/BusTesting.h"

namespace qor::test {
namespace {

using WebClientTest = BusTest;

TEST_P(WebClientTest, AttachAndDetachWithTheirInformation) {
  QorXMLWebClient web;
  EXPECT_EQ(Setting("SessionTimeout"), "300");
  EXPECT_EQ(Setting("InfoInterval"), "120000");
  EXPECT_EQ(web.WaitingMessages(), 0);
  web.Connect("page", "web-session-1");
  EXPECT_EQ(web.SubDirectSubType(), "web-session-1");
  web.SetSessionTimeout(600);
  web.Disconnect();
  auto infos = Infos();
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(Text(*infos[0], {"InfoState"}) + Text(*infos[1], {"InfoState"}), "02");
  EXPECT_EQ(Text(*infos[0], {"SessionTimeout"}), "300");
  EXPECT_EQ(Text(*infos[1], {"SessionTimeout"}), "600");
  EXPECT_EQ(Text(*infos[1], {"SubName"}), "PAGE");
  EXPECT_EQ(Text(*infos[1], {"SessionID"}), "web-session-1");
  EXPECT_TRUE(Entries(*infos[0]).empty());
  EXPECT_EQ(web.SubDirectSubType(), "");
  std::shared_ptr<QorMessage> msg;
  EXPECT_EQ(ErrorOf([&] { web.GetNextMessage(msg); }),
            std::make_pair(BusErrors::NotConnected, std::string("CheckAttached")));
  EXPECT_EQ(ErrorOf([&] { web.Disconnect(); }),
            std::make_pair(BusErrors::InvalidSessionID, std::string("Disconnect")));
  web.ClearAllMessages();  // the receiving queue stays after Disconnect
}

TEST_P(WebClientTest, AFreshClientDetachesASessionByName) {
  QorXMLWebClient web;
  web.Disconnect("page1", "s-42");
  auto infos = Infos();
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(Text(*infos[0], {"InfoState"}), "2");
  EXPECT_EQ(Text(*infos[0], {"SubName"}), "PAGE1");
  EXPECT_EQ(Text(*infos[0], {"SessionID"}), "s-42");
}

TEST_P(WebClientTest, EmptySessionDetachesEvenAnAttachedClient) {
  QorXMLWebClient web;
  web.Connect("page", "s1");
  EXPECT_EQ(ErrorOf([&] { web.Connect("page", ""); }),
            std::make_pair(BusErrors::InvalidSessionID, std::string("Connect")));
  EXPECT_EQ(web.WaitingMessages(), 0);
  EXPECT_EQ(ErrorOf([&] { web.ScriptGetNextMessage(); }).first, BusErrors::NotConnected);
}

TEST_P(WebClientTest, PollsItsSessionAndSendsByScript) {
  QorXMLWebClient web, other;
  web.Connect("page", "s7");
  EXPECT_EQ(web.ScriptGetNextMessage(), nullptr);
  auto msg = Message("&" + modQorXMLClient::LocalComputerName(), "s7");
  other.ScriptSend(Variant(std::static_pointer_cast<Object>(msg)), MustDeliver, "");
  EXPECT_EQ(ErrorOf([&] { other.ScriptSend(Variant("text"), MustDeliver, ""); }).first, err::TypeMismatch);
  web.SetTimeOut(2000);
  web.SetPollingInterval(100);
  std::shared_ptr<QorMessage> got = web.ScriptGetNextMessage();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->SubType(), "s7");
  web.DisposeLastMessage(false);
  std::string text;
  ASSERT_TRUE(web.GetNextMessageText(text));
  EXPECT_NE(text.find("payload"), std::string::npos);
  web.DisposeLastMessage(true);
  EXPECT_EQ(web.WaitingMessages(), 0);
}

TEST_P(WebClientTest, QueueOperationsNeedAFirstConnect) {
  QorXMLWebClient web;
  EXPECT_EQ(ErrorOf([&] { web.ClearAllMessages(); }).first, err::ObjectVariableNotSet);
  EXPECT_EQ(ErrorOf([&] { web.SetReceiveLimit(5); }).first, err::ObjectVariableNotSet);
  EXPECT_EQ(ErrorOf([&] { web.AddClassFilterPriorities(Variant("A")); }).first, err::ObjectVariableNotSet);
  web.Connect("page", "s1");
  web.SetReceiveLimit(5);
  EXPECT_EQ(web.ReceiveLimit(), 5);
  web.AddClassFilterPriorities(Variant("A"));
  web.UpdateClassFilterPriorities();
  web.RemoveClassFilterPriorities();
}

INSTANTIATE_TEST_SUITE_P(Kinds, WebClientTest, ::testing::Values("sqlite", "amqp"), QueueKindName);

}  // namespace
}  // namespace qor::test
