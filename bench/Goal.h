#pragma once
// A benchmark's verdict on one of its goals, printed as one line of its own:
//
//   <what>: <value> (goal: <under|at most|at least> <limit>) met
//   <what>: <value> (goal: <under|at most|at least> <limit>) MISSED; <detail>
//
// (the detail, such as both sides' times, only when one is given).
// scripts/bench.sh gathers these lines from every benchmark into its closing table, so every
// goal is printed through here and nowhere else.

#include <cstdio>
#include <string>

namespace bench {

enum class Relation { Under, AtMost, AtLeast };

inline bool Meets(double value, Relation relation, double limit) {
  switch (relation) {
    case Relation::Under: return value < limit;
    case Relation::AtMost: return value <= limit;
    case Relation::AtLeast: return value >= limit;
  }
  return false;
}

// Both sides' times, as a goal's detail: "12.3 ms / 4.5 ms".
inline std::string Milliseconds(double workSeconds, double referenceSeconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f ms / %.1f ms", workSeconds * 1e3, referenceSeconds * 1e3);
  return text;
}

// Prints the goal's line; true when the value meets it. A result the benchmark found wrong
// (the two sides disagree) is a miss whatever its value: same is false then.
inline bool Goal(const std::string& what, double value, Relation relation, double limit, bool same = true,
                 const std::string& detail = {}) {
  const char* words = relation == Relation::Under ? "under" : relation == Relation::AtMost ? "at most" : "at least";
  const bool met = same && Meets(value, relation, limit);
  std::printf("%s: %.2f (goal: %s %g) %s%s%s\n", what.c_str(), value, words, limit, met ? "met" : "MISSED",
              detail.empty() ? "" : "; ", detail.c_str());
  std::fflush(stdout);
  return met;
}

}  // namespace bench
