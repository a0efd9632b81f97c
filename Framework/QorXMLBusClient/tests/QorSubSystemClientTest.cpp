// The subsystem client on both queue implementations: identity and name, heartbeats and their
// statistics, the heartbeat interval, system commands (targets, the monitor's sender, pause,
// resume, shutdown, interval) and the class priority rules.

#include "Framework/QorXMLBusClient/QorSubSystemClient.h"

#include "Framework/QorXMLBusClient/QorBusErrors.h"
#include "Framework/QorXMLBusClient/QorXMLBusStatistics.h"
#include "Framework/QorXMLBusClient/tests/BusTesting.h"

namespace qor::test {
namespace {

using SubsystemTest = BusTest;

// A SystemCommand from the monitor as it travels on the bus: empty type, class SSM-Subsystem.
void SendCommand(queue::Queue& q, const std::string& command, const std::string& argument,
                 const std::vector<std::string>& targets) {
  QorMessage msg;
  msg.InitMessage("SSMSchemas.xml", "SystemCommand");
  msg.SetMsgType("");
  auto app = msg.RootElement()->ChildElements(Variant("AppInstance"));
  const char* names[] = {"MachineID", "EnterpriseID", "ApplicationID", "InstanceID"};
  for (size_t i = 0; i < 4; ++i) app->ChildElements(Variant(names[i]))->SetValue(Variant(targets[i]));
  msg.RootElement()->ChildElements(Variant("Command"))->SetValue(Variant(command));
  msg.RootElement()->ChildElements(Variant("Argument"))->SetValue(Variant(argument));
  q.Send(msg.XML(), "SSM-Subsystem");
}

class CommandTest : public SubsystemTest {
 protected:
  void SetUp() override {
    SubsystemTest::SetUp();
    if (IsSkipped()) return;
    client = std::make_unique<QorSubSystemClient>();
    client->Connect("app", "ent", "2", "5.1");
    client->SystemCommand.Connect([&](const std::string& c, bool& cancel) {
      commands.push_back(c);
      cancel = cancelNext;
    });
    client->CustomCommand.Connect([&](const std::string& c, const std::string& a) { commands.push_back(c + ":" + a); });
    client->StartReceive();
    monitor = Open("SubMsgQueue");
  }
  // Sends a command and lets the client take it.
  void Command(const std::string& command, const std::string& argument = {},
               std::vector<std::string> targets = {"*", "*", "*", "*"}) {
    SendCommand(*monitor, command, argument, targets);
    RunUntil([&] { return client->IsShutDown() || client->WaitingMessages() == 0; }, 2000);
    loop.AdvanceTime(40);
  }
  std::unique_ptr<QorSubSystemClient> client;
  std::unique_ptr<queue::Queue> monitor;
  std::vector<std::string> commands;
  bool cancelNext = false;
};

TEST_P(SubsystemTest, NameIdentityAndHeartbeatFields) {
  QorSubSystemClient client;
  EXPECT_EQ(Setting("HeartBeatInterval"), "120000");
  client.SetHeartBeatComment("night shift");
  client.RegisterComponent("Router", "2.0");
  client.SubscribeMessage("jobs", Notification);  // before the first connect: no enterprise
  int statisticsEvents = 0;
  client.SetStatistics.Connect([&](const std::shared_ptr<QorXMLBusStatistics>& s) {
    ++statisticsEvents;
    if (statisticsEvents == 1) s->AddStatistic("it's", "apostrophes are names too", "1");
    s->AddStatistic("Load", "messages per minute", std::to_string(statisticsEvents));
  });
  client.Connect("app", "ent", "2", "5.1");
  EXPECT_EQ(client.SubsystemName(), "APP(2)@ENT");
  EXPECT_EQ(client.ApplicationID() + client.EnterpriseID() + client.InstanceID(), "APPENT2");
  client.RegisterComponent("Late", "1");  // the template only: next connect
  auto infos = Infos();
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(Text(*infos[0], {"SubName"}), "APP(2)@ENT");
  EXPECT_EQ(Entries(*infos[0]), (std::vector<std::string>{"JOBS|0|"}));
  loop.AdvanceTime(120000);
  auto beats = Sent();
  ASSERT_EQ(beats.size(), 2u);
  for (const auto& hb : beats) {
    EXPECT_EQ(hb->MsgType(), "SSM");
    EXPECT_EQ(hb->SubType(), "ENT");
    EXPECT_EQ(hb->DeliveryOptions(), NeedNotDeliver);
    EXPECT_EQ(Text(*hb, {"AppInstance", "EnterpriseID"}), "ENT");
    EXPECT_EQ(Text(*hb, {"AppInstance", "ApplicationID"}), "APP");
    EXPECT_EQ(Text(*hb, {"AppInstance", "InstanceID"}), "2");
    EXPECT_EQ(Text(*hb, {"AppInstance", "MachineID"}), modQorXMLClient::LocalComputerName());
    EXPECT_EQ(Text(*hb, {"HeartBeatType"}), "NEWCONT");
    EXPECT_EQ(Text(*hb, {"Source"}), "XML");
    EXPECT_EQ(Text(*hb, {"Version"}), "5.1");
    EXPECT_EQ(Text(*hb, {"Comment"}), "night shift");
    EXPECT_EQ(Text(*hb, {"Components", "Component", "ComponentName"}), "Router");
    EXPECT_EQ(hb->RootElement()->ChildElements(Variant("Components"))->Count(), 1);
    EXPECT_NE(Text(*hb, {"LogPath"}).find("APP_ENT_2"), std::string::npos);
  }
  EXPECT_EQ(Text(*beats[0], {"TimeStamp"}), Text(*beats[1], {"TimeStamp"}));
  // Statistics stay from one heartbeat to the next; the host's later values replace them.
  auto stats = beats[1]->RootElement()->ChildElements(Variant("Statistics"));
  ASSERT_EQ(stats->Count(), 2);
  EXPECT_EQ(Text(*beats[1], {"Statistics", "Statistic", "StatisticID"}), "it's");
  EXPECT_EQ(stats->ChildElements(Variant(2))->ChildElements(Variant("StatisticValue"))->TextValue(), "2");

  // Heartbeats end with Disconnect; the next connect shows the later component.
  client.Disconnect();
  Sent();
  loop.AdvanceTime(360000);
  EXPECT_TRUE(Sent().empty());
  client.SubscribeMessage("jobs", Notification);  // now with the enterprise of the moment
  client.Connect("app", "ent");
  EXPECT_EQ(client.SubsystemName(), "APP@ENT");
  beats = Sent();
  ASSERT_EQ(beats.size(), 1u);
  EXPECT_EQ(beats[0]->RootElement()->ChildElements(Variant("Components"))->Count(), 2);
  EXPECT_EQ(Entries(*Infos().back()), (std::vector<std::string>{"JOBS@ENT|0|"}));
}

TEST_P(SubsystemTest, NoHeartBeatMeansNoHeartbeatsButInformation) {
  QorSubSystemClient client;
  bool asked = false;
  client.SetStatistics.Connect([&](const std::shared_ptr<QorXMLBusStatistics>&) { asked = true; });
  client.Connect("app", "", "", "", true);
  EXPECT_EQ(client.SubsystemName(), "APP");
  loop.AdvanceTime(240000);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(asked);
  EXPECT_EQ(Infos().size(), 3u);
}

TEST_P(SubsystemTest, HeartBeatIntervalKeepsItsRange) {
  QorSubSystemClient client;
  struct Case {
    int32_t write;
    int32_t read;
  } cases[] = {{0, 120}, {3601, 120}, {-5, 120}, {3600, 3600}, {1, 1}};
  for (const Case& c : cases) {
    client.SetHeartBeatInterval(c.write);
    EXPECT_EQ(client.HeartBeatInterval(), c.read) << c.write;
  }
}

TEST_P(SubsystemTest, ProfileConnectsOrFailsWhenInvalid) {
  QorSubSystemClient client;
  QorProfile profile;
  EXPECT_EQ(ErrorOf([&] { client.ConnectProfile(profile); }),
            std::make_pair(BusErrors::InvalidProfile, std::string("ConnectProfile")));
  EXPECT_FALSE(client.IsConnected());
  profile.IsValid = true;
  profile.Application = {"crm", "acme", "7", "3.0"};
  client.ConnectProfile(profile, true);
  EXPECT_EQ(client.SubsystemName(), "CRM(7)@ACME");
  EXPECT_EQ(ErrorOf([&] { client.ConnectProfile(profile); }).first, BusErrors::AlreadyConnected);
}

TEST_P(SubsystemTest, ClassPrioritiesKeepTheMonitorsClassFirst) {
  QorSubSystemClient client;
  client.Connect("app");
  client.AddClassFilterPriorities(Variant("SSM-Subsystem"));
  EXPECT_EQ(client.ClassFilterPriorities().Count(), 0);
  client.AddClassFilterPriorities(Variant("A"));
  client.AddClassFilterPriorities(Variant("B"));
  EXPECT_EQ(client.ClassFilterPriorities().Items(), (std::vector<std::string>{"SSM-Subsystem", "A", "B"}));
  client.RemoveClassFilterPriorities(Variant("SSM-Subsystem"));
  client.RemoveClassFilterPriorities(Variant("A"));
  EXPECT_EQ(client.ClassFilterPriorities().Count(), 2);
  client.RemoveClassFilterPriorities(Variant("B"));
  EXPECT_EQ(client.ClassFilterPriorities().Count(), 0);
  // Pause filters for the monitor alone; resume brings the list back as it was.
  client.ResumeClient();
  EXPECT_EQ(client.ClassFilterPriorities().Count(), 0);
  client.AddClassFilterPriorities(Variant("A"));
  client.PauseClient();
  client.PauseClient(true);
  EXPECT_EQ(client.ClassFilterPriorities().Items(), (std::vector<std::string>{"SSM-Subsystem"}));
  client.AddClassFilterPriorities(Variant("C"));
  client.ResumeClient();
  EXPECT_EQ(client.ClassFilterPriorities().Items(), (std::vector<std::string>{"SSM-Subsystem", "A"}));
}

TEST_P(SubsystemTest, PollingStripsTheEnterprise) {
  QorSubSystemClient client;
  client.SubscribeMessage("orders", Notification);
  client.Connect("app", "ent");
  client.SubscribeMessage("orders", Notification);
  QorSubSystemClient sender;
  sender.Connect("other", "ent");
  sender.Send(*Message("orders"));
  client.SetTimeOut(2000);
  client.SetPollingInterval(100);
  std::shared_ptr<QorMessage> got;
  loop.AdvanceTime(50);  // the changed list reaches the bus
  sender.Send(*Message("orders"));
  ASSERT_TRUE(client.GetNextMessage(got));
  EXPECT_EQ(got->MsgType(), "ORDERS");
}

TEST_P(SubsystemTest, ReceivedMessagesNameTheirSenderWhileTheyAreHandled) {
  QorSubSystemClient client;
  client.Connect("app", "ent");
  client.SubscribeMessage("orders", Notification);
  std::vector<std::string> senders;
  client.ReceivedMsg.Connect([&](std::shared_ptr<QorMessage>&, bool& remove) {
    senders.push_back(client.CurrentSender());
    remove = true;
  });
  client.StartReceive();
  QorSubSystemClient sender;
  sender.Connect("other", "ent");
  loop.AdvanceTime(50);  // the changed list reaches the bus
  sender.Send(*Message("orders"));
  RunUntil([&] { return !senders.empty(); });
  EXPECT_EQ(senders, (std::vector<std::string>{Sender()}));
  EXPECT_EQ(client.CurrentSender(), "");
}

TEST_P(CommandTest, TargetsMatchStarOrOwnValueIgnoringCase) {
  std::string me = modQorXMLClient::LocalComputerName();
  struct Case {
    std::vector<std::string> targets;
    bool reaches;
  } cases[] = {
      {{"*", "*", "*", "*"}, true},
      {{"*", "ent", "app", "2"}, true},
      {{me, "ENT", "App", "*"}, true},
      {{"OTHERHOST", "*", "*", "*"}, false},
      {{"*", "other", "*", "*"}, false},
      {{"*", "*", "*", "3"}, false},
  };
  for (const Case& c : cases) {
    commands.clear();
    Command("Reindex", "now", c.targets);
    EXPECT_EQ(commands.size(), c.reaches ? 1u : 0u) << c.targets[0] << c.targets[1] << c.targets[2] << c.targets[3];
  }
  EXPECT_EQ(commands, (std::vector<std::string>{}));
}

TEST_P(CommandTest, PauseResumeAndCancel) {
  client->AddClassFilterPriorities(Variant("A"));
  cancelNext = true;
  Command("SystemPause", "Immediate");
  EXPECT_FALSE(client->IsPaused());
  cancelNext = false;
  Command("SystemPause", "Immediate");
  EXPECT_TRUE(client->IsPaused());
  EXPECT_EQ(client->ClassFilterPriorities().Items(), (std::vector<std::string>{"SSM-Subsystem"}));
  Command("SystemResume");
  EXPECT_FALSE(client->IsPaused());
  EXPECT_EQ(commands, (std::vector<std::string>{"SystemPause", "SystemPause", "SystemResume"}));
  Command("systempause");  // names are exact: a custom command
  EXPECT_FALSE(client->IsPaused());
  EXPECT_EQ(commands.back(), "systempause:");
}

TEST_P(CommandTest, HeartbeatIntervalCommandKeepsTheRange) {
  Command("HBInterval", "90500");
  EXPECT_EQ(client->HeartBeatInterval(), 90);
  for (const char* bad : {"0", "-1000", "999", "3600001", "abc"}) {
    Command("HBInterval", bad);
    EXPECT_EQ(client->HeartBeatInterval(), 90) << bad;
  }
  EXPECT_TRUE(commands.empty());
}

TEST_P(CommandTest, OnlyTheMonitorsSenderIsObeyed) {
  client.reset();
  Put(modQorXMLClient::kTitle, "MonitorSender", "ssm-monitor");
  client = std::make_unique<QorSubSystemClient>();
  client->Connect("app", "ent", "2");
  client->StartReceive();
  Command("SystemShutDown");
  EXPECT_FALSE(client->IsShutDown());
  Put(modQorXMLClient::kTitle, "MonitorSender", "");
  client = std::make_unique<QorSubSystemClient>();
  client->Connect("app", "ent", "2");
  client->StartReceive();
  Command("SystemShutDown");
  EXPECT_FALSE(client->IsShutDown());
}

TEST_P(CommandTest, ShutDownLeavesTheBusForGood) {
  Infos();
  Command("SystemShutDown");
  ASSERT_TRUE(client->IsShutDown());
  EXPECT_TRUE(client->IsConnected());
  EXPECT_EQ(client->WaitingMessages(), 0);
  std::shared_ptr<QorMessage> msg;
  EXPECT_EQ(ErrorOf([&] { client->GetNextMessage(msg); }),
            std::make_pair(BusErrors::NotConnected, std::string("QorSubSystemClient")));
  EXPECT_EQ(ErrorOf([&] { client->Connect("app"); }).first, BusErrors::AlreadyConnected);
  EXPECT_EQ(ErrorOf([&] { client->Disconnect(); }).first, BusErrors::NotConnected);
  auto infos = Infos();
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_EQ(Text(*infos[0], {"InfoState"}), "2");
  Sent();
  loop.AdvanceTime(360000);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Infos().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SubsystemTest, ::testing::Values("sqlite", "amqp"), QueueKindName);
INSTANTIATE_TEST_SUITE_P(Kinds, CommandTest, ::testing::Values("sqlite", "amqp"), QueueKindName);

}  // namespace
}  // namespace qor::test
