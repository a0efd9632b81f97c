#pragma once
// Certificates for the TLS tests, made with the openssl command in a folder of the test's
// own: an authority, a server certificate it signed for 127.0.0.1 and localhost, and a
// second authority that signed nothing of the server's.

#include <cstdlib>
#include <fstream>
#include <string>

#include "testing/QorTesting.h"

namespace qor::net::test {

struct TestCertificates {
  TestCertificates() {
    const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    std::ofstream(folder / "ext.cnf") << "subjectAltName=IP:127.0.0.1,DNS:localhost\n";
    ok = Run("openssl req -x509" + key + " -keyout " + (folder / "ca.key") + " -out " + Authority() +
             " -days 2 -subj /CN=QorTestAuthority") &&
         Run("openssl req -x509" + key + " -keyout " + (folder / "other.key") + " -out " + OtherAuthority() +
             " -days 2 -subj /CN=QorOtherAuthority") &&
         Run("openssl req" + key + " -keyout " + Key() + " -out " + (folder / "server.csr") + " -subj /CN=localhost") &&
         Run("openssl x509 -req -in " + (folder / "server.csr") + " -CA " + Authority() + " -CAkey " +
             (folder / "ca.key") + " -CAcreateserial -out " + Certificate() + " -days 2 -extfile " +
             (folder / "ext.cnf"));
  }
  std::string Authority() const { return folder / "ca.pem"; }
  std::string OtherAuthority() const { return folder / "other.pem"; }
  std::string Certificate() const { return folder / "server.pem"; }
  std::string Key() const { return folder / "server.key"; }

  qor::test::TempFolder folder;
  bool ok = false;

 private:
  static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }
};

}  // namespace qor::net::test
