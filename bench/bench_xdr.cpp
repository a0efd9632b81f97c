// XDR validation on parse: 10,000 messages of a small schema are built in the DOM with typed
// values and serialised; their texts are then parsed with validation against the schema, and,
// beside it in the same run, the same texts are parsed without validation. The ratio is the
// cost of validation over the bare parse (goal: under 2). It comes from rounds in which the
// two take turns, the fastest round of each counting (--rounds=N, 30 by default);
// --messages=N changes the count.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Dom/Document.h"
#include "Platform/Dom/SchemaCache.h"
#include "Platform/Dom/XdrNode.h"
#include "Platform/Runtime/DateTime.h"
#include "bench/AlternatingRounds.h"
#include "bench/Goal.h"

namespace {

using qor::dom::Document;
using qor::dom::Node;
using qor::dom::ParseOptions;
using qor::dom::SchemaCache;
using qor::dom::XdrNode;

int gMessages = 10000;
int gRounds = 30;

constexpr const char* kNs = "x-schema:workorderupdate.xml";

// A message body of the kind the bus carries: a header of typed fields, a status, a few lines.
constexpr const char* kSchema = R"(<Schema xmlns="urn:schemas-microsoft-com:xml-data" xmlns:dt="urn:schemas-microsoft-com:datatypes">
  <AttributeType name="status" dt:type="enumeration" dt:values="open assigned done cancelled" required="yes"/>
  <ElementType name="OrderID" content="textOnly" dt:type="i4"/>
  <ElementType name="Technician" content="textOnly" dt:type="string" dt:maxLength="32"/>
  <ElementType name="Due" content="textOnly" dt:type="dateTime"/>
  <ElementType name="Amount" content="textOnly" dt:type="fixed.14.4"/>
  <ElementType name="Urgent" content="textOnly" dt:type="boolean"/>
  <ElementType name="Notes" content="textOnly" dt:type="string"/>
  <ElementType name="Line" content="empty" model="closed">
    <AttributeType name="code" dt:type="nmtoken" required="yes"/>
    <AttributeType name="qty" dt:type="ui2"/>
    <attribute type="code"/>
    <attribute type="qty" default="1"/>
  </ElementType>
  <ElementType name="Lines" content="eltOnly" model="closed">
    <element type="Line" minOccurs="0" maxOccurs="*"/>
  </ElementType>
  <ElementType name="WorkOrderUpdate" content="eltOnly" model="closed" order="seq">
    <attribute type="status"/>
    <element type="OrderID"/>
    <element type="Technician"/>
    <element type="Due"/>
    <group order="one" minOccurs="0"><element type="Amount"/><element type="Urgent"/></group>
    <element type="Notes" minOccurs="0"/>
    <element type="Lines"/>
  </ElementType>
</Schema>)";

SchemaCache& Cache() {
  static SchemaCache cache = [] {
    SchemaCache c;
    c.Add(kNs, Document::Parse(kSchema));
    return c;
  }();
  return cache;
}

// One message built in the DOM as the message library builds its bodies, and serialised.
std::string BuildMessage(int i) {
  static const char* const kStatus[] = {"open", "assigned", "done", "cancelled"};
  Document doc;
  doc.SetSchemas(Cache());
  Node envelope = doc.CreateElement("QorMessage");
  doc.AppendChild(envelope);
  envelope.SetAttribute("version", "1.0.0");
  envelope.SetAttribute("msgType", "WorkOrderUpdate");
  envelope.SetAttribute("uniqueID", "0f8fad5b-d9cb-469f-a165-" + std::to_string(700000000000LL + i));
  Node body = doc.CreateElementNS(kNs, "WorkOrderUpdate");
  envelope.AppendChild(body);
  body.SetAttribute("status", kStatus[i % 4]);
  auto add = [&](Node parent, const char* name, const qor::Variant& value) {
    Node e = doc.CreateElementNS(kNs, name);
    parent.AppendChild(e);
    XdrNode(e).SetTypedValue(value);
    return e;
  };
  add(body, "OrderID", qor::Variant(int32_t{100000 + i}));
  add(body, "Technician", qor::Variant("tech" + std::to_string(i % 97)));
  add(body, "Due", qor::Variant(qor::Date{qor::DateSerial(2026, 1 + i % 12, 1 + i % 28).serial + (i % 48) / 48.0}));
  if (i % 2 == 0) add(body, "Amount", qor::Variant(qor::Currency{int64_t{i} * 125}));
  else add(body, "Urgent", qor::Variant(i % 3 == 0));
  if (i % 5 == 0) add(body, "Notes", qor::Variant("Call ahead & bring the <spare> part."));
  Node lines = doc.CreateElementNS(kNs, "Lines");
  body.AppendChild(lines);
  for (int k = 0; k < 1 + i % 4; ++k) {
    Node line = doc.CreateElementNS(kNs, "Line");
    lines.AppendChild(line);
    std::string code(1, 'P');
    code += std::to_string(k * 31 + i % 7);
    line.SetAttribute("code", code);
    line.SetAttribute("qty", std::to_string(1 + k));
  }
  return doc.Xml();
}

std::vector<std::string>& Texts() {
  static std::vector<std::string> texts;
  return texts;
}

void BuildAll() {
  Texts().clear();
  Texts().reserve(static_cast<std::size_t>(gMessages));
  for (int i = 0; i < gMessages; ++i) Texts().push_back(BuildMessage(i));
}

// Parses every text; answers how many failed.
int ParseAll(bool validate) {
  const ParseOptions options{validate, Cache()};
  int failed = 0;
  for (const std::string& t : Texts()) {
    Document doc = Document::Parse(t, options);
    failed += doc.Error().Failed() ? 1 : 0;
    benchmark::DoNotOptimize(doc);
  }
  return failed;
}

using bench::Paired;
using bench::Side;

const Side kValidated{.run = [] { benchmark::DoNotOptimize(ParseAll(true)); }};
const Side kBare{.run = [] { benchmark::DoNotOptimize(ParseAll(false)); }};
const Side kBuild{.run = BuildAll};

void RunCounted(benchmark::State& state, const Side& side) {
  bench::RunSide(state, side);
  state.counters["messages"] = gMessages;
}

void XdrBuildAndSerialise(benchmark::State& state) { RunCounted(state, kBuild); }
void XdrParseValidated(benchmark::State& state) { RunCounted(state, kValidated); }
void XdrParseBare(benchmark::State& state) { RunCounted(state, kBare); }

BENCHMARK(XdrBuildAndSerialise)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(XdrParseValidated)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(XdrParseBare)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  bench::TakeNumberOptions(argc, argv, {{"--messages=", &gMessages}, {"--rounds=", &gRounds}});
  benchmark::Initialize(&argc, argv);
  BuildAll();
  // The work must be right before its speed counts: every message validates, and a broken
  // one does not.
  if (ParseAll(true) != 0 || ParseAll(false) != 0) {
    std::fprintf(stderr, "a built message does not validate against its schema\n");
    return 1;
  }
  std::string broken = Texts().front();
  broken.replace(broken.find("<OrderID>"), 9, "<OrderID>x");
  if (!Document::Parse(broken, ParseOptions{true, Cache()}).Error().Failed()) {
    std::fprintf(stderr, "validation accepts a message it must refuse\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  const Paired best = bench::PairedRounds(kValidated, kBare, gRounds);
  const double ratio = best.Ratio();
  std::printf("%d messages of %zu bytes on average; ratio of the fastest of %d alternating rounds\n", gMessages,
              [] {
                std::size_t n = 0;
                for (const std::string& t : Texts()) n += t.size();
                return Texts().empty() ? n : n / Texts().size();
              }(),
              gRounds);
  bench::Goal("parse with validation / parse without", ratio, bench::Relation::Under, 2, true,
              bench::Milliseconds(best.work, best.reference));
  benchmark::Shutdown();
  return 0;
}
