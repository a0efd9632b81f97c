#pragma once
// The TCP socket control: one connection, on the event loop of the thread that made it.
//
// Time-out: a positive Timeout (milliseconds) is blocking mode: Connect, Send and Read wait
// for completion up to it, on the socket itself (the loop does not run meanwhile). 0 is
// non-blocking mode: they return at once, the rest of a send goes out as the connection takes
// it (sends made by a handler of the socket's own Receive event leave together in one write
// when the handler returns), and arriving data is announced by the Receive event. In both modes the loop
// watches the connection, so the State and Error events arrive through it.
//
// Events. State(new state) is posted on every change of State() (in order, one per change);
// Receive() is raised from the loop when bytes are waiting (Read takes them); Error(number,
// description) reports a failure that no call of the host can be told of (a connection that
// could not be made in non-blocking mode, a reset, a failed write of queued bytes), and is
// followed by State(Closed); PeerClosed() is posted instead of State(Closed) when the peer ends
// its sending on a socket kept open for sending (SetSendAfterPeerClose). Failures of the
// host's own calls are raised to it instead.
//
// Errors are the platform's socket numbers (Platform/Runtime/Error.h): 10057 for Send or
// Read on a connection that is not open, 10060 for a time-out, 10061 for a refused
// connection, 10054 for a reset, 10053 for a connection given up on this side, 10055 when
// more than SendQueueLimit bytes already wait to be sent, 10038 for a handle that is no
// connection of this process, 11001 for an unknown host; TLS failures err::TlsFailed and
// err::TlsCertificateRefused.
//
// Secure connections: SetTls before Connect makes the connection TLS, the server's
// certificate checked against the configured authorities and for the name connected to. A
// handle taken from a listener with TLS carries the server's side.
//
// Handles: Handle() is the connection's descriptor; SetHandle(h) makes this socket carry the
// connection of h, taken from the listener that accepted it or from the socket that carried
// it (which becomes closed without an event).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Net/TlsConfig.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/LiveGuard.h"

namespace qor::net {

namespace detail {
class Link;
}

// The states a socket reports (0 and 2 matter to callers; the others are transitional).
enum SocketState : int32_t {
  sckClosed = 0,
  sckConnecting = 1,
  sckConnected = 2,
  sckListening = 3,
  sckClosing = 4,
};

class TcpSocket {
 public:
  explicit TcpSocket(EventLoop& loop = EventLoop::Current());
  // Aborts a connection still open; no event follows.
  ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  // Milliseconds of the blocking mode; 0 non-blocking. Negative raises 10022.
  int32_t Timeout() const { return timeout_; }
  void SetTimeout(int32_t ms);
  // Buffer sizes asked for: the connection's kernel buffers are made at least this large
  // (never smaller than the system chose). 8192 each at creation.
  int32_t SendBufferSize() const { return sendBufferSize_; }
  void SetSendBufferSize(int32_t bytes);
  int32_t ReceiveBufferSize() const { return receiveBufferSize_; }
  void SetReceiveBufferSize(int32_t bytes);
  // Most bytes that may wait to be sent in non-blocking mode before Send raises 10055 (a
  // send into an empty queue is always taken whole). 4 MB at creation.
  int64_t SendQueueLimit() const { return sendQueueLimit_; }
  void SetSendQueueLimit(int64_t bytes) { sendQueueLimit_ = bytes; }
  // TLS for the next Connect; nullopt (the default) connects in plain TCP.
  void SetTls(std::optional<TlsConfig> config) { tls_ = std::move(config); }

  // The descriptor of the connection, -1 when there is none.
  int32_t Handle() const;
  // Carries the connection of handle from now on (see above); this socket's own connection,
  // if any, is aborted first. Raises 10038 for a handle that is not one of ours.
  void SetHandle(int32_t handle);

  int32_t State() const { return state_; }
  // Bytes received and not yet read: those the socket holds, or when it holds none, those
  // the connection has waiting.
  int32_t BytesWaiting() const;
  std::string LocalAddress() const;
  int32_t LocalPort() const;
  std::string RemoteAddress() const;
  int32_t RemotePort() const;

  // Opens a connection to host (a name or an address) and port, from localAddress when
  // given. Blocking mode: open (TLS handshake included) when it returns, or raised.
  // Non-blocking mode: Connecting; the outcome is State(Connected) or Error then
  // State(Closed). Raises 10056 when a connection is already open or being made.
  void Connect(const std::string& host, int32_t port, const std::string& localAddress = {});
  // Sends every byte (see the time-out). Raises 10057 when not connected.
  void Send(std::string_view bytes);
  // Sends, as Send does, the size bytes that write puts at the pointer it is given: room at the
  // end of the socket's own send queue, so they are written in place instead of copied in.
  // write must write all of them and must not raise.
  template <class Write>
  void SendWritten(size_t size, Write&& write) {
    if (char* at = GatheredRoom(size)) return write(at);
    write(Room(size));
    EndSend();
  }
  // The first step of SendWritten, for a sender that writes in place itself: room for size
  // more bytes in the write that a handler of this socket's own Receive event gathers, when
  // the queue has room and is within its limit; the bytes then count as sent and are to be
  // written there before anything else runs. Null otherwise (nothing changed: Send or
  // SendWritten then).
  char* GatheredRoom(size_t size) {
    if (receiving_ && timeout_ == 0 && state_ == sckConnected && link_ && outSize_ + size <= outCap_ &&
        (outPos_ >= outSize_ || outSize_ - outPos_ < static_cast<size_t>(std::max<int64_t>(sendQueueLimit_, 0)))) {
      char* at = out_.get() + outSize_;
      outSize_ += size;
      return at;
    }
    return nullptr;
  }
  // The bytes received so far (taking them); in blocking mode waits up to timeoutMs for the
  // first (raising 10060 when none came). Raises 10057 when the connection is closed and
  // nothing is left to read.
  std::string Read(int32_t timeoutMs);
  // Takes back a block of bytes Read handed out, its bytes no longer needed, for the next read
  // of a socket of this thread that holds nothing: the read lands in the block itself, which it
  // keeps when the bytes fill at least half of it (one block a thread is kept, none over 64 KB
  // or under 64 bytes).
  static void GiveBack(std::string block);
  // Orderly close: bytes still queued are sent first (in non-blocking mode the socket is
  // Closing until then).
  void Close();
  // Gives the connection up at once in whatever state (an open one is reset).
  void Abort();
  // Holds back reading from the connection (the peer is slowed by TCP) until resumed.
  void SetPaused(bool paused);
  // Whether the peer's end of sending leaves this side open for sending (false at creation).
  // When set, a non-blocking socket that reads the peer's end posts PeerClosed instead of
  // becoming closed: it stays connected, so answers to what the peer sent last still go out,
  // until Close or Abort; Read raises 10057 once the received bytes are taken.
  void SetSendAfterPeerClose(bool value) { sendAfterPeerClose_ = value; }

  struct EventSet {
    Event<int32_t> State;
    Event<> Receive;
    Event<int32_t, const std::string&> Error;
    Event<> PeerClosed;
  } Events;

 private:
  // Send's checks, then room for size more bytes at the end of the send queue; EndSend sends
  // what was written there.
  char* Room(size_t size);
  void EndSend();
  // Empties the send queue, keeping its block; FreeQueue gives the block back too.
  void ClearQueue() { outSize_ = outPos_ = 0; }
  void FreeQueue();
  void Adopt(std::shared_ptr<detail::Link> link, int32_t state);
  std::shared_ptr<detail::Link> Release();
  void Drop(bool reset);
  void ChangeState(int32_t state);
  void UpdateWatch();
  void OnReady(unsigned found);
  bool Progress();
  bool Flush(std::string& detail, int32_t& error);
  void FinishClose();
  void Fail(int32_t error, const std::string& detail);
  void WaitFor(bool write, int64_t deadlineMs, const char* what);
  void BlockingHandshake(int64_t deadlineMs);
  bool ReadInto(std::string& out, size_t max, bool& eof, int32_t& error, std::string& detail);

  // What each readiness reads comes first, together; the TLS configuration, read once a
  // connection, last.
  EventLoop& loop_;
  std::shared_ptr<detail::Link> link_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for work posted to the loop
  LiveGuard::Mark mark_;                                        // for the socket's own calls
  EventLoop::WatchId watch_ = 0;
  unsigned watchEvents_ = 0;  // what watch_ was last set to hear
  std::string in_;         // received, not yet read
  // Waiting to be sent: the bytes of out_ from outPos_ to outSize_ (a block of outCap_ bytes,
  // none filled in before they are written).
  std::unique_ptr<char[]> out_;
  size_t outSize_ = 0;
  size_t outCap_ = 0;
  size_t outPos_ = 0;
  size_t queueHint_ = 0;   // what the sends of the last Receive handler queued, bounded
  int32_t state_ = sckClosed;
  int32_t timeout_ = 0;
  int32_t sendBufferSize_ = 8192;
  int32_t receiveBufferSize_ = 8192;
  int64_t sendQueueLimit_ = 4 << 20;
  bool connectPending_ = false;  // a non-blocking connect not yet complete
  bool wantRead_ = false;        // the last TLS step waits for readability
  bool wantWrite_ = false;       // ... or for writability
  bool paused_ = false;
  bool receiving_ = false;       // its Receive event is being raised
  bool eof_ = false;
  bool sendAfterPeerClose_ = false;
  std::optional<TlsConfig> tls_;
};

}  // namespace qor::net
