#pragma once
// What a secure (TLS) connection needs: the files of this side's certificate and key, the
// authorities a peer's certificate is checked against, and the name a server must prove.
// The bytes an application sends travel unchanged inside the TLS records.

#include <string>

namespace qor::net {

struct TlsConfig {
  // PEM file of this side's certificate (a listener needs one; a client presents it when set).
  std::string Certificate;
  // PEM file of the private key; empty: the key is in the certificate file.
  std::string Key;
  // PEM file of the authority certificates a peer's certificate must chain to; empty: the
  // system's authorities.
  std::string Authority;
  // Client: the host name or address the server's certificate must carry; empty: the
  // address connected to.
  std::string ServerName;
  // Listener: ask every client for a certificate and refuse one that does not chain to
  // Authority.
  bool RequirePeerCertificate = false;
};

}  // namespace qor::net
