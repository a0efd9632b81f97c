#pragma once
// DayCache: answers kept by the date text asked. A "yyyy-mm-dd" text is kept under a number
// packed from its eight digits (no hashing of text), any other text under the text itself;
// both keys are exact, so two texts never share an answer. Holding Limit dates, the cache is
// emptied before it takes the next.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace qor::marrowby::internal {

// The digits of a "yyyy-mm-dd" text packed into one number (year * 10000 + month * 100 +
// day); false for any other text.
inline bool PackedDay(const std::string& Day, int64_t& Key) {
  if (Day.size() != 10 || Day[4] != '-' || Day[7] != '-') return false;
  int64_t key = 0;
  for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    const char c = Day[i];
    if (c < '0' || c > '9') return false;
    key = key * 10 + (c - '0');
  }
  Key = key;
  return true;
}

template <class T>
class DayCache {
 public:
  explicit DayCache(size_t Limit) : limit_(Limit) {}

  T* Find(const std::string& Day) {
    int64_t key;
    if (PackedDay(Day, key)) {
      const auto found = packed_.find(key);
      return found == packed_.end() ? nullptr : &found->second;
    }
    const auto found = other_.find(Day);
    return found == other_.end() ? nullptr : &found->second;
  }
  T& Put(const std::string& Day, T Value) {
    if (packed_.size() + other_.size() >= limit_) Clear();
    int64_t key;
    if (PackedDay(Day, key)) return packed_.insert_or_assign(key, std::move(Value)).first->second;
    return other_.insert_or_assign(Day, std::move(Value)).first->second;
  }
  void Clear() {
    packed_.clear();
    other_.clear();
  }

 private:
  size_t limit_;
  std::unordered_map<int64_t, T> packed_;
  std::unordered_map<std::string, T> other_;
};

}  // namespace qor::marrowby::internal
