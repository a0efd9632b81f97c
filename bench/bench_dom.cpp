// Parse and serialise a 50 MB WebData document (a table of 200,000 rows) with the document
// layer, against the bare libxml2 parse of the same text with the same options. The table shows
// each benchmark on its own; the ratio printed after it comes from rounds in which the two take
// turns, the fastest of each counting (--rounds=N, 30 by default). --rows=N changes the size.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <libxml/parser.h>

#include "Platform/Dom/Document.h"
#include "bench/AlternatingRounds.h"
#include "bench/Goal.h"

namespace {

int gRows = 200000;
int gRounds = 30;

const std::string& WebDataText() {
  static const std::string text = [] {
    std::string s = "<WebData><WebTable><Name>WorkOrder</Name><Head>ID,Number,Customer,Street,City,Start,End,"
                    "Status,Type,Priority,Duration,Notes</Head><Rows>";
    s.reserve(static_cast<size_t>(gRows) * 270);
    char row[512];
    for (int i = 0; i < gRows; ++i) {
      std::snprintf(row, sizeof row,
                    "<Row>%d,WO-%08d,\"Smith, John &amp; Sons\",%d Long Meadow Road,Springfield,"
                    "2024-03-%02d 08:%02d:00,2024-03-%02d 17:%02d:00,Dispatched,Repair,%d,%d,"
                    "Customer asks for a call before arrival; gate code 4711; dog in the yard; "
                    "parts ordered on the previous visit are in the van and must be fitted</Row>",
                    i, i, i % 997, 1 + i % 28, i % 60, 1 + i % 28, i % 60, i % 5, 30 + i % 240);
      s += row;
    }
    s += "</Rows></WebTable></WebData>";
    return s;
  }();
  return text;
}

// The parse the document layer makes of a text that is UTF-8 already: no conversion, the
// declared encoding ignored, no network.
void BareParseOnce() {
  const std::string& text = WebDataText();
  xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_IGNORE_ENC);
  benchmark::DoNotOptimize(doc);
  xmlFreeDoc(doc);
}

// Parses and serialises with the document layer; answers the length of the text written.
size_t DomParseAndSerialiseOnce() {
  qor::dom::Document doc = qor::dom::Document::Parse(WebDataText());
  std::string xml = doc.DocumentElement().Xml();
  benchmark::DoNotOptimize(xml);
  return xml.size();
}

void BareParse(benchmark::State& state) {
  for (auto _ : state) BareParseOnce();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * WebDataText().size()));
}

void DomParseAndSerialise(benchmark::State& state) {
  std::size_t size = 0;
  for (auto _ : state) size = DomParseAndSerialiseOnce();
  if (size != WebDataText().size()) state.SkipWithError("the serialised text differs in length from the parsed one");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * WebDataText().size()));
}

// The two halves of the layer's work, for reading the ratio.
void DomParse(benchmark::State& state) {
  const std::string& text = WebDataText();
  for (auto _ : state) {
    qor::dom::Document doc = qor::dom::Document::Parse(text);
    benchmark::DoNotOptimize(doc);
  }
}

void DomSerialise(benchmark::State& state) {
  qor::dom::Document doc = qor::dom::Document::Parse(WebDataText());
  qor::dom::Node root = doc.DocumentElement();
  for (auto _ : state) {
    std::string xml = root.Xml();
    benchmark::DoNotOptimize(xml);
  }
}

BENCHMARK(BareParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(DomParseAndSerialise)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(DomParse)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(DomSerialise)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  bench::TakeNumberOptions(argc, argv, {{"--rows=", &gRows}, {"--rounds=", &gRounds}});
  benchmark::Initialize(&argc, argv);
  WebDataText();  // generated once, outside the timings
  if (DomParseAndSerialiseOnce() != WebDataText().size()) {
    std::fprintf(stderr, "the serialised text differs in length from the parsed one\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  const bench::Paired best = bench::PairedRounds({.run = [] { benchmark::DoNotOptimize(DomParseAndSerialiseOnce()); }},
                                                 {.run = BareParseOnce}, gRounds);
  const double ratio = best.Ratio();
  bench::Goal("document layer parse + serialise / bare libxml2 parse", ratio, bench::Relation::AtMost, 1.3, true,
              bench::Milliseconds(best.work, best.reference) + ", fastest of " + std::to_string(gRounds) +
                  " alternating rounds");
  benchmark::Shutdown();
  return 0;
}
