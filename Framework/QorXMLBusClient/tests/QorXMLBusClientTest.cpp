// The plain bus client on both queue implementations: settings, subscriptions and their keys,
// information messages per state and the backlog rule, sending with classes and the yield,
// polling, event-driven receiving and errors.

#include "Framework/QorXMLBusClient/QorXMLBusClient.h"

#include "Framework/QorXMLBusClient/QorBusErrors.h"
#include "Framework/QorXMLBusClient/tests/BusTesting.h"

namespace qor::test {
namespace {

using ClientTest = BusTest;

TEST_P(ClientTest, CreationWritesMissingSettingsWithTheirDefaults) {
  QorXMLBusClient client;
  EXPECT_EQ(Setting("InfoInterval"), "120000");
  EXPECT_EQ(Setting("PollingInterval"), "1000");
  EXPECT_EQ(client.PollingInterval(), 1000);
  EXPECT_EQ(client.SessionID().size(), 36u);
  EXPECT_EQ(client.SubDirectSubType(), client.SessionID());
  EXPECT_EQ(client.SubDirectMsgType(), "&" + modQorXMLClient::LocalComputerName());
  EXPECT_EQ(client.ClientVersion(), "1.0.0");
  EXPECT_FALSE(client.IsConnected());
  EXPECT_EQ(client.WaitingMessages(), 0);
}

TEST_P(ClientTest, SubscriptionsTravelInInformationMessagesByState) {
  QorXMLBusClient client;
  client.SubscribeMessage("Orders", Workflow, "new", "acme");
  client.SubscribeMessage("Orders", Notification, "NEW", "ACME");  // same key: the first stays
  client.SubscribeMessage("&host1", Notification, "", "acme");      // direct: no enterprise
  client.SubscribeMessage("jobs", Notification);
  client.Connect("billing");
  auto infos = Infos();
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(infos[0]->MsgType(), "SubsystemInfo");
  EXPECT_EQ(Text(*infos[0], {"SubName"}), "BILLING");
  EXPECT_EQ(Text(*infos[0], {"SessionID"}), client.SessionID());
  EXPECT_EQ(Text(*infos[0], {"InfoState"}), "0");
  EXPECT_EQ(Entries(*infos[0]), (std::vector<std::string>{"ORDERS@ACME|1|NEW", "&HOST1|0|", "JOBS|0|"}));

  // A change is announced 50 ms later with state 1; then every information interval.
  client.UnsubscribeMessage("orders", "new", "acme");
  loop.AdvanceTime(50);
  infos = Infos();
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(Text(*infos[0], {"InfoState"}), "1");
  EXPECT_EQ(Entries(*infos[0]), (std::vector<std::string>{"&HOST1|0|", "JOBS|0|"}));
  loop.AdvanceTime(119999);
  EXPECT_TRUE(Infos().empty());
  loop.AdvanceTime(1);
  EXPECT_EQ(Infos().size(), 1u);

  auto error = ErrorOf([&] { client.Connect("again"); });
  EXPECT_EQ(error, std::make_pair(BusErrors::AlreadyConnected, std::string("QorXMLBusClient")));
  EXPECT_TRUE(client.IsConnected());

  client.Disconnect();
  infos = Infos();
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(Text(*infos[0], {"InfoState"}), "2");
  EXPECT_TRUE(Entries(*infos[0]).empty());
  EXPECT_FALSE(client.IsConnected());
  EXPECT_EQ(ErrorOf([&] { client.Disconnect(); }).first, BusErrors::NotConnected);
  loop.AdvanceTime(240000);
  EXPECT_TRUE(Infos().empty());
}

TEST_P(ClientTest, PeriodicInformationWaitsWhileFiftyAreQueued) {
  QorXMLBusClient client;
  client.Connect("s");
  auto info = Open("SubInfoQueue");
  for (int i = 0; i < 49; ++i) info->Send("<filler/>");
  ASSERT_EQ(info->MessageCount(1), 50);
  loop.AdvanceTime(120000);
  EXPECT_EQ(info->MessageCount(1), 50);
  // Connect and disconnect messages are never held back.
  auto reader = Open("SubInfoQueue");
  std::string text, sender, cls;
  ASSERT_TRUE(reader->GetNextMessageText(text, sender, cls));
  reader->DisposeLastMessage(true);
  reader.reset();
  loop.AdvanceTime(120000);
  EXPECT_EQ(info->MessageCount(1), 50);
}

TEST_P(ClientTest, SendQualifiesTypeGivesClassAndPutsTheTypeBack) {
  QorXMLBusClient receiver, sender;
  receiver.SubscribeMessage("Orders", Notification, "", "acme");
  receiver.Connect("r");
  auto msg = Message("Orders", "new");
  sender.Send(*msg, MustDeliver, "acme");
  EXPECT_EQ(msg->MsgType(), "Orders");
  EXPECT_EQ(msg->DeliveryOptions(), MustDeliver);
  receiver.SetTimeOut(2000);
  receiver.SetPollingInterval(100);
  std::shared_ptr<QorMessage> got;
  ASSERT_TRUE(receiver.GetNextMessage(got));
  EXPECT_EQ(got->MsgType(), "ORDERS@ACME");  // polling passes the type on as queued
  EXPECT_EQ(got->SubType(), "new");
  receiver.DisposeLastMessage(true);

  // An empty type need not be delivered, whatever was asked; it has no class.
  auto untyped = Message("");
  sender.Send(*untyped, MustDeliver);
  EXPECT_EQ(untyped->DeliveryOptions(), NeedNotDeliver);
  std::vector<std::string> classes;
  auto left = Take(*Open("SubMsgQueue"), &classes);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(classes[0], "");
}

TEST_P(ClientTest, EveryEleventhSendLetsEventsRun) {
  QorXMLBusClient client;
  auto msg = Message("");
  int ran = 0;
  for (int i = 1; i <= 22; ++i) {
    loop.Post([&] { ++ran; });
    client.Send(*msg);
    EXPECT_EQ(ran, i < 11 ? 0 : i < 22 ? 11 : 22) << "after send " << i;
  }
}

TEST_P(ClientTest, PollingLooksOnceOrUntilTheTimeOut) {
  QorXMLBusClient client;
  std::shared_ptr<QorMessage> msg;
  EXPECT_EQ(ErrorOf([&] { client.GetNextMessage(msg); }),
            std::make_pair(BusErrors::NotConnected, std::string("QorXMLBusClient")));
  client.Connect("p");
  int64_t start = Clock::TickMs();
  EXPECT_FALSE(client.GetNextMessage(msg));
  EXPECT_EQ(Clock::TickMs() - start, 0);
  client.SetTimeOut(3000);
  client.SetPollingInterval(1000);
  EXPECT_FALSE(client.GetNextMessage(msg));
  EXPECT_EQ(Clock::TickMs() - start, 3000);  // looks at 0, 1000, 2000 and 3000
}

TEST_P(ClientTest, EventsStripTheEnterpriseAndDropUntypedMessages) {
  QorXMLBusClient client, sender;
  client.SubscribeMessage("Orders", Notification, "", "acme");
  client.Connect("e");
  EXPECT_EQ(ErrorOf([&] { QorXMLBusClient().StartReceive(); }).first, BusErrors::NotConnected);
  std::vector<std::string> types;
  client.ReceivedMsg.Connect([&](std::shared_ptr<QorMessage>& m, bool& remove) {
    types.push_back(m->MsgType());
    remove = true;
  });
  client.StartReceive();
  EXPECT_TRUE(client.IsReceiving());
  auto untyped = Message("");
  Open("SubMsgQueue")->Send(untyped->XML(), "&X_" + client.SessionID());
  sender.Send(*Message("Orders"), MustDeliver, "acme");
  RunUntil([&] { return !types.empty(); });
  EXPECT_EQ(types, (std::vector<std::string>{"ORDERS"}));
  RunUntil([&] { return client.WaitingMessages() == 0; });
  EXPECT_EQ(client.WaitingMessages(), 0);  // the untyped one was taken off too
  client.StopReceive();
  EXPECT_FALSE(client.IsReceiving());
}

TEST_P(ClientTest, ClassPrioritiesTakeTextsAndArrays) {
  QorXMLBusClient client;
  VariantArray classes(0, 1);
  classes[0] = Variant("B");
  classes[1] = Variant("C");
  client.AddClassFilterPriorities(Variant("A"));
  client.AddClassFilterPriorities(Variant(std::move(classes)));
  client.AddClassFilterPriorities(Variant(5));  // ignored
  EXPECT_EQ(client.ClassFilterPriorities().Items(), (std::vector<std::string>{"A", "B", "C"}));
  client.RemoveClassFilterPriorities(Variant("B"));
  EXPECT_EQ(client.ClassFilterPriorities().Items(), (std::vector<std::string>{"A", "C"}));
  client.RemoveClassFilterPriorities();
  EXPECT_EQ(client.ClassFilterPriorities().Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClientTest, ::testing::Values("sqlite", "amqp"), QueueKindName);

}  // namespace
}  // namespace qor::test
