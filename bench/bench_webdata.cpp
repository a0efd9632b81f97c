// The web-data library on a generated answer of 200,000 rows and 12 columns, each piece of
// work beside the plain reference it is compared with in the same run:
//   (a) load the WebData text and read every field of every row by column name,
//       against the bare document-layer parse of the same text;
//   (b) sort the table by two columns, against std::stable_sort of the same keys decoded
//       beforehand;
//   (c) write the table as CSV and read it back, against writing the same lines with one
//       write, reading the file back and splitting it into lines.
// The ratios are printed after the table. --rows=N changes the size (for profiling).
//
// The process keeps its heap between rounds and one untimed round of the largest work runs
// first, so the times are those of the work and not of the kernel handing out fresh pages
// (which on a virtual machine can cost more than the work itself).

#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Document.h"
#include "FieldCodec.h"
#include "QorWebData.h"
#include "QorWebTable.h"

namespace {

int gRows = 200000;

const char* const kColumns[] = {"WorkOrderUID", "WorkOrderID", "Customer", "StreetAddress", "City", "StartTime",
                                "EndTime", "JobStatus", "JobType", "Priority", "EstJobDuration", "Notes"};
constexpr int kColumnCount = 12;
// The two sort columns: many equal cities, so the second key decides often.
const char* const kSortColumns = "City,StartTime";
constexpr int kSortA = 4, kSortB = 5;

struct Generated {
  std::string xml;                             // the WebData text
  std::vector<std::vector<std::string>> rows;  // the same rows, decoded
  std::string head;                            // the encoded head line
  std::vector<std::string> lines;              // the encoded row lines
};

const Generated& Data() {
  static const Generated g = [] {
    Generated d;
    std::vector<std::string> names(std::begin(kColumns), std::end(kColumns));
    d.head = qor::FieldCodec::Join(names);
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
    static const char* const status[] = {"AS", "IP", "CP", "UN", "XO"};
    static const char* const types[] = {"INS", "REP", "DROP", "UPG", "DISC"};
    char buf[160];
    d.xml = "<WebData><WebTable><Name>WorkOrder</Name><Head>" + d.head + "</Head><Rows>";
    d.xml.reserve(static_cast<size_t>(gRows) * 260);
    for (int i = 0; i < gRows; ++i) {
      std::vector<std::string> r(kColumnCount);
      r[0] = std::to_string(558200 + i);
      std::snprintf(buf, sizeof buf, "WO-%08u", next() % 100000000u);
      r[1] = buf;
      std::snprintf(buf, sizeof buf, "Dunleavy, Margo & Sons %u", next() % 5000u);
      r[2] = buf;
      std::snprintf(buf, sizeof buf, "%u Long Meadow Road", 1 + next() % 997u);
      r[3] = buf;
      std::snprintf(buf, sizeof buf, "City %02u", next() % 60u);
      r[4] = buf;
      const unsigned start = 480 + next() % 600u;
      std::snprintf(buf, sizeof buf, "2025-03-18 %02u:%02u:00", start / 60, start % 60);
      r[5] = buf;
      std::snprintf(buf, sizeof buf, "2025-03-18 %02u:%02u:00", (start + 90) / 60, (start + 90) % 60);
      r[6] = buf;
      r[7] = status[next() % 5u];
      r[8] = types[next() % 5u];
      r[9] = std::to_string(1 + next() % 5u);
      r[10] = std::to_string(15 + next() % 240u);
      r[11] = "Customer asks for a \"call ahead\"; gate code 4711, dog in the yard";
      std::string line = qor::FieldCodec::Join(r);
      // The line as XML text: the generated values hold "&" and '"' only.
      d.xml += "<Row>";
      for (char ch : line) {
        if (ch == '&') d.xml += "&amp;";
        else d.xml.push_back(ch);
      }
      d.xml += "</Row>";
      d.lines.push_back(std::move(line));
      d.rows.push_back(std::move(r));
    }
    d.xml += "</Rows></WebTable></WebData>";
    return d;
  }();
  return g;
}

std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("bench_webdata_") + std::to_string(getpid()) + "_" + name))
      .string();
}

// ---- (a) load and read every field ---------------------------------------------------------

void LoadAndReadFields(benchmark::State& state) {
  const std::string& xml = Data().xml;
  std::vector<qor::Variant> names(std::begin(kColumns), std::end(kColumns));
  size_t chars = 0;
  for (auto _ : state) {
    qor::QorWebData data;
    data.LoadXMLString(xml);
    auto table = data.Table(qor::Variant(int32_t{1}));
    chars = 0;
    for (const auto& row : table->NewEnum())
      for (const auto& name : names) chars += row->Field(name).size();
    benchmark::DoNotOptimize(chars);
  }
  state.counters["chars"] = static_cast<double>(chars);
}

void BareDomParse(benchmark::State& state) {
  const std::string& xml = Data().xml;
  for (auto _ : state) {
    qor::dom::Document doc = qor::dom::Document::Parse(xml);
    benchmark::DoNotOptimize(doc);
  }
}

// ---- (b) sort by two columns --------------------------------------------------------------

void SortTwoColumns(benchmark::State& state) {
  qor::QorWebData data;
  data.LoadXMLString(Data().xml);
  auto source = data.Table(qor::Variant(int32_t{1}));
  for (auto _ : state) {
    state.PauseTiming();
    auto table = source->Clone();
    state.ResumeTiming();
    table->Sort(kSortColumns);
    benchmark::DoNotOptimize(table);
    state.PauseTiming();
    table.reset();  // freeing the copy is not part of the sort
    state.ResumeTiming();
  }
  // The sorted order must be the reference order (keys equal or ascending).
  auto check = source->Clone();
  check->Sort(kSortColumns);
  std::string previous;
  for (const auto& row : check->NewEnum()) {
    std::string key = row->Field(qor::Variant(kColumns[kSortA])) + "_" + row->Field(qor::Variant(kColumns[kSortB])) + "_";
    if (key < previous) {
      state.SkipWithError("the sorted table is not in key order");
      break;
    }
    previous = std::move(key);
  }
}

void ReferenceStableSort(benchmark::State& state) {
  std::vector<std::pair<std::string, int>> keys;
  for (size_t i = 0; i < Data().rows.size(); ++i) {
    const auto& r = Data().rows[i];
    keys.emplace_back(r[kSortA] + "_" + r[kSortB] + "_", static_cast<int>(i));
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto work = keys;
    state.ResumeTiming();
    std::stable_sort(work.begin(), work.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    benchmark::DoNotOptimize(work);
    state.PauseTiming();
    work = {};
    state.ResumeTiming();
  }
}

// ---- (c) CSV write and read ---------------------------------------------------------------

void CsvWriteAndRead(benchmark::State& state) {
  qor::QorWebData data;
  data.LoadXMLString(Data().xml);
  auto table = data.Table(qor::Variant(int32_t{1}));
  const std::string path = TempPath("table.csv");
  int32_t count = 0;
  for (auto _ : state) {
    table->SaveCSV(path);
    qor::QorWebTable read;
    read.LoadCSV(path);
    count = read.Count();
    benchmark::DoNotOptimize(count);
  }
  std::filesystem::remove(path);
  if (count != table->Count()) state.SkipWithError("the CSV file read back has another number of rows");
}

void ReferenceLineSplit(benchmark::State& state) {
  const std::string path = TempPath("plain.csv");
  std::string text = Data().head + "\r\n";
  for (const auto& line : Data().lines) text += line + "\r\n";
  size_t count = 0;
  for (auto _ : state) {
    {
      std::FILE* f = std::fopen(path.c_str(), "wb");
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
    std::string content;
    {
      std::FILE* f = std::fopen(path.c_str(), "rb");
      std::fseek(f, 0, SEEK_END);
      content.resize(static_cast<size_t>(std::ftell(f)));
      std::fseek(f, 0, SEEK_SET);
      content.resize(std::fread(content.data(), 1, content.size(), f));
      std::fclose(f);
    }
    std::vector<std::string> lines;
    for (size_t p = 0; p < content.size();) {
      size_t e = content.find("\r\n", p);
      if (e == std::string::npos) e = content.size();
      lines.emplace_back(content, p, e - p);
      p = e + 2;
    }
    count = lines.size();
    benchmark::DoNotOptimize(lines);
  }
  std::filesystem::remove(path);
  if (count != Data().lines.size() + 1) state.SkipWithError("the plain split found another number of lines");
}

// One untimed round that grows the heap to what the benchmarks need.
void WarmUp() {
  qor::QorWebData data;
  data.LoadXMLString(Data().xml);
  auto table = data.Table(qor::Variant(int32_t{1}));
  for (const auto& row : table->NewEnum()) benchmark::DoNotOptimize(row->Field(qor::Variant(kColumns[0])));
  table->Clone()->Sort(kSortColumns);
}

BENCHMARK(LoadAndReadFields)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BareDomParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(SortTwoColumns)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ReferenceStableSort)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(CsvWriteAndRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ReferenceLineSplit)->Unit(benchmark::kMillisecond)->MinTime(2.0);


}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--rows=", 7) == 0) {
      gRows = std::max(1, std::atoi(argv[i] + 7));
      std::memmove(argv + i, argv + i + 1, sizeof(char*) * static_cast<size_t>(argc - i));
      --argc, --i;
    }
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_TOP_PAD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  Data();  // generated once, outside the timings
  WarmUp();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::fflush(stdout);
  struct Goal {
    const char* what;
    const char* work;
    const char* reference;
    double goal;
  };
  const Goal goals[] = {
      {"(a) load + read every field by name / bare parse", "LoadAndReadFields", "BareDomParse", 2.0},
      {"(b) Sort by two columns / std::stable_sort of the keys", "SortTwoColumns", "ReferenceStableSort", 1.5},
      {"(c) SaveCSV + LoadCSV / plain write, read and line split", "CsvWriteAndRead", "ReferenceLineSplit", 2.0},
  };
  std::printf("%d rows, %d columns\n", gRows, kColumnCount);
  for (const auto& g : goals) {
    auto w = reporter.times.find(g.work);
    auto r = reporter.times.find(g.reference);
    if (w == reporter.times.end() || r == reporter.times.end() || r->second <= 0) continue;
    const double ratio = w->second / r->second;
    std::printf("%-58s %6.2f (goal: at most %.1f)%s\n", g.what, ratio, g.goal, ratio <= g.goal ? "" : "  MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
