#include "Platform/Queue/Internal/AmqpQueueImp.h"

#include <amqp_tcp_socket.h>
#include <sys/time.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

#include "Platform/Queue/Internal/BusRoute.h"
#include "Platform/Queue/QueueErrors.h"
#include "Platform/Runtime/Strings.h"

namespace qor::queue {
namespace {

constexpr amqp_channel_t kChannel = 1;
// Deliveries the broker may push ahead of their acknowledgement, for every consumer of the
// channel: enough that what was sent while a reader was busy is at hand when it reads (a
// window of a few thousand measured slower).
constexpr uint16_t kPrefetch = 500;

amqp_bytes_t Bytes(const std::string& text) { return amqp_bytes_t{text.size(), const_cast<char*>(text.data())}; }
std::string Text(amqp_bytes_t bytes) { return bytes.bytes ? std::string(static_cast<char*>(bytes.bytes), bytes.len) : std::string(); }
timeval Interval(int64_t ms) { return timeval{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>((ms % 1000) * 1000)}; }
int64_t SteadyMs() { return BrokerProbe::NowMs(); }
// How long the first connection of an object may take (the broker may still be starting);
// a reconnect only follows a probe that reached it and takes kRpcTimeoutMs.
constexpr int64_t kFirstConnectMs = 10000;


// The subscriptions a session's information messages bound, kept per process so that the
// next message can undo what it no longer lists, and so that the session's receiving queue
// learns which shared Workflow queues to consume.
struct SessionBindings {
  std::set<std::string> keys;       // on the session's own queue
  std::set<std::string> workflows;  // shared queues (name and key)
};
std::map<std::string, SessionBindings>& Bindings() {
  static std::map<std::string, SessionBindings> bindings;
  return bindings;
}

std::string Escape(const std::string& part) {
  std::string out;
  for (char c : part) {
    switch (c) {
      case '.': out += "%2E"; break;
      case '*': out += "%2A"; break;
      case '#': out += "%23"; break;
      case '%': out += "%25"; break;
      default: out += c;
    }
  }
  return out;
}

std::string ReadPassword(const ImpOptions& options) {
  std::string file = options.Get("passwordfile");
  if (!file.empty()) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) RaiseWithDetail(err::FileNotFound, kAmqpQueueSource, file);
    return Trim(line);
  }
  if (const char* env = std::getenv("QOR_AMQP_PASSWORD")) return env;
  // The broker's own default account, which it accepts only from the loopback address.
  return "guest";
}

}  // namespace

AmqpQueueImp::AmqpQueueImp(const ImpOptions& options)
    : host_(options.Get("host", "127.0.0.1")),
      vhost_(options.Get("vhost", "/")),
      user_(options.Get("user", "guest")),
      password_(ReadPassword(options)),
      prefix_(options.Get("prefix", "qor")) {
  std::string port = options.Get("port", "5672");
  port_ = std::atoi(port.c_str());
  if (port_ <= 0 || port_ > 65535) Raise(queue::kAmqpInvalidPort, port);
}

AmqpQueueImp::~AmqpQueueImp() { Close(); }

std::string AmqpQueueImp::RoutingKey(const std::string& msgClass) {
  if (msgClass.empty()) return {};
  if (msgClass == BusRoute::kMonitorClass) return msgClass;
  std::string direct = BusRoute::DirectSession(msgClass);
  if (!direct.empty()) return "direct." + Escape(direct);
  std::string type, subType;
  BusRoute::SplitClass(msgClass, type, subType);
  return subType.empty() ? Escape(type) : Escape(type) + "." + Escape(subType);
}

std::string AmqpQueueImp::BindingKey(const std::string& type, const std::string& subType) {
  return Escape(UCase(type)) + "." + (subType.empty() ? std::string("#") : Escape(UCase(subType)));
}

std::string AmqpQueueImp::SessionKey() const { return "direct." + Escape(subQueue_); }

void AmqpQueueImp::Check(amqp_rpc_reply_t reply, const char* what) {
  switch (reply.reply_type) {
    case AMQP_RESPONSE_NORMAL:
      return;
    case AMQP_RESPONSE_NONE:
      Raise(queue::kAmqpFailed, std::string(what) + ": no reply");
    case AMQP_RESPONSE_LIBRARY_EXCEPTION:
      Raise(queue::kAmqpFailed, std::string(what) + ": " + amqp_error_string2(reply.library_error));
    case AMQP_RESPONSE_SERVER_EXCEPTION:
      if (reply.reply.id == AMQP_CONNECTION_CLOSE_METHOD) {
        auto* m = static_cast<amqp_connection_close_t*>(reply.reply.decoded);
        Raise(queue::kAmqpFailed, std::string(what) + ": " + Text(m->reply_text));
      }
      if (reply.reply.id == AMQP_CHANNEL_CLOSE_METHOD) {
        auto* m = static_cast<amqp_channel_close_t*>(reply.reply.decoded);
        Raise(queue::kAmqpFailed, std::string(what) + ": " + Text(m->reply_text));
      }
      Raise(queue::kAmqpFailed, std::string(what) + ": server error");
  }
  Raise(queue::kAmqpFailed, what);
}

void AmqpQueueImp::CheckRpc(const char* what) { Check(amqp_get_rpc_reply(conn_), what); }

void AmqpQueueImp::Connect() {
  conn_ = amqp_new_connection();
  amqp_socket_t* socket = amqp_tcp_socket_new(conn_);
  if (!socket) Raise(queue::kAmqpFailed, "socket");
  // Every later wait on the broker is bounded, so a broker cut off by the network is noticed
  // (and the caller's loop goes on) instead of a read that waits for TCP to give up.
  timeval rpc = Interval(kRpcTimeoutMs);
  amqp_set_handshake_timeout(conn_, &rpc);
  amqp_set_rpc_timeout(conn_, &rpc);
  timeval timeout = Interval(reconnects_ == 0 && !away_ ? kFirstConnectMs : kRpcTimeoutMs);
  int status = amqp_socket_open_noblock(socket, host_.c_str(), port_, &timeout);
  if (status != AMQP_STATUS_OK) {
    amqp_destroy_connection(conn_);
    conn_ = nullptr;
    Raise(queue::kAmqpFailed, "connect to " + host_ + ":" + std::to_string(port_) + ": " + amqp_error_string2(status));
  }
  Check(amqp_login(conn_, vhost_.c_str(), 0, 131072, 0, AMQP_SASL_METHOD_PLAIN, user_.c_str(), password_.c_str()),
        "login");
  amqp_channel_open(conn_, kChannel);
  CheckRpc("channel");
  // The bus exchange hands what no binding takes to the sending queue, so nothing is lost.
  std::string unrouted = Name("unrouted");
  amqp_exchange_declare(conn_, kChannel, Bytes(unrouted), amqp_cstring_bytes("fanout"), 0, 1, 0, 0, amqp_empty_table);
  CheckRpc("exchange");
  std::string alternate = "alternate-exchange";
  amqp_table_entry_t entry;
  entry.key = Bytes(alternate);
  entry.value.kind = AMQP_FIELD_KIND_UTF8;
  entry.value.value.bytes = Bytes(unrouted);
  amqp_table_t args{1, &entry};
  amqp_exchange_declare(conn_, kChannel, Bytes(Name("bus")), amqp_cstring_bytes("topic"), 0, 1, 0, 0, args);
  CheckRpc("exchange");
  Declare(Name(BusRoute::kMsgQueue));
  std::string msgQueue = Name(BusRoute::kMsgQueue);
  amqp_queue_bind(conn_, kChannel, Bytes(msgQueue), Bytes(unrouted), amqp_empty_bytes, amqp_empty_table);
  CheckRpc("bind");
  Declare(Name(BusRoute::kInfoQueue));
}

void AmqpQueueImp::Declare(const std::string& queue) {
  amqp_queue_declare(conn_, kChannel, Bytes(queue), 0, 1, 0, 0, amqp_empty_table);
  CheckRpc("declare");
}

void AmqpQueueImp::Bind(const std::string& queue, const std::string& key, bool bind) {
  std::string exchange = Name("bus");
  if (bind) {
    amqp_queue_bind(conn_, kChannel, Bytes(queue), Bytes(exchange), Bytes(key), amqp_empty_table);
  } else {
    amqp_queue_unbind(conn_, kChannel, Bytes(queue), Bytes(exchange), Bytes(key), amqp_empty_table);
  }
  CheckRpc("bind");
}

void AmqpQueueImp::Consume(const std::string& queue) {
  if (consuming_.count(queue)) return;
  if (prefetch_ != kPrefetch) {
    // Applies to the consumers started after it.
    amqp_basic_qos(conn_, kChannel, 0, kPrefetch, 0);
    CheckRpc("qos");
    prefetch_ = kPrefetch;
  }
  amqp_basic_consume(conn_, kChannel, Bytes(queue), amqp_empty_bytes, 0, 0, 0, amqp_empty_table);
  CheckRpc("consume");
  consuming_.insert(queue);
}

void AmqpQueueImp::Open(const std::string& queueName, const std::string& subQueueId) {
  if (conn_ && (!consuming_.empty() || confirms_)) {
    // A new name or session on a live connection starts on a fresh one.
    Close();
  }
  queue_ = queueName;
  subQueue_ = subQueueId;
  reader_ = false;
  away_ = false;
  if (queue_.empty()) return;
  try {
    if (!conn_) Connect();
    Attach();
  } catch (const Error& e) {
    Drop(e.Description());
    throw;
  }
}

void AmqpQueueImp::Attach() {
  if (reader_) {
    Consume(ReadQueueName());
    return;
  }
  if (queue_ == BusRoute::kSubsystemQueue) {
    if (subQueue_.empty()) return;
    Declare(SessionQueue());
    Bind(SessionQueue(), SessionKey());
    Bind(SessionQueue(), BusRoute::kMonitorClass);
    Consume(SessionQueue());
  } else if (queue_ != BusRoute::kMsgQueue && queue_ != BusRoute::kInfoQueue) {
    Declare(ReadQueueName());
  }
  if (consuming_.empty()) {
    amqp_confirm_select(conn_, kChannel);
    CheckRpc("confirm");
    confirms_ = true;
    unconfirmed_.Restart();
  }
}

std::string AmqpQueueImp::ReadQueueName() const {
  if (queue_ == BusRoute::kSubsystemQueue) return SessionQueue();
  if (queue_ == BusRoute::kMsgQueue || queue_ == BusRoute::kInfoQueue) return Name(queue_);
  return Name(queue_ + (subQueue_.empty() ? "" : "." + subQueue_));
}

void AmqpQueueImp::Live(bool now) {
  if (conn_) return;
  if (!away_ || queue_.empty()) Raise(queue::kAmqpFailed, "not open");
  if (!now && SteadyMs() < retryAtMs_) Raise(queue::kAmqpFailed, "broker away: " + awayReason_);
  const BrokerProbe::State state = probe_.Poll(host_, port_, now ? kRpcTimeoutMs / 4 : 0, kRpcTimeoutMs);
  if (state == BrokerProbe::State::Pending) Raise(queue::kAmqpFailed, "broker away: " + awayReason_);
  if (state == BrokerProbe::State::Unreachable) {
    Drop(probe_.Reason());
    Raise(queue::kAmqpFailed, "broker away: " + awayReason_);
  }
  try {
    Connect();
    Attach();
  } catch (const Error& e) {
    Drop(e.Description());
    throw;
  }
  away_ = false;
  awayReason_.clear();
  ++reconnects_;
}

void AmqpQueueImp::ForgetConnection(const std::string& why) {
  held_ = 0;
  // Whatever the broker did not confirm is not known to be there.
  unconfirmed_.FailAll(why);
  buffer_.clear();  // unacknowledged: the broker offers them again
  consuming_.clear();
  prefetch_ = 0;
  declared_.clear();
  confirms_ = false;
  probe_.Reset();
}

void AmqpQueueImp::Drop(const std::string& why) {
  ForgetConnection(why);
  // No closing handshake: the link may be what failed, and the handshake would wait on it.
  if (conn_) amqp_destroy_connection(conn_);
  conn_ = nullptr;
  if (queue_.empty()) return;
  away_ = true;
  // The reason goes into "AMQP broker away: ...": without the prefix it may already carry.
  awayReason_ = why.rfind("AMQP ", 0) == 0 ? why.substr(5) : why;
  retryAtMs_ = SteadyMs() + kRetryMs;
}

void AmqpQueueImp::Send(const std::string& body, const std::string& msgClass) { SendOne(body, msgClass, nullptr); }

void AmqpQueueImp::SendInBatch(const std::string& body, const std::string& msgClass, SendBatch& batch) {
  auto pending = std::make_shared<PendingSend>();
  SendOne(body, msgClass, pending);
  batch.Add(std::move(pending));
}

void AmqpQueueImp::SendOne(const std::string& body, const std::string& msgClass,
                           const std::shared_ptr<PendingSend>& pending) {
  Live();
  try {
    Publish(body, msgClass, pending);
    return;
  } catch (const Error& e) {
    Drop(e.Description());
  }
  // Once more on a fresh connection: an idle connection the broker or the network ended is
  // only found out by the next publish.
  Live(true);
  try {
    Publish(body, msgClass, pending);
  } catch (const Error& e) {
    Drop(e.Description());
    throw;
  }
}

void AmqpQueueImp::Publish(const std::string& body, const std::string& msgClass,
                           const std::shared_ptr<PendingSend>& pending) {
  amqp_maybe_release_buffers(conn_);
  std::string exchange, key;
  if (queue_ == BusRoute::kMsgQueue) {
    exchange = Name("bus");
    key = RoutingKey(msgClass);
    // A direct message finds its session's queue even before that session opens it.
    std::string direct = BusRoute::DirectSession(msgClass);
    if (!direct.empty() && declared_.insert(direct).second) {
      Declare(Name("sub." + direct));
      Bind(Name("sub." + direct), key);
    }
  } else if (queue_ == BusRoute::kInfoQueue) {
    key = Name(BusRoute::kInfoQueue);
  } else {
    key = Name(queue_ + (subQueue_.empty() ? "" : "." + subQueue_));
  }
  amqp_basic_properties_t props;
  props._flags = AMQP_BASIC_DELIVERY_MODE_FLAG | AMQP_BASIC_USER_ID_FLAG | AMQP_BASIC_TYPE_FLAG |
                 AMQP_BASIC_CONTENT_TYPE_FLAG;
  props.delivery_mode = 2;  // persistent
  props.user_id = Bytes(user_);  // the broker refuses a user id that is not the login's
  props.type = Bytes(msgClass);
  props.content_type = amqp_cstring_bytes("text/xml");
  if (unconfirmed_.Size() >= kMaxUnconfirmed) AwaitConfirms(unconfirmed_.Oldest());
  int status = amqp_basic_publish(conn_, kChannel, Bytes(exchange), Bytes(key), 0, 0, &props, Bytes(body));
  if (status != AMQP_STATUS_OK) Raise(queue::kAmqpFailed, std::string("publish: ") + amqp_error_string2(status));
  if (queue_ == BusRoute::kInfoQueue) Record(body);
  if (!confirms_) {
    if (pending) pending->Settle(true);
    return;
  }
  std::shared_ptr<PendingSend> mine = pending ? pending : std::make_shared<PendingSend>();
  unconfirmed_.Published(mine, SteadyMs());
  if (pending) {
    pending->owner = this;
    pending->poll = [this] {
      try {
        PollConfirms();
      } catch (const Error& e) {
        Drop(e.Description());
        throw;
      }
    };
    pending->settle = [this] {
      try {
        AwaitConfirms(nullptr);
      } catch (const Error& e) {
        Drop(e.Description());
        throw;
      }
    };
    return;
  }
  AwaitConfirms(mine.get());
  if (mine->state == PendingSend::State::Failed) Raise(queue::kAmqpFailed, mine->why);
}

void AmqpQueueImp::TakeConfirmFrame(const amqp_frame_t& frame) {
  if (frame.frame_type != AMQP_FRAME_METHOD) return;
  switch (frame.payload.method.id) {
    case AMQP_BASIC_ACK_METHOD: {
      const auto* ack = static_cast<amqp_basic_ack_t*>(frame.payload.method.decoded);
      unconfirmed_.Settle(ack->delivery_tag, ack->multiple != 0, true, SteadyMs());
      break;
    }
    case AMQP_BASIC_NACK_METHOD: {
      const auto* nack = static_cast<amqp_basic_nack_t*>(frame.payload.method.decoded);
      unconfirmed_.Settle(nack->delivery_tag, nack->multiple != 0, false, SteadyMs());
      break;
    }
    case AMQP_CHANNEL_CLOSE_METHOD:
    case AMQP_CONNECTION_CLOSE_METHOD:
      Raise(queue::kAmqpFailed, "publish: the broker closed the connection");
    default:
      break;
  }
}

void AmqpQueueImp::PollConfirms() {
  while (conn_ && !unconfirmed_.Empty()) {
    timeval none{0, 0};
    amqp_frame_t frame;
    const int status = amqp_simple_wait_frame_noblock(conn_, &frame, &none);
    if (status == AMQP_STATUS_TIMEOUT) break;
    if (status != AMQP_STATUS_OK) Raise(queue::kAmqpFailed, std::string("publish not confirmed: ") + amqp_error_string2(status));
    TakeConfirmFrame(frame);
  }
  if (!unconfirmed_.Empty() && SteadyMs() - unconfirmed_.ProgressMs() > kRpcTimeoutMs)
    Raise(queue::kAmqpFailed, "publish not confirmed: timed out");
}

void AmqpQueueImp::AwaitConfirms(const PendingSend* target) {
  int64_t deadline = SteadyMs() + kRpcTimeoutMs;
  auto done = [&] { return target ? target->state != PendingSend::State::Waiting : unconfirmed_.Empty(); };
  while (!done()) {
    const int64_t left = deadline - SteadyMs();
    if (left <= 0) Raise(queue::kAmqpFailed, "publish not confirmed: timed out");
    timeval timeout = Interval(left);
    amqp_frame_t frame;
    const int status = amqp_simple_wait_frame_noblock(conn_, &frame, &timeout);
    if (status == AMQP_STATUS_TIMEOUT) continue;
    if (status != AMQP_STATUS_OK) Raise(queue::kAmqpFailed, std::string("publish not confirmed: ") + amqp_error_string2(status));
    const size_t before = unconfirmed_.Size();
    TakeConfirmFrame(frame);
    // The bound is on a wait without progress: a long batch on a slow link is not cut short.
    if (unconfirmed_.Size() < before) deadline = SteadyMs() + kRpcTimeoutMs;
  }
}

void AmqpQueueImp::Record(const std::string& body) {
  std::optional<BusRoute::SubsystemInfo> info = BusRoute::ReadSubsystemInfo(body);
  if (!info || info->SessionID.empty()) return;
  SessionBindings& old = Bindings()[prefix_ + "|" + info->SessionID];
  SessionBindings now;
  if (info->InfoState != 2) {
    for (const BusRoute::Subscription& s : info->Subscriptions) {
      std::string key = BindingKey(s.MsgType, s.SubType);
      if (s.DeliveryType == 1) {
        now.workflows.insert(key);
      } else {
        now.keys.insert(key);
      }
    }
  }
  std::string queue = Name("sub." + info->SessionID);
  if (!now.keys.empty()) Declare(queue);
  for (const std::string& key : now.keys) {
    if (!old.keys.count(key)) Bind(queue, key);
  }
  for (const std::string& key : old.keys) {
    if (!now.keys.count(key)) Bind(queue, key, false);
  }
  for (const std::string& key : now.workflows) {
    if (old.workflows.count(key)) continue;
    Declare(Name("work." + key));
    Bind(Name("work." + key), key);
  }
  old = now;
}

void AmqpQueueImp::ConsumeWorkflows() {
  auto it = Bindings().find(prefix_ + "|" + subQueue_);
  if (it == Bindings().end()) return;
  for (const std::string& key : it->second.workflows) Consume(Name("work." + key));
}

void AmqpQueueImp::Drain(int waitMs) {
  while (true) {
    amqp_envelope_t envelope;
    timeval timeout{waitMs / 1000, (waitMs % 1000) * 1000};
    amqp_maybe_release_buffers(conn_);
    amqp_rpc_reply_t reply = amqp_consume_message(conn_, &envelope, &timeout, 0);
    if (reply.reply_type == AMQP_RESPONSE_LIBRARY_EXCEPTION && reply.library_error == AMQP_STATUS_TIMEOUT) return;
    Check(reply, "receive");
    Delivery d;
    d.tag = envelope.delivery_tag;
    d.msg.Body = Text(envelope.message.body);
    const amqp_basic_properties_t& props = envelope.message.properties;
    if (props._flags & AMQP_BASIC_TYPE_FLAG) d.msg.MsgClass = Text(props.type);
    if (props._flags & AMQP_BASIC_USER_ID_FLAG) d.msg.Sender = Text(props.user_id);
    d.msg.Id = nextId_++;
    amqp_destroy_envelope(&envelope);
    buffer_.push_back(std::move(d));
    waitMs = 0;
  }
}

uint32_t AmqpQueueImp::Waiting(const std::string& queue) {
  amqp_queue_declare_ok_t* ok = amqp_queue_declare(conn_, kChannel, Bytes(queue), 1, 0, 0, 0, amqp_empty_table);
  CheckRpc("count");
  return ok ? ok->message_count : 0;
}

std::optional<QueueMessage> AmqpQueueImp::Next(const std::vector<std::string>& classes,
                                               ReadPosition* position) {
  held_ = 0;
  Live();
  try {
    return Look(classes, position);
  } catch (const Error& e) {
    Drop(e.Description());
    throw;
  }
}

std::optional<QueueMessage> AmqpQueueImp::Look(const std::vector<std::string>& classes, ReadPosition* position) {
  if (consuming_.empty()) {
    // A reader of the sending or information queue (the status monitor) consumes it from its
    // first look on; such an object is then a reader only.
    Consume(ReadQueueName());
    reader_ = true;
    confirms_ = false;
  }
  ConsumeWorkflows();
  // Any class, oldest first: a delivery at hand is the oldest there is (the broker pushes in
  // queue order), so the socket is read only when none is left; a class list reads everything
  // that came, since a later delivery may be of an earlier class.
  if (!classes.empty() || buffer_.empty() || (position && !position->Empty())) Drain(0);
  auto pick = [&]() -> std::optional<QueueMessage> {
    // Deliveries are numbered in the order they came, so the position holds here too.
    auto allowed = [&](const Delivery& d) { return !position || !position->Passed(d.msg.Id, d.msg.MsgClass); };
    if (classes.empty()) {
      for (const Delivery& d : buffer_) {
        if (allowed(d)) return held_ = d.msg.Id, d.msg;
      }
      return std::nullopt;
    }
    for (const std::string& c : classes) {
      for (const Delivery& d : buffer_) {
        if (d.msg.MsgClass == c && allowed(d)) return held_ = d.msg.Id, d.msg;
      }
    }
    return std::nullopt;
  };
  if (std::optional<QueueMessage> msg = pick()) return msg;
  // A receiving pass (the only caller with a position) looks again on the next tick of its
  // timer: asking the broker for a count here would hold the loop a round trip on every idle
  // pass, which on a slow link is most of the loop's time.
  if (position) return std::nullopt;
  // The broker pushes deliveries on its own time: when it still holds some, wait briefly for
  // them so that one look finds what is waiting.
  // Deliveries the broker pushed before it counted arrive ahead of the count's answer (the
  // library keeps them aside meanwhile), so a count of none still reads what came: a reader
  // faster than the broker would otherwise answer "nothing" with messages on the way.
  uint32_t waiting = 0;
  for (const std::string& queue : consuming_) waiting += Waiting(queue);
  Drain(waiting == 0 ? 0 : 200);
  return pick();
}

void AmqpQueueImp::Dispose(bool remove) {
  if (!held_) return;
  uint64_t id = held_;
  held_ = 0;
  // Gone with a dropped connection, the delivery is the broker's to offer again.
  if (!remove || !conn_) return;  // stays unacknowledged at hand, and on the broker
  for (auto it = buffer_.begin(); it != buffer_.end(); ++it) {
    if (it->msg.Id != id) continue;
    int status = amqp_basic_ack(conn_, kChannel, it->tag, 0);
    buffer_.erase(it);
    if (status != AMQP_STATUS_OK) {
      const std::string why = std::string("acknowledge: ") + amqp_error_string2(status);
      Drop(why);
      Raise(queue::kAmqpFailed, why);
    }
    return;
  }
}

int32_t AmqpQueueImp::Count(int32_t) {
  Live();
  try {
    if (queue_ == BusRoute::kSubsystemQueue) {
      Drain(0);
      uint32_t waiting = static_cast<uint32_t>(buffer_.size());
      for (const std::string& queue : consuming_) waiting += Waiting(queue);
      return static_cast<int32_t>(waiting);
    }
    return static_cast<int32_t>(Waiting(ReadQueueName()));
  } catch (const Error& e) {
    Drop(e.Description());
    throw;
  }
}

void AmqpQueueImp::Clear() {
  held_ = 0;
  Live();
  try {
    if (queue_ == BusRoute::kSubsystemQueue) {
      Drain(0);
      for (const Delivery& d : buffer_) amqp_basic_ack(conn_, kChannel, d.tag, 0);
      buffer_.clear();
      amqp_queue_purge(conn_, kChannel, Bytes(SessionQueue()));
    } else {
      amqp_queue_purge(conn_, kChannel, Bytes(ReadQueueName()));
    }
    CheckRpc("clear");
  } catch (const Error& e) {
    Drop(e.Description());
    throw;
  }
}

void AmqpQueueImp::Close() {
  ForgetConnection("the queue was closed before the broker confirmed the message");
  away_ = false;
  if (!conn_) return;
  amqp_channel_close(conn_, kChannel, AMQP_REPLY_SUCCESS);
  amqp_connection_close(conn_, AMQP_REPLY_SUCCESS);
  amqp_destroy_connection(conn_);
  conn_ = nullptr;
}

}  // namespace qor::queue
