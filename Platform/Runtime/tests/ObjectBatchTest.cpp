#include "Platform/Runtime/ObjectBatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qor {
namespace {

struct Batched {
  static inline int alive = 0;
  explicit Batched(int v) : value(v), text(std::string(40, 'x') + std::to_string(v)) { ++alive; }
  ~Batched() { --alive; }
  int value;
  std::string text;
};

TEST(ObjectBatchTest, ObjectsShareGroupsAndEachIsDestroyedOnceWithItsGroup) {
  std::vector<std::shared_ptr<Batched>> made;
  {
    ObjectBatch<Batched, 8> batch;
    for (int i = 0; i < 21; ++i) made.push_back(batch.Make(i));
  }
  // The batch is gone (its last group only a third used): every object stands as made.
  EXPECT_EQ(Batched::alive, 21);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(made[i]->text, std::string(40, 'x') + std::to_string(i));
  auto sameGroup = [&](int a, int b) { return !made[a].owner_before(made[b]) && !made[b].owner_before(made[a]); };
  EXPECT_TRUE(sameGroup(0, 7));
  EXPECT_FALSE(sameGroup(7, 8));
  EXPECT_TRUE(sameGroup(16, 20));
  // One object keeps its whole group, and only its group, alive.
  std::shared_ptr<Batched> kept = made[9];
  made.clear();
  EXPECT_EQ(Batched::alive, 8);
  EXPECT_EQ(kept->value, 9);
  kept.reset();
  EXPECT_EQ(Batched::alive, 0);
}

// A group's side object: one per group, there while any object of the group is.
struct Room {
  static inline int alive = 0;
  Room() { ++alive; }
  ~Room() { --alive; }
  int uses = 0;
};
struct RoomUser {
  static inline std::vector<int> usesSeenAtEnd;
  explicit RoomUser(Room* r) : room(r) { ++room->uses; }
  ~RoomUser() { usesSeenAtEnd.push_back(room->uses); }
  Room* room;
};

TEST(ObjectBatchTest, EachGroupCarriesOneSideObjectThatOutlivesItsObjects) {
  std::vector<std::shared_ptr<RoomUser>> made;
  {
    ObjectBatch<RoomUser, 4, Room> batch;
    for (int i = 0; i < 6; ++i) {
      Room& room = batch.NextSide();
      made.push_back(batch.Make(&room));
    }
    EXPECT_EQ(&batch.NextSide(), made[5]->room);  // the next object goes where the last went
  }
  EXPECT_EQ(Room::alive, 2);
  EXPECT_EQ(made[0]->room, made[3]->room);
  EXPECT_NE(made[3]->room, made[4]->room);
  EXPECT_EQ(made[4]->room->uses, 2);
  made.clear();
  EXPECT_EQ(Room::alive, 0);
  EXPECT_EQ(RoomUser::usesSeenAtEnd, (std::vector<int>{4, 4, 4, 4, 2, 2}));
}

struct Throws {
  static inline int alive = 0;
  explicit Throws(bool fail) {
    if (fail) throw 1;
    ++alive;
  }
  ~Throws() { --alive; }
};

TEST(ObjectBatchTest, AFailedConstructionLeavesNothingToDestroy) {
  {
    ObjectBatch<Throws, 4> batch;
    auto first = batch.Make(false);
    EXPECT_THROW(batch.Make(true), int);
    auto second = batch.Make(false);
    EXPECT_EQ(Throws::alive, 2);
  }
  EXPECT_EQ(Throws::alive, 0);
}

}  // namespace
}  // namespace qor
