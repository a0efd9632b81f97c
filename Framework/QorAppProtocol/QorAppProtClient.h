#pragma once
// QorAppProtClient: one connection of the application protocol. A host connects it to a
// server and sends data as packets; packets come back from Receive (blocking mode, a
// positive TimeOut in milliseconds) or as events (non-blocking mode, TimeOut 0). A protocol
// server makes one for each connection it accepts.
//
// Every event is delivered three ways, in order: the event, EventCallback when set, the
// managing server's callback when set (callbacks get the client first). Events come from the
// socket through the event loop; failures there are delivered as Error (10053, a connection
// given up on this side, excepted), failures of the host's own calls raised to it.
//
// Received packets are handed over by DataReturn: qorapdrByteArray a byte array (a Variant
// array of Byte from 0), qorapdrString the payload as text, qorapdrWebData a new web object
// (QorWebMessage, QorWebProfiles, QorWebData or QorWebTable, the first that loads the text,
// else qoraperrBadWebData), qoraprdAutomatic a web object when one loads, else text when the
// payload is text (no byte below 31 but line feed and carriage return), else bytes.
//
// A bad packet is dropped and reported; the packets behind it are still delivered. Receive
// waits at most TimeOut milliseconds in all for a packet, each socket read within what is
// left (a read that gets nothing in time raises 10060).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Framework/QorAppProtocol/IQorAppProtClientEvents.h"
#include "Framework/QorAppProtocol/QorAppProtBuffer.h"
#include "Framework/QorAppProtocol/QorAppProtConstants.h"
#include "Framework/QorAppProtocol/QorAppProtSettings.h"
#include "Platform/Net/TcpSocket.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/LiveGuard.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class QorAppProtClient : public Object, public std::enable_shared_from_this<QorAppProtClient> {
 public:
  explicit QorAppProtClient(EventLoop& loop = EventLoop::Current());
  // Aborts a connection still open; no event follows.
  ~QorAppProtClient() override;
  std::string TypeName() const override { return "QorAppProtClient"; }

  // The host's sink (held weakly: the host keeps it).
  std::shared_ptr<IQorAppProtClientEvents> EventCallback() const { return eventCallback_.lock(); }
  void SetEventCallback(std::weak_ptr<IQorAppProtClientEvents> sink) { eventCallback_ = std::move(sink); }
  // Always 128; a write stores 128 whatever is given.
  int32_t Encryption() const { return qorapetConfigNone; }
  void SetEncryption(int32_t) { encryption_ = qorapetConfigNone; }
  int32_t Compression() const { return qorapctConfigNone; }
  void SetCompression(int32_t) { compression_ = qorapctConfigNone; }
  // A write of any value but 0, 1, 64 or 128 stores 0.
  int32_t DataReturn() const { return dataReturn_; }
  void SetDataReturn(int32_t value);
  // The host's own value.
  const Variant& Tag() const { return tag_; }
  void SetTag(Variant value) { tag_ = std::move(value); }
  // The socket's time-out in milliseconds: positive is blocking mode, 0 non-blocking.
  int32_t TimeOut() const { return sock_.Timeout(); }
  void SetTimeOut(int32_t ms) { sock_.SetTimeout(ms); }
  int32_t SendBufferSize() const { return sock_.SendBufferSize(); }
  void SetSendBufferSize(int32_t bytes) { sock_.SetSendBufferSize(bytes); }
  int32_t ReceiveBufferSize() const { return sock_.ReceiveBufferSize(); }
  void SetReceiveBufferSize(int32_t bytes) { sock_.SetReceiveBufferSize(bytes); }
  // The identifier as decimal text: the accepted socket's handle, "0" for a client that
  // connected itself.
  std::string ID() const { return std::to_string(identifier_); }

  // Connects with a new empty receive buffer, the settings read anew (unless SetSettings
  // fixed them; TLS when they name an authority). Socket failures reach the caller. In
  // blocking mode the connection is open when it returns; Connected follows either way.
  void Connect(const std::string& Address, int32_t Port, const std::string& LocalAddress = {}, int32_t TimeOut = 0);
  // Closes an open connection in order, else gives the socket up.
  void Disconnect();
  bool IsConnected() const { return sock_.State() == net::sckConnected; }
  // Sends Data as one packet. Compression and Encryption count when they read as 128 (any
  // code is written as the digit "0"). Raises qoraperrNotConnected when not connected,
  // qoraperrBadData for data without a payload form; socket failures reach the caller.
  // (Without the codes the connection's own are written.)
  void Send(const Variant& Data);
  void Send(const Variant& Data, const std::string& Tag);
  void Send(const Variant& Data, const std::string& Tag, const Variant& Compression,
            const Variant& Encryption = Variant::Missing());
  // The next packet, converted by DataReturn; DataType and Tag receive its type and tag.
  // Empty (and the outputs unchanged) when none came. Does not run the event loop.
  Variant Receive(int32_t* DataType = nullptr, std::string* Tag = nullptr);
  // The socket's handle; writing one hands that connection to this client's socket.
  int32_t SocketID() const { return sock_.Handle(); }
  void SetSocketID(int32_t handle) { sock_.SetHandle(handle); }
  // Takes over the model's time-out, buffer sizes and connection (the model's socket lets it
  // go), then its compression code, DataReturn and encryption code.
  void Reconfigure(QorAppProtClient& ModelClient);

  // The settings in use: those read at the last Connect, or given here (they then stay).
  const QorAppProtSettings& Settings() const { return settings_; }
  void SetSettings(QorAppProtSettings settings);

  // For the library's server.
  IQorAppProtClientEvents* ServerCallback() const { return serverCallback_; }
  void SetServerCallback(IQorAppProtClientEvents* sink) { serverCallback_ = sink; }
  int32_t SocketKey() const { return identifier_; }
  void AttachSocket(int32_t handle, int32_t timeOut, int32_t sendBufferSize, int32_t receiveBufferSize);
  // Bad packets after which the connection is closed (-1: no bound, as for a client that
  // connected itself).
  void SetBadPacketLimit(int32_t limit) { badPacketLimit_ = limit; }
  // Holds back reading the socket (the peer is slowed) while the server's queue is full.
  void SetPaused(bool paused) { sock_.SetPaused(paused); }
  // For a host that answers later (a request relayed elsewhere): while set, a managing server
  // leaves an accepted connection whose peer ended its side open when it has delivered its
  // Disconnected; the host closes it (Disconnect) once it has answered, or the idle time-out
  // does. False at creation.
  bool HoldOpen() const { return holdOpen_; }
  void SetHoldOpen(bool value) { holdOpen_ = value; }
  // For a connection the host has admitted (a registered session, which sends nothing while
  // its user is idle): while set, the server's idle time-out leaves it open. False at creation.
  bool IdleExempt() const { return idleExempt_; }
  void SetIdleExempt(bool value) { idleExempt_ = value; }
  // Gives the connection up at once (the peer sees a reset); Disconnected follows.
  void Abort();
  // For the server's time-outs: counts one more of its checks and answers how many in a row
  // have found no byte come in or go out since the connection was attached.
  int32_t CountQuietCheck() { return ++quietChecks_; }
  // True while an attached connection's TLS handshake is not complete.
  bool Handshaking() const { return sock_.State() == net::sckConnecting; }
  // The peer as "address:port"; "" without a connection.
  std::string Peer() const;
  // Bytes received and not yet handed over as packets (an unfinished frame, or packets a
  // blocking host has not taken); 0 once the connection has ended.
  int64_t HeldBytes() const { return peerEnded_ || sock_.State() == net::sckClosed ? 0 : buffer_.Length(); }
  // Called with every change of HeldBytes, as reads and hand-overs make it and when the
  // connection ends or the client goes (the server keeps the total of its connections).
  void SetHeldBytesWatch(std::function<void(int64_t change)> watch) { heldWatch_ = std::move(watch); }

  struct EventSet {
    Event<> Connected;
    Event<> Disconnected;
    Event<const Variant&, int32_t, const std::string&> Receive;  // Data, DataType, Tag
    Event<int32_t, const std::string&> Error;                   // Number, Description
    Event<int32_t, int32_t, int32_t> Progress;                  // BytesReceived, BytesSoFar, TotalBytes
  } Events;

  // The payload of a packet by a DataReturn mode, with its type (text takes the packet's bytes).
  static Variant Convert(ProtPacket packet, int32_t dataReturn, int32_t& dataType);
  // Whether a payload counts as text for qoraprdAutomatic.
  static bool IsText(std::string_view payload);
  // Loads text as a QorWebMessage, QorWebProfiles, QorWebData, then QorWebTable: the first that
  // loads goes to value with its type (qoraprdWebMessage .. qoraprdWebTable); false, value and
  // dataType untouched, when none does. Never raises.
  static bool ToWebObject(const std::string& text, Variant& value, int32_t& dataType);

 private:
  // (SendFrame, Fill and RaiseReceive, on the path of every packet, are inline in the source.)
  inline void SendFrame(const Variant& data, const std::string& tag, int32_t compression, int32_t encryption);
  [[gnu::noinline]] void SendWritten(std::string_view payload, const std::string& tag, int32_t compression,
                                     int32_t encryption);
  [[gnu::noinline]] void SendMade(const Variant& data, const std::string& tag, int32_t compression,
                                  int32_t encryption);
  int32_t ReadSocket(int32_t timeoutMs);
  void Sock_Receive();
  void Sock_State(int32_t state);
  void Sock_Error(int32_t number, const std::string& description);
  void Sock_PeerClosed();
  void ReportHeld();
  void Stamp() { quietChecks_ = 0; }
  // Whether anyone hears Progress (the event, the host's sink or the server).
  bool HearsProgress() const {
    return Events.Progress.Count() > 0 || !eventCallback_.expired() || serverCallback_;
  }
  // Counts a bad packet; true when that closed the connection.
  bool BadPacket();
  void RaiseConnected();
  void RaiseDisconnected();
  // Receive for DeliverPackets, whose guard stands for the client.
  inline void RaiseReceive(const LiveGuard& live, const Variant& data, int32_t dataType, const std::string& tag);
  // Convert for Sock_Receive's packets taken out of the buffer: a text takes the packet's
  // storage (the last text's goes to room_), a byte array goes into the storage of the last
  // one handed over (kept_) when nobody else holds it, the packet's own storage to room_.
  Variant Hand(ProtPacket& packet, int32_t& dataType);
  // Writes a payload into value as a text or a byte array by DataReturn (one of those two),
  // in value's storage when it holds that kind; answers the data type.
  inline int32_t Fill(Variant& value, std::string_view payload);
  // Removes a packet written into the value handed over (length bytes at the front); the
  // block of a buffer it empties goes back to the socket (GiveBackBuffer).
  void RemoveHanded(int32_t length) {
    if (length < buffer_.Length()) {
      buffer_.RemoveBuffer(length);
    } else {
      GiveBackBuffer();
    }
  }
  [[gnu::noinline]] void GiveBackBuffer();
  // Sock_Receive's hand-over of each packet read.
  void DeliverPackets(const LiveGuard& live, int32_t bytesRead, Variant& value);
  // Takes back the storage of a value the handlers have had, for the next packet.
  void Keep(Variant& value);
  void RaiseError(int32_t number, const std::string& description);
  void RaiseProgress(int32_t received, int32_t soFar, int32_t total);

  // What each received packet reads comes first, together; the settings and the host's
  // value, read seldom, last.
  LiveGuard::Mark mark_;  // tells the client's own calls that a handler destroyed it
  std::weak_ptr<IQorAppProtClientEvents> eventCallback_;
  IQorAppProtClientEvents* serverCallback_ = nullptr;
  int32_t identifier_ = 0;
  int32_t encryption_ = 0;
  int32_t compression_ = 0;
  int32_t dataReturn_ = qorapdrByteArray;
  int32_t badPacketLimit_ = -1;
  int32_t badPackets_ = 0;
  int32_t quietChecks_ = 0;
  HexField::Memo sentLength_;  // the payload length the last frame sent wrote
  std::function<void(int64_t)> heldWatch_;
  int64_t heldReported_ = 0;
  bool holdOpen_ = false;
  bool idleExempt_ = false;
  bool peerEnded_ = false;  // the peer ended its sending (Disconnected was raised)
  QorAppProtBuffer buffer_;
  // Storage of the last payload handed over (a text's, or a byte array) and of the last
  // packet read, reused for the next so that a steady stream of packets makes no new blocks.
  std::string keptText_;
  Variant kept_;
  std::string room_;
  net::TcpSocket sock_;
  QorAppProtSettings settings_;
  bool settingsFixed_ = false;
  Variant tag_;
};

}  // namespace qor
