#pragma once
// Listening: what the live server and the session front both do to take connections: a fresh
// token, the TLS context from PEM files, and the listening socket on an address, with the
// platform's socket errors when it cannot be had.

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace qor::live::detail::Listening {

// A fresh random 128-bit token in hex. Raises TlsFailed when no random bytes can be had.
std::string FreshToken(const char* source);
// tls made from the certificate and key files when both are given (left empty when neither
// is). Raises TlsFailed when one is missing, cannot be read or they do not match.
void LoadTls(std::optional<boost::asio::ssl::context>& tls, const std::string& cert, const std::string& key,
             const char* source);
// Listens on address ("127.0.0.1", "::1", "localhost", "192.0.2.7") and port (0: a free one);
// answers the port. Raises 10022 for an address that is not one, 5 for an address other than
// loopback without TLS, and the socket's error (10048 in use, ...) when it cannot listen.
uint16_t Listen(boost::asio::ip::tcp::acceptor& acceptor, const std::string& address, uint16_t port, bool tls,
                const char* source);
// The socket error a failed listen gives, numbered as the platform's sockets number them.
int32_t ListenError(const boost::system::error_code& ec);

}  // namespace qor::live::detail::Listening
