// Messages through the bus client on each queue, each beside the bare library moving the same
// bytes in the same run:
//   (a) embedded queue: QorXMLBusClient.Send of N messages (each its own text) to a client's
//       direct address, then that client's GetNextMessage and DisposeLastMessage of each (the
//       text written, routed, read and parsed back into a message), against bare SQLite
//       inserting the same message texts (one transaction each, the same journal settings) and
//       selecting and deleting each;
//   (b) broker queue: the same through the broker, against bare librabbitmq publishing the
//       same texts persistently with a confirmation each and consuming them with an
//       acknowledgement each. Needs the broker that scripts/test.sh starts (QOR_TEST_AMQP_PORT);
//       without one, (b) is left out and says so.
// Each half is measured apart, beside the same half of its reference: sending (the messages
// read back untimed after each round) and reading (the messages sent untimed before it).
// Reading gives the bus client's caller a parsed message, so its reference parses too: the
// bare library's reading with a plain libxml2 parse of each text into a tree (xmlReadMemory,
// no network, as the client's parser). The client also checks each message against its
// schema; no plain program does that work (libxml2 has no reader of the schema language), so
// it is the client's own cost, inside the goal. The queue alone (the client's queue reading
// without the parse) is measured against the bare library without one.
// Every round's results are checked after it, untimed: each side read all N messages, and the
// texts it kept (the client's message written out again, the reference's text and its tree's
// body) are the ones sent, in order. A first round of each goal keeps every message and so
// checks every text; the timed rounds keep every 64th and the last, freeing the others as a
// reader does (keeping 8,000 messages would time the heap's growth, and the client's messages
// are the larger).
// Ratios are messages per second of the work over the reference (goal: at least 0.8 for each
// half), from rounds in which the two take turns, the fastest of each counting (--rounds=N, 10
// by default); --messages=N changes the size (8,000 by default). Both broker readers take a
// window of 500 unacknowledged deliveries, which the broker fills while the untimed sending
// runs: up to a window or two the timed reading finds its messages in its own socket and times
// how the broker's pushing starts again rather than the reading (at 500 the queue alone read
// at 0.29 of the bare library, the bus client at 0.43). From about 8,000 (16 windows) the
// broker paces both sides alike and the ratio settles.

#include <amqp.h>
#include <amqp_tcp_socket.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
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
#include <vector>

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

int gMessages = 8000;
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

// Ends the run at once: the clients' connections and the queues' objects still stand, and the
// statics' teardown must not run under them.
[[noreturn]] void Die(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::fflush(stderr);
  std::filesystem::remove_all(Folder());
  std::_Exit(1);
}

// A look that found nothing, repeated for up to 10 s, as the bare consume waits for its
// delivery: a broker pushes its deliveries on its own time, and the client's look waits only
// briefly for them (a reader's loop looks again at its next pass). Answers whether one found it.
template <class Look>
bool LookFor10s(Look look) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    if (look()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
  }
}

// ---- the bus client on a queue implementation -------------------------------------------

// Message i's distinct body value: its number at the end of 400 characters.
std::string SubName(int i) {
  std::string value(400, 'p');
  const std::string number = std::to_string(i);
  value.replace(value.size() - number.size(), number.size(), number);
  return value;
}

// The results of a round's reading, checked after it against the texts sent.
bool SameTexts(const std::vector<std::string>& got, const std::vector<std::string>& sent, const char* side) {
  if (got.size() != sent.size()) {
    std::fprintf(stderr, "%s read %zu messages of %zu\n", side, got.size(), sent.size());
    return false;
  }
  for (size_t i = 0; i < got.size(); ++i) {
    if (got[i] != sent[i]) {
      std::fprintf(stderr, "%s read message %zu wrong:\n  %s\nnot\n  %s\n", side, i, got[i].c_str(), sent[i].c_str());
      return false;
    }
  }
  return true;
}

bool gSame = true;  // every round's results were the ones sent
int gKeepEvery = 1;  // the reading sides keep message i when i is a multiple of this, and the last

bool Kept(int i) { return i % gKeepEvery == 0 || i == gMessages - 1; }

// The texts sent of the messages a round keeps.
std::vector<std::string> KeptTexts(const std::vector<std::string>& texts) {
  std::vector<std::string> kept;
  for (int i = 0; i < static_cast<int>(texts.size()); ++i)
    if (Kept(i)) kept.push_back(texts[i]);
  return kept;
}

struct BusPair {
  std::unique_ptr<QorXMLBusClient> sender, receiver;
  QorMessage msg;
  std::vector<std::shared_ptr<QorMessage>> messages, got;
  std::vector<std::string> texts;  // the text the queue carries for each message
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
    msg.SetDeliveryOptions(qor::MustDeliver);
    for (int i = 0; i < gMessages; ++i) {
      messages.push_back(msg.CloneMessage());
      messages.back()->RootElement()->ChildElements(Variant("SubName"))->SetValue(Variant(SubName(i)));
      texts.push_back(messages.back()->XML());
    }
    got.reserve(gMessages);
  }
  void Run() { Send(), Read(), Check(); }
  void Send() {
    for (const auto& m : messages) sender->Send(*m);
  }
  void Read() {
    std::shared_ptr<QorMessage> next;
    for (int i = 0; i < gMessages; ++i) {
      if (!LookFor10s([&] { return receiver->GetNextMessage(next); })) Die("the bus client lost a message");
      receiver->DisposeLastMessage(true);
      if (Kept(i)) got.push_back(std::move(next));
    }
  }
  // Untimed after each round: the queue is empty, and the messages read are the ones sent.
  void Check() {
    std::shared_ptr<QorMessage> next;
    if (receiver->GetNextMessage(next)) Die("the bus client kept a message");
    std::vector<std::string> read;
    for (const auto& m : got) read.push_back(m->XML());
    got.clear();
    bench::SettleFrees();
    if (!SameTexts(read, KeptTexts(texts), "the bus client")) gSame = false;
  }
};

// ---- the queue alone (the texts as the bus client sends them, read without the parse) -------

struct QueuePair {
  qor::queue::Queue sender, receiver;
  std::vector<std::string> texts, got;
  std::string msgClass;
  QueuePair(const std::string& imp, std::vector<std::string> bodies) : texts(std::move(bodies)) {
    const std::string session = "benchq" + qor::NewGuidText().substr(0, 8);
    msgClass = "&bench_" + session;
    sender.SetImplementation(imp);
    sender.SetQueueName("SubMsgQueue");
    receiver.SetImplementation(imp);
    receiver.SetQueueName("SubsystemQueue");
    receiver.SetSubQueueID(session);
  }
  void Send() {
    for (const std::string& text : texts) sender.Send(text, msgClass);
  }
  void Read() {
    std::string from, cls;
    for (int i = 0; i < gMessages; ++i) {
      std::string body;
      if (!LookFor10s([&] { return receiver.GetNextMessageText(body, from, cls); })) Die("the queue lost a message");
      receiver.DisposeLastMessage(true);
      if (Kept(i)) got.push_back(std::move(body));
    }
  }
  void Check() {
    std::string body, from, cls;
    if (receiver.GetNextMessageText(body, from, cls)) Die("the queue kept a message");
    if (!SameTexts(got, KeptTexts(texts), "the queue")) gSame = false;
    got.clear();
    bench::SettleFrees();
  }
};

// ---- what any reader of the texts keeps: each parsed into a tree ---------------------------

// The reference's reading of one text: a plain libxml2 parse (no network, as the client's
// parser), kept with its text until the round's check.
struct PlainRead {
  std::vector<std::string> got;
  std::vector<xmlDocPtr> docs;
  bool parsed = true;
  PlainRead() {
    got.reserve(gMessages);
    docs.reserve(gMessages);
  }
  ~PlainRead() { Free(); }
  // Message i's text parsed; kept when the round keeps it, freed at once otherwise.
  void Parse(int i, std::string body) {
    xmlDocPtr doc = xmlReadMemory(body.data(), static_cast<int>(body.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (doc == nullptr || xmlDocGetRootElement(doc) == nullptr) parsed = false;
    if (!Kept(i)) return xmlFreeDoc(doc);
    docs.push_back(doc);
    got.push_back(std::move(body));
  }
  void Text(int i, std::string body) {
    if (Kept(i)) got.push_back(std::move(body));
  }
  void Free() {
    for (xmlDocPtr doc : docs) xmlFreeDoc(doc);
    docs.clear();
    got.clear();
    bench::SettleFrees();
  }
  // The texts are the ones sent and each tree holds its message's own body value.
  void Check(const std::vector<std::string>& texts, const char* side) {
    bool same = parsed && SameTexts(got, KeptTexts(texts), side);
    std::vector<int> numbers;
    for (int i = 0; i < gMessages; ++i)
      if (Kept(i)) numbers.push_back(i);
    for (size_t k = 0; same && k < docs.size(); ++k) {
      xmlChar* all = xmlNodeGetContent(xmlDocGetRootElement(docs[k]));
      same = all != nullptr && std::string(reinterpret_cast<const char*>(all)).find(SubName(numbers[k])) !=
                                   std::string::npos;
      xmlFree(all);
    }
    if (!same) std::fprintf(stderr, "%s: a text did not parse into its message\n", side);
    gSame = gSame && same;
    parsed = true;
    Free();
  }
};

// ---- bare SQLite ---------------------------------------------------------------------------

struct BareSqlite {
  sqlite3* db = nullptr;
  sqlite3_stmt *insert = nullptr, *select = nullptr, *remove = nullptr;
  std::vector<std::string> texts;
  PlainRead read;
  explicit BareSqlite(std::vector<std::string> bodies) : texts(std::move(bodies)) {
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
  void Run() { Send(), Read(false); }
  void Send() {
    for (const std::string& text : texts) {
      sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      sqlite3_reset(insert);
      sqlite3_bind_text(insert, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      if (sqlite3_step(insert) != SQLITE_DONE) Die("bare insert failed");
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
  }
  // Reads each text, parsed when parse is set.
  void Read(bool parse) {
    for (int i = 0; i < gMessages; ++i) {
      sqlite3_reset(select);
      if (sqlite3_step(select) != SQLITE_ROW) Die("bare read failed");
      std::string body(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                       static_cast<size_t>(sqlite3_column_bytes(select, 1)));
      sqlite3_int64 id = sqlite3_column_int64(select, 0);
      sqlite3_reset(select);
      sqlite3_reset(remove);
      sqlite3_bind_int64(remove, 1, id);
      if (sqlite3_step(remove) != SQLITE_DONE) Die("bare delete failed");
      if (parse) {
        read.Parse(i, std::move(body));
      } else {
        read.Text(i, std::move(body));
      }
    }
  }
  void Check() {
    if (!read.docs.empty()) return read.Check(texts, "bare SQLite with a parse");
    if (!SameTexts(read.got, KeptTexts(texts), "bare SQLite")) gSame = false;
    read.Free();
  }
};

// ---- bare librabbitmq ----------------------------------------------------------------------

struct BareAmqp {
  amqp_connection_state_t pub = nullptr, sub = nullptr;
  std::vector<std::string> texts;
  std::string queue = "bench.bare." + qor::NewGuidText().substr(0, 8);
  PlainRead read;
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
  BareAmqp(std::vector<std::string> bodies, int port) : texts(std::move(bodies)) {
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
  void Run() { Send(), Read(false); }
  void Send() {
    amqp_basic_properties_t props;
    props._flags = AMQP_BASIC_DELIVERY_MODE_FLAG;
    props.delivery_mode = 2;
    for (const std::string& text : texts) {
      amqp_bytes_t body{text.size(), const_cast<char*>(text.data())};
      amqp_basic_publish(pub, 1, amqp_empty_bytes, amqp_cstring_bytes(queue.c_str()), 0, 0, &props, body);
      amqp_method_t method;
      if (amqp_simple_wait_method(pub, 1, AMQP_BASIC_ACK_METHOD, &method) != AMQP_STATUS_OK) Die("bare confirm failed");
    }
  }
  // Reads each text, parsed when parse is set.
  void Read(bool parse) {
    for (int i = 0; i < gMessages; ++i) {
      amqp_envelope_t envelope;
      amqp_maybe_release_buffers(sub);
      timeval timeout{10, 0};
      if (amqp_consume_message(sub, &envelope, &timeout, 0).reply_type != AMQP_RESPONSE_NORMAL) Die("bare consume lost");
      std::string body(static_cast<const char*>(envelope.message.body.bytes), envelope.message.body.len);
      amqp_basic_ack(sub, 1, envelope.delivery_tag, 0);
      amqp_destroy_envelope(&envelope);
      if (parse) {
        read.Parse(i, std::move(body));
      } else {
        read.Text(i, std::move(body));
      }
    }
  }
  void Check() {
    if (!read.docs.empty()) return read.Check(texts, "bare librabbitmq with a parse");
    if (!SameTexts(read.got, KeptTexts(texts), "bare librabbitmq")) gSame = false;
    read.Free();
  }
};

std::unique_ptr<BusPair> gSqliteBus, gAmqpBus;
std::unique_ptr<QueuePair> gSqliteQueue, gAmqpQueue;
std::unique_ptr<BareSqlite> gBareSqlite;
std::unique_ptr<BareAmqp> gBareAmqp;

const Side kSqliteBus{.run = [] { gSqliteBus->Run(); }};
const Side kBareSqlite{.run = [] { gBareSqlite->Run(), gBareSqlite->Check(); }};
const Side kAmqpBus{.run = [] { gAmqpBus->Run(); }};
const Side kBareAmqp{.run = [] { gBareAmqp->Run(), gBareAmqp->Check(); }};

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
  // Each side keeps what it read until the round's check frees it: the freed memory stays
  // with the process, so that no round pays the page faults of the one before.
  bench::SteadyHeap();
  std::filesystem::create_directories(Folder());
  qor::sys::Folders::SetSettingsFolder(Folder());
  Put("QorXMLMessageLib", "SchemaPath", SchemaFolder());
  benchmark::Initialize(&argc, argv);
  gSqliteBus = std::make_unique<BusPair>("QorXMLQueueLib.QorFileImp;folder=" + Folder() + "/queues");
  gBareSqlite = std::make_unique<BareSqlite>(gSqliteBus->texts);
  gSqliteQueue = std::make_unique<QueuePair>("QorXMLQueueLib.QorFileImp;folder=" + Folder() + "/queues", gSqliteBus->texts);
  const char* port = std::getenv("QOR_TEST_AMQP_PORT");
  if (port && *port) {
    const std::string imp = std::string("QorXMLQueueLib.QorAmqpImp;host=127.0.0.1;port=") + port + ";prefix=bench" +
                            qor::NewGuidText().substr(0, 8);
    gAmqpBus = std::make_unique<BusPair>(imp);
    gAmqpQueue = std::make_unique<QueuePair>(imp, gAmqpBus->texts);
    gBareAmqp = std::make_unique<BareAmqp>(gAmqpBus->texts, std::atoi(port));
  }
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  // Each half against the same half of its reference: the sending side's messages are read
  // back untimed after each round, the reading side's are sent untimed before it; every
  // round's results are checked after it.
  struct Goal {
    const char* what;
    Side work, reference;
    bool present, reads;
  };
  auto sending = [](auto& side) {
    return Side{.run = [&side] { side->Send(); }, .finish = [&side] { side->Read(), side->Check(); }};
  };
  auto bareSending = [](auto& side) {
    return Side{.run = [&side] { side->Send(); }, .finish = [&side] { side->Read(false), side->Check(); }};
  };
  auto reading = [](auto& side) {
    return Side{.prepare = [&side] { side->Send(); }, .run = [&side] { side->Read(); }, .finish = [&side] { side->Check(); }};
  };
  auto bareReading = [](auto& side, bool parse) {
    return Side{.prepare = [&side] { side->Send(); },
                .run = [&side, parse] { side->Read(parse); },
                .finish = [&side] { side->Check(); }};
  };
  const bool broker = gAmqpBus != nullptr;
  const Goal goals[] = {
      {"(a) SQLite, sending: bus client / bare SQLite", sending(gSqliteBus), bareSending(gBareSqlite), true, false},
      {"(a) SQLite, reading: bus client / bare SQLite and a plain parse", reading(gSqliteBus),
       bareReading(gBareSqlite, true), true, true},
      {"(a) SQLite, reading: the queue alone / bare SQLite", reading(gSqliteQueue), bareReading(gBareSqlite, false), true,
       false},
      {"(b) broker, sending: bus client / bare librabbitmq", sending(gAmqpBus), bareSending(gBareAmqp), broker, false},
      {"(b) broker, reading: bus client / bare librabbitmq and a plain parse", reading(gAmqpBus),
       bareReading(gBareAmqp, true), broker, true},
      {"(b) broker, reading: the queue alone / bare librabbitmq", reading(gAmqpQueue), bareReading(gBareAmqp, false),
       broker, false},
  };
  std::printf("%d messages of %zu bytes sent and read; rates of the fastest of %d alternating rounds\n", gMessages,
              gSqliteBus->texts.front().size(), gRounds);
  // What the bus client adds to each read beyond its queue (the text parsed and validated into
  // a message) and what the references' plain parse costs, each timed alone so that the
  // queues' own reading shows beside them.
  const std::vector<std::string>& texts = gSqliteBus->texts;
  qor::modQorXMLClient::ReadMessage(texts.front());  // the schema compiled once, as the bus client's is
  double parse = 1e300, plain = 1e300;
  for (int i = 0; i < gRounds; ++i) {
    parse = std::min(parse, bench::TimedRun(Side{.run = [&texts] {
                       for (const std::string& text : texts) qor::modQorXMLClient::ReadMessage(text);
                     }}));
    plain = std::min(plain, bench::TimedRun(Side{.run = [&texts] {
                       for (const std::string& text : texts)
                         xmlFreeDoc(xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET));
                     }}));
  }
  for (const auto& g : goals) {
    if (!g.present) {
      std::printf("%-52s left out: no broker (QOR_TEST_AMQP_PORT is not set)\n", g.what);
      continue;
    }
    gSame = true;
    gKeepEvery = 1;  // a first round checks every text
    bench::PairedRounds(g.work, g.reference, 1);
    gKeepEvery = 64;
    const bench::Paired best = bench::PairedRounds(g.work, g.reference, gRounds);
    const double rate = best.reference / best.work;  // messages per second, work over reference
    bench::Goal(g.what, rate, bench::Relation::AtLeast, 0.8, gSame, bench::Milliseconds(best.work, best.reference));
    if (g.reads)
      std::printf("    of which parsing and validating the texts alone: %.1f ms; the plain parse alone: %.1f ms\n",
                  parse * 1e3, plain * 1e3);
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
