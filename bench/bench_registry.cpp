// The registry stand-in writing and reading 100,000 values under one key, each beside bare
// SQLite statements doing the same writes and reads in the same run:
//   (a) SetValueEx of every value (one transaction each, as every registry write is), against
//       a prepared upsert of the same rows into a table of the same form, one transaction each;
//   (b) QueryValueEx of every value, against a prepared select of the same rows.
// Both sides use one database file each in the same folder, with the same journal settings.
// The ratios come from rounds in which the work and its reference take turns, the fastest
// round of each counting (--rounds=N, 30 by default); --values=N changes the size. A write
// round starts from an empty key (emptied untimed).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Runtime/Strings.h"
#include "Platform/System/Folders.h"
#include "Platform/System/Registry.h"
#include "Platform/System/SystemError.h"
#include "bench/AlternatingRounds.h"
#include "bench/Goal.h"

namespace {

using namespace qor::sys;

int gValues = 100000;
int gRounds = 30;

std::string Folder() {
  static const std::string dir = (std::filesystem::temp_directory_path() / ("bench_registry_" + std::to_string(getpid()))).string();
  return dir;
}

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int i = 0; i < gValues; ++i) {
      std::string name = "Setting";
      name += std::to_string(i);
      n.push_back(std::move(name));
    }
    return n;
  }();
  return names;
}

uint32_t DataOf(int i) { return static_cast<uint32_t>(i) * 2654435761u; }

// ---- the stand-in -------------------------------------------------------------------------

// The key the work writes and reads; made anew (empty) by EmptyWorkKey.
HKey gKey = 0;

HKey WorkKey() { return gKey; }

void EmptyWorkKey() {
  static const HKey parent = [] {
    HKey k = 0;
    if (Registry::CreateKeyEx(HKEY_CURRENT_USER, "Software\\Bench", KEY_ALL_ACCESS, &k) != ERROR_SUCCESS) {
      std::fprintf(stderr, "cannot make the key\n");
      std::exit(1);
    }
    return k;
  }();
  if (gKey) Registry::CloseKey(gKey);
  Registry::DeleteTree(parent, "Values");
  if (Registry::CreateKeyEx(parent, "Values", KEY_ALL_ACCESS, &gKey) != ERROR_SUCCESS) {
    std::fprintf(stderr, "cannot make the key\n");
    std::exit(1);
  }
}

void RegistryWrite() {
  const HKey k = WorkKey();
  const auto& names = Names();
  for (int i = 0; i < gValues; ++i) {
    const uint32_t v = DataOf(i);
    if (Registry::SetValueEx(k, names[i], REG_DWORD, reinterpret_cast<const uint8_t*>(&v), 4) != ERROR_SUCCESS) {
      std::fprintf(stderr, "SetValueEx failed\n");
      std::exit(1);
    }
  }
}

uint64_t RegistryRead() {
  const HKey k = WorkKey();
  const auto& names = Names();
  uint64_t sum = 0;
  for (int i = 0; i < gValues; ++i) {
    uint32_t v = 0, size = 4, type = 0;
    if (Registry::QueryValueEx(k, names[i], &type, reinterpret_cast<uint8_t*>(&v), &size) != ERROR_SUCCESS) {
      std::fprintf(stderr, "QueryValueEx failed\n");
      std::exit(1);
    }
    sum += v;
  }
  return sum;
}

// ---- bare SQLite --------------------------------------------------------------------------

struct Bare {
  sqlite3* db = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* clear = nullptr;
};

Bare& B() {
  static Bare b = [] {
    Bare x;
    sqlite3_open((Folder() + "/bare.db").c_str(), &x.db);
    sqlite3_exec(x.db,
                 "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                 "CREATE TABLE IF NOT EXISTS vals(key INTEGER NOT NULL, fold TEXT NOT NULL, name TEXT NOT NULL,"
                 " type INTEGER NOT NULL, data BLOB NOT NULL, ord INTEGER NOT NULL, PRIMARY KEY(key, fold)) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(x.db,
                       "INSERT INTO vals(key, fold, name, type, data, ord) VALUES(2, ?1, ?2, 4, ?3, ?4) "
                       "ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type, data = excluded.data",
                       -1, &x.put, nullptr);
    sqlite3_prepare_v2(x.db, "SELECT type, data FROM vals WHERE key = 2 AND fold = ?1", -1, &x.get, nullptr);
    sqlite3_prepare_v2(x.db, "DELETE FROM vals", -1, &x.clear, nullptr);
    return x;
  }();
  return b;
}

const std::vector<std::string>& Folds() {
  static const std::vector<std::string> folds = [] {
    std::vector<std::string> f;
    for (const auto& n : Names()) f.push_back(qor::UCase(n));
    return f;
  }();
  return folds;
}

void BareWrite() {
  Bare& b = B();
  const auto& names = Names();
  const auto& folds = Folds();
  for (int i = 0; i < gValues; ++i) {
    const uint32_t v = DataOf(i);
    sqlite3_bind_text(b.put, 1, folds[i].data(), static_cast<int>(folds[i].size()), SQLITE_STATIC);
    sqlite3_bind_text(b.put, 2, names[i].data(), static_cast<int>(names[i].size()), SQLITE_STATIC);
    sqlite3_bind_blob(b.put, 3, &v, 4, SQLITE_STATIC);
    sqlite3_bind_int64(b.put, 4, i);
    if (sqlite3_step(b.put) != SQLITE_DONE) {
      std::fprintf(stderr, "bare write failed\n");
      std::exit(1);
    }
    sqlite3_reset(b.put);
  }
}

uint64_t BareRead() {
  Bare& b = B();
  const auto& folds = Folds();
  uint64_t sum = 0;
  for (int i = 0; i < gValues; ++i) {
    sqlite3_bind_text(b.get, 1, folds[i].data(), static_cast<int>(folds[i].size()), SQLITE_STATIC);
    if (sqlite3_step(b.get) != SQLITE_ROW) {
      std::fprintf(stderr, "bare read failed\n");
      std::exit(1);
    }
    uint32_t v = 0;
    std::memcpy(&v, sqlite3_column_blob(b.get, 1), 4);
    sum += v;
    sqlite3_reset(b.get);
  }
  return sum;
}

void EmptyBare() {
  sqlite3_step(B().clear);
  sqlite3_reset(B().clear);
}

// ---- rounds -------------------------------------------------------------------------------

using bench::Paired;
using bench::Side;

const Side kRegistryWrite{.prepare = EmptyWorkKey, .run = RegistryWrite};
const Side kBareWrite{.prepare = EmptyBare, .run = BareWrite};
const Side kRegistryRead{.run = [] { benchmark::DoNotOptimize(RegistryRead()); }};
const Side kBareRead{.run = [] { benchmark::DoNotOptimize(BareRead()); }};

void RunCounted(benchmark::State& state, const Side& side) {
  bench::RunSide(state, side);
  state.counters["values"] = gValues;
}

void RegistrySetValues(benchmark::State& state) { RunCounted(state, kRegistryWrite); }
void SqliteUpsertRows(benchmark::State& state) { RunCounted(state, kBareWrite); }
void RegistryQueryValues(benchmark::State& state) { RunCounted(state, kRegistryRead); }
void SqliteSelectRows(benchmark::State& state) { RunCounted(state, kBareRead); }

BENCHMARK(RegistrySetValues)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(SqliteUpsertRows)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(RegistryQueryValues)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(SqliteSelectRows)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  bench::TakeNumberOptions(argc, argv, {{"--values=", &gValues}, {"--rounds=", &gRounds}});
  std::filesystem::create_directories(Folder());
  Folders::SetSettingsFolder(Folder());
  benchmark::Initialize(&argc, argv);
  // Both sides hold the same values before any read.
  EmptyWorkKey();
  RegistryWrite();
  EmptyBare();
  BareWrite();
  benchmark::RunSpecifiedBenchmarks();
  std::fflush(stdout);
  // The work must be right before its speed counts.
  if (RegistryRead() != BareRead()) {
    std::fprintf(stderr, "the registry reads other values than were written\n");
    std::filesystem::remove_all(Folder());
    return 1;
  }
  struct Goal {
    const char* what;
    const Side& work;
    const Side& reference;
  };
  const Goal goals[] = {
      {"(a) SetValueEx / bare upsert, one transaction each", kRegistryWrite, kBareWrite},
      {"(b) QueryValueEx / bare select", kRegistryRead, kBareRead},
  };
  std::printf("%d values under one key; ratios of the fastest of %d alternating rounds\n", gValues, gRounds);
  for (const auto& g : goals) {
    // The written values stay for the reads that follow.
    const Paired best = bench::PairedRounds(g.work, g.reference, gRounds);
    const double ratio = best.Ratio();
    bench::Goal(g.what, ratio, bench::Relation::AtMost, 1.5, true, bench::Milliseconds(best.work, best.reference));
  }
  std::filesystem::remove_all(Folder());
  benchmark::Shutdown();
  return 0;
}
