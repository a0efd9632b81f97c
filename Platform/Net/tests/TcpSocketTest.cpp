#include "Platform/Net/TcpSocket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/Net/TcpListener.h"
#include "Platform/Net/tests/NetTesting.h"
#include "Platform/Runtime/Error.h"
#include "testing/QorTesting.h"

namespace qor::net {
namespace {

using test::LoopbackServer;
using test::RawConnect;
using test::RunUntil;

class TcpSocketTest : public ::testing::Test {
 protected:
  EventLoop loop;
  LoopbackServer server{loop};
};

// Collects a socket's events as text, in order.
struct Recorder {
  explicit Recorder(TcpSocket& s) {
    s.Events.State.Connect([this](int32_t state) { log.push_back("State " + std::to_string(state)); });
    s.Events.Error.Connect([this](int32_t n, const std::string&) { log.push_back("Error " + std::to_string(n)); });
  }
  std::vector<std::string> log;
};

TEST_F(TcpSocketTest, BlockingClientTalksToAcceptedSocket) {
  TcpSocket client(loop);
  Recorder events(client);
  client.SetTimeout(2000);
  client.Connect("127.0.0.1", server.Port());
  EXPECT_EQ(client.State(), sckConnected);
  EXPECT_EQ(client.RemotePort(), server.Port());
  EXPECT_EQ(client.RemoteAddress(), "127.0.0.1");
  ASSERT_TRUE(RunUntil(loop, [&] { return server.accepted.size() == 1; }));
  TcpSocket& peer = *server.accepted[0];
  EXPECT_EQ(peer.State(), sckConnected);
  std::string got;
  peer.Events.Receive.Connect([&] { got += peer.Read(0); });

  client.Send("hello");
  ASSERT_TRUE(RunUntil(loop, [&] { return got == "hello"; }));
  peer.Send("world");
  EXPECT_EQ(client.Read(2000), "world");
  EXPECT_EQ(events.log, (std::vector<std::string>{"State 2"}));

  // Nothing more comes: the blocking read times out.
  EXPECT_EQ(qor::test::ErrorOf([&] { client.Read(50); }), err::SocketTimedOut);
  // The peer closes: what it sent last is still read, then the connection reads as closed.
  peer.Send("bye");
  peer.Close();
  EXPECT_EQ(client.Read(2000), "bye");
  EXPECT_EQ(qor::test::ErrorOf([&] { client.Read(2000); }), err::SocketNotConnected);
  EXPECT_EQ(client.State(), sckClosed);
  EXPECT_EQ(qor::test::ErrorOf([&] { client.Send("x"); }), err::SocketNotConnected);
}

TEST_F(TcpSocketTest, NonBlockingClientReportsThroughEvents) {
  TcpSocket client(loop);
  Recorder events(client);
  std::string got;
  client.Events.Receive.Connect([&] { got += client.Read(0); });
  client.Connect("127.0.0.1", server.Port());
  EXPECT_EQ(client.State(), sckConnecting);
  EXPECT_EQ(qor::test::ErrorOf([&] { client.Send("early"); }), err::SocketNotConnected);
  ASSERT_TRUE(RunUntil(loop, [&] { return client.State() == sckConnected && server.accepted.size() == 1; }));
  server.accepted[0]->Send("one");
  server.accepted[0]->Send("two");
  ASSERT_TRUE(RunUntil(loop, [&] { return got == "onetwo"; }));
  server.accepted[0]->Close();
  ASSERT_TRUE(RunUntil(loop, [&] { return client.State() == sckClosed; }));
  loop.DoEvents();
  EXPECT_EQ(events.log, (std::vector<std::string>{"State 1", "State 2", "State 0"}));
}

TEST_F(TcpSocketTest, ConnectedComesBeforeTheFirstBytes) {
  // The server greets as soon as it has taken the connection.
  server.listener.Events.Accept.Connect([&] { server.accepted.back()->Send("greeting"); });
  TcpSocket client(loop);
  Recorder events(client);
  client.Events.Receive.Connect([&] { events.log.push_back("Receive " + client.Read(0)); });
  client.Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(RunUntil(loop, [&] { return events.log.size() == 3; }));
  EXPECT_EQ(events.log, (std::vector<std::string>{"State 1", "State 2", "Receive greeting"}));
}

TEST_F(TcpSocketTest, RefusedConnections) {
  const int32_t port = server.Port();
  server.listener.Stop();
  TcpSocket blocking(loop);
  blocking.SetTimeout(2000);
  EXPECT_EQ(qor::test::ErrorOf([&] { blocking.Connect("127.0.0.1", port); }), err::SocketConnectionRefused);
  EXPECT_EQ(blocking.State(), sckClosed);

  TcpSocket async(loop);
  Recorder events(async);
  async.Connect("127.0.0.1", port);
  ASSERT_TRUE(RunUntil(loop, [&] { return events.log.size() == 3; }));
  EXPECT_EQ(events.log, (std::vector<std::string>{"State 1", "Error 10061", "State 0"}));
}

TEST_F(TcpSocketTest, BadArguments) {
  TcpSocket s(loop);
  EXPECT_EQ(qor::test::ErrorOf([&] { s.Connect("no-such-host.invalid", 1); }), err::SocketHostNotFound);
  EXPECT_EQ(qor::test::ErrorOf([&] { s.Connect("127.0.0.1", 70000); }), err::SocketInvalidArgument);
  EXPECT_EQ(qor::test::ErrorOf([&] { s.SetHandle(0); }), err::SocketNotSocket);  // stdin is no connection of ours
  EXPECT_EQ(qor::test::ErrorOf([&] { s.Read(0); }), err::SocketNotConnected);
  TcpListener other(loop);
  EXPECT_EQ(qor::test::ErrorOf([&] { other.Listen(server.Port(), "127.0.0.1"); }), err::SocketAddressInUse);
  EXPECT_EQ(qor::test::ErrorOf([&] { other.Listen(0, "192.0.2.1"); }), err::SocketAddressNotAvailable);
}

TEST_F(TcpSocketTest, HandleMovesToAnotherSocketSilently) {
  TcpSocket client(loop);
  client.SetTimeout(2000);
  client.Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(RunUntil(loop, [&] { return server.accepted.size() == 1; }));
  loop.DoEvents();
  Recorder before(client);
  TcpSocket other(loop);
  other.SetTimeout(2000);
  Recorder after(other);
  other.SetHandle(client.Handle());
  EXPECT_EQ(client.State(), sckClosed);
  EXPECT_EQ(client.Handle(), -1);
  EXPECT_EQ(other.State(), sckConnected);
  server.accepted[0]->Send("carried");
  EXPECT_EQ(other.Read(2000), "carried");
  loop.DoEvents();
  EXPECT_TRUE(before.log.empty());
  EXPECT_EQ(after.log, (std::vector<std::string>{"State 2"}));
}

TEST_F(TcpSocketTest, AcceptedConnectionNobodyTakesIsClosed) {
  server.listener.Events.Accept.DisconnectAll();
  TcpSocket client(loop);
  client.SetTimeout(2000);
  client.Connect("127.0.0.1", server.Port());
  loop.RunUntil([] { return false; }, 100);  // the listener accepts and lets go
  EXPECT_EQ(qor::test::ErrorOf([&] { client.Read(2000); }), err::SocketNotConnected);
}

TEST_F(TcpSocketTest, PeerThatDoesNotReadFillsTheQueueToItsLimit) {
  server.onAccepted = [](TcpSocket& s) { s.SetPaused(true); };
  TcpSocket client(loop);
  client.Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(RunUntil(loop, [&] { return client.State() == sckConnected; }));
  client.SetSendQueueLimit(1 << 20);
  const std::string block(256 * 1024, 'x');
  int32_t error = 0;
  size_t sent = 0;
  for (int i = 0; i < 400 && error == 0; ++i) {
    error = qor::test::ErrorOf([&] { client.Send(block); });
    if (error == 0) sent += block.size();
    loop.DoEvents();
  }
  EXPECT_EQ(error, err::SocketNoBufferSpace);
  EXPECT_LT(sent, size_t{100} << 20);
  // Once the peer reads, everything queued arrives.
  size_t received = 0;
  TcpSocket& peer = *server.accepted[0];
  peer.Events.Receive.Connect([&] { received += peer.Read(0).size(); });
  peer.SetPaused(false);
  ASSERT_TRUE(RunUntil(loop, [&] { return received == sent; }));
}

// What a Receive handler sends is gathered and goes out in order when it returns, however
// many sends and of whatever sizes (past the first block and its growth); the queue's limit
// holds within the handler too.
TEST_F(TcpSocketTest, SendsOfAReceiveHandlerGoOutTogetherInOrder) {
  TcpSocket client(loop);
  client.Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(RunUntil(loop, [&] { return client.State() == sckConnected && server.accepted.size() == 1; }));
  TcpSocket& peer = *server.accepted[0];
  std::string expected;
  int rounds = 0;
  int32_t limitError = 0;
  peer.Events.Receive.Connect([&] {
    peer.Read(0);
    ++rounds;
    if (rounds == 3) {
      // Within its limit, then past it: 10055, and what was taken still goes.
      peer.SetSendQueueLimit(500);
      for (int i = 0; i < 10 && limitError == 0; ++i) {
        limitError = qor::test::ErrorOf([&] { peer.SendWritten(100, [](char* at) { std::memset(at, 'L', 100); }); });
        if (limitError == 0) expected += std::string(100, 'L');
      }
      return;
    }
    // Sent as a whole and written in place, in turn.
    bool written = false;
    for (size_t size : {1, 7, 149, 900, 3000, 149, 70000, 2, 149, 149}) {
      const std::string bytes(size, static_cast<char>('a' + (expected.size() % 26)));
      if (written) {
        peer.SendWritten(size, [&](char* at) { std::memcpy(at, bytes.data(), size); });
      } else {
        peer.Send(bytes);
      }
      written = !written;
      expected += bytes;
    }
  });
  std::string got;
  client.Events.Receive.Connect([&] { got += client.Read(0); });
  for (int i = 0; i < 3; ++i) {
    client.Send("go");
    ASSERT_TRUE(RunUntil(loop, [&] { return got.size() == expected.size() && rounds == i + 1; }));
  }
  EXPECT_EQ(got, expected);
  EXPECT_EQ(limitError, err::SocketNoBufferSpace);
  EXPECT_EQ(expected.size(), 2 * 74506u + 500u);
}

// A reader's block given back is read into again, by whichever socket of the thread reads
// next: it holds only the bytes of that read.
TEST_F(TcpSocketTest, ABlockGivenBackHoldsOnlyTheNextRead) {
  TcpSocket client(loop);
  client.Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(RunUntil(loop, [&] { return client.State() == sckConnected && server.accepted.size() == 1; }));
  std::string got;
  client.Events.Receive.Connect([&] { got += client.Read(0); });
  TcpSocket::GiveBack(std::string(100, 'a'));
  server.accepted[0]->Send(std::string(80, 'b'));
  ASSERT_TRUE(RunUntil(loop, [&] { return got.size() >= 80; }));
  EXPECT_EQ(got, std::string(80, 'b'));
}

// A reader that gives every block back, as the protocol does: each read lands in the block the
// last one gave back, whether the bytes fill it, fill less than half of it or more than it
// holds, and only those bytes are read, in order.
TEST_F(TcpSocketTest, ReadsIntoTheBlocksGivenBackHoldOnlyTheirOwnBytes) {
  TcpSocket client(loop);
  client.Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(RunUntil(loop, [&] { return client.State() == sckConnected && server.accepted.size() == 1; }));
  std::string got;
  client.Events.Receive.Connect([&] {
    std::string bytes = client.Read(0);
    got += bytes;
    TcpSocket::GiveBack(std::move(bytes));
  });
  TcpSocket::GiveBack(std::string(200, '#'));
  std::string expected;
  // From 200 bytes of room: fewer but over half, as many, fewer than half, far more, then the
  // same from the larger blocks given back, and a single byte.
  const size_t sizes[] = {150, 200, 40, 120, 5000, 3000, 1000, 1200, 9000, 1};
  for (size_t i = 0; i < std::size(sizes); ++i) {
    std::string chunk(sizes[i], '\0');
    for (size_t j = 0; j < chunk.size(); ++j) chunk[j] = static_cast<char>('a' + (i * 7 + j) % 26);
    expected += chunk;
    server.accepted[0]->Send(chunk);
    ASSERT_TRUE(RunUntil(loop, [&] { return got.size() >= expected.size(); })) << "chunk " << i;
    ASSERT_EQ(got, expected) << "chunk " << i;
  }
}

TEST_F(TcpSocketTest, AbortResetsThePeer) {
  TcpSocket client(loop);
  Recorder events(client);
  client.Connect("127.0.0.1", server.Port());
  ASSERT_TRUE(RunUntil(loop, [&] { return server.accepted.size() == 1 && client.State() == sckConnected; }));
  client.Events.Receive.Connect([&] { client.Read(0); });
  server.accepted[0]->Abort();
  ASSERT_TRUE(RunUntil(loop, [&] { return client.State() == sckClosed; }));
  loop.DoEvents();
  EXPECT_EQ(events.log.back(), "State 0");
  EXPECT_EQ(events.log[events.log.size() - 2], "Error 10054");
}

TEST_F(TcpSocketTest, KeptOpenAfterThePeerEndsItsSideTheSocketStillAnswers) {
  server.onAccepted = [](TcpSocket& s) { s.SetSendAfterPeerClose(true); };
  const int fd = RawConnect(server.Port());
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(RunUntil(loop, [&] { return server.accepted.size() == 1; }));
  TcpSocket& peer = *server.accepted[0];
  Recorder events(peer);
  std::string got;
  peer.Events.Receive.Connect([&] { got += peer.Read(0); });
  peer.Events.PeerClosed.Connect([&] { events.log.push_back("PeerClosed"); });
  ASSERT_EQ(::send(fd, "ask", 3, 0), 3);
  ::shutdown(fd, SHUT_WR);
  ASSERT_TRUE(RunUntil(loop, [&] { return !events.log.empty() && events.log.back() == "PeerClosed"; }));
  EXPECT_EQ(got, "ask");
  EXPECT_EQ(events.log, (std::vector<std::string>{"State 2", "PeerClosed"}));
  EXPECT_EQ(peer.State(), sckConnected);
  EXPECT_EQ(qor::test::ErrorOf([&] { peer.Read(0); }), err::SocketNotConnected);
  // The answer goes out, then the end of this side.
  peer.Send("answer");
  peer.Close();
  std::string answer(16, '\0');
  const ssize_t n = ::recv(fd, answer.data(), answer.size(), MSG_WAITALL);
  ::close(fd);
  EXPECT_EQ(answer.substr(0, static_cast<size_t>(std::max<ssize_t>(n, 0))), "answer");
}

}  // namespace
}  // namespace qor::net
