#include "Platform/Net/TcpSocket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <utility>

#include "Platform/Net/Internal/Address.h"
#include "Platform/Net/Internal/Link.h"
#include "Platform/Net/Internal/LinkTable.h"
#include "Platform/Net/Internal/SocketError.h"
#include "Platform/Net/Internal/TlsContext.h"
#include "Platform/Runtime/ErrorTable.h"

namespace qor::net {

using detail::Io;
using detail::Link;

namespace {

constexpr const char* kSocketSource = "TcpSocket";
// One read takes at most this much; reading stops while this much waits unread, so a host
// that does not read holds back the peer instead of filling memory.
constexpr size_t kChunk = 64 * 1024;
constexpr size_t kInLimit = 256 * 1024;
// The first block of a send queue filled from a Receive handler: at least this, and as much
// as the last handler's sends queued up to the bound (so that a handler answering many
// messages does not move its queue to a larger block again and again).
constexpr size_t kFirstQueueBlock = 1000;
constexpr size_t kQueueHintLimit = 64 * 1024;
// A read block given back smaller than this is not kept (the one kept before stays).
constexpr size_t kSmallestSpareRead = 64;

// The blocks of the thread's last emptied send queue and last received bytes a reader gave
// back, each taken by the next socket of the thread that needs one: written just now (in the
// cache), and taking one costs no allocation. Neither is larger than kQueueHintLimit or kChunk.
// The read block is kept at its full size (the bytes in it are stale), so that a read lands in
// it directly instead of being copied in.
struct SpareBlock {
  std::unique_ptr<char[]> block;
  size_t capacity = 0;
};
thread_local SpareBlock tSpareQueue;
thread_local std::string tSpareRead;

// A block made for a read has half as much room again, so that a stream of reads of one size
// lands in it whole the next time (a read that fills its block has to look for more).
void MakeReadBlock(std::string& out, const char* bytes, size_t size) {
  out.reserve(size + size / 2);
  out.assign(bytes, size);
}

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Makes a kernel buffer at least bytes large; Linux reports twice what was set.
void AtLeast(int fd, int option, int32_t bytes) {
  if (bytes <= 0) return;
  int current = 0;
  socklen_t length = sizeof current;
  if (::getsockopt(fd, SOL_SOCKET, option, &current, &length) == 0 && current >= 2 * bytes) return;
  ::setsockopt(fd, SOL_SOCKET, option, &bytes, sizeof bytes);
}

void Tune(int fd, int32_t sendBuffer, int32_t receiveBuffer) {
  // Each send is a whole message; it goes out at once instead of waiting to be joined.
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  AtLeast(fd, SO_SNDBUF, sendBuffer);
  AtLeast(fd, SO_RCVBUF, receiveBuffer);
}

}  // namespace

TcpSocket::TcpSocket(EventLoop& loop) : loop_(loop) {}

TcpSocket::~TcpSocket() {
  *alive_ = false;
  Drop(true);
}

void TcpSocket::SetTimeout(int32_t ms) {
  if (ms < 0) RaiseWithDetail(err::SocketInvalidArgument, kSocketSource, "time-out " + std::to_string(ms));
  timeout_ = ms;
}

void TcpSocket::SetSendBufferSize(int32_t bytes) {
  sendBufferSize_ = bytes;
  if (link_) AtLeast(link_->Fd(), SO_SNDBUF, bytes);
}

void TcpSocket::SetReceiveBufferSize(int32_t bytes) {
  receiveBufferSize_ = bytes;
  if (link_) AtLeast(link_->Fd(), SO_RCVBUF, bytes);
}

int32_t TcpSocket::Handle() const { return link_ ? link_->Fd() : -1; }

void TcpSocket::SetHandle(int32_t handle) {
  if (link_ && link_->Fd() == handle) return;
  auto link = detail::LinkTable::Take(handle);
  if (!link) RaiseWithDetail(err::SocketNotSocket, kSocketSource, "handle " + std::to_string(handle));
  if (link_) Abort();
  Adopt(std::move(link), sckConnected);
}

void TcpSocket::Adopt(std::shared_ptr<Link> link, int32_t state) {
  link_ = std::move(link);
  in_.clear();
  ClearQueue();
  eof_ = connectPending_ = wantRead_ = wantWrite_ = false;
  const int fd = link_->Fd();
  detail::LinkTable::Own(fd, [this] { return Release(); });
  Tune(fd, sendBufferSize_, receiveBufferSize_);
  // A secure connection is open once its handshake is done (in the loop, or in the first
  // blocking call).
  ChangeState(state == sckConnected && !link_->HandshakeDone() ? sckConnecting : state);
  UpdateWatch();
}

std::shared_ptr<Link> TcpSocket::Release() {
  auto link = std::move(link_);
  if (!link) return nullptr;
  detail::LinkTable::Disown(link->Fd());
  if (watch_) loop_.Unwatch(watch_);
  watch_ = 0;
  state_ = sckClosed;
  in_.clear();
  ClearQueue();
  return link;
}

void TcpSocket::Drop(bool reset) {
  if (!link_) return;
  detail::LinkTable::Disown(link_->Fd());
  if (watch_) loop_.Unwatch(watch_);
  watch_ = 0;
  if (reset && (state_ == sckConnected || state_ == sckClosing)) link_->ResetOnClose();
  link_.reset();
  connectPending_ = wantRead_ = wantWrite_ = false;
}

void TcpSocket::ChangeState(int32_t state) {
  if (state == state_) return;
  state_ = state;
  loop_.Post([this, alive = alive_, state] {
    if (*alive) Events.State.Raise(state);
  });
}

int32_t TcpSocket::BytesWaiting() const {
  // What the socket holds; only when it holds nothing is the connection asked (a system call).
  size_t n = in_.size();
  if (n == 0 && link_ && state_ == sckConnected && !eof_) n = link_->Pending();
  return static_cast<int32_t>(std::min<size_t>(n, INT32_MAX));
}

std::string TcpSocket::LocalAddress() const { return link_ ? detail::LocalAddressOf(link_->Fd()) : std::string(); }
int32_t TcpSocket::LocalPort() const { return link_ ? detail::LocalPortOf(link_->Fd()) : 0; }
std::string TcpSocket::RemoteAddress() const { return link_ ? detail::PeerAddressOf(link_->Fd()) : std::string(); }
int32_t TcpSocket::RemotePort() const { return link_ ? detail::PeerPortOf(link_->Fd()) : 0; }

void TcpSocket::UpdateWatch() {
  if (!link_) return;
  unsigned events = EventLoop::FdNone;
  if (connectPending_) {
    events = EventLoop::FdWritable;
  } else if (state_ == sckConnecting) {
    // A handshake not yet begun starts at once (the descriptor is writable).
    events = wantRead_ ? EventLoop::FdReadable : EventLoop::FdWritable;
  } else {
    if (!eof_ && !paused_ && in_.size() < kInLimit) events |= EventLoop::FdReadable;
    if (outPos_ < outSize_) events |= wantRead_ ? EventLoop::FdReadable : EventLoop::FdWritable;
    if (wantWrite_) events |= EventLoop::FdWritable;
  }
  if (!watch_) {
    // The socket removes its watch before it goes, and the loop calls no removed watch: the
    // callback needs nothing but the socket (and so fits in the loop's list, copied cheaply).
    watch_ = loop_.WatchFd(link_->Fd(), events, [this](unsigned found) { OnReady(found); });
  } else if (events != watchEvents_) {
    // Only the socket changes its watch: the same events again (most readinesses) change nothing.
    loop_.SetWatchEvents(watch_, events);
  }
  watchEvents_ = events;
}

void TcpSocket::OnReady(unsigned found) {
  if (!link_) return;
  if (connectPending_) {
    int error = 0;
    socklen_t length = sizeof error;
    ::getsockopt(link_->Fd(), SOL_SOCKET, SO_ERROR, &error, &length);
    if (error == 0 && !(found & (EventLoop::FdWritable | EventLoop::FdError))) return;
    if (error != 0) return Fail(detail::SocketErrorOf(error), {});
    connectPending_ = false;
    // Bytes are read from the next pass on, after State(connected) has been delivered.
    if (link_->HandshakeDone()) ChangeState(sckConnected);
    return UpdateWatch();
  }
  if (Progress()) UpdateWatch();
}

bool TcpSocket::Progress() {
  LiveGuard live(mark_);
  int32_t error = 0;
  std::string detail;
  if (state_ == sckConnecting) {
    const Io io = link_->Handshake(error, detail);
    wantRead_ = io == Io::WantRead;
    wantWrite_ = io == Io::WantWrite;
    if (io == Io::Failed) return Fail(error, detail), false;
    if (io != Io::Done) return true;
    ChangeState(sckConnected);
    return true;  // reading starts after State(connected) has been delivered
  }
  if (state_ != sckConnected && state_ != sckClosing) return true;
  wantRead_ = wantWrite_ = false;
  if (!Flush(detail, error)) return Fail(error, detail), false;
  if (state_ == sckClosing) {
    if (outPos_ >= outSize_) return FinishClose(), false;
    return true;
  }
  if (paused_ || eof_) return true;
  bool eof = false;
  const size_t before = in_.size();
  const bool ok = ReadInto(in_, kInLimit, eof, error, detail);
  if (in_.size() > before) {
    receiving_ = true;
    try {
      Events.Receive.Raise();
    } catch (...) {
      if (!live.Gone()) {
        receiving_ = false;
        UpdateWatch();  // what the handler sent before it failed still goes out
      }
      throw;
    }
    if (live.Gone()) return false;
    receiving_ = false;
    if (!link_) return false;
    if (outPos_ < outSize_) queueHint_ = std::min(outSize_ - outPos_, kQueueHintLimit);
    if (!Flush(detail, error)) return Fail(error, detail), false;
  }
  if (!ok) return Fail(error, detail), false;
  if (eof && state_ == sckConnected) {
    // The peer closed its side: what it sent stays readable.
    eof_ = true;
    if (sendAfterPeerClose_) {
      // It may only have ended its sending and still wait for answers.
      loop_.Post([this, alive = alive_] {
        if (*alive) Events.PeerClosed.Raise();
      });
      return true;
    }
    Drop(false);
    ChangeState(sckClosed);
    return false;
  }
  return true;
}

bool TcpSocket::ReadInto(std::string& out, size_t max, bool& eof, int32_t& error, std::string& detail) {
  // Reads land in the thread's spare read block or in one scratch block per thread, and only a
  // block that what came fills at least half of is kept, so a socket holds no more than twice
  // the memory of the bytes it has received.
  thread_local std::string scratch(kChunk, '\0');
  while (out.size() < max) {
    size_t ask = std::min(kChunk, max - out.size());
    size_t got = 0;
    Io io;
    if (out.empty() && !tSpareRead.empty() && tSpareRead.size() <= ask) {
      // A socket that holds nothing reads into the block a reader gave back, and keeps it when
      // the bytes fill at least half of it; fewer are copied out and the block stays spare.
      ask = tSpareRead.size();
      io = link_->Read(tSpareRead.data(), ask, got, error, detail);
      if (got >= ask - ask / 2) {
        out.swap(tSpareRead);
        out.resize(got);
      } else if (got > 0) {
        MakeReadBlock(out, tSpareRead.data(), got);
      }
    } else {
      io = link_->Read(scratch.data(), ask, got, error, detail);
      if (out.empty() && got > 0) {
        MakeReadBlock(out, scratch.data(), got);
      } else {
        out.append(scratch.data(), got);
      }
    }
    // A short read took everything there was; the descriptor announces what comes next.
    if (io == Io::Done && !link_->Secure() && got < ask) return true;
    if (io == Io::Done) continue;
    if (io == Io::Closed) eof = true;
    if (io == Io::WantWrite) wantWrite_ = true;
    return io != Io::Failed;
  }
  return true;
}

bool TcpSocket::Flush(std::string& detail, int32_t& error) {
  while (outPos_ < outSize_) {
    size_t written = 0;
    const Io io = link_->Write(out_.get() + outPos_, outSize_ - outPos_, written, error, detail);
    if (io == Io::Failed) return false;
    outPos_ += written;
    if (io == Io::WantRead) wantRead_ = true;
    if (io == Io::WantWrite) wantWrite_ = true;
    if (io != Io::Done || written == 0) break;
  }
  if (outPos_ >= outSize_) {
    // Sent: the memory goes back at once (to the thread's spare block, or the allocator), so
    // the next send copies into a block fresh in the cache instead of this socket's own, long
    // untouched.
    FreeQueue();
  } else if (outPos_ > (1u << 20) && outPos_ * 2 > outSize_) {
    std::memmove(out_.get(), out_.get() + outPos_, outSize_ - outPos_);
    outSize_ -= outPos_;
    outPos_ = 0;
  }
  return true;
}

void TcpSocket::FinishClose() {
  link_->Shutdown();
  Drop(false);
  ChangeState(sckClosed);
}

void TcpSocket::Fail(int32_t error, const std::string& detail) {
  Drop(false);
  ClearQueue();
  ChangeState(sckClosed);
  Events.Error.Raise(error, detail::SocketErrorText(error, detail));
}

void TcpSocket::WaitFor(bool write, int64_t deadlineMs, const char*) {
  for (;;) {
    const int64_t left = deadlineMs - NowMs();
    if (left <= 0) Raise(err::SocketTimedOut, kSocketSource);
    pollfd p{link_->Fd(), static_cast<short>(write ? POLLOUT : POLLIN), 0};
    const int n = ::poll(&p, 1, static_cast<int>(std::min<int64_t>(left, INT32_MAX)));
    if (n > 0) return;
    if (n < 0 && errno != EINTR) Raise(detail::SocketErrorOf(errno), kSocketSource);
  }
}

void TcpSocket::BlockingHandshake(int64_t deadlineMs) {
  for (;;) {
    int32_t error = 0;
    std::string detail;
    const Io io = link_->Handshake(error, detail);
    if (io == Io::Done) return;
    if (io == Io::Failed) RaiseWithDetail(error, kSocketSource, detail);
    WaitFor(io == Io::WantWrite, deadlineMs, "handshake");
  }
}

void TcpSocket::Connect(const std::string& host, int32_t port, const std::string& localAddress) {
  if (link_ || state_ != sckClosed) Raise(err::SocketAlreadyConnected, kSocketSource);
  const auto addresses = detail::Resolve(host, port, false, kSocketSource);
  detail::TlsContextRef tls = tls_ ? detail::MakeClientContext(*tls_) : nullptr;
  const std::string peerName = tls_ && !tls_->ServerName.empty() ? tls_->ServerName : host;
  int lastError = ECONNREFUSED;
  for (const auto& address : addresses) {
    const int fd = ::socket(address.family(), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) Raise(detail::SocketErrorOf(errno), kSocketSource);
    if (!localAddress.empty()) {
      const auto local = detail::Resolve(localAddress, 0, true, kSocketSource);
      if (::bind(fd, local.front().get(), local.front().length) != 0) {
        const int e = errno;
        ::close(fd);
        RaiseWithDetail(detail::SocketErrorOf(e), kSocketSource, localAddress);
      }
    }
    const bool pending = ::connect(fd, address.get(), address.length) != 0;
    if (pending && errno != EINPROGRESS) {
      lastError = errno;
      ::close(fd);
      continue;
    }
    auto link = std::make_shared<Link>(fd, tls, false, peerName);
    if (timeout_ == 0) {
      // Non-blocking: the outcome arrives through the loop.
      Adopt(std::move(link), sckConnecting);
      connectPending_ = pending;
      if (!pending && link_->HandshakeDone()) ChangeState(sckConnected);
      UpdateWatch();
      return;
    }
    const int64_t deadline = NowMs() + timeout_;
    link_ = std::move(link);
    try {
      if (pending) {
        WaitFor(true, deadline, "connect");
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0) {
          lastError = error;
          link_.reset();
          continue;
        }
      }
      BlockingHandshake(deadline);
    } catch (...) {
      link_.reset();
      throw;
    }
    auto open = std::move(link_);
    state_ = sckConnecting;  // so the change to connected is announced
    Adopt(std::move(open), sckConnected);
    return;
  }
  RaiseWithDetail(detail::SocketErrorOf(lastError), kSocketSource, host + ":" + std::to_string(port));
}

void TcpSocket::Send(std::string_view bytes) {
  char* at = Room(bytes.size());
  if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
  EndSend();
}

void TcpSocket::FreeQueue() {
  if (out_ && outCap_ <= kQueueHintLimit) {
    tSpareQueue.block = std::move(out_);
    tSpareQueue.capacity = outCap_;
  }
  out_.reset();
  outSize_ = outCap_ = outPos_ = 0;
}

void TcpSocket::GiveBack(std::string block) {
  if (block.capacity() > kChunk || block.capacity() < kSmallestSpareRead) return;
  block.resize(block.capacity());
  tSpareRead = std::move(block);
}

char* TcpSocket::Room(size_t size) {
  if (!link_ || state_ != sckConnected) Raise(err::SocketNotConnected, kSocketSource);
  if (timeout_ == 0 && outSize_ - outPos_ >= static_cast<size_t>(std::max<int64_t>(sendQueueLimit_, 0)) &&
      outPos_ < outSize_)
    Raise(err::SocketNoBufferSpace, kSocketSource);
  const size_t need = outSize_ + size;
  if (need > outCap_) {
    // Sends gathered for one write start in a block large enough for what the last handler
    // sent, so the next few do not each move the queue to a larger one; a queue grows to
    // twice its size at least.
    size_t capacity = std::max(need, 2 * outCap_);
    if (outSize_ == 0 && receiving_) capacity = std::max({capacity, kFirstQueueBlock, queueHint_});
    std::unique_ptr<char[]> block;
    if (tSpareQueue.capacity >= capacity) {
      capacity = std::exchange(tSpareQueue.capacity, 0);
      block = std::move(tSpareQueue.block);
    } else {
      block = std::make_unique_for_overwrite<char[]>(capacity);
    }
    if (outSize_ > 0) std::memcpy(block.get(), out_.get(), outSize_);
    out_ = std::move(block);
    outCap_ = capacity;
  }
  char* at = out_.get() + outSize_;
  outSize_ = need;
  return at;
}

void TcpSocket::EndSend() {
  // Sends made by a handler of this socket's own Receive event leave together, in one write,
  // when the handler returns.
  if (timeout_ == 0 && receiving_) return;
  int32_t error = 0;
  std::string detail;
  const int64_t deadline = NowMs() + timeout_;
  for (;;) {
    wantRead_ = wantWrite_ = false;
    if (!Flush(detail, error)) {
      // The host's own call: the failure is raised to it, not reported as an event.
      Drop(false);
      ClearQueue();
      ChangeState(sckClosed);
      RaiseWithDetail(error, kSocketSource, detail);
    }
    if (outPos_ >= outSize_ || timeout_ == 0) break;
    try {
      WaitFor(!wantRead_, deadline, "send");
    } catch (...) {
      UpdateWatch();  // what is left goes out through the loop
      throw;
    }
  }
  UpdateWatch();
}

std::string TcpSocket::Read(int32_t timeoutMs) {
  if (in_.empty()) {
    if (!link_ || eof_) Raise(err::SocketNotConnected, kSocketSource);
    const int64_t deadline = NowMs() + std::max(timeoutMs, 0);
    if (state_ == sckConnecting) {
      if (timeout_ == 0) return {};
      BlockingHandshake(deadline);
      ChangeState(sckConnected);
    }
    for (;;) {
      bool eof = false;
      int32_t error = 0;
      std::string detail;
      const bool ok = ReadInto(in_, kInLimit, eof, error, detail);
      if (!in_.empty()) break;
      if (!ok || eof) {
        Drop(false);
        eof_ = eof;
        ChangeState(sckClosed);
        if (!ok) RaiseWithDetail(error, kSocketSource, detail);
        Raise(err::SocketNotConnected, kSocketSource);
      }
      if (timeout_ == 0) break;
      WaitFor(false, deadline, "read");
    }
  }
  std::string bytes = std::move(in_);
  in_.clear();
  if (link_) {
    UpdateWatch();
    // TLS may hold decrypted bytes the descriptor will not announce again.
    if (link_->Secure() && link_->Pending() > 0)
      loop_.Post([this, alive = alive_] {
        if (*alive && link_) OnReady(EventLoop::FdReadable);
      });
  }
  return bytes;
}

void TcpSocket::Close() {
  if (!link_) return;
  if (state_ != sckConnected) return Abort();
  if (outPos_ >= outSize_) return FinishClose();
  if (timeout_ > 0) {
    const int64_t deadline = NowMs() + timeout_;
    while (outPos_ < outSize_) {
      int32_t error = 0;
      std::string detail;
      wantRead_ = wantWrite_ = false;
      if (!Flush(detail, error)) return Abort();
      if (outPos_ >= outSize_) break;
      pollfd p{link_->Fd(), static_cast<short>(wantRead_ ? POLLIN : POLLOUT), 0};
      const int64_t left = deadline - NowMs();
      if (left <= 0) return Abort();
      ::poll(&p, 1, static_cast<int>(left));
    }
    return FinishClose();
  }
  ChangeState(sckClosing);
  UpdateWatch();
}

void TcpSocket::Abort() {
  Drop(true);
  in_.clear();
  ClearQueue();
  eof_ = false;
  ChangeState(sckClosed);
}

void TcpSocket::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (!link_) return;
  UpdateWatch();
  if (!paused && link_->Secure() && link_->Pending() > 0)
    loop_.Post([this, alive = alive_] {
      if (*alive && link_) OnReady(EventLoop::FdReadable);
    });
}

}  // namespace qor::net
