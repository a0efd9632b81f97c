/*
 * Prepares a server to take connections, in steps that ServerCore's constructor runs in order: a
 * token if none was given, the TLS context, then the listening socket, which may leave loopback
 * only when a context was made. The functions keep no state of their own; the context and the
 * acceptor belong to the caller. Failures are raised under the caller's source, with the library's
 * own text where there is one.
 */
#include "Host/Live/Internal/Listening.h"

#include <openssl/err.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>

#include <cerrno>

#include "Host/Live/RequestCheck.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/ErrorTable.h"

namespace qor::live::detail::Listening {

namespace {

namespace net = boost::asio;

constexpr const char* kTls12Suites =
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:ECDHE-ECDSA-AES256-GCM-SHA384:"
    "ECDHE-RSA-AES256-GCM-SHA384:ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305";

// What OpenSSL queued for this thread about its last failure.
std::string OpenSslText() {
  std::string text;
  // ERR_get_error takes the oldest entry off the queue, so the loop empties it and a later failure
  // does not repeat this one's text.
  while (const unsigned long e = ERR_get_error()) {
    char line[256];
    ERR_error_string_n(e, line, sizeof line);
    text += text.empty() ? line : std::string("; ") + line;
  }
  return text;
}

bool IsLocalhost(const std::string& address) {
  std::string lower;
  // Only ASCII letters are folded, whatever the locale: "LocalHost" matches, "localhost." does
  // not.
  for (char c : address) lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower == "localhost";
}

}  // namespace

int32_t ListenError(const boost::system::error_code& ec) {
  // The value is read as an errno without a look at its category, so this suits errors from socket
  // calls; a value not listed becomes SocketInvalidArgument.
  switch (ec.value()) {
    case EADDRINUSE: return err::SocketAddressInUse;
    case EADDRNOTAVAIL: return err::SocketAddressNotAvailable;
    case EMFILE:
    case ENFILE: return err::SocketTooManyOpen;
    case EACCES:
    case EPERM: return err::PermissionDenied;
    default: return err::SocketInvalidArgument;
  }
}

std::string FreshToken(const char* source) {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1)
    RaiseWithDetail(err::TlsFailed, source, "no random bytes for the token (" + OpenSslText() + ")");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  // Each byte gives two digits, high half first: 0xA7 becomes "a7", and 16 bytes make 32
  // characters.
  for (unsigned char b : bytes) {
    token += kHex[b >> 4];
    token += kHex[b & 15];
  }
  return token;
}

void LoadTls(std::optional<net::ssl::context>& tls, const std::string& cert, const std::string& key, const char* source) {
  // True when exactly one of the two is given. Past this test an empty cert means that both are
  // empty, and tls stays unset.
  if (cert.empty() != key.empty())
    RaiseWithDetail(err::TlsFailed, source, "TLS needs both a certificate file and a key file");
  if (cert.empty()) return;
  tls.emplace(net::ssl::context::tls_server);
  SSL_CTX_set_min_proto_version(tls->native_handle(), TLS1_2_VERSION);
  // TLS 1.2 only with forward secrecy and an AEAD cipher: a key found later opens no recorded
  // session, and no CBC construction (or SHA-1) is left to attack. TLS 1.3's suites are all
  // such and stay as OpenSSL has them.
  if (SSL_CTX_set_cipher_list(tls->native_handle(), kTls12Suites) != 1)
    RaiseWithDetail(err::TlsFailed, source, "no TLS 1.2 cipher suite can be offered (" + OpenSslText() + ")");
  SSL_CTX_set_options(tls->native_handle(), SSL_OP_CIPHER_SERVER_PREFERENCE | SSL_OP_NO_RENEGOTIATION);
  boost::system::error_code ec;
  // The file holds the server's own certificate first, then any intermediate ones that browsers
  // need to reach a root they know.
  tls->use_certificate_chain_file(cert, ec);
  if (ec) RaiseWithDetail(err::TlsFailed, source, "certificate file " + cert + " (" + ec.message() + ")");
  tls->use_private_key_file(key, net::ssl::context::pem, ec);
  if (ec) RaiseWithDetail(err::TlsFailed, source, "key file " + key + " (" + ec.message() + ")");
  if (SSL_CTX_check_private_key(tls->native_handle()) != 1)
    RaiseWithDetail(err::TlsFailed, source, "the key does not match the certificate (" + OpenSslText() + ")");
}

uint16_t Listen(net::ip::tcp::acceptor& acceptor, const std::string& address, uint16_t port, bool tls, const char* source) {
  boost::system::error_code ec;
  net::ip::address ip = net::ip::address_v4::loopback();
  if (!IsLocalhost(address)) {
    ip = net::ip::make_address(address, ec);
    if (ec) RaiseWithDetail(err::SocketInvalidArgument, source, "'" + address + "' is not an IP address");
  }
  const bool loopback = ip.is_loopback();
  // Anyone who can reach another address could watch the token go by in plain text.
  if (!loopback && !tls)
    RaiseWithDetail(err::InvalidProcedureCall, source,
                    "serving on " + address + ", which is not loopback, needs a certificate and a key (TLS)");
  const net::ip::tcp::endpoint at(ip, port);
  const std::string where = RequestCheck::HostOf(address) + ":" + std::to_string(port);
  // The chain stops at the first call that fails and leaves that error in ec. reuse_address has to
  // come before bind to count; it lets a restarted server take a port whose old connections still
  // linger.
  if (acceptor.open(at.protocol(), ec) || acceptor.set_option(net::socket_base::reuse_address(true), ec) ||
      acceptor.bind(at, ec) || acceptor.listen(net::socket_base::max_listen_connections, ec))
    RaiseWithDetail(ListenError(ec), source, where + " (" + ec.message() + ")");
  // Read back from the socket, since for port 0 the system picks the number; ServerCore builds its
  // address and request rules from it.
  return acceptor.local_endpoint().port();
}

}  // namespace qor::live::detail::Listening
