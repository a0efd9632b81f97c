#pragma once
// StandInCertificates: the keys a run of the stand-in servers needs, made afresh with the
// openssl command in a new private folder that is removed again at the end (no key is ever
// kept): an authority, a server certificate it signed for 127.0.0.1 and localhost, and an
// Ed25519 publisher key pair that signs client installers.

#include <string>

#include "Platform/Net/TlsConfig.h"

namespace qor::host {

class StandInCertificates {
 public:
  // Makes the folder and the keys; raises 75 with openssl's complaint when it cannot.
  StandInCertificates();
  ~StandInCertificates();
  StandInCertificates(const StandInCertificates&) = delete;
  StandInCertificates& operator=(const StandInCertificates&) = delete;

  const std::string& Folder() const { return folder_; }
  std::string Authority() const { return folder_ + "/ca.pem"; }
  std::string PublisherKey() const { return folder_ + "/publisher.pub.pem"; }
  // What a stand-in server listens with.
  net::TlsConfig ServerTls() const;
  // The detached Ed25519 signature (64 bytes) of the bytes, by the publisher's private key.
  std::string Sign(const std::string& bytes) const;
  // A signature by another key (for the refusal of a wrong signer).
  std::string SignWithOtherKey(const std::string& bytes) const;

 private:
  std::string SignWith(const std::string& key, const std::string& bytes) const;
  std::string folder_;
};

}  // namespace qor::host
