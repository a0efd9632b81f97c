#pragma once
// The console report of Google Benchmark that also keeps each benchmark's real time per
// iteration, so a program can print the ratio of its work to its reference after the table.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
        std::string name = r.benchmark_name();
        times[name.substr(0, name.find('/'))] = r.GetAdjustedRealTime();
      }
    ConsoleReporter::ReportRuns(runs);
  }
  // Real time per iteration by benchmark name (without its "/..." arguments).
  std::map<std::string, double> times;
};
