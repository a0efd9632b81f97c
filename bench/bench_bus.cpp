// Messages through the bus client on each queue, each beside the bare library moving the same
// bytes in the same run:
//   (a) embedded queue: QorXMLBusClient.Send of N messages to a client's direct address, then
//       that client's GetNextMessage and DisposeLastMessage of each (the text written, routed,
//       read and parsed back into a message), against bare SQLite inserting the same message
//       texts (one transaction each, the same journal settings) and selecting and deleting
//       each;
//   (b) broker queue: the same through the broker, against bare librabbitmq publishing the
//       same texts persistently with a confirmation each and consuming them with an
//       acknowledgement each. Needs the broker that scripts/test.sh starts (QOR_TEST_AMQP_PORT);
//       without one, (b) is left out and says so.
// Each half is measured apart, beside the same half of its reference: sending (the messages
// read back untimed after each round) and reading (the messages sent untimed before it).
// Ratios are messages per second of the work over the reference (goal: at least 0.8 for each
// half), from rounds in which the two take turns, the fastest of each counting (--rounds=N, 10
// by default);
// --messages=N changes the size.

#include <amqp.h>
#include <amqp_tcp_socket.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Framework/QorRegistry/QorRegistry.h"
#include "Framework/QorXMLBusClient/QorXMLBusClient.h"
#include "Framework/QorXMLBusClient/modQorXMLClient.h"
#include "Framework/QorXMLMessage/QorMessage.h"
#include "Framework/QorXMLMessage/QorMsgElement.h"
#include "Platform/Queue/Queue.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/System/Folders.h"
#include "bench/AlternatingRounds.h"
#include "bench/Goal.h"
#include "testing/QorFixtures.h"

namespace {

using bench::Side;
using qor::QorMessage;
using qor::QorXMLBusClient;
using qor::Variant;

int gMessages = 2000;
int gRounds = 10;

std::string Folder() {
  static const std::string dir = (std::filesystem::temp_directory_path() / ("bench_bus_" + std::to_string(getpid()))).string();
  return dir;
}

std::string SchemaFolder() {
  if (const char* env = std::getenv("QOR_SCHEMAS")) return env;
  return QOR_SCHEMAS;
}

void Put(const std::string& app, const std::string& name, const std::string& value) {
  qor::QorRegistry reg;
  reg.SetApplicationID(app);
  reg.PutSetting("", name, Variant(value));
}

[[noreturn]] void Die(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::filesystem::remove_all(Folder());
  std::exit(1);
}

// ---- the bus client on a queue implementation -------------------------------------------

struct BusPair {
  std::unique_ptr<QorXMLBusClient> sender, receiver;
  QorMessage msg;
  explicit BusPair(const std::string& imp) {
    Put(qor::modQorXMLClient::kTitle, "QueueImp", imp);
    sender = std::make_unique<QorXMLBusClient>();
    receiver = std::make_unique<QorXMLBusClient>();
    receiver->Connect("bench");
    msg.InitMessage("XMLBusSchemas.xml", "SubsystemInfo");
    msg.SetMsgType(receiver->SubDirectMsgType());
    msg.SetSubType(receiver->SubDirectSubType());
    msg.RootElement()->ChildElements(Variant("SubName"))->SetValue(Variant(std::string(400, 'p')));
    msg.RootElement()->ChildElements(Variant("SessionID"))->SetValue(Variant(receiver->SessionID()));
  }
  // The text the queue carries for each message.
  std::string Text() {
    msg.SetDeliveryOptions(qor::MustDeliver);
    return msg.XML();
  }
  void Run() { Send(), Read(); }
  void Send() {
    for (int i = 0; i < gMessages; ++i) sender->Send(msg);
  }
  void Read() {
    std::shared_ptr<QorMessage> got;
    for (int i = 0; i < gMessages; ++i) {
      if (!receiver->GetNextMessage(got)) Die("the bus client lost a message");
      receiver->DisposeLastMessage(true);
    }
    if (receiver->GetNextMessage(got)) Die("the bus client kept a message");
  }
};

// ---- the queue alone (the texts as the bus client sends them, read without the parse) -------

struct QueuePair {
  qor::queue::Queue sender, receiver;
  std::string text, msgClass;
  QueuePair(const std::string& imp, std::string body) : text(std::move(body)) {
    const std::string session = "benchq" + qor::NewGuidText().substr(0, 8);
    msgClass = "&bench_" + session;
    sender.SetImplementation(imp);
    sender.SetQueueName("SubMsgQueue");
    receiver.SetImplementation(imp);
    receiver.SetQueueName("SubsystemQueue");
    receiver.SetSubQueueID(session);
  }
  void Send() {
    for (int i = 0; i < gMessages; ++i) sender.Send(text, msgClass);
  }
  void Read() {
    std::string body, from, cls;
    for (int i = 0; i < gMessages; ++i) {
      if (!receiver.GetNextMessageText(body, from, cls) || body.size() != text.size()) Die("the queue lost a message");
      receiver.DisposeLastMessage(true);
    }
    if (receiver.GetNextMessageText(body, from, cls)) Die("the queue kept a message");
  }
};

// ---- bare SQLite ---------------------------------------------------------------------------

struct BareSqlite {
  sqlite3* db = nullptr;
  sqlite3_stmt *insert = nullptr, *select = nullptr, *remove = nullptr;
  std::string text;
  explicit BareSqlite(std::string body) : text(std::move(body)) {
    std::filesystem::create_directories(Folder() + "/bare");
    if (sqlite3_open((Folder() + "/bare/bare.db").c_str(), &db) != SQLITE_OK) Die("bare open failed");
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE m(id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL)", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO m(body) VALUES(?)", -1, &insert, nullptr);
    sqlite3_prepare_v2(db, "SELECT id, body FROM m ORDER BY id LIMIT 1", -1, &select, nullptr);
    sqlite3_prepare_v2(db, "DELETE FROM m WHERE id=?", -1, &remove, nullptr);
  }
  ~BareSqlite() {
    sqlite3_finalize(insert);
    sqlite3_finalize(select);
    sqlite3_finalize(remove);
    sqlite3_close(db);
  }
  void Run() { Send(), Read(); }
  void Send() {
    for (int i = 0; i < gMessages; ++i) {
      sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      sqlite3_reset(insert);
      sqlite3_bind_text(insert, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      if (sqlite3_step(insert) != SQLITE_DONE) Die("bare insert failed");
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
  }
  void Read() {
    for (int i = 0; i < gMessages; ++i) {
      sqlite3_reset(select);
      if (sqlite3_step(select) != SQLITE_ROW) Die("bare read failed");
      std::string body(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                       static_cast<size_t>(sqlite3_column_bytes(select, 1)));
      sqlite3_int64 id = sqlite3_column_int64(select, 0);
      sqlite3_reset(select);
      sqlite3_reset(remove);
      sqlite3_bind_int64(remove, 1, id);
      if (sqlite3_step(remove) != SQLITE_DONE || body.size() != text.size()) Die("bare delete failed");
    }
  }
};

// ---- bare librabbitmq ----------------------------------------------------------------------

struct BareAmqp {
  amqp_connection_state_t pub = nullptr, sub = nullptr;
  std::string text, queue = "bench.bare." + qor::NewGuidText().substr(0, 8);
  static amqp_connection_state_t Open(int port) {
    amqp_connection_state_t c = amqp_new_connection();
    amqp_socket_t* s = amqp_tcp_socket_new(c);
    if (amqp_socket_open(s, "127.0.0.1", port) != AMQP_STATUS_OK) Die("bare broker connect failed");
    if (amqp_login(c, "/", 0, 131072, 0, AMQP_SASL_METHOD_PLAIN, "guest", "guest").reply_type != AMQP_RESPONSE_NORMAL)
      Die("bare broker login failed");
    amqp_channel_open(c, 1);
    amqp_get_rpc_reply(c);
    return c;
  }
  BareAmqp(std::string body, int port) : text(std::move(body)) {
    pub = Open(port);
    sub = Open(port);
    amqp_queue_declare(pub, 1, amqp_cstring_bytes(queue.c_str()), 0, 1, 0, 0, amqp_empty_table);
    amqp_get_rpc_reply(pub);
    amqp_confirm_select(pub, 1);
    amqp_get_rpc_reply(pub);
    amqp_basic_qos(sub, 1, 0, 500, 0);
    amqp_basic_consume(sub, 1, amqp_cstring_bytes(queue.c_str()), amqp_empty_bytes, 0, 0, 0, amqp_empty_table);
    if (amqp_get_rpc_reply(sub).reply_type != AMQP_RESPONSE_NORMAL) Die("bare consume failed");
  }
  ~BareAmqp() {
    amqp_queue_delete(pub, 1, amqp_cstring_bytes(queue.c_str()), 0, 0);
    for (auto c : {pub, sub}) {
      amqp_channel_close(c, 1, AMQP_REPLY_SUCCESS);
      amqp_connection_close(c, AMQP_REPLY_SUCCESS);
      amqp_destroy_connection(c);
    }
  }
  void Run() { Send(), Read(); }
  void Send() {
    amqp_basic_properties_t props;
    props._flags = AMQP_BASIC_DELIVERY_MODE_FLAG;
    props.delivery_mode = 2;
    amqp_bytes_t body{text.size(), text.data()};
    for (int i = 0; i < gMessages; ++i) {
      amqp_basic_publish(pub, 1, amqp_empty_bytes, amqp_cstring_bytes(queue.c_str()), 0, 0, &props, body);
      amqp_method_t method;
      if (amqp_simple_wait_method(pub, 1, AMQP_BASIC_ACK_METHOD, &method) != AMQP_STATUS_OK) Die("bare confirm failed");
    }
  }
  void Read() {
    for (int i = 0; i < gMessages; ++i) {
      amqp_envelope_t envelope;
      amqp_maybe_release_buffers(sub);
      timeval timeout{10, 0};
      if (amqp_consume_message(sub, &envelope, &timeout, 0).reply_type != AMQP_RESPONSE_NORMAL) Die("bare consume lost");
      amqp_basic_ack(sub, 1, envelope.delivery_tag, 0);
      amqp_destroy_envelope(&envelope);
    }
  }
};

std::unique_ptr<BusPair> gSqliteBus, gAmqpBus;
std::unique_ptr<QueuePair> gSqliteQueue, gAmqpQueue;
std::unique_ptr<BareSqlite> gBareSqlite;
std::unique_ptr<BareAmqp> gBareAmqp;

const Side kSqliteBus{[] {}, [] { gSqliteBus->Run(); }};
const Side kBareSqlite{[] {}, [] { gBareSqlite->Run(); }};
const Side kAmqpBus{[] {}, [] { gAmqpBus->Run(); }};
const Side kBareAmqp{[] {}, [] { gBareAmqp->Run(); }};

void BusOnSqlite(benchmark::State& state) { bench::RunSide(state, kSqliteBus); }
void BareSqliteInsertRead(benchmark::State& state) { bench::RunSide(state, kBareSqlite); }
void BusOnBroker(benchmark::State& state) {
  if (!gAmqpBus) return state.SkipWithError("no broker (QOR_TEST_AMQP_PORT)");
  bench::RunSide(state, kAmqpBus);
}
void BareAmqpPublishConsume(benchmark::State& state) {
  if (!gBareAmqp) return state.SkipWithError("no broker (QOR_TEST_AMQP_PORT)");
  bench::RunSide(state, kBareAmqp);
}
BENCHMARK(BusOnSqlite)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BareSqliteInsertRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BusOnBroker)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BareAmqpPublishConsume)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  bench::TakeNumberOptions(argc, argv, {{"--messages=", &gMessages}, {"--rounds=", &gRounds}});
  std::filesystem::create_directories(Folder());
  qor::sys::Folders::SetSettingsFolder(Folder());
  Put("QorXMLMessageLib", "SchemaPath", SchemaFolder());
  benchmark::Initialize(&argc, argv);
  gSqliteBus = std::make_unique<BusPair>("QorXMLQueueLib.QorFileImp;folder=" + Folder() + "/queues");
  gBareSqlite = std::make_unique<BareSqlite>(gSqliteBus->Text());
  gSqliteQueue = std::make_unique<QueuePair>("QorXMLQueueLib.QorFileImp;folder=" + Folder() + "/queues", gSqliteBus->Text());
  const char* port = std::getenv("QOR_TEST_AMQP_PORT");
  if (port && *port) {
    const std::string imp = std::string("QorXMLQueueLib.QorAmqpImp;host=127.0.0.1;port=") + port + ";prefix=bench" +
                            qor::NewGuidText().substr(0, 8);
    gAmqpBus = std::make_unique<BusPair>(imp);
    gAmqpQueue = std::make_unique<QueuePair>(imp, gAmqpBus->Text());
    gBareAmqp = std::make_unique<BareAmqp>(gAmqpBus->Text(), std::atoi(port));
  }
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  // Each half against the same half of its reference: the sending side's messages are read
  // back untimed after each round, the reading side's are sent untimed before it.
  struct Goal {
    const char* what;
    Side work, reference;
    bool present, reads;
  };
  auto sending = [](auto& side) { return Side{.run = [&side] { side->Send(); }, .finish = [&side] { side->Read(); }}; };
  auto reading = [](auto& side) { return Side{.prepare = [&side] { side->Send(); }, .run = [&side] { side->Read(); }}; };
  const Goal goals[] = {
      {"(a) SQLite, sending: bus client / bare SQLite", sending(gSqliteBus), sending(gBareSqlite), true, false},
      {"(a) SQLite, reading: bus client / bare SQLite", reading(gSqliteBus), reading(gBareSqlite), true, true},
      {"(a) SQLite, reading: the queue alone / bare SQLite", reading(gSqliteQueue), reading(gBareSqlite), true, false},
      {"(b) broker, sending: bus client / bare librabbitmq", sending(gAmqpBus), sending(gBareAmqp), gAmqpBus != nullptr, false},
      {"(b) broker, reading: bus client / bare librabbitmq", reading(gAmqpBus), reading(gBareAmqp), gAmqpBus != nullptr, true},
      {"(b) broker, reading: the queue alone / bare librabbitmq", reading(gAmqpQueue), reading(gBareAmqp),
       gAmqpBus != nullptr, false},
  };
  std::printf("%d messages of %zu bytes sent and read; rates of the fastest of %d alternating rounds\n", gMessages,
              gSqliteBus->Text().size(), gRounds);
  // What the bus client adds to each read beyond its queue: the text parsed and validated
  // into a message, timed alone so that the queue's own reading shows beside the reference.
  const std::string text = gSqliteBus->Text();
  qor::modQorXMLClient::ReadMessage(text);  // the schema compiled once, as the bus client's is
  double parse = 1e300;
  for (int i = 0; i < gRounds; ++i) parse = std::min(parse, bench::TimedRun(Side{.run = [&text] {
                                               for (int m = 0; m < gMessages; ++m) qor::modQorXMLClient::ReadMessage(text);
                                             }}));
  for (const auto& g : goals) {
    if (!g.present) {
      std::printf("%-52s left out: no broker (QOR_TEST_AMQP_PORT is not set)\n", g.what);
      continue;
    }
    const bench::Paired best = bench::PairedRounds(g.work, g.reference, gRounds);
    const double rate = best.reference / best.work;  // messages per second, work over reference
    bench::Goal(g.what, rate, bench::Relation::AtLeast, 0.8, true, bench::Milliseconds(best.work, best.reference));
    if (g.reads) std::printf("    of which parsing and validating the texts alone: %.1f ms\n", parse * 1e3);
  }
  gAmqpQueue.reset();
  gSqliteQueue.reset();
  gAmqpBus.reset();
  gBareAmqp.reset();
  gSqliteBus.reset();
  gBareSqlite.reset();
  std::filesystem::remove_all(Folder());
  benchmark::Shutdown();
  return 0;
}
