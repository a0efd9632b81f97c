#include "Platform/Runtime/ChunkPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qor {
namespace {

struct Counted {
  static inline int alive = 0;
  explicit Counted(int v) : value(v), text(std::string(40, 'x')) { ++alive; }
  ~Counted() { --alive; }
  int value;
  std::string text;
};

uintptr_t Address(const std::shared_ptr<Counted>& p) { return reinterpret_cast<uintptr_t>(p.get()); }

TEST(ChunkPoolTest, ObjectsMadeInTurnLieSideBySideAndAreDestroyedOnce) {
  std::vector<std::shared_ptr<Counted>> made;
  for (int i = 0; i < 2000; ++i) made.push_back(MakePooled<Counted>(i));
  EXPECT_EQ(Counted::alive, 2000);
  // Within a chunk each object follows the one before at the same stride.
  const uintptr_t stride = Address(made[1]) - Address(made[0]);
  int sideBySide = 0;
  for (size_t i = 1; i < made.size(); ++i) sideBySide += Address(made[i]) - Address(made[i - 1]) == stride;
  EXPECT_GT(sideBySide, 1900);
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->value, static_cast<int>(i));
  // Dropped in any order (every other one first), every object is destroyed once.
  for (size_t i = 0; i < made.size(); i += 2) made[i].reset();
  EXPECT_EQ(Counted::alive, 1000);
  made.clear();
  EXPECT_EQ(Counted::alive, 0);
}

TEST(ChunkPoolTest, EmptiedChunksServeTheNextObjectsAndLiveSlotsAreNeverReused) {
  std::set<uintptr_t> first;
  {
    std::vector<std::shared_ptr<Counted>> made;
    for (int i = 0; i < 500; ++i) made.push_back(MakePooled<Counted>(i));
    for (const auto& p : made) first.insert(Address(p));
  }
  // Every chunk emptied: the next objects take the same memory again.
  std::vector<std::shared_ptr<Counted>> again;
  for (int i = 0; i < 500; ++i) again.push_back(MakePooled<Counted>(i));
  int reused = 0;
  for (const auto& p : again) reused += first.count(Address(p)) != 0;
  EXPECT_GT(reused, 400);
  // A chunk with one live object is not handed out again: new objects never land on it.
  std::shared_ptr<Counted> kept = again[250];
  again.clear();
  std::vector<std::shared_ptr<Counted>> more;
  for (int i = 0; i < 500; ++i) more.push_back(MakePooled<Counted>(1000 + i));
  for (const auto& p : more) EXPECT_NE(Address(p), Address(kept));
  EXPECT_EQ(kept->value, 250);
  EXPECT_EQ(kept->text, std::string(40, 'x'));
}

}  // namespace
}  // namespace qor
