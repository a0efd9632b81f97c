#pragma once
// ShortTextWidths: the widths of the short texts (up to 16 bytes) of a list's columns, each
// distinct text (and weight) of a column measured once. The texts are kept by their bytes, two
// numbers and a length, in one small open table for every column: finding one costs no string
// and no walk of its characters. A column whose texts are mostly distinct (an id per row)
// gains nothing from it: past its share of the room it stops asking the table, and each of its
// texts is measured as it comes.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace qor::forms {

class ShortTextWidths {
 public:
  explicit ShortTextWidths(size_t columns) : columns_(columns) {}

  // The width of text in column (0-based) in the weight bold, measure() called for a text
  // not kept.
  template <class Measure>
  int Width(size_t column, std::string_view text, bool bold, const Measure& measure) {
    Column& col = columns_[column];
    if (col.full || text.size() > 16) return measure();
    // Whole words read (the last overlapping the first when the text is shorter than two):
    // with the length they tell every text apart.
    uint64_t high = 0, low = 0;
    const char* p = text.data();
    const size_t n = text.size();
    if (n >= 8) {
      std::memcpy(&high, p, 8);
      std::memcpy(&low, p + n - 8, 8);
    } else if (n >= 4) {
      uint32_t a = 0, b = 0;
      std::memcpy(&a, p, 4);
      std::memcpy(&b, p + n - 4, 4);
      high = a;
      low = b;
    } else {
      for (size_t i = 0; i < n; ++i) high = high << 8 | static_cast<unsigned char>(p[i]);
    }
    // The length, the weight and the column in one number; 0 marks a free slot.
    const uint32_t tag = static_cast<uint32_t>(text.size() + 1 + (bold ? 32 : 0) + 64 * column);
    if (slots_.empty()) slots_.resize(kSlots);
    // The top bits of a product depend on every bit of the text (its last bytes too).
    uint64_t h = (high ^ tag) * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 32) ^ low) * 0xC2B2AE3D27D4EB4Full;
    for (size_t at = h >> (64 - kSlotBits);; at = (at + 1) & (kSlots - 1)) {
      Slot& s = slots_[at];
      if (s.tag == tag && s.high == high && s.low == low) return s.width;
      if (s.tag != 0) continue;
      const int width = measure();
      if (++col.kept > kColumnRoom) col.full = true;
      else if (kept_ < kRoom) {
        ++kept_;
        s = Slot{high, low, tag, width};
      }
      return width;
    }
  }

 private:
  static constexpr int kSlotBits = 12;
  static constexpr size_t kSlots = size_t{1} << kSlotBits;
  static constexpr size_t kRoom = kSlots / 2;
  static constexpr size_t kColumnRoom = kRoom / 4;
  struct Slot {
    uint64_t high = 0, low = 0;
    uint32_t tag = 0;
    int width = 0;
  };
  struct Column {
    size_t kept = 0;
    bool full = false;
  };
  std::vector<Column> columns_;
  std::vector<Slot> slots_;
  size_t kept_ = 0;
};

}  // namespace qor::forms
