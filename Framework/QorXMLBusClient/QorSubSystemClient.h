#pragma once
// QorSubSystemClient: the bus client of one running instance of an application (a subsystem)
// that the system status monitor watches. Beside what QorXMLBusClient does, it sends heartbeats
// with the host's statistics, obeys the monitor's system commands (pause, resume, shut down,
// heartbeat interval) and hands other commands to its host.
//
// System commands are obeyed only when the queue's transport vouches that the monitor sent
// them: the sender must equal the setting "MonitorSender" (the broker login, or the operating
// system user on the embedded queue); with the setting empty, no command is obeyed. A heartbeat
// interval from a command must lie within 1 to 3600 seconds, as the property's. Heartbeats end
// with Disconnect.
//
// Errors: 2420 and 2421 with the source "QorSubSystemClient" (a shut-down client counts as not
// connected for the first, as connected for the second), 2423 from ConnectProfile.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorXMLBusClient/Internal/BusClientCore.h"
#include "Framework/QorXMLBusClient/QorBusEnums.h"
#include "Framework/QorXMLBusClient/QorProfile.h"
#include "Platform/Runtime/Event.h"

namespace qor {
class QorXMLBusStatistics;

class QorSubSystemClient : public BusClientCore {
 public:
  // Reads "InfoInterval", "PollingInterval", "QueueImp", "HeartBeatInterval" and
  // "MonitorSender", opens the queues and makes both templates.
  QorSubSystemClient();
  ~QorSubSystemClient() override;

  int32_t PollingInterval() const { return pollingInterval_; }
  void SetPollingInterval(int32_t ms) { pollingInterval_ = ms; }
  std::string SubDirectMsgType() const { return "&" + computerName_; }
  std::string SubDirectSubType() const { return sessionId_; }
  // Stays true after a system shutdown.
  bool IsConnected() const { return connected_; }
  // The receiving queue's count when connected and not shut down; 0 otherwise.
  int32_t WaitingMessages();
  std::string SessionID() const { return sessionId_; }
  // The library's version (not the application's).
  std::string Version() const;
  int32_t TimeOut() const { return timeOut_; }
  void SetTimeOut(int32_t ms) { timeOut_ = ms; }
  // The heartbeat template's Comment (shows from the next connect on).
  std::string HeartBeatComment() const;
  void SetHeartBeatComment(const std::string& text);
  // Seconds, halves to even; a write outside 1 to 3600 is ignored.
  int32_t HeartBeatInterval() const;
  void SetHeartBeatInterval(int32_t seconds);

  // As QorXMLBusClient's, qualified with the enterprise identifier of the moment.
  void SubscribeMessage(const std::string& MsgType, int32_t MsgDeliveryType, const std::string& SubType = {});
  void UnsubscribeMessage(const std::string& MsgType, const std::string& SubType = {});
  // Connects with the profile's application record; 2423 (source "ConnectProfile") when the
  // profile is not valid.
  void ConnectProfile(const QorProfile& Profile, bool NoHeartBeat = false);
  // Connects as ApplicationID(InstanceID)@EnterpriseID: InfoState 0, a first heartbeat, both
  // timers on (the heartbeat's unless NoHeartBeat).
  void Connect(const std::string& ApplicationID, const std::string& EnterpriseID = {},
               const std::string& InstanceID = {}, const std::string& Version = {}, bool NoHeartBeat = false);
  void Disconnect();
  void StartReceive();
  void StopReceive();
  // As QorXMLBusClient's; on success the type is cut before its first "@".
  bool GetNextMessage(std::shared_ptr<QorMessage>& Msg);
  void DisposeLastMessage(bool Remove);
  void Send(QorMessage& Msg, int32_t options = MustDeliver);
  // Adds a Component to the heartbeat template (shows from the next connect on).
  void RegisterComponent(const std::string& Name, const std::string& Version);
  int32_t ReceiveLimit() const { return qSubQueue_.ReceiveLimit(); }
  void SetReceiveLimit(int32_t value) { qSubQueue_.SetReceiveLimit(value); }
  // "SSM-Subsystem" heads every non-empty list and is never added or removed by the host.
  void AddClassFilterPriorities(const Variant& Class);
  void RemoveClassFilterPriorities(const Variant& Class = Variant::Missing());
  void UpdateClassFilterPriorities() { qSubQueue_.UpdateClassFilterPriorities(); }
  const queue::ClassFilterList& ClassFilterPriorities() { return qSubQueue_.ClassFilterPriorities(); }
  std::string ApplicationID() const { return applicationId_; }
  std::string EnterpriseID() const { return enterpriseId_; }
  std::string InstanceID() const { return instanceId_; }
  // Filters for the monitor's class alone until ResumeClient.
  void PauseClient(bool Immediate = false);
  void ResumeClient();
  bool IsReceiving() const { return receiving_; }
  // While ReceivedMsg is raised: who sent the message, as the queue's transport vouches (the
  // broker login, or the operating-system user on the embedded queue); "" otherwise.
  const std::string& CurrentSender() const { return currentSender_; }
  bool IsPaused() const { return paused_; }
  bool IsShutDown() const { return shutDown_; }
  // The subsystem name: APP, "(" INSTANCE ")" when given, "@" ENTERPRISE when given.
  std::string SubsystemName() const { return subName_; }
  // The heartbeat of the current connection (nullptr before the first connect).
  std::shared_ptr<QorMessage> CurrentHeartBeat() const { return hbMsg_; }

  Event<std::shared_ptr<QorMessage>&, bool&> ReceivedMsg;
  Event<int32_t, const std::string&, const std::string&> ReceivedError;
  Event<const std::shared_ptr<QorXMLBusStatistics>&> SetStatistics;
  Event<const std::string&, bool&> SystemCommand;
  Event<const std::string&, const std::string&> CustomCommand;

 private:
  void OnReceived(std::shared_ptr<QorMessage>& Msg, bool& Remove) override { ReceivedMsg.Raise(Msg, Remove); }
  void OnUntyped(const std::shared_ptr<QorMessage>& Msg, const std::string& sender) override;
  void OnQueueError(Error& error, const std::string& label) override;
  void CheckNotConnected() const;
  void BuildHeartBeat();
  void SendHeartBeat();
  void HandleCommand(QorMessage& Msg);
  void ShutDown();

  std::string applicationId_, enterpriseId_, instanceId_, appVersion_;
  std::string monitorSender_;
  int32_t hbInterval_ = 120000;
  std::unique_ptr<QorTimer> hbTimer_;
  std::shared_ptr<QorMessage> hbTemplate_;
  std::shared_ptr<QorMessage> hbMsg_;
  bool noHeartBeat_ = false;
  bool paused_ = false;
  std::vector<std::string> savedClasses_;
};

}  // namespace qor
