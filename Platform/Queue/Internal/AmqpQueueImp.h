#pragma once
// Queues on an AMQP 0-9-1 broker (librabbitmq). One topic exchange "<prefix>.bus" carries the
// bus: a session's receiving queue "<prefix>.sub.<session>" is bound to its direct key, the
// monitor's class and its Notification subscriptions; a Workflow subscription shares the
// queue "<prefix>.work.<key>" among its subscribers; what no binding takes goes through the
// alternate exchange to "<prefix>.SubMsgQueue". Information messages go to
// "<prefix>.SubInfoQueue". Messages are persistent and published with confirmation, so a
// Send that returned is on the broker; deliveries are acknowledged only when their handling
// ends with Remove (a consumer that dies hands them back to the broker).
//
// A broker that goes away (killed, restarted, cut off by the network) is survived: every wait
// on it is bounded (a connect, each request and each confirmation: kRpcTimeoutMs), a failure
// drops the connection and what it held (deliveries not yet removed, which the broker offers
// again), and the next call after a short pause (kRetryMs)
// reconnects by itself and takes up the queue, its bindings and its consumers as Open made
// them. Until then every call raises kAmqpFailed "AMQP broker away: ..." at once, without
// waiting, so the caller's event loop goes on. A Send whose connection fails is tried once
// more on a fresh one before it raises: a Send that returned is on the broker, one that
// raised may be there too (at least once, never lost).
//
// Confirmations are matched to messages by their publish numbers on the channel (the
// broker's delivery tags, one or all up to a tag at a time), so the messages of a SendBatch
// are published one after another and their confirmations waited for together; a Send on its
// own waits for its own number, settling the batch's that come before it on the way. A
// connection that fails or closes fails every message it holds unconfirmed, with the reason.

#include <amqp.h>

#include <deque>
#include <memory>
#include <set>

#include "Platform/Queue/Internal/BrokerProbe.h"
#include "Platform/Queue/Internal/ConfirmTracker.h"
#include "Platform/Queue/Internal/ImpOptions.h"
#include "Platform/Queue/Internal/QueueImp.h"

namespace qor::queue {

class AmqpQueueImp : public QueueImp {
 public:
  explicit AmqpQueueImp(const ImpOptions& options);
  ~AmqpQueueImp() override;

  void Open(const std::string& queueName, const std::string& subQueueId) override;
  void Send(const std::string& body, const std::string& msgClass) override;
  void SendInBatch(const std::string& body, const std::string& msgClass, SendBatch& batch) override;
  std::optional<QueueMessage> Next(const std::vector<std::string>& classes, ReadPosition* position) override;
  void Dispose(bool remove) override;
  int32_t Count(int32_t selector) override;
  void Clear() override;
  void Flush() override {}
  void Close() override;

  // The routing key of a class and the binding key of a subscription (type, subtype).
  static std::string RoutingKey(const std::string& msgClass);
  static std::string BindingKey(const std::string& type, const std::string& subType);

  // The bound on each wait for the broker, and the pause between reconnects. What follows a
  // pause is a non-blocking probe of the address, so the pause stays short and does not grow:
  // a broker that comes back is taken up within a quarter of a second of taking connections
  // (with pauses doubling to 4 s, a broker back after 8 s waited almost 4 s more).
  static constexpr int kRpcTimeoutMs = 2000;
  static constexpr int64_t kRetryMs = 250;
  // Messages a connection holds published and unconfirmed at most: a batch's next publish
  // first waits (bounded) for the oldest, so a link that stopped answering never fills the
  // socket's buffer (where a publish would wait for TCP itself) and memory stays bounded.
  static constexpr size_t kMaxUnconfirmed = 256;
  // Whether the connection is up (false from a failure until a reconnect succeeded).
  bool IsAway() const { return away_; }
  // Connections made again after a failure, over the object's life.
  uint64_t Reconnects() const { return reconnects_; }

 private:
  struct Delivery {
    QueueMessage msg;
    uint64_t tag = 0;
  };
  void Connect();
  // Declares, binds and consumes what Open asked for on a fresh connection.
  void Attach();
  // A live connection, made again when the broker was away and the pause is over (at once
  // when now); raises kAmqpFailed "broker away" otherwise.
  void Live(bool now = false);
  // Forgets what the connection held (held and buffered deliveries, consumers, declarations,
  // confirm mode, the probe, and the messages it has not had confirmed, which fail with
  // why), as a dropped or closed connection leaves nothing of it.
  void ForgetConnection(const std::string& why);
  // Forgets the connection after a failure and schedules the next try.
  void Drop(const std::string& why);
  std::optional<QueueMessage> Look(const std::vector<std::string>& classes, ReadPosition* position);
  // Sends on a live connection, once more on a fresh one when that fails: waits for the
  // confirmation when pending is null, else leaves it waiting in pending.
  void SendOne(const std::string& body, const std::string& msgClass, const std::shared_ptr<PendingSend>& pending);
  void Publish(const std::string& body, const std::string& msgClass, const std::shared_ptr<PendingSend>& pending);
  // Waits (bounded: kRpcTimeoutMs without a confirmation) until target is settled, or every
  // message unconfirmed when target is null; raises when the connection fails.
  void AwaitConfirms(const PendingSend* target);
  // Settles what has come without waiting; raises when the connection failed or the oldest
  // confirmation is kRpcTimeoutMs late.
  void PollConfirms();
  // Settles what a frame from the broker confirms or refuses; raises when it closes.
  void TakeConfirmFrame(const amqp_frame_t& frame);
  std::string ReadQueueName() const;
  void Check(amqp_rpc_reply_t reply, const char* what);
  void CheckRpc(const char* what);
  void Declare(const std::string& queue);
  void Bind(const std::string& queue, const std::string& key, bool bind = true);
  // Consumes queue; the channel's window (kPrefetch) is set before the first consumer.
  void Consume(const std::string& queue);
  void ConsumeWorkflows();
  // Takes every delivery already at hand (waiting at most waitMs for the first).
  void Drain(int waitMs);
  uint32_t Waiting(const std::string& queue);
  void Record(const std::string& body);
  std::string Name(const std::string& what) const { return prefix_ + "." + what; }
  std::string SessionQueue() const { return Name("sub." + subQueue_); }
  std::string SessionKey() const;

  std::string host_, vhost_, user_, password_, prefix_;
  int port_ = 5672;
  std::string queue_, subQueue_;
  amqp_connection_state_t conn_ = nullptr;
  bool confirms_ = false;
  ConfirmTracker unconfirmed_;
  std::set<std::string> consuming_;
  uint16_t prefetch_ = 0;  // the window the channel gives its next consumer
  std::set<std::string> declared_;  // sessions whose queue this connection declared
  std::deque<Delivery> buffer_;
  uint64_t nextId_ = 1;
  uint64_t held_ = 0;
  bool reader_ = false;  // a reader of the sending or information queue (consumes it)
  bool away_ = false;
  std::string awayReason_;
  int64_t retryAtMs_ = 0;
  uint64_t reconnects_ = 0;
  BrokerProbe probe_;
};

}  // namespace qor::queue
