// Secure connections: the server's certificate checked against the configured authority and
// for the address connected to; bytes pass unchanged inside.

#include <gtest/gtest.h>

#include <string>

#include "Platform/Net/TcpListener.h"
#include "Platform/Net/TcpSocket.h"
#include "Platform/Net/tests/NetTesting.h"
#include "Platform/Net/tests/TestCertificates.h"
#include "Platform/Runtime/Error.h"
#include "testing/QorTesting.h"

namespace qor::net {
namespace {

using test::RunUntil;

class TlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(certs.ok) << "the openssl command could not make the test certificates";
    server.listener.Stop();
    TlsConfig config;
    config.Certificate = certs.Certificate();
    config.Key = certs.Key();
    server.listener.SetTls(config);
    server.listener.Listen(0, "127.0.0.1");
  }
  TlsConfig ClientConfig(const std::string& authority, const std::string& name = {}) const {
    TlsConfig c;
    c.Authority = authority;
    c.ServerName = name;
    return c;
  }

  test::TestCertificates certs;
  EventLoop loop;
  test::LoopbackServer server{loop};
};

TEST_F(TlsTest, BytesTravelBothWaysInsideTls) {
  std::string atServer;
  server.onAccepted = [&](TcpSocket& s) { s.Events.Receive.Connect([&] { atServer += s.Read(0); }); };
  // Non-blocking client: the handshake runs in the loop.
  TcpSocket client(loop);
  client.SetTls(ClientConfig(certs.Authority()));
  std::string atClient;
  client.Events.Receive.Connect([&] { atClient += client.Read(0); });
  client.Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(RunUntil(loop, [&] { return client.State() == sckConnected; }));
  const std::string big(300000, 'z');
  client.Send("\x01PLWK" + big);
  ASSERT_TRUE(RunUntil(loop, [&] { return atServer.size() == big.size() + 5; }));
  EXPECT_EQ(atServer, "\x01PLWK" + big);
  server.accepted[0]->Send("back");
  ASSERT_TRUE(RunUntil(loop, [&] { return atClient == "back"; }));

}

TEST_F(TlsTest, BlockingClientsAreCheckedBeforeConnectReturns) {
  TlsConfig serverTls;
  serverTls.Certificate = certs.Certificate();
  serverTls.Key = certs.Key();
  test::EchoThread echo(serverTls);
  struct Case {
    std::string authority, name;
    int32_t error;
  } cases[] = {
      {certs.Authority(), "localhost", 0},
      {certs.Authority(), "", 0},                                          // the address connected to
      {certs.OtherAuthority(), "", err::TlsCertificateRefused},            // signed by another authority
      {certs.Authority(), "example.org", err::TlsCertificateRefused},      // not the name it carries
  };
  for (const auto& c : cases) {
    TcpSocket client(loop);
    client.SetTimeout(3000);
    client.SetTls(ClientConfig(c.authority, c.name));
    EXPECT_EQ(qor::test::ErrorOf([&] { client.Connect("127.0.0.1", echo.Port()); }), c.error) << c.authority << c.name;
    if (c.error != 0) {
      EXPECT_EQ(client.State(), sckClosed);
      continue;
    }
    EXPECT_EQ(client.State(), sckConnected);
    client.Send("ping");
    std::string got;
    while (got.size() < 4) got += client.Read(3000);
    EXPECT_EQ(got, "ping");
  }
}

TEST_F(TlsTest, PlainClientAgainstTlsServerFailsThere) {
  int32_t serverError = 0;
  server.onAccepted = [&](TcpSocket& s) {
    s.Events.Error.Connect([&](int32_t n, const std::string&) { serverError = n; });
  };
  TcpSocket client(loop);
  client.Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(RunUntil(loop, [&] { return client.State() == sckConnected; }));
  client.Send(std::string("\x01PLWK_APPPROT\x01") + std::string(64, '0'));
  ASSERT_TRUE(RunUntil(loop, [&] { return serverError != 0; }));
  EXPECT_EQ(serverError, err::TlsFailed);
}

TEST_F(TlsTest, MissingCertificateFileFailsAtListen) {
  TcpListener listener(loop);
  TlsConfig config;
  config.Certificate = certs.folder / "missing.pem";
  listener.SetTls(config);
  EXPECT_EQ(qor::test::ErrorOf([&] { listener.Listen(0, "127.0.0.1"); }), err::TlsFailed);
  EXPECT_EQ(listener.State(), sckClosed);
}

}  // namespace
}  // namespace qor::net
