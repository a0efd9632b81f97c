#pragma once
// The texts of the calendar's tables as the plain references of the schedule, capacity and
// time-off benchmarks read them: fields cut at a separator, "hh:mm" as minutes, "yyyy-mm-dd"
// as a date serial; and the schedules they walk: the one in force on a day, up a member's
// units, and the code its weekly pattern gives that day.

#include <cmath>
#include <map>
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

// The latest schedule of `of` in force on day (effective on or before it) of member m, else of
// its unit, and so on up the parents; nullptr when none has one.
template <class Member, class Schedule>
const Schedule* ScheduleOn(const std::vector<Member>& members, int m, const std::string& day,
                           std::vector<Schedule> Member::*of) {
  for (; m >= 0; m = members[static_cast<size_t>(m)].parent) {
    const Schedule* latest = nullptr;
    for (const Schedule& s : members[static_cast<size_t>(m)].*of)
      if (s.effective <= day && (!latest || s.effective > latest->effective)) latest = &s;
    if (latest) return latest;
  }
  return nullptr;
}

// The code schedule s's pattern gives on day: its weeks counted from the Sunday 1994-12-25,
// moved by the schedule's offset; "" without a schedule.
template <class Schedule, class Day>
std::string PatternCode(const std::map<std::string, std::vector<std::string>>& patterns,
                        const std::map<std::string, std::vector<std::string>>& weeklies, const Schedule* s,
                        const Day& day) {
  if (!s) return "";
  const auto& weeks = patterns.at(s->pattern);
  const double epoch = std::floor(qor::DateSerial(1994, 12, 25).serial);
  const long long week = static_cast<long long>(std::floor((day.serial - epoch) / 7.0)) + s->offset;
  const long long n = static_cast<long long>(weeks.size());
  return weeklies.at(weeks[static_cast<size_t>(((week % n) + n) % n)])[static_cast<size_t>(day.weekday)];
}

}  // namespace bench::plain
