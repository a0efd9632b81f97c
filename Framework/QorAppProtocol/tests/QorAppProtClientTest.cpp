#include "Framework/QorAppProtocol/QorAppProtClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/QorAppProtocol/QorAppProtErrors.h"
#include "Framework/QorAppProtocol/tests/ProtocolTesting.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Net/tests/NetTesting.h"

namespace qor {
namespace {

using namespace std::string_literals;

// A client connected to a raw loopback peer that the test drives byte by byte.
class QorAppProtClientTest : public test::ProtocolFixture {
 protected:
  // Connects client (in the given mode) and runs the loop until the peer holds its side.
  net::TcpSocket& Open(int32_t timeout = 0) {
    client->Connect("127.0.0.1", server.Port(), "", timeout);
    EXPECT_TRUE(RunUntil([&] { return client->IsConnected() && server.accepted.size() == 1; }));
    net::TcpSocket& peer = *server.accepted[0];
    peer.Events.Receive.Connect([&peer, this] { atPeer += peer.Read(0); });
    return peer;
  }
  void Record() {
    client->Events.Connected.Connect([this] { log.push_back("Connected"); });
    client->Events.Disconnected.Connect([this] { log.push_back("Disconnected"); });
    client->Events.Receive.Connect([this](const Variant& d, int32_t type, const std::string& tag) {
      log.push_back("Receive " + (d.IsString() ? d.AsString() : d.TypeName()) + " " + std::to_string(type) + " " + tag);
    });
    client->Events.Progress.Connect([this](int32_t a, int32_t b, int32_t c) {
      log.push_back("Progress " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    });
    client->Events.Error.Connect([this](int32_t, const std::string& d) { log.push_back("Error " + d); });
  }

  net::test::LoopbackServer server{loop};
  std::shared_ptr<QorAppProtClient> client = std::make_shared<QorAppProtClient>(loop);
  std::vector<std::string> log;
  std::string atPeer;
};

TEST_F(QorAppProtClientTest, PropertiesReadBackAsTheyAreKept) {
  EXPECT_EQ(client->ID(), "0");
  EXPECT_EQ(client->Encryption(), 128);
  EXPECT_EQ(client->Compression(), 128);
  client->SetEncryption(0);
  client->SetCompression(0);
  EXPECT_EQ(client->Encryption(), 128);
  EXPECT_EQ(client->Compression(), 128);
  EXPECT_EQ(client->DataReturn(), qorapdrByteArray);
  for (int32_t v : {1, 64, 128}) {
    client->SetDataReturn(v);
    EXPECT_EQ(client->DataReturn(), v);
  }
  client->SetDataReturn(2);
  EXPECT_EQ(client->DataReturn(), 0);
  client->SetTag(Variant("mine"));
  EXPECT_EQ(client->Tag().AsString(), "mine");
  EXPECT_FALSE(client->IsConnected());
  try {
    client->Send(Variant("x"));
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), qoraperrNotConnected);
    EXPECT_EQ(e.Description(), "Client Not Connected");
  }
}

TEST_F(QorAppProtClientTest, PayloadsAreConvertedByDataReturn) {
  auto packet = [](const std::string& data) {
    ProtPacket p;
    p.Data = data;
    return p;
  };
  auto message = std::make_shared<QorWebMessage>();
  message->SetName("Hello");
  QorWebProfiles profiles;
  QorWebData data;
  data.AddTable("T", "a,b");
  const std::string table = data.Table(Variant(1))->XML();
  struct Case {
    int32_t mode;
    std::string payload;
    int32_t type;
    std::string typeName;
  } cases[] = {
      {qoraprdAutomatic, "hello", qoraprdString, "String"},
      {qoraprdAutomatic, "\x00\x01"s, qoraprdByteArray, "Variant()"},
      {qoraprdAutomatic, "a\tb", qoraprdByteArray, "Variant()"},  // a tab is not text
      {qoraprdAutomatic, "a\r\nb\x1F", qoraprdString, "String"},
      {qoraprdAutomatic, "", qoraprdString, "String"},
      {qoraprdAutomatic, message->XML(), qoraprdWebMessage, "QorWebMessage"},
      {qorapdrWebData, profiles.XML(), qoraprdWebProfiles, "QorWebProfiles"},
      {qorapdrWebData, data.XML(), qoraprdWebData, "QorWebData"},
      {qorapdrWebData, table, qoraprdWebTable, "QorWebTable"},
      {qorapdrString, "\x00\x01"s, qoraprdString, "String"},
      {qorapdrByteArray, "hello", qoraprdByteArray, "Variant()"},
  };
  for (const auto& c : cases) {
    int32_t type = -1;
    const Variant v = QorAppProtClient::Convert(packet(c.payload), c.mode, type);
    EXPECT_EQ(type, c.type) << c.payload;
    EXPECT_EQ(v.TypeName(), c.typeName) << c.payload;
  }
  int32_t type = -1;
  const Variant bytes = QorAppProtClient::Convert(packet("\x00\xFF"s), qorapdrByteArray, type);
  EXPECT_EQ(bytes.AsArray().LBound(), 0);
  EXPECT_EQ(bytes.AsArray().UBound(), 1);
  EXPECT_TRUE(bytes.AsArray()[1].Identical(Variant(uint8_t{255})));
  EXPECT_EQ(QorAppProtClient::Convert(packet(message->XML()), qoraprdAutomatic, type)
                .AsObjectOf<QorWebMessage>()->Name(), "Hello");
  EXPECT_EQ(test::ErrorOf([&] { QorAppProtClient::Convert(packet("plain"), qorapdrWebData, type); }), qoraperrBadWebData);
}

TEST_F(QorAppProtClientTest, NonBlockingDeliversEachPacketAfterItsProgress) {
  Record();
  net::TcpSocket& peer = Open();
  RunFor(20);
  EXPECT_EQ(log, (std::vector<std::string>{"Connected"}));
  log.clear();
  client->SetDataReturn(qorapdrString);
  peer.Send(Frame("one", "A") + Frame("second", "B"));
  ASSERT_TRUE(RunUntil([&] { return log.size() >= 4; }));
  EXPECT_EQ(log, (std::vector<std::string>{"Progress 3 3 3", "Receive one 1 A", "Progress 6 6 6", "Receive second 1 B"}));

  // A header without its payload gives only Progress, so far below the payload's length.
  log.clear();
  const std::string frame = Frame("0123456789");
  peer.Send(frame.substr(0, 45));
  ASSERT_TRUE(RunUntil([&] { return !log.empty(); }));
  RunFor(20);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "Progress -4 -4 10");
  peer.Send(frame.substr(45));
  ASSERT_TRUE(RunUntil([&] { return log.size() == 3; }));
  EXPECT_EQ(log[2], "Receive 0123456789 1 ");

  // A bad packet is reported and dropped; the packet behind it still comes.
  log.clear();
  std::string bad = Frame("xyz");
  bad[23] = '5';
  peer.Send(bad + Frame("after"));
  ASSERT_TRUE(RunUntil([&] { return log.size() >= 3; }));
  EXPECT_EQ(log, (std::vector<std::string>{"Error Invalid packet detected:  Unknown encryption type 5", "Progress 5 5 5",
                                           "Receive after 1 "}));
  // The peer goes: Disconnected.
  log.clear();
  peer.Close();
  ASSERT_TRUE(RunUntil([&] { return !log.empty(); }));
  EXPECT_EQ(log, (std::vector<std::string>{"Disconnected"}));
}

// Packets one behind the other reuse the storage of the value handed over before; a handler
// that keeps a value (a copy of the Variant, or of the array inside it) keeps what it was given,
// whatever comes after, in each mode, whether the payloads grow, shrink or change mode.
TEST_F(QorAppProtClientTest, AKeptPayloadIsNotChangedByThePacketsAfterIt) {
  net::TcpSocket& peer = Open();
  std::vector<Variant> kept;
  std::vector<VariantArray> arrays;
  client->Events.Receive.Connect([&](const Variant& d, int32_t, const std::string&) {
    kept.push_back(d);
    if (d.IsArray()) arrays.push_back(d.AsArray());
  });
  const std::vector<std::string> payloads = {"first", "second, longer", "3", ""s, std::string(300, 'x'), "\x00\xFF"s};
  for (int32_t mode : {qorapdrString, qorapdrByteArray}) {
    SCOPED_TRACE(mode);
    client->SetDataReturn(mode);
    kept.clear();
    arrays.clear();
    std::string frames;
    for (const auto& p : payloads) frames += Frame(p);
    peer.Send(frames + frames);
    ASSERT_TRUE(RunUntil([&] { return kept.size() == 2 * payloads.size(); }));
    for (size_t i = 0; i < kept.size(); ++i) {
      const std::string& want = payloads[i % payloads.size()];
      EXPECT_EQ(ProtPacket::PayloadOf(kept[i]), want) << i;
      EXPECT_EQ(kept[i].IsArray(), mode == qorapdrByteArray) << i;
    }
    for (size_t i = 0; i < arrays.size(); ++i) {
      EXPECT_EQ(ProtPacket::PayloadOf(Variant(arrays[i])), payloads[i % payloads.size()]) << i;
      EXPECT_EQ(arrays[i].UBound(), static_cast<int32_t>(payloads[i % payloads.size()].size()) - 1) << i;
    }
  }
}

// The packets of one read come in the mode the handlers leave: a handler that changes
// DataReturn changes the packets behind its own, and may read what it was given after
// letting the client go.
TEST_F(QorAppProtClientTest, EachPacketOfAReadComesInTheModeOfItsTime) {
  net::TcpSocket& peer = Open();
  client->SetDataReturn(qorapdrString);
  std::vector<std::string> got;
  client->Events.Receive.Connect([&](const Variant& d, int32_t type, const std::string& tag) {
    got.push_back(std::to_string(type) + " " + ProtPacket::PayloadOf(d) + " " + tag);
    const int32_t next[] = {qoraprdAutomatic, qorapdrByteArray, qorapdrString};
    if (got.size() <= 3) client->SetDataReturn(next[got.size() - 1]);
    if (got.size() == 4) {
      client.reset();
      got.push_back("after " + ProtPacket::PayloadOf(d));
    }
  });
  peer.Send(Frame("one") + Frame("two", "t") + Frame("three") + Frame("four") + Frame("five"));
  ASSERT_TRUE(RunUntil([&] { return client == nullptr; }));
  RunFor(20);
  EXPECT_EQ(got, (std::vector<std::string>{"1 one ", "1 two t", "0 three ", "1 four ", "after four"}));

  // A Progress handler's change counts for the packet whose progress it hears.
  client = std::make_shared<QorAppProtClient>(loop);
  server.accepted.clear();
  got.clear();
  net::TcpSocket& again = Open();
  client->SetDataReturn(qorapdrString);
  client->Events.Progress.Connect([&](int32_t, int32_t, int32_t) { client->SetDataReturn(qorapdrByteArray); });
  client->Events.Receive.Connect([&](const Variant& d, int32_t type, const std::string&) {
    got.push_back(std::to_string(type) + " " + ProtPacket::PayloadOf(d));
  });
  again.Send(Frame("one") + Frame("two"));
  ASSERT_TRUE(RunUntil([&] { return got.size() == 2; }));
  EXPECT_EQ(got, (std::vector<std::string>{"0 one", "0 two"}));
}

// A handler that lets the client go mid-delivery: nothing more is delivered (not to the
// host's sink, not the packets behind), and the socket and the loop go on without it.
TEST_F(QorAppProtClientTest, AHandlerMayDestroyTheClientItIsCalledFrom) {
  struct Sink : IQorAppProtClientEvents {
    std::vector<std::string>* log;
    void Receive(QorAppProtClient&, const Variant&, int32_t, const std::string&) override { log->push_back("sink"); }
    void Progress(QorAppProtClient&, int32_t, int32_t, int32_t) override { log->push_back("sink"); }
    void Error(QorAppProtClient&, int32_t, const std::string&) override { log->push_back("sink"); }
  };
  std::string bad = Frame("xyz");
  bad[23] = '5';
  const struct {
    std::string event;  // the one whose handler drops the client
    std::string first;  // the packet before "two"
    std::vector<std::string> log;
  } cases[] = {
      {"Progress", Frame("one"), {"Progress"}},
      {"Receive", Frame("one"), {"Progress", "sink", "Receive"}},
      {"Error", bad, {"Error"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    log.clear();
    server.accepted.clear();
    client = std::make_shared<QorAppProtClient>(loop);
    auto sink = std::make_shared<Sink>();
    sink->log = &log;
    client->SetEventCallback(sink);
    auto seen = [this, &c](const char* name) {
      log.push_back(name);
      if (c.event == name) client.reset();
    };
    client->Events.Progress.Connect([seen](int32_t, int32_t, int32_t) { seen("Progress"); });
    client->Events.Receive.Connect([seen](const Variant&, int32_t, const std::string&) { seen("Receive"); });
    client->Events.Error.Connect([seen](int32_t, const std::string&) { seen("Error"); });
    net::TcpSocket& peer = Open();
    peer.Send(c.first + Frame("two"));
    ASSERT_TRUE(RunUntil([&] { return client == nullptr; }));
    RunFor(20);
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(QorAppProtClientTest, EventsGoToTheEventThenTheCallback) {
  struct Sink : IQorAppProtClientEvents {
    std::vector<std::string>* log;
    void Connected(QorAppProtClient&) override { log->push_back("sink Connected"); }
    void Receive(QorAppProtClient& c, const Variant&, int32_t, const std::string&) override {
      log->push_back("sink Receive " + c.ID());
    }
  };
  auto sink = std::make_shared<Sink>();
  sink->log = &log;
  client->SetEventCallback(sink);
  client->Events.Connected.Connect([this] { log.push_back("Connected"); });
  client->Events.Receive.Connect([this](const Variant&, int32_t, const std::string&) { log.push_back("Receive"); });
  net::TcpSocket& peer = Open();
  peer.Send(Frame("x"));
  ASSERT_TRUE(RunUntil([&] { return log.size() == 4; }));
  EXPECT_EQ(log, (std::vector<std::string>{"Connected", "sink Connected", "Receive", "sink Receive 0"}));
}

TEST_F(QorAppProtClientTest, BlockingModeTakesPacketsOnlyThroughReceive) {
  Record();
  net::TcpSocket& peer = Open(2000);
  client->SetDataReturn(qorapdrString);
  peer.Send(Frame("first", "t1") + Frame("second", "t2"));
  RunFor(30);
  EXPECT_EQ(log, (std::vector<std::string>{"Connected"}));  // the socket's Receive event delivers nothing
  int32_t type = -1;
  std::string tag;
  EXPECT_EQ(client->Receive(&type, &tag).AsString(), "first");
  EXPECT_EQ(type, qoraprdString);
  EXPECT_EQ(tag, "t1");
  // The second was read with the first: it is taken without waiting on the socket.
  EXPECT_EQ(client->Receive(&type, &tag).AsString(), "second");
  EXPECT_EQ(tag, "t2");
  // Nothing more: the read times out.
  client->SetTimeOut(50);
  EXPECT_EQ(test::ErrorOf([&] { client->Receive(); }), err::SocketTimedOut);
  // A time-out of 0 and nothing waiting: empty at once.
  client->SetTimeOut(0);
  type = -1;
  EXPECT_TRUE(client->Receive(&type, &tag).IsEmpty());
  EXPECT_EQ(type, -1);
  // A payload that is no web object, with qorapdrWebData: the error, and the packet is gone.
  client->SetTimeOut(2000);
  client->SetDataReturn(qorapdrWebData);
  peer.Send(Frame("plain") + Frame("<WebMessage wmName=\"N\" wmVersion=\"1\"/>"));
  EXPECT_EQ(test::ErrorOf([&] { client->Receive(); }), qoraperrBadWebData);
  EXPECT_EQ(client->Receive(&type).AsObjectOf<QorWebMessage>()->Name(), "N");
  EXPECT_EQ(type, qoraprdWebMessage);
}

// Answers sent from a Receive handler (written into the write the socket gathers) are each
// framed for their own length and tag, in both modes, whether the lengths repeat or change.
TEST_F(QorAppProtClientTest, AnswersFromAReceiveHandlerAreFramedEachForItsOwn) {
  net::TcpSocket& peer = Open();
  client->Events.Receive.Connect([this](const Variant& d, int32_t, const std::string& tag) {
    if (tag.empty()) {
      client->Send(d);
    } else {
      client->Send(d, tag);
    }
  });
  const struct {
    std::string payload, tag;
  } packets[] = {
      {"abc", ""},   {"abc", ""}, {std::string(26, 'p'), ""},  {"", ""},    {"", ""},
      {"abc", "T1"}, {"xyz", ""}, {std::string(300, 'q'), ""}, {"abc", ""}, {"\x00\xFF"s, ""},
  };
  for (int32_t mode : {qorapdrString, qorapdrByteArray}) {
    SCOPED_TRACE(mode);
    client->SetDataReturn(mode);
    atPeer.clear();
    std::string frames;
    for (const auto& p : packets) frames += Frame(p.payload, p.tag);
    peer.Send(frames);
    ASSERT_TRUE(RunUntil([&] { return atPeer.size() >= frames.size(); }));
    EXPECT_EQ(atPeer, frames);
  }
}

TEST_F(QorAppProtClientTest, SendWritesEveryCodeAsTheDigitZero) {
  net::TcpSocket& peer = Open();
  client->Send(Variant("abc"), "T1", Variant(int32_t{5}), Variant("junk"));
  client->Send(Variant("abc"), "T1", Variant(int32_t{128}), Variant(int32_t{128}));
  ASSERT_TRUE(RunUntil([&] { return atPeer.size() == 108; }));
  EXPECT_EQ(atPeer, Frame("abc", "T1") + Frame("abc", "T1"));
  EXPECT_EQ(test::ErrorOf([&] { client->Send(Variant(int32_t{1})); }), qoraperrBadData);
  (void)peer;
}

TEST_F(QorAppProtClientTest, ReconfigureCarriesTheModelsConnection) {
  net::TcpSocket& peer = Open();
  client->SetDataReturn(qorapdrString);
  auto other = std::make_shared<QorAppProtClient>(loop);
  other->Reconfigure(*client);
  EXPECT_FALSE(client->IsConnected());
  EXPECT_TRUE(other->IsConnected());
  EXPECT_EQ(other->DataReturn(), qorapdrString);
  EXPECT_EQ(other->ID(), "0");
  other->SetTimeOut(2000);
  peer.Send(Frame("moved"));
  EXPECT_EQ(other->Receive().AsString(), "moved");
}

}  // namespace
}  // namespace qor
