#pragma once
// OpenSSL contexts made from a TlsConfig, and the texts of OpenSSL's failures.

#include <openssl/ssl.h>

#include <memory>
#include <string>

#include "Platform/Net/TlsConfig.h"

namespace qor::net::detail {

using TlsContextRef = std::shared_ptr<SSL_CTX>;

// A client context: TLS 1.2 or later, the peer's certificate checked against the
// authorities (the name is checked per connection); raises err::TlsFailed when a file
// cannot be loaded.
TlsContextRef MakeClientContext(const TlsConfig& config);
// A server context with the certificate and key; with RequirePeerCertificate, clients
// must present a certificate that chains to Authority.
TlsContextRef MakeServerContext(const TlsConfig& config);
// The reasons OpenSSL queued for this thread, joined by "; " (the queue is emptied).
std::string TlsErrorText();

}  // namespace qor::net::detail
