#pragma once
// DayCache: answers kept by the date text asked. A "yyyy-mm-dd" text is kept under a number
// packed from its eight digits, in a plain list searched from the newest entry (the calendar
// asks a few weeks of dates, mostly in order, so no node is allocated per date), any other
// text in a map under the text itself; both keys are exact, so two texts never share an
// answer. Holding Limit dates, the cache is emptied before it takes the next.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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

// The key of a date text, read once for the questions about that date.
struct DayKey {
  bool Packed;
  int64_t Value;
};
inline DayKey KeyOf(const std::string& Day) {
  DayKey key{false, 0};
  key.Packed = PackedDay(Day, key.Value);
  return key;
}

template <class T>
class DayCache {
 public:
  using Key = DayKey;
  explicit DayCache(size_t Limit) : limit_(Limit) {}

  T* Find(const std::string& Day) { return Find(Day, KeyOf(Day)); }
  T* Find(const std::string& Day, const Key& DayKey) {
    if (DayKey.Packed) {
      const int64_t key = DayKey.Value;
      // Dates come mostly in order: a later date than all is new, and the entry after the
      // last one found is the likely next.
      if (packed_.empty() || key > maxKey_) return nullptr;
      for (size_t at : {hint_ + 1, hint_})
        if (at < packed_.size() && packed_[at].first == key) return &packed_[hint_ = at].second;
      for (size_t at = packed_.size(); at-- > 0;)
        if (packed_[at].first == key) return &packed_[hint_ = at].second;
      return nullptr;
    }
    const auto found = other_.find(Day);
    return found == other_.end() ? nullptr : &found->second;
  }
  // Keeps the answer of a date that Find did not find.
  T& Add(const std::string& Day, const Key& DayKey, T Value) {
    if (packed_.size() + other_.size() >= limit_) Clear();
    if (DayKey.Packed) {
      if (packed_.empty()) packed_.reserve(32);  // a few weeks without moving the answers
      if (packed_.empty() || DayKey.Value > maxKey_) maxKey_ = DayKey.Value;
      hint_ = packed_.size();
      return packed_.emplace_back(DayKey.Value, std::move(Value)).second;
    }
    return other_.insert_or_assign(Day, std::move(Value)).first->second;
  }
  void Clear() {
    packed_.clear();
    other_.clear();
    hint_ = 0;
  }

 private:
  size_t limit_;
  std::vector<std::pair<int64_t, T>> packed_;
  int64_t maxKey_ = 0;  // the greatest packed key held
  size_t hint_ = 0;     // where the last packed date was found or kept
  std::unordered_map<std::string, T> other_;
};

}  // namespace qor::marrowby::internal
