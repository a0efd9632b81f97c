#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "Platform/Runtime/FreeMemory.h"
#include "testing/QorTesting.h"

namespace qor {
namespace {

size_t ResidentBytes() {
  long pages = 0, resident = 0;
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// A burst of small blocks let go of but for one in a hundred: the allocator keeps the rest
// resident, scattered between the survivors, until it is told to give whole pages back.
TEST(FreeMemory, AFreedBurstGoesBackButWhatIsInUseStays) {
  if (test::kAddressSanitizer) GTEST_SKIP() << "the sanitizer's allocator keeps its own books";
  constexpr size_t kBlocks = 40000, kSize = 1000;
  std::vector<std::unique_ptr<char[]>> blocks(kBlocks);
  for (auto& b : blocks) {
    b.reset(new char[kSize]);
    for (size_t i = 0; i < kSize; i += 64) b[i] = 1;  // resident, not only reserved
  }
  for (size_t i = 0; i < kBlocks; ++i)
    if (i % 100 != 0) blocks[i].reset();
  ASSERT_GE(HeldFreeMemory(), size_t{30} << 20);
  EXPECT_FALSE(ReturnFreeMemory(size_t{1} << 40)) << "less is held than asked for: nothing is done";
  const size_t before = ResidentBytes();
  EXPECT_TRUE(ReturnFreeMemory(size_t{8} << 20));
  const size_t after = ResidentBytes();
  EXPECT_LE(after + (size_t{20} << 20), before) << "resident " << before << " bytes before, " << after << " after";
  for (size_t i = 0; i < kBlocks; i += 100) EXPECT_EQ(blocks[i][0], 1) << "a block in use was touched";
}

}  // namespace
}  // namespace qor
