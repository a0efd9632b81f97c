#pragma once
// ChunkPool: memory for many objects of one size that are made together and dropped together
// (a day's work orders). Slots are handed out one after another from 16 KB chunks, so objects
// made in turn lie side by side and a walk over them reads memory in order; a chunk is used
// again, from its start, once every slot in it is free. Chunks are taken from the system 64 at
// a time and kept for the next load (a board's memory stays at its largest day).
//
// ChunkAllocator<T> is the standard allocator over it: single objects come from the pool of
// their type, arrays from operator new. MakePooled<T>(...) is make_shared over it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

namespace qor {

class ChunkPool {
 public:
  static constexpr size_t kChunkBytes = 16 * 1024;
  static constexpr size_t kChunksTaken = 64;

  explicit ChunkPool(size_t slotBytes) : slot_((slotBytes + kAlign - 1) / kAlign * kAlign) {}
  ChunkPool(const ChunkPool&) = delete;
  ChunkPool& operator=(const ChunkPool&) = delete;

  // Whether a slot of this size fits a chunk (else the allocator uses operator new).
  static bool Fits(size_t bytes) { return bytes <= kChunkBytes - HeaderBytes(); }

  void* Allocate() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!current_ || current_->next + slot_ > current_->end) current_ = TakeChunk();
    void* slot = current_->next;
    current_->next += slot_;
    ++current_->live;
    return slot;
  }

  void Free(void* p) {
    Chunk* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(p) & ~(uintptr_t{kChunkBytes} - 1));
    std::lock_guard<std::mutex> lock(mutex_);
    if (--chunk->live != 0) return;
    chunk->next = chunk->Start();
    if (chunk == current_) return;
    chunk->nextEmpty = empty_;
    empty_ = chunk;
  }

 private:
  static constexpr size_t kAlign = alignof(std::max_align_t);
  struct Chunk {
    char* next;
    char* end;
    Chunk* nextEmpty;
    size_t live;
    char* Start() { return reinterpret_cast<char*>(this) + HeaderBytes(); }
  };
  static constexpr size_t HeaderBytes() { return (sizeof(Chunk) + kAlign - 1) / kAlign * kAlign; }

  Chunk* TakeChunk() {
    if (!empty_) {
      char* memory = static_cast<char*>(std::aligned_alloc(kChunkBytes, kChunkBytes * kChunksTaken));
      if (!memory) throw std::bad_alloc();
      for (size_t i = kChunksTaken; i-- > 0;) {
        Chunk* chunk = reinterpret_cast<Chunk*>(memory + i * kChunkBytes);
        chunk->next = chunk->Start();
        chunk->end = memory + (i + 1) * kChunkBytes;
        chunk->live = 0;
        chunk->nextEmpty = empty_;
        empty_ = chunk;
      }
    }
    Chunk* chunk = empty_;
    empty_ = chunk->nextEmpty;
    return chunk;
  }

  const size_t slot_;
  std::mutex mutex_;
  Chunk* current_ = nullptr;
  Chunk* empty_ = nullptr;
};

template <class T>
struct ChunkAllocator {
  static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned types take operator new");
  using value_type = T;
  ChunkAllocator() = default;
  template <class U>
  ChunkAllocator(const ChunkAllocator<U>&) {}

  T* allocate(size_t n) {
    if (n != 1 || !ChunkPool::Fits(sizeof(T))) return static_cast<T*>(::operator new(n * sizeof(T)));
    return static_cast<T*>(Pool().Allocate());
  }
  void deallocate(T* p, size_t n) {
    if (n != 1 || !ChunkPool::Fits(sizeof(T))) return ::operator delete(p);
    Pool().Free(p);
  }
  template <class U>
  bool operator==(const ChunkAllocator<U>&) const { return true; }

 private:
  // One pool per type, never destroyed (objects may outlive static destruction order).
  static ChunkPool& Pool() {
    static ChunkPool* pool = new ChunkPool(sizeof(T));
    return *pool;
  }
};

template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
  return std::allocate_shared<T>(ChunkAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace qor
