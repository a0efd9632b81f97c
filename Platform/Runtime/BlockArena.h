#pragma once
// BlockArena: many small arrays of plain values made together (the decoded copies of one
// enumeration of a table's rows), each handed out as a shared_ptr of its own. They are cut one
// after another from shared chunks of kChunkBytes, so a block costs no allocation of its own,
// letting it go costs one decrement, and a chunk is freed with the last block cut from it.
// A block kept alone keeps its whole chunk alive: at most kChunkBytes. The chunks start small
// and double up to kChunkBytes, so an arena that makes few blocks (a table of a few rows) keeps
// little more than they need. A block larger than a quarter of kChunkBytes gets an allocation
// of its own.
//
// The arena itself is used by one thread at a time; its blocks may be kept and dropped
// anywhere, as any shared_ptr.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace qor {

class BlockArena {
 public:
  static constexpr size_t kChunkBytes = 64 * 1024;
  static constexpr size_t kFirstChunkBytes = 1024;

  BlockArena() = default;
  BlockArena(const BlockArena&) = delete;
  BlockArena& operator=(const BlockArena&) = delete;

  // An array of n values left uninitialised (as make_shared_for_overwrite).
  template <class T>
  std::shared_ptr<T[]> MakeForOverwrite(size_t n) {
    static_assert(std::is_trivially_destructible_v<T> && alignof(T) <= alignof(std::max_align_t),
                  "blocks hold plain values");
    const size_t bytes = n * sizeof(T);
    if (bytes > kChunkBytes / 4) return std::make_shared_for_overwrite<T[]>(n);
    size_t at = (used_ + alignof(T) - 1) / alignof(T) * alignof(T);
    if (!chunk_ || at + bytes > chunkBytes_) {
      // The next size up, or the block's own size when that is more.
      chunkBytes_ = chunk_ ? std::min(2 * chunkBytes_, kChunkBytes) : kFirstChunkBytes;
      while (chunkBytes_ < bytes) chunkBytes_ *= 2;
      chunk_ = std::make_shared_for_overwrite<std::max_align_t[]>(chunkBytes_ / sizeof(std::max_align_t));
      at = 0;
    }
    used_ = at + bytes;
    T* block = reinterpret_cast<T*>(reinterpret_cast<char*>(chunk_.get()) + at);
    std::uninitialized_default_construct_n(block, n);
    // Shares the chunk's count and points into it.
    return std::shared_ptr<T[]>(chunk_, block);
  }

  // The size of the chunk blocks are cut from now.
  size_t ChunkBytes() const { return chunk_ ? chunkBytes_ : 0; }

 private:
  std::shared_ptr<std::max_align_t[]> chunk_;  // the chunk blocks are cut from now
  size_t chunkBytes_ = 0;                      // its size
  size_t used_ = 0;                            // bytes of it handed out
};

}  // namespace qor
