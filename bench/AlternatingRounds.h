#pragma once
// Ratios from alternating rounds: the work and its reference take turns, and the fastest round
// of each counts. On a shared machine whose speed drifts by a third or more over seconds, both
// sides of a ratio then meet the same conditions, which two separate runs do not.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "bench/Goal.h"

namespace bench {

// One side of a ratio: prepare and finish run untimed around each timed run.
struct Side {
  std::function<void()> prepare = [] {};
  std::function<void()> run;
  std::function<void()> finish = [] {};
};

// Seconds that one run of a side takes, its preparation and finishing not counted.
inline double TimedRun(const Side& side) {
  side.prepare();
  const auto start = std::chrono::steady_clock::now();
  side.run();
  const auto stop = std::chrono::steady_clock::now();
  side.finish();
  return std::chrono::duration<double>(stop - start).count();
}

// Runs a side as a Google Benchmark, its preparation and finishing not timed.
inline void RunSide(benchmark::State& state, const Side& side) {
  for (auto _ : state) {
    state.PauseTiming();
    side.prepare();
    state.ResumeTiming();
    side.run();
    state.PauseTiming();
    side.finish();
    state.ResumeTiming();
  }
}

// The fastest rounds of the work and of the reference.
struct Paired {
  double work = 1e300, reference = 1e300;  // seconds
  double Ratio() const { return work / reference; }
};

// Runs the work and the reference in turn, rounds times each.
inline Paired PairedRounds(const Side& work, const Side& reference, int rounds) {
  Paired best;
  for (int i = 0; i < rounds; ++i) {
    best.work = std::min(best.work, TimedRun(work));
    best.reference = std::min(best.reference, TimedRun(reference));
  }
  return best;
}

// The fastest rounds of a work, of its bare load and of a floor under the work, run in turn in
// one loop, so that all three meet the same conditions and are measured against one reference.
struct Floored {
  double work = 1e300, bare = 1e300, floor = 1e300;  // seconds
};

inline Floored FlooredRounds(const Side& work, const Side& bare, const Side& floor, int rounds) {
  Floored best;
  for (int i = 0; i < rounds; ++i) {
    best.work = std::min(best.work, TimedRun(work));
    best.bare = std::min(best.bare, TimedRun(bare));
    best.floor = std::min(best.floor, TimedRun(floor));
  }
  return best;
}

// Prints the three ratios of such rounds (the work's against the floor as its goal, under goal,
// through bench::Goal; a miss when same is false: the sides' results differ) and each side's
// time per unit (technicians), by which sizes compare. Answers whether the goal is met.
inline bool PrintFloored(const char* work, const char* floor, const char* unit, int units, const Floored& best,
                         double goal, bool same = true) {
  const double perUnit = 1e6 / units;
  std::printf("%-52s %6.2f (%.1f ms / %.1f ms)\n", (std::string(work) + " / bare web-data load").c_str(),
              best.work / best.bare, best.work * 1e3, best.bare * 1e3);
  std::printf("%-52s %6.2f (%.1f ms; the least any build does)\n", (std::string(floor) + " / bare web-data load").c_str(),
              best.floor / best.bare, best.floor * 1e3);
  std::printf("per %s: work %.2f us, bare load %.2f us, floor %.2f us\n", unit, best.work * perUnit,
              best.bare * perUnit, best.floor * perUnit);
  return Goal(std::string(work) + " / " + floor, best.work / best.floor, Relation::Under, goal, same);
}

// The heap every benchmark's sides run on: freed memory stays with the process and large
// blocks come from the heap rather than from mappings of their own, so that no side pays the
// page faults of memory another side's frees handed back to the kernel.
inline constexpr int kTopPad = 256 << 20;
inline void SteadyHeap() {
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_TOP_PAD, kTopPad);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
}

// Merges the small blocks a side's finishing freed, untimed. glibc keeps them in bins of their
// own and merges them all at the next large request or the next free of a large block, so a
// timed run after a large free pays for the frees before it, or not, as the order of those
// frees has it. mallopt merges them before it changes anything (here nothing: SteadyHeap's
// own setting again).
inline void SettleFrees() { mallopt(M_TOP_PAD, kTopPad); }

// Takes the program's own options "--name=N" (each value at least 1) out of argv, before
// Google Benchmark reads the rest: options holds each prefix ("--rows=") with its variable.
inline void TakeNumberOptions(int& argc, char** argv, std::initializer_list<std::pair<const char*, int*>> options) {
  for (int i = 1; i < argc; ++i) {
    int* value = nullptr;
    const char* number = nullptr;
    for (const auto& [prefix, variable] : options)
      if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0) value = variable, number = argv[i] + std::strlen(prefix);
    if (value == nullptr) continue;
    *value = std::max(1, std::atoi(number));
    std::memmove(argv + i, argv + i + 1, sizeof(char*) * static_cast<size_t>(argc - i));
    --argc, --i;
  }
}

}  // namespace bench
