#include "Framework/QorAppProtocol/QorAppProtClient.h"

#include <chrono>
#include <cstring>
#include <utility>
#include <variant>

#include "Framework/QorAppProtocol/modASProt.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"

namespace qor {

namespace {

// The largest frame block a thread keeps between sends.
constexpr size_t kKeptFrameBytes = 64 * 1024;
// The tag of the packets that have none (most), handed over without a text of their own.
const std::string kNoTag;

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

template <class T>
bool TryLoad(const std::string& text, Variant& value) {
  auto object = std::make_shared<T>();
  try {
    object->LoadXMLString(text);
  } catch (const Error&) {
    return false;
  }
  value = Variant(std::move(object));
  return true;
}

// A code argument counts when it reads as the number 128.
bool Is128(const Variant& v) {
  if (v.IsMissing() || v.IsEmpty()) return false;
  try {
    return CDbl(v) == 128.0;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace

QorAppProtClient::QorAppProtClient(EventLoop& loop) : sock_(loop) {
  sock_.Events.Receive.Connect([this] { Sock_Receive(); });
  sock_.Events.State.Connect([this](int32_t state) { Sock_State(state); });
  sock_.Events.Error.Connect([this](int32_t n, const std::string& d) { Sock_Error(n, d); });
  sock_.Events.PeerClosed.Connect([this] { Sock_PeerClosed(); });
}

QorAppProtClient::~QorAppProtClient() {
  if (heldWatch_ && heldReported_ != 0) heldWatch_(-heldReported_);
}

void QorAppProtClient::SetDataReturn(int32_t value) {
  const bool known = value == qorapdrByteArray || value == qorapdrString || value == qoraprdAutomatic ||
                     value == qorapdrWebData;
  dataReturn_ = known ? value : qorapdrByteArray;
}

void QorAppProtClient::SetSettings(QorAppProtSettings settings) {
  settings_ = std::move(settings);
  settingsFixed_ = true;
  buffer_.SetMaxPacketSize(settings_.MaxPacketSize);
}

void QorAppProtClient::Connect(const std::string& Address, int32_t Port, const std::string& LocalAddress,
                               int32_t TimeOut) {
  if (!settingsFixed_) settings_ = QorAppProtSettings::Load();
  buffer_ = QorAppProtBuffer();
  buffer_.SetMaxPacketSize(settings_.MaxPacketSize);
  badPackets_ = 0;
  peerEnded_ = false;
  ReportHeld();
  sock_.SetTimeout(TimeOut);
  sock_.SetTls(settings_.ClientTls());
  sock_.Connect(Address, Port, LocalAddress);
}

void QorAppProtClient::Disconnect() {
  if (sock_.State() == net::sckConnected) {
    sock_.Close();
  } else {
    Abort();
  }
}

// Send's work once the connection and the codes are known. A text or a byte array held as bytes
// is written into the socket's queue straight from the value: nothing else runs while the frame
// is written. An answer from a Receive handler without tag and codes (most) is added to the
// write the socket gathers here; any other frame takes SendWritten or SendMade.
[[gnu::always_inline]] inline void QorAppProtClient::SendFrame(const Variant& data, const std::string& tag,
                                                               int32_t compression, int32_t encryption) {
  std::string_view payload;
  if (const auto* text = std::get_if<std::string>(&data.storage())) {
    payload = *text;
  } else if (const auto* array = std::get_if<Variant::ArrayRef>(&data.storage()); array && (*array)->HoldsBytes()) {
    payload = (*array)->Bytes();
  } else {
    return SendMade(data, tag, compression, encryption);
  }
  if (tag.empty() && ((compression | encryption) & 0xF) == 0) {
    if (char* out = sock_.GatheredRoom(ProtPacket::kOverhead + payload.size())) {
      Stamp();
      return ProtPacket::WritePlainFrameOf(out, payload, &sentLength_);
    }
  }
  SendWritten(payload, tag, compression, encryption);
}

void QorAppProtClient::SendWritten(std::string_view payload, const std::string& tag, int32_t compression,
                                   int32_t encryption) {
  sock_.SendWritten(ProtPacket::kOverhead + tag.size() + payload.size(), [&](char* out) {
    ProtPacket::WriteFrameOf(out, payload, tag, compression, encryption, sentLength_);
  });
  Stamp();
}

void QorAppProtClient::SendMade(const Variant& data, const std::string& tag, int32_t compression,
                                int32_t encryption) {
  // Any other value's payload is made first (a web object's text), into one block per thread
  // that the socket copies from, so a send allocates nothing of its own. The block is left
  // empty whatever happens (a send made while this one reads its data's payload then finds it
  // empty too), and a large frame's block is given back.
  thread_local std::string frame;
  frame.clear();
  struct Empty {
    ~Empty() {
      frame.clear();
      if (frame.capacity() > kKeptFrameBytes) std::string().swap(frame);
    }
  } empty;
  ProtPacket::AppendFrame(frame, data, tag, compression, encryption);
  sock_.Send(frame);
  Stamp();
}

void QorAppProtClient::Send(const Variant& Data) {
  if (!IsConnected()) modASProt::RaiseProtocolError(qoraperrNotConnected);
  SendFrame(Data, kNoTag, compression_, encryption_);
}

void QorAppProtClient::Send(const Variant& Data, const std::string& Tag) {
  if (!IsConnected()) modASProt::RaiseProtocolError(qoraperrNotConnected);
  SendFrame(Data, Tag, compression_, encryption_);
}

void QorAppProtClient::Send(const Variant& Data, const std::string& Tag, const Variant& Compression,
                            const Variant& Encryption) {
  if (!IsConnected()) modASProt::RaiseProtocolError(qoraperrNotConnected);
  const int32_t compression = Is128(Compression) ? qorapctConfigNone : compression_;
  const int32_t encryption = Is128(Encryption) ? qorapetConfigNone : encryption_;
  SendFrame(Data, Tag, compression, encryption);
}

int32_t QorAppProtClient::ReadSocket(int32_t timeoutMs) {
  if (sock_.Timeout() == 0 && sock_.BytesWaiting() == 0) return 0;
  if (sock_.Timeout() > 0 && timeoutMs <= 0) return 0;
  std::string bytes = sock_.Read(timeoutMs);
  if (bytes.empty()) return 0;
  Stamp();
  const auto n = static_cast<int32_t>(bytes.size());
  buffer_.TakeBytes(std::move(bytes));
  return n;
}

Variant QorAppProtClient::Receive(int32_t* DataType, std::string* Tag) {
  const int32_t timeout = sock_.Timeout();
  const int64_t deadline = NowMs() + timeout;
  // A packet already held is taken before the socket is read again.
  for (bool read = false;; read = true) {
    auto x = buffer_.ExtractPacket();
    if (x.found) {
      int32_t type = 0;
      std::string tag = std::move(x.packet.Tag);
      Variant value = Convert(std::move(x.packet), dataReturn_, type);
      if (DataType) *DataType = type;
      if (Tag) *Tag = std::move(tag);
      ReportHeld();
      return value;
    }
    const int64_t left = deadline - NowMs();
    if (read && (timeout == 0 || left <= 0)) return ReportHeld(), Variant();
    ReadSocket(static_cast<int32_t>(left));
  }
}

void QorAppProtClient::Reconfigure(QorAppProtClient& ModelClient) {
  sock_.SetTimeout(ModelClient.TimeOut());
  sock_.SetSendBufferSize(ModelClient.SendBufferSize());
  sock_.SetReceiveBufferSize(ModelClient.ReceiveBufferSize());
  sock_.SetHandle(ModelClient.SocketID());
  compression_ = ModelClient.compression_;
  dataReturn_ = ModelClient.dataReturn_;
  encryption_ = ModelClient.encryption_;
}

void QorAppProtClient::AttachSocket(int32_t handle, int32_t timeOut, int32_t sendBufferSize,
                                    int32_t receiveBufferSize) {
  sock_.SetTimeout(timeOut);
  if (sendBufferSize > 0) sock_.SetSendBufferSize(sendBufferSize);
  if (receiveBufferSize > 0) sock_.SetReceiveBufferSize(receiveBufferSize);
  // An accepted connection answers what its peer sent before ending its side (a request
  // followed by a half-close).
  sock_.SetSendAfterPeerClose(true);
  sock_.SetHandle(handle);
  identifier_ = handle;
  peerEnded_ = false;
  quietChecks_ = 0;
}

void QorAppProtClient::Abort() {
  sock_.Abort();
  ReportHeld();
}

std::string QorAppProtClient::Peer() const {
  if (sock_.Handle() < 0) return {};
  return sock_.RemoteAddress() + ":" + std::to_string(sock_.RemotePort());
}

void QorAppProtClient::ReportHeld() {
  if (!heldWatch_) return;
  const int64_t held = HeldBytes();
  if (held == heldReported_) return;
  const int64_t change = held - heldReported_;
  heldReported_ = held;
  heldWatch_(change);
}

bool QorAppProtClient::ToWebObject(const std::string& text, Variant& value, int32_t& dataType) {
  if (TryLoad<QorWebMessage>(text, value)) return dataType = qoraprdWebMessage, true;
  if (TryLoad<QorWebProfiles>(text, value)) return dataType = qoraprdWebProfiles, true;
  if (TryLoad<QorWebData>(text, value)) return dataType = qoraprdWebData, true;
  if (TryLoad<QorWebTable>(text, value)) return dataType = qoraprdWebTable, true;
  return false;
}

bool QorAppProtClient::IsText(std::string_view payload) {
  for (unsigned char c : payload)
    if (c < 31 && c != 10 && c != 13) return false;
  return true;
}

Variant QorAppProtClient::Convert(ProtPacket packet, int32_t dataReturn, int32_t& dataType) {
  Variant value;
  switch (dataReturn) {
    case qorapdrString:
      dataType = qoraprdString;
      return Variant(std::move(packet.Data));
    case qorapdrWebData:
      if (!ToWebObject(packet.DataString(), value, dataType)) modASProt::RaiseProtocolError(qoraperrBadWebData);
      return value;
    case qoraprdAutomatic:
      if (ToWebObject(packet.DataString(), value, dataType)) return value;
      if (IsText(packet.Data)) {
        dataType = qoraprdString;
        return Variant(packet.DataString());
      }
      [[fallthrough]];
    default:
      dataType = qoraprdByteArray;
      return Variant(VariantArray::FromBytes(std::move(packet.Data)));
  }
}

namespace {

// Storage kept for the next packet at most: a connection that once took a large payload does
// not hold its memory for life.
constexpr size_t kKeptLimit = 64 * 1024;

bool WorthKeeping(const Variant& v) {
  return v.IsArray() && v.AsArray().HoldsBytes() && v.AsArray().Bytes().size() <= kKeptLimit;
}

}  // namespace

Variant QorAppProtClient::Hand(ProtPacket& packet, int32_t& dataType) {
  if (dataReturn_ == qorapdrString) {
    // The packet's storage goes with the value; the next packet is read into the storage of
    // the last text handed over.
    dataType = qoraprdString;
    room_ = std::move(keptText_);
    keptText_.clear();
    return Variant(std::move(packet.Data));
  }
  // kept_ is left Empty, so that a Receive taken while this one's handlers run finds nothing.
  Variant value = std::exchange(kept_, Variant());
  if (dataReturn_ == qorapdrByteArray && value.IsArray() && value.AsArray().HoldsBytes()) {
    // MutableArray copies an array a handler kept; the one nobody holds is written in place.
    dataType = qoraprdByteArray;
    value.MutableArray().AssignBytes(packet.Data);
  } else {
    return Convert(std::move(packet), dataReturn_, dataType);
  }
  if (packet.Data.capacity() <= kKeptLimit) room_ = std::move(packet.Data);
  return value;
}

namespace {

// Fill's writes into a value that holds no text or byte array of the payload's size, or whose
// array a handler kept.
[[gnu::noinline]] int32_t FillAnew(Variant& value, std::string_view payload, bool text) {
  if (text) {
    if (!value.IsString()) value = Variant(std::string());
    value.MutableString().assign(payload);
    return qoraprdString;
  }
  // MutableArray copies an array a handler kept; the one nobody holds is written in place.
  if (value.IsArray() && value.AsArray().HoldsBytes()) {
    value.MutableArray().AssignBytes(payload);
  } else {
    value = Variant(VariantArray::OfBytes(payload));
  }
  return qoraprdByteArray;
}

}  // namespace

[[gnu::always_inline]] inline int32_t QorAppProtClient::Fill(Variant& value, std::string_view payload) {
  // On the path of every packet: the value holds what the last packet wrote (the payload lies
  // in the receive buffer, never in the value's own block), most often as many bytes.
  const bool text = dataReturn_ == qorapdrString;
  if (text) {
    // MutableString's text, the kind checked here.
    auto* held = const_cast<std::string*>(std::get_if<std::string>(&value.storage()));
    if (held && held->size() == payload.size()) {
      if (!payload.empty()) std::memcpy(held->data(), payload.data(), payload.size());
      return qoraprdString;
    }
  } else if (const auto* array = std::get_if<Variant::ArrayRef>(&value.storage());
             array && array->use_count() == 1 && (*array)->HoldsBytes()) {
    // An array nobody else holds (MutableArray's own test) is written in place.
    (*array)->AssignBytes(payload);
    return qoraprdByteArray;
  }
  return FillAnew(value, payload, text);
}

void QorAppProtClient::GiveBackBuffer() {
  // The read's block goes back to the socket, for its next read (or another socket's).
  net::TcpSocket::GiveBack(buffer_.TakeStore());
}

void QorAppProtClient::Keep(Variant& value) {
  // A handler's copy of a text is its own, so the text's storage is always free again.
  if (value.IsString()) {
    if (value.AsString().capacity() <= kKeptLimit) keptText_ = std::move(value.MutableString());
  } else if (WorthKeeping(value)) {
    kept_ = std::move(value);
  }
}

bool QorAppProtClient::BadPacket() {
  ++badPackets_;
  if (badPacketLimit_ < 0 || badPackets_ <= badPacketLimit_) return false;
  // A peer that keeps sending bad packets is not heard any further.
  const int32_t number = qoraperrTooManyBadPackets;
  std::string description;
  try {
    modASProt::RaiseProtocolError(number, {Variant(badPackets_)});
  } catch (const Error& e) {
    description = e.Description();
  }
  sock_.Abort();
  RaiseError(number, description);
  return true;
}

void QorAppProtClient::Sock_Receive() {
  if (sock_.Timeout() > 0) return;
  LiveGuard live(mark_);
  int32_t n = 0;
  try {
    n = ReadSocket(0);
  } catch (const Error& e) {
    RaiseError(e.Number(), e.Description());
    return;
  }
  if (n == 0) return;
  // The whole packets of this read are handed over in one value that lives here, not in the
  // client (a handler may destroy the client and still read what it was given): it starts
  // with the storage of the last value handed over, each packet is written into it, and its
  // storage is kept for the next read. The members are left empty meanwhile, so that a read
  // taken while these handlers run makes values of its own.
  Variant value;
  if (dataReturn_ == qorapdrString) {
    value = Variant(std::move(keptText_));
    keptText_.clear();
  } else {
    value = std::exchange(kept_, Variant());
  }
  DeliverPackets(live, n, value);
  if (!live.Gone()) Keep(value);
}

// Each event goes to the event's handlers, the host's sink and the server in turn, ending where
// one of them let go of the client (live: the guard of the call that raises it).
#define QOR_DELIVER_UNDER(live, event, ...)                                       \
  Events.event.Raise(__VA_ARGS__);                                                \
  if (live.Gone()) return;                                                        \
  if (!eventCallback_.expired())                                                  \
    if (auto sink = eventCallback_.lock()) sink->event(*this __VA_OPT__(, ) __VA_ARGS__); \
  if (live.Gone()) return;                                                        \
  if (serverCallback_) serverCallback_->event(*this __VA_OPT__(, ) __VA_ARGS__);
#define QOR_DELIVER(event, ...) \
  LiveGuard live(mark_);        \
  QOR_DELIVER_UNDER(live, event __VA_OPT__(, ) __VA_ARGS__)

// Receive is raised under the guard of the read that handed the packet over.
[[gnu::always_inline]] inline void QorAppProtClient::RaiseReceive(const LiveGuard& live, const Variant& data,
                                                                  int32_t dataType, const std::string& tag) {
  QOR_DELIVER_UNDER(live, Receive, data, dataType, tag)
}

void QorAppProtClient::DeliverPackets(const LiveGuard& live, int32_t n, Variant& value) {
  QorAppProtBuffer::Whole whole;
  for (;;) {
    try {
      // A whole packet is written into the value from where it lies in the buffer, unless
      // Progress is heard (its handlers run between the packet's removal and its hand-over).
      const bool direct = dataReturn_ == qorapdrString || dataReturn_ == qorapdrByteArray;
      if (direct && !HearsProgress() && buffer_.PeekWhole(whole)) {
        const int32_t type = Fill(value, whole.data);
        if (whole.tag.empty()) {
          RemoveHanded(whole.packetLength);
          RaiseReceive(live, value, type, kNoTag);
        } else {
          const std::string tag(whole.tag);
          RemoveHanded(whole.packetLength);
          RaiseReceive(live, value, type, tag);
        }
        if (live.Gone()) return;
        if (sock_.Timeout() > 0) return ReportHeld();
        continue;
      }
      // Every packet of the read handed over (the usual end): nothing is left to take.
      if (buffer_.Length() == 0) return ReportHeld();
      QorAppProtBuffer::Extraction x = buffer_.ExtractPacket(std::move(room_));
      if (x.bytesHeld >= 0 && x.packetLength >= 0 && x.dataLength >= 0 && HearsProgress()) {
        const int32_t soFar = x.bytesHeld - (x.packetLength - x.dataLength);
        RaiseProgress(std::min(n, soFar), soFar, x.dataLength);
        if (live.Gone()) return;
      }
      // What is left is counted once the packets it held are handed over.
      if (!x.found) {
        room_ = std::move(x.packet.Data);
        return ReportHeld();
      }
      int32_t type = 0;
      const std::string tag = std::move(x.packet.Tag);
      Variant other = Hand(x.packet, type);
      RaiseReceive(live, other, type, tag);
      if (live.Gone()) return;
      Keep(other);
    } catch (const Error& e) {
      const bool badPacket = e.Number() == qoraperrBadPacket;
      RaiseError(e.Number(), e.Description());
      if (live.Gone()) return;
      // The failed packet is gone; the packets behind it are still delivered, unless the
      // connection was closed for sending too many bad ones.
      if (badPacket && BadPacket()) return;
      if (live.Gone()) return;
      continue;
    }
    if (live.Gone()) return;
    if (sock_.Timeout() > 0) return ReportHeld();
  }
}

void QorAppProtClient::Sock_State(int32_t state) {
  LiveGuard live(mark_);
  try {
    if (state == net::sckClosed) {
      ReportHeld();
      // A connection whose peer ended its side was reported disconnected then.
      if (!peerEnded_) RaiseDisconnected();
    }
    if (state == net::sckConnected) RaiseConnected();
  } catch (const Error& e) {
    if (!live.Gone()) RaiseError(e.Number(), e.Description());
  }
}

void QorAppProtClient::Sock_PeerClosed() {
  LiveGuard live(mark_);
  peerEnded_ = true;
  ReportHeld();
  try {
    RaiseDisconnected();
  } catch (const Error& e) {
    if (!live.Gone()) RaiseError(e.Number(), e.Description());
  }
  // A managing server closes the connection once it has delivered the connection's events;
  // without one the host has had them already (they are raised as they come).
  if (!live.Gone() && !serverCallback_) sock_.Close();
}

void QorAppProtClient::Sock_Error(int32_t number, const std::string& description) {
  if (number == err::SocketConnectionAborted) return;
  RaiseError(number, description);
}

// Each occurrence goes to the event, the host's sink and the server, stopping when a handler
// destroyed the client.
void QorAppProtClient::RaiseConnected() { QOR_DELIVER(Connected) }
void QorAppProtClient::RaiseDisconnected() { QOR_DELIVER(Disconnected) }
void QorAppProtClient::RaiseError(int32_t number, const std::string& description) {
  QOR_DELIVER(Error, number, description)
}
void QorAppProtClient::RaiseProgress(int32_t received, int32_t soFar, int32_t total) {
  QOR_DELIVER(Progress, received, soFar, total)
}

#undef QOR_DELIVER
#undef QOR_DELIVER_UNDER

}  // namespace qor
