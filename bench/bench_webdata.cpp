// The web-data library on a generated answer of 200,000 rows and 12 columns, each piece of
// work beside the plain reference it is compared with in the same run:
//   (a) load the WebData text and read every field of every row by column name, in the head's
//       order and in a shuffled order, against the bare document-layer parse of the same text;
//   (b) sort the table, ascending and descending, by two columns (repeated keys), by a column
//       of five values (long runs of equal keys) and by a column of nearly unique values,
//       against std::stable_sort of the same keys held as views into one buffer, made afresh
//       before each run; the sorted table must stand in the reference's key order;
//   (c) write the table as CSV and read it back, against writing the same lines with one
//       write, reading the file back and splitting it into lines;
//   (d) remove 1,000 rows by RemoveRow and by Row + RemoveWebRow, against erasing the same
//       rows from a plain vector of the row texts.
// The table shows each benchmark on its own. The ratios printed after it come from rounds in
// which the work and its reference take turns, the fastest round of each counting: on a shared
// machine whose speed drifts, both sides of a ratio then meet the same conditions.
// --rows=N changes the size (for profiling), --rounds=N the number of turns, --ratios=TEXT
// keeps the ratios whose line holds TEXT ("Sort", "(d)").
//
// The process keeps its heap between rounds and one untimed round of the largest work runs
// first, so the times are those of the work and not of the kernel handing out fresh pages
// (which on a virtual machine can cost more than the work itself).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Dom/Document.h"
#include "bench/AlternatingRounds.h"
#include "bench/Goal.h"
#include "bench/WebDataAnswer.h"

namespace {

using bench::kAnswerColumns;
using bench::Side;

int gRows = 200000;
int gRounds = 30;

const bench::Answer& Data() {
  static const bench::Answer answer = bench::GenerateAnswer(gRows);
  return answer;
}

std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("bench_webdata_") + std::to_string(getpid()) + "_" + name))
      .string();
}


// ---- (a) load and read every field ---------------------------------------------------------

std::vector<qor::Variant> ColumnNames(std::initializer_list<int> order) {
  std::vector<qor::Variant> names;
  for (int c : order) names.emplace_back(kAnswerColumns[c]);
  return names;
}

const std::vector<qor::Variant>& HeadOrder() {
  static const std::vector<qor::Variant> names = ColumnNames({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  return names;
}

// A caller that reads the fields it needs as its code happens to name them.
const std::vector<qor::Variant>& ShuffledOrder() {
  static const std::vector<qor::Variant> names = ColumnNames({7, 2, 11, 0, 9, 4, 1, 10, 5, 8, 3, 6});
  return names;
}

// Loads the text and reads every field of every row by name; answers the characters read.
size_t LoadAndRead(const std::vector<qor::Variant>& names) {
  qor::QorWebData data;
  data.LoadXMLString(Data().xml);
  auto table = data.Table(qor::Variant(int32_t{1}));
  size_t chars = 0;
  for (const auto& row : table->NewEnum())
    for (const auto& name : names) chars += row->Field(name).size();
  return chars;
}

// The characters of every field of the generated rows.
size_t ExpectedChars() {
  size_t chars = 0;
  for (const auto& row : Data().rows)
    for (const auto& field : row) chars += field.size();
  return chars;
}

void BareParse() {
  qor::dom::Document doc = qor::dom::Document::Parse(Data().xml);
  benchmark::DoNotOptimize(doc);
}

void LoadAndReadFields(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoadAndRead(HeadOrder()));
}

void LoadAndReadShuffled(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoadAndRead(ShuffledOrder()));
}

void BareDomParse(benchmark::State& state) {
  for (auto _ : state) BareParse();
}

// ---- (b) sorts ----------------------------------------------------------------------------

// The loaded table, kept for the sorts and removals.
const std::shared_ptr<qor::QorWebTable>& Source() {
  static qor::QorWebData data;
  static const std::shared_ptr<qor::QorWebTable> table = [] {
    data.LoadXMLString(Data().xml);
    return data.Table(qor::Variant(int32_t{1}));
  }();
  return table;
}

struct SortCase {
  const char* what;
  const char* columns;
  std::vector<int> keyColumns;
  int32_t direction;
};

const SortCase kTwoColumns{"two columns", "City,StartTime", {4, 5}, qor::qorwdsdAscending};
const SortCase kFiveValuesDown{"five values, descending", "JobStatus", {7}, qor::qorwdsdDescending};

const SortCase kSorts[] = {
    kTwoColumns,
    {"two columns, descending", "City,StartTime", {4, 5}, qor::qorwdsdDescending},
    {"five values", "JobStatus", {7}, qor::qorwdsdAscending},
    kFiveValuesDown,
    {"unique values", "WorkOrderID", {1}, qor::qorwdsdAscending},
    {"unique values, descending", "WorkOrderID", {1}, qor::qorwdsdDescending},
};

// The sort key of a row as Sort builds it: each sort field followed by "_".
std::string KeyOf(const std::vector<std::string>& fields, const std::vector<int>& columns) {
  std::string key;
  for (int c : columns) key += fields[static_cast<size_t>(c)] + "_";
  return key;
}

// Sorts a fresh copy of the table; copying and freeing it are not timed.
Side SortSide(const SortCase& c) {
  auto table = std::make_shared<std::shared_ptr<qor::QorWebTable>>();
  return {[table] { *table = Source()->Clone(); }, [table, c] { (*table)->Sort(c.columns, c.direction); },
          [table] { table->reset(); }};
}

// The keys of every row, end to end in one buffer, with where each ends.
struct KeyTexts {
  std::string buffer;
  std::vector<size_t> ends;
};

KeyTexts MakeKeyTexts(const SortCase& c) {
  KeyTexts made;
  for (const auto& row : Data().rows) {
    made.buffer += KeyOf(row, c.keyColumns);
    made.ends.push_back(made.buffer.size());
  }
  return made;
}

// The reference's key: a view into its buffer and the row it belongs to.
struct ReferenceKey {
  std::string_view text;
  uint32_t at;
};

// std::stable_sort of the same keys, held as views into one buffer with their row numbers.
// The buffer and the views are made afresh before each run, untimed, as the sort's own keys are
// made within its run: both sides then start from keys just written. (Kept from the first
// run on, the reference's buffer would be wherever the other side's run had left it, in the
// cache or not, and the reference's time would swing by half with it.)
Side ReferenceSortSide(const SortCase& c) {
  struct Work {
    std::string buffer;
    std::vector<ReferenceKey> keys;
  };
  auto made = std::make_shared<const KeyTexts>(MakeKeyTexts(c));
  auto work = std::make_shared<Work>();
  const bool ascending = c.direction == qor::qorwdsdAscending;
  return {[work, made] {
            work->buffer = made->buffer;
            work->keys.clear();
            work->keys.reserve(made->ends.size());
            const std::string_view all(work->buffer);
            for (size_t i = 0, from = 0; i < made->ends.size(); from = made->ends[i++])
              work->keys.push_back({all.substr(from, made->ends[i] - from), static_cast<uint32_t>(i)});
          },
          [work, ascending] {
            auto& keys = work->keys;
            if (ascending)
              std::stable_sort(keys.begin(), keys.end(),
                               [](const ReferenceKey& x, const ReferenceKey& y) { return x.text < y.text; });
            else
              std::stable_sort(keys.begin(), keys.end(),
                               [](const ReferenceKey& x, const ReferenceKey& y) { return y.text < x.text; });
            benchmark::DoNotOptimize(keys);
          },
          [work] { *work = {}; }};
}

// The reference's order of the rows: their numbers, as std::stable_sort puts their keys.
std::vector<uint32_t> ReferenceOrder(const SortCase& c) {
  const KeyTexts made = MakeKeyTexts(c);
  std::vector<ReferenceKey> keys;
  const std::string_view all(made.buffer);
  for (size_t i = 0, from = 0; i < made.ends.size(); from = made.ends[i++])
    keys.push_back({all.substr(from, made.ends[i] - from), static_cast<uint32_t>(i)});
  const bool ascending = c.direction == qor::qorwdsdAscending;
  std::stable_sort(keys.begin(), keys.end(), [ascending](const ReferenceKey& x, const ReferenceKey& y) {
    return ascending ? x.text < y.text : y.text < x.text;
  });
  std::vector<uint32_t> order;
  for (const ReferenceKey& k : keys) order.push_back(k.at);
  return order;
}

// Answers what is wrong with a sorted copy of the table, or nullptr: it must hold every row
// once, and the row at each place must have the key of the reference's row there (rows of
// equal keys may stand in another order: the table's sort does not promise theirs).
const char* SortedDifferently(const SortCase& c) {
  auto check = Source()->Clone();
  check->Sort(c.columns, c.direction);
  const std::vector<uint32_t> order = ReferenceOrder(c);
  if (check->Count() != static_cast<int32_t>(order.size())) return "a sorted table has another number of rows";
  std::vector<qor::Variant> names;
  for (int k : c.keyColumns) names.emplace_back(kAnswerColumns[k]);
  std::vector<std::string> texts;
  size_t place = 0;
  for (const auto& row : check->NewEnum()) {
    std::string key;
    for (const auto& name : names) key += row->Field(name) + "_";
    if (key != KeyOf(Data().rows[order[place]], c.keyColumns)) return "a sorted table is not in the reference's key order";
    ++place;
    texts.push_back(row->RawText());
  }
  std::vector<std::string> expected = Data().lines;
  std::sort(texts.begin(), texts.end());
  std::sort(expected.begin(), expected.end());
  return texts == expected ? nullptr : "a sorted table does not hold the rows it was given";
}

void SortTwoColumns(benchmark::State& state) { RunSide(state, SortSide(kTwoColumns)); }
void SortFiveValuesDescending(benchmark::State& state) { RunSide(state, SortSide(kFiveValuesDown)); }
void ReferenceStableSort(benchmark::State& state) { RunSide(state, ReferenceSortSide(kTwoColumns)); }

// ---- (c) CSV write and read ---------------------------------------------------------------

// Writes the table as CSV and reads it back; answers the number of rows read.
int32_t CsvRoundTrip() {
  static const std::string path = TempPath("table.csv");
  Source()->SaveCSV(path);
  qor::QorWebTable read;
  read.LoadCSV(path);
  return read.Count();
}

// The same lines written with one write, read back and split into lines; answers their number.
size_t PlainRoundTrip() {
  static const std::string path = TempPath("plain.csv");
  static const std::string text = [] {
    std::string t = Data().head + "\r\n";
    for (const auto& line : Data().lines) t += line + "\r\n";
    return t;
  }();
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
  benchmark::DoNotOptimize(lines);
  return lines.size();
}

void CsvWriteAndRead(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CsvRoundTrip());
}

void ReferenceLineSplit(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PlainRoundTrip());
}

// ---- (d) row removal ----------------------------------------------------------------------

// The 1-based positions of the rows removed one after another: spread over the whole table
// (fewer on a small table, so that rows remain).
const std::vector<int32_t>& RemovalPositions() {
  static const std::vector<int32_t> positions = [] {
    const int32_t count = std::min(1000, gRows / 2);
    std::vector<int32_t> p;
    uint32_t seed = 4711;
    for (int32_t k = 0; k < count; ++k) {
      seed = seed * 1664525u + 1013904223u;
      p.push_back(1 + static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(gRows - k)));
    }
    return p;
  }();
  return positions;
}

enum class Removal { ByPosition, ByRow };

// Removes the rows from a table as the work does.
void RemoveFrom(qor::QorWebTable& t, Removal how) {
  for (int32_t p : RemovalPositions()) {
    if (how == Removal::ByPosition) t.RemoveRow(p);
    else t.RemoveWebRow(t.Row(p), p);
  }
}

// Removes the rows from a fresh copy of the table (RemoveRow, or Row and RemoveWebRow as a
// caller holding the row does); copying and freeing the table are not timed.
Side RemovalSide(Removal how) {
  auto table = std::make_shared<std::shared_ptr<qor::QorWebTable>>();
  return {[table] {
            *table = Source()->Clone();
            (*table)->Row(1);  // the row list is taken, as by any caller that read a row before
          },
          [table, how] { RemoveFrom(**table, how); },
          [table] { table->reset(); }};
}

// The same rows erased from a vector of the row texts (views into the generated lines).
Side ReferenceEraseSide() {
  auto rows = std::make_shared<std::vector<std::string_view>>();
  return {[rows] { rows->assign(Data().lines.begin(), Data().lines.end()); },
          [rows] {
            for (int32_t p : RemovalPositions()) rows->erase(rows->begin() + (p - 1));
            benchmark::DoNotOptimize(*rows);
          },
          [rows] { *rows = {}; }};
}

// True when both removals leave the rows that the vector keeps, in its order.
bool RemovesTheSameRows() {
  std::vector<std::string_view> kept(Data().lines.begin(), Data().lines.end());
  for (int32_t p : RemovalPositions()) kept.erase(kept.begin() + (p - 1));
  for (Removal how : {Removal::ByPosition, Removal::ByRow}) {
    auto table = Source()->Clone();
    RemoveFrom(*table, how);
    if (table->Count() != static_cast<int32_t>(kept.size())) return false;
    for (int32_t i = 1; i <= table->Count(); ++i)
      if (table->Row(i)->RawText() != kept[static_cast<size_t>(i - 1)]) return false;
  }
  return true;
}

void RemoveRows(benchmark::State& state) { RunSide(state, RemovalSide(Removal::ByPosition)); }
void RemoveWebRows(benchmark::State& state) { RunSide(state, RemovalSide(Removal::ByRow)); }
void ReferenceVectorErase(benchmark::State& state) { RunSide(state, ReferenceEraseSide()); }

// One untimed round that grows the heap to what the benchmarks need.
void WarmUp() {
  benchmark::DoNotOptimize(LoadAndRead(HeadOrder()));
  Source()->Clone()->Sort(kTwoColumns.columns);
}

BENCHMARK(LoadAndReadFields)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(LoadAndReadShuffled)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BareDomParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(SortTwoColumns)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(SortFiveValuesDescending)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ReferenceStableSort)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(CsvWriteAndRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ReferenceLineSplit)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(RemoveRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(RemoveWebRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ReferenceVectorErase)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What must be right before its speed counts; answers what is wrong, or nullptr.
const char* WrongWork() {
  if (LoadAndRead(HeadOrder()) != ExpectedChars() || LoadAndRead(ShuffledOrder()) != ExpectedChars())
    return "the fields read are not the generated ones";
  for (const SortCase& c : kSorts)
    if (const char* wrong = SortedDifferently(c)) return wrong;
  if (CsvRoundTrip() != Source()->Count()) return "the table read back from CSV has another number of rows";
  if (PlainRoundTrip() != Data().lines.size() + 1) return "the plain split found another number of lines";
  if (!RemovesTheSameRows()) return "a table after removals does not hold the rows the vector keeps";
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  bench::TakeNumberOptions(argc, argv, {{"--rows=", &gRows}, {"--rounds=", &gRounds}});
  std::string only;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--ratios=", 9) == 0) {
      only = argv[i] + 9;
      std::memmove(argv + i, argv + i + 1, sizeof(char*) * static_cast<size_t>(argc - i));
      --argc, --i;
    }
  gRows = std::max(gRows, 2);
  bench::SteadyHeap();
  benchmark::Initialize(&argc, argv);
  Data();  // generated once, outside the timings
  WarmUp();
  // The work must be right before its speed counts.
  if (const char* wrong = WrongWork()) {
    std::fprintf(stderr, "%s\n", wrong);
    std::filesystem::remove(TempPath("table.csv"));
    std::filesystem::remove(TempPath("plain.csv"));
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  struct Goal {
    std::string what;
    Side work;
    Side reference;
    double goal;
  };
  std::vector<Goal> goals = {
      {"(a) load + read every field by name / bare parse",
       {.run = [] { benchmark::DoNotOptimize(LoadAndRead(HeadOrder())); }}, {.run = BareParse}, 2.0},
      {"(a) the same, columns in a shuffled order / bare parse",
       {.run = [] { benchmark::DoNotOptimize(LoadAndRead(ShuffledOrder())); }}, {.run = BareParse}, 2.0},
  };
  for (const SortCase& c : kSorts)
    goals.push_back({std::string("(b) Sort, ") + c.what + " / std::stable_sort of the keys", SortSide(c),
                     ReferenceSortSide(c), 1.5});
  goals.push_back({"(c) SaveCSV + LoadCSV / plain write, read and line split",
                   {.run = [] { benchmark::DoNotOptimize(CsvRoundTrip()); }},
                   {.run = [] { benchmark::DoNotOptimize(PlainRoundTrip()); }}, 2.0});
  const std::string removals = std::to_string(RemovalPositions().size());
  goals.push_back({"(d) RemoveRow of " + removals + " rows / vector erase", RemovalSide(Removal::ByPosition),
                   ReferenceEraseSide(), 2.0});
  goals.push_back({"(d) Row + RemoveWebRow of " + removals + " rows / vector erase", RemovalSide(Removal::ByRow),
                   ReferenceEraseSide(), 2.0});

  std::printf("%d rows, %d columns; ratios of the fastest of %d alternating rounds\n", gRows, bench::kAnswerColumnCount,
              gRounds);
  for (const auto& g : goals) {
    if (g.what.find(only) == std::string::npos) continue;
    const bench::Paired best = bench::PairedRounds(g.work, g.reference, gRounds);
    const double ratio = best.Ratio();
    bench::Goal(g.what, ratio, bench::Relation::AtMost, g.goal, true, bench::Milliseconds(best.work, best.reference));
    std::fflush(stdout);
  }
  std::filesystem::remove(TempPath("table.csv"));
  std::filesystem::remove(TempPath("plain.csv"));
  benchmark::Shutdown();
  return 0;
}
