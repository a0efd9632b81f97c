#pragma once
// What a queue implementation does for the queue object (Queue.h): one named queue (and
// sub-queue) of one store or broker, opened once, read one held message at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Queue/QueueMessage.h"
#include "Platform/Queue/ReadPosition.h"
#include "Platform/Queue/SendBatch.h"

namespace qor::queue {

class QueueImp {
 public:
  virtual ~QueueImp() = default;
  // Opens the queue queueName (serving subQueueId when not empty). Called again when either
  // changes.
  virtual void Open(const std::string& queueName, const std::string& subQueueId) = 0;
  // Queues body under msgClass, committed (durable) when it returns.
  virtual void Send(const std::string& body, const std::string& msgClass) = 0;
  // Queues body as a message of batch: published when it returns, settled by the batch's
  // Commit. Where Send commits at once, the message is settled here.
  virtual void SendInBatch(const std::string& body, const std::string& msgClass, SendBatch& batch) {
    Send(body, msgClass);
    auto sent = std::make_shared<PendingSend>();
    sent->Settle(true);
    batch.Add(std::move(sent));
  }
  // The first waiting message whose class classes lists (any class when empty; earlier
  // entries first, then oldest first) and that is not behind position (when given); it is
  // held until Dispose. A message still held is let go first. The position may be moved on
  // over messages behind it that the read passed; putting the message answered behind it is
  // the caller's.
  virtual std::optional<QueueMessage> Next(const std::vector<std::string>& classes, ReadPosition* position) = 0;
  // Ends the held message's handling: remove takes it off the queue (acknowledged), otherwise
  // it stays waiting. Nothing when none is held.
  virtual void Dispose(bool remove) = 0;
  // 1: messages waiting in the whole queue; 3 (or anything else): in this sub-queue.
  virtual int32_t Count(int32_t selector) = 0;
  // Removes the waiting messages of this sub-queue.
  virtual void Clear() = 0;
  // Everything sent is on its way (a no-op where Send already commits).
  virtual void Flush() = 0;
  // Lets the held message go and closes the connection or store.
  virtual void Close() = 0;
};

}  // namespace qor::queue
