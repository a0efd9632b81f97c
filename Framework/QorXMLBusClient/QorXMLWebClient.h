#pragma once
// QorXMLWebClient: the stateless bus client of one web page request. It attaches to a bus
// session named by the page's session identifier, sends, polls and detaches; it keeps no
// subscriptions, has no timers and raises no events. Every information message carries
// SessionTimeout, the seconds the bus keeps the idle session.
//
// Errors: 2420 with the source "CheckAttached"; 2422 with "Connect" or "Disconnect"; 91 for the
// queue operations before the first Connect; 13 for ScriptSend without a message.

#include <cstdint>
#include <memory>
#include <string>

#include "Framework/QorXMLBusClient/QorBusEnums.h"
#include "Platform/Queue/Queue.h"
#include "Platform/Runtime/Variant.h"

namespace qor {
class QorMessage;

class QorXMLWebClient {
 public:
  // Reads "QueueImp", "InfoInterval", "PollingInterval" and "SessionTimeout" and opens the
  // sending queue.
  QorXMLWebClient();
  ~QorXMLWebClient();
  QorXMLWebClient(const QorXMLWebClient&) = delete;
  QorXMLWebClient& operator=(const QorXMLWebClient&) = delete;

  int32_t TimeOut() const { return timeOut_; }
  void SetTimeOut(int32_t ms) { timeOut_ = ms; }
  int32_t PollingInterval() const { return pollingInterval_; }
  void SetPollingInterval(int32_t ms) { pollingInterval_ = ms; }
  std::string SubDirectMsgType() const { return "&" + computerName_; }
  // The current session identifier ("" while detached).
  std::string SubDirectSubType() const { return sessionId_; }
  // The receiving queue's count when attached; 0 otherwise.
  int32_t WaitingMessages();
  // Attaches to SessionID as SubName (upper-cased) with new receiving and information queues;
  // InfoState 0 goes out. An empty SessionID raises 2422 and leaves the client detached.
  void Connect(const std::string& SubName, const std::string& SessionID);
  void Send(QorMessage& Msg, int32_t options = MustDeliver, const std::string& EnterpriseID = {});
  // As Send with the message in a variant; 13 when it holds none.
  void ScriptSend(const Variant& Msg, int32_t options, const std::string& EnterpriseID);
  bool GetNextMessage(std::shared_ptr<QorMessage>& Msg);
  // The next message, or nullptr when none came.
  std::shared_ptr<QorMessage> ScriptGetNextMessage();
  void DisposeLastMessage(bool Remove);
  int32_t SessionTimeout() const { return sessionTimeout_; }
  void SetSessionTimeout(int32_t seconds) { sessionTimeout_ = seconds; }
  // Detaches (a given SessionID or SubName replaces the stored one first): InfoState 2 goes
  // out through a new information queue, which is flushed and dropped. 2422 when no session
  // identifier is known.
  void Disconnect(const std::string& SubName = {}, const std::string& SessionID = {});
  void ClearAllMessages();
  int32_t ReceiveLimit() const;
  void SetReceiveLimit(int32_t value);
  void AddClassFilterPriorities(const Variant& Class);
  void RemoveClassFilterPriorities(const Variant& Class = Variant::Missing());
  void UpdateClassFilterPriorities();
  bool GetNextMessageText(std::string& MsgText);

 private:
  void CheckAttached() const;
  queue::Queue& Receiving() const;
  std::unique_ptr<queue::Queue> NewQueue(const std::string& name, const std::string& subQueue = {}) const;
  void SendInfoState(int32_t state);

  std::string queueImp_;
  int32_t pollingInterval_ = 1000;
  int32_t timeOut_ = 0;
  int32_t sessionTimeout_ = 300;
  std::string computerName_;
  std::string sessionId_;
  std::string subName_;
  std::shared_ptr<QorMessage> infoTemplate_;
  std::unique_ptr<queue::Queue> qMsgQueue_;
  std::unique_ptr<queue::Queue> qInfoQueue_;
  std::unique_ptr<queue::Queue> qSubQueue_;
};

}  // namespace qor
