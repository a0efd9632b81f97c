#pragma once
// QorXMLBusClient: a program's plain client of the XML message bus. It sends schema-validated
// messages, subscribes to message types (announced in SubsystemInfo messages at connect, every
// information interval and 50 ms after a change) and takes its messages off the bus by
// polling or by events. The queues behind it are the implementation the setting "QueueImp"
// names (Platform/Queue/Queue.h).
//
// Errors: the not-connected and already-connected errors of QorBusErrors.h with the source
// "QorXMLBusClient"; the queue's, the timer's and the message library's reach the caller.

#include <cstdint>
#include <memory>
#include <string>

#include "Framework/QorXMLBusClient/Internal/BusClientCore.h"
#include "Framework/QorXMLBusClient/QorBusEnums.h"
#include "Platform/Runtime/Event.h"

namespace qor {

class QorXMLBusClient : public BusClientCore {
 public:
  // Reads the settings "InfoInterval", "PollingInterval" and "QueueImp" and opens the queues.
  QorXMLBusClient();
  // Closes the receiving queue and, when connected, disconnects.
  ~QorXMLBusClient() override;

  int32_t PollingInterval() const { return pollingInterval_; }
  void SetPollingInterval(int32_t ms) { pollingInterval_ = ms; }
  // "&" and the computer name: the type that addresses this client directly.
  std::string SubDirectMsgType() const { return "&" + computerName_; }
  // The session identifier: the subtype that addresses this client directly.
  std::string SubDirectSubType() const { return sessionId_; }
  bool IsConnected() const { return connected_; }
  // The receiving queue's count (selector 3) when connected; 0 otherwise.
  int32_t WaitingMessages();
  std::string SessionID() const { return sessionId_; }
  std::string ClientVersion() const;
  // Milliseconds GetNextMessage waits; 0 or less looks once.
  int32_t TimeOut() const { return timeOut_; }
  void SetTimeOut(int32_t ms) { timeOut_ = ms; }

  // Adds a subscription (type qualified with EnterpriseID, subtype upper-cased); a key already
  // there keeps its first record. Failures are swallowed.
  void SubscribeMessage(const std::string& MsgType, int32_t MsgDeliveryType, const std::string& SubType = {},
                        const std::string& EnterpriseID = {});
  void UnsubscribeMessage(const std::string& MsgType, const std::string& SubType = {},
                          const std::string& EnterpriseID = {});
  // Joins the bus as SubName (upper-cased); InfoState 0 goes out. Already connected: 2421.
  void Connect(const std::string& SubName);
  // Leaves the bus; InfoState 2 goes out. Not connected: 2420.
  void Disconnect();
  void StartReceive();
  void StopReceive();
  // The next message (waiting TimeOut ms at most); Msg gets it (a new object when null). Its
  // type stays as the queue gives it.
  bool GetNextMessage(std::shared_ptr<QorMessage>& Msg);
  void DisposeLastMessage(bool Remove);
  // Sends a copy of Msg's text; Msg's type is back afterwards, its delivery options changed.
  void Send(QorMessage& Msg, int32_t options = MustDeliver, const std::string& EnterpriseID = {});
  int32_t ReceiveLimit() const { return qSubQueue_.ReceiveLimit(); }
  void SetReceiveLimit(int32_t value) { qSubQueue_.SetReceiveLimit(value); }
  // A class, or an array of classes, appended to the receiving queue's priority list.
  void AddClassFilterPriorities(const Variant& Class);
  // Without an argument: clears the list.
  void RemoveClassFilterPriorities(const Variant& Class = Variant::Missing());
  void UpdateClassFilterPriorities() { qSubQueue_.UpdateClassFilterPriorities(); }
  bool IsReceiving() const { return receiving_; }
  // The receiving queue's priority list as it stands.
  const queue::ClassFilterList& ClassFilterPriorities() { return qSubQueue_.ClassFilterPriorities(); }

  Event<std::shared_ptr<QorMessage>&, bool&> ReceivedMsg;
  // Obsolete, still raised: a queue's error with "SubMsgQueue." or "SubsystemQueue." before
  // its source.
  Event<Error&> ReceivedErr;

 private:
  void OnReceived(std::shared_ptr<QorMessage>& Msg, bool& Remove) override { ReceivedMsg.Raise(Msg, Remove); }
  void OnQueueError(Error& error, const std::string& label) override;
};

}  // namespace qor
