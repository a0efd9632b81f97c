#pragma once
// CellStore: the room of the sub-item cells of one group of list items and of their texts, cut
// one after another from a few chunks that go with the group. Nothing is given back before
// then: room that must grow is taken anew, at least twice as large, so what a row leaves behind
// stays below what it holds, however often its texts change.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qor::forms {

class CellStore {
 public:
  // n bytes aligned for the cells (8 bytes).
  void* TakeAligned(size_t n) {
    const size_t skip = (8 - reinterpret_cast<uintptr_t>(at_) % 8) % 8;
    if (skip + n <= left_) {
      at_ += skip;
      left_ -= skip;
    } else {
      left_ = 0;  // a new chunk (aligned as any allocation) or room of its own
    }
    return Take(n);
  }
  // n bytes for a text.
  char* Take(size_t n) {
    if (n > left_) {
      if (n > kLargest / 4) return chunks_.emplace_back(std::make_unique_for_overwrite<char[]>(n)).get();
      size_ = std::min(size_ ? 2 * size_ : kFirst, kLargest);
      at_ = chunks_.emplace_back(std::make_unique_for_overwrite<char[]>(size_)).get();
      left_ = size_;
    }
    char* taken = at_;
    at_ += n;
    left_ -= n;
    return taken;
  }

 private:
  static constexpr size_t kFirst = 4096;
  static constexpr size_t kLargest = 32768;
  std::vector<std::unique_ptr<char[]>> chunks_;
  char* at_ = nullptr;  // the free room of the last chunk
  size_t left_ = 0;
  size_t size_ = 0;  // the last chunk's size
};

}  // namespace qor::forms
