#pragma once
// The texts of the calendar's tables as the plain references of the schedule, capacity and
// time-off benchmarks read them: fields cut at a separator, "hh:mm" as minutes, "yyyy-mm-dd"
// as a date serial.

#include <string>
#include <vector>

#include "Platform/Runtime/DateTime.h"

namespace bench::plain {

inline std::vector<std::string> Cut(const std::string& text, char at) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == at)
      parts.emplace_back();
    else
      parts.back().push_back(c);
  }
  return parts;
}

inline int Minutes(const std::string& t) { return std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(3, 2)); }

inline double Serial(const std::string& day) {
  return qor::DateSerial(std::stoi(day.substr(0, 4)), std::stoi(day.substr(5, 2)), std::stoi(day.substr(8, 2))).serial;
}

}  // namespace bench::plain
