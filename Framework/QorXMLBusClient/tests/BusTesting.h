#pragma once
// A fixture for the bus clients' tests, run on both queue implementations: a settings folder
// of the test's own whose schema folder is the project's schemas/, the queue implementation of
// the kind, the monitor's sender setting, an event loop on the manual clock, and a status
// monitor's view of the information and sending queues.

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/QorRegistry/QorRegistry.h"
#include "Framework/QorXMLBusClient/modQorXMLClient.h"
#include "Framework/QorXMLMessage/QorMessage.h"
#include "Framework/QorXMLMessage/QorMsgElement.h"
#include "Platform/Queue/Queue.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/EventLoop.h"
#include "testing/QorFixtures.h"
#include "testing/QorQueueTesting.h"
#include "testing/QorTesting.h"
#include "testing/TempSettings.h"

namespace qor::test {

class BusTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    QOR_SKIP_WITHOUT_BROKER(GetParam());
    Clock::UseManual(Date{46000.5});
    Put("QorXMLMessageLib", "SchemaPath", std::string(QOR_SCHEMAS));
    imp = QueueImpFor(GetParam(), (settings.path() / "queues").string());
    Put(modQorXMLClient::kTitle, "QueueImp", imp);
    Put(modQorXMLClient::kTitle, "MonitorSender", Sender());
    modQorXMLClient::SendCounter() = 0;
  }
  void TearDown() override {
    infoReader.reset();
    msgReader.reset();
    Clock::UseSystem();
  }

  static void Put(const std::string& app, const std::string& name, const std::string& value) {
    QorRegistry reg;
    reg.SetApplicationID(app);
    reg.PutSetting("", name, Variant(value));
  }
  static std::string Setting(const std::string& name) {
    QorRegistry reg;
    reg.SetApplicationID(modQorXMLClient::kTitle);
    return CStr(reg.GetSetting("", name));
  }
  // Who the queue says sent what this process sends.
  std::string Sender() const { return GetParam() == "amqp" ? "guest" : getpwuid(geteuid())->pw_name; }

  std::unique_ptr<queue::Queue> Open(const std::string& name, const std::string& session = {}) const {
    auto q = std::make_unique<queue::Queue>();
    q->SetImplementation(imp);
    q->SetQueueName(name);
    if (!session.empty()) q->SetSubQueueID(session);
    return q;
  }

  // Takes every message off a monitor's queue, as messages (with their classes in classes).
  static std::vector<std::shared_ptr<QorMessage>> Take(queue::Queue& q, std::vector<std::string>* classes = nullptr) {
    std::vector<std::shared_ptr<QorMessage>> out;
    std::string text, sender, cls;
    while (q.GetNextMessageText(text, sender, cls)) {
      out.push_back(modQorXMLClient::ReadMessage(text));
      if (classes) classes->push_back(cls);
      q.DisposeLastMessage(true);
    }
    return out;
  }
  // The SubsystemInfo messages sent since the last call.
  std::vector<std::shared_ptr<QorMessage>> Infos() {
    if (!infoReader) infoReader = Open("SubInfoQueue");
    return Take(*infoReader);
  }
  // The messages left on the sending queue (heartbeats, unrouted) since the last call.
  std::vector<std::shared_ptr<QorMessage>> Sent() {
    if (!msgReader) msgReader = Open("SubMsgQueue");
    return Take(*msgReader);
  }

  // A child's text ("" when missing) along a path of names: Text(msg, {"Msgs", "Msg"}).
  static std::string Text(const QorMessage& msg, const std::vector<std::string>& path) {
    std::shared_ptr<QorMsgElement> e = msg.RootElement();
    for (const std::string& name : path) {
      if (!e->Exists(name)) return {};
      e = e->ChildElements(Variant(name));
    }
    return e->TextValue();
  }
  // The subscription entries of an information message as "TYPE|delivery|SUB".
  static std::vector<std::string> Entries(const QorMessage& msg) {
    std::vector<std::string> out;
    std::shared_ptr<QorMsgElement> root = msg.RootElement();
    if (!root->Exists("Msgs")) return out;
    for (const auto& entry : root->ChildElements(Variant("Msgs"))->NewEnum()) {
      out.push_back(entry->ChildElements(Variant("MsgType"))->TextValue() + "|" +
                    entry->ChildElements(Variant("DeliveryType"))->TextValue() + "|" +
                    entry->ChildElements(Variant("SubType"))->TextValue());
    }
    return out;
  }

  // An application message of type and subtype.
  static std::shared_ptr<QorMessage> Message(const std::string& type, const std::string& subType = {}) {
    auto msg = std::make_shared<QorMessage>();
    msg->InitMessage("XMLBusSchemas.xml", "SubsystemInfo");
    msg->SetMsgType(type);
    msg->SetSubType(subType);
    msg->RootElement()->ChildElements(Variant("SubName"))->SetValue(Variant("payload"));
    return msg;
  }

  // Runs the loop until pred holds, moving the manual clock on as needed.
  void RunUntil(const std::function<bool()>& pred, int64_t ms = 5000) {
    for (int64_t t = 0; t < ms && !pred(); t += 20) loop.AdvanceTime(20);
  }

  // The number of an error call raises, with its source.
  static std::pair<int32_t, std::string> ErrorOf(const std::function<void()>& call) {
    try {
      call();
    } catch (const Error& e) {
      return {e.Number(), e.Source()};
    }
    return {0, ""};
  }

  TempSettings settings;
  EventLoop loop;
  std::string imp;
  std::unique_ptr<queue::Queue> infoReader, msgReader;
};

}  // namespace qor::test
