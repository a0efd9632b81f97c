#pragma once
// Queue: the queue object of the bus clients. It loads the implementation its Implementation
// text names (the setting "QueueImp"):
// - "QorXMLQueueLib.QorFileImp" (the default): the embedded durable queue, one SQLite
//   database per queue folder (option "folder", else the settings folder's "XMLQueues"); a
//   message is committed when Send returns and survives a crash of the process;
// - "QorXMLQueueLib.QorAmqpImp": queues on an AMQP 0-9-1 broker (options "host", "port",
//   "vhost", "user", "passwordfile", "prefix"), persistent messages acknowledged only when
//   their handling ends with Remove.
// Options follow the name after ";" as "key=value". Every reader and writer of one folder
// or broker (and prefix) shares one bus; BusRoute.h says how messages find their readers.
//
// Messages are XML texts; the bus clients turn them into QorMessage objects. Event-driven
// receiving polls the implementation on the thread's event loop.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Queue/ClassFilterList.h"
#include "Platform/Queue/QueueMessage.h"
#include "Platform/Queue/ReadPosition.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::queue {

class QueueImp;

// The implementation names the queue knows.
inline constexpr const char* kFileImp = "QorXMLQueueLib.QorFileImp";
inline constexpr const char* kAmqpImp = "QorXMLQueueLib.QorAmqpImp";

class Queue {
 public:
  Queue();
  ~Queue();
  Queue(const Queue&) = delete;
  Queue& operator=(const Queue&) = delete;

  // The implementation text; given first. An unknown name raises 429 when the queue opens.
  const std::string& Implementation() const { return implementation_; }
  void SetImplementation(const std::string& text);
  // The bus queue ("SubMsgQueue", "SubInfoQueue", "SubsystemQueue"); naming it opens the queue
  // (the implementation's connection or store errors are raised here).
  const std::string& QueueName() const { return queueName_; }
  void SetQueueName(const std::string& name);
  // The session the receiving queue serves.
  const std::string& SubQueueID() const { return subQueueId_; }
  void SetSubQueueID(const std::string& id);

  // Queues text under msgClass (committed when it returns; when a SendBatch::Joiner is alive
  // on this thread, published when it returns and committed by that batch's Commit).
  void Send(const std::string& text, const std::string& msgClass = {});
  // True with the first waiting message (the class filter applied) in text, held until
  // DisposeLastMessage; false when none waits. sender gets who wrote it, msgClass its class.
  bool GetNextMessageText(std::string& text, std::string& sender, std::string& msgClass);
  // Ends the held message's handling; Remove takes it off the queue.
  void DisposeLastMessage(bool Remove);
  // selector 1: messages waiting in the whole queue; 3: in this sub-queue.
  int32_t MessageCount(int32_t selector);
  // Starts ReceivedMsg events: every pass of the event loop's receive timer delivers the
  // waiting messages (at most ReceiveLimit per pass when it is above 0).
  void StartReceive(int32_t flags = 0);
  // Stops the events (stopReceiving true), or also lets the held message go (false: the
  // client disconnects or shuts down).
  void StopReceive(bool stopReceiving);
  // Removes this sub-queue's waiting messages.
  void ClearAllMessages();
  int32_t ReceiveLimit() const { return receiveLimit_; }
  void SetReceiveLimit(int32_t value) { receiveLimit_ = value; }
  // The classes to filter for, highest priority first; applied by UpdateClassFilterPriorities.
  ClassFilterList& ClassFilterPriorities() { return priorities_; }
  void UpdateClassFilterPriorities() { applied_ = priorities_.Items(); }
  // The classes in force.
  const std::vector<std::string>& AppliedClassFilter() const { return applied_; }
  void Flush();
  void Close();
  bool IsOpen() const { return imp_ != nullptr; }
  bool IsReceiving() const { return timer_ != 0; }

  // A message arrived while receiving; the handler sets Remove to take it off the queue (the
  // way for a reader to drop a message it handled or cannot handle). A message left on the
  // queue is not offered again until receiving starts anew, and reading on costs the same
  // however many were left.
  Event<const QueueMessage&, bool&> ReceivedMsg;
  // The implementation failed while receiving; the handler may change the source.
  Event<Error&> ErrorEvent;

  // The receive timer's interval in ms (tests shorten it).
  static constexpr int64_t kReceiveIntervalMs = 20;

 private:
  void Open();
  QueueImp& Imp();
  void ReceivePass();

  std::string implementation_;
  std::string queueName_;
  std::string subQueueId_;
  std::unique_ptr<QueueImp> imp_;
  ClassFilterList priorities_;
  std::vector<std::string> applied_;
  // What this receiving has offered: the messages left are behind it, not offered again.
  ReadPosition position_;
  int32_t receiveLimit_ = 0;
  EventLoop::TimerId timer_ = 0;
  EventLoop* loop_ = nullptr;
};

}  // namespace qor::queue
