#pragma once
// The TCP socket control's listener: accepts connections on a port, on the event loop of the
// thread that made it. For each connection it raises Accept with AcceptedHandle() set; a
// socket takes the connection during the event with SetHandle(AcceptedHandle()), and one
// that nobody takes is closed when the event ends. With TLS set, accepted connections are
// the server's side of a secure connection (the handshake runs in the socket that takes it).
// A failure to accept (too many open descriptors) is reported by the Error event; accepting
// resumes a little later.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Net/TlsConfig.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::net {

namespace detail {
class Link;
}

class TcpListener {
 public:
  explicit TcpListener(EventLoop& loop = EventLoop::Current());
  // Stops listening; connections already taken stay with their sockets.
  ~TcpListener();
  TcpListener(const TcpListener&) = delete;
  TcpListener& operator=(const TcpListener&) = delete;

  // Kept for the owner, which hands it to the sockets that take accepted connections.
  int32_t Timeout() const { return timeout_; }
  void SetTimeout(int32_t ms) { timeout_ = ms; }
  // TLS for the connections accepted from the next Listen on; raises err::TlsFailed there
  // when the certificate or key cannot be loaded.
  void SetTls(std::optional<TlsConfig> config) { tls_ = std::move(config); }

  // Listens on port (0: one the system picks) at localAddress (empty: every IPv4 address);
  // backlog 0 takes the system's most. Raises 10048 when the port is taken, 10049 for an
  // address that is not this machine's, 11001 for an unknown name, 10056 when listening.
  void Listen(int32_t port, const std::string& localAddress = {}, int32_t backlog = 0);
  // Stops listening (nothing when not listening).
  void Stop();
  // sckListening while listening, else sckClosed.
  int32_t State() const;
  // The address and port listened on; "" and 0 when not listening.
  std::string LocalAddress() const;
  int32_t LocalPort() const;
  // The handle of the connection just accepted, during Accept; -1 otherwise.
  int32_t AcceptedHandle() const { return accepted_; }

  struct EventSet {
    Event<> Accept;
    Event<int32_t, const std::string&> Error;
  } Events;

 private:
  void OnReadable();

  EventLoop& loop_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::optional<TlsConfig> tls_;
  std::shared_ptr<void> tlsContext_;
  int fd_ = -1;
  EventLoop::WatchId watch_ = 0;
  EventLoop::TimerId resume_ = 0;
  int32_t timeout_ = 0;
  int32_t accepted_ = -1;
};

}  // namespace qor::net
