#pragma once
// One message as a queue holds it: the message text, its class on the queues and the sender
// the queue's transport vouches for.

#include <cstdint>
#include <string>

namespace qor::queue {

struct QueueMessage {
  std::string Body;      // the message's XML text
  std::string MsgClass;  // its class ("" when sent without one)
  // Who wrote it, as the transport knows it (never as the message claims): the operating
  // system's user of the writing process on the embedded queue, the broker-checked login on
  // the broker queue.
  std::string Sender;
  uint64_t Id = 0;  // the queue's handle of the message while it is held
};

}  // namespace qor::queue
