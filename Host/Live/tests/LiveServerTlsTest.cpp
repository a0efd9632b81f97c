#include <gtest/gtest.h>
#include <openssl/ssl.h>

#include <cstdlib>
#include <string>

#include "Host/Live/LiveServer.h"
#include "Host/Live/tests/LiveClient.h"
#include "Host/Live/tests/LiveTesting.h"
#include "Platform/Runtime/Error.h"
#include "testing/QorTesting.h"

namespace qor::live::test {
namespace {

// A self-signed certificate for 127.0.0.1 made with the openssl command in a folder of the
// test's own, a key that belongs to it and one that does not; the client trusts the
// certificate itself.
class LiveServerTlsTest : public LiveServerTest {
 protected:
  LiveServerTlsTest() {
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    const std::string names = " -days 2 -subj /CN=localhost -addext subjectAltName=IP:127.0.0.1";
    made = Run("openssl req -x509" + ec + " -keyout " + Key() + " -out " + Cert() + names) &&
           Run("openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:prime256v1 -out " + OtherKey()) &&
           Run("openssl req -x509 -newkey rsa:2048 -nodes -keyout " + RsaKey() + " -out " + RsaCert() + names);
    if (made) {
      trust.load_verify_file(Cert());
      trust.set_verify_mode(boost::asio::ssl::verify_peer);
    }
  }
  std::string Cert() const { return folder / "cert.pem"; }
  std::string Key() const { return folder / "key.pem"; }
  std::string OtherKey() const { return folder / "other.pem"; }
  std::string RsaCert() const { return folder / "rsa-cert.pem"; }
  std::string RsaKey() const { return folder / "rsa-key.pem"; }
  LiveServer::Options Secure() const {
    LiveServer::Options options;
    options.CertFile = Cert();
    options.KeyFile = Key();
    return options;
  }
  std::string SecureOrigin() const { return "https://127.0.0.1:" + std::to_string(server->Port()); }
  static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

  qor::test::TempFolder folder;
  bool made = false;
  boost::asio::ssl::context trust{boost::asio::ssl::context::tls_client};
};

TEST_F(LiveServerTlsTest, ServesThePageAndTheSocketOverTls) {
  ASSERT_TRUE(made) << "the openssl command could not make a certificate";
  Start(Secure());
  EXPECT_EQ(server->Url(), "https://127.0.0.1:" + std::to_string(server->Port()) + "/?token=" + server->Token());

  LiveClient browser(loop, server->Port(), &trust);
  const HttpResponse page = browser.Get(Page());
  EXPECT_EQ(page.result_int(), 200);
  EXPECT_NE(page.body().find("<!DOCTYPE html>"), std::string::npos);

  LiveClient plainOrigin(loop, server->Port(), &trust);
  HttpResponse refused;
  EXPECT_EQ(plainOrigin.Open(Live(), Origin(), &refused), websocket::error::upgrade_declined);
  EXPECT_EQ(refused.result_int(), 403);

  LiveClient socket(loop, server->Port(), &trust);
  ASSERT_FALSE(socket.Open(Live(), SecureOrigin()));
  std::string hello;
  ASSERT_FALSE(socket.Read(hello));
  EXPECT_EQ(hello, R"({"t":"hello","control":"board","title":"Qor"})");
  ASSERT_FALSE(socket.Write("size 800 600"));
  EXPECT_TRUE(HearsSoon("message 1 size 800 600"));
}

TEST_F(LiveServerTlsTest, APlainRequestToTheTlsServerGetsNothingAndHurtsNoOne) {
  ASSERT_TRUE(made) << "the openssl command could not make a certificate";
  Start(Secure());
  LiveClient plain(loop, server->Port());
  EXPECT_EQ(plain.Get(Page()).result_int(), 0);
  LiveClient browser(loop, server->Port(), &trust);
  EXPECT_EQ(browser.Get(Page()).result_int(), 200);
  loop.DoEvents();
  EXPECT_TRUE(handler.events.empty());
}

// TLS 1.2 is spoken only with forward secrecy and an AEAD cipher; TLS 1.3 as OpenSSL has it.
// A client that offers one suite alone finds out whether the server takes it.
TEST_F(LiveServerTlsTest, OffersOnlyForwardSecretAeadSuitesUnderTls12) {
  ASSERT_TRUE(made) << "the openssl command could not make a certificate";
  struct Case {
    const char* suite;  // TLS 1.2's; empty: TLS 1.3
    bool rsa;           // the server's certificate is RSA's (else an EC one)
    bool taken;
  };
  const Case cases[] = {
      {"AES128-SHA", true, false},                     // no forward secrecy, CBC with SHA-1
      {"AES256-SHA256", true, false},                  // no forward secrecy, CBC
      {"AES128-GCM-SHA256", true, false},              // no forward secrecy
      {"ECDHE-RSA-AES128-SHA", true, false},           // CBC with SHA-1
      {"ECDHE-ECDSA-AES256-SHA384", false, false},     // CBC
      {"ECDHE-ECDSA-AES128-SHA", false, false},        // CBC with SHA-1
      {"ECDHE-RSA-AES128-GCM-SHA256", true, true},
      {"ECDHE-RSA-CHACHA20-POLY1305", true, true},
      {"ECDHE-ECDSA-AES256-GCM-SHA384", false, true},
      {"", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.suite ? c.suite : "TLS 1.3");
    LiveServer::Options options = Secure();
    if (c.rsa) {
      options.CertFile = RsaCert();
      options.KeyFile = RsaKey();
    }
    Start(std::move(options));
    boost::asio::ssl::context client{boost::asio::ssl::context::tls_client};
    SSL_CTX* native = client.native_handle();
    if (*c.suite) {
      SSL_CTX_set_max_proto_version(native, TLS1_2_VERSION);
      // The client's own security level would refuse some suites before the server is asked.
      SSL_CTX_set_security_level(native, 0);
      ASSERT_EQ(SSL_CTX_set_cipher_list(native, c.suite), 1);
    } else {
      SSL_CTX_set_min_proto_version(native, TLS1_3_VERSION);
    }
    LiveClient browser(loop, server->Port(), &client);
    EXPECT_EQ(!browser.Connect(), c.taken);
    server.reset();
  }
}

TEST_F(LiveServerTlsTest, AKeyOfAnotherCertificateIsRefused) {
  ASSERT_TRUE(made) << "the openssl command could not make a certificate";
  LiveServer::Options options = Secure();
  options.KeyFile = OtherKey();
  std::string description;
  EXPECT_EQ(qor::test::ErrorOf([&] { LiveServer s(options, handler); }, &description), err::TlsFailed);
  EXPECT_NE(description.find(OtherKey()), std::string::npos) << description;

  options = Secure();
  options.Address = "localhost";
  LiveServer named(options, handler);
  EXPECT_EQ(named.Url().rfind("https://localhost:", 0), 0u);
}

}  // namespace
}  // namespace qor::live::test
