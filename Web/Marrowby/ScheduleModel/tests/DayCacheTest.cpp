#include <gtest/gtest.h>

#include <string>

#include "Platform/Runtime/Error.h"
#include "Web/Marrowby/ScheduleModel/Internal/DayCache.h"
#include "Web/Marrowby/ScheduleModel/Internal/DayFacts.h"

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

TEST(DayCacheTest, DayFactsAreReadOncePerPackedDateAndNeverKeptWhenTheReadingFails) {
  internal::DayFactsTable table;
  int reads = 0;
  auto ask = [&](const std::string& day, bool fails = false) {
    return table.Of(internal::KeyOf(day), [&] {
      ++reads;
      if (fails) Raise(err::TypeMismatch, "test");
      return internal::DayFacts{0, Date{static_cast<double>(reads)}, reads % 7, reads};
    });
  };
  // 2026-03-01 and 2026-03-65 share a slot (their keys differ by 64): each gives its own facts.
  const double first = ask("2026-03-01").Day.serial;
  EXPECT_EQ(ask("2026-03-01").Day.serial, first);
  EXPECT_EQ(reads, 1);
  const double other = ask("2026-03-65").Day.serial;
  EXPECT_NE(other, first);
  EXPECT_EQ(ask("2026-03-65").Day.serial, other);
  EXPECT_EQ(ask("2026-03-01").Week, 3);  // read again after its slot was taken
  EXPECT_EQ(reads, 3);
  // A text that is no packed date is read each time; a failed reading keeps nothing.
  ask("3/1/2026");
  ask("3/1/2026");
  EXPECT_EQ(reads, 5);
  EXPECT_THROW(ask("2026-02-30", true), Error);
  EXPECT_THROW(ask("2026-02-30", true), Error);
  EXPECT_EQ(reads, 7);
}

}  // namespace
}  // namespace qor::marrowby::test
