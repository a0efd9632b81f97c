#include "Platform/Runtime/BlockArena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace qor {
namespace {

uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST(BlockArenaTest, BlocksShareChunksWithoutOverlapAndOutliveTheArena) {
  std::vector<std::shared_ptr<uint32_t[]>> blocks;
  std::vector<size_t> sizes;
  {
    BlockArena arena;
    // Odd sizes and one-byte blocks between them: every block keeps its own alignment.
    for (size_t i = 0; i < 3000; ++i) {
      const size_t n = 1 + i % 37;
      blocks.push_back(arena.MakeForOverwrite<uint32_t>(n));
      sizes.push_back(n);
      for (size_t k = 0; k < n; ++k) blocks.back()[k] = static_cast<uint32_t>(i * 100 + k);
      auto byte = arena.MakeForOverwrite<char>(1);
      byte[0] = 'x';
    }
  }
  // The arena is gone; each block still holds what was written to it (no two overlap).
  for (size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_EQ(Address(blocks[i].get()) % alignof(uint32_t), 0u);
    for (size_t k = 0; k < sizes[i]; ++k) ASSERT_EQ(blocks[i][k], i * 100 + k) << i;
  }
  // Blocks made in turn lie in a few chunks: mostly one after the other, sharing a count.
  size_t sharing = 0;
  for (size_t i = 1; i < blocks.size(); ++i) sharing += !blocks[i].owner_before(blocks[i - 1]) && !blocks[i - 1].owner_before(blocks[i]);
  EXPECT_GT(sharing, blocks.size() * 9 / 10);
  // A block kept alone keeps its chunk, and only that, alive.
  std::weak_ptr<uint32_t[]> firstChunk = blocks.front();
  std::weak_ptr<uint32_t[]> lastChunk = blocks.back();
  std::shared_ptr<uint32_t[]> kept = blocks.back();
  blocks.clear();
  EXPECT_TRUE(firstChunk.expired());
  EXPECT_FALSE(lastChunk.expired());
  EXPECT_EQ(kept[0], 2999u * 100);
}

TEST(BlockArenaTest, LargeBlocksTakeAllocationsOfTheirOwn) {
  BlockArena arena;
  auto small = arena.MakeForOverwrite<uint32_t>(4);
  auto large = arena.MakeForOverwrite<uint32_t>(BlockArena::kChunkBytes / 4 / sizeof(uint32_t) + 1);
  auto next = arena.MakeForOverwrite<uint32_t>(4);
  EXPECT_TRUE(small.owner_before(large) || large.owner_before(small));
  EXPECT_FALSE(small.owner_before(next) || next.owner_before(small));
  // A block that fits a quarter of a chunk exactly still comes from a chunk.
  auto quarter = arena.MakeForOverwrite<char>(BlockArena::kChunkBytes / 4);
  EXPECT_EQ(quarter.use_count(), small.use_count());
}

TEST(BlockArenaTest, ChunksStartSmallAndGrowToTheirSize) {
  BlockArena arena;
  EXPECT_EQ(arena.ChunkBytes(), 0u);
  // A table of a row or two: the one block kept keeps about what it needs, not a full chunk.
  auto one = arena.MakeForOverwrite<uint32_t>(150);
  EXPECT_EQ(arena.ChunkBytes(), BlockArena::kFirstChunkBytes);
  // A first block larger than the first size gets a chunk that holds it.
  BlockArena other;
  auto big = other.MakeForOverwrite<char>(5000);
  EXPECT_EQ(other.ChunkBytes(), 8192u);
  // Many blocks: the chunks double up to the full size and stay there.
  std::vector<std::shared_ptr<uint32_t[]>> blocks;
  size_t previous = arena.ChunkBytes();
  for (int i = 0; i < 2000; ++i) {
    blocks.push_back(arena.MakeForOverwrite<uint32_t>(150));
    EXPECT_TRUE(arena.ChunkBytes() == previous || arena.ChunkBytes() == std::min(2 * previous, BlockArena::kChunkBytes));
    previous = arena.ChunkBytes();
  }
  EXPECT_EQ(arena.ChunkBytes(), BlockArena::kChunkBytes);
}

}  // namespace
}  // namespace qor
