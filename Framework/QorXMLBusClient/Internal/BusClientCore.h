#pragma once
// What the plain bus client and the subsystem client share: the settings, the session
// identity, the three queues, the subscription list, the information messages and their
// timer, sending, polling and event-driven receiving, and the class priority list.

#include <memory>
#include <string>
#include <vector>

#include "Framework/QorXMLBusClient/Internal/QorMsgInfo.h"
#include "Platform/Runtime/QorTimer.h"
#include "Platform/Queue/Queue.h"
#include "Platform/Runtime/Variant.h"

namespace qor {
class QorMessage;

class BusClientCore {
 public:
  BusClientCore(const BusClientCore&) = delete;
  BusClientCore& operator=(const BusClientCore&) = delete;

 protected:
  // Creation steps 1 to 7; source names the client in its errors.
  explicit BusClientCore(std::string source);
  virtual ~BusClientCore();

  // Raises the not-connected error unless connected (and not shut down).
  void CheckConnected() const;
  bool Connected() const { return connected_ && !shutDown_; }

  void Subscribe(const std::string& MsgType, int32_t DeliveryType, const std::string& SubType,
                 const std::string& EnterpriseID);
  void Unsubscribe(const std::string& MsgType, const std::string& SubType, const std::string& EnterpriseID);
  // Information message of state 0, 1 (skipped at a backlog of 50) or 2.
  void SendInfoState(int32_t state);
  // Leaves the bus: the list emptied, the information timer off, InfoState 2, the receiving
  // queue stopped for good.
  void Leave();
  void AddClasses(const Variant& Class);
  void RemoveClasses(const Variant& Class);

  // A typed message arrived in event-driven receiving (its type already stripped).
  virtual void OnReceived(std::shared_ptr<QorMessage>& Msg, bool& Remove) = 0;
  // A message with an empty type arrived (Remove is already true).
  virtual void OnUntyped(const std::shared_ptr<QorMessage>&, const std::string&) {}
  // A queue reported an error; label is "SubMsgQueue." or "SubsystemQueue.".
  virtual void OnQueueError(Error& error, const std::string& label) = 0;
  virtual void OnInfoTick();

  std::string source_;
  std::string subName_;
  bool connected_ = false;
  bool receiving_ = false;
  bool shutDown_ = false;
  std::vector<QorMsgInfo> subscriptions_;
  std::string sessionId_;
  std::string computerName_;
  int32_t infoInterval_ = 120000;
  int32_t pollingInterval_ = 1000;
  int32_t timeOut_ = 0;
  std::string queueImp_;
  std::shared_ptr<QorMessage> infoTemplate_;
  std::shared_ptr<QorMessage> infoMsg_;
  std::unique_ptr<QorTimer> infoTimer_;
  queue::Queue qSubQueue_;
  queue::Queue qMsgQueue_;
  queue::Queue qInfoQueue_;

 private:
  void QueueReceived(const queue::QueueMessage& m, bool& Remove);
};

}  // namespace qor
