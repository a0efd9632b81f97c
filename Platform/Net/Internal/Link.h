#pragma once
// One TCP connection: its descriptor (non-blocking, closed with the link) and, on a secure
// connection, its TLS session. A link moves between socket objects when a handle is handed
// over; the socket object keeps what was received and what waits to be sent.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/Net/Internal/TlsContext.h"

namespace qor::net::detail {

// What one step of I/O came to.
enum class Io {
  Done,       // something was read or written, or the handshake is complete
  WantRead,   // nothing now: wait until the descriptor is readable
  WantWrite,  // nothing now: wait until it is writable
  Closed,     // the peer closed its side (end of stream)
  Failed,     // error holds the socket error number, detail the reason
};

class Link {
 public:
  // Takes fd; tls, when set, makes the connection secure (the server side when tlsServer).
  // A client checks the server's certificate for peerName (a host name or an address).
  Link(int fd, TlsContextRef tls, bool tlsServer, const std::string& peerName);
  ~Link();
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  int Fd() const { return fd_; }
  bool Secure() const { return ssl_ != nullptr; }
  bool HandshakeDone() const { return handshakeDone_; }

  // Advances the TLS handshake (Done at once on a plain connection).
  Io Handshake(int32_t& error, std::string& detail);
  // Reads up to max received bytes into buffer; got is how many came.
  Io Read(char* buffer, size_t max, size_t& got, int32_t& error, std::string& detail);
  // Writes from data; written is how many bytes went.
  Io Write(const char* data, size_t size, size_t& written, int32_t& error, std::string& detail);
  // Bytes received and not yet read (the kernel's count, or TLS's decrypted bytes).
  size_t Pending() const;
  // Ends the sending side in order (TLS close notification, then the TCP end).
  void Shutdown();
  // Makes the close reset the connection instead of ending it in order.
  void ResetOnClose();

 private:
  Io TlsResult(int ret, int32_t& error, std::string& detail);

  int fd_;
  SSL* ssl_ = nullptr;
  TlsContextRef tls_;
  bool handshakeDone_ = true;
};

}  // namespace qor::net::detail
