#include <gtest/gtest.h>

#include <string>

#include "Web/Marrowby/ScheduleModel/Internal/DayCache.h"

namespace qor::marrowby::test {
namespace {

using internal::DayCache;

TEST(DayCacheTest, EveryTextFindsItsOwnAnswerInAnyOrder) {
  DayCache<std::string> cache(5);
  auto put = [&](const std::string& day) {
    const auto key = internal::KeyOf(day);
    ASSERT_EQ(cache.Find(day, key), nullptr) << day;
    cache.Add(day, key, "answer " + day);
  };
  for (const char* day : {"2026-03-10", "2026-03-08", "2026-03-12", "2026-3-9", ""}) put(day);
  // Found after, before and between one another, and the texts that are no packed dates apart.
  for (const char* day : {"2026-03-12", "2026-03-08", "2026-03-10", "2026-03-10", "2026-3-9", "", "2026-03-08"}) {
    const std::string* found = cache.Find(day);
    ASSERT_NE(found, nullptr) << day;
    EXPECT_EQ(*found, std::string("answer ") + day);
  }
  for (const char* day : {"2026-03-11", "2026-03-13", "2026-03-09", "2026-03-1x", "20260310"})
    EXPECT_EQ(cache.Find(day), nullptr) << day;
  // The sixth date empties the cache first.
  put("2026-03-20");
  EXPECT_EQ(cache.Find("2026-03-10"), nullptr);
  EXPECT_EQ(*cache.Find("2026-03-20"), "answer 2026-03-20");
}

}  // namespace
}  // namespace qor::marrowby::test
